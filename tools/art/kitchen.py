"""Kitchen equipment of both shops."""

import math

from artkit import C, OUT, circle, ellipse, path, picture, poly, rrect, round_star, f
import food

# Place centres on the 420x150 fryer/grill canvas and the 440x130 trays;
# docs/art/LAYOUT.md gives the same numbers as offsets from the centre.
COOK_PLACES_X = [60, 160, 260, 360]
COOK_PLACE_Y = 56
COOK_BAR_Y = 129
TRAY_PLACES_X = [55, 165, 275, 385]
TRAY_PLACE_Y = 62


def scallop(cx, cy, rx, ry, n, amp):
    pts = []
    steps = n * 6
    for i in range(steps):
        a = 2 * math.pi * i / steps
        k = 1 + amp * abs(math.sin(n * a / 2))
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return poly(pts)


def flame(p, x, base, h, w, outer=None, inner=None):
    outer = outer or C["orange"]
    inner = inner or C["yellow"]
    d = (f"M{f(x - w / 2)} {f(base)}q{f(-w * 0.1)} {f(-h * 0.55)} {f(w / 2)} {f(-h)}"
         f"q{f(w * 0.6)} {f(h * 0.45)} {f(w / 2)} {f(h)}z")
    p.blob(path(d, (x - w / 2, base - h, w, h)), outer, C["tomato"], drop=0, sw=2.2, hl=0)
    hi = h * 0.55
    wi = w * 0.5
    d2 = (f"M{f(x - wi / 2)} {f(base)}q{f(-wi * 0.1)} {f(-hi * 0.55)} {f(wi / 2)} {f(-hi)}"
          f"q{f(wi * 0.6)} {f(hi * 0.45)} {f(wi / 2)} {f(hi)}z")
    p.flat(path(d2, (0, 0, 0, 0)), inner)


def cook_slots(p, colour):
    for x in COOK_PLACES_X:
        p.flat(rrect(x - 48, COOK_BAR_Y - 11, 96, 22, 11), colour, opacity=0.35)


def fryer(p, fancy):
    body = C["mint"] if fancy else C["pink"]
    body_d = C["mint_d"] if fancy else C["pink_d"]
    for x in (40, 380):
        p.blob(rrect(x - 14, 130, 28, 18, 6), C["steel_dd"], C["steel_dd"], hl=0, drop=0)
    p.blob(rrect(10, 84, 400, 60, 18), body, body_d, drop=5)
    if fancy:
        p.flat(rrect(16, 90, 388, 6, 3), C["gold"], sw=2)
    cook_slots(p, OUT)
    top = C["white"] if fancy else C["steel"]
    p.blob(rrect(4, 6, 412, 98, 28), top, C["steel_d"], drop=6, hl=0.7)
    if fancy:
        p.add(f'<rect x="8" y="10" width="404" height="90" rx="25" fill="none" stroke="{C["gold"]}" stroke-width="3"/>')
    for x in COOK_PLACES_X:
        p.blob(ellipse(x, COOK_PLACE_Y, 46, 40), C["steel_d"], C["steel_dd"], drop=3, hl=0, sw=2.5)
        p.blob(ellipse(x, COOK_PLACE_Y + 3, 39, 32), "#f7b540", "#e0902a", drop=-5, hl=0, sw=2)
        p.add(f'<ellipse cx="{x}" cy="{COOK_PLACE_Y + 5}" rx="26" ry="20" fill="none" stroke="#ffd98a" stroke-width="3"/>'
              f'<ellipse cx="{x}" cy="{COOK_PLACE_Y + 6}" rx="12" ry="9" fill="none" stroke="#ffd98a" stroke-width="2.5"/>')
        for bx, by, br in ((-18, 10, 3), (14, 14, 2.2), (20, -8, 2.6), (-8, -14, 1.8)):
            p.add(f'<circle cx="{f(x + bx)}" cy="{f(COOK_PLACE_Y + 3 + by)}" r="{br}" fill="#fff" fill-opacity="0.55"/>')
    if fancy:
        p.shine(120, 20, 60, 3, rot=-3, opacity=0.8)
        p.shine(330, 20, 40, 3, rot=-3, opacity=0.8)


@picture("kitchen/fryer", 420, 150, "donut fryer: four oil places in a row, cooking bar slots on the front")
def _fryer(p):
    fryer(p, False)


@picture("kitchen/fryer_upgraded", 420, 150, "fryer after its upgrade (same places)")
def _fryer2(p):
    fryer(p, True)


