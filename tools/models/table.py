"""A refectory table, laid for a supper no one came to: a thick scrubbed top on four square legs
joined low by stretchers, pewter plates, a bowl, a cup knocked over and a heel of bread. 1.96 m
long (a row of them reads as one long table with seams), 0.9 m deep, the top 0.78 m up."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, sphere, material, noise_image, join, export  # noqa: E402

reset()
top = material("TableTop", (1, 1, 1), 0.75, texture=noise_image("TableTopTex", 128, (0.27, 0.2, 0.13), (0.11, 0.08, 0.05), 211, scale=10, amount=0.55))
leg = material("TableLeg", (1, 1, 1), 0.8, texture=noise_image("TableLegTex", 64, (0.17, 0.12, 0.08), (0.08, 0.05, 0.03), 213, amount=0.4))
pewter = material("TablePewter", (0.38, 0.37, 0.35), 0.45, 0.7)
bread = material("TableBread", (0.42, 0.3, 0.16), 0.9)
L, D, H = 1.96, 0.9, 0.78
parts = [box("top", (L, D, 0.07), (0, 0, H - 0.035), top, 0.012)]
for x in (-L / 2 + 0.12, L / 2 - 0.12):
    for y in (-D / 2 + 0.1, D / 2 - 0.1):
        parts.append(box("leg", (0.09, 0.09, H - 0.07), (x, y, (H - 0.07) / 2), leg))
    parts.append(box("stretcher", (0.05, D - 0.2, 0.06), (x, 0, 0.14), leg))
parts.append(box("stretcher", (L - 0.24, 0.05, 0.06), (0, 0, 0.14), leg))
for x, y in ((-0.55, -0.24), (0.05, -0.26), (0.6, 0.25), (-0.2, 0.24)):
    parts.append(cylinder("plate", 0.11, 0.015, (x, y, H + 0.008), pewter, 10, radius2=0.12))
parts.append(cylinder("bowl", 0.06, 0.07, (0.35, -0.02, H + 0.035), pewter, 12, radius2=0.09))
parts.append(cylinder("cup", 0.035, 0.1, (-0.62, 0.12, H + 0.035), pewter, 10, rotation=(1.5708, 0, 0.6)))
parts.append(sphere("bread", 0.07, (0.05, -0.26, H + 0.045), bread, (1.3, 0.9, 0.5), 8, 4))
join("Table", parts)
export()
