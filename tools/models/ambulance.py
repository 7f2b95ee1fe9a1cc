"""The driverless ambulance of the loading bay: a boxy white van 4.2 m long, 2.0 m wide and 2.3 m
high, grimy, a red band and red crosses on its box body, a dark windscreen, a dead light bar, one
headlamp still glowing faintly. Its bonnet points the game's +Z (-Y here); origin on the ground at
its middle."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, material, noise_image, join, export  # noqa: E402

reset()
paint = material("AmbulancePaint", (1, 1, 1), 0.5, texture=noise_image("AmbulancePaintTex", 128, (0.8, 0.8, 0.76), (0.34, 0.3, 0.22), 211, scale=10, amount=0.55))
red = material("AmbulanceRed", (1, 1, 1), 0.5, texture=noise_image("AmbulanceRedTex", 64, (0.55, 0.05, 0.04), (0.25, 0.04, 0.03), 223, amount=0.5))
glass = material("AmbulanceGlass", (0.02, 0.025, 0.03), 0.05)
trim = material("AmbulanceTrim", (0.08, 0.08, 0.08), 0.6, 0.3)
tyre = material("AmbulanceTyre", (0.03, 0.03, 0.03), 0.9)
hub = material("AmbulanceHub", (0.45, 0.45, 0.44), 0.35, 0.8)
lamp = material("AmbulanceLamp", (0.8, 0.78, 0.6), 0.2, emissive=(0.5, 0.45, 0.3))
dead = material("AmbulanceDeadLamp", (0.3, 0.3, 0.28), 0.2)
bar = material("AmbulanceBar", (0.35, 0.05, 0.05), 0.2, emissive=(0.12, 0.01, 0.01))
tail = material("AmbulanceTail", (0.3, 0.02, 0.02), 0.2)
w = 2.0
parts = [
    box("sill", (w - 0.1, 4.0, 0.28), (0, 0, 0.52), trim, 0.02),
    box("body", (w, 2.85, 1.72), (0, 0.625, 1.44), paint, 0.05),
    box("bonnet", (w - 0.04, 0.8, 0.62), (0, -1.68, 0.92), paint, 0.06),
    box("cab", (w - 0.04, 0.55, 1.22), (0, -1.05, 1.22), paint, 0.04),
    box("screen", (w - 0.2, 0.06, 0.62), (0, -1.33, 1.52), glass, 0.01, rotation=(-0.45, 0, 0)),
    box("bumper", (w + 0.04, 0.14, 0.2), (0, -2.05, 0.55), trim, 0.02),
    box("rearbumper", (w + 0.02, 0.12, 0.16), (0, 2.07, 0.5), trim, 0.02),
    box("grille", (1.0, 0.02, 0.26), (0, -2.085, 0.92), trim, 0.005),
    box("lightbar", (1.3, 0.3, 0.1), (0, -1.0, 1.88), bar, 0.02),
    box("seam", (0.015, 0.01, 1.5), (0, 2.05, 1.42), trim),
]
for side in (-1, 1):
    x = side * (w / 2 + 0.005)
    parts.append(box("sidewindow", (0.02, 0.4, 0.4), (x, -1.05, 1.55), glass))
    parts.append(box("band", (0.02, 2.85, 0.16), (x, 0.625, 1.08), red))
    parts.append(box("cabband", (0.02, 1.3, 0.12), (side * (w / 2 - 0.015), -1.4, 1.0), red))
    parts.append(box("crossbar", (0.02, 0.62, 0.2), (x, 0.7, 1.72), red))
    parts.append(box("crossstem", (0.02, 0.2, 0.62), (x, 0.7, 1.72), red))
    parts.append(box("mirror", (0.08, 0.05, 0.16), (side * (w / 2 + 0.1), -1.2, 1.5), trim, 0.01))
    parts.append(box("handle", (0.03, 0.12, 0.03), (x + side * 0.01, -0.95, 1.2), hub, 0.005))
    parts.append(box("rearwindow", (0.5, 0.02, 0.36), (side * 0.45, 2.056, 1.85), glass))
    parts.append(cylinder("headlamp", 0.1, 0.04, (side * 0.72, -2.07, 0.95), lamp if side > 0 else dead, 12,
                          rotation=(1.5708, 0, 0)))
    parts.append(box("taillamp", (0.12, 0.03, 0.26), (side * 0.88, 2.06, 0.85), tail, 0.01))
    for y in (-1.42, 1.3):
        parts.append(cylinder("tyre", 0.36, 0.24, (side * 0.86, y, 0.36), tyre, 16, rotation=(0, 1.5708, 0), bevel=0.03))
        parts.append(cylinder("hubcap", 0.17, 0.02, (side * 0.985, y, 0.36), hub, 12, rotation=(0, 1.5708, 0)))
# The red cross on the back doors.
parts.append(box("backcrossbar", (0.5, 0.02, 0.16), (0, 2.058, 1.35), red))
parts.append(box("backcrossstem", (0.16, 0.02, 0.5), (0, 2.058, 1.35), red))
join("Ambulance", parts)
export()
