"""Backgrounds, the logo and the shop signs of the level selection."""

import math

from artkit import C, OUT, circle, ellipse, path, picture, rrect, round_star, f
import food

FONT = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"


def text_path(s, size, cx, baseline, spacing=0.0):
    """Outline of `s` in the game's rounded font, centred on cx, as SVG path data.

    The logo is the one picture with lettering, so it is turned into paths
    here and does not depend on fonts where the game runs.
    """
    try:
        from fontTools.pens.svgPathPen import SVGPathPen
        from fontTools.pens.transformPen import TransformPen
        from fontTools.ttLib import TTFont
    except ImportError as e:
        raise SystemExit("make_art: the logo needs fontTools (Debian package python3-fonttools): " + str(e))
    try:
        font = TTFont(FONT)
    except OSError as e:
        raise SystemExit(f"make_art: cannot read the logo font {FONT}: {e}")
    glyphs = font.getGlyphSet()
    cmap = font.getBestCmap()
    scale = size / font["head"].unitsPerEm
    names = []
    for ch in s:
        if ord(ch) not in cmap:
            raise SystemExit(f"make_art: the logo font {FONT} has no glyph for {ch!r}")
        names.append(cmap[ord(ch)])
    width = sum(glyphs[n].width for n in names) * scale + spacing * (len(names) - 1)
    x = cx - width / 2
    out = []
    for n in names:
        pen = SVGPathPen(glyphs)
        glyphs[n].draw(TransformPen(pen, (scale, 0, 0, -scale, x, baseline)))
        out.append(pen.getCommands())
        x += glyphs[n].width * scale + spacing
    return "".join(out), width


def logo_word(p, s, size, cx, baseline, fill_top, fill_bottom, spacing=2):
    d, width = text_path(s, size, cx, baseline, spacing)
    sid = p.uid("word")
    p.defs.append(f'<path id="{sid}" d="{d}"/>')
    grad = p.grad([(0, fill_top), (1, fill_bottom)])
    ref = f'xlink:href="#{sid}"'
    p.add(f'<use {ref} fill="{OUT}" stroke="{OUT}" stroke-width="12" stroke-linejoin="round" transform="translate(0 6)"/>')
    p.add(f'<use {ref} fill="#ffffff" stroke="{OUT}" stroke-width="12" stroke-linejoin="round"/>')
    p.add(f'<use {ref} fill="{grad}" stroke="#ffffff" stroke-width="3" stroke-linejoin="round"/>')
    return width


@picture("ui/logo", 600, 220, "the game's title lettering with a donut and a burger (main menu)")
def _logo(p):
    def donut():
        food.donut_cooked(p)
        food.glaze(p, C["pink"], C["pink_d"])
        food.sprinkles(p)
    food.shrink(p, donut, 1.25, 4, 40)
    logo_word(p, "Snack", 100, 306, 98, C["pink"], C["pink_d"])
    logo_word(p, "Shift", 100, 300, 196, C["yellow"], C["orange"])

    def burger():
        food.bun_bottom(p)
        food.patty(p, C["brown"], C["brown_d"], marks=C["brown_d"])
        food.cheese(p)
        food.bun_top(p)
    food.shrink(p, lambda: p.group(burger, "rotate(8 60 40)"), 1.1, 462, 96)
    for x, y, r in ((132, 24, 12), (470, 40, 9), (570, 206, 10), (30, 190, 8)):
        p.blob(round_star(x, y, r, r * 0.42), C["yellow"], C["yellow_d"], drop=1, sw=2.5, hl=0)


def sign(p, board, board_d, awning, fn, scale, dx, dy):
    p.ground(150, 192, 120, 7, 0.2)
    for x in (60, 240):
        p.blob(rrect(x - 8, 150, 16, 42, 4), C["choc_l"], C["choc"], drop=0, hl=0, sw=2.5)
    p.blob(rrect(16, 34, 268, 132, 30), board, board_d, drop=8)
    p.flat(rrect(30, 54, 240, 100, 22), "#ffffff", opacity=0.35)
    stripes = "".join(f'<rect x="{x}" y="0" width="30" height="60" fill="#ffffff"/>' for x in range(10, 300, 60))
    aw = path("M10 12q0 -8 8 -8h264q8 0 8 8v22" + "".join("q-17.5 20 -35 0" for _ in range(8)) + "z",
              (10, 4, 280, 50))
    p.blob(aw, awning, None, hl=0.35, extra=stripes)
    food.shrink(p, fn, scale, dx, dy)
    for x, y in ((48, 110), (252, 110)):
        p.blob(round_star(x, y, 13, 5.5), C["yellow"], C["yellow_d"], drop=1, sw=2.5, hl=0)


