"""Places finished pictures inside a bigger SVG (contact sheet, screen mock-ups).

Each copy is inlined as a nested <svg> with its ids renamed, so many copies of
the same picture can share one document and the result converts anywhere.
"""

import re

from artkit import f

_counter = [0]


def inline(text, cx, cy, w, h, opacity=None, flip=False):
    """The picture `text` drawn with its centre at (cx, cy) and size w x h."""
    _counter[0] += 1
    tag = f"i{_counter[0]}_"
    body = text[text.index("<svg"):]
    body = re.sub(r'id="([^"]+)"', lambda m: f'id="{tag}{m.group(1)}"', body)
    body = re.sub(r'url\(#([^)]+)\)', lambda m: f'url(#{tag}{m.group(1)})', body)
    body = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{tag}{m.group(1)}"', body)
    vb = re.search(r'viewBox="([^"]+)"', body).group(1)
    end = body.index(">")
    inner = body[end + 1:body.rindex("</svg>")]
    x = cx - w / 2
    y = cy - h / 2
    el = (f'<svg x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" viewBox="{vb}" '
          f'preserveAspectRatio="none">{inner}</svg>')
    if flip:
        el = f'<g transform="translate({f(2 * cx)} 0) scale(-1 1)">{el}</g>'
    if opacity is not None:
        el = f'<g opacity="{f(opacity)}">{el}</g>'
    return el


def text(x, y, s, size=14, fill="#4a2818", anchor="middle", bold=True, stroke=None):
    w = "bold" if bold else "normal"
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    base = (f'x="{f(x)}" y="{f(y)}" font-family="Comfortaa" font-weight="{w}" font-size="{f(size)}" '
            f'text-anchor="{anchor}"')
    out = ""
    if stroke:
        out = f'<text {base} fill="{stroke}" stroke="{stroke}" stroke-width="4" stroke-linejoin="round">{s}</text>'
    return out + f'<text {base} fill="{fill}">{s}</text>'


def document(w, h, body, background=None):
    bg = f'<rect width="{f(w)}" height="{f(h)}" fill="{background}"/>' if background else ""
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<svg xmlns="http://www.w3.org/2000/svg" '
            f'xmlns:xlink="http://www.w3.org/1999/xlink" version="1.1" width="{f(w)}" height="{f(h)}" '
            f'viewBox="0 0 {f(w)} {f(h)}">{bg}{body}</svg>\n')


def sheet(pics, columns_width=1600, scale=1.0, background="#efe7f2"):
    """A labelled grid of pictures at natural size (times `scale`).

    An item whose name is None is a heading that starts a new row.
    """
    x = y = 16
    row_h = 0
    parts = []
    for item in pics:
        name, w, h, text_svg = item[:4]
        if name is None:
            y += row_h + (24 if parts else 0)
            parts.append(text(16, y + 22, text_svg, size=22, anchor="start"))
            x = 16
            y += 34
            row_h = 0
            continue
        cell = item[4] if len(item) > 4 else "#fff"
        dw, dh = w * scale, h * scale
        cell_w = max(dw, len(name) * 6.4, 64) + 16
        cell_h = dh + 30
        if x + cell_w > columns_width:
            x = 16
            y += row_h + 10
            row_h = 0
        parts.append(f'<rect x="{f(x)}" y="{f(y)}" width="{f(cell_w)}" height="{f(cell_h)}" rx="8" fill="{cell}" '
                     f'fill-opacity="0.7" stroke="#d8c8dc"/>')
        parts.append(inline(text_svg, x + cell_w / 2, y + 6 + dh / 2, dw, dh))
        parts.append(text(x + cell_w / 2, y + cell_h - 8, name, size=11))
        x += cell_w + 10
        row_h = max(row_h, cell_h)
    return document(columns_width, y + row_h + 16, "".join(parts), background)
