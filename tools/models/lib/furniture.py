"""Building blocks the furniture scripts share, on top of hh.py: tubes between two points, rings for
wheels and rims, open shades, chains, cloth hanging in folds, and shelves of files or linen painted
onto one block each (a room stands dozens of shelves in view, and the software renderer pays for
every face)."""
import math

import bpy
import numpy as np

from hh import _finish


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


def ring(name, radius, thickness, at, mat, axis="X", segments=16, minor=4):
    """A torus of `radius` (to the middle of its section) about `axis`: a wheel's tyre, a hoop."""
    rotation = {"X": (0.0, math.pi / 2, 0.0), "Y": (math.pi / 2, 0.0, 0.0), "Z": (0.0, 0.0, 0.0)}[axis]
    bpy.ops.mesh.primitive_torus_add(major_radius=radius, minor_radius=thickness, major_segments=segments,
                                     minor_segments=minor, location=at, rotation=rotation)
    return _finish(bpy.context.object, name, mat, smooth=True)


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
        parts.append(ring(name, link * 0.45, 0.006, (x, y, z - link / 2), mat, axis, 6, 3))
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


def spines_image(name, width, seed, colors, bands=(24, 9), board=(0.3, 0.3, 0.28)):
    """A tiling row of file and ledger spines standing on a shelf: `width` pixels for 1 m of them,
    half as many rows for 0.5 m of height. Each spine is a band of random width in `colors`, its own
    height (0.22 to 0.34 m) with a pale label, the dark of the shelf above it; now and then one is
    missing. Bands are width/bands[0] to width/bands[1] wide; the bottom rows are the edge of the shelf
    board they stand on, in `board`. `shelf_uvs` maps it onto a block so one box shows a whole shelf."""
    rng = np.random.default_rng(seed)
    rows = width // 2
    pixels = np.zeros((rows, width, 4), dtype=np.float32)
    pixels[..., :3] = 0.025
    pixels[..., 3] = 1.0
    x = 0
    while x < width:
        band = int(rng.integers(width // bands[0], width // bands[1]))
        end = min(x + band, width)
        if rng.random() > 0.12:
            top = 3 + int(rows * float(rng.uniform(0.44, 0.68)))
            color = np.array(colors[int(rng.integers(len(colors)))][:3]) * float(rng.uniform(0.75, 1.1))
            pixels[:top, x:end, :3] = color
            label = slice(int(top * 0.55), int(top * 0.72))
            pixels[label, min(x + 2, end):max(end - 2, x), :3] = (0.6, 0.56, 0.46)
            pixels[:top, x:x + 1, :3] *= 0.3
        x = end
    pixels[:3, :, :3] = board
    pixels[..., :3] *= rng.uniform(0.82, 1.0, (rows, width))[..., None]
    image = bpy.data.images.new(name, width, rows, alpha=False)
    image.pixels.foreach_set(pixels.ravel())
    image.pack()
    return image


def shelf_uvs(obj, bottom, shift=0.0):
    """UVs for a block of files from `bottom` up: its sides take `spines_image` 1 m across and 0.5 m
    high, standing on the block's foot, slid `shift` along so shelves differ; its top and bottom
    take the picture flat."""
    mesh = obj.data
    uv = mesh.uv_layers.active or mesh.uv_layers.new()
    for poly in mesh.polygons:
        n = poly.normal
        for li in poly.loop_indices:
            co = mesh.vertices[mesh.loops[li].vertex_index].co
            if abs(n.z) > 0.5:
                uv.data[li].uv = (co.x, co.y)
            elif abs(n.y) > abs(n.x):
                uv.data[li].uv = (co.x + shift, (co.z - bottom) / 0.5)
            else:
                uv.data[li].uv = (co.y + shift, (co.z - bottom) / 0.5)
