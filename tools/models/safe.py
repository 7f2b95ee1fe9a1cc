"""The porter's safe: a squat steel box 1.0 m wide, 1.0 m high and 0.7 m deep on four feet, painted a
dull green gone to rust at the edges, hollow behind its door with a shelf and a dark inside. Its opening
faces the game's -Z (+Y here); origin on the floor at its middle. The door that swings is `safe-door`."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, material, noise_image, join, export  # noqa: E402

reset()
steel = material("SafeSteel", (1, 1, 1), 0.5, 0.55, texture=noise_image("SafeSteelTex", 128, (0.2, 0.24, 0.22), (0.32, 0.16, 0.07), 151, scale=10, amount=0.55))
inside = material("SafeInside", (1, 1, 1), 0.8, texture=noise_image("SafeInsideTex", 64, (0.035, 0.035, 0.034), (0.012, 0.01, 0.01), 157, amount=0.5))
brass = material("SafeBrass", (0.46, 0.36, 0.18), 0.35, 0.85)
w, d, h, t = 1.0, 0.7, 1.0, 0.07
front = d / 2
parts = [
    box("top", (w, d, t), (0, 0, h - t / 2), steel, 0.015),
    box("bottom", (w, d, t), (0, 0, 0.06 + t / 2), steel, 0.01),
    box("back", (w, t, h - 0.06), (0, -front + t / 2, 0.06 + (h - 0.06) / 2), steel, 0.01),
    box("shelf", (w - 2 * t, d - t - 0.04, 0.02), (0, -0.02, 0.55), inside),
    box("lining", (w - 2 * t - 0.01, 0.01, h - 0.06 - 2 * t), (0, -front + t + 0.005, 0.06 + h / 2 - 0.03), inside),
    box("floor", (w - 2 * t - 0.01, d - t - 0.02, 0.01), (0, -0.01, 0.06 + t + 0.005), inside),
]
for x in (-w / 2 + t / 2, w / 2 - t / 2):
    parts.append(box("side", (t, d, h - 0.06), (x, 0, 0.06 + (h - 0.06) / 2), steel, 0.015))
# Rounded feet, a raised plinth band and the maker's plate over the opening.
for x in (-w / 2 + 0.08, w / 2 - 0.08):
    for y in (-front + 0.08, front - 0.08):
        parts.append(cylinder("foot", 0.045, 0.06, (x, y, 0.03), steel, 10, radius2=0.035))
parts.append(box("band", (w + 0.02, d + 0.02, 0.05), (0, 0, 0.085), steel, 0.01))
parts.append(box("makerplate", (0.26, 0.006, 0.045), (0, front + 0.003, h - 0.035), brass, 0.003))
join("Safe", parts)
export()