def burner_flames(p, tall):
    if tall:
        glow = p.radial([(0, ("#ffb347", 0.55)), (1, ("#ffb347", 0))], cy=0.8, r=0.6)
        p.add(f'<ellipse cx="200" cy="44" rx="200" ry="40" fill="{glow}"/>')
    count = 12
    for i in range(count):
        x = 26 + i * (348 / (count - 1))
        if tall:
            h = 40 + 8 * ((i * 7) % 3)
            w = 26
        else:
            h = 18 + 4 * ((i * 5) % 3)
            w = 20
        flame(p, x, 46, h, w)
    p.blob(rrect(8, 42, 384, 12, 6), C["steel_dd"], "#5c6673", hl=0.4, drop=2, sw=2.5)


@picture("kitchen/burner_flames_small", 400, 56, "low flame strip drawn under (behind) the fryer")
def _bfs(p):
    burner_flames(p, False)


@picture("kitchen/burner_flames_large", 400, 56, "high flame strip after the burner upgrade, same place")
def _bfl(p):
    burner_flames(p, True)


def tray_places(p, fill, shade, plate):
    for x in TRAY_PLACES_X:
        if plate:
            p.blob(ellipse(x, TRAY_PLACE_Y + 4, 52, 34), "#ffffff", C["grey"], drop=4, hl=0.6, sw=2.5)
            p.flat(ellipse(x, TRAY_PLACE_Y + 2, 38, 22), C["sky_l"], opacity=0.7)
        else:
            p.blob(scallop(x, TRAY_PLACE_Y, 44, 38, 14, 0.07), "#ffffff", C["pink_l"], drop=3, hl=0.5, sw=2)
            p.flat(ellipse(x, TRAY_PLACE_Y, 34, 28), fill, opacity=0.25)


@picture("kitchen/tray", 440, 130, "donut serving tray with four places")
def _tray(p):
    p.ground(220, 122, 210, 8)
    p.blob(rrect(4, 8, 432, 114, 30), C["choc_l"], C["choc"], drop=7)
    p.flat(rrect(18, 18, 404, 88, 22), C["choc"], opacity=0.35)
    tray_places(p, C["pink"], C["pink_d"], False)


@picture("kitchen/plate_tray", 440, 130, "burger serving tray with four plates")
def _ptray(p):
    p.ground(220, 122, 210, 8)
    p.blob(rrect(4, 8, 432, 114, 30), C["tomato"], C["tomato_d"], drop=7)
    checks = "".join(f'<rect x="{x}" y="16" width="18" height="92" fill="#fff" fill-opacity="0.18"/>'
                     for x in range(22, 420, 36))
    p.blob(rrect(18, 18, 404, 88, 22), C["yellow_l"], C["yellow"], drop=3, hl=0, sw=2, extra=checks)
    tray_places(p, None, None, True)


@picture("kitchen/back_tray", 110, 120, "spare tray leaning behind the fryer's left end")
def _btray(p):
    p.ground(55, 112, 48, 6)
    p.blob(path("M18 8h74q6 0 7 6l8 88q1 8 -7 8h-90q-8 0 -7 -8l8 -88q1 -6 7 -6z", (3, 8, 104, 102)),
           C["steel"], C["steel_d"], drop=6, hl=0.7)
    p.blob(path("M24 18h62l6 80h-74z", (18, 18, 74, 80)), C["steel_d"], C["steel_dd"], drop=3, hl=0, sw=2)
    for y in range(28, 96, 12):
        p.line(f"M{f(22 - (y - 18) * 0.07)} {y}H{f(88 + (y - 18) * 0.07)}", sw=2, stroke=C["steel"])


def pot(p, content, content_d, fancy, kind):
    p.ground(50, 94, 40, 6)
    bowl_fill = C["gold"] if fancy else C["sky"]
    bowl_d = C["gold_d"] if fancy else C["sky_d"]
    if kind == "jar":
        p.blob(path("M20 36h60l-2 50q0 10 -10 10h-36q-10 0 -10 -10z", (20, 36, 60, 60)), "#eaf6ff", C["sky_l"],
               drop=4, hl=0.8)
        p.flat(path("M24 50h52l-1 34q0 8 -8 8h-34q-8 0 -8 -8z", (0, 0, 0, 0)), content, opacity=0.9)
        if content == "sprinkles":
            pass
        p.blob(rrect(16, 26, 68, 14, 6), bowl_fill, bowl_d, drop=2, sw=2.5)
    else:
        p.blob(path("M8 44h84q0 48 -42 50q-42 -2 -42 -50z", (8, 44, 84, 50)), bowl_fill, bowl_d, drop=7, hl=0.6)
        p.blob(ellipse(50, 44, 42, 12), "#ffffff" if not fancy else C["yellow_l"], C["grey"], drop=2, hl=0, sw=2.5)
        p.blob(ellipse(50, 45, 35, 8), content, content_d, drop=2, hl=0.6, sw=2)
        if fancy:
            for x in (22, 78):
                p.blob(round_star(x, 70, 6, 3), "#fff", C["yellow_l"], sw=1.6, drop=1, hl=0)
        else:
            p.flat(ellipse(50, 70, 14, 9), "#fff", opacity=0.35)


