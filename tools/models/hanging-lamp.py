"""A lamp on a wire in the open (a yard, the roof, a pit deeper than the rooms): a chipped enamel
dish over the level's glowing panel (0.6 m square, 0.1 m deep), on a wire that rises 5 m into the
dark. The origin is the panel's top middle; the level places it there, so the light and its
flicker are the panel's."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, material, noise_image, join, export  # noqa: E402
from furniture import shade, tube  # noqa: E402

reset()
enamel = material("HangingLampEnamel", (1, 1, 1), 0.35, texture=noise_image("HangingLampEnamelTex", 64, (0.22, 0.3, 0.24), (0.08, 0.07, 0.06), 311, amount=0.6))
iron = material("HangingLampIron", (0.12, 0.11, 0.1), 0.6, 0.6)
parts = [shade("dish", 0.46, 0.1, 0.26, (0, 0, 0.07), enamel, 20),
         cylinder("cap", 0.1, 0.06, (0, 0, 0.23), iron, 10),
         tube("wire", (0, 0, 0.26), (0, 0, 5.0), 0.008, iron, 4)]
# The holder under the cap that the panel hangs from.
for side in (-1, 1):
    parts.append(box("strap", (0.02, 0.02, 0.22), (side * 0.2, 0, 0.1), iron, rotation=(0, side * 0.7, 0)))
join("HangingLamp", parts)
export()
