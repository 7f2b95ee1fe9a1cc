"""Shared building blocks for the game's model scripts, run inside Blender (see docs/models.md).

Blender's axes: Z up, a model faces -Y, metres. The glTF exporter turns that into +Y up, facing +Z,
which the game reads (mirroring X into its own left-handed axes)."""
import math
import sys

import bpy
import numpy as np


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    bpy.context.scene.render.fps = 30


def out_path():
    if "--" not in sys.argv or sys.argv.index("--") + 1 >= len(sys.argv):
        raise SystemExit("usage: blender -b --factory-startup --python SCRIPT -- OUT.glb")
    return sys.argv[sys.argv.index("--") + 1]


_materials = {}


def noise_image(name, size, base, spots, seed, scale=8.0, amount=0.35):
    """A tiling stain texture: value noise of `base` blotched towards `spots`."""
    rng = np.random.default_rng(seed)
    cells = int(scale)
    grid = rng.random((cells, cells))
    fine = rng.random((cells * 4, cells * 4))

    def sample(g, n):
        k = g.shape[0]
        x = np.arange(n) * k / n
        i0 = np.floor(x).astype(int) % k
        i1 = (i0 + 1) % k
        f = x - np.floor(x)
        f = f * f * (3 - 2 * f)
        a = g[i0][:, i0] * (1 - f)[None, :] + g[i0][:, i1] * f[None, :]
        b = g[i1][:, i0] * (1 - f)[None, :] + g[i1][:, i1] * f[None, :]
        return a * (1 - f)[:, None] + b * f[:, None]

    v = 0.7 * sample(grid, size) + 0.3 * sample(fine, size)
    blot = np.clip((v - 0.55) * 3.0, 0.0, 1.0) * amount
    base = np.array(base[:3])
    spots = np.array(spots[:3])
    rgb = base[None, None, :] * (1 - blot[..., None]) + spots[None, None, :] * blot[..., None]
    rgb *= (0.92 + 0.08 * sample(fine, size))[..., None]
    return picture(name, rgb)


def picture(name, rgb):
    """An image of `rgb` (rows from the bottom, as Blender keeps them; values 0..1) packed into the file."""
    rows, cols = rgb.shape[:2]
    pixels = np.ones((rows, cols, 4), dtype=np.float32)
    pixels[..., :3] = rgb
    image = bpy.data.images.new(name, cols, rows, alpha=False)
    image.pixels.foreach_set(pixels.ravel())
    image.pack()
    return image


def material(name, color, roughness=0.8, metallic=0.0, emissive=None, texture=None):
    """A principled material; `texture` (an image) multiplies its base colour."""
    if name in _materials:
        return _materials[name]
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (*color[:3], 1.0)
    bsdf.inputs["Roughness"].default_value = roughness
    bsdf.inputs["Metallic"].default_value = metallic
    if emissive:
        bsdf.inputs["Emission"].default_value = (*emissive[:3], 1.0)
        bsdf.inputs["Emission Strength"].default_value = 1.0
    if texture is not None:
        node = m.node_tree.nodes.new("ShaderNodeTexImage")
        node.image = texture
        m.node_tree.links.new(node.outputs["Color"], bsdf.inputs["Base Color"])
    _materials[name] = m
    return m


def _finish(obj, name, mat, bevel=0.0, smooth=False):
    # Every part keeps its place in its vertices and an identity transform: joining parts then
    # moves no vertex, and the file is the same from run to run.
    bpy.ops.object.select_all(action="DESELECT")
    obj.select_set(True)
    bpy.context.view_layer.objects.active = obj
    bpy.ops.object.transform_apply(location=True, rotation=True, scale=True)
    obj.name = name
    if mat is not None:
        obj.data.materials.append(mat)
    if bevel > 0.0:
        mod = obj.modifiers.new("bevel", "BEVEL")
        mod.width = bevel
        mod.segments = 1
        mod.limit_method = "ANGLE"
    if smooth:
        for poly in obj.data.polygons:
            poly.use_smooth = True
    return obj


def box(name, size, at, mat, bevel=0.0, rotation=(0.0, 0.0, 0.0)):
    """A box `size` (x, y, z) centred at `at`."""
    bpy.ops.mesh.primitive_cube_add(size=1.0, location=at, rotation=rotation)
    obj = bpy.context.object
    obj.scale = size
    return _finish(obj, name, mat, bevel)


def panel(name, size, at, mat):
    """A flat picture `size` (width, height) centred at `at`, facing +Y (the game's -Z) and upright: its
    texture reads left to right and top to bottom as seen from in front."""
    bpy.ops.mesh.primitive_plane_add(size=1.0, location=at, rotation=(math.pi / 2, 0.0, math.pi))
    obj = bpy.context.object
    obj.scale = (size[0], size[1], 1.0)
    return _finish(obj, name, mat)