def pot_sprinkles(p, fancy):
    p.ground(50, 94, 36, 6)
    glass = path("M22 34h56l-3 52q-1 10 -11 10h-28q-10 0 -11 -10z", (22, 34, 56, 62))
    stick = ""
    cols = food.SPRINKLE_COLOURS
    k = 0
    for row, y in enumerate(range(52, 96, 6)):
        for x in range(22 + (row % 2) * 4, 80, 8):
            a = (k * 47) % 180
            dx = 2.6 * math.cos(math.radians(a))
            dy = 2.6 * math.sin(math.radians(a))
            stick += (f'<path d="M{f(x - dx)} {f(y - dy)}L{f(x + dx)} {f(y + dy)}" stroke="{cols[k % len(cols)]}" '
                      f'stroke-width="2.6" stroke-linecap="round"/>')
            k += 1
    p.blob(glass, "#f4fbff", C["sky_l"], drop=3, hl=0.8,
           extra=f'<rect x="0" y="48" width="100" height="60" fill="{C["choc_l"] if fancy else "#fff6ea"}"/>' + stick)
    lid_fill = C["gold"] if fancy else C["mint"]
    lid_d = C["gold_d"] if fancy else C["mint_d"]
    p.blob(rrect(18, 22, 64, 16, 7), lid_fill, lid_d, drop=3, sw=2.5)
    p.blob(rrect(40, 12, 20, 12, 5), lid_fill, lid_d, drop=2, sw=2.5, hl=0)
    if fancy:
        p.blob(round_star(50, 70, 9, 4.5), "#fff", C["yellow_l"], sw=2, drop=1, hl=0)


def pot_marshmallows(p, fancy):
    bowl_fill = C["gold"] if fancy else C["purple"]
    bowl_d = C["gold_d"] if fancy else C["purple_d"]
    p.ground(50, 94, 40, 6)
    for k, (x, y) in enumerate(((30, 40), (44, 34), (58, 36), (72, 42), (38, 46), (52, 44), (66, 48), (24, 50), (78, 52))):
        fill = "#ffffff" if k % 2 == 0 else C["pink_l"]
        p.blob(rrect(x - 7, y - 6, 14, 12, 4), fill, "#f0cfe0", drop=2, sw=2, hl=0.8)
    p.blob(path("M8 50h84q0 44 -42 46q-42 -2 -42 -46z", (8, 50, 84, 46)), bowl_fill, bowl_d, drop=7, hl=0.6)
    p.flat(rrect(8, 48, 84, 7, 3.5), "#ffffff" if not fancy else C["yellow_l"], sw=2.5)
    if fancy:
        for x in (26, 74):
            p.blob(round_star(x, 72, 6, 3), "#fff", C["yellow_l"], sw=1.6, drop=1, hl=0)


def ladle(p, colour):
    p.blob(path("M62 6l8 3l-14 36l-7 -2z", (49, 6, 21, 39)), C["steel"], C["steel_d"], drop=1, sw=2.5, hl=0)
    p.blob(circle(66, 8, 5), colour, colour, sw=2.5, hl=0)


@picture("kitchen/pot_chocolate", 100, 100, "chocolate glaze pot: tap to glaze a tray donut")
def _pc(p):
    ladle(p, C["sky"])
    pot(p, C["choc"], C["choc_d"], False, "bowl")


@picture("kitchen/pot_chocolate_upgraded", 100, 100, "chocolate pot after its upgrade")
def _pc2(p):
    ladle(p, C["gold"])
    pot(p, C["choc"], C["choc_d"], True, "bowl")


@picture("kitchen/pot_strawberry", 100, 100, "strawberry glaze pot")
def _ps(p):
    ladle(p, C["sky"])
    pot(p, C["pink"], C["pink_d"], False, "bowl")


