"""A chapel pew: a plank seat, a backrest of two boards with a hymn-book ledge behind it for the pew
behind, and end panels with a rounded cap, the wood dark and worn pale where hands and backs went.
1.96 m long so a row of them shows its seams, 0.6 m deep, 0.95 m high; it faces +Z in the game."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, material, noise_image, join, export, radians  # noqa: E402

reset()
wood = material("PewWood", (1, 1, 1), 0.7, texture=noise_image("PewWoodTex", 128, (0.19, 0.13, 0.08), (0.08, 0.05, 0.03), 201, scale=12, amount=0.5))
worn = material("PewWorn", (1, 1, 1), 0.55, texture=noise_image("PewWornTex", 64, (0.27, 0.2, 0.13), (0.13, 0.09, 0.05), 203, amount=0.4))
book = material("PewBook", (0.18, 0.05, 0.04), 0.8)
L = 1.96
parts = [box("seat", (L - 0.1, 0.42, 0.05), (0, -0.04, 0.45), worn, 0.012),
         box("apron", (L - 0.1, 0.03, 0.1), (0, -0.23, 0.39), wood)]
for k, z in enumerate((0.62, 0.84)):
    parts.append(box("back", (L - 0.1, 0.035, 0.16), (0, 0.2 + 0.02 * k, z), worn if k else wood, 0.01, rotation=(radians(-8), 0, 0)))
parts.append(box("ledge", (L - 0.1, 0.13, 0.025), (0, 0.29, 0.76), wood))
parts.append(box("ledge-lip", (L - 0.1, 0.02, 0.05), (0, 0.35, 0.78), wood))
for side in (-1, 1):
    x = side * (L / 2 - 0.035)
    parts.append(box("end", (0.06, 0.56, 0.72), (x, 0.02, 0.36), wood, 0.015))
    parts.append(cylinder("cap", 0.28, 0.06, (x, 0.02, 0.7), wood, 10, rotation=(0, radians(90), 0)))
    parts.append(box("foot", (0.09, 0.6, 0.05), (x, 0.02, 0.025), wood))
# Two hymn books left behind, one on the seat and one on the ledge.
parts.append(box("book", (0.13, 0.19, 0.035), (0.42, -0.08, 0.49), book, rotation=(0, 0, 0.3)))
parts.append(box("book", (0.13, 0.035, 0.19), (-0.55, 0.3, 0.87), book, rotation=(0, 0, -0.1)))
obj = join("Pew", parts)
export()
