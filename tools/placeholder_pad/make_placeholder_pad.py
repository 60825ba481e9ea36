#!/usr/bin/env python3
"""Bakes the placeholder felting pad the game scene plays until the letter levels arrive.

Writes, under CONTENT/meshes/:
  placeholder_pad_start.gltf   a tufted square grid in mesh-local XY (relief along +z)
  placeholder_pad_target.gltf  the same vertices in the same order, a soft blob raised in the middle
  placeholder_needle.gltf      a thin needle whose tip is at the origin and body along -z
and, with --scene, points every level-table entry of that scene document at the pad (start, target
and the indices of the vertices that differ), leaving the entry's other values as they are.

Deterministic: the same run gives byte-identical files. Needs only the Python standard library.
"""
import argparse
import base64
import json
import math
import pathlib
import struct

SIDE = 33          # vertices per row
EXTENT = 4.0       # the pad's width and depth
TUFT = 0.04        # height of every other vertex on the start surface
BLOB_RADIUS = 1.2
BLOB_HEIGHT = 0.35


def pad_surfaces():
    step = EXTENT / (SIDE - 1)
    start, target = [], []
    for j in range(SIDE):
        for i in range(SIDE):
            x = -EXTENT / 2 + i * step
            y = -EXTENT / 2 + j * step
            z = TUFT if (i + j) % 2 else 0.0
            start.append((x, y, z))
            r = math.hypot(x, y) / BLOB_RADIUS
            lift = BLOB_HEIGHT * (1 - r * r) ** 2 if r < 1 else 0.0
            target.append((x, y, z + lift))
    triangles = []
    for j in range(SIDE - 1):
        for i in range(SIDE - 1):
            a = j * SIDE + i
            triangles += [a, a + 1, a + SIDE, a + 1, a + SIDE + 1, a + SIDE]
    return start, target, triangles


def needle():
    w, length = 0.03, 1.2
    corners = [(-w, -w), (w, -w), (w, w), (-w, w)]
    positions = [(0.0, 0.0, 0.0)] + [(x, y, -length) for x, y in corners]
    triangles = []
    for k in range(4):
        triangles += [0, 1 + (k + 1) % 4, 1 + k]
    triangles += [1, 2, 3, 1, 3, 4]
    return positions, triangles


def gltf(name, positions, triangles):
    floats = b"".join(struct.pack("<3f", *p) for p in positions)
    indices = b"".join(struct.pack("<I", t) for t in triangles)
    data = floats + indices
    lo = [min(p[k] for p in positions) for k in range(3)]
    hi = [max(p[k] for p in positions) for k in range(3)]
    document = {
        "asset": {"version": "2.0", "generator": "placeholder_pad"},
        "meshes": [{"name": name, "primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
        "buffers": [{"byteLength": len(data),
                     "uri": "data:application/octet-stream;base64," +
                            base64.b64encode(data).decode("ascii")}],
        "bufferViews": [
            {"buffer": 0, "byteOffset": 0, "byteLength": len(floats), "target": 34962},
            {"buffer": 0, "byteOffset": len(floats), "byteLength": len(indices), "target": 34963},
        ],
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": len(positions), "type": "VEC3",
             "min": lo, "max": hi},
            {"bufferView": 1, "componentType": 5125, "count": len(triangles), "type": "SCALAR"},
        ],
    }
    return json.dumps(document, indent=2) + "\n"


def point_levels_at_pad(scene_path, listed):
    document = json.loads(scene_path.read_text())
    found = 0
    def visit(value):
        nonlocal found
        if isinstance(value, dict):
            for script in value.get("scripts", []):
                table = script.get("fields", {}).get("m_LevelsMesh")
                if script.get("type") == "StepManager" and table:
                    for entry in table["valueData"]:
                        entry["Grass"] = {"asset": "meshes/placeholder_pad_start.gltf"}
                        entry["GrassAndPushed"] = {"asset": "meshes/placeholder_pad_target.gltf"}
                        entry["m_VerticesToModifyIndex"] = listed
                        found += 1
            for child in value.get("children", []):
                visit(child)
        elif isinstance(value, list):
            for item in value:
                visit(item)
    visit(document.get("nodes", []))
    if found == 0:
        raise SystemExit(f"{scene_path}: no level table found")
    scene_path.write_text(json.dumps(document, indent=2, ensure_ascii=False) + "\n")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("content", type=pathlib.Path, help="the content folder")
    parser.add_argument("--scene", type=pathlib.Path, help="a scene document to point at the pad")
    args = parser.parse_args()
    start, target, triangles = pad_surfaces()
    meshes = args.content / "meshes"
    meshes.mkdir(parents=True, exist_ok=True)
    (meshes / "placeholder_pad_start.gltf").write_text(gltf("PlaceholderPad", start, triangles))
    (meshes / "placeholder_pad_target.gltf").write_text(
        gltf("PlaceholderPadPushed", target, triangles))
    (meshes / "placeholder_needle.gltf").write_text(gltf("PlaceholderNeedle", *needle()))
    listed = [i for i, (a, b) in enumerate(zip(start, target)) if a != b]
    print(f"pad: {len(start)} vertices, {len(listed)} listed")
    if args.scene:
        print(f"{args.scene}: {point_levels_at_pad(args.scene, listed)} level entries")


if __name__ == "__main__":
    main()