@picture("kitchen/pot_strawberry_upgraded", 100, 100, "strawberry pot after its upgrade")
def _ps2(p):
    ladle(p, C["gold"])
    pot(p, C["pink"], C["pink_d"], True, "bowl")


@picture("kitchen/pot_sprinkles", 100, 100, "sprinkles shaker jar (goes on chocolate donuts)")
def _psp(p):
    pot_sprinkles(p, False)


@picture("kitchen/pot_sprinkles_upgraded", 100, 100, "sprinkles jar after its upgrade")
def _psp2(p):
    pot_sprinkles(p, True)


@picture("kitchen/pot_marshmallows", 100, 100, "marshmallow bowl (goes on strawberry donuts)")
def _pm(p):
    pot_marshmallows(p, False)


@picture("kitchen/pot_marshmallows_upgraded", 100, 100, "marshmallow bowl after its upgrade")
def _pm2(p):
    pot_marshmallows(p, True)


def supply_box(p, front, front_d, contents, fancy=False):
    """An open crate seen from the front; `contents` draws what peeks out."""
    p.ground(65, 95, 58, 6)
    p.blob(rrect(10, 22, 110, 40, 10), front_d, front_d, hl=0, drop=0)
    contents()
    p.blob(rrect(6, 46, 118, 50, 12), front, front_d, drop=6, hl=0.5)
    p.flat(rrect(44, 58, 42, 18, 9), "#ffffff", opacity=0.45)
    if fancy:
        p.add(f'<rect x="10" y="50" width="110" height="42" rx="9" fill="none" stroke="{C["gold"]}" stroke-width="3"/>')
        for x in (22, 108):
            p.blob(round_star(x, 71, 7, 3.5), C["gold"], C["gold_d"], sw=1.6, drop=1, hl=0)


def tiny(p, fn, scale, dx, dy):
    food.shrink(p, fn, scale, dx, dy)


@picture("kitchen/donut_box", 130, 100, "raw donut supply: tap to put a raw donut on the fryer")
def _dbox(p):
    p.ground(65, 95, 58, 6)
    p.blob(path("M12 44l8 -40h90l8 40z", (12, 4, 106, 40)), C["pink_l"], C["pink"], drop=3, hl=0.5)
    for x, y in ((20, 18), (52, 12), (84, 18)):
        tiny(p, lambda: food.donut_raw(p), 0.34, x - 17 + 8, y - 4)
    p.blob(rrect(6, 44, 118, 52, 12), C["pink"], C["pink_d"], drop=6)
    p.add(f'<path d="M6 58h118" stroke="#fff" stroke-opacity="0.6" stroke-width="6"/>')
    p.flat(circle(65, 72, 12), "#ffffff", opacity=0.5)


def many(p, fn, scale, spots):
    for x, y in spots:
        tiny(p, fn, scale, x, y)


def patty_pile(p, x, y, n):
    for i in range(n):
        cy = y - i * 7
        p.blob(ellipse(x, cy, 24, 9), C["meat"], C["meat_d"], drop=3, hl=0.4 if i == n - 1 else 0, sw=2.5)
    for dx, dy in ((-10, -2), (6, 1), (12, -3), (-2, 3)):
        p.flat(circle(x + dx, y - (n - 1) * 7 + dy, 1.6), C["meat_l"])


@picture("kitchen/patty_box", 130, 100, "raw patty supply")
def _pbox(p):
    def contents():
        patty_pile(p, 40, 44, 3)
        patty_pile(p, 90, 46, 4)
    supply_box(p, C["sky"], C["sky_d"], contents)


@picture("kitchen/sausage_box", 130, 100, "raw sausage supply")
def _sbox(p):
    def contents():
        for x, ang in ((30, -18), (48, -6), (66, 4), (84, 14), (102, 22)):
            def one(x=x):
                p.blob(rrect(-7, -30, 14, 46, 7), C["meat"], C["meat_d"], drop=2, hl=0.4, sw=2.5)
                p.flat(circle(-2, -18, 1.5), C["meat_l"])
                p.flat(circle(2, -6, 1.5), C["meat_l"])
            p.group(one, f"translate({x} 50) rotate({ang})")
    supply_box(p, C["mint"], C["mint_d"], contents)


def bun_contents(p, hotdog, count):
    spots = ((4, 4), (36, -2), (66, 4), (20, 14), (52, 12))[:count]
    if hotdog:
        many(p, lambda: food.hotdog_bun_bottom(p), 0.5, spots)
    else:
        many(p, lambda: food.bun_top(p), 0.5, spots)


