"""Skinned figures: an armature, body parts each bound to one bone (cloth blended between two), and
the clips the game plays by name: Idle, Walk, Look, Chase, Catch (docs/models.md).

Coordinates are Blender's: Z up, the figure faces -Y, its left is +X. Every bone is made pointing
straight up or straight down with no roll, so a pose is a pitch (positive swings a bone's far end
forwards, towards -Y), a roll (positive swings it towards -X, the figure's right) and a turn about
the bone's own length (positive turns a face towards the figure's left)."""
import math

import bpy

from hh import cylinder, box, join, export, material, noise_image
from face import head


class Rig:
    def __init__(self, name):
        self.name = name
        data = bpy.data.armatures.new(name + "Rig")
        self.obj = bpy.data.objects.new(name + "Rig", data)
        bpy.context.collection.objects.link(self.obj)
        bpy.context.view_layer.objects.active = self.obj
        bpy.ops.object.mode_set(mode="EDIT")
        self.edit = data.edit_bones
        self.parts = []  # (object, {bone: weight} or callable)

    def bone(self, name, head, tail, parent=None):
        b = self.edit.new(name)
        b.head = head
        b.tail = tail
        b.roll = 0.0
        if parent:
            b.parent = self.edit[parent]
            b.use_connect = False
        return name

    def done_bones(self):
        bpy.ops.object.mode_set(mode="OBJECT")
        for pb in self.obj.pose.bones:
            pb.rotation_mode = "XYZ"

    def bind(self, obj, bone):
        """The whole part follows one bone, or a function of a vertex's position giving {bone: weight}."""
        self.parts.append((obj, bone))
        return obj

    def finish(self):
        for obj, bone in self.parts:
            for mod in list(obj.modifiers):
                bpy.context.view_layer.objects.active = obj
                bpy.ops.object.modifier_apply(modifier=mod.name)
            groups = {}
            for v in obj.data.vertices:
                weights = {bone: 1.0} if isinstance(bone, str) else bone(obj.matrix_world @ v.co)
                for b, w in weights.items():
                    if w <= 0.0:
                        continue
                    if b not in groups:
                        groups[b] = obj.vertex_groups.get(b) or obj.vertex_groups.new(name=b)
                    groups[b].add([v.index], w, "REPLACE")
        body = join(self.name, [p for p, _ in self.parts])
        body.parent = self.obj
        mod = body.modifiers.new("skin", "ARMATURE")
        mod.object = self.obj
        return body


def blend(a, b, z0, z1):
    """Weights moving from bone `a` at height z0 to bone `b` at z1."""
    def weights(p):
        t = min(1.0, max(0.0, (p.z - z0) / (z1 - z0)))
        return {a: 1.0 - t, b: t}
    return weights


def clip(rig, name, frames, keys, loop=True):
    """An action of `frames` frames from `keys(frame) -> {bone: (pitch, roll, turn)}` or with 'lift'
    for the hips' height; pushed to its own NLA track so the exporter writes it as a clip `name`."""
    obj = rig.obj
    obj.animation_data_create()
    action = bpy.data.actions.new(name)
    obj.animation_data.action = action
    last = frames if loop else frames - 1
    for f in range(0, last + 1, 2 if frames > 12 else 1):
        pose = keys(f % frames if loop else f)
        for pb in obj.pose.bones:
            pitch, roll, turn = pose.get(pb.name, (0.0, 0.0, 0.0))
            # A bone made pointing down has its own axes turned half a turn about X.
            down = pb.bone.vector.z < 0.0
            pb.rotation_euler = (pitch if not down else -pitch, turn, roll)
            pb.keyframe_insert("rotation_euler", frame=f + 1)
            if pb.name == "hips":
                # An upright bone's own Y is world up.
                pb.location = (0.0, pose.get("lift", 0.0), 0.0)
                pb.keyframe_insert("location", frame=f + 1)
    track = obj.animation_data.nla_tracks.new()
    track.name = name
    track.strips.new(name, 1, action)
    obj.animation_data.action = None


def hem(h):
    """Weights for a robe to the floor: it follows the hips, its hem swinging a little with each leg."""
    def weights(p):
        t = min(1.0, max(0.0, (0.7 * h - p.z) / (0.6 * h)))
        side = "thigh.L" if p.x > 0 else "thigh.R"
        return {"hips": 1.0 - 0.5 * t, side: 0.5 * t}
    return weights


