"""A chapel's altar: a stone block under a white cloth with a red runner, three steps up to it, a tall
wooden cross behind on a painted reredos, and two candlesticks whose candles still burn. 2.0 m wide,
1.0 m deep, the cross 3.0 m up; the altar faces -Y here (+Z in the game)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, sphere, material, noise_image, join, export  # noqa: E402

reset()
stone = material("AltarStone", (1, 1, 1), 0.85, texture=noise_image("AltarStoneTex", 128, (0.26, 0.24, 0.21), (0.13, 0.12, 0.1), 341, scale=10, amount=0.5))
linen = material("AltarLinen", (1, 1, 1), 0.9, texture=noise_image("AltarLinenTex", 64, (0.74, 0.71, 0.64), (0.45, 0.38, 0.28), 343, amount=0.5))
red = material("AltarRunner", (0.4, 0.04, 0.04), 0.85)
wood = material("AltarWood", (1, 1, 1), 0.6, texture=noise_image("AltarWoodTex", 64, (0.22, 0.13, 0.08), (0.1, 0.05, 0.03), 347, amount=0.5))
gilt = material("AltarGilt", (0.55, 0.4, 0.15), 0.35, 0.9)
wax = material("AltarWax", (0.85, 0.8, 0.66), 0.6)
flame = material("AltarFlame", (1.0, 0.75, 0.35), 0.5, emissive=(1.0, 0.62, 0.22))
parts = []
for k in range(3):
    parts.append(box("step", (2.4 - 0.2 * k, 1.6 - 0.2 * k, 0.15), (0, 0.1 * k, 0.075 + 0.15 * k), stone, 0.02))
base = 0.45
parts.append(box("block", (1.8, 0.8, 0.95), (0, 0.2, base + 0.475), stone, 0.02))
parts.append(box("cloth", (1.9, 0.86, 0.03), (0, 0.2, base + 0.965), linen, 0.01))
parts.append(box("cloth-front", (1.9, 0.02, 0.35), (0, -0.23, base + 0.8), linen, 0.005))
parts.append(box("runner", (0.4, 0.9, 0.035), (0, 0.2, base + 0.97), red, 0.005))
parts.append(box("runner-front", (0.4, 0.025, 0.6), (0, -0.24, base + 0.67), red, 0.005))
# The reredos and its cross.
parts.append(box("reredos", (2.0, 0.12, 1.6), (0, 0.72, base + 1.7), wood, 0.02))
parts.append(box("cross-stem", (0.12, 0.08, 1.5), (0, 0.62, base + 1.9), gilt, 0.01))
parts.append(box("cross-bar", (0.8, 0.08, 0.12), (0, 0.62, base + 2.25), gilt, 0.01))
# Candlesticks either side, lit.
for x in (-0.7, 0.7):
    parts.append(cylinder("stick-foot", 0.08, 0.04, (x, 0.2, base + 1.0), gilt, 12))
    parts.append(cylinder("stick", 0.02, 0.35, (x, 0.2, base + 1.18), gilt, 8))
    parts.append(cylinder("candle", 0.025, 0.22, (x, 0.2, base + 1.46), wax, 8))
    parts.append(sphere("flame", 0.022, (x, 0.2, base + 1.6), flame, scale=(0.7, 0.7, 1.6), segments=8, rings=6))
join("Altar", parts)
export()
