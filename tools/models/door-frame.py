"""A door's frame: two jambs and a head in dark wood with an architrave, set half into the walls of a
2 m opening, 2.2 m to the head. Origin on the floor at the opening's middle; the opening spans X."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, material, noise_image, join, export  # noqa: E402

reset()
wood = material("FrameWood", (1, 1, 1), 0.6, texture=noise_image("FrameWoodTex", 64, (0.22, 0.16, 0.11), (0.1, 0.07, 0.05), 97, amount=0.5))
parts = []
for x in (-1.0, 1.0):
    parts.append(box("jamb", (0.14, 0.24, 2.26), (x, 0, 1.13), wood, 0.01))
    for y in (-0.13, 0.13):
        parts.append(box("architrave", (0.2, 0.03, 2.3), (x * 1.04, y, 1.15), wood, 0.008))
parts.append(box("head", (2.14, 0.24, 0.12), (0, 0, 2.26), wood, 0.01))
for y in (-0.13, 0.13):
    parts.append(box("cornice", (2.34, 0.04, 0.16), (0, y, 2.34), wood, 0.01))
join("DoorFrame", parts)
export()
