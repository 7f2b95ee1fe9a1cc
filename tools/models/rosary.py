"""The rosary in the porter's safe: dark wooden beads, every tenth a larger one, in a loop draped over
the little gilt box the safe keeps it on (0.25 m wide, 0.18 m deep, 0.08 m high: the pickup's glint),
its tail hanging down the box's front to a tarnished silver crucifix lying on the shelf. The tail
hangs towards the game's -Z (+Y here), the safe's open side; origin at the middle of the box's foot."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, sphere, material, join, export  # noqa: E402

reset()
wood = material("RosaryBead", (0.16, 0.08, 0.05), 0.25)
silver = material("RosarySilver", (0.55, 0.55, 0.52), 0.3, 0.9)
top, front = 0.08, 0.09
parts = []
# The loop on the box's lid, its far side dipping a little over the back edge.
count = 30
for k in range(count):
    a = 2.0 * math.pi * k / count
    x, y = 0.085 * math.cos(a), -0.01 + 0.06 * math.sin(a)
    big = k % 10 == 5
    r = 0.009 if big else 0.0065
    parts.append(sphere("bead", r, (x, y, top + r), silver if big else wood, (1, 1, 1), 8 if big else 6, 4))
# The tail: over the front edge, down the face and out across the shelf.
tail = [(0.0, 0.062, top + 0.0065), (0.0, 0.078, top + 0.005), (0.0, front + 0.006, top - 0.008),
        (0.0, front + 0.007, top - 0.03), (0.0, front + 0.007, top - 0.052), (0.0, front + 0.01, 0.012),
        (0.0, front + 0.026, 0.0065)]
for k, at in enumerate(tail):
    parts.append(sphere("tailbead", 0.008 if k == 3 else 0.0065, at, silver if k == 3 else wood, (1, 1, 1), 6, 4))
# The crucifix, lying face up on the shelf with its foot towards the player.
parts.append(box("crossstem", (0.012, 0.064, 0.005), (0.0, front + 0.07, 0.0025), silver, 0.002))
parts.append(box("crossbar", (0.042, 0.011, 0.005), (0.0, front + 0.055, 0.0025), silver, 0.002))
parts.append(box("corpus", (0.005, 0.03, 0.003), (0.0, front + 0.065, 0.006), silver))
join("Rosary", parts)
export()
