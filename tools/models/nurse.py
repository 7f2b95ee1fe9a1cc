"""The nurse: 2 m, bone-thin, a stained uniform and apron, a cap, hair hanging over a long pale face."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, sphere, material  # noqa: E402
from figure import Rig, humanoid, limbs, face, person_clips, cloth, blend, save  # noqa: E402

reset()
h = 1.05
rig = Rig("Nurse")
humanoid(rig, h)
skin = material("NurseSkin", (0.74, 0.72, 0.66), 0.55)
uniform = cloth("NurseUniform", (0.78, 0.78, 0.72), (0.42, 0.36, 0.24), 3)
apron = cloth("NurseApron", (0.8, 0.78, 0.74), (0.35, 0.02, 0.02), 7)
hair = material("NurseHair", (0.03, 0.025, 0.02), 0.6)
z = lambda v: v * h
rig.bind(cylinder("torso", 0.1, z(0.5), (0, 0, z(1.35)), uniform, 12, radius2=0.13), blend("spine", "chest", z(1.2), z(1.5)))
rig.bind(cylinder("skirt", 0.25, z(0.56), (0, 0, z(0.84)), uniform, 14, radius2=0.12), blend("thigh.L", "hips", z(0.6), z(1.0)))
rig.bind(box("apron", (0.22, 0.02, z(0.6)), (0, -0.135, z(1.05)), apron, 0.005), blend("thigh.L", "spine", z(0.8), z(1.2)))
limbs(rig, h, skin, uniform)
face(rig, h, skin)
rig.bind(box("cap", (0.17, 0.14, 0.07), (0, 0.01, z(1.95)), uniform, 0.01), "head")
# Lank hair down the sides and back, one strand across the face.
for k, (x, y) in enumerate(((-0.09, -0.02), (-0.085, 0.03), (0.09, -0.02), (0.085, 0.03), (0.0, 0.08), (0.03, -0.1))):
    rig.bind(cylinder("hair%d" % k, 0.016, 0.38, (x, y, z(1.74)), hair, 5, radius2=0.006), "head")
rig.bind(sphere("hairback", 0.105, (0, 0.03, z(1.85)), hair, (1.0, 0.85, 1.2)), "head")
person_clips(rig, stoop=0.08)
save(rig)
