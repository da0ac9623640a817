"""Shared palette and drawing helpers for the game's SVG pictures.

Every picture is built from "blobs": a flat fill, one soft shade along the
lower edge, one light highlight near the top left, and a dark warm outline of
the same width everywhere, so all the art reads as one family.
"""

import math

OUT = "#4a2818"      # the warm dark outline used by every picture
SW = 3.0             # outline width in logical pixels at drawn size
SW_THIN = 2.0        # inner details: seams, grill marks, sprinkles

C = {
    "pink": "#ff7eb6", "pink_d": "#e0508f", "pink_l": "#ffc2dc",
    "cream": "#fff3da", "cream_d": "#f2d7a6",
    "choc": "#7b4a2d", "choc_d": "#57301b", "choc_l": "#a86c45",
    "mint": "#7fe3c2", "mint_d": "#3fb894", "mint_l": "#c4f5e4",
    "sky": "#7cc8ff", "sky_d": "#3e9be0", "sky_l": "#c9e9ff",
    "yellow": "#ffd54a", "yellow_d": "#f0a820", "yellow_l": "#fff0a8",
    "tomato": "#ff5a4a", "tomato_d": "#d63a2f", "tomato_l": "#ff9d8f",
    "orange": "#ff9a3c", "orange_d": "#e06f1a",
    "green": "#6cd65a", "green_d": "#3ea838", "green_l": "#b6f0a4",
    "purple": "#b48cff", "purple_d": "#8a5ee0",
    "dough": "#f8d9a4", "dough_d": "#e6b676",
    "fried": "#eaa24e", "fried_d": "#c47a30",
    "burnt": "#4d352b", "burnt_d": "#33221b",
    "steel": "#dfe6ee", "steel_d": "#aab6c4", "steel_dd": "#7d8a9a",
    "gold": "#ffc93c", "gold_d": "#e39a14",
    "white": "#ffffff", "grey": "#c9c3bd", "grey_d": "#9a928b",
    "meat": "#e8707a", "meat_d": "#c64f5c", "meat_l": "#f7a2aa",
    "brown": "#9c5a32", "brown_d": "#71391c",
    "bun": "#f2a85a", "bun_d": "#d58436", "bun_l": "#ffd49a",
    "cheese": "#ffcc33", "cheese_d": "#eca20f",
}


def f(v):
    """Short number text: keeps files small."""
    r = round(v, 2)
    if r == int(r):
        return str(int(r))
    return str(r)


class Shape:
    """A shape element without paint, plus its bounding box for highlights."""

    def __init__(self, el, box, rr=None):
        self.el = el
        self.box = box  # (x, y, w, h)
        self.rr = rr    # (x, y, w, h, r) for rounded rectangles: they can be shaded without a clip


def circle(cx, cy, r):
    return Shape(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"', (cx - r, cy - r, 2 * r, 2 * r))


def ellipse(cx, cy, rx, ry):
    return Shape(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}"',
                 (cx - rx, cy - ry, 2 * rx, 2 * ry))


def rrect(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return Shape(f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}"', (x, y, w, h),
                 (x, y, w, h, r))


def path(d, box):
    return Shape(f'<path d="{d}"', box)


def poly(pts):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in pts) + "Z"
    return Shape(f'<path d="{d}"', (min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys)))


def ring(cx, cy, r_out, r_in):
    d = (f"M{f(cx - r_out)} {f(cy)}a{f(r_out)} {f(r_out)} 0 1 0 {f(2 * r_out)} 0"
         f"a{f(r_out)} {f(r_out)} 0 1 0 {f(-2 * r_out)} 0Z"
         f"M{f(cx - r_in)} {f(cy)}a{f(r_in)} {f(r_in)} 0 1 1 {f(2 * r_in)} 0"
         f"a{f(r_in)} {f(r_in)} 0 1 1 {f(-2 * r_in)} 0Z")
    return Shape(f'<path fill-rule="evenodd" clip-rule="evenodd" d="{d}"', (cx - r_out, cy - r_out, 2 * r_out, 2 * r_out))


def ering(cx, cy, rx, ry, irx, iry):
    d = (f"M{f(cx - rx)} {f(cy)}a{f(rx)} {f(ry)} 0 1 0 {f(2 * rx)} 0"
         f"a{f(rx)} {f(ry)} 0 1 0 {f(-2 * rx)} 0Z"
         f"M{f(cx - irx)} {f(cy)}a{f(irx)} {f(iry)} 0 1 1 {f(2 * irx)} 0"
         f"a{f(irx)} {f(iry)} 0 1 1 {f(-2 * irx)} 0Z")
    return Shape(f'<path fill-rule="evenodd" clip-rule="evenodd" d="{d}"', (cx - rx, cy - ry, 2 * rx, 2 * ry))


