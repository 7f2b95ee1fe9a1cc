"""A convent hiding place's curtain: a heavy, stained cloth on an iron rail across a niche's mouth, drawn
back to both sides under a short valance so the dark behind it shows. It marks the places a figure walking
by does not look into. 1.9 m wide (a niche is one cell), the rail 2.35 m up, in the plane of the cloth."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, material, noise_image, join, export  # noqa: E402
from furniture import tube, ring, curtain  # noqa: E402

reset()
iron = material("RailIron", (1, 1, 1), 0.6, 0.5, texture=noise_image("RailIronTex", 64, (0.16, 0.15, 0.14), (0.3, 0.16, 0.08), 311, amount=0.5))
cloth = material("CurtainCloth", (1, 1, 1), 0.95, texture=noise_image("CurtainClothTex", 128, (0.27, 0.07, 0.06), (0.08, 0.05, 0.03), 313, scale=14.0, amount=0.55))
W, RAIL = 1.9, 2.35
parts = [tube("rail", (-W / 2, 0, RAIL), (W / 2, 0, RAIL), 0.016, iron)]
for x in (-W / 2, W / 2):
    parts.append(box("bracket", (0.04, 0.1, 0.04), (x, 0.03, RAIL), iron))
# Rings where the cloth hangs, bunched at the sides where it is drawn back.
for x in (-0.9, -0.84, -0.78, -0.71, -0.62, -0.54, 0.4, 0.5, 0.58, 0.66, 0.74, 0.8, 0.86, 0.91):
    parts.append(ring("ring", 0.03, 0.006, (x, 0, RAIL), iron, axis="X", segments=10))
parts.append(curtain("left", -0.92, -0.5, RAIL - 0.04, 0.04, 5, 0.05, cloth, gather=0.2))
parts.append(curtain("right", 0.93, 0.38, RAIL - 0.04, 0.04, 6, 0.05, cloth, gather=0.2))
# A short valance across the whole mouth frames it even where the flashlight misses the sides.
parts.append(curtain("valance", -0.95, 0.95, RAIL + 0.03, RAIL - 0.32, 14, 0.03, cloth))
join("HidingCurtain", parts)
export()
