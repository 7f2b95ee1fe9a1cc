"""The boiler house's boiler: an upright riveted drum on a brick plinth, its firebox door ajar on a red
glow, a pressure gauge, a flue rising out of its dome and a fat pipe running off towards the wall.
1.8 m across, 3.1 m to the top of the flue; the firebox faces -Y here (+Z in the game), the steam pipe
off to the +X side here (the game's -X)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, sphere, material, noise_image, join, export  # noqa: E402

reset()
iron = material("BoilerIron", (1, 1, 1), 0.55, 0.7, texture=noise_image("BoilerIronTex", 128, (0.2, 0.17, 0.15), (0.34, 0.15, 0.06), 301, scale=8, amount=0.7))
soot = material("BoilerSoot", (0.05, 0.045, 0.04), 0.9)
brick = material("BoilerBrick", (1, 1, 1), 0.9, texture=noise_image("BoilerBrickTex", 64, (0.36, 0.16, 0.1), (0.16, 0.08, 0.05), 307, amount=0.6))
brass = material("BoilerBrass", (0.5, 0.38, 0.16), 0.35, 0.9)
face = material("BoilerGaugeFace", (0.75, 0.72, 0.62), 0.5)
fire = material("BoilerFire", (1.0, 0.4, 0.1), 0.6, emissive=(1.0, 0.32, 0.06))
R, H = 0.8, 2.2
parts = [box("plinth", (1.8, 1.8, 0.3), (0, 0, 0.15), brick, 0.02),
         cylinder("drum", R, H, (0, 0, 0.3 + H / 2), iron, 24),
         sphere("dome", R, (0, 0, 0.3 + H), iron, scale=(1, 1, 0.35), segments=24, rings=10)]
# Rivet bands where the plates meet.
for z in (0.45, 1.2, 1.95, 2.4):
    parts.append(cylinder("band", R + 0.02, 0.06, (0, 0, z), iron, 24))
# The firebox: a door hanging open on the glow behind its grate.
parts.append(box("firebox", (0.6, 0.2, 0.5), (0, -R + 0.02, 0.75), soot, 0.02))
parts.append(box("glow", (0.44, 0.04, 0.32), (0, -R - 0.08, 0.75), fire))
for k in range(4):
    parts.append(box("grate", (0.03, 0.05, 0.34), (-0.15 + 0.1 * k, -R - 0.1, 0.75), soot))
parts.append(box("door", (0.5, 0.04, 0.42), (-0.43, -R - 0.25, 0.75), iron, 0.01, rotation=(0, 0, 1.1)))
# A gauge on a stalk and a wheel valve.
parts.append(cylinder("gauge-stalk", 0.025, 0.2, (0.45, -R - 0.05, 1.7), brass, 8, rotation=(1.5708, 0, 0)))
parts.append(cylinder("gauge", 0.12, 0.06, (0.45, -R - 0.17, 1.7), brass, 16, rotation=(1.5708, 0, 0)))
parts.append(cylinder("gauge-face", 0.1, 0.01, (0.45, -R - 0.2, 1.7), face, 16, rotation=(1.5708, 0, 0)))
parts.append(box("needle", (0.008, 0.004, 0.085), (0.47, -R - 0.21, 1.73), soot, rotation=(0, 0.9, 0)))
parts.append(cylinder("valve", 0.14, 0.03, (-0.5, -R + 0.05, 2.0), brass, 12, rotation=(1.5708, 0, 0)))
# The flue out of the dome and a steam pipe off the side, bent down to the floor.
parts.append(cylinder("flue", 0.18, 0.6, (0, 0, 2.8), soot, 12))
parts.append(cylinder("steam", 0.12, 0.9, (R + 0.4, 0, 2.0), iron, 12, rotation=(0, 1.5708, 0)))
parts.append(cylinder("steam-drop", 0.12, 2.0, (R + 0.85, 0, 1.0), iron, 12))
parts.append(box("steam-foot", (0.35, 0.35, 0.08), (R + 0.85, 0, 0.04), iron, 0.01))
join("Boiler", parts)
export()
