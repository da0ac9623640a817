"""Checks every picture under assets/art against the rules the game relies on.

python3 tools/art/check_art.py [ART_DIR]   -> prints one line per problem, exits 1 if any.

Rules: well-formed XML; an <svg> root in the SVG namespace with version 1.1;
numeric width and height that match a "0 0 W H" viewBox; no bitmaps, scripts,
text or filters (the logo is lettering turned into paths); every #id that is
referenced is defined; and the file stays small.
"""

import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

SVG_NS = "{http://www.w3.org/2000/svg}"
XLINK_HREF = "{http://www.w3.org/1999/xlink}href"
FORBIDDEN = {"image", "script", "foreignObject", "text", "filter", "feGaussianBlur"}
MAX_BYTES = 64 * 1024
# Debian's w3c-sgml-lib ships the SVG 1.1 DTD; with it and xmllint the files are also validated.
SVG11_DTD = "/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-SVG11-20110816/svg11.dtd"

# Overlays are drawn over exactly their base's rectangle, so they must share its canvas.
SAME_CANVAS = [
    ["donut/cooked", "donut/raw", "donut/burned", "donut/glaze_chocolate", "donut/glaze_strawberry",
     "donut/sprinkles", "donut/marshmallows"],
    ["burger/bun_bottom", "burger/patty_raw", "burger/patty_cooked", "burger/patty_burned", "burger/cheese",
     "burger/bun_top", "burger/hotdog_bun_bottom", "burger/sausage_raw", "burger/sausage_cooked",
     "burger/sausage_burned", "burger/ketchup", "burger/hotdog_bun_top"],
    ["kitchen/blender", "kitchen/blender_upgraded", "kitchen/blender_light"],
    ["kitchen/grill", "kitchen/grill_burner2"],
    ["kitchen/dustbin", "kitchen/dustbin_anim1", "kitchen/dustbin_anim2", "kitchen/dustbin_anim3"],
    ["kitchen/burner_flames_small", "kitchen/burner_flames_large"],
    ["ui/bar_bg", "ui/bar_cooking", "ui/bar_burning"],
    ["ui/patience_bg", "ui/patience_fill"],
    ["ui/progress_bg", "ui/progress_fill"],
] + [[f"characters/c{i}_body", f"characters/c{i}_face_open", f"characters/c{i}_face_half",
      f"characters/c{i}_face_closed"] for i in range(1, 7)]


def canvas_size(path):
    root = ET.parse(path).getroot()
    return root.get("width"), root.get("height")


def check_groups(art):
    problems = []
    for group in SAME_CANVAS:
        sizes = {}
        for name in group:
            path = os.path.join(art, name + ".svg")
            if not os.path.isfile(path):
                problems.append(f"{path}: missing (needed with {group[0]})")
                continue
            try:
                sizes[name] = canvas_size(path)
            except ET.ParseError:
                continue
        base = sizes.get(group[0])
        for name, size in sizes.items():
            if base and size != base:
                problems.append(f"{os.path.join(art, name + '.svg')}: canvas {size[0]}x{size[1]} differs from "
                                f"{group[0]} {base[0]}x{base[1]}, but it is drawn over it")
    return problems


def check_file(path):
    problems = []
    try:
        size = os.path.getsize(path)
        tree = ET.parse(path)
    except (OSError, ET.ParseError) as e:
        return [f"{path}: cannot be read as XML: {e}"]
    root = tree.getroot()
    if root.tag != SVG_NS + "svg":
        problems.append(f"{path}: root element is {root.tag}, not an SVG <svg>")
        return problems
    if root.get("version") != "1.1":
        problems.append(f"{path}: version is {root.get('version')!r}, want \"1.1\"")
    try:
        w = float(root.get("width", ""))
        h = float(root.get("height", ""))
    except ValueError:
        problems.append(f"{path}: width/height must be plain numbers, got {root.get('width')!r} x {root.get('height')!r}")
        w = h = None
    vb = (root.get("viewBox") or "").split()
    if len(vb) != 4:
        problems.append(f"{path}: missing or malformed viewBox {root.get('viewBox')!r}")
    elif w is not None:
        try:
            nums = [float(v) for v in vb]
        except ValueError:
            problems.append(f"{path}: viewBox {root.get('viewBox')!r} is not numeric")
        else:
            if nums != [0, 0, w, h]:
                problems.append(f"{path}: viewBox {root.get('viewBox')} does not match width x height {w:g} x {h:g}")
    ids = set()
    refs = set()
    for el in root.iter():
        tag = el.tag.replace(SVG_NS, "")
        if tag in FORBIDDEN:
            problems.append(f"{path}: contains <{tag}>, which the game's pictures never use")
        if el.get("id"):
            ids.add(el.get("id"))
        for key, value in el.attrib.items():
            if key in (XLINK_HREF, "href") and value.startswith("#"):
                refs.add(value[1:])
            for m in re.finditer(r"url\(#([^)]+)\)", value):
                refs.add(m.group(1))
    for missing in sorted(refs - ids):
        problems.append(f"{path}: refers to #{missing}, which is not defined")
    if size > MAX_BYTES:
        problems.append(f"{path}: {size} bytes, more than {MAX_BYTES}; keep pictures small")
    return problems


def check_dtd(paths):
    xmllint = shutil.which("xmllint")
    if not xmllint or not os.path.isfile(SVG11_DTD):
        print("check_art: xmllint or the SVG 1.1 DTD (w3c-sgml-lib) is missing; skipped DTD validation")
        return []
    problems = []
    for path in paths:
        r = subprocess.run([xmllint, "--noout", "--nonet", "--dtdvalid", SVG11_DTD, path],
                           capture_output=True, text=True)
        if r.returncode != 0:
            first = (r.stderr.strip().splitlines() or ["no details"])[0]
            problems.append(f"{path}: not valid SVG 1.1: {first}")
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    art = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.dirname(here)), "assets", "art")
    if not os.path.isdir(art):
        print(f"check_art: {art} is not a folder")
        return 1
    problems = []
    paths = []
    for base, _, files in os.walk(art):
        for fn in sorted(files):
            if fn.endswith(".svg"):
                paths.append(os.path.join(base, fn))
                problems += check_file(paths[-1])
    count = len(paths)
    if count:
        problems += check_groups(art)
        problems += check_dtd(paths)
    for p in problems:
        print(p)
    print(f"check_art: {count} pictures, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
