"""A hospital ceiling fitting round the level's glowing panel (0.6 m square, 0.1 m deep, its top at
the ceiling): a shallow steel trough gone yellow with grime (the panel's glowing sides show below its lip), a louvre grid under the tube, and one diffuser
panel hanging down by a corner. The origin is the ceiling above the panel's middle; the level
places it there, so the fitting's own light and flicker are the panel's."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, material, noise_image, join, export  # noqa: E402

reset()
steel = material("CeilingLampSteel", (1, 1, 1), 0.5, 0.3, texture=noise_image("CeilingLampSteelTex", 64, (0.56, 0.54, 0.46), (0.28, 0.22, 0.12), 301, amount=0.7))
diffuser = material("CeilingLampDiffuser", (1, 1, 1), 0.4, texture=noise_image("CeilingLampDiffuserTex", 64, (0.7, 0.7, 0.64), (0.3, 0.26, 0.16), 303, amount=0.8))
outer, wall, deep = 0.72, 0.04, 0.06
parts = []
for side in (-1, 1):
    parts.append(box("side", (wall, outer, deep), (side * (outer - wall) / 2, 0, -deep / 2), steel))
    parts.append(box("end", (outer - 2 * wall, wall, deep), (0, side * (outer - wall) / 2, -deep / 2), steel))
    parts.append(box("lip", (outer + 0.04, 0.03, 0.02), (0, side * (outer / 2 + 0.005), -0.01), steel))
# The panel hangs below the trough's lip, so its glow shows from across a room; a louvre grid under it.
for k in (-1, 0, 1):
    parts.append(box("louvre", (0.62, 0.012, 0.02), (0, k * 0.15, -0.112), steel))
    parts.append(box("louvre", (0.012, 0.62, 0.02), (k * 0.15, 0, -0.112), steel))
# A diffuser panel come loose, hanging from one corner under the fitting.
parts.append(box("fallen-panel", (0.3, 0.62, 0.008), (0.2, 0.05, -0.3), diffuser, rotation=(0.25, 1.15, 0)))
join("CeilingLamp", parts)
export()
