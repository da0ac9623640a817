"""Food of both shops. Toppings and bun halves share their base's canvas, so
the game stacks them by drawing each picture over the same rectangle."""

import math

from artkit import C, OUT, circle, ellipse, ering, path, picture, rrect, wavy_ring, f

# Donut canvas is 100x100; the donut sits a little low so its glaze reads as raised.
DX, DY, DR, DH = 50, 52, 42, 13


def donut_base(p, fill, shade, spots=None, band=None):
    p.ground(DX, DY + 36, 36, 7, 0.16)
    p.blob(ering(DX, DY, DR, DR * 0.92, DH, DH * 0.85), fill, shade, drop=6)
    if band:
        p.add(f'<ellipse cx="{DX}" cy="{DY}" rx="{DR * 0.66}" ry="{DR * 0.6}" fill="none" stroke="{band}" '
              f'stroke-width="{f(5 * p.sw_scale)}" stroke-opacity="0.5"/>')
    if spots:
        for x, y, r in ((28, 38, 2.5), (70, 34, 2), (76, 62, 3), (30, 70, 2.2), (52, 82, 2), (58, 24, 2.4)):
            p.flat(circle(x, y, r), spots, opacity=0.7)
    p.line(f"M{DX - DH + 2} {DY + 3}q{DH - 2} {6} {2 * DH - 4} 0", sw=2, opacity=0.45)


def donut_raw(p):
    donut_base(p, C["dough"], C["dough_d"], spots="#fff7e6")


def donut_cooked(p):
    donut_base(p, C["fried"], C["fried_d"], band="#ffe0a8")


def donut_burned(p):
    donut_base(p, C["burnt"], C["burnt_d"], spots="#2a1a14")
    p.line("M26 40l8 6l-3 7M70 36l-6 8l5 5M66 72l-7-4l-4 6", sw=2, stroke="#221510", opacity=0.9)
    p.shine(34, 32, 8, 3, opacity=0.2)


def glaze(p, fill, shade):
    p.blob(wavy_ring(DX, DY - 3, 34, DH + 4, 7, 3.2, 0.4), fill, shade, drop=4, hl=0.6)


SPRINKLE_COLOURS = ["#ffffff", C["yellow"], C["mint"], C["sky"], C["pink"], C["tomato"]]


def sprinkles(p):
    i = 0
    for ring_r, count, start in ((22, 11, 0.2), (29.5, 15, 0.0)):
        for k in range(count):
            a = start + 2 * math.pi * k / count
            x = DX + ring_r * math.cos(a)
            y = DY - 3 + ring_r * math.sin(a)
            t = a * 2.3 + k
            dx, dy = 3.2 * math.cos(t), 3.2 * math.sin(t)
            col = SPRINKLE_COLOURS[i % len(SPRINKLE_COLOURS)]
            i += 1
            p.line(f"M{f(x - dx)} {f(y - dy)}L{f(x + dx)} {f(y + dy)}", sw=4.4, stroke=OUT, opacity=0.85)
            p.line(f"M{f(x - dx)} {f(y - dy)}L{f(x + dx)} {f(y + dy)}", sw=2.4, stroke=col)


def marshmallows(p):
    spots = [(-90, 26), (-30, 27), (20, 28), (80, 27), (140, 27), (200, 28), (-60, 20), (50, 20), (170, 20)]
    for k, (deg, r) in enumerate(spots):
        a = math.radians(deg)
        x = DX + r * math.cos(a)
        y = DY - 3 + r * math.sin(a)
        fill = "#ffffff" if k % 2 == 0 else C["pink_l"]
        p.blob(rrect(x - 5, y - 4.5, 10, 9, 3), fill, "#f0d0dc" if k % 2 == 0 else "#f29cc0",
               drop=2, sw=2, hl=0.8)


@picture("donut/raw", 100, 100, "raw dough ring: in the donut box, dropped on a fryer place")
def _raw(p):
    donut_raw(p)


@picture("donut/cooked", 100, 100, "fried donut on a fryer place or tray place")
def _cooked(p):
    donut_cooked(p)


@picture("donut/burned", 100, 100, "overcooked donut; goes in the dustbin")
def _burned(p):
    donut_burned(p)


@picture("donut/glaze_chocolate", 100, 100, "overlay on donut/cooked")
def _gc(p):
    glaze(p, C["choc"], C["choc_d"])


@picture("donut/glaze_strawberry", 100, 100, "overlay on donut/cooked")
def _gs(p):
    glaze(p, C["pink"], C["pink_d"])


