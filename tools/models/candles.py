"""Candles left burning: five tallow candles of different heights, run with drips, on an iron dish
caked with wax, each with a small flame that glows by itself (no light of its own: cheap enough to
stand on every grave and altar). 0.48 m across, the tallest flame 0.45 m up."""
import os
import sys

import bpy
import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, cylinder, sphere, material, noise_image, join, export  # noqa: E402

reset()
wax = material("CandlesWax", (1, 1, 1), 0.6, texture=noise_image("CandlesWaxTex", 64, (0.78, 0.72, 0.58), (0.5, 0.42, 0.28), 331, amount=0.6))
iron = material("CandlesIron", (0.13, 0.12, 0.11), 0.6, 0.6)
flame = material("CandlesFlame", (1.0, 0.5, 0.15), 0.5, emissive=(1.0, 0.48, 0.1))
wick = material("CandlesWick", (0.02, 0.02, 0.02), 0.9)
rng = np.random.default_rng(337)
parts = [cylinder("dish", 0.15, 0.02, (0, 0, 0.01), iron, 14, radius2=0.16),
         cylinder("wax-pool", 0.12, 0.012, (0, 0, 0.022), wax, 12)]
for k, (x, y, h) in enumerate(((0.0, 0.0, 0.22), (0.07, 0.05, 0.15), (-0.06, 0.06, 0.11), (-0.05, -0.07, 0.18), (0.07, -0.05, 0.08))):
    r = 0.022 if k else 0.028
    parts.append(cylinder("candle", r, h, (x, y, 0.02 + h / 2), wax, 8, radius2=r * 0.92))
    for d in range(1):
        a = float(rng.uniform(0, 6.28))
        dz = float(rng.uniform(0.2, 0.8)) * h
        parts.append(sphere("drip", 0.008, (x + np.cos(a) * r, y + np.sin(a) * r, 0.02 + dz), wax, (1, 1, 2.5), 4, 3))
    parts.append(cylinder("wick", 0.002, 0.015, (x, y, 0.02 + h + 0.007), wick, 4))
    parts.append(sphere("flame", 0.014, (x, y, 0.02 + h + 0.032), flame, (1, 1, 2.4), 6, 4))
candles = join("Candles", parts)
# Modelled at a hand's scale, drawn half as large again so they read on an altar across a room.
candles.scale = (1.5, 1.5, 1.5)
bpy.ops.object.transform_apply(location=False, rotation=False, scale=True)
export()