def wave(f, frames, phase=0.0):
    return math.sin(2.0 * math.pi * (f / frames + phase))


def humanoid(rig, h=1.0, shoulders=0.19, hips=0.1, fixed=None):
    """The humanoid's bones for a figure `h` times 1.9 m tall: long arms, a long neck; `fixed` names
    a bone of its own for things that stay put while the figure moves (a chair)."""
    z = lambda v: v * h
    rig.bone("hips", (0, 0, z(1.0)), (0, 0, z(1.12)))
    rig.bone("spine", (0, 0, z(1.12)), (0, 0, z(1.38)), "hips")
    rig.bone("chest", (0, 0, z(1.38)), (0, 0, z(1.6)), "spine")
    rig.bone("neck", (0, 0, z(1.6)), (0, 0, z(1.72)), "chest")
    rig.bone("head", (0, 0, z(1.72)), (0, 0, z(1.95)), "neck")
    for side, x in (("L", 1.0), ("R", -1.0)):
        rig.bone("arm." + side, (x * shoulders, 0, z(1.56)), (x * shoulders, 0, z(1.26)), "chest")
        rig.bone("forearm." + side, (x * shoulders, 0, z(1.26)), (x * shoulders, 0, z(0.98)), "arm." + side)
        rig.bone("hand." + side, (x * shoulders, 0, z(0.98)), (x * shoulders, 0, z(0.8)), "forearm." + side)
        rig.bone("thigh." + side, (x * hips, 0, z(1.0)), (x * hips, 0, z(0.54)), "hips")
        rig.bone("shin." + side, (x * hips, 0, z(0.54)), (x * hips, 0, z(0.08)), "thigh." + side)
    if fixed:
        rig.bone(fixed, (0, 0, 0), (0, 0, 0.1))
    rig.done_bones()


def limbs(rig, h, skin, sleeve, shoulders=0.19, hips=0.1, legs=None, thin=1.0):
    """Arms with long fingers, legs and feet; `sleeve` dresses the upper arms, `legs` the legs
    (None: bare skin)."""
    z = lambda v: v * h
    legs = legs or skin
    for side, x in (("L", 1.0), ("R", -1.0)):
        xs, xh = x * shoulders, x * hips
        rig.bind(cylinder("arm" + side, 0.04 * thin, z(0.32), (xs, 0, z(1.41)), sleeve, 8, radius2=0.034 * thin),
                 "arm." + side)
        rig.bind(cylinder("forearm" + side, 0.03 * thin, z(0.3), (xs, 0, z(1.12)), skin, 8, radius2=0.024 * thin),
                 "forearm." + side)
        rig.bind(box("palm" + side, (0.025, 0.07, 0.1), (xs, -0.005, z(0.93)), skin, 0.008), "hand." + side)
        for k, dy in enumerate((-0.03, -0.01, 0.01, 0.03)):
            rig.bind(cylinder("finger%s%d" % (side, k), 0.008, 0.15, (xs, dy, z(0.83)), skin, 5,
                              radius2=0.004), "hand." + side)
        rig.bind(cylinder("thigh" + side, 0.058 * thin, z(0.48), (xh, 0, z(0.77)), legs, 8, radius2=0.045 * thin),
                 "thigh." + side)
        rig.bind(cylinder("shin" + side, 0.042 * thin, z(0.46), (xh, 0, z(0.31)), legs, 8, radius2=0.03 * thin),
                 "shin." + side)
        rig.bind(box("foot" + side, (0.07, 0.22, 0.06), (xh, -0.05, 0.04), legs, 0.015), "shin." + side)


def face(rig, h, skin, at_z=1.81, long=1.0):
    """A long pale face with sockets sunk deep, hollow cheeks and a mouth stretched open (lib/face.py),
    bound to the head so it turns to the player; it reads in a flashlight."""
    z = lambda v: v * h
    for part in head("face", skin, (0, 0, z(at_z)), long):
        rig.bind(part, "head")
    rig.bind(cylinder("neckpart", 0.04, z(0.16), (0, 0.01, z(1.66)), skin, 8), "neck")


