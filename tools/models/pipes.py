"""A run of pipes along the boiler room floor: two lagged mains and a small return on iron saddles,
flanged and bolted at the joints, the lagging split and stained, rust weeping from the flanges.
1.98 m long (a row of them reads as one run), 0.6 m deep, 0.5 m high; they run along X."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, material, noise_image, join, export  # noqa: E402
from furniture import tube  # noqa: E402

reset()
rust = material("PipesRust", (1, 1, 1), 0.6, 0.5, texture=noise_image("PipesRustTex", 64, (0.3, 0.2, 0.14), (0.4, 0.16, 0.06), 341, amount=0.7))
lagging = material("PipesLagging", (1, 1, 1), 0.95, texture=noise_image("PipesLaggingTex", 64, (0.5, 0.47, 0.4), (0.24, 0.2, 0.15), 343, amount=0.7))
L = 1.98
parts = []
for y, z, r, mat in ((-0.14, 0.3, 0.13, lagging), (0.15, 0.3, 0.11, rust), (0.0, 0.1, 0.05, rust)):
    parts.append(tube("pipe", (-L / 2, y, z), (L / 2, y, z), r, mat, 8))
    for x in (-L / 2 + 0.04, L / 2 - 0.04):
        parts.append(cylinder("flange", r + 0.03, 0.04, (x, y, z), rust, 8, rotation=(0, 1.5708, 0)))
for x in (-0.55, 0.55):
    parts.append(box("saddle", (0.08, 0.56, 0.06), (x, 0, 0.16), rust))
    for y in (-0.24, 0.24):
        parts.append(box("saddle-leg", (0.06, 0.06, 0.16), (x, y, 0.08), rust))
# A split in the lagging, the bare pipe showing.
parts.append(cylinder("bare", 0.115, 0.22, (0.2, -0.14, 0.3), rust, 8, rotation=(0, 1.5708, 0)))
parts.append(cylinder("valve-stem", 0.015, 0.14, (-0.3, 0.15, 0.46), rust, 6))
parts.append(cylinder("valve-wheel", 0.08, 0.015, (-0.3, 0.15, 0.53), rust, 10))
join("Pipes", parts)
export()
