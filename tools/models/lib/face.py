"""Modelled faces for the figures: one mesh per head, shaped from a sphere into a long skull with
sockets sunk deep under a brow, hollow cheeks, a thin nose and a mouth stretched open and down, and a
painted skin (bruised round the eyes, the mouth's inside black) laid on it from the same shape, so
the flashlight finds the dents and the dark together at 2 m. Coordinates are Blender's: the face looks
towards -Y."""
import math

import bmesh
import bpy
import numpy as np

from hh import _finish, material, picture, sphere

R = 0.1  # the skull's radius before it is stretched


class Features:
    """Where the face's dents and ridges lie on a head stretched `long` times, in the head's own x
    (across) and z (up) before the dents, and how each moves the surface (negative: inwards)."""

    def __init__(self, long):
        s = long
        self.long = long
        # (x, z, sigma x, sigma z, depth): each mirrored in x when x is not 0.
        self.sockets = (0.037, 0.018 * s, 0.021, 0.027 * s, -0.03)
        self.mouth = (0.0, -0.08 * s, 0.017, 0.036 * s, -0.032)
        self.cheeks = (0.058, -0.035 * s, 0.018, 0.025 * s, -0.012)
        self.cheekbones = (0.052, -0.002 * s, 0.016, 0.012 * s, 0.007)
        self.brow = (0.036, 0.052 * s, 0.022, 0.009 * s, 0.007)
        self.nose = (0.0, -0.015 * s, 0.008, 0.022 * s, 0.016)

    @staticmethod
    def field(x, z, feature):
        cx, cz, sx, sz, _ = feature
        g = np.exp(-0.5 * (((x - cx) / sx) ** 2 + ((z - cz) / sz) ** 2))
        if cx != 0.0:
            g = g + np.exp(-0.5 * (((x + cx) / sx) ** 2 + ((z - cz) / sz) ** 2))
        return g

    def offset(self, x, z):
        return sum(self.field(x, z, f) * f[4] for f in
                   (self.sockets, self.mouth, self.cheeks, self.cheekbones, self.brow, self.nose))


def _skull(d, long):
    """The stretched skull's point for unit direction(s) d (..., 3): narrow, long, the jaw tapering."""
    x, y, z = d[..., 0] * R * 0.86, d[..., 1] * R * 0.95, d[..., 2] * R * 1.25 * long
    below = np.clip(-d[..., 2], 0.0, 1.0)
    x = x * (1.0 - 0.32 * below ** 1.5)
    y = y * (1.0 - 0.08 * below)
    return np.stack([x, y, z], axis=-1)


def _shape(d, features):
    p = _skull(d, features.long)
    front = np.clip(-d[..., 1], 0.0, 1.0) ** 2
    return p + d * (features.offset(p[..., 0], p[..., 2]) * front)[..., None]


def _uv(d):
    """Across by the sine of half the longitude, so the face has most of the picture's width; latitude
    up; the seam at the back of the head, where no feature lies."""
    u = 0.5 + 0.5 * np.sin(np.arctan2(d[..., 0], -d[..., 1]) / 2.0)
    v = 0.5 + np.arcsin(np.clip(d[..., 2], -1.0, 1.0)) / math.pi
    return u, v


