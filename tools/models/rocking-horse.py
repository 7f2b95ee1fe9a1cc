"""The children's ward's rocking horse, still rocking: a carved wooden horse on two curved rockers,
its white paint flaked to the grain, a red saddle worn pale where children sat, painted eyes too wide
and a horsehair mane half pulled out. 1.1 m from rocker tip to tip, 0.4 m wide, the ears 0.9 m up;
the head at +Z in the game."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, cylinder, sphere, material, noise_image, join, export  # noqa: E402
from furniture import tube  # noqa: E402

reset()
paint = material("HorsePaint", (1, 1, 1), 0.7, texture=noise_image("HorsePaintTex", 128, (0.78, 0.74, 0.66), (0.36, 0.24, 0.14), 311, scale=12, amount=0.75))
wood = material("HorseWood", (1, 1, 1), 0.8, texture=noise_image("HorseWoodTex", 64, (0.36, 0.24, 0.14), (0.16, 0.1, 0.06), 313, amount=0.5))
saddle = material("HorseSaddle", (1, 1, 1), 0.85, texture=noise_image("HorseSaddleTex", 64, (0.46, 0.08, 0.07), (0.62, 0.42, 0.34), 317, amount=0.6))
hair = material("HorseHair", (0.07, 0.06, 0.05), 0.95)
eye = material("HorseEye", (0.02, 0.02, 0.02), 0.15)
white = material("HorseEyeWhite", (0.86, 0.84, 0.78), 0.3)

parts = []
# Two rockers: arcs of a 1.6 m circle, flat boxes laid along it, tips curling up; joined by slats.
R, half = 1.6, 0.36
for x in (-0.17, 0.17):
    steps = 10
    for k in range(steps):
        a0 = -half + 2 * half * k / steps
        a1 = -half + 2 * half * (k + 1) / steps
        am = (a0 + a1) / 2
        y, z = R * math.sin(am), R - R * math.cos(am) + 0.03
        seg = 2 * R * math.sin((a1 - a0) / 2) + 0.01
        parts.append(box("rocker", (0.035, seg, 0.06), (x, y, z), wood, 0.006, rotation=(am, 0, 0)))
for y in (-0.38, 0.0, 0.38):
    z = R - math.sqrt(R * R - y * y) + 0.07
    parts.append(box("slat", (0.38, 0.07, 0.025), (0, y, z), wood, 0.004))
# Legs splayed from the belly down to the rockers.
for x in (-0.11, 0.11):
    for y in (-0.26, 0.26):
        foot = (x * 1.5, y * 1.25, R - math.sqrt(R * R - (y * 1.25) ** 2) + 0.07)
        parts.append(tube("leg", foot, (x, y, 0.5), 0.03, paint, 8))
        parts.append(sphere("hoof", 0.038, foot, wood, (1, 1.3, 0.7), 8, 5))
# Body, neck and head: the head thrust forward (-Y) and slightly down, as if it strains at something.
parts.append(sphere("body", 0.19, (0, 0, 0.56), paint, (0.62, 1.65, 0.72), 14, 9))
parts.append(tube("neck", (0, -0.22, 0.6), (0, -0.34, 0.8), 0.085, paint, 10))
parts.append(box("head", (0.12, 0.3, 0.13), (0, -0.44, 0.8), paint, 0.03, rotation=(-0.35, 0, 0)))
parts.append(box("muzzle", (0.1, 0.1, 0.1), (0, -0.57, 0.74), paint, 0.03, rotation=(-0.35, 0, 0)))
for x in (-0.04, 0.04):
    parts.append(cylinder("ear", 0.025, 0.09, (x, -0.33, 0.9), paint, 6, rotation=(0.3, 0, 0), radius2=0.004))
    parts.append(sphere("eye-white", 0.026, (x * 1.55, -0.45, 0.84), white, (0.5, 1, 1), 8, 6))
    parts.append(sphere("eye", 0.014, (x * 1.75, -0.46, 0.84), eye, (0.5, 1, 1), 8, 6))
    parts.append(sphere("nostril", 0.012, (x * 0.7, -0.62, 0.73), eye, (1, 0.5, 1), 6, 4))
# The mane in clumps along the neck (some gone), the tail a hank of the same hair.
for k, t in enumerate((0.0, 0.2, 0.35, 0.6, 0.75, 0.95)):
    if k == 3:
        continue  # pulled out
    y, z = -0.2 - 0.16 * t, 0.68 + 0.2 * t
    parts.append(box("mane", (0.03, 0.05, 0.09), (0, y + 0.04, z + 0.06), hair, 0.008, rotation=(0.5, 0, 0)))
parts.append(cylinder("tail", 0.035, 0.3, (0, 0.36, 0.5), hair, 6, rotation=(-0.6, 0, 0), radius2=0.012))
# The saddle and its stirrups.
parts.append(box("saddle", (0.25, 0.24, 0.045), (0, 0.02, 0.7), saddle, 0.015))
for x in (-0.14, 0.14):
    parts.append(tube("strap", (x * 0.9, 0.02, 0.69), (x, 0.02, 0.52), 0.006, hair, 4))
    parts.append(box("stirrup", (0.012, 0.06, 0.02), (x, 0.02, 0.51), wood))
join("RockingHorse", parts)
export()
