"""A sledgehammer 0.8 m long: an ash handle dark with handling, a grip bound in cloth tape near its
foot, and an iron head 0.3 m across, its faces worn bright and its cheeks rusted. The handle stands up
the model's height; origin at the foot of the handle."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, material, noise_image, join, export  # noqa: E402

reset()
ash = material("HammerAsh", (1, 1, 1), 0.7, texture=noise_image("HammerAshTex", 64, (0.42, 0.3, 0.18), (0.18, 0.11, 0.06), 171, scale=6, amount=0.5))
tape = material("HammerTape", (1, 1, 1), 0.95, texture=noise_image("HammerTapeTex", 64, (0.12, 0.11, 0.1), (0.3, 0.05, 0.04), 173, amount=0.5))
iron = material("HammerIron", (1, 1, 1), 0.45, 0.75, texture=noise_image("HammerIronTex", 64, (0.22, 0.22, 0.23), (0.36, 0.16, 0.06), 179, amount=0.65))
worn = material("HammerWorn", (0.55, 0.55, 0.56), 0.25, 0.95)
length = 0.8
parts = [
    cylinder("handle", 0.019, length - 0.06, (0, 0, (length - 0.06) / 2), ash, 8, radius2=0.016),
    cylinder("knob", 0.024, 0.03, (0, 0, 0.015), ash, 8),
    cylinder("grip", 0.023, 0.2, (0, 0, 0.14), tape, 8),
    box("head", (0.2, 0.075, 0.09), (0, 0, length - 0.06), iron, 0.012),
    box("wedge", (0.02, 0.05, 0.006), (0, 0, length - 0.012), iron),
]
# The two striking faces, each a short octagonal block.
for side in (-1, 1):
    parts.append(cylinder("face", 0.05, 0.05, (side * 0.125, 0, length - 0.06), iron, 8, rotation=(0, 1.5708, 0)))
    parts.append(cylinder("strike", 0.046, 0.008, (side * 0.152, 0, length - 0.06), worn, 8, rotation=(0, 1.5708, 0)))
join("Hammer", parts)
export()