@picture("kitchen/bun_box", 130, 100, "burger bun supply: tap to put a bottom bun on a plate")
def _bbox(p):
    supply_box(p, C["yellow"], C["yellow_d"], lambda: bun_contents(p, False, 3))


@picture("kitchen/bun_box_upgraded", 130, 100, "bun supply after its upgrade")
def _bbox2(p):
    supply_box(p, C["orange"], C["orange_d"], lambda: bun_contents(p, False, 5), fancy=True)


@picture("kitchen/hotdog_bun_box", 130, 100, "hot dog bun supply")
def _hbox(p):
    supply_box(p, C["yellow"], C["yellow_d"], lambda: bun_contents(p, True, 3))


@picture("kitchen/hotdog_bun_box_upgraded", 130, 100, "hot dog bun supply after its upgrade")
def _hbox2(p):
    supply_box(p, C["orange"], C["orange_d"], lambda: bun_contents(p, True, 5), fancy=True)


def cheese_pot(p, fancy):
    p.ground(45, 114, 38, 5)
    p.blob(path("M50 4l8 2l-8 48l-8 -2z", (42, 4, 16, 50)), C["steel"], C["steel_d"], drop=1, sw=2.5, hl=0)
    p.blob(circle(55, 6, 5), C["tomato"], C["tomato_d"], drop=1, sw=2.5, hl=0)
    body = C["gold"] if fancy else C["sky"]
    body_d = C["gold_d"] if fancy else C["sky_d"]
    p.blob(path("M8 50h74l-6 56q-1 8 -9 8h-44q-8 0 -9 -8z", (8, 50, 74, 64)), body, body_d, drop=7)
    p.blob(ellipse(45, 50, 38, 11), "#ffffff", C["grey"], drop=2, hl=0, sw=2.5)
    p.blob(path("M11 50q34 -14 68 0q-4 10 -10 4q-6 14 -12 2q-10 8 -20 0q-8 10 -14 0q-8 6 -12 -6z",
                (11, 40, 68, 22)), C["cheese"], C["cheese_d"], drop=2, sw=2)
    if fancy:
        p.blob(round_star(45, 84, 11, 5.5), "#fff", C["yellow_l"], sw=2, drop=1, hl=0)
    else:
        p.blob(path("M26 94l34 -18v18z", (26, 76, 34, 18)), C["cheese"], C["cheese_d"], sw=2.5, drop=3, hl=0)
        p.flat(circle(48, 88, 2.6), C["cheese_d"])
        p.flat(circle(54, 82, 1.8), C["cheese_d"])


@picture("kitchen/cheese_pot", 90, 120, "melted cheese pot: tap to add cheese on a tray patty")
def _chp(p):
    cheese_pot(p, False)


@picture("kitchen/cheese_pot_upgraded", 90, 120, "cheese pot after its upgrade")
def _chp2(p):
    cheese_pot(p, True)


def ketchup_bottle(p, fancy):
    p.ground(45, 114, 30, 5)
    p.blob(path("M40 4h10l4 22h-18z", (36, 4, 18, 22)), "#ffffff", C["grey"], drop=2, sw=2.5, hl=0)
    p.blob(rrect(26, 22, 38, 16, 6), "#ffffff", C["grey"], drop=3, sw=2.5)
    p.blob(path("M24 36h42q10 6 10 20v46q0 12 -12 12h-38q-12 0 -12 -12v-46q0 -14 10 -20z", (14, 36, 62, 78)),
           C["tomato"], C["tomato_d"], drop=8, hl=0.6)
    label = C["gold"] if fancy else C["yellow"]
    p.blob(rrect(20, 62, 50, 30, 10), label, C["yellow_d"], drop=3, sw=2.5, hl=0)
    if fancy:
        p.blob(round_star(45, 77, 10, 5), "#ffffff", C["yellow_l"], sw=2, drop=1, hl=0)
    else:
        p.blob(circle(45, 77, 8), C["tomato"], C["tomato_d"], sw=2, drop=1, hl=0)


@picture("kitchen/ketchup_bottle", 90, 120, "ketchup bottle: tap to add ketchup on a tray hot dog")
def _kb(p):
    ketchup_bottle(p, False)


@picture("kitchen/ketchup_bottle_upgraded", 90, 120, "ketchup bottle after its upgrade")
def _kb2(p):
    ketchup_bottle(p, True)


