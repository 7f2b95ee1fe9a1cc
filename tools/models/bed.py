"""A hospital bed: an iron frame gone to rust, a stained mattress, a flattened pillow and a sheet
thrown back. 0.95 m by 1.95 m, the mattress top 0.6 m up; the head (and its taller board) at +Z
in the game, -Y here."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, material, noise_image, join, export  # noqa: E402

reset()
iron = material("BedIron", (1, 1, 1), 0.55, 0.6, texture=noise_image("BedIronTex", 64, (0.32, 0.31, 0.3), (0.35, 0.16, 0.07), 61, amount=0.6))
linen = material("BedLinen", (1, 1, 1), 0.9, texture=noise_image("BedLinenTex", 128, (0.74, 0.72, 0.66), (0.45, 0.36, 0.22), 67, scale=6))
blood = material("BedStain", (1, 1, 1), 0.3, texture=noise_image("BedStainTex", 64, (0.62, 0.58, 0.52), (0.3, 0.02, 0.02), 71, amount=0.8))
w, l = 0.95, 1.95
parts = []
for x in (-w / 2 + 0.02, w / 2 - 0.02):
    for y, tall in ((-l / 2 + 0.02, 1.0), (l / 2 - 0.02, 0.8)):
        parts.append(cylinder("post", 0.02, tall, (x, y, tall / 2), iron, 8))
    parts.append(cylinder("rail", 0.018, l, (x, 0, 0.42), iron, 8, rotation=(1.5708, 0, 0)))
for y, top in ((-l / 2 + 0.02, 1.0), (l / 2 - 0.02, 0.8)):
    parts.append(cylinder("bar", 0.018, w, (0, y, top - 0.03), iron, 8, rotation=(0, 1.5708, 0)))
    for k in range(5):
        x = -w / 2 + 0.12 + k * (w - 0.24) / 4
        parts.append(cylinder("spindle", 0.01, top - 0.45, (x, y, 0.45 + (top - 0.45) / 2), iron, 6))
parts.append(box("springs", (w - 0.06, l - 0.06, 0.04), (0, 0, 0.44), iron))
parts.append(box("mattress", (w - 0.08, l - 0.1, 0.14), (0, 0, 0.53), linen, 0.03))
parts.append(box("pillow", (0.6, 0.32, 0.08), (0, -l / 2 + 0.28, 0.64), linen, 0.035))
parts.append(box("sheet", (w - 0.02, 0.9, 0.03), (0, 0.4, 0.615), blood, 0.01, rotation=(0.04, 0, 0)))
parts.append(box("fold", (w - 0.04, 0.18, 0.07), (0, -0.08, 0.63), blood, 0.03))
join("Bed", parts)
export()
