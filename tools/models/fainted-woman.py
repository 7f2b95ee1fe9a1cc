"""The fainted woman: on her back, one arm fallen over the edge, her mouth open; she barely breathes."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, cylinder, sphere, material  # noqa: E402
from figure import Rig, humanoid, limbs, face, clip, wave, cloth, blend, save  # noqa: E402

reset()
h = 0.9
rig = Rig("FaintedWoman")
humanoid(rig, h, shoulders=0.16, hips=0.09)
skin = material("FaintedSkin", (0.7, 0.67, 0.62), 0.5)
gown = cloth("FaintedGown", (0.62, 0.6, 0.55), (0.3, 0.22, 0.16), 53)
hair = material("FaintedHair", (0.12, 0.08, 0.05), 0.6)
z = lambda v: v * h
rig.bind(cylinder("torso", 0.1, z(0.5), (0, 0, z(1.35)), gown, 12, radius2=0.12), blend("spine", "chest", z(1.2), z(1.5)))
rig.bind(cylinder("gown", 0.2, z(0.6), (0, 0, z(0.82)), gown, 14, radius2=0.12), blend("thigh.L", "hips", z(0.6), z(1.0)))
limbs(rig, h, skin, gown, shoulders=0.16, hips=0.09, thin=0.85)
face(rig, h, skin, long=1.0)
rig.bind(sphere("hairback", 0.11, (0, 0.03, z(1.84)), hair, (1.05, 1.0, 1.25)), "head")
for k, x in enumerate((-0.1, -0.05, 0.05, 0.1)):
    rig.bind(cylinder("hair%d" % k, 0.016, 0.3, (x, 0.04, z(1.72)), hair, 5, radius2=0.006), "head")


# Laid on her back: the whole body pitched back about the hips, lowered to lie on what is under her,
# her head along the figure's back (+Y in Blender, -Z in the game), her feet ahead.
def lying(breath):
    return {"lift": 0.1 - z(1.0), "hips": (-1.5708, 0, 0), "chest": (0.02 * breath, 0, 0), "neck": (-0.15, 0, 0),
            "head": (-0.1, 0, 0.6), "arm.L": (0.05, -0.05, 0), "forearm.L": (0.2, 0, 0),
            "arm.R": (1.3, 1.2, 0), "forearm.R": (0.3, 0, 0), "thigh.L": (0.05, -0.05, 0), "thigh.R": (0.12, 0.08, 0),
            "shin.L": (-0.1, 0, 0), "shin.R": (-0.25, 0, 0)}


clip(rig, "Idle", 150, lambda f: lying(wave(f, 150)))
save(rig)
