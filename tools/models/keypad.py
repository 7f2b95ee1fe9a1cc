"""The safe's keypad: a brass-framed box 0.16 m wide and 0.22 m high with a dark display over twelve
ivory keys (1 to 9, CLR, 0, OK as on the screen's keypad), their figures black, so it reads in a
flashlight. It faces the game's -Z (+Y here); origin at the middle of its back."""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
from hh import reset, box, panel, material, picture, join, export  # noqa: E402

# Seven-segment figures: segments a b c d e f g as rectangles of a 5 x 9 cell (x0, y0, x1, y1 from the top).
SEGMENTS = {"a": (1, 0, 4, 1), "b": (4, 1, 5, 4), "c": (4, 5, 5, 8), "d": (1, 8, 4, 9), "e": (0, 5, 1, 8),
            "f": (0, 1, 1, 4), "g": (1, 4, 4, 5)}
FIGURES = {"0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg", "5": "acdfg", "6": "acdefg",
           "7": "abc", "8": "abcdefg", "9": "abcdfg", "C": "adef", "O": "cdeg"}


def keys_picture():
    """The keypad's face, 64 by 96 pixels: the display, then four rows of three keys."""
    img = np.zeros((96, 64, 3))
    img[:] = (0.28, 0.22, 0.12)  # the brass face between the keys
    img[6:22, 6:58] = (0.02, 0.06, 0.03)  # the display, its dashes faintly lit
    for x in (18, 29, 40):
        img[13:15, x:x + 6] = (0.15, 0.5, 0.2)
    labels = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "C", "0", "O"]
    for k, label in enumerate(labels):
        row, col = divmod(k, 3)
        y0, x0 = 28 + row * 17, 6 + col * 18
        face = {"C": (0.6, 0.2, 0.16), "O": (0.25, 0.52, 0.25)}.get(label, (0.86, 0.82, 0.7))
        img[y0:y0 + 15, x0:x0 + 16] = face
        img[y0 + 13:y0 + 15, x0:x0 + 16] = np.array(face) * 0.55  # the key's lower lip in shadow
        for s in FIGURES[label]:
            sx0, sy0, sx1, sy1 = SEGMENTS[s]
            img[y0 + 2 + sy0:y0 + 2 + sy1, x0 + 5 + sx0:x0 + 5 + sx1] = (0.04, 0.03, 0.02)
    return picture("KeypadFaceTex", img[::-1].copy())


reset()
brass = material("KeypadBrass", (0.4, 0.31, 0.16), 0.4, 0.85)
face = material("KeypadFace", (1, 1, 1), 0.45, texture=keys_picture())
w, h, d = 0.16, 0.22, 0.025
parts = [box("housing", (w, d, h), (0, d / 2, 0), brass, 0.006),
         panel("keys", (w - 0.016, (w - 0.016) * 1.5), (0, d + 0.001, -0.006), face)]
# Four screws at the corners.
for x in (-w / 2 + 0.01, w / 2 - 0.01):
    for z in (-h / 2 + 0.01, h / 2 - 0.01):
        parts.append(box("screw", (0.008, 0.004, 0.008), (x, d + 0.002, z), brass))
join("Keypad", parts)
export()