def wavy_ring(cx, cy, r_out, r_in, waves, amp, phase=0.0, steps=72):
    """A glaze-like ring whose outer edge wobbles; the inner edge is round."""
    pts = []
    for i in range(steps):
        a = 2 * math.pi * i / steps
        r = r_out + amp * math.sin(waves * a + phase)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in pts) + "Z"
    d += (f"M{f(cx - r_in)} {f(cy)}a{f(r_in)} {f(r_in)} 0 1 1 {f(2 * r_in)} 0"
          f"a{f(r_in)} {f(r_in)} 0 1 1 {f(-2 * r_in)} 0Z")
    r = r_out + amp
    return Shape(f'<path fill-rule="evenodd" clip-rule="evenodd" d="{d}"', (cx - r, cy - r, 2 * r, 2 * r))


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def round_star(cx, cy, r_out, r_in, n=5, rot=-90, round_r=None):
    """A star with softened tips (quadratic corners), friendlier than a sharp one."""
    pts = star_points(cx, cy, r_out, r_in, n, rot)
    k = 0.22 if round_r is None else round_r
    d = ""
    m = len(pts)
    for i in range(m):
        p0 = pts[i - 1]
        p1 = pts[i]
        p2 = pts[(i + 1) % m]
        a = (p1[0] + (p0[0] - p1[0]) * k, p1[1] + (p0[1] - p1[1]) * k)
        b = (p1[0] + (p2[0] - p1[0]) * k, p1[1] + (p2[1] - p1[1]) * k)
        d += ("M" if i == 0 else "L") + f"{f(a[0])} {f(a[1])}Q{f(p1[0])} {f(p1[1])} {f(b[0])} {f(b[1])}"
    d += "Z"
    return Shape(f'<path d="{d}"', (cx - r_out, cy - r_out, 2 * r_out, 2 * r_out))


def heart(cx, cy, s):
    """Heart about 2s wide, centred on (cx, cy)."""
    d = (f"M{f(cx)} {f(cy + s * 0.95)}"
         f"C{f(cx - s * 0.35)} {f(cy + s * 0.65)} {f(cx - s * 1.05)} {f(cy + s * 0.2)} {f(cx - s * 1.0)} {f(cy - s * 0.3)}"
         f"C{f(cx - s * 0.95)} {f(cy - s * 0.85)} {f(cx - s * 0.25)} {f(cy - s * 1.0)} {f(cx)} {f(cy - s * 0.45)}"
         f"C{f(cx + s * 0.25)} {f(cy - s * 1.0)} {f(cx + s * 0.95)} {f(cy - s * 0.85)} {f(cx + s * 1.0)} {f(cy - s * 0.3)}"
         f"C{f(cx + s * 1.05)} {f(cy + s * 0.2)} {f(cx + s * 0.35)} {f(cy + s * 0.65)} {f(cx)} {f(cy + s * 0.95)}Z")
    return Shape(f'<path d="{d}"', (cx - s, cy - s, 2 * s, 2 * s))


REGISTRY = []


def picture(name, w, h, about):
    """Registers a drawing function as the picture `name` of natural size w x h."""
    def deco(fn):
        REGISTRY.append((name, w, h, about, fn))
        return fn
    return deco


def highlight(box, opacity):
    """The one light highlight of the house style: a tilted ellipse near the top left of `box`."""
    bx, by, bw, bh = box
    hx = bx + bw * 0.3
    hy = by + bh * 0.24
    return (f'<ellipse cx="{f(hx)}" cy="{f(hy)}" rx="{f(bw * 0.17)}" ry="{f(max(bh * 0.08, 1.5))}" '
            f'fill="#fff" fill-opacity="{f(opacity)}" transform="rotate(-22 {f(hx)} {f(hy)})"/>')


