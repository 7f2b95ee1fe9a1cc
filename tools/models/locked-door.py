"""A locked door: an iron-plated leaf, rivets, two straps, and a chain through its hasp held by a
padlock. 1.9 m by 2.2 m; its origin on the floor at the leaf's middle."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, sphere, material, noise_image, join, export  # noqa: E402

reset()
plate = material("LockedPlate", (1, 1, 1), 0.6, 0.5, texture=noise_image("LockedPlateTex", 128, (0.26, 0.27, 0.28), (0.3, 0.14, 0.06), 89, scale=8, amount=0.6))
iron = material("LockedIron", (0.16, 0.15, 0.14), 0.5, 0.8)
w, h, t = 1.9, 2.2, 0.1
parts = [box("slab", (w, t, h), (0, 0, h / 2), plate, 0.01)]
for side in (-1, 1):
    y = side * (t / 2 + 0.008)
    for z in (0.45, 1.75):
        parts.append(box("strap", (w - 0.04, 0.014, 0.12), (0, y, z), iron, 0.004))
        for k in range(7):
            parts.append(sphere("rivet", 0.012, (-w / 2 + 0.15 + k * (w - 0.3) / 6, y + side * 0.008, z), iron, (1, 1, 1), 6, 4))
    parts.append(box("hasp", (0.08, 0.03, 0.22), (-0.7, side * (t / 2 + 0.02), 1.1), iron, 0.005))
    for k in range(6):
        parts.append(cylinder("link", 0.02, 0.012, (-0.55 - 0.055 * k, side * (t / 2 + 0.05), 1.1 - 0.04 * (k % 2)), iron, 8,
                              rotation=(1.5708 * (k % 2), 0, 1.5708)))
    parts.append(box("padlock", (0.08, 0.035, 0.1), (-0.72, side * (t / 2 + 0.06), 0.98), iron, 0.01))
join("LockedDoor", parts)
export()
