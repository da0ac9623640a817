"""Renders a labelled sheet of some pictures for a quick look: preview.py PREFIX [SCALE] [OUT.png]"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import compose  # noqa: E402
import make_art  # noqa: E402


def main():
    prefix = sys.argv[1] if len(sys.argv) > 1 else ""
    scale = float(sys.argv[2]) if len(sys.argv) > 2 else 1.0
    out = sys.argv[3] if len(sys.argv) > 3 else "/tmp/preview.png"
    pics = [(n, w, h, t, "#3e9be0" if a.startswith("white glyph") else "#fff")
            for n, w, h, a, t in make_art.build_all() if n.startswith(prefix)]
    svg = compose.sheet(pics, columns_width=1400, scale=scale)
    with open("/tmp/preview.svg", "w") as fh:
        fh.write(svg)
    subprocess.run(["rsvg-convert", "/tmp/preview.svg", "-o", out], check=True)
    print(out, len(pics))


if __name__ == "__main__":
    main()
