"""The orderly: 2.15 m and broad, a stained smock and trousers, a bald head with a cloth mask over the mouth."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, sphere, material  # noqa: E402
from figure import Rig, humanoid, limbs, face, person_clips, cloth, blend, save  # noqa: E402

reset()
h = 1.13
rig = Rig("Orderly")
humanoid(rig, h, shoulders=0.23, hips=0.11)
skin = material("OrderlySkin", (0.6, 0.55, 0.5), 0.5)
smock = cloth("OrderlySmock", (0.52, 0.6, 0.56), (0.32, 0.08, 0.05), 29)
trousers = cloth("OrderlyTrousers", (0.28, 0.32, 0.32), (0.1, 0.08, 0.06), 31)
mask = cloth("OrderlyMask", (0.7, 0.7, 0.64), (0.45, 0.12, 0.08), 37)
z = lambda v: v * h
rig.bind(cylinder("torso", 0.15, z(0.52), (0, 0, z(1.33)), smock, 12, radius2=0.19), blend("spine", "chest", z(1.2), z(1.5)))
rig.bind(cylinder("belly", 0.17, z(0.22), (0, 0, z(1.02)), smock, 12, radius2=0.15), blend("hips", "spine", z(0.95), z(1.15)))
limbs(rig, h, skin, smock, shoulders=0.23, hips=0.11, legs=trousers, thin=1.3)
face(rig, h, skin, long=0.95)
rig.bind(box("mask", (0.14, 0.03, 0.09), (0, -0.09, z(1.74)), mask, 0.01), "head")
for x in (0.05, -0.05):
    rig.bind(cylinder("strap", 0.006, 0.2, (x * 1.6, -0.02, z(1.76)), mask, 4, rotation=(1.5708, 0, 0)), "head")
person_clips(rig, stoop=0.05, hunt_reach=1.2)
save(rig)