@picture("donut/sprinkles", 100, 100, "overlay over donut/glaze_chocolate")
def _spr(p):
    sprinkles(p)


@picture("donut/marshmallows", 100, 100, "overlay over donut/glaze_strawberry")
def _mm(p):
    marshmallows(p)


def shake_cup(p, fancy):
    p.ground(35, 95, 24, 4)
    if fancy:
        # tall sundae glass on a foot
        p.blob(path("M27 84h16l6 10H21z", (21, 84, 28, 10)), C["sky_l"], C["sky"], drop=2, sw=2.5)
        p.blob(path("M31 70h8v16h-8z", (31, 70, 8, 16)), C["sky_l"], C["sky"], drop=1, sw=2.5, hl=0)
        glass = path("M9 38h52l-8 30q-2 6 -8 6h-20q-6 0 -8 -6z", (9, 38, 52, 36))
        stripes = "".join(f'<rect x="{x}" y="36" width="5" height="40" fill="#fff" fill-opacity="0.45" '
                          f'transform="rotate(14 {x} 56)"/>' for x in (14, 28, 42, 56))
        p.blob(glass, C["pink"], C["pink_d"], drop=5, extra=stripes)
        p.line("M12 44q6 8 10 0q6 10 12 0q6 8 12 0q6 10 12 0", sw=3.5, stroke=C["choc"])
    else:
        cup = path("M12 40h46l-6 52q-1 4 -5 4h-24q-4 0 -5 -4z", (12, 40, 46, 56))
        band = '<rect x="0" y="60" width="70" height="9" fill="#fff" fill-opacity="0.55"/>'
        p.blob(cup, C["pink"], C["pink_d"], drop=5, extra=band)
    # straw
    p.blob(path("M40 30l10 -26l6 2l-10 26z", (40, 4, 16, 28)), C["mint"], C["mint_d"], drop=1, sw=2.5, hl=0)
    # whipped cream
    p.blob(path("M10 42q-4 -8 6 -11q0 -10 12 -9q6 -9 16 -2q12 -1 10 10q9 3 5 12z", (6, 18, 58, 24)),
           C["cream"], C["cream_d"], drop=3)
    if fancy:
        for x, y, col in ((22, 30, C["yellow"]), (34, 26, C["mint"]), (46, 32, C["sky"]), (28, 36, C["tomato"])):
            p.line(f"M{x} {y}l4 -1", sw=2.4, stroke=col)
        p.blob(path("M50 28l10 -18l4 2l-10 18z", (50, 10, 14, 20)), C["choc_l"], C["choc"], drop=1, sw=2, hl=0)
    p.blob(circle(35, 20, 6.5), C["tomato"], C["tomato_d"], drop=2, sw=2.5)
    p.line("M36 14q2 -6 7 -9", sw=2)


@picture("donut/shake", 70, 100, "milkshake from the shake machine")
def _shake(p):
    shake_cup(p, False)


@picture("donut/shake_upgraded", 70, 100, "milkshake after the shake machine upgrade")
def _shake2(p):
    shake_cup(p, True)


def churro_stick(p, x1, y1, x2, y2, w=11):
    ang = math.degrees(math.atan2(y2 - y1, x2 - x1))
    length = math.hypot(x2 - x1, y2 - y1)

    def draw():
        ridges = "".join(f'<path d="M{f(t)} -3h-5M{f(t + 3)} 2h-5" stroke="{C["fried_d"]}" stroke-width="1.6" '
                         f'stroke-linecap="round"/>' for t in range(10, int(length) - 4, 7))
        sugar = "".join(f'<circle cx="{f(t)}" cy="{-2 if k % 2 else 1}" r="0.9" fill="#fff"/>'
                        for k, t in enumerate(range(6, int(length) - 3, 5)))
        p.blob(rrect(0, -w / 2, length, w, w / 2), C["fried"], C["fried_d"], drop=2, hl=0.45, extra=ridges + sugar)
    p.group(draw, f"translate({f(x1)} {f(y1)}) rotate({f(ang)})")


def churro_plate(p):
    p.ground(45, 50, 40, 7)
    p.blob(ellipse(45, 44, 41, 11), C["sky_l"], C["sky"], drop=2, hl=0.7)
    p.flat(ellipse(45, 43, 30, 6.5), "#ffffff", opacity=0.6)
    churro_stick(p, 12, 40, 74, 22)
    churro_stick(p, 18, 44, 80, 34)


@picture("donut/churro", 90, 60, "churros on a small plate, from the side machine")
def _churro(p):
    churro_plate(p)


