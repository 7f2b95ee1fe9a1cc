"""A stack of the records room: a steel shelving unit open both ways, five shelves of file boxes and
bundled folders standing askew, gaps where files were taken. 1.98 m wide (a row of them reads as one
stack), 0.9 m deep, 2.2 m high."""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, material, noise_image, join, export  # noqa: E402
from furniture import scatter_row  # noqa: E402

reset()
steel = material("ShelfSteel", (1, 1, 1), 0.55, 0.4, texture=noise_image("ShelfSteelTex", 64, (0.36, 0.36, 0.33), (0.3, 0.17, 0.08), 241, amount=0.6))
card = material("ShelfBox", (1, 1, 1), 0.9, texture=noise_image("ShelfBoxTex", 64, (0.4, 0.32, 0.22), (0.22, 0.16, 0.09), 243, amount=0.7))
folder = material("ShelfFolder", (1, 1, 1), 0.9, texture=noise_image("ShelfFolderTex", 64, (0.46, 0.43, 0.34), (0.26, 0.22, 0.15), 245, amount=0.6))
rng = np.random.default_rng(247)
W, D, H = 1.98, 0.9, 2.2
parts = []
for x in (-W / 2 + 0.02, 0, W / 2 - 0.02):
    for y in (-D / 2 + 0.02, D / 2 - 0.02):
        parts.append(box("upright", (0.035, 0.035, H), (x, y, H / 2), steel))
shelves = (0.08, 0.5, 0.92, 1.34, 1.76, 2.17)
for z in shelves:
    parts.append(box("shelf", (W, D, 0.025), (0, 0, z), steel, 0.004))
for z in shelves[:-1]:
    top = z + 0.0125
    for y in (-D / 4, D / 4):
        parts += scatter_row(rng, "file", -W / 2 + 0.05, W / 2 - 0.05, y, top, D / 2 - 0.06, (0.25, 0.3, 0.34), (card, folder, card))
join("Shelf", parts)
export()
