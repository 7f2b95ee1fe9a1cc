"""The morgue's wall of cold chambers: a steel bank of three by three square doors with heavy latches,
one hanging open on the dark tray inside, a tag wired to another. 2.4 m wide, 2.2 m high, 0.6 m
deep; the doors face -Y here (+Z in the game), the bank's back against the wall."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, material, noise_image, join, export  # noqa: E402

reset()
steel = material("ChamberSteel", (1, 1, 1), 0.3, 0.85, texture=noise_image("ChamberSteelTex", 128, (0.62, 0.66, 0.68), (0.35, 0.3, 0.26), 331, scale=8, amount=0.4))
seal = material("ChamberSeal", (0.06, 0.06, 0.065), 0.8)
void = material("Void", (0.01, 0.012, 0.015), 0.4)
tag = material("ChamberTag", (0.8, 0.74, 0.58), 0.9)
W, H, D = 2.4, 2.2, 0.6
parts = [box("bank", (W, D, H), (0, 0, H / 2), steel, 0.01)]
door = 0.62
for row in range(3):
    for col in range(3):
        x, z = -0.78 + 0.78 * col, 0.42 + 0.7 * row
        parts.append(box("seal", (door + 0.04, 0.01, door + 0.04), (x, -D / 2 - 0.004, z), seal))
        if row == 1 and col == 2:
            # Open: the hole, the tray's end, and the door swung out on its hinge.
            parts.append(box("hole", (door, 0.02, door), (x, -D / 2 - 0.006, z), void))
            parts.append(box("tray", (door - 0.12, 0.3, 0.04), (x, -D / 2 - 0.1, z - 0.22), steel))
            parts.append(box("door-open", (0.05, door, door), (x + door / 2 + 0.02, -D / 2 - door / 2 - 0.02, z), steel, 0.01))
            continue
        parts.append(box("door", (door, 0.05, door), (x, -D / 2 - 0.03, z), steel, 0.01))
        parts.append(box("latch", (0.06, 0.06, 0.2), (x + door / 2 - 0.08, -D / 2 - 0.08, z), steel, 0.01))
        if row == 0 and col == 1:
            parts.append(box("tag", (0.09, 0.005, 0.05), (x + door / 2 - 0.08, -D / 2 - 0.115, z - 0.14), tag, rotation=(0, 0.25, 0)))
join("ColdChambers", parts)
export()
