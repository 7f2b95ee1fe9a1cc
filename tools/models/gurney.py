"""A hospital gurney: a tubular steel frame on four swivel casters, a thin cracked mattress, a sheet
dragged half off and hanging at the side, and a leather strap undone. 0.7 m by 1.95 m, the mattress
top 0.85 m up; the head at +Z in the game."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, material, noise_image, join, export  # noqa: E402
from furniture import tube  # noqa: E402

reset()
steel = material("GurneySteel", (1, 1, 1), 0.4, 0.7, texture=noise_image("GurneySteelTex", 64, (0.55, 0.56, 0.55), (0.33, 0.2, 0.1), 261, amount=0.5))
rubber = material("GurneyRubber", (0.05, 0.05, 0.05), 0.9)
pad = material("GurneyPad", (1, 1, 1), 0.6, texture=noise_image("GurneyPadTex", 64, (0.22, 0.3, 0.3), (0.1, 0.12, 0.1), 263, amount=0.5))
sheet = material("GurneySheet", (1, 1, 1), 0.9, texture=noise_image("GurneySheetTex", 128, (0.72, 0.7, 0.64), (0.38, 0.04, 0.03), 267, scale=6, amount=0.7))
strap = material("GurneyStrap", (0.22, 0.13, 0.07), 0.7)
w, l, top = 0.7, 1.95, 0.78
parts = []
for x in (-w / 2, w / 2):
    parts.append(tube("rail", (x, -l / 2, top), (x, l / 2, top), 0.018, steel, 5))
    parts.append(tube("side-bar", (x, -l / 2 + 0.15, top + 0.12), (x, l / 2 - 0.15, top + 0.12), 0.012, steel, 5))
    for y in (-l / 2 + 0.15, l / 2 - 0.15):
        parts.append(tube("side-post", (x, y, top), (x, y, top + 0.12), 0.01, steel, 6))
for y in (-l / 2, l / 2):
    parts.append(tube("end", (-w / 2, y, top), (w / 2, y, top), 0.018, steel, 5))
for x in (-w / 2 + 0.08, w / 2 - 0.08):
    for y in (-l / 2 + 0.12, l / 2 - 0.12):
        parts.append(tube("leg", (x, y, 0.12), (x, y, top), 0.02, steel, 5))
        parts.append(box("fork", (0.04, 0.05, 0.05), (x, y, 0.1), steel))
        parts.append(cylinder("caster", 0.055, 0.035, (x, y + 0.03, 0.055), rubber, 8, rotation=(0, 1.5708, 0)))
    parts.append(tube("brace", (x, -l / 2 + 0.12, 0.28), (x, l / 2 - 0.12, 0.28), 0.014, steel, 5))
parts.append(box("deck", (w - 0.04, l - 0.04, 0.02), (0, 0, top + 0.01), steel))
parts.append(box("mattress", (w - 0.08, l - 0.1, 0.06), (0, 0, top + 0.05), pad, 0.02))
# The sheet: over the foot end and down over the right edge (the game's left).
parts.append(box("sheet", (w - 0.05, 1.0, 0.015), (0.02, 0.38, top + 0.088), sheet, rotation=(0, 0.03, 0)))
parts.append(box("sheet-fall", (0.015, 0.85, 0.5), (-w / 2 - 0.03, 0.4, top - 0.16), sheet, rotation=(0, 0.12, 0)))
parts.append(box("strap", (w + 0.02, 0.06, 0.01), (0, -0.2, top + 0.085), strap))
parts.append(box("strap-end", (0.01, 0.06, 0.3), (w / 2 + 0.02, -0.2, top - 0.07), strap))
join("Gurney", parts)
export()
