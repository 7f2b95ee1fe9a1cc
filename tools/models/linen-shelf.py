"""A linen room's shelving: a low wooden rack with two shelves of folded sheets and towels in
stacks of every height, greyed and stained, and a bare top. 1.98 m wide (a row of them reads as one run),
0.7 m deep, 1.1 m high."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, material, noise_image, join, export  # noqa: E402
from furniture import shelf_uvs, spines_image  # noqa: E402

reset()
wood = material("LinenShelfWood", (1, 1, 1), 0.75, texture=noise_image("LinenShelfWoodTex", 64, (0.34, 0.26, 0.18), (0.14, 0.1, 0.06), 251, amount=0.5))
linen = material("LinenShelfLinen", (1, 1, 1), 0.9, texture=spines_image("LinenShelfLinenTex", 128, 253, ((0.7, 0.69, 0.64), (0.62, 0.6, 0.55), (0.66, 0.6, 0.5), (0.55, 0.3, 0.26)), (10, 4), (0.3, 0.23, 0.16)))
W, D, H = 1.98, 0.7, 1.1
# Few faces: a linen room stands a dozen of these in view, and the software renderer pays for each.
parts = []
for x in (-W / 2 + 0.03, W / 2 - 0.03):
    for y in (-D / 2 + 0.03, D / 2 - 0.03):
        parts.append(box("post", (0.05, 0.05, H), (x, y, H / 2), wood))
# Each shelf one block: the slats' edge, the stacks of folded sheets and towels and the gaps between
# them in its picture.
for k, z in enumerate((0.1, 0.55)):
    block = box("linen", (W - 0.02, D - 0.06, 0.36), (0, 0, z - 0.011 + 0.18), linen)
    shelf_uvs(block, z - 0.011, 0.41 * k)
    parts.append(block)
parts.append(box("top", (W - 0.02, D - 0.06, 0.022), (0, 0, 1.0), wood))
join("LinenShelf", parts)
export()
