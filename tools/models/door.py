"""A door leaf: four sunk panels in painted wood gone grey, a wired window dark behind, a kick plate and
a lever handle on both faces. 1.86 m by 2.16 m, 6 cm thick; its origin on the floor at the leaf's
middle, the handle towards the game's +X (Blender's -X), away from the hinge."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, material, noise_image, join, export  # noqa: E402

reset()
paint = material("DoorPaint", (1, 1, 1), 0.7, texture=noise_image("DoorPaintTex", 128, (0.36, 0.34, 0.3), (0.18, 0.13, 0.09), 83, scale=8, amount=0.5))
brass = material("DoorBrass", (0.45, 0.38, 0.24), 0.35, 0.8)
glass = material("DoorGlass", (0.02, 0.025, 0.03), 0.05)
w, h, t = 1.86, 2.16, 0.06
parts = [box("slab", (w, t, h), (0, 0, h / 2), paint, 0.008)]
for side in (-1, 1):
    y = side * (t / 2 + 0.006)
    for cx, cz, pw, ph in ((-0.45, 0.55, 0.7, 0.75), (0.45, 0.55, 0.7, 0.75), (0.45, 1.5, 0.7, 0.8)):
        for dx, dz, bw, bh in ((0, ph / 2, pw, 0.04), (0, -ph / 2, pw, 0.04), (pw / 2, 0, 0.04, ph), (-pw / 2, 0, 0.04, ph)):
            parts.append(box("moulding", (bw, 0.012, bh), (cx + dx, y, cz + dz), paint, 0.004))
    parts.append(box("window", (0.55, 0.01, 0.6), (-0.45, side * (t / 2 + 0.002), 1.55), glass))
    for k in range(3):
        parts.append(box("wire", (0.55, 0.012, 0.008), (-0.45, y, 1.35 + 0.2 * k), brass))
    parts.append(box("kick", (w - 0.1, 0.006, 0.2), (0, side * (t / 2 + 0.004), 0.12), brass, 0.002))
    parts.append(cylinder("rose", 0.035, 0.015, (-0.78, side * (t / 2 + 0.008), 1.02), brass, 10, rotation=(1.5708, 0, 0)))
    parts.append(cylinder("lever", 0.012, 0.14, (-0.72, side * (t / 2 + 0.035), 1.02), brass, 6, rotation=(0, 1.5708, 0)))
join("Door", parts)
export()
