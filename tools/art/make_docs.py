"""Writes docs/art/: the contact sheet, the screen mock-ups and LAYOUT.md.

Run after make_art.py: python3 tools/art/make_docs.py (needs rsvg-convert
for the PNG copies).
"""

import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import compose  # noqa: E402
import layouts  # noqa: E402
from artkit import OUT, f  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
ART = os.path.join(ROOT, "assets", "art")
DOCS = os.path.join(ROOT, "docs", "art")


def read_art():
    """Every SVG under assets/art by picture name, read back from disk."""
    pics = {}
    for base, _, files in os.walk(ART):
        for fn in files:
            if fn.endswith(".svg"):
                full = os.path.join(base, fn)
                name = os.path.relpath(full, ART)[:-4]
                with open(full) as fh:
                    pics[name] = fh.read()
    return pics


def to_png(svg_path, png_path, width=None):
    exe = shutil.which("rsvg-convert")
    if not exe:
        raise SystemExit("make_docs: rsvg-convert not found (Debian package librsvg2-bin)")
    cmd = [exe, svg_path, "-o", png_path]
    if width:
        cmd[1:1] = ["-w", str(width)]
    subprocess.run(cmd, check=True)


def mockup(elements, pics):
    parts = []
    for i, e in enumerate(elements):
        if e["pic"] is None:
            anchor = "start" if e["note"].startswith("left") else "middle"
            x = e["cx"] - e["w"] / 2 if anchor == "start" else e["cx"]
            parts.append(compose.text(x, e["cy"] + e["size"] * 0.36, e["text"], size=e["size"], fill="#ffffff",
                                      anchor=anchor, stroke=OUT))
            continue
        if e["pic"] not in pics:
            raise SystemExit(f"make_docs: layout element '{e['label']}' uses missing picture {e['pic']}")
        el = compose.inline(pics[e["pic"]], e["cx"], e["cy"], e["w"], e["h"], flip=e["flip"])
        if e["crop"] is not None:
            cid = f"crop{i}"
            x0 = e["cx"] - e["w"] / 2
            y0 = e["cy"] - e["h"] / 2
            el = (f'<clipPath id="{cid}"><rect x="{f(x0)}" y="{f(y0)}" width="{f(e["w"] * e["crop"])}" '
                  f'height="{f(e["h"])}"/></clipPath><g clip-path="url(#{cid})">{el}</g>')
        parts.append(el)
    return compose.document(1280, 720, "".join(parts), "#000000")


