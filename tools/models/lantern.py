"""A convent lantern on a chain: a wrought-iron cage round its light (the template's small glowing
box, 0.16 by 0.24 by 0.16 m, at the origin), a pierced cap, a drip tray and a chain that rises 1.1 m
to the vaults. The origin is the light's middle."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, material, noise_image, join, export  # noqa: E402
from furniture import chain, tube  # noqa: E402

reset()
iron = material("LanternIron", (1, 1, 1), 0.55, 0.6, texture=noise_image("LanternIronTex", 64, (0.14, 0.13, 0.12), (0.28, 0.12, 0.05), 321, amount=0.5))
s = 0.11
parts = [box("tray", (0.28, 0.28, 0.03), (0, 0, -0.16), iron, 0.006),
         cylinder("drip", 0.05, 0.06, (0, 0, -0.2), iron, 8, radius2=0.02),
         box("rim", (0.27, 0.27, 0.025), (0, 0, 0.14), iron, 0.004),
         cylinder("cap", 0.19, 0.12, (0, 0, 0.21), iron, 4, radius2=0.03, rotation=(0, 0, 0.785)),
         cylinder("finial", 0.025, 0.06, (0, 0, 0.3), iron, 6)]
for x in (-s, s):
    for y in (-s, s):
        parts.append(tube("post", (x, y, -0.15), (x, y, 0.14), 0.011, iron, 6))
for z in (-0.05, 0.05):
    for side in (-1, 1):
        parts.append(box("band", (2 * s, 0.012, 0.01), (0, side * s, z), iron))
        parts.append(box("band", (0.012, 2 * s, 0.01), (side * s, 0, z), iron))
parts += chain("chain", (0, 0, 1.45), (0, 0, 0.33), iron, 0.11)
join("Lantern", parts)
export()
