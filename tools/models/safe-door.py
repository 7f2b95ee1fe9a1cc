"""The safe's door: a steel plate 0.88 m by 0.98 m and 6 cm thick with a raised border, two heavy
hinges at the game's +X edge (-X here) and a spoked handle wheel at the other. Its face looks to the
game's -Z (+Y here); origin at the middle of its bottom edge. The keypad is `keypad`, fixed on it."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, material, noise_image, join, export  # noqa: E402
from furniture import ring  # noqa: E402

reset()
steel = material("SafeSteel", (1, 1, 1), 0.5, 0.55, texture=noise_image("SafeSteelTex", 128, (0.2, 0.24, 0.22), (0.32, 0.16, 0.07), 151, scale=10, amount=0.55))
bright = material("SafeWorn", (0.5, 0.5, 0.48), 0.3, 0.9)
w, h, t = 0.88, 0.98, 0.06
parts = [box("plate", (w, t, h), (0, 0, h / 2), steel, 0.012)]
# The raised border and the bolts' boss behind the handle.
for dx, dz, bw, bh in ((0, h / 2 - 0.05, w - 0.1, 0.03), (0, -h / 2 + 0.05, w - 0.1, 0.03),
                       (w / 2 - 0.05, 0, 0.03, h - 0.1), (-w / 2 + 0.05, 0, 0.03, h - 0.1)):
    parts.append(box("border", (bw, 0.02, bh), (dx, t / 2 + 0.01, h / 2 + dz), steel, 0.006))
for z in (0.2, h - 0.2):
    parts.append(cylinder("hinge", 0.03, 0.16, (-w / 2 - 0.01, 0.0, z), steel, 10))
    parts.append(cylinder("hingecap", 0.034, 0.015, (-w / 2 - 0.01, 0.0, z + 0.085), bright, 10))
# The handle: a hub, three spokes with knobs and a worn rim, standing off the plate.
hx, hz = 0.3, h / 2 - 0.08
parts.append(cylinder("boss", 0.07, 0.03, (hx, t / 2 + 0.015, hz), steel, 16, rotation=(1.5708, 0, 0)))
parts.append(cylinder("hub", 0.03, 0.06, (hx, t / 2 + 0.05, hz), bright, 12, rotation=(1.5708, 0, 0)))
parts.append(ring("rim", 0.085, 0.008, (hx, t / 2 + 0.07, hz), bright, axis="Y", segments=20))
for k in range(3):
    a = k * 2.0944 + 0.3
    parts.append(box("spoke", (0.012, 0.012, 0.1), (hx + 0.05 * math.sin(a), t / 2 + 0.07, hz + 0.05 * math.cos(a)),
                     bright, 0.003, rotation=(0, a, 0)))
join("SafeDoor", parts)
export()