def blender(p, fancy):
    p.ground(65, 164, 58, 6)
    base = C["gold"] if fancy else C["mint"]
    base_d = C["gold_d"] if fancy else C["mint_d"]
    jug = path("M26 14h78l-8 86h-62z", (26, 14, 78, 86))
    shake = f'<rect x="0" y="46" width="130" height="60" fill="{C["pink"]}"/><rect x="0" y="42" width="130" height="6" fill="{C["pink_l"]}"/>'
    p.blob(jug, "#eef8ff", C["sky_l"], drop=0, hl=0.8, extra=shake)
    p.blob(path("M104 30q18 4 14 26q-4 18 -20 16l2 -8q10 0 12 -10q2 -14 -10 -16z", (98, 30, 20, 42)),
           "#eef8ff", C["sky_l"], drop=0, hl=0, sw=2.5)
    p.line("M56 40v50M74 40v50", sw=2.5, stroke="#ffffff", opacity=0.7)
    p.blob(rrect(20, 6, 90, 14, 7), base, base_d, drop=3, sw=2.5)
    p.blob(rrect(52, 0, 26, 9, 4), base, base_d, drop=2, sw=2.5, hl=0)
    p.blob(path("M30 98h70l10 10v40q0 12 -12 12h-66q-12 0 -12 -12v-40z", (20, 98, 90, 62)), base, base_d, drop=8)
    p.blob(circle(46, 130, 10), "#ffffff", C["grey"], sw=2.5, drop=2, hl=0)
    p.blob(circle(84, 130, 10), C["tomato_l"], C["tomato"], sw=2.5, drop=2, hl=0.6)
    if fancy:
        p.blob(round_star(65, 144, 8, 4), "#fff", C["yellow_l"], sw=1.8, drop=1, hl=0)
        p.shine(44, 30, 5, 20, rot=-6, opacity=0.6)


@picture("kitchen/blender", 130, 170, "shake machine: tap to start a shake")
def _bl(p):
    blender(p, False)


@picture("kitchen/blender_upgraded", 130, 170, "shake machine after its upgrade")
def _bl2(p):
    blender(p, True)


@picture("kitchen/blender_light", 130, 170, "blinking lamp on the shake machine while it blends (overlay)")
def _bll(p):
    glow = p.radial([(0, ("#fff3a0", 0.9)), (1, ("#ff9a3c", 0))])
    p.add(f'<circle cx="84" cy="130" r="24" fill="{glow}"/>')
    p.blob(circle(84, 130, 10), C["yellow_l"], C["yellow"], sw=2.5, drop=2, hl=0.9)
    for a in range(0, 360, 45):
        x1 = 84 + 15 * math.cos(math.radians(a))
        y1 = 130 + 15 * math.sin(math.radians(a))
        x2 = 84 + 21 * math.cos(math.radians(a))
        y2 = 130 + 21 * math.sin(math.radians(a))
        p.line(f"M{f(x1)} {f(y1)}L{f(x2)} {f(y2)}", sw=2.5, stroke=C["yellow"])


def side_machine(p, body, body_d, open_, product, window_fill):
    """Churro and fries machines: a squat cabinet with a lift-up hatch."""
    p.ground(70, 134, 62, 6)
    p.blob(rrect(14, 30, 112, 102, 18), body, body_d, drop=7)
    p.blob(rrect(26, 44, 88, 50, 12), window_fill, C["steel_dd"], drop=3, hl=0, sw=2.5)
    if open_:
        product()
        p.blob(path("M24 44q46 -26 92 0l-6 -26q-40 -14 -80 0z", (24, 10, 92, 34)), C["steel"], C["steel_d"],
               drop=3, hl=0.7, sw=2.5)
        for x in (46, 70, 94):
            p.add(f'<path d="M{x} 8q-6 -4 0 -8" fill="none" stroke="#fff" stroke-width="3" stroke-linecap="round" '
                  f'stroke-opacity="0.8"/>')
    else:
        p.blob(rrect(22, 40, 96, 58, 12), C["steel"], C["steel_d"], drop=5, hl=0.7)
        p.blob(rrect(56, 54, 28, 10, 5), C["steel_dd"], C["steel_dd"], hl=0, drop=0, sw=2)
    p.blob(rrect(22, 104, 96, 20, 8), C["steel"], C["steel_d"], drop=3, hl=0.5, sw=2.5)
    for x in (40, 100):
        p.blob(circle(x, 114, 5), C["yellow"], C["yellow_d"], sw=2, drop=1, hl=0)