# Burger canvas is 120x80: the patty is centred near the middle so it also
# sits right on a grill place; buns frame it from above and below.

def patty(p, fill, shade, marks=None, dots=None):
    p.blob(path("M16 33q-4 0 -4 6v10q0 6 6 7q42 4 84 0q6 -1 6 -7v-10q0 -6 -4 -6q-44 -6 -88 0z",
                (12, 29, 96, 28)), fill, shade, drop=5)
    if marks:
        p.line("M30 40l8 8M50 39l8 9M70 39l8 9M88 40l6 7", sw=3, stroke=marks, opacity=0.8)
    if dots:
        for x, y in ((26, 44), (44, 38), (62, 45), (80, 40), (94, 46), (36, 50), (72, 51)):
            p.flat(circle(x, y, 1.8), dots, opacity=0.8)


def sausage(p, fill, shade, marks=None, dots=None):
    p.blob(rrect(10, 30, 100, 22, 11), fill, shade, drop=4)
    if marks:
        p.line("M30 33l6 14M48 33l6 14M66 33l6 14M84 33l6 14", sw=2.5, stroke=marks, opacity=0.7)
    if dots:
        for x in (26, 46, 70, 92):
            p.flat(circle(x, 40, 1.6), dots, opacity=0.8)


def bun_bottom(p):
    p.ground(60, 74, 52, 5)
    p.blob(path("M10 55h100q2 0 1 4q-4 14 -16 14h-70q-12 0 -16 -14q-1 -4 1 -4z", (9, 55, 102, 18)),
           C["bun"], C["bun_d"], drop=3, hl=0.3)
    p.flat(rrect(12, 53, 96, 6, 3), C["bun_l"], sw=2)


def bun_top(p):
    p.blob(path("M8 36q0 -30 52 -32q52 2 52 32q0 4 -4 4h-96q-4 0 -4 -4z", (8, 4, 104, 36)),
           C["bun"], C["bun_d"], drop=5)
    for x, y, r in ((36, 16, -30), (56, 11, 0), (76, 15, 25), (46, 24, -10), (68, 23, 15), (88, 26, 30), (26, 28, -40)):
        p.add(f'<ellipse cx="{x}" cy="{y}" rx="3" ry="1.8" fill="#fff8e0" stroke="{OUT}" '
              f'stroke-width="{f(1.2 * p.sw_scale)}" transform="rotate({r} {x} {y})"/>')


def cheese(p):
    p.blob(path("M10 36h100l-4 8l-10 2l-4 12l-6 -12h-22l-6 16l-6 -16h-22l-4 10l-6 -10l-10 -2z",
                (10, 36, 100, 24)), C["cheese"], C["cheese_d"], drop=2, hl=0.6)


def hotdog_bun_bottom(p):
    p.ground(60, 70, 54, 5)
    p.blob(rrect(6, 22, 108, 44, 22), C["bun"], C["bun_d"], drop=4, hl=0.35)
    p.flat(rrect(14, 27, 92, 12, 6), "#d98a3e", opacity=0.6)


def hotdog_bun_top(p):
    p.blob(path("M6 48q0 -4 4 -4q50 6 100 0q4 0 4 4q0 22 -22 22h-64q-22 0 -22 -22z", (6, 44, 108, 26)),
           C["bun"], C["bun_d"], drop=4, hl=0.5)


def ketchup(p):
    pts = []
    for i in range(13):
        x = 16 + i * 7.3
        y = 34 if i % 2 == 0 else 41
        pts.append(f"{f(x)} {y}")
    d = "M" + " L".join(pts)
    p.line(d, sw=6.5, stroke=OUT)
    p.line(d, sw=4, stroke=C["tomato"])
    p.line(d, sw=1.2, stroke="#ffb3a8")


@picture("burger/patty_raw", 120, 80, "raw patty: in the patty box, on a grill place")
def _pr(p):
    patty(p, C["meat"], C["meat_d"], dots=C["meat_l"])


@picture("burger/patty_cooked", 120, 80, "grilled patty on a grill place or over burger/bun_bottom")
def _pc(p):
    patty(p, C["brown"], C["brown_d"], marks=C["brown_d"])


@picture("burger/patty_burned", 120, 80, "overcooked patty; goes in the dustbin")
def _pb(p):
    patty(p, C["burnt"], C["burnt_d"], marks="#221510")


@picture("burger/sausage_raw", 120, 80, "raw sausage: in the sausage box, on a grill place")
def _sr(p):
    sausage(p, C["meat"], C["meat_d"], dots=C["meat_l"])


