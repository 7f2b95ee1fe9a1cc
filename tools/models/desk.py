"""A worn office desk: a top on a pedestal of three drawers (one pulled out) and two square legs,
a ledger left open, loose papers, an ink pot, and a desk lamp whose bulb still glows faintly.
1.6 m wide, 0.75 m deep, the top 0.76 m up; the sitter's side is +Y here (-Z in the game), so
the desk faces +Z in the game."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, sphere, material, noise_image, join, export  # noqa: E402

reset()
wood = material("DeskWood", (1, 1, 1), 0.65, texture=noise_image("DeskWoodTex", 128, (0.22, 0.15, 0.1), (0.1, 0.06, 0.04), 221, scale=10, amount=0.5))
paper = material("DeskPaper", (1, 1, 1), 0.9, texture=noise_image("DeskPaperTex", 64, (0.72, 0.68, 0.56), (0.45, 0.36, 0.2), 223, amount=0.6))
brass = material("DeskBrass", (0.42, 0.32, 0.14), 0.4, 0.8)
ink = material("DeskInk", (0.03, 0.03, 0.05), 0.2)
bulb = material("DeskBulb", (1.0, 0.85, 0.55), 0.4, emissive=(0.9, 0.62, 0.3))
W, D, H = 1.6, 0.75, 0.76
parts = [box("top", (W, D, 0.04), (0, 0, H - 0.02), wood, 0.008),
         box("pedestal", (0.45, D - 0.06, H - 0.04), (-W / 2 + 0.25, 0, (H - 0.04) / 2), wood, 0.006),
         box("modesty", (W - 0.55, 0.02, 0.4), (0.22, -D / 2 + 0.04, H - 0.24), wood)]
for x in (W / 2 - 0.05,):
    for y in (-D / 2 + 0.05, D / 2 - 0.05):
        parts.append(box("leg", (0.05, 0.05, H - 0.04), (x, y, (H - 0.04) / 2), wood, 0.006))
for k, z in enumerate((0.6, 0.38, 0.16)):
    out = 0.22 if k == 1 else 0.0
    parts.append(box("drawer", (0.4, 0.025, 0.18), (-W / 2 + 0.25, D / 2 - 0.02 + out, z), wood, 0.004))
    parts.append(box("pull", (0.1, 0.02, 0.02), (-W / 2 + 0.25, D / 2 + 0.005 + out, z), brass))
    if out:
        parts.append(box("drawer-side", (0.4, out, 0.14), (-W / 2 + 0.25, D / 2 - 0.02 + out / 2, z - 0.01), wood))
parts.append(box("ledger", (0.5, 0.34, 0.02), (0.05, 0.08, H + 0.012), paper, 0.004, rotation=(0, 0, 0.08)))
parts.append(box("spine", (0.025, 0.35, 0.03), (0.05, 0.08, H + 0.018), ink, rotation=(0, 0, 0.08)))
for x, y, r in ((-0.35, -0.05, 0.5), (0.45, -0.12, -0.3), (-0.2, 0.2, 1.2)):
    parts.append(box("paper", (0.21, 0.3, 0.004), (x, y, H + 0.003), paper, rotation=(0, 0, r)))
parts.append(cylinder("ink", 0.03, 0.05, (0.5, 0.18, H + 0.025), ink, 8))
# The desk lamp in the far corner: a weighted foot, a bent stem, a shade and the bulb in it.
lx, ly = -0.6, -0.22
parts.append(cylinder("lamp-foot", 0.08, 0.025, (lx, ly, H + 0.012), brass, 12))
parts.append(cylinder("lamp-stem", 0.012, 0.36, (lx, ly, H + 0.2), brass, 6))
parts.append(cylinder("lamp-arm", 0.012, 0.2, (lx + 0.07, ly, H + 0.4), brass, 6, rotation=(0, 1.2, 0)))
parts.append(cylinder("lamp-shade", 0.09, 0.12, (lx + 0.16, ly, H + 0.39), brass, 12, radius2=0.035, rotation=(0, 0.3, 0)))
parts.append(sphere("lamp-bulb", 0.035, (lx + 0.15, ly, H + 0.35), bulb, segments=8, rings=6))
join("Desk", parts)
export()
