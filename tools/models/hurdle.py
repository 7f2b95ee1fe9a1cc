"""The hurdle barring the cloister's north arch: four rough planks nailed askew across two posts and
a diagonal brace, 2.2 m wide and 2.7 m high, grey weathered wood with rusted nail heads and a chalked
cross on the middle board. Flat towards the game's -Z (+Y here); origin on the floor at its middle."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, material, noise_image, join, export  # noqa: E402

reset()
board = material("HurdleWood", (1, 1, 1), 0.9, texture=noise_image("HurdleWoodTex", 128, (0.3, 0.25, 0.19), (0.12, 0.1, 0.08), 191, scale=14, amount=0.7))
post = material("HurdlePost", (1, 1, 1), 0.9, texture=noise_image("HurdlePostTex", 64, (0.2, 0.15, 0.1), (0.08, 0.06, 0.04), 193, amount=0.6))
rust = material("HurdleNail", (0.3, 0.15, 0.07), 0.6, 0.5)
chalk = material("HurdleChalk", (0.78, 0.76, 0.7), 0.95)
parts = []
for x in (-0.95, 0.95):
    parts.append(box("post", (0.11, 0.1, 2.7), (x, -0.06, 1.35), post, 0.01))
# The planks, each tilted its own way, alternately nearer and farther, with two nails at each post.
for k, (z, tilt, dy) in enumerate(((0.4, 0.14, 0.0), (1.1, -0.12, 0.012), (1.8, 0.15, 0.0), (2.5, -0.13, 0.012))):
    parts.append(box("plank%d" % k, (2.3, 0.03, 0.23), (0, 0.015 + dy, z), board, 0.006, rotation=(0, tilt, 0)))
    for x in (-0.95, 0.95):
        zn = z + x * tilt * -1.0
        for dz in (-0.05, 0.05):
            parts.append(cylinder("nail", 0.008, 0.01, (x, 0.035 + dy, zn + dz), rust, 6, rotation=(1.5708, 0, 0)))
parts.append(box("brace", (0.16, 0.025, 2.6), (0, -0.03, 1.45), board, 0.005, rotation=(0, 0.72, 0)))
# A chalked cross on the second board, the mark of a house shut against something.
parts.append(box("chalkbar", (0.22, 0.004, 0.03), (0.35, 0.044, 1.06), chalk, 0.0, rotation=(0, -0.12, 0)))
parts.append(box("chalkstem", (0.03, 0.004, 0.26), (0.35, 0.044, 1.08), chalk, 0.0, rotation=(0, -0.12, 0)))
join("Hurdle", parts)
export()
