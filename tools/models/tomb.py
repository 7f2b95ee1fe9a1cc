"""A stone tomb: a plinth, a chest with panelled sides, and a lid with a cross pushed a hand's breadth
aside, the dark showing beneath. 0.9 m by 2.0 m, 1.0 m high."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, material, noise_image, join, export  # noqa: E402

reset()
stone = material("TombStone", (1, 1, 1), 0.85, texture=noise_image("TombStoneTex", 128, (0.3, 0.28, 0.25), (0.14, 0.13, 0.1), 73, scale=10, amount=0.5))
moss = material("TombMoss", (1, 1, 1), 0.9, texture=noise_image("TombMossTex", 64, (0.3, 0.3, 0.26), (0.12, 0.16, 0.08), 79, amount=0.7))
dark = material("Void", (0.01, 0.005, 0.005), 0.3)
w, l = 0.9, 2.0
parts = [box("plinth", (w + 0.1, l + 0.1, 0.12), (0, 0, 0.06), moss, 0.02),
         box("chest", (w, l, 0.72), (0, 0, 0.48), stone, 0.02),
         box("inside", (w - 0.12, l - 0.12, 0.05), (0, 0, 0.82), dark)]
for side in (-1, 1):
    for k in range(3):
        parts.append(box("panel", (0.02, 0.5, 0.4), (side * (w / 2 + 0.005), -0.62 + 0.62 * k, 0.48), stone, 0.01))
# The lid, slid towards the foot and askew.
parts.append(box("lid", (w + 0.04, l + 0.02, 0.12), (0.04, 0.16, 0.9), stone, 0.02, rotation=(0, 0, 0.05)))
parts.append(box("crossbar", (0.5, 0.08, 0.03), (0.05, -0.2, 0.975), stone, 0.01, rotation=(0, 0, 0.05)))
parts.append(box("crossstem", (0.08, 1.1, 0.03), (0.05, 0.1, 0.975), stone, 0.01, rotation=(0, 0, 0.05)))
join("Tomb", parts)
export()
