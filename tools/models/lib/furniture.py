"""Building blocks the furniture scripts share, on top of hh.py: tubes between two points, rings for
wheels and rims, cloth hanging in folds, and the seeded scatter of small things (papers, files, linen) that keeps a row of
identical props from looking stamped out."""
import math

import bpy
import numpy as np

from hh import _finish, box


def tube(name, a, b, radius, mat, vertices=8):
    """A round bar from point `a` to point `b`: frame tubes, rails, pipes."""
    a, b = np.array(a, dtype=float), np.array(b, dtype=float)
    d = b - a
    length = float(np.linalg.norm(d))
    pitch = math.acos(max(-1.0, min(1.0, d[2] / length)))
    yaw = math.atan2(d[1], d[0])
    bpy.ops.mesh.primitive_cylinder_add(vertices=vertices, radius=radius, depth=length,
                                        location=tuple((a + b) / 2), rotation=(0.0, pitch, yaw))
    return _finish(bpy.context.object, name, mat, smooth=True)


def ring(name, radius, thickness, at, mat, axis="X", segments=16):
    """A torus of `radius` (to the middle of its section) about `axis`: a wheel's tyre, a hoop."""
    rotation = {"X": (0.0, math.pi / 2, 0.0), "Y": (math.pi / 2, 0.0, 0.0), "Z": (0.0, 0.0, 0.0)}[axis]
    bpy.ops.mesh.primitive_torus_add(major_radius=radius, minor_radius=thickness, major_segments=segments,
                                     minor_segments=4, location=at, rotation=rotation)
    return _finish(bpy.context.object, name, mat, smooth=True)


def scatter_row(rng, name, x0, x1, y, z, depth, heights, mats, gap=0.3):
    """Boxes standing side by side from x0 to x1 on a shelf at height z (files, boxes, linen): each a
    random width and one of `heights`, now and then a gap or one leaning."""
    parts = []
    x = x0
    while x < x1 - 0.05:
        width = float(rng.uniform(0.06, 0.28))
        if x + width > x1:
            break
        if rng.random() < gap * 0.3:
            x += width
            continue
        h = float(rng.choice(heights))
        lean = float(rng.uniform(-0.25, 0.25)) if rng.random() < 0.15 else 0.0
        mat = mats[int(rng.integers(len(mats)))]
        parts.append(box(name, (width - 0.01, depth * float(rng.uniform(0.75, 1.0)), h),
                         (x + width / 2, y, z + h / 2), mat, rotation=(0.0, lean, 0.0)))
        x += width
    return parts


def shade(name, radius, radius2, depth, at, mat, vertices=16, thickness=0.008):
    """An open cone with a wall (a lamp's shade): no caps, so what it covers shows from below."""
    bpy.ops.mesh.primitive_cone_add(vertices=vertices, radius1=radius, radius2=radius2, depth=depth, location=at,
                                    end_fill_type="NOTHING")
    obj = _finish(bpy.context.object, name, mat, smooth=True)
    mod = obj.modifiers.new("wall", "SOLIDIFY")
    mod.thickness = thickness
    return obj


def chain(name, top, bottom, mat, link=0.05):
    """A chain hanging straight down from `top` to `bottom` (x, y, z): links turned alternately."""
    parts = []
    x, y, z = top
    k = 0
    while z - link > bottom[2]:
        axis = "X" if k % 2 else "Y"
        parts.append(ring(name, link * 0.35, 0.006, (x, y, z - link / 2), mat, axis, 8))
        z -= link * 0.8
        k += 1
    return parts


def curtain(name, x0, x1, top, bottom, folds, depth, mat, gather=0.0):
    """A hanging cloth from x0 to x1 between heights `top` and `bottom`, in `folds` folds `depth` deep
    (in Blender's Y), its lower edge pulled `gather` towards x0 as a tie-back would."""
    columns, rows = folds * 6, 8
    verts, faces = [], []
    for r in range(rows + 1):
        t = r / rows  # 0 at the top, 1 at the hem
        z = top + (bottom - top) * t
        for c in range(columns + 1):
            s = c / columns
            x = x0 + (x1 - x0) * s * (1.0 - gather * t * t)
            y = depth * math.sin(s * folds * 2.0 * math.pi) * (0.6 + 0.4 * t)
            verts.append((x, y, z))
    for r in range(rows):
        for c in range(columns):
            a = r * (columns + 1) + c
            faces.append((a, a + 1, a + columns + 2, a + columns + 1))
    mesh = bpy.data.meshes.new(name)
    mesh.from_pydata(verts, [], faces)
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.collection.objects.link(obj)
    obj = _finish(obj, name, mat, smooth=True)
    mod = obj.modifiers.new("cloth", "SOLIDIFY")
    mod.thickness = 0.012
    return obj
