"""Whether two .glb files hold the same model: the same JSON and the same binary data, floats
allowed to differ by 1e-5 (Blender's normals vary in their last bit between runs).
Usage: python3 same_glb.py A.glb B.glb   (exit status 0 when the same)."""
import json
import struct
import sys


def load(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"glTF":
        raise SystemExit(1)
    json_len = struct.unpack_from("<I", data, 12)[0]
    return data, json.loads(data[20:20 + json_len]), 20 + json_len + 8


def same(a_path, b_path):
    a, doc, at = load(a_path)
    b, other, _ = load(b_path)
    if doc != other or len(a) != len(b):
        return False
    floats = set()
    for acc in doc.get("accessors", []):
        if acc.get("componentType") == 5126 and "bufferView" in acc:
            floats.add(acc["bufferView"])
    for k, view in enumerate(doc.get("bufferViews", [])):
        s = at + view.get("byteOffset", 0)
        e = s + view["byteLength"]
        if a[s:e] == b[s:e]:
            continue
        if k not in floats or (e - s) % 4:
            return False
        n = (e - s) // 4
        fa = struct.unpack_from("<%df" % n, a, s)
        fb = struct.unpack_from("<%df" % n, b, s)
        if any(abs(x - y) > 1e-5 for x, y in zip(fa, fb)):
            return False
    return True


if __name__ == "__main__":
    sys.exit(0 if same(sys.argv[1], sys.argv[2]) else 1)
