"""A bank of the morgue's cold chambers against a wall: a steel front of four square doors with
lever latches and name-card holders, frost-stained and dented, every one shut. 1.98 m wide (a row of them reads as one bank),
1.4 m high, 0.9 m deep; the doors face +Z in the game."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, material, noise_image, join, export  # noqa: E402

reset()
steel = material("MorgueSteel", (1, 1, 1), 0.35, 0.6, texture=noise_image("MorgueSteelTex", 128, (0.38, 0.4, 0.41), (0.26, 0.23, 0.19), 361, scale=10, amount=0.6))
dark = material("Void", (0.01, 0.01, 0.012), 0.3)
card = material("MorgueCard", (0.66, 0.62, 0.5), 0.9)
W, H, D = 1.98, 1.4, 0.9
front = -D / 2
parts = [box("body", (W, D - 0.02, H - 0.06), (0, 0.01, 0.06 + (H - 0.06) / 2), steel, 0.01),
         box("plinth", (W - 0.04, D - 0.1, 0.06), (0, 0.03, 0.03), dark)]
door = 0.86
for x in (-W / 4, W / 4):
    for z in (0.38, 1.0):
        parts.append(box("door", (door - 0.06, 0.04, 0.56), (x, front - 0.015, z), steel))
        parts.append(box("card", (0.12, 0.01, 0.07), (x - 0.2, front - 0.04, z + 0.18), card))
        parts.append(box("latch", (0.2, 0.04, 0.04), (x + 0.25, front - 0.05, z), steel))
        parts.append(box("hinge", (0.03, 0.03, 0.5), (x - door / 2 + 0.05, front - 0.035, z), steel))
join("MorgueCabinet", parts)
export()