@picture("ui/entry_donut", 300, 200, "donut shop sign at the start of its row on the level selection")
def _ed(p):
    def donut():
        food.donut_cooked(p)
        food.glaze(p, C["pink"], C["pink_d"])
        food.sprinkles(p)
    sign(p, C["pink_l"], C["pink"], C["pink"], donut, 1.05, 97.5, 46)


@picture("ui/entry_burger", 300, 200, "burger shop sign at the start of its row on the level selection")
def _eb(p):
    def burger():
        food.bun_bottom(p)
        food.patty(p, C["brown"], C["brown_d"], marks=C["brown_d"])
        food.cheese(p)
        food.bun_top(p)
    sign(p, C["yellow_l"], C["yellow"], C["tomato"], burger, 1.15, 81, 56)


def stripes_v(p, x0, y0, w, h, step, colour, opacity):
    d = "".join(f"M{x} {y0}h{step / 2}v{h}h{-step / 2}z" for x in range(x0, x0 + w, step))
    p.add(f'<path d="{d}" fill="{colour}" fill-opacity="{f(opacity)}"/>')


def tiles(p, y0, h, size, a, b, grout):
    p.add(f'<rect x="0" y="{y0}" width="1280" height="{h}" fill="{a}"/>')
    d = ""
    for row, y in enumerate(range(y0, y0 + h, size)):
        for col, x in enumerate(range(0, 1280, size)):
            if (row + col) % 2:
                d += f"M{x} {y}h{size}v{size}h{-size}z"
    p.add(f'<path d="{d}" fill="{b}"/>')
    lines = "".join(f"M0 {y}H1280" for y in range(y0, y0 + h, size))
    lines += "".join(f"M{x} {y0}v{h}" for x in range(0, 1280, size))
    p.add(f'<path d="{lines}" stroke="{grout}" stroke-width="2" fill="none"/>')


WINDOW_X = (213, 640, 1067)


def shop_bg(p, wall, wall_stripe, tile_a, tile_b, grout, top, top_d, trim, deco, band):
    p.add(f'<rect width="1280" height="720" fill="{wall}"/>')
    stripes_v(p, 0, 0, 1280, 380, 48, wall_stripe, 0.35)
    # the wall ornaments hang between the windows
    for x in (426, 853):
        deco(x, 200)
    tiles(p, 380, 170, 34, tile_a, tile_b, grout)
    p.add(f'<rect x="0" y="376" width="1280" height="10" fill="{trim}"/>')
    p.add(f'<rect x="0" y="540" width="1280" height="180" fill="{top}"/>')
    p.add(f'<rect x="0" y="540" width="1280" height="14" fill="{top_d}"/>')
    p.add(f'<rect x="0" y="538" width="1280" height="4" fill="{OUT}" fill-opacity="0.5"/>')
    p.add(f'<rect x="0" y="556" width="1280" height="4" fill="#ffffff" fill-opacity="0.35"/>')
    # the top bar sits on a darker valance so white numbers and glyphs read on it
    d = "M0 0H1280V54" + "".join("q-20 14 -40 0" for _ in range(32)) + "z"
    p.add(f'<path d="{d}" fill="{OUT}" fill-opacity="0.25" transform="translate(0 4)"/>')
    p.add(f'<path d="{d}" fill="{band}" stroke="{OUT}" stroke-width="3"/>')
    p.add(f'<rect x="0" y="0" width="1280" height="6" fill="#ffffff" fill-opacity="0.25"/>')


def wall_badge(p, ring, inner):
    """A framed star on the wall between windows: pattern, not a kitchen item."""
    def deco(x, y):
        p.flat(circle(x, y, 40), "#ffffff", sw=2.5, stroke=ring)
        p.flat(round_star(x, y, 22, 10), inner, sw=2.5, stroke=ring)
    return deco


@picture("bg/donut_shop", 1280, 720, "donut shop background behind windows, counter and kitchen")
def _bgd(p):
    shop_bg(p, C["pink_l"], "#ffffff", C["mint_l"], "#a8ecd6", "#8fdcc2", C["cream"], C["cream_d"],
            C["pink_d"], wall_badge(p, C["pink"], C["pink_l"]), C["pink_d"])