@picture("burger/sausage_cooked", 120, 80, "grilled sausage on a grill place or in a hot dog bun")
def _sc(p):
    sausage(p, "#c8553d", "#9a3a28", marks="#7a2a1c")


@picture("burger/sausage_burned", 120, 80, "overcooked sausage; goes in the dustbin")
def _sb(p):
    sausage(p, C["burnt"], C["burnt_d"], marks="#221510")


@picture("burger/bun_bottom", 120, 80, "bottom bun on a plate place; patty, cheese and top bun stack over it")
def _bb(p):
    bun_bottom(p)


@picture("burger/bun_top", 120, 80, "top bun, drawn last over the patty (and cheese)")
def _bt(p):
    bun_top(p)


@picture("burger/hotdog_bun_bottom", 120, 80, "back half of a hot dog bun on a plate place")
def _hb(p):
    hotdog_bun_bottom(p)


@picture("burger/hotdog_bun_top", 120, 80, "front half of a hot dog bun, drawn over the sausage; ketchup stays visible")
def _ht(p):
    hotdog_bun_top(p)


@picture("burger/cheese", 120, 80, "melting cheese slice: between patty and top bun")
def _ch(p):
    cheese(p)


@picture("burger/ketchup", 120, 80, "ketchup zigzag over a sausage")
def _ke(p):
    ketchup(p)


def fries(p):
    p.ground(40, 87, 30, 4)
    for x, top, col in ((20, 14, C["yellow"]), (30, 6, C["yellow_l"]), (40, 10, C["yellow"]), (50, 4, C["yellow_l"]),
                        (60, 12, C["yellow"]), (25, 22, C["yellow_d"]), (45, 18, C["yellow_d"]), (56, 22, C["yellow_d"]),
                        (35, 16, C["yellow_l"])):
        p.blob(rrect(x - 4, top, 8, 44, 2), col, C["yellow_d"], drop=0, sw=2.2, hl=0)
    box = path("M8 40q32 8 64 0l-6 44q-1 4 -5 4h-42q-4 0 -5 -4z", (8, 40, 64, 48))
    p.blob(box, C["tomato"], C["tomato_d"], drop=5)
    p.blob(circle(40, 64, 9), C["yellow"], C["yellow_d"], drop=2, sw=2.2)
    p.flat(ellipse(40, 64, 4, 4), "#fff", opacity=0.5)


@picture("burger/fries", 80, 90, "fries carton from the side machine")
def _fr(p):
    fries(p)


def drink_cup(p, fancy):
    p.ground(35, 96, 24, 4)
    body = C["mint"] if fancy else C["tomato"]
    body_d = C["mint_d"] if fancy else C["tomato_d"]
    cup = path("M12 26h46l-6 66q-1 4 -5 4h-24q-4 0 -5 -4z", (12, 26, 46, 70))
    if fancy:
        band = ('<path d="M0 46h70v10h-70z M0 66h70v10h-70z" fill="#fff" fill-opacity="0.6"/>')
    else:
        band = '<path d="M0 52q35 -10 70 0v12q-35 -10 -70 0z" fill="#fff" fill-opacity="0.75"/>'
    # straw first so the lid covers its foot
    p.blob(path("M37 22l4 -14l14 -6l2 4l-12 5l-4 12z", (37, 2, 20, 21)), C["yellow"] if not fancy else C["pink"],
           C["yellow_d"] if not fancy else C["pink_d"], drop=1, sw=2.5, hl=0)
    p.blob(cup, body, body_d, drop=5, extra=band)
    if fancy:
        p.blob(path("M10 28q0 -16 25 -16q25 0 25 16z", (10, 12, 50, 16)), "#ffffff", C["sky_l"], drop=2, hl=0.8)
        p.blob(rrect(7, 24, 56, 8, 4), "#ffffff", C["sky_l"], drop=2, sw=2.5)
        p.flat(circle(35, 72, 6), C["yellow"], sw=2)
    else:
        p.blob(rrect(8, 20, 54, 9, 4.5), "#ffffff", C["grey"], drop=2, sw=2.5)


@picture("burger/drink", 70, 100, "soda cup from the soda machine")
def _dr(p):
    drink_cup(p, False)


@picture("burger/drink_upgraded", 70, 100, "soda cup after the soda machine upgrade")
def _dr2(p):
    drink_cup(p, True)