class Pic:
    """One SVG document being drawn; `svg()` gives the finished file text."""

    def __init__(self, name, w, h, about=""):
        self.name = name
        self.w = w
        self.h = h
        self.about = about
        self.defs = []
        self.items = []
        self.n = 0
        self.prefix = name.replace("/", "_")
        self.sw_scale = 1.0  # >1 while drawing a shrunken copy, so outlines keep their drawn width

    def uid(self, kind):
        self.n += 1
        return f"{self.prefix}_{kind}{self.n}"

    def add(self, *els):
        self.items.extend(els)

    def grad(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid("g")
        s = "".join(self._stop(o, c) for o, c in stops)
        self.defs.append(f'<linearGradient id="{gid}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}">{s}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self.uid("r")
        s = "".join(self._stop(o, c) for o, c in stops)
        self.defs.append(f'<radialGradient id="{gid}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}">{s}</radialGradient>')
        return f"url(#{gid})"

    @staticmethod
    def _stop(o, c):
        if isinstance(c, tuple):
            return f'<stop offset="{f(o)}" stop-color="{c[0]}" stop-opacity="{f(c[1])}"/>'
        return f'<stop offset="{f(o)}" stop-color="{c}"/>'

    def define(self, shape):
        sid = self.uid("s")
        self.defs.append(f'{shape.el} id="{sid}"/>')
        return sid

    def clip(self, shape):
        cid = self.uid("c")
        self.defs.append(f'<clipPath id="{cid}">{shape.el}/></clipPath>')
        return cid

    def blob(self, shape, fill, shade=None, hl=0.5, sw=None, stroke=OUT, drop=None, hl_box=None,
             extra="", opacity=None):
        """The house style: fill, lower shade, highlight, outline.

        `drop` is how far the lit part is lifted above the shade (default: a
        share of the height, so small things get a thin shade).
        `extra` is more markup drawn inside the shape's clip, before the outline.
        """
        x, y, w, h = shape.box
        sw = (SW if sw is None else sw) * self.sw_scale
        if shape.rr and not extra:
            return self._slab(shape, fill, shade, hl, sw, stroke, drop, opacity, hl_box)
        sid = self.define(shape)
        parts = []
        need_clip = shade is not None or hl or extra
        cid = None
        if need_clip:
            cid = self.uid("c")
            self.defs.append(f'<clipPath id="{cid}"><use xlink:href="#{sid}"/></clipPath>')
        if shade is not None:
            parts.append(f'<use xlink:href="#{sid}" fill="{shade}"/>')
            d = drop if drop is not None else max(2.0, min(h * 0.12, 8.0))
            inner = f'<use xlink:href="#{sid}" fill="{fill}" transform="translate(0 {f(-d)})"/>'
        else:
            parts.append(f'<use xlink:href="#{sid}" fill="{fill}"/>')
            inner = ""
        if hl:
            inner += highlight(hl_box if hl_box else (x, y, w, h), hl)
        inner += extra
        if inner:
            parts.append(f'<g clip-path="url(#{cid})">{inner}</g>')
        if sw:
            parts.append(f'<use xlink:href="#{sid}" fill="none" stroke="{stroke}" stroke-width="{f(sw)}" '
                         f'stroke-linejoin="round"/>')
        g = "".join(parts)
        if opacity is not None:
            g = f'<g opacity="{f(opacity)}">{g}</g>'
        self.items.append(g)
        return sid

    def _slab(self, shape, fill, shade, hl, sw, stroke, drop, opacity, hl_box=None):
        """blob() for a rounded rectangle: the lit part is a shorter copy, so no clip is needed."""
        x, y, w, h, r = shape.rr
        parts = []
        if shade is not None:
            d = drop if drop is not None else max(2.0, min(h * 0.12, 8.0))
            parts.append(f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" fill="{shade}"/>')
            lh = h - d
            parts.append(f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(lh)}" rx="{f(min(r, lh / 2))}" '
                         f'fill="{fill}"/>')
        else:
            parts.append(f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" fill="{fill}"/>')
        if hl:
            parts.append(highlight(hl_box if hl_box else (x, y, w, h), hl))
        if sw:
            parts.append(f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" fill="none" '
                         f'stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round"/>')
        g = "".join(parts)
        if opacity is not None:
            g = f'<g opacity="{f(opacity)}">{g}</g>'
        self.items.append(g)
        return None

    def flat(self, shape, fill, sw=0, stroke=OUT, opacity=None, extra_attr=""):
        """A plain shape: details that need no shade of their own."""
        a = f' fill="{fill}"'
        sw *= self.sw_scale
        if sw:
            a += f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" stroke-linecap="round"'
        if opacity is not None:
            # per-paint opacity: a whole-element opacity would need an offscreen layer
            a += f' fill-opacity="{f(opacity)}"'
            if sw:
                a += f' stroke-opacity="{f(opacity)}"'
        self.items.append(f"{shape.el}{a}{extra_attr}/>")

    def line(self, d, sw=None, stroke=OUT, opacity=None, cap="round"):
        sw = (SW_THIN if sw is None else sw) * self.sw_scale
        o = f' stroke-opacity="{f(opacity)}"' if opacity is not None else ""
        self.items.append(f'<path d="{d}" fill="none" stroke="{stroke}" stroke-width="{f(sw)}" '
                          f'stroke-linecap="{cap}" stroke-linejoin="round"{o}/>')

    def ground(self, cx, cy, rx, ry, opacity=0.18):
        """Soft contact shadow under an object standing on a surface."""
        self.items.append(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="#3a1d10" '
                          f'fill-opacity="{f(opacity)}"/>')

    def shine(self, cx, cy, rx, ry, rot=-22, opacity=0.55):
        self.items.append(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="#fff" '
                          f'fill-opacity="{f(opacity)}" transform="rotate({f(rot)} {f(cx)} {f(cy)})"/>')

    def group(self, fn, transform, scale=1.0, outline=1.0):
        """Draw what `fn` adds inside one transformed group.

        `scale` is the group's size factor, so outlines inside stay the
        house width on screen (times `outline`, for small icons).
        """
        start = len(self.items)
        old = self.sw_scale
        self.sw_scale = old * outline / scale
        fn()
        self.sw_scale = old
        inner = "".join(self.items[start:])
        del self.items[start:]
        self.items.append(f'<g transform="{transform}">{inner}</g>')

    def svg(self):
        head = (f'<?xml version="1.0" encoding="UTF-8"?>\n'
                f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                f'version="1.1" width="{f(self.w)}" height="{f(self.h)}" viewBox="0 0 {f(self.w)} {f(self.h)}">\n')
        defs = f"<defs>{''.join(self.defs)}</defs>\n" if self.defs else ""
        return head + defs + "\n".join(self.items) + "\n</svg>\n"
