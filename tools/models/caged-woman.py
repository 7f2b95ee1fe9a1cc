"""The caged woman: kneeling, hunched, rocking; hair hanging over her face, a torn grey shift, bare arms round herself."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, cylinder, sphere, material  # noqa: E402
from figure import Rig, humanoid, limbs, face, clip, wave, cloth, blend, save  # noqa: E402

reset()
h = 0.92
rig = Rig("CagedWoman")
humanoid(rig, h, shoulders=0.16, hips=0.09)
skin = material("CagedSkin", (0.66, 0.62, 0.56), 0.5)
shift = cloth("CagedShift", (0.42, 0.41, 0.38), (0.2, 0.14, 0.1), 41)
hair = material("CagedHair", (0.04, 0.03, 0.025), 0.6)
z = lambda v: v * h
rig.bind(cylinder("torso", 0.1, z(0.5), (0, 0, z(1.35)), shift, 12, radius2=0.12), blend("spine", "chest", z(1.2), z(1.5)))
rig.bind(cylinder("shift", 0.2, z(0.45), (0, 0, z(0.88)), shift, 14, radius2=0.12), blend("thigh.L", "hips", z(0.7), z(1.0)))
limbs(rig, h, skin, skin, shoulders=0.16, hips=0.09, thin=0.85)
face(rig, h, skin, long=1.05)
rig.bind(sphere("hairback", 0.105, (0, 0.02, z(1.86)), hair, (1.0, 0.95, 1.2)), "head")
for k, x in enumerate((-0.07, -0.035, 0.0, 0.035, 0.07)):
    rig.bind(cylinder("hair%d" % k, 0.015, 0.42, (x, -0.09 - 0.01 * (k % 2), z(1.7)), hair, 5, radius2=0.005), "head")

kneel = 0.5 - z(1.0)  # hips lowered till the knees touch the floor


def crouch(rock, lift_head, turn):
    return {"lift": kneel, "spine": (0.55 + rock, 0, 0), "chest": (0.2, 0, 0), "neck": (0.35 - lift_head, 0, turn * 0.5),
            "head": (0.3 - lift_head, 0.15, turn), "thigh.L": (0.15, -0.08, 0), "thigh.R": (0.15, 0.08, 0),
            "shin.L": (-1.55, 0, 0), "shin.R": (-1.55, 0, 0), "arm.L": (-0.25, -0.15, 0), "arm.R": (-0.25, 0.15, 0),
            "forearm.L": (0.5, 0.5, 0), "forearm.R": (0.5, -0.5, 0)}


clip(rig, "Idle", 60, lambda f: crouch(0.12 * wave(f, 60), 0.0, 0.0))
clip(rig, "Look", 120, lambda f: crouch(0.03 * wave(f, 60), 0.35, 0.5 * wave(f, 120)))
save(rig)
