"""A stack of the records room: a steel shelving unit open both ways, five shelves of files and ledgers
of every height, gaps where files were taken. 1.98 m wide (a row of them reads as one
stack), 0.9 m deep, 2.2 m high."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, material, noise_image, join, export  # noqa: E402
from furniture import shelf_uvs, spines_image  # noqa: E402

reset()
steel = material("ShelfSteel", (1, 1, 1), 0.55, 0.4, texture=noise_image("ShelfSteelTex", 64, (0.36, 0.36, 0.33), (0.3, 0.17, 0.08), 241, amount=0.6))
files = material("ShelfFiles", (1, 1, 1), 0.9, texture=spines_image("ShelfFilesTex", 128, 243, ((0.4, 0.32, 0.22), (0.46, 0.43, 0.34), (0.3, 0.24, 0.18), (0.34, 0.3, 0.28))))
W, D, H = 1.98, 0.9, 2.2
# Few faces: a records room stands dozens of these in view, and the software renderer pays for each.
parts = []
for x in (-W / 2 + 0.02, W / 2 - 0.02):
    for y in (-D / 2 + 0.02, D / 2 - 0.02):
        parts.append(box("upright", (0.035, 0.035, H), (x, y, H / 2), steel))
shelves = (0.08, 0.5, 0.92, 1.34, 1.76)
parts.append(box("top", (W, D, 0.025), (0, 0, 2.17), steel))
# On each shelf one block through from face to face: the board's edge, the files' spines and the gaps
# where files were taken are all in its picture.
for k, z in enumerate(shelves):
    block = box("files", (W - 0.02, D - 0.04, 0.36), (0, 0, z - 0.0125 + 0.18), files)
    shelf_uvs(block, z - 0.0125, 0.37 * k)
    parts.append(block)
join("Shelf", parts)
export()
