"""The cage: a square of iron bars 1.6 m a side and 2.4 m high, a riveted floor plate and roof
frame, cross-ties, and a padlocked door in its south side (-Z in the game, +Y here). Origin on the floor at its middle."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, material, noise_image, join, export  # noqa: E402

reset()
iron = material("CageIron", (1, 1, 1), 0.5, 0.7, texture=noise_image("CageIronTex", 64, (0.2, 0.19, 0.18), (0.3, 0.13, 0.05), 101, amount=0.6))
parts = []
s = 0.8
for k in range(5):
    a = -s + k * 0.4
    for x, y in ((a, -s), (a, s), (-s, a), (s, a)):
        parts.append(cylinder("bar", 0.03, 2.4, (x, y, 1.2), iron, 8))
for z in (0.05, 1.2, 2.38):
    for x, y, length, rot in ((0, -s, 1.66, (0, 1.5708, 0)), (0, s, 1.66, (0, 1.5708, 0)),
                              (-s, 0, 1.66, (1.5708, 0, 0)), (s, 0, 1.66, (1.5708, 0, 0))):
        parts.append(box("rail", (length if rot[1] else 0.06, length if rot[0] else 0.06, 0.06), (x, y, z), iron, 0.01))
parts.append(box("floor", (1.66, 1.66, 0.04), (0, 0, 0.02), iron, 0.01))
parts.append(box("lock", (0.12, 0.06, 0.14), (0.1, s + 0.05, 1.1), iron, 0.01))
parts.append(cylinder("shackle", 0.035, 0.02, (0.1, s + 0.05, 1.2), iron, 10, rotation=(1.5708, 0, 0)))
join("Cage", parts)
export()
