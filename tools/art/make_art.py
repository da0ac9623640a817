"""Writes every picture of the game into assets/art/ and the list in its README.

Run from anywhere: python3 tools/art/make_art.py
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import artkit  # noqa: E402
import food  # noqa: E402,F401
import kitchen  # noqa: E402,F401
import people  # noqa: E402,F401
import ui  # noqa: E402,F401
import scenery  # noqa: E402,F401

ROOT = os.path.dirname(os.path.dirname(HERE))
ART = os.path.join(ROOT, "assets", "art")


def build_all():
    """Draws every registered picture; returns [(name, w, h, about, svg_text)]."""
    out = []
    seen = set()
    for name, w, h, about, fn in artkit.REGISTRY:
        if name in seen:
            raise SystemExit(f"make_art: picture {name} is registered twice")
        seen.add(name)
        p = artkit.Pic(name, w, h, about)
        fn(p)
        out.append((name, w, h, about, p.svg()))
    return out


def write_readme(pics):
    groups = {}
    for name, w, h, about, _ in pics:
        groups.setdefault(name.split("/")[0], []).append((name, w, h, about))
    lines = [
        "# Pictures",
        "",
        "Every picture is a standalone SVG 1.1 file whose `width`/`height` are its natural size in",
        "logical pixels (the size it is normally drawn on the 1280x720 screen) with a matching viewBox.",
        "All but the backgrounds have a transparent background. Overlays (toppings, bun halves, cheese,",
        "ketchup, face frames, blinking lights, the extra burner) share their base picture's canvas and",
        "are drawn over exactly the same rectangle. Screen positions are in docs/art/LAYOUT.md.",
        "",
        "The files are written by `python3 tools/art/make_art.py` (the logo lettering needs Debian's",
        "python3-fonttools and fonts-comfortaa); edit the generator rather than the SVGs. The generator",
        "shares one palette and one shape style (`tools/art/artkit.py`): flat fill, a soft shade along the",
        "lower edge, one highlight, and a 3 px warm dark outline at drawn size.",
        "`python3 tools/art/check_art.py` checks every file (valid SVG 1.1, size = viewBox, no bitmaps,",
        "text or filters, overlays on their base's canvas); `python3 tools/art/make_docs.py` redraws",
        "docs/art (contact sheet, mock-ups, LAYOUT.md).",
        "",
    ]
    for g in sorted(groups):
        lines += [f"## {g}/", "", "| picture | size | use |", "| --- | --- | --- |"]
        for name, w, h, about in sorted(groups[g]):
            lines.append(f"| `{name}` | {w}x{h} | {about} |")
        lines.append("")
    with open(os.path.join(ART, "README.md"), "w") as fh:
        fh.write("\n".join(lines))


def main():
    pics = build_all()
    for name, w, h, about, text in pics:
        dest = os.path.join(ART, name + ".svg")
        os.makedirs(os.path.dirname(dest), exist_ok=True)
        with open(dest, "w") as fh:
            fh.write(text)
    write_readme(pics)
    print(f"make_art: wrote {len(pics)} pictures to {ART}")


if __name__ == "__main__":
    main()