def churros_inside(p):
    for i, x in enumerate((44, 60, 76, 92)):
        food.churro_stick(p, x, 86, x + 8, 42 - (i % 2) * 6, w=10)


def fries_inside(p):
    for i, x in enumerate((44, 54, 64, 74, 84, 94)):
        p.blob(rrect(x - 4, 40 + (i % 3) * 5, 8, 40, 2), C["yellow"] if i % 2 else C["yellow_l"], C["yellow_d"],
               drop=0, sw=2, hl=0)
    mesh = "".join(f'<path d="M{x} 60v40" stroke="{C["steel"]}" stroke-width="1.5"/>' for x in range(40, 104, 8))
    mesh += f'<path d="M30 74h80M30 84h80" stroke="{C["steel"]}" stroke-width="1.5"/>'
    p.blob(path("M34 62h72l-4 30h-64z", (34, 62, 72, 30)), C["steel_dd"], "#5c6673", drop=0, hl=0, sw=2.5, extra=mesh)
    p.line("M106 66h10", sw=5, stroke=OUT)
    p.line("M106 66h10", sw=2.5, stroke=C["tomato_l"])


@picture("kitchen/churro_machine_closed", 140, 140, "churro machine while churros cook")
def _cmc(p):
    side_machine(p, C["sky"], C["sky_d"], False, None, "#ffe6b0")


@picture("kitchen/churro_machine_open", 140, 140, "churro machine with churros ready: tap to serve")
def _cmo(p):
    side_machine(p, C["sky"], C["sky_d"], True, lambda: churros_inside(p), "#ffe6b0")


@picture("kitchen/fries_machine_closed", 140, 140, "fries machine while fries cook")
def _fmc(p):
    side_machine(p, C["tomato"], C["tomato_d"], False, None, "#ffe6b0")


@picture("kitchen/fries_machine_open", 140, 140, "fries machine with fries ready: tap to serve")
def _fmo(p):
    side_machine(p, C["tomato"], C["tomato_d"], True, lambda: fries_inside(p), "#ffe6b0")


def grill(p):
    for x in (40, 380):
        p.blob(rrect(x - 14, 130, 28, 18, 6), C["steel_dd"], C["steel_dd"], hl=0, drop=0)
    p.blob(rrect(10, 84, 400, 60, 18), C["tomato"], C["tomato_d"], drop=5)
    cook_slots(p, OUT)
    p.blob(rrect(4, 6, 412, 98, 28), "#5d6470", "#40464f", drop=6, hl=0.35)
    for x in COOK_PLACES_X:
        coals = p.radial([(0, "#ffb347"), (0.6, "#f0572d"), (1, "#7a2a1c")], cy=0.55)
        p.blob(rrect(x - 45, COOK_PLACE_Y - 36, 90, 72, 16), coals, None, hl=0, sw=2.5)
        for gx in range(-36, 40, 12):
            p.line(f"M{x + gx} {COOK_PLACE_Y - 34}v68", sw=4.5, stroke="#2f333a")
            p.line(f"M{x + gx - 1} {COOK_PLACE_Y - 32}v64", sw=1.2, stroke="#9aa4b2")


@picture("kitchen/grill", 420, 150, "burger grill: four grate places, cooking bar slots on the front")
def _grill(p):
    grill(p)


@picture("kitchen/grill_burner2", 420, 150, "extra burner flames after the burner upgrade (overlay on the grill, under the food)")
def _grill2(p):
    for x in COOK_PLACES_X:
        for dx, h in ((-30, 16), (-15, 22), (0, 18), (15, 24), (30, 16)):
            flame(p, x + dx, COOK_PLACE_Y + 38, h, 12)
    p.blob(rrect(14, 94, 392, 8, 4), C["orange"], C["tomato"], drop=0, sw=2, hl=0.6)


def dustbin(p, tilt=0.0, sparkle=0):
    def body():
        p.blob(path("M10 6h90l-8 112q-1 8 -9 8h-56q-8 0 -9 -8z", (10, 6, 90, 120)), C["mint"], C["mint_d"], drop=8)
        for x in (34, 55, 76):
            p.line(f"M{x} 22l{f((x - 55) * 0.06)} 86", sw=4, stroke=C["mint_d"], opacity=0.7)
        p.blob(rrect(6, 2, 98, 12, 6), C["mint_l"], C["mint"], drop=2, sw=2.5, hl=0.6)
    p.ground(55, 126, 44, 4)
    if tilt:
        p.group(body, f"rotate({f(tilt)} 55 126)")
    else:
        body()
    if sparkle:
        spots = [((14, 20, 9), (96, 42, 6)), ((92, 12, 8), (18, 60, 6), (100, 80, 5)),
                 ((22, 34, 6), (88, 24, 10))][sparkle - 1]
        for x, y, r in spots:
            p.blob(round_star(x, y, r, r * 0.38, 4, -90, 0.1), "#fff", C["yellow_l"], sw=2, drop=0, hl=0)


