"""A hospital hiding place's curtain: a ward's privacy curtain, washed-out green and stained at the hem, on
a steel track hung from the ceiling, half drawn so a dark corner shows behind it. It marks the rooms where
a figure walking by does not look in. 1.9 m wide, the track 2.5 m up, in the plane of the cloth."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, material, noise_image, join, export  # noqa: E402
from furniture import tube, ring, curtain  # noqa: E402

reset()
steel = material("TrackSteel", (1, 1, 1), 0.45, 0.6, texture=noise_image("TrackSteelTex", 64, (0.5, 0.5, 0.48), (0.3, 0.2, 0.1), 321, amount=0.4))
cloth = material("PrivacyCloth", (1, 1, 1), 0.9, texture=noise_image("PrivacyClothTex", 128, (0.36, 0.45, 0.38), (0.22, 0.2, 0.12), 323, scale=10.0, amount=0.6))
W, TRACK = 1.9, 2.5
parts = [box("track", (W, 0.04, 0.03), (0, 0, TRACK), steel)]
for x in (-W / 2 + 0.1, W / 2 - 0.1):
    parts.append(tube("hanger", (x, 0, TRACK), (x, 0, 3.0), 0.008, steel))
for x in (0.1, 0.22, 0.34, 0.46, 0.58, 0.7, 0.8, 0.88, 0.93):
    parts.append(ring("glide", 0.018, 0.005, (x, 0, TRACK - 0.03), steel, axis="X", segments=8))
# Drawn most of the way to one side, the hem lifted off the floor as ward curtains hang.
parts.append(curtain("cloth", 0.94, 0.05, TRACK - 0.05, 0.3, 7, 0.045, cloth, gather=0.25))
join("PrivacyCurtain", parts)
export()