@picture("bg/burger_shop", 1280, 720, "burger shop background behind windows, counter and kitchen")
def _bgb(p):
    shop_bg(p, C["yellow_l"], C["yellow"], "#ffffff", "#ffd6cf", "#f2b8ae", C["steel"], C["steel_d"],
            C["tomato_d"], wall_badge(p, C["yellow_d"], C["yellow_l"]), C["tomato"])


def sunburst(p, cx, cy, colour, opacity, n=18):
    d = ""
    for i in range(n):
        a1 = 2 * math.pi * i / n
        a2 = a1 + math.pi / n
        d += (f"M{cx} {cy}L{f(cx + 900 * math.cos(a1))} {f(cy + 900 * math.sin(a1))}"
              f"L{f(cx + 900 * math.cos(a2))} {f(cy + 900 * math.sin(a2))}z")
    p.add(f'<path d="{d}" fill="{colour}" fill-opacity="{f(opacity)}"/>')


def cloud(p, x, y, s):
    p.blob(path(f"M{f(x - 60 * s)} {f(y + 20 * s)}q{f(-10 * s)} {f(-34 * s)} {f(28 * s)} {f(-30 * s)}"
                f"q{f(10 * s)} {f(-34 * s)} {f(46 * s)} {f(-24 * s)}q{f(30 * s)} {f(-12 * s)} {f(44 * s)} {f(20 * s)}"
                f"q{f(34 * s)} {f(4 * s)} {f(22 * s)} {f(34 * s)}z",
                (x - 66 * s, y - 40 * s, 146 * s, 60 * s)), "#ffffff", C["sky_l"], drop=6 * s, hl=0, sw=3)


def hill(p, d, fill, shade, drop):
    """A hill running off the bottom of the screen, with a light rim along its crest."""
    p.add(f'<path d="{d}" fill="{shade}"/>')
    p.add(f'<path d="{d}" fill="{fill}" transform="translate(0 {drop})"/>')
    p.add(f'<path d="{d}" fill="none" stroke="{OUT}" stroke-width="3" stroke-linejoin="round"/>')


@picture("bg/menu", 1280, 720, "main menu background: logo at the top, buttons in the middle")
def _bgm(p):
    sky = p.grad([(0, "#8fd3ff"), (1, "#dff3ff")])
    p.add(f'<rect width="1280" height="720" fill="{sky}"/>')
    sunburst(p, 640, 240, "#ffffff", 0.22)
    for x, y, s in ((150, 130, 1.0), (1110, 100, 0.8), (1000, 330, 0.6), (260, 380, 0.7)):
        cloud(p, x, y, s)
    hill(p, "M-10 620q320 -90 660 -20q330 -80 640 10v140h-1300z", C["mint"], C["mint_l"], 8)
    hill(p, "M-10 670q400 -60 700 0q300 -50 600 0v80h-1300z", C["pink_l"], "#ffe4f0", 6)

    def d():
        food.donut_cooked(p)
        food.glaze(p, C["pink"], C["pink_d"])
        food.sprinkles(p)

    def b():
        food.bun_bottom(p)
        food.patty(p, C["brown"], C["brown_d"], marks=C["brown_d"])
        food.cheese(p)
        food.bun_top(p)
    food.shrink(p, lambda: p.group(d, "rotate(-12 50 50)"), 1.2, 240, 523)
    food.shrink(p, lambda: p.group(b, "rotate(10 60 40)"), 1.1, 924, 556)
    food.shrink(p, lambda: food.shake_cup(p, False), 1.0, 385, 562)
    food.shrink(p, lambda: food.fries(p), 1.0, 820, 560)


@picture("bg/selection", 1280, 720, "level selection background: a donut row band over a burger row band")
def _bgs(p):
    p.add(f'<rect width="1280" height="720" fill="{C["cream"]}"/>')
    d = "".join(f"M{x} 0l60 0l-720 720l-60 0z" for x in range(0, 2000, 120))
    p.add(f'<path d="{d}" fill="{C["cream_d"]}" fill-opacity="0.4"/>')
    p.blob(rrect(24, 118, 1232, 272, 36), C["pink_l"], C["pink"], drop=8, hl=0)
    p.blob(rrect(24, 406, 1232, 290, 36), C["yellow_l"], C["yellow"], drop=8, hl=0)
    for x in range(90, 1280, 180):
        p.flat(circle(x, 254, 40), "#ffffff", opacity=0.25)
        p.flat(circle(x + 90, 551, 40), "#ffffff", opacity=0.3)