def _skin_picture(name, skin, features, width=128, height=128):
    """The face's paint, made from the same shape as its mesh: skin, a bruise round the sockets, the
    sockets and the mouth's inside black, the lips dark; faint veins at the temples."""
    u = (np.arange(width) + 0.5) / width
    v = (np.arange(height) + 0.5) / height
    lon = 2.0 * np.arcsin(2.0 * u[None, :] - 1.0)
    lat = (v[:, None] - 0.5) * math.pi
    d = np.stack([np.sin(lon) * np.cos(lat), -np.cos(lon) * np.cos(lat), np.sin(lat) * np.ones_like(lon)], axis=-1)
    p = _skull(d, features.long)
    x, z = p[..., 0], p[..., 2]
    front = np.clip(-d[..., 1], 0.0, 1.0)
    socket = Features.field(x, z, features.sockets) * front
    mouth = Features.field(x, z, features.mouth) * front
    wide = (features.sockets[0], features.sockets[1] - 0.006, features.sockets[2] * 1.6, features.sockets[3] * 1.7, 0)
    bruise = np.clip(Features.field(x, z, wide) * front * 1.5, 0.0, 1.0)
    hollow = np.clip(Features.field(x, z, features.cheeks) * front, 0.0, 1.0)
    base = np.array(skin[:3]) * 0.88
    rgb = np.broadcast_to(base, d.shape).copy()
    rng = np.random.default_rng(5)
    rgb *= (0.94 + 0.06 * rng.random((height, width)))[..., None]
    veins = np.clip(np.sin(lon * 40.0 + np.sin(lat * 13.0) * 3.0) * 4.0 - 3.2, 0.0, 1.0) * (np.abs(x) > 0.045)
    rgb = rgb * (1.0 - 0.25 * veins[..., None]) + 0.25 * veins[..., None] * np.array([0.25, 0.28, 0.4])
    rgb = rgb * (1.0 - 0.35 * hollow[..., None])
    rgb = rgb * (1.0 - 0.85 * bruise[..., None]) + 0.85 * bruise[..., None] * np.array([0.22, 0.12, 0.16])
    lips = np.clip(mouth * 1.6, 0.0, 1.0)
    rgb = rgb * (1.0 - lips[..., None]) + lips[..., None] * np.array([0.2, 0.05, 0.05])
    void = np.clip((np.maximum(socket, mouth) - 0.2) * 3.0, 0.0, 1.0)
    rgb = rgb * (1.0 - void[..., None]) + void[..., None] * np.array([0.01, 0.005, 0.005])
    return picture(name, np.clip(rgb, 0.0, 1.0))


def head(name, skin, at, long=1.0):
    """The face mesh at `at` (the skull's middle) and its two wet eyes deep in the sockets: a list of
    parts for the caller to bind to the head bone."""
    features = Features(long)
    colour = tuple(skin.node_tree.nodes["Principled BSDF"].inputs["Base Color"].default_value)
    paint = material(skin.name + "Face", (1, 1, 1), 0.55, texture=_skin_picture(skin.name + "FaceTex", colour, features))
    bpy.ops.mesh.primitive_uv_sphere_add(segments=30, ring_count=20, radius=1.0, location=(0, 0, 0))
    obj = bpy.context.object
    mesh = obj.data
    d = np.array([v.co[:] for v in mesh.vertices])
    d /= np.linalg.norm(d, axis=1)[:, None]
    shaped = _shape(d, features) + np.array(at)
    for v, p in zip(mesh.vertices, shaped):
        v.co = p
    u, v = _uv(d)
    layer = mesh.uv_layers.active.data
    for poly in mesh.polygons:
        loops = list(poly.loop_indices)
        us = [u[mesh.loops[i].vertex_index] for i in loops]
        wrap = max(us) - min(us) > 0.5  # across the seam: keep the triangle's u on one side
        for i, uu in zip(loops, us):
            vi = mesh.loops[i].vertex_index
            layer[i].uv = (uu + 1.0 if wrap and uu < 0.5 else uu, v[vi])
    face = _finish(obj, name, paint, smooth=True)
    wet = material("WetEye", (0.02, 0.02, 0.02), roughness=0.05, emissive=(0.12, 0.1, 0.08))
    eyes = []
    for side in (1, -1):
        cx, cz = side * features.sockets[0], features.sockets[1]
        dx, dz = cx / (R * 0.86), cz / (R * 1.25 * long)
        dd = np.array([dx, -math.sqrt(max(0.0, 1.0 - dx * dx - dz * dz)), dz])
        floor = _shape(dd[None, :], features)[0] + np.array(at)
        eyes.append(sphere("eye", 0.0075, tuple(floor + np.array([0, -0.004, 0])), wet, (1, 1, 1), 8, 6))
    return [face] + eyes


def hood(name, at, radius, scale, opening, mat, segments=20, rings=14):
    """A close cloth hood round a head (a wimple, a coif): a sphere `radius` scaled by `scale` about
    `at`, its front cut open in an oval `opening` (half width, half height) where the face shows."""
    obj = sphere(name, radius, at, mat, scale, segments, rings)
    bm = bmesh.new()
    bm.from_mesh(obj.data)
    cut = [f for f in bm.faces
           if f.calc_center_median().y < at[1] and
           ((f.calc_center_median().x - at[0]) / opening[0]) ** 2 + ((f.calc_center_median().z - at[2]) / opening[1]) ** 2 < 1.0]
    bmesh.ops.delete(bm, geom=cut, context="FACES")
    bm.to_mesh(obj.data)
    bm.free()
    return obj
