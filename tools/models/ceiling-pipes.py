"""Pipes run under the ceiling of the boiler wing: a lagged main, a bare steam pipe and a thin
conduit on iron hangers, with a joint and a weeping valve in each run. 1.98 m long (a row of them
reads as one run), they run along X; the origin is the ceiling over the run, and they hang to
0.45 m below it, clear of every head."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, material, noise_image, join, export  # noqa: E402
from furniture import tube  # noqa: E402

reset()
rust = material("CeilingPipesRust", (1, 1, 1), 0.6, 0.5, texture=noise_image("CeilingPipesRustTex", 64, (0.28, 0.2, 0.15), (0.42, 0.17, 0.06), 351, amount=0.7))
lagging = material("CeilingPipesLagging", (1, 1, 1), 0.95, texture=noise_image("CeilingPipesLaggingTex", 64, (0.46, 0.44, 0.38), (0.22, 0.18, 0.14), 353, amount=0.7))
L = 1.98
parts = []
for y, z, r, mat in ((-0.12, -0.3, 0.1, lagging), (0.12, -0.28, 0.07, rust), (0.0, -0.12, 0.025, rust)):
    parts.append(tube("pipe", (-L / 2, y, z), (L / 2, y, z), r, mat, 6))
parts.append(cylinder("flange", 0.1, 0.035, (0.5, 0.12, -0.28), rust, 6, rotation=(0, 1.5708, 0)))
parts.append(cylinder("valve", 0.09, 0.12, (-0.35, 0.12, -0.28), rust, 8, rotation=(0, 1.5708, 0)))
parts.append(cylinder("valve-stem", 0.012, 0.1, (-0.35, 0.12, -0.39), rust, 6))
parts.append(cylinder("valve-wheel", 0.06, 0.012, (-0.35, 0.12, -0.44), rust, 10))
for x in (-0.6, 0.6):
    parts.append(box("hanger-rod", (0.02, 0.02, 0.3), (x, 0, -0.15), rust))
    parts.append(box("hanger", (0.04, 0.5, 0.03), (x, 0, -0.41), rust))
join("CeilingPipes", parts)
export()
