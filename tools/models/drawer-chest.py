"""The porter's chest in the gatehouse lodge: a low oak cabinet, 1.0 m wide, 0.9 m high and 0.6 m
deep, with one drawer under its top (its opening dark inside) and two cupboard doors below. Its front
faces the game's -Z (+Y here); origin on the floor at its middle. The drawer itself is `drawer`."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, material, noise_image, join, export  # noqa: E402

reset()
oak = material("ChestOak", (1, 1, 1), 0.75, texture=noise_image("ChestOakTex", 128, (0.3, 0.2, 0.12), (0.14, 0.09, 0.05), 131, scale=12, amount=0.6))
dark = material("Void", (0.01, 0.005, 0.005), 0.3)
brass = material("ChestBrass", (0.42, 0.33, 0.18), 0.4, 0.8)
w, d, h = 1.0, 0.6, 0.9
front = d / 2
parts = [
    box("top", (w + 0.04, d + 0.03, 0.04), (0, 0.005, h - 0.02), oak, 0.01),
    box("plinth", (w - 0.02, d - 0.04, 0.08), (0, 0, 0.04), oak, 0.005),
    box("back", (w, 0.03, h - 0.04), (0, -front + 0.015, (h - 0.04) / 2), oak),
    box("bottom", (w - 0.06, d - 0.04, 0.03), (0, 0, 0.095), oak),
]
for x in (-w / 2 + 0.025, w / 2 - 0.025):
    parts.append(box("side", (0.05, d, h - 0.04), (x, 0, (h - 0.04) / 2), oak, 0.006))
# The drawer's opening (0.85 by 0.23, centred 0.72 up), its back and shelf dark, and the rails round it.
parts.append(box("hollow", (w - 0.1, 0.02, 0.24), (0, -front + 0.04, 0.72), dark))
parts.append(box("runner", (w - 0.1, d - 0.06, 0.02), (0, 0, 0.6), oak))
parts.append(box("rail", (w - 0.04, 0.03, 0.04), (0, front - 0.015, 0.6), oak, 0.006))
# The cupboard below: two doors with a rebate between them and a small knob each.
for side in (-1, 1):
    x = side * (w / 4 - 0.005)
    parts.append(box("cupboard", (w / 2 - 0.06, 0.025, 0.46), (x, front - 0.012, 0.345), oak, 0.008))
    parts.append(box("panel", (w / 2 - 0.16, 0.012, 0.34), (x, front + 0.004, 0.345), oak, 0.006))
    parts.append(cylinder("knob", 0.014, 0.03, (side * 0.05, front + 0.02, 0.42), brass, 8, rotation=(1.5708, 0, 0)))
join("DrawerChest", parts)
export()