def layout_md(screens):
    out = [
        "# Screen layout",
        "",
        "Positions are the **centre** of each picture in logical screen pixels (x right, y down, 1280x720);",
        "sizes are the drawn size. Elements are listed back to front, the order the mock-ups draw them.",
        "Rows whose picture is `(text)` are words the game writes in Comfortaa (white, dark outline).",
        "Regenerate with `python3 tools/art/make_docs.py`; the mock-ups are made from the same tables.",
        "",
        "## Overlays that share a canvas",
        "",
        "- Customer face frames (`characters/cN_face_open|half|closed`) are 170x210 like the body and are",
        "  drawn over exactly the body's rectangle (offset 0,0). Blink: open, half, closed, half, open.",
        "- Donut toppings (`donut/glaze_*`, `donut/sprinkles`, `donut/marshmallows`) are 100x100 like",
        "  `donut/cooked`; order: cooked, glaze, then sprinkles (chocolate) or marshmallows (strawberry).",
        "- Burger stack, all 120x80 over the same rectangle: `bun_bottom`, `patty_cooked`, `cheese`, `bun_top`.",
        "  Hot dog: `hotdog_bun_bottom`, `sausage_cooked`, `ketchup`, `hotdog_bun_top` (ketchup stays visible",
        "  above the front half of the bun, so it can also be drawn last).",
        "- `kitchen/blender_light` is 130x170 like the blender; `kitchen/grill_burner2` is 420x150 like the",
        "  grill, drawn after the grill and before the food. `kitchen/dustbin_anim1..3` replace the 110x130",
        "  body for a short wobble. Bar fills (`ui/bar_cooking`, `ui/bar_burning`, `ui/patience_fill`,",
        "  `ui/progress_fill`) share their frame's canvas and are cropped horizontally from the left.",
        "- `ui/tick` / `ui/tick_small` are drawn just before the selected item, centred on it (the small",
        "  one centred 10 px below a shake/drink centre, on the cup body).",
        "",
        "## Offsets from the fryer/grill and tray centres",
        "",
        "| what | offsets (dx, dy) from the centre | drawn size |",
        "| --- | --- | --- |",
        "| fryer / grill places 1-4 | " + ", ".join(f"({dx}, {dy})" for dx, dy in layouts.COOK_PLACES) +
        " | donut 100x100, patty/sausage 120x80 |",
        "| cooking bars 1-4 | " + ", ".join(f"({dx}, {dy})" for dx, dy in layouts.COOK_BARS) + " | 90x16 |",
        "| tray / plate tray places 1-4 | " + ", ".join(f"({dx}, {dy})" for dx, dy in layouts.TRAY_PLACES) +
        " | donut 100x100, burger 120x80 |",
        f"| burner flame strip | (0, {layouts.FLAMES_DY}) from the fryer, drawn before it | 400x56 |",
        f"| dustbin lid | (0, {layouts.LID_DY}) from the bin closed, (0, {layouts.LID_DY - 30}) open | 120x40 |",
        f"| recipe items in a bubble | 1: (0, {layouts.BUBBLE_ICON_DY}); 2: (-34/+34, {layouts.BUBBLE_ICON_DY}); "
        f"3: (-68/0/+68, {layouts.BUBBLE_ICON_DY}) | 64x64 |",
        f"| cookie | ({layouts.COOKIE_DX}, 0) from its bubble | 64x64 |",
        "",
        "Every tappable thing is at least 48 px across: the smallest are the cookies and the top-bar",
        "buttons (64 px); shakes and drinks are 70x100. Bars, stars and recipe icons are not tappable.",
        "",
    ]
    for key, title, fn in screens:
        out += [f"## {title} (`docs/art/mockup_{key}.svg`)", "", "| element | picture | centre x, y | size | notes |",
                "| --- | --- | --- | --- | --- |"]
        for e in fn():
            pic = f"`{e['pic']}`" if e["pic"] else f"(text) \"{e['text']}\""
            note = e["note"]
            if e["crop"] is not None and "fill" in e["label"]:
                note = (note + "; " if note else "") + f"shown {int(e['crop'] * 100)}% full"
            out.append(f"| {e['label']} | {pic} | {f(e['cx'])}, {f(e['cy'])} | {f(e['w'])}x{f(e['h'])} | {note} |")
        out.append("")
    return "\n".join(out)


def contact_sheet(pics, abouts):
    items = []
    group = None
    for name in sorted(pics, key=lambda n: (n.split("/")[0], n)):
        if name.split("/")[0] != group:
            group = name.split("/")[0]
            items.append((None, 0, 0, f"{group}/"))
        text = pics[name]
        w = float(re.search(r'width="([\d.]+)"', text).group(1))
        h = float(re.search(r'height="([\d.]+)"', text).group(1))
        scale = 1.0
        if w > 480:
            scale = (320 if w >= 1280 else 480) / w
        label = name if scale == 1 else f"{name} ({int(round(scale * 100))}%)"
        cell = "#3e9be0" if abouts.get(name, "").startswith("white glyph") else "#fff"
        items.append((label, w * scale, h * scale, text, cell))
    return compose.sheet(items, columns_width=1800)


def main():
    import make_art
    abouts = {n: a for n, _, _, a, _ in make_art.build_all()}
    pics = read_art()
    os.makedirs(DOCS, exist_ok=True)
    sheet_svg = os.path.join(DOCS, "contact_sheet.svg")
    with open(sheet_svg, "w") as fh:
        fh.write(contact_sheet(pics, abouts))
    to_png(sheet_svg, os.path.join(DOCS, "contact_sheet.png"))
    os.remove(sheet_svg)
    for key, _, fn in layouts.SCREENS:
        svg_path = os.path.join(DOCS, f"mockup_{key}.svg")
        with open(svg_path, "w") as fh:
            fh.write(mockup(fn(), pics))
        to_png(svg_path, os.path.join(DOCS, f"mockup_{key}.png"))
    with open(os.path.join(DOCS, "LAYOUT.md"), "w") as fh:
        fh.write(layout_md(layouts.SCREENS))
    print(f"make_docs: wrote the contact sheet, {len(layouts.SCREENS)} mock-ups and LAYOUT.md to {DOCS}")


if __name__ == "__main__":
    main()
