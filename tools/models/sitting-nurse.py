"""The sitting nurse: on a hard chair, hands in her lap, her head hanging, then slowly coming up."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, sphere, material  # noqa: E402
from figure import Rig, humanoid, limbs, face, clip, wave, cloth, blend, save  # noqa: E402

reset()
h = 1.02
rig = Rig("SittingNurse")
humanoid(rig, h, fixed="chair")
skin = material("NurseSkin", (0.72, 0.7, 0.64), 0.55)
uniform = cloth("NurseUniform", (0.7, 0.7, 0.64), (0.4, 0.32, 0.22), 43)
hair = material("NurseHair", (0.03, 0.025, 0.02), 0.6)
wood = cloth("ChairWood", (0.26, 0.17, 0.1), (0.12, 0.08, 0.05), 47, roughness=0.6)
z = lambda v: v * h
rig.bind(cylinder("torso", 0.1, z(0.5), (0, 0, z(1.35)), uniform, 12, radius2=0.13), blend("spine", "chest", z(1.2), z(1.5)))
rig.bind(cylinder("skirt", 0.2, z(0.4), (0, 0, z(0.92)), uniform, 14, radius2=0.12), blend("thigh.L", "hips", z(0.75), z(1.0)))
limbs(rig, h, skin, uniform)
face(rig, h, skin)
rig.bind(box("cap", (0.17, 0.14, 0.07), (0, 0.01, z(1.95)), uniform, 0.01), "head")
rig.bind(sphere("hairback", 0.105, (0, 0.03, z(1.85)), hair, (1.0, 0.85, 1.2)), "head")
for k, x in enumerate((-0.08, 0.08, 0.0)):
    rig.bind(cylinder("hair%d" % k, 0.016, 0.34, (x, 0.02, z(1.74)), hair, 5, radius2=0.006), "head")
# The chair stays where it stands, on a bone of its own.
seat = 0.48
chair = [box("seat", (0.46, 0.44, 0.04), (0, 0.04, seat), wood, 0.01),
         box("back", (0.44, 0.04, 0.5), (0, 0.25, seat + 0.3), wood, 0.01)]
for x in (-0.2, 0.2):
    for y in (-0.16, 0.24):
        chair.append(box("leg", (0.04, 0.04, seat), (x, y, seat / 2), wood, 0.005))
for part in chair:
    rig.bind(part, "chair")

sit = seat + 0.06 - z(1.0)


def seated(head_up, sway):
    return {"lift": sit, "spine": (0.1, 0, 0), "chest": (0.05, 0, 0), "neck": (0.55 - head_up, 0.1, 0),
            "head": (0.35 - head_up * 0.8, 0.25 * (1 - head_up) + sway, 0),
            "thigh.L": (1.5, -0.05, 0), "thigh.R": (1.5, 0.05, 0), "shin.L": (-1.5, 0, 0), "shin.R": (-1.5, 0, 0),
            "arm.L": (0.35, -0.05, 0), "arm.R": (0.35, 0.05, 0), "forearm.L": (1.1, 0.3, 0), "forearm.R": (1.1, -0.3, 0)}


clip(rig, "Idle", 180, lambda f: seated(0.5 + 0.5 * wave(f, 180, -0.25), 0.03 * wave(f, 60)))
clip(rig, "Look", 120, lambda f: seated(0.9, 0.4 * wave(f, 120)))
save(rig)