# The clips every upright figure has. Angles in radians.
def person_clips(rig, stoop=0.0, hunt_reach=1.3):
    def idle(f):
        b = wave(f, 90)
        return {"spine": (stoop + 0.02 * b, 0, 0), "chest": (0.02 * b, 0, 0), "neck": (0.15, 0.12, 0),
                "head": (0.05 + 0.03 * wave(f, 90, 0.3), 0.2, 0.1 * wave(f, 180)),
                "arm.L": (0.05, -0.06, 0), "arm.R": (0.03, 0.06, 0), "forearm.L": (0.12, 0, 0),
                "forearm.R": (0.15, 0, 0), "hand.L": (0.1, 0, 0.2), "hand.R": (0.1, 0, -0.2)}

    def walk(f):
        s = wave(f, 40)
        c = wave(f, 40, 0.25)
        return {"lift": 0.025 * abs(c), "spine": (stoop + 0.06, 0, 0.05 * s), "chest": (0.03, 0.03 * s, 0),
                "neck": (0.12, 0.1, 0), "head": (0.0, 0.15, 0),
                "thigh.L": (-0.4 * s, 0, 0), "thigh.R": (0.4 * s, 0, 0),
                "shin.L": (-0.5 * max(0.0, c), 0, 0), "shin.R": (-0.5 * max(0.0, -c), 0, 0),
                "arm.L": (0.15 * s, -0.05, 0), "arm.R": (-0.15 * s, 0.05, 0),
                "forearm.L": (0.15, 0, 0), "forearm.R": (0.15, 0, 0)}

    def look(f):
        t = wave(f, 120)
        return {"spine": (stoop, 0, 0.2 * t), "neck": (0.05, 0, 0.5 * t), "head": (0.1, 0.25 * t, 0.6 * t),
                "arm.L": (0.05, -0.05, 0), "arm.R": (0.05, 0.05, 0), "forearm.L": (0.1, 0, 0),
                "forearm.R": (0.1, 0, 0)}

    def chase(f):
        s = wave(f, 20)
        c = wave(f, 20, 0.25)
        return {"lift": 0.05 * abs(c), "spine": (stoop + 0.3, 0, 0.08 * s), "chest": (0.1, 0.05 * s, 0),
                "neck": (-0.2, 0, 0), "head": (-0.25, 0.3 * s, 0),
                "thigh.L": (-0.75 * s, 0, 0), "thigh.R": (0.75 * s, 0, 0),
                "shin.L": (-0.9 * max(0.0, c), 0, 0), "shin.R": (-0.9 * max(0.0, -c), 0, 0),
                "arm.L": (hunt_reach + 0.15 * s, -0.12, 0), "arm.R": (hunt_reach - 0.15 * s, 0.12, 0),
                "forearm.L": (0.15, 0, 0), "forearm.R": (0.15, 0, 0), "hand.L": (0.3, 0, 0), "hand.R": (0.3, 0, 0)}

    def catch(f):
        # Lunging at the face: the body leans in, the head stays up to stare, the hands come up either side.
        t = min(1.0, f / 8.0)
        j = 0.06 * wave(f, 6)
        return {"spine": (stoop * (1.0 - t) + 0.12 * t, 0, 0), "chest": (0.08 * t, 0, 0), "neck": (-0.14 * t, 0, 0),
                "head": (-0.12 * t + j, 0.3 * t, 0),
                "arm.L": (1.75 * t, -0.35 * t, 0), "arm.R": (1.75 * t, 0.35 * t, 0),
                "forearm.L": (0.35 * t, 0, 0), "forearm.R": (0.35 * t, 0, 0),
                "hand.L": (0.4 * t, 0, 0), "hand.R": (0.4 * t, 0, 0),
                "thigh.L": (-0.3 * t, 0, 0), "shin.L": (-0.3 * t, 0, 0)}

    clip(rig, "Idle", 90, idle)
    clip(rig, "Walk", 40, walk)
    clip(rig, "Look", 120, look)
    clip(rig, "Chase", 20, chase)
    clip(rig, "Catch", 30, catch, loop=False)


def cloth(name, base, stain, seed, roughness=0.9):
    """A cloth material with a stained texture."""
    return material(name, (1, 1, 1), roughness, texture=noise_image(name + "Tex", 64, base, stain, seed))


def save(rig):
    rig.finish()
    export(animations=True)
