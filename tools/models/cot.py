"""A child's iron cot from the children's ward: high barred sides (one let down), a thin mattress
stained through, a small pillow and a rag bear sitting up against the bars. 0.75 m by 1.35 m,
1.0 m high; the head at +Z in the game."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, sphere, material, noise_image, join, export  # noqa: E402
from furniture import tube  # noqa: E402

reset()
iron = material("CotIron", (1, 1, 1), 0.5, 0.5, texture=noise_image("CotIronTex", 64, (0.66, 0.64, 0.6), (0.36, 0.18, 0.08), 271, amount=0.6))
linen = material("CotLinen", (1, 1, 1), 0.9, texture=noise_image("CotLinenTex", 64, (0.72, 0.68, 0.62), (0.44, 0.3, 0.18), 273, scale=5, amount=0.7))
bear = material("CotBear", (1, 1, 1), 0.95, texture=noise_image("CotBearTex", 64, (0.42, 0.3, 0.2), (0.2, 0.14, 0.1), 277, amount=0.5))
eye = material("CotEye", (0.02, 0.02, 0.02), 0.2)
w, l, h, bed = 0.75, 1.35, 1.0, 0.5
parts = []
for x in (-w / 2, w / 2):
    for y in (-l / 2, l / 2):
        parts.append(tube("post", (x, y, 0), (x, y, h), 0.022, iron, 6))
for y in (-l / 2, l / 2):  # the ends: rails and bars
    for z in (bed - 0.05, h - 0.04):
        parts.append(tube("end-rail", (-w / 2, y, z), (w / 2, y, z), 0.016, iron, 4))
    for k in range(1, 6):
        x = -w / 2 + k * w / 6
        parts.append(tube("end-bar", (x, y, bed - 0.05), (x, y, h - 0.04), 0.008, iron, 4))
# The far side up, the near side (-X here, the game's +X) let down to the mattress.
for x, top in ((w / 2, h - 0.04), (-w / 2, bed + 0.2)):
    for z in (bed - 0.05, top):
        parts.append(tube("side-rail", (x, -l / 2, z), (x, l / 2, z), 0.014, iron, 4))
    for k in range(1, 8):
        y = -l / 2 + k * l / 8
        parts.append(tube("side-bar", (x, y, bed - 0.05), (x, y, top), 0.008, iron, 4))
parts.append(box("spring", (w - 0.04, l - 0.04, 0.02), (0, 0, bed - 0.06), iron))
parts.append(box("mattress", (w - 0.06, l - 0.06, 0.09), (0, 0, bed), linen, 0.03))
parts.append(box("pillow", (0.38, 0.22, 0.06), (0, -l / 2 + 0.18, bed + 0.07), linen, 0.025))
# The bear, slumped against the far side's bars.
bx, by, bz = w / 2 - 0.14, 0.25, bed + 0.05
parts.append(sphere("bear-body", 0.08, (bx, by, bz + 0.08), bear, (1.0, 0.9, 1.2), 6, 4))
parts.append(sphere("bear-head", 0.06, (bx - 0.02, by, bz + 0.22), bear, segments=6, rings=4))
for dy in (-0.045, 0.045):
    parts.append(sphere("bear-ear", 0.022, (bx - 0.01, by + dy, bz + 0.275), bear, segments=4, rings=3))
    parts.append(sphere("bear-eye", 0.008, (bx - 0.075, by + dy * 0.45, bz + 0.23), eye, segments=4, rings=3))
    parts.append(sphere("bear-leg", 0.03, (bx - 0.08, by + dy * 1.3, bz + 0.03), bear, (1.5, 1, 1), 4, 3))
join("Cot", parts)
export()
