"""The nun: 2.05 m, a black habit to the floor that sways, a white coif framing a grey, hollow-eyed face."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, cylinder, sphere, material  # noqa: E402
from face import hood  # noqa: E402
from figure import Rig, humanoid, limbs, face, person_clips, cloth, blend, hem, save  # noqa: E402

reset()
h = 1.08
rig = Rig("Nun")
humanoid(rig, h)
skin = material("NunSkin", (0.62, 0.6, 0.56), 0.5)
habit = cloth("NunHabit", (0.06, 0.055, 0.06), (0.16, 0.12, 0.1), 11)
coif = cloth("NunCoif", (0.82, 0.8, 0.74), (0.45, 0.4, 0.3), 13)
z = lambda v: v * h



rig.bind(cylinder("habit", 0.34, z(1.05), (0, 0, z(0.53)), habit, 16, radius2=0.16), hem(h))
rig.bind(cylinder("body", 0.13, z(0.55), (0, 0, z(1.32)), habit, 12, radius2=0.15), blend("spine", "chest", z(1.15), z(1.5)))
limbs(rig, h, skin, habit)
face(rig, h, skin, long=1.1)
# The face shows through an oval of white coif drawn tight round it, the black veil over that.
head_z = z(1.81)
rig.bind(hood("coif", (0, 0.004, head_z), 0.112, (0.92, 1.0, 1.27), (0.066, 0.136), coif), "head")
rig.bind(hood("veil", (0, 0.02, head_z + 0.012), 0.128, (1.0, 1.0, 1.3), (0.09, 0.15), habit), "head")
rig.bind(cylinder("veilfall", 0.12, z(0.45), (0, 0.08, z(1.6)), habit, 12, radius2=0.1), blend("chest", "head", z(1.45), z(1.75)))
rig.bind(cylinder("wimple", 0.16, 0.1, (0, -0.01, z(1.62)), coif, 12, radius2=0.07), "neck")
# A rosary hangs from the belt.
beads = material("Beads", (0.1, 0.08, 0.06), 0.3)
for k in range(6):
    rig.bind(sphere("bead%d" % k, 0.012, (0.05, -0.17 + 0.004 * k, z(1.0) - 0.05 * k), beads, (1, 1, 1), 6, 4), "hips")
person_clips(rig, stoop=0.12, hunt_reach=1.45)
save(rig)
