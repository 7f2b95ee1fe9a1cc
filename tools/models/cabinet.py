"""A hospital medicine cabinet against a wall: a steel body gone to rust at its feet, two glazed
upper doors (the glass dark and filmed, one door ajar) over two solid lower doors, brown bottles
on top. 0.9 m wide, 0.45 m deep, 1.8 m high; its doors face +Z in the game."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, material, noise_image, join, export  # noqa: E402

reset()
steel = material("CabinetSteel", (1, 1, 1), 0.5, 0.35, texture=noise_image("CabinetSteelTex", 128, (0.44, 0.46, 0.42), (0.3, 0.17, 0.08), 231, scale=10, amount=0.7))
glass = material("CabinetGlass", (0.05, 0.07, 0.07), 0.08, 0.2)
bottle = material("CabinetBottle", (0.24, 0.1, 0.03), 0.15)
label = material("CabinetLabel", (0.7, 0.66, 0.52), 0.9)
W, D, H = 0.9, 0.45, 1.8
parts = [box("body", (W, D - 0.03, H - 0.08), (0, 0.015, 0.04 + (H - 0.08) / 2), steel, 0.01),
         box("plinth", (W - 0.06, D - 0.08, 0.08), (0, 0.02, 0.04), steel)]
front = -D / 2
for side in (-1, 1):
    x = side * W / 4
    ajar = side > 0
    # Upper door: a frame round a dark pane; the right one stands open a hand's width.
    at, rot = ((x + 0.03, front - 0.09, 1.32), (0, 0, -0.45)) if ajar else ((x, front - 0.005, 1.32), (0, 0, 0))
    parts.append(box("door-frame", (W / 2 - 0.02, 0.02, 0.84), at, steel, 0.005, rotation=rot))
    pane_at = (at[0], at[1] - 0.012, at[2])
    parts.append(box("pane", (W / 2 - 0.1, 0.01, 0.74), pane_at, glass, rotation=rot))
    parts.append(box("lower-door", (W / 2 - 0.02, 0.02, 0.74), (x, front - 0.005, 0.5), steel, 0.005))
    parts.append(box("handle", (0.02, 0.025, 0.1), (side * 0.05, front - 0.025, 0.82), steel))
# Behind the open door: a shelf of bottles.
for k, x in enumerate((0.08, 0.16, 0.27, 0.34)):
    parts.append(cylinder("bottle", 0.03, 0.14 + 0.03 * (k % 2), (x, -0.05, 1.2 + 0.07), bottle, 8))
    parts.append(box("label", (0.045, 0.005, 0.05), (x, -0.081, 1.25), label))
parts.append(box("shelf", (W - 0.06, D - 0.1, 0.015), (0, 0.02, 1.19), steel))
for k, (x, y) in enumerate(((-0.3, 0.0), (-0.18, 0.05), (0.25, -0.05))):
    parts.append(cylinder("bottle", 0.035, 0.16 + 0.05 * k, (x, y, H + 0.08 + 0.025 * k), bottle, 8))
join("Cabinet", parts)
export()