def cookie(p, cx, cy, r):
    p.blob(circle(cx, cy, r), "#e8b26a", "#c98a45", drop=max(2, r * 0.12))
    for dx, dy, cr in ((-0.4, -0.3, 0.13), (0.3, -0.35, 0.11), (0.05, 0.1, 0.14), (-0.35, 0.35, 0.1),
                       (0.42, 0.25, 0.12), (0.0, -0.6, 0.08)):
        p.flat(circle(cx + dx * r, cy + dy * r, cr * r), C["choc_d"])


def cookie_on_plate(p):
    p.ground(32, 52, 26, 5)
    p.blob(ellipse(32, 47, 29, 10), C["mint_l"], C["mint"], drop=2, hl=0.6)
    cookie(p, 32, 34, 20)


# Recipe icons: the same food drawings, shrunk onto a 64x64 canvas.

def shrink(p, fn, scale, dx, dy, outline=1.0):
    p.group(fn, f"translate({f(dx)} {f(dy)}) scale({f(scale)})", scale, outline)


ICON_OUTLINE = 0.8  # recipe icons are small: a slightly finer outline keeps the toppings readable


def icon_donut(p, layers):
    def draw():
        donut_cooked(p)
        for layer in layers:
            layer(p)
    shrink(p, draw, 0.66, -1, -2.5, ICON_OUTLINE)


def icon_burger(p, with_cheese):
    def draw():
        bun_bottom(p)
        patty(p, C["brown"], C["brown_d"], marks=C["brown_d"])
        if with_cheese:
            cheese(p)
        bun_top(p)
    shrink(p, draw, 0.52, 0.8, 11, ICON_OUTLINE)


def icon_hotdog(p, with_ketchup):
    def draw():
        hotdog_bun_bottom(p)
        sausage(p, "#c8553d", "#9a3a28", marks="#7a2a1c")
        if with_ketchup:
            ketchup(p)
        hotdog_bun_top(p)
    shrink(p, draw, 0.52, 0.8, 11, ICON_OUTLINE)


@picture("icons/donut", 64, 64, "recipe: plain fried donut")
def _i1(p):
    icon_donut(p, [])


@picture("icons/donut_chocolate", 64, 64, "recipe: chocolate glazed donut")
def _i2(p):
    icon_donut(p, [lambda q: glaze(q, C["choc"], C["choc_d"])])


@picture("icons/donut_strawberry", 64, 64, "recipe: strawberry glazed donut")
def _i3(p):
    icon_donut(p, [lambda q: glaze(q, C["pink"], C["pink_d"])])


@picture("icons/donut_strawberry_marshmallows", 64, 64, "recipe: strawberry donut with marshmallows")
def _i4(p):
    icon_donut(p, [lambda q: glaze(q, C["pink"], C["pink_d"]), marshmallows])


@picture("icons/donut_chocolate_sprinkles", 64, 64, "recipe: chocolate donut with sprinkles")
def _i5(p):
    icon_donut(p, [lambda q: glaze(q, C["choc"], C["choc_d"]), sprinkles])


@picture("icons/shake", 64, 64, "recipe: milkshake")
def _i6(p):
    shrink(p, lambda: shake_cup(p, False), 0.62, 10.3, 1, ICON_OUTLINE)


@picture("icons/churro", 64, 64, "recipe: churros")
def _i7(p):
    shrink(p, lambda: churro_plate(p), 0.7, 0.5, 12, ICON_OUTLINE)


@picture("icons/burger", 64, 64, "recipe: burger")
def _i8(p):
    icon_burger(p, False)


@picture("icons/burger_cheese", 64, 64, "recipe: cheeseburger")
def _i9(p):
    icon_burger(p, True)


@picture("icons/hotdog", 64, 64, "recipe: hot dog")
def _i10(p):
    icon_hotdog(p, False)


@picture("icons/hotdog_ketchup", 64, 64, "recipe: hot dog with ketchup")
def _i11(p):
    icon_hotdog(p, True)


@picture("icons/drink", 64, 64, "recipe: soda")
def _i12(p):
    shrink(p, lambda: drink_cup(p, False), 0.62, 10.3, 1, ICON_OUTLINE)


@picture("icons/fries", 64, 64, "recipe: fries")
def _i13(p):
    shrink(p, lambda: fries(p), 0.68, 4.8, 1.5, ICON_OUTLINE)


@picture("icons/cookie", 64, 64, "recipe bubble bonus: cookie")
def _i14(p):
    cookie_on_plate(p)


@picture("kitchen/cookie", 64, 64, "cookie on a small plate beside a recipe bubble; refills patience")
def _ck(p):
    cookie_on_plate(p)
