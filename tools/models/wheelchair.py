"""An old wheelchair left facing the wall: a tubular frame, a cracked leather seat and back, two big
spoked wheels with push rims, small casters in front and footrests. 0.65 m wide, 0.9 m long,
0.95 m to the handles; it faces +Z in the game (its handles at -Z)."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, material, noise_image, join, export  # noqa: E402
from furniture import tube, ring  # noqa: E402

reset()
chrome = material("WheelchairSteel", (1, 1, 1), 0.35, 0.8, texture=noise_image("WheelchairSteelTex", 64, (0.55, 0.55, 0.55), (0.32, 0.2, 0.1), 281, amount=0.5))
leather = material("WheelchairLeather", (1, 1, 1), 0.6, texture=noise_image("WheelchairLeatherTex", 64, (0.16, 0.1, 0.07), (0.06, 0.04, 0.03), 283, amount=0.5))
rubber = material("WheelchairTyre", (0.05, 0.05, 0.05), 0.9)
hw, seat, r = 0.23, 0.5, 0.3
parts = []
for side in (-1, 1):
    x = side * hw
    wx = side * (hw + 0.07)
    parts.append(tube("seat-rail", (x, -0.25, seat), (x, 0.2, seat), 0.012, chrome))
    parts.append(tube("back-post", (x, 0.2, 0.2), (x, 0.27, 0.95), 0.012, chrome))
    parts.append(tube("handle", (x, 0.27, 0.95), (x, 0.38, 0.94), 0.016, rubber, 6))
    parts.append(tube("front-post", (x, -0.25, 0.12), (x, -0.25, seat), 0.012, chrome))
    parts.append(tube("low-rail", (x, -0.25, 0.2), (x, 0.2, 0.2), 0.012, chrome))
    parts.append(tube("arm", (x, -0.2, seat + 0.22), (x, 0.2, seat + 0.22), 0.012, chrome))
    parts.append(tube("arm-post", (x, -0.15, seat), (x, -0.15, seat + 0.22), 0.01, chrome, 6))
    parts.append(tube("foot-hanger", (x, -0.25, 0.3), (x * 0.8, -0.4, 0.12), 0.01, chrome, 6))
    parts.append(box("footrest", (0.16, 0.12, 0.01), (side * 0.1, -0.42, 0.11), chrome))
    # The big wheel: tyre, rim, hub and a few spokes; the push rim outside it.
    parts.append(ring("tyre", r, 0.018, (wx, 0.12, r), rubber, "X", 16, 3))
    parts.append(ring("push-rim", r - 0.04, 0.008, (wx + side * 0.03, 0.12, r), chrome, "X", 12, 3))
    parts.append(cylinder("hub", 0.035, 0.05, (wx, 0.12, r), chrome, 8, rotation=(0, 1.5708, 0)))
    for k in range(4):
        a = k * math.pi / 4
        dy, dz = (r - 0.02) * math.cos(a), (r - 0.02) * math.sin(a)
        parts.append(tube("spoke", (wx, 0.12 - dy, r - dz), (wx, 0.12 + dy, r + dz), 0.003, chrome, 4))
    parts.append(tube("caster-fork", (x, -0.25, 0.12), (x, -0.28, 0.07), 0.01, chrome, 6))
    parts.append(cylinder("caster", 0.065, 0.025, (x, -0.29, 0.065), rubber, 10, rotation=(0, 1.5708, 0)))
parts.append(box("seat", (2 * hw, 0.44, 0.03), (0, -0.03, seat + 0.005), leather, 0.01))
parts.append(box("back", (2 * hw, 0.025, 0.36), (0, 0.24, 0.74), leather, 0.006, rotation=(-0.09, 0, 0)))
parts.append(tube("cross", (-hw, 0.0, 0.22), (hw, -0.1, 0.48), 0.01, chrome, 6))
parts.append(tube("cross", (hw, 0.0, 0.22), (-hw, -0.1, 0.48), 0.01, chrome, 6))
join("Wheelchair", parts)
export()
