"""The wards' nurses' station: a long counter with a raised front of painted panels, a call board
above it on two posts whose little lamps are dark but one burning red, a telephone off its hook and
a lamp still lit behind the counter. 2.4 m wide, 0.9 m deep, the board's top 2.3 m up; the nurses'
side is +Y here, so the counter's front faces -Y (+Z in the game)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, sphere, material, noise_image, join, export  # noqa: E402

reset()
paint = material("StationPaint", (1, 1, 1), 0.6, texture=noise_image("StationPaintTex", 128, (0.46, 0.52, 0.48), (0.3, 0.27, 0.2), 321, scale=8, amount=0.5))
top = material("StationTop", (1, 1, 1), 0.4, texture=noise_image("StationTopTex", 64, (0.3, 0.22, 0.15), (0.16, 0.1, 0.06), 323, amount=0.5))
steel = material("StationSteel", (0.5, 0.52, 0.53), 0.35, 0.8)
board = material("StationBoard", (0.08, 0.08, 0.085), 0.7)
dark = material("StationLampOff", (0.18, 0.16, 0.12), 0.3)
red = material("StationCallLamp", (1.0, 0.1, 0.06), 0.3, emissive=(1.0, 0.06, 0.03))
bakelite = material("StationPhone", (0.04, 0.035, 0.03), 0.25)
bulb = material("StationBulb", (1.0, 0.88, 0.62), 0.4, emissive=(0.9, 0.7, 0.4))
W, D = 2.4, 0.9
parts = [box("front", (W, 0.06, 1.1), (0, -D / 2 + 0.03, 0.55), paint, 0.01),
         box("counter", (W + 0.06, 0.3, 0.04), (0, -D / 2 + 0.12, 1.12), top, 0.008),
         box("desk", (W - 0.1, D - 0.2, 0.035), (0, 0.05, 0.76), top, 0.006),
         box("kick", (W - 0.04, 0.04, 0.1), (0, -D / 2 + 0.08, 0.05), board)]
for x in (-W / 2 + 0.03, W / 2 - 0.03):
    parts.append(box("end", (0.06, D, 1.1), (x, 0, 0.55), paint, 0.01))
for k in range(4):
    parts.append(box("panel", (0.5, 0.02, 0.75), (-0.9 + 0.6 * k, -D / 2 - 0.005, 0.55), paint, 0.01))
# The call board: a dark panel of ward lamps on two steel posts, one lamp lit.
for x in (-0.9, 0.9):
    parts.append(cylinder("post", 0.025, 1.3, (x, -D / 2 + 0.12, 1.77), steel, 8))
parts.append(box("board", (2.0, 0.05, 0.36), (0, -D / 2 + 0.12, 2.12), board, 0.01))
for row in range(2):
    for col in range(8):
        lit = row == 1 and col == 5
        parts.append(cylinder("call", 0.035, 0.03, (-0.77 + 0.22 * col, -D / 2 + 0.085, 2.04 + 0.16 * row),
                              red if lit else dark, 10, rotation=(1.5708, 0, 0)))
# On the desk: a telephone with its receiver off, a lamp, a tray of files.
parts.append(box("phone", (0.2, 0.16, 0.08), (0.6, 0.05, 0.82), bakelite, 0.02))
parts.append(box("receiver", (0.22, 0.05, 0.05), (0.55, -0.12, 1.16), bakelite, 0.015, rotation=(0, 0, 0.4)))
parts.append(cylinder("lamp-foot", 0.07, 0.02, (-0.8, 0.2, 0.79), steel, 12))
parts.append(cylinder("lamp-stem", 0.012, 0.4, (-0.8, 0.2, 0.99), steel, 6))
parts.append(cylinder("lamp-shade", 0.11, 0.1, (-0.8, 0.16, 1.2), steel, 12, radius2=0.04))
parts.append(sphere("lamp-bulb", 0.035, (-0.8, 0.16, 1.16), bulb, segments=8, rings=6))
parts.append(box("tray", (0.35, 0.26, 0.06), (0.0, 0.15, 0.81), steel, 0.005))
parts.append(box("files", (0.3, 0.22, 0.05), (0.0, 0.15, 0.835), top, 0.004, rotation=(0, 0, 0.1)))
join("NursesStation", parts)
export()
