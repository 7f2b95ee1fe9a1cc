"""The hound: a starved dog on long legs, ribs showing, a long muzzle of teeth and eyes that shine."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, sphere, material  # noqa: E402
from figure import Rig, clip, wave, cloth, blend, save  # noqa: E402

reset()
rig = Rig("Hound")
# Every bone upright or hanging (see figure.py); the body is carried between them.
rig.bone("hips", (0, 0.38, 0.66), (0, 0.38, 0.76))
rig.bone("chest", (0, -0.28, 0.7), (0, -0.28, 0.8), "hips")
rig.bone("neck", (0, -0.42, 0.78), (0, -0.42, 0.88), "chest")
rig.bone("head", (0, -0.58, 0.9), (0, -0.58, 1.0), "neck")
rig.bone("jaw", (0, -0.62, 0.86), (0, -0.62, 0.9), "head")
rig.bone("tail", (0, 0.48, 0.7), (0, 0.48, 0.8), "hips")
for side, x in (("L", 1.0), ("R", -1.0)):
    for end, y, parent in (("F", -0.3, "chest"), ("B", 0.36, "hips")):
        rig.bone("leg.%s%s" % (end, side), (x * 0.1, y, 0.62), (x * 0.1, y, 0.33), parent)
        rig.bone("paw.%s%s" % (end, side), (x * 0.1, y, 0.33), (x * 0.1, y, 0.02), "leg.%s%s" % (end, side))
rig.done_bones()

hide = cloth("HoundHide", (0.2, 0.16, 0.13), (0.08, 0.05, 0.04), 17)
raw = material("HoundRaw", (0.35, 0.12, 0.1), 0.35)
bone_ = material("HoundTeeth", (0.8, 0.76, 0.62), 0.3)
eyes = material("HoundEyes", (0.9, 0.2, 0.05), 0.2, emissive=(0.9, 0.18, 0.04))
dark = material("Void", (0.01, 0.005, 0.005), roughness=0.3)



def along(p):
    # From the haunches (behind, +Y) to the chest (ahead, -Y).
    t = min(1.0, max(0.0, (0.2 - p.y) / 0.5))
    return {"chest": t, "hips": 1.0 - t}


rig.bind(sphere("ribcage", 0.16, (0, -0.2, 0.7), hide, (0.8, 1.6, 1.0), 14, 10), along)
rig.bind(sphere("haunch", 0.12, (0, 0.33, 0.68), hide, (0.95, 1.2, 0.9), 12, 8), "hips")
for k in range(5):
    y = -0.35 + 0.08 * k
    rig.bind(cylinder("rib%d" % k, 0.012, 0.26, (0, y, 0.63), raw, 6, rotation=(0, 1.5708, 0)), "chest")
rig.bind(cylinder("neckpart", 0.06, 0.3, (0, -0.48, 0.83), hide, 10, rotation=(0.9, 0, 0)), blend("chest", "head", 0.78, 0.9))
rig.bind(sphere("skull", 0.085, (0, -0.6, 0.92), hide, (0.9, 1.2, 0.85), 12, 8), "head")
rig.bind(box("muzzle", (0.08, 0.2, 0.06), (0, -0.75, 0.9), hide, 0.02), "head")
rig.bind(box("lowerjaw", (0.07, 0.18, 0.03), (0, -0.73, 0.85), raw, 0.01), "jaw")
for k in range(4):
    for x in (0.028, -0.028):
        rig.bind(cylinder("tooth", 0.007, 0.03, (x, -0.8 + 0.04 * k, 0.875), bone_, 4, radius2=0.001), "head")
rig.bind(sphere("mouth", 0.02, (0, -0.84, 0.87), dark, (1.5, 1, 1), 6, 4), "head")
for x in (0.045, -0.045):
    rig.bind(sphere("eye", 0.016, (x, -0.67, 0.95), eyes, (1, 1, 1), 8, 6), "head")
    rig.bind(cylinder("ear", 0.03, 0.11, (x * 1.2, -0.56, 1.01), hide, 4, radius2=0.002, rotation=(0.3, 0, 0)), "head")
rig.bind(cylinder("tailpart", 0.02, 0.4, (0, 0.62, 0.6), hide, 6, radius2=0.005, rotation=(-0.8, 0, 0)), "tail")
for side, x in (("L", 1.0), ("R", -1.0)):
    for end, y in (("F", -0.3), ("B", 0.36)):
        rig.bind(cylinder("leg", 0.032, 0.32, (x * 0.1, y, 0.47), hide, 8, radius2=0.022), "leg.%s%s" % (end, side))
        rig.bind(cylinder("paw", 0.02, 0.3, (x * 0.1, y, 0.18), hide, 6, radius2=0.016), "paw.%s%s" % (end, side))
        rig.bind(box("foot", (0.05, 0.08, 0.03), (x * 0.1, y - 0.025, 0.02), hide, 0.01), "paw.%s%s" % (end, side))


def legs(s, c, swing, bend):
    # Diagonal pairs: front left with back right.
    return {"leg.FL": (swing * s, 0, 0), "leg.BR": (swing * s, 0, 0), "leg.FR": (-swing * s, 0, 0),
            "leg.BL": (-swing * s, 0, 0), "paw.FL": (bend * max(0.0, c), 0, 0), "paw.BR": (-bend * max(0.0, c), 0, 0),
            "paw.FR": (bend * max(0.0, -c), 0, 0), "paw.BL": (-bend * max(0.0, -c), 0, 0)}


def idle(f):
    b = wave(f, 60)
    return {"chest": (0.02 * b, 0, 0), "neck": (0.35, 0, 0.1 * wave(f, 120)), "head": (0.2, 0.05 * b, 0),
            "jaw": (0.05 + 0.05 * b, 0, 0), "tail": (-0.1, 0.2 * wave(f, 90), 0)}


def walk(f):
    s, c = wave(f, 30), wave(f, 30, 0.25)
    pose = legs(s, c, 0.45, 0.6)
    pose.update({"lift": 0.02 * abs(c), "neck": (0.3, 0, 0.05 * s), "head": (0.15, 0, 0), "tail": (-0.1, 0.2 * s, 0)})
    return pose


def look(f):
    t = wave(f, 120)
    return {"neck": (0.1, 0, 0.5 * t), "head": (-0.1, 0.2 * t, 0.5 * t), "jaw": (0.1, 0, 0), "tail": (0.3, 0, 0)}


def chase(f):
    s, c = wave(f, 14), wave(f, 14, 0.25)
    # A gallop: front and back pairs together, the back flexing.
    pose = {"leg.FL": (0.8 * s, 0, 0), "leg.FR": (0.7 * s, 0, 0), "leg.BL": (-0.8 * s, 0, 0), "leg.BR": (-0.7 * s, 0, 0),
            "paw.FL": (0.8 * max(0.0, -c), 0, 0), "paw.FR": (0.8 * max(0.0, -c), 0, 0),
            "paw.BL": (-0.8 * max(0.0, c), 0, 0), "paw.BR": (-0.8 * max(0.0, c), 0, 0),
            "chest": (0.12 * s, 0, 0), "lift": 0.06 * abs(s), "neck": (0.1 - 0.1 * s, 0, 0), "head": (0.0, 0, 0),
            "jaw": (0.4, 0, 0), "tail": (-0.6, 0, 0)}
    return pose


def catch(f):
    t = min(1.0, f / 6.0)
    return {"chest": (0.25 * t, 0, 0), "neck": (-0.4 * t, 0, 0), "head": (-0.2 * t, 0.15 * wave(f, 8) * t, 0),
            "jaw": (0.8 * t, 0, 0), "leg.FL": (0.9 * t, 0, 0), "leg.FR": (0.9 * t, 0, 0),
            "leg.BL": (-0.4 * t, 0, 0), "leg.BR": (-0.4 * t, 0, 0), "tail": (-0.7 * t, 0, 0), "lift": 0.1 * t}


clip(rig, "Idle", 60, idle)
clip(rig, "Walk", 30, walk)
clip(rig, "Look", 120, look)
clip(rig, "Chase", 14, chase)
clip(rig, "Catch", 24, catch, loop=False)
save(rig)