def cylinder(name, radius, depth, at, mat, vertices=12, rotation=(0.0, 0.0, 0.0), radius2=None, bevel=0.0):
    """An upright cylinder (or a cone to `radius2` at its top) centred at `at`."""
    if radius2 is None:
        bpy.ops.mesh.primitive_cylinder_add(vertices=vertices, radius=radius, depth=depth, location=at,
                                            rotation=rotation)
    else:
        bpy.ops.mesh.primitive_cone_add(vertices=vertices, radius1=radius, radius2=radius2, depth=depth,
                                        location=at, rotation=rotation)
    return _finish(bpy.context.object, name, mat, bevel, smooth=True)


def sphere(name, radius, at, mat, scale=(1.0, 1.0, 1.0), segments=12, rings=8):
    bpy.ops.mesh.primitive_uv_sphere_add(segments=segments, ring_count=rings, radius=radius, location=at)
    obj = bpy.context.object
    obj.scale = scale
    return _finish(obj, name, mat, smooth=True)


def join(name, parts):
    """One mesh object of `parts`, their modifiers applied."""
    bpy.ops.object.select_all(action="DESELECT")
    for p in parts:
        p.select_set(True)
        bpy.context.view_layer.objects.active = p
        for mod in list(p.modifiers):
            bpy.ops.object.modifier_apply(modifier=mod.name)
    bpy.context.view_layer.objects.active = parts[0]
    bpy.ops.object.join()
    obj = bpy.context.object
    obj.name = name
    return obj


def uv_unwrap(obj):
    bpy.ops.object.select_all(action="DESELECT")
    obj.select_set(True)
    bpy.context.view_layer.objects.active = obj
    bpy.ops.object.mode_set(mode="EDIT")
    bpy.ops.mesh.select_all(action="SELECT")
    bpy.ops.uv.cube_project(cube_size=1.0)
    bpy.ops.object.mode_set(mode="OBJECT")


def export(animations=False):
    path = out_path()
    bpy.ops.object.select_all(action="DESELECT")
    bpy.ops.export_scene.gltf(
        filepath=path, export_format="GLB", export_apply=True, export_animations=animations,
        export_skins=animations, export_morph=False, export_cameras=False, export_lights=False,
        export_extras=False, export_yup=True, export_texcoords=True, export_normals=True,
        export_colors=False, export_image_format="AUTO", export_nla_strips=True,
        export_force_sampling=True, export_frame_range=False)
    canonical_glb(path)


def radians(d):
    return d * math.pi / 180.0


def canonical_glb(path):
    """Blender's exporter writes a mesh's vertices and triangles in an order that changes from run to
    run; sort both (the same mesh, drawn the same) so a script reproduces its file byte for byte."""
    import json
    import struct

    with open(path, "rb") as f:
        data = bytearray(f.read())
    json_len = struct.unpack_from("<I", data, 12)[0]
    doc = json.loads(data[20:20 + json_len])
    bin_at = 20 + json_len + 8
    sizes = {5120: 1, 5121: 1, 5122: 2, 5123: 2, 5125: 4, 5126: 4}
    widths = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}

    def span(index):
        acc = doc["accessors"][index]
        view = doc["bufferViews"][acc["bufferView"]]
        element = sizes[acc["componentType"]] * widths[acc["type"]]
        stride = view.get("byteStride", element)
        start = bin_at + view.get("byteOffset", 0) + acc.get("byteOffset", 0)
        return start, stride, element, acc["count"], acc["componentType"]

    for mesh in doc.get("meshes", []):
        for prim in mesh["primitives"]:
            if "indices" not in prim:
                continue
            names = sorted(prim["attributes"])
            attrs = [span(prim["attributes"][n]) for n in names]
            count = attrs[0][3]
            # Normals differ in their last bit from run to run (Blender sums them in threads), so they
            # order vertices only coarsely: two vertices in one place differ at a hard edge.
            keys = []
            for v in range(count):
                key = []
                for name, (s, st, el, _, _) in zip(names, attrs):
                    raw = bytes(data[s + v * st:s + v * st + el])
                    if name == "NORMAL":
                        key.append(tuple(round(c * 8) for c in struct.unpack("<3f", raw)))
                    else:
                        key.append(raw)
                keys.append(tuple(key[names.index(n)] for n in names if n != "NORMAL") +
                            tuple(key[names.index(n)] for n in names if n == "NORMAL"))
            order = sorted(range(count), key=lambda v: keys[v])
            new_of = [0] * count
            for new, old in enumerate(order):
                new_of[old] = new
            for s, st, el, _, _ in attrs:
                old = [bytes(data[s + v * st:s + v * st + el]) for v in range(count)]
                for new, o in enumerate(order):
                    data[s + new * st:s + new * st + el] = old[o]
            s, st, el, n, ct = span(prim["indices"])
            fmt = {5121: "B", 5123: "H", 5125: "I"}[ct]
            idx = [new_of[struct.unpack_from("<" + fmt, data, s + k * st)[0]] for k in range(n)]
            tris = []
            for k in range(0, n, 3):
                a, b, c = idx[k:k + 3]
                while a != min(a, b, c):  # rotate, keeping the winding
                    a, b, c = b, c, a
                tris.append((a, b, c))
            tris.sort()
            flat = [i for t in tris for i in t]
            for k, i in enumerate(flat):
                struct.pack_into("<" + fmt, data, s + k * st, i)
    with open(path, "wb") as f:
        f.write(data)
