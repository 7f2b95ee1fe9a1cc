"""A linen room's shelving: a low slatted wooden rack with three shelves of folded sheets and
towels, greyed and stained, some stacks pulled over. 1.98 m wide (a row of them reads as one run),
0.7 m deep, 1.1 m high."""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, material, noise_image, join, export  # noqa: E402
from furniture import scatter_row  # noqa: E402

reset()
wood = material("LinenShelfWood", (1, 1, 1), 0.75, texture=noise_image("LinenShelfWoodTex", 64, (0.34, 0.26, 0.18), (0.14, 0.1, 0.06), 251, amount=0.5))
linen = material("LinenShelfLinen", (1, 1, 1), 0.9, texture=noise_image("LinenShelfLinenTex", 64, (0.7, 0.69, 0.64), (0.42, 0.36, 0.26), 253, scale=6, amount=0.55))
stain = material("LinenShelfStain", (1, 1, 1), 0.9, texture=noise_image("LinenShelfStainTex", 64, (0.6, 0.57, 0.5), (0.34, 0.06, 0.04), 257, amount=0.7))
rng = np.random.default_rng(259)
W, D, H = 1.98, 0.7, 1.1
parts = []
for x in (-W / 2 + 0.03, W / 2 - 0.03):
    for y in (-D / 2 + 0.03, D / 2 - 0.03):
        parts.append(box("post", (0.05, 0.05, H), (x, y, H / 2), wood, 0.006))
shelves = (0.1, 0.55, 1.0)
for z in shelves:
    for k in range(4):
        y = -D / 2 + 0.09 + k * (D - 0.18) / 3
        parts.append(box("slat", (W - 0.02, 0.13, 0.022), (0, y, z), wood, 0.004))
for z in shelves:
    parts += scatter_row(rng, "linen", -W / 2 + 0.08, W / 2 - 0.08, 0, z + 0.011, D - 0.12, (0.12, 0.2, 0.28), (linen, linen, stain), gap=0.6)
join("LinenShelf", parts)
export()
