"""The cloister's broken saint: a robed figure on a plinth, hands once raised in blessing; the head
has come off and lies cracked at its feet and one forearm ends in a stump. Weathered stone greened
with moss. The plinth is 0.9 m square and 1.0 m high; the figure stands 3.0 m to its broken neck."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, sphere, material, noise_image, join, export  # noqa: E402

reset()
stone = material("SaintStone", (1, 1, 1), 0.9, texture=noise_image("SaintStoneTex", 128, (0.42, 0.4, 0.36), (0.2, 0.24, 0.14), 311, scale=10, amount=0.6))
broken = material("SaintBroken", (0.58, 0.56, 0.5), 0.95)
parts = [box("plinth-foot", (1.05, 1.05, 0.2), (0, 0, 0.1), stone, 0.03),
         box("plinth", (0.9, 0.9, 0.7), (0, 0, 0.55), stone, 0.02),
         box("plinth-cap", (1.0, 1.0, 0.12), (0, 0, 0.96), stone, 0.03)]
# The robe: a long bell to the shoulders, a hood fallen on them, folds down its front.
parts.append(cylinder("robe", 0.38, 1.6, (0, 0, 1.82), stone, 16, radius2=0.22))
for k in range(5):
    x = -0.2 + 0.1 * k
    parts.append(cylinder("fold", 0.035, 1.45, (x, -0.28 + abs(x) * 0.25, 1.75), stone, 6, radius2=0.02))
parts.append(sphere("shoulders", 0.3, (0, 0, 2.62), stone, scale=(1.0, 0.7, 0.45), segments=16, rings=8))
parts.append(sphere("hood", 0.22, (0, 0.08, 2.78), stone, scale=(1.1, 0.9, 0.6), segments=12, rings=6))
parts.append(cylinder("neck", 0.08, 0.1, (0, 0, 2.95), broken, 8))
# The right arm raised, whole, its hand open; the left broken off below the elbow.
parts.append(cylinder("upper-arm.R", 0.075, 0.45, (0.3, -0.08, 2.45), stone, 8, rotation=(0.3, 0.5, 0)))
parts.append(cylinder("forearm.R", 0.065, 0.42, (0.43, -0.3, 2.66), stone, 8, rotation=(1.1, 0.2, 0)))
parts.append(box("hand.R", (0.08, 0.03, 0.16), (0.46, -0.48, 2.82), stone, 0.01, rotation=(0.4, 0.2, 0)))
parts.append(cylinder("upper-arm.L", 0.075, 0.45, (-0.3, -0.08, 2.45), stone, 8, rotation=(0.3, -0.5, 0)))
parts.append(cylinder("stump.L", 0.06, 0.14, (-0.38, -0.26, 2.52), broken, 8, rotation=(1.2, 0, 0)))
# The head where it fell: on the plinth's edge, face up, split.
parts.append(sphere("head", 0.14, (0.25, -0.3, 1.14), stone, scale=(0.9, 1.0, 1.15), segments=12, rings=8))
parts.append(box("split", (0.02, 0.3, 0.06), (0.25, -0.3, 1.25), broken, rotation=(0, 0.2, 0.3)))
for x, y, s in ((-0.3, -0.35, 0.08), (-0.1, 0.3, 0.06), (0.62, -0.55, 0.07)):
    parts.append(box("shard", (s, s * 1.4, s * 0.6), (x, y, 1.05 if abs(x) < 0.5 else 0.03), broken, rotation=(0.3, 0.5, x)))
join("Saint", parts)
export()
