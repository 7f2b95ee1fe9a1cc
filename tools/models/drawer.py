"""The drawer of the porter's chest: an oak box 0.84 m wide, 0.56 m deep and 0.22 m high, open at the
top, with a brass cup pull and a card-holder on its front, which faces the game's -Z (+Y here).
Origin at the middle of its bottom; it slides out of `drawer-chest`."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, material, noise_image, join, export  # noqa: E402

reset()
oak = material("ChestOak", (1, 1, 1), 0.75, texture=noise_image("ChestOakTex", 128, (0.3, 0.2, 0.12), (0.14, 0.09, 0.05), 131, scale=12, amount=0.6))
inner = material("DrawerInside", (1, 1, 1), 0.9, texture=noise_image("DrawerInsideTex", 64, (0.16, 0.11, 0.07), (0.05, 0.04, 0.03), 137, amount=0.7))
brass = material("ChestBrass", (0.42, 0.33, 0.18), 0.4, 0.8)
paper = material("DrawerPaper", (1, 1, 1), 0.9, texture=noise_image("DrawerPaperTex", 64, (0.62, 0.57, 0.46), (0.3, 0.22, 0.12), 139, amount=0.6))
w, d, h = 0.84, 0.56, 0.22
front = d / 2
parts = [
    box("front", (w + 0.01, 0.025, h + 0.01), (0, front - 0.0125, h / 2), oak, 0.006),
    box("back", (w - 0.04, 0.02, h - 0.03), (0, -front + 0.01, (h - 0.03) / 2), inner),
    box("floor", (w - 0.04, d - 0.04, 0.012), (0, 0, 0.006), inner),
]
for x in (-w / 2 + 0.01, w / 2 - 0.01):
    parts.append(box("side", (0.02, d - 0.03, h - 0.03), (x, -0.015, (h - 0.03) / 2), inner))
# A cup pull and a brass card frame with its yellowed card.
parts.append(box("pull", (0.14, 0.02, 0.035), (0, front + 0.01, h * 0.45), brass, 0.008))
parts.append(cylinder("pullpin", 0.006, 0.03, (-0.055, front + 0.005, h * 0.55), brass, 6, rotation=(1.5708, 0, 0)))
parts.append(cylinder("pullpin", 0.006, 0.03, (0.055, front + 0.005, h * 0.55), brass, 6, rotation=(1.5708, 0, 0)))
parts.append(box("cardframe", (0.09, 0.006, 0.05), (0, front + 0.003, h * 0.78), brass, 0.002))
parts.append(box("card", (0.075, 0.004, 0.036), (0, front + 0.006, h * 0.78), paper))
# Inside, scattered: old envelopes and a ledger, all the porter left.
parts.append(box("ledger", (0.26, 0.34, 0.035), (0.18, -0.03, 0.03), oak, 0.006, rotation=(0, 0, 0.2)))
parts.append(box("envelope", (0.2, 0.12, 0.004), (-0.2, 0.08, 0.016), paper, 0.0, rotation=(0, 0, -0.35)))
parts.append(box("envelope", (0.18, 0.11, 0.004), (-0.16, -0.1, 0.02), paper, 0.0, rotation=(0, 0, 0.5)))
join("Drawer", parts)
export()
