"""The sister: a grey-habited nun, taller still and bent at the neck, a torn white veil and long bare hands."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, sphere, material  # noqa: E402
from figure import Rig, humanoid, limbs, face, person_clips, cloth, blend, hem, save  # noqa: E402

reset()
h = 1.12
rig = Rig("Sister")
humanoid(rig, h, shoulders=0.17)
skin = material("SisterSkin", (0.55, 0.56, 0.52), 0.45)
habit = cloth("SisterHabit", (0.3, 0.3, 0.3), (0.12, 0.1, 0.09), 19)
veil = cloth("SisterVeil", (0.78, 0.77, 0.72), (0.4, 0.36, 0.3), 23)
z = lambda v: v * h



rig.bind(cylinder("habit", 0.3, z(1.05), (0, 0, z(0.53)), habit, 16, radius2=0.14), hem(h))
rig.bind(cylinder("body", 0.11, z(0.55), (0, 0, z(1.32)), habit, 12, radius2=0.13), blend("spine", "chest", z(1.15), z(1.5)))
limbs(rig, h, skin, habit, shoulders=0.17, thin=0.85)
face(rig, h, skin, long=1.2)
# A white veil over the crown, falling in strips down the back.
rig.bind(sphere("veil", 0.125, (0, 0.05, z(1.87)), veil, (1.0, 0.85, 1.2)), "head")
for k, x in enumerate((-0.09, -0.04, 0.02, 0.08)):
    rig.bind(box("strip%d" % k, (0.045, 0.012, z(0.5)), (x, 0.1 + 0.01 * k, z(1.58)), veil, 0.003),
             blend("chest", "head", z(1.4), z(1.8)))
rig.bind(cylinder("collar", 0.15, 0.08, (0, -0.01, z(1.6)), veil, 12, radius2=0.07), "neck")
person_clips(rig, stoop=0.18, hunt_reach=1.5)
save(rig)