@picture("kitchen/dustbin", 110, 130, "dustbin body: tap with burned food selected to throw it away")
def _bin(p):
    dustbin(p)


@picture("kitchen/dustbin_lid", 120, 40, "dustbin lid; closed it sits on the body's rim, open it lifts up")
def _lid(p):
    p.blob(path("M6 34q0 -26 54 -26q54 0 54 26z", (6, 8, 108, 26)), C["mint"], C["mint_d"], drop=4)
    p.blob(rrect(2, 30, 116, 9, 4.5), C["mint_l"], C["mint"], drop=2, sw=2.5, hl=0)
    p.blob(rrect(46, 1, 28, 10, 5), C["mint_d"], C["mint_d"], drop=0, sw=2.5, hl=0)


@picture("kitchen/dustbin_anim1", 110, 130, "dustbin swallow wobble, frame 1 (replaces the body)")
def _ba1(p):
    dustbin(p, -5, 1)


@picture("kitchen/dustbin_anim2", 110, 130, "dustbin wobble, frame 2")
def _ba2(p):
    dustbin(p, 5, 2)


@picture("kitchen/dustbin_anim3", 110, 130, "dustbin wobble, frame 3")
def _ba3(p):
    dustbin(p, 0, 3)


@picture("kitchen/smoke", 80, 80, "smoke puff rising from burning food")
def _smoke(p):
    for x, y, r, o in ((28, 52, 18, 0.7), (50, 46, 20, 0.75), (40, 28, 18, 0.8), (58, 22, 11, 0.7)):
        p.flat(circle(x, y, r), "#8c8490", opacity=o * 0.6)
    for x, y, r in ((30, 50, 14), (50, 44, 16), (40, 27, 14), (57, 22, 8)):
        p.flat(circle(x, y, r), "#ece8ee", opacity=0.85)
    p.shine(36, 22, 6, 3, opacity=0.8)


def soda_machine(p, fancy):
    p.ground(65, 164, 58, 6)
    body = C["steel"] if fancy else C["tomato"]
    body_d = C["steel_d"] if fancy else C["tomato_d"]
    p.blob(rrect(12, 8, 106, 150, 20), body, body_d, drop=8)
    panel = C["mint"] if fancy else C["sky"]
    panel_d = C["mint_d"] if fancy else C["sky_d"]
    p.blob(rrect(24, 18, 82, 52, 12), panel, panel_d, drop=4, hl=0.6)
    bubbles = ((40, 50, 4), (56, 36, 3), (74, 54, 5), (88, 34, 3), (62, 58, 2.5))
    for x, y, r in bubbles:
        p.flat(circle(x, y, r), "#ffffff", opacity=0.75)
    p.blob(rrect(20, 78, 90, 60, 10), "#3d434c", "#2b3037", drop=0, hl=0, sw=2.5)
    for x in (46, 84):
        p.blob(path(f"M{x - 9} 78h18l-4 16h-10z", (x - 9, 78, 18, 16)), C["steel_d"], C["steel_dd"], drop=2, sw=2.5, hl=0)
    p.blob(rrect(16, 132, 98, 14, 6), C["steel_d"], C["steel_dd"], drop=2, sw=2.5, hl=0.4)
    if fancy:
        p.add(f'<rect x="16" y="12" width="98" height="142" rx="17" fill="none" stroke="{C["gold"]}" stroke-width="3"/>')
        for x in (32, 98):
            p.blob(circle(x, 150, 4), C["yellow"], C["yellow_d"], sw=2, drop=1, hl=0)
        p.blob(round_star(65, 44, 10, 5), "#ffffff", C["yellow_l"], sw=2, drop=1, hl=0)


@picture("kitchen/soda_machine", 130, 170, "soda machine: tap to pour a drink")
def _soda(p):
    soda_machine(p, False)


@picture("kitchen/soda_machine_upgraded", 130, 170, "soda machine after its upgrade")
def _soda2(p):
    soda_machine(p, True)
