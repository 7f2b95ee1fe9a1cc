"""A bat: a furred body, leather wings on long fingers, ears and small shining eyes. Idle flaps; Walk
(flying fast) flaps harder."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, sphere, material  # noqa: E402
from figure import Rig, clip, wave, cloth, save  # noqa: E402

reset()
rig = Rig("Bat")
rig.bone("body", (0, 0, 0), (0, 0, 0.05))
for side, x in (("L", 1.0), ("R", -1.0)):
    rig.bone("wing." + side, (x * 0.03, 0, 0), (x * 0.03, 0, 0.05), "body")
    rig.bone("tip." + side, (x * 0.17, 0, 0), (x * 0.17, 0, 0.05), "wing." + side)
rig.done_bones()
fur = cloth("BatFur", (0.09, 0.07, 0.06), (0.04, 0.03, 0.03), 59)
leather = material("BatWing", (0.16, 0.1, 0.09), 0.45)
eyes = material("BatEyes", (0.9, 0.3, 0.1), 0.2, emissive=(0.8, 0.2, 0.05))
rig.bind(sphere("body", 0.05, (0, 0.01, 0), fur, (0.8, 1.4, 0.8), 10, 8), "body")
rig.bind(sphere("head", 0.032, (0, -0.07, 0.01), fur, (1, 1, 1), 8, 6), "body")
for x in (0.018, -0.018):
    rig.bind(cylinder("ear", 0.012, 0.04, (x, -0.065, 0.045), fur, 4, radius2=0.001), "body")
    rig.bind(sphere("eye", 0.006, (x * 0.8, -0.098, 0.015), eyes, (1, 1, 1), 6, 4), "body")
for side, x in (("L", 1.0), ("R", -1.0)):
    rig.bind(box("wing" + side, (0.15, 0.12, 0.006), (x * 0.1, 0.02, 0), leather), "wing." + side)
    rig.bind(box("tip" + side, (0.16, 0.09, 0.005), (x * 0.25, 0.04, 0), leather), "tip." + side)


def flap(f, frames, strength):
    s = wave(f, frames)
    return {"wing.L": (0, 0, -strength * s), "wing.R": (0, 0, strength * s),
            "tip.L": (0, 0, -0.6 * strength * wave(f, frames, -0.1)), "tip.R": (0, 0, 0.6 * strength * wave(f, frames, -0.1)),
            "body": (0.1 * s, 0, 0)}


clip(rig, "Idle", 8, lambda f: flap(f, 8, 0.7))
clip(rig, "Walk", 6, lambda f: flap(f, 6, 1.0))
save(rig)
