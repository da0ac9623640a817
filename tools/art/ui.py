"""Interface pictures: bars, markers, buttons, panels, glyphs and effects."""

import math

from artkit import C, OUT, circle, ellipse, heart, path, picture, poly, rrect, round_star, star_points, f


@picture("ui/reaction_happy", 70, 70, "shown briefly beside a served customer")
def _rh(p):
    p.blob(circle(35, 35, 30), C["yellow"], C["yellow_d"], drop=5)
    p.flat(ellipse(25, 30, 3.5, 5), OUT)
    p.flat(ellipse(45, 30, 3.5, 5), OUT)
    p.blob(path("M22 40q13 5 26 0q-2 13 -13 13q-11 0 -13 -13z", (22, 40, 26, 13)), "#8a2f34", "#8a2f34", drop=0,
           hl=0, sw=2.5)
    for x in (17, 53):
        p.flat(ellipse(x, 42, 5, 3), C["tomato"], opacity=0.35)


@picture("ui/reaction_love", 70, 70, "shown beside a customer served with a perfect order")
def _rl(p):
    p.blob(heart(35, 37, 28), C["pink"], C["pink_d"], drop=5)
    p.blob(round_star(56, 14, 10, 4, 4, -90, 0.1), "#ffffff", C["yellow_l"], sw=2, drop=0, hl=0)
    p.blob(round_star(12, 56, 6, 2.4, 4, -90, 0.1), "#ffffff", C["yellow_l"], sw=2, drop=0, hl=0)


def bar_frame(p, w, h, r=None):
    r = r if r is not None else h / 2
    p.blob(rrect(1.5, 1.5, w - 3, h - 3, r - 1.5), "#6b4a3a", "#4e3226", drop=0, sw=2.5, hl=0)
    p.flat(rrect(4, 4, w - 8, h - 8, r - 4), "#3a2218", opacity=0.5)


def bar_fill(p, w, h, stops, r=None):
    r = r if r is not None else h / 2
    inset = 4 if h < 30 else 6
    g = p.grad(stops, 0, 0, 1, 0)
    p.flat(rrect(inset, inset, w - 2 * inset, h - 2 * inset, r - inset), g)
    hy = inset + (h - 2 * inset) * 0.3
    p.flat(rrect(inset + 4, inset + 1, w - 2 * inset - 8, max((h - 2 * inset) * 0.3, 1.5), 2), "#ffffff", opacity=0.5)
    return hy


@picture("ui/bar_bg", 90, 16, "cooking bar frame under a fryer/grill place")
def _bbg(p):
    bar_frame(p, 90, 16)


@picture("ui/bar_cooking", 90, 16, "cooking progress fill (crop horizontally from the left)")
def _bck(p):
    bar_fill(p, 90, 16, [(0, C["green_d"]), (1, C["green"])])


@picture("ui/bar_burning", 90, 16, "burning countdown fill, same canvas as the cooking bar")
def _bbn(p):
    bar_fill(p, 90, 16, [(0, C["tomato"]), (1, C["orange"])])


@picture("ui/patience_bg", 140, 18, "patience bar frame under a customer")
def _pbg(p):
    bar_frame(p, 140, 18)


@picture("ui/patience_fill", 140, 18, "patience fill, yellow at the low end to green when full; crop from the left")
def _pf(p):
    bar_fill(p, 140, 18, [(0, C["yellow"]), (0.45, "#c8e84a"), (1, C["green"])])


@picture("ui/progress_bg", 360, 34, "level progress bar frame in the top bar; stars sit on it")
def _prg(p):
    bar_frame(p, 360, 34)


@picture("ui/progress_fill", 360, 34, "level progress fill (crop from the left)")
def _prf(p):
    bar_fill(p, 360, 34, [(0, C["pink"]), (1, C["yellow"])])


def tick(p, size):
    c = size / 2
    glow = p.radial([(0, ("#fff6a8", 0)), (0.62, ("#fff6a8", 0.0)), (0.78, ("#ffe45a", 0.75)), (1, ("#ffd54a", 0))])
    p.add(f'<circle cx="{f(c)}" cy="{f(c)}" r="{f(c)}" fill="{glow}"/>')
    r = c * 0.8
    p.add(f'<circle cx="{f(c)}" cy="{f(c)}" r="{f(r)}" fill="none" stroke="{OUT}" stroke-width="{f(c * 0.15)}" '
          f'stroke-opacity="0.35"/>')
    p.add(f'<circle cx="{f(c)}" cy="{f(c)}" r="{f(r)}" fill="none" stroke="{C["yellow"]}" stroke-width="{f(c * 0.1)}"/>')
    p.add(f'<circle cx="{f(c)}" cy="{f(c)}" r="{f(r)}" fill="none" stroke="#ffffff" stroke-width="{f(c * 0.035)}" '
          f'stroke-dasharray="{f(r * 0.5)} {f(r * 0.28)}"/>')


@picture("ui/tick", 120, 120, "selection ring drawn around a selected kitchen item")
def _tick(p):
    tick(p, 120)


@picture("ui/tick_small", 70, 70, "selection ring for small items (shakes, drinks, churros, fries)")
def _ticks(p):
    tick(p, 70)


# The keyboard and gamepad focus ring's corners. The game draws the ring
# round the focused control from one of these at each corner (flipped) and
# straight strips between them, from its outside in: a dark line, a purple
# band (no other marker of the game is purple, least of all the selection
# tick's yellow glow), a dark line. src/engine/ui/Focus.h holds the same
# widths and colours.
FOCUS_LINES = ((3, OUT), (6, C["purple"]), (3, OUT))


def focus_corner(p, r):
    """The top left corner of the ring, of outer radius r, centred on the picture's bottom right."""
    inset = 0
    for width, colour in FOCUS_LINES:
        rho = r - inset - width / 2
        p.add(f'<path d="M{f(r - rho)} {f(r)}A{f(rho)} {f(rho)} 0 0 1 {f(r)} {f(r - rho)}" fill="none" '
              f'stroke="{colour}" stroke-width="{f(width)}"/>')
        inset += width


for _r in range(16, 65, 6):
    picture(f"ui/focus_corner_{_r}", _r, _r,
            f"corner of the keyboard focus ring, outer radius {_r}; the game draws the straight parts")(
        lambda p, r=_r: focus_corner(p, r))


@picture("ui/matched_tick", 40, 40, "green check over a recipe item that has been delivered")
def _mt(p):
    p.blob(circle(20, 20, 17), C["green"], C["green_d"], drop=3, sw=2.5)
    p.line("M11 20l6 7l12 -13", sw=6.5, stroke=OUT)
    p.line("M11 20l6 7l12 -13", sw=3.6, stroke="#ffffff")


def star(p, cx, cy, r, full):
    if full:
        p.blob(round_star(cx, cy, r, r * 0.5), C["yellow"], C["yellow_d"], drop=r * 0.14, hl=0.7)
    else:
        p.blob(round_star(cx, cy, r, r * 0.5), "#d6c8be", "#b8a89c", drop=r * 0.1, hl=0.3)


@picture("ui/star_empty", 48, 48, "star not yet earned (top bar, level buttons)")
def _se(p):
    star(p, 24, 25.5, 21, False)


@picture("ui/star_full", 48, 48, "star earned")
def _sf(p):
    star(p, 24, 25.5, 21, True)


@picture("ui/star_big", 110, 110, "big star on the pass panel")
def _sb(p):
    star(p, 55, 58, 50, True)


def coin(p, cx, cy, r):
    p.blob(circle(cx, cy, r), C["gold"], C["gold_d"], drop=r * 0.16, hl=0.6)
    p.flat(circle(cx, cy - r * 0.08, r * 0.66), "none", sw=2, stroke=C["gold_d"])
    p.blob(round_star(cx, cy - r * 0.08, r * 0.42, r * 0.2), C["yellow_l"], C["gold"], drop=1, sw=1.8, hl=0)


@picture("ui/coin", 40, 40, "coin: earned money, prices, top bar")
def _coin(p):
    coin(p, 20, 20, 17)


@picture("ui/coin_stack", 80, 80, "stack of coins: rewards and the market")
def _cs(p):
    for y in (66, 58, 50, 42):
        p.blob(ellipse(34, y, 26, 9), C["gold"], C["gold_d"], drop=3, hl=0, sw=2.5)
    p.blob(ellipse(34, 34, 26, 9), C["yellow"], C["gold"], drop=3, hl=0.6, sw=2.5)
    coin(p, 58, 52, 17)


def window(p, frame, frame_d, awning_a, awning_b, sill):
    p.blob(rrect(8, 30, 284, 246, 26), frame, frame_d, drop=6)
    sky = p.grad([(0, "#bfe6ff"), (1, "#eaf7ff")])
    p.blob(rrect(28, 56, 244, 220, 16), sky, None, hl=0, sw=2.5)
    p.flat(ellipse(90, 100, 30, 10), "#ffffff", opacity=0.8)
    p.flat(ellipse(210, 84, 22, 8), "#ffffff", opacity=0.8)
    p.flat(rrect(28, 196, 244, 80, 0), "#d8efc8", opacity=0.8)
    stripes = "".join(f'<rect x="{x}" y="0" width="34" height="60" fill="{awning_b}"/>' for x in range(6, 300, 68))
    aw = path("M4 10q0 -8 8 -8h276q8 0 8 8v26" + "".join("q-18 22 -36.5 0" for _ in range(8)) + "z",
              (4, 2, 292, 56))
    p.blob(aw, awning_a, None, hl=0.35, extra=stripes)
    p.flat(rrect(0, 262, 300, 18, 8), sill, sw=2.5)


@picture("shop/window_donut", 300, 280, "donut shop counter window; the customer is drawn over it, the counter over both")
def _wd(p):
    window(p, C["cream"], C["cream_d"], C["pink"], "#ffffff", C["choc_l"])


@picture("shop/window_burger", 300, 280, "burger shop counter window")
def _wb(p):
    window(p, C["yellow"], C["yellow_d"], C["tomato"], "#ffffff", C["tomato_d"])


def counter(p, top, top_d, front, front_d, checks):
    p.flat(rrect(0, 0, 1280, 60, 0), front)
    if checks:
        for i, x in enumerate(range(0, 1280, 20)):
            p.flat(rrect(x, 30 + (i % 2) * 10, 20, 10, 0), "#ffffff", opacity=0.85)
            p.flat(rrect(x, 30 + ((i + 1) % 2) * 10, 20, 10, 0), OUT, opacity=0.85)
    else:
        for x in range(40, 1280, 80):
            p.line(f"M{x} 26v34", sw=2.5, stroke=front_d, opacity=0.8)
    p.flat(rrect(0, 50, 1280, 10, 0), front_d, opacity=0.7)
    p.flat(rrect(-4, 2, 1288, 22, 10), top, sw=3)
    p.flat(rrect(0, 17, 1280, 5, 0), top_d, opacity=0.7)
    p.flat(rrect(20, 6, 1240, 4, 2), "#ffffff", opacity=0.6)


@picture("shop/counter_donut", 1280, 60, "donut shop counter strip in front of the windows")
def _cd(p):
    counter(p, C["pink"], C["pink_d"], C["choc_l"], C["choc"], False)


@picture("shop/counter_burger", 1280, 60, "burger shop counter strip in front of the windows")
def _cb(p):
    counter(p, C["tomato"], C["tomato_d"], C["steel"], C["steel_d"], True)


@picture("shop/bubble", 220, 110, "recipe bubble above a customer; up to three 64px recipe icons in a row")
def _bub(p):
    p.blob(path("M30 4h160q26 0 26 26v36q0 26 -26 26h-64l-16 15l-16 -15h-64q-26 0 -26 -26v-36q0 -26 26 -26z",
                (4, 4, 212, 103)), "#ffffff", "#e6dcd6", drop=5, hl=0.0)


def button(p, w, h, fill, shade, base, round_=False, radius=None):
    bh = h - 8
    if round_:
        r = (w - 6) / 2
        p.blob(circle(w / 2, 3 + r + 5, r), base, base, hl=0, drop=0)
        p.blob(circle(w / 2, 3 + r, r), fill, shade, drop=5, hl=0.6)
        return
    r = bh / 2 if radius is None else radius
    p.blob(rrect(3, 8, w - 6, bh - 3, r), base, base, hl=0, drop=0)
    # A wide button's highlight sits in its left end, clear of the label
    # written across the middle in white.
    hl_box = (3, 3, min(w - 6, bh * 1.4), bh - 3)
    p.blob(rrect(3, 3, w - 6, bh - 3, r), fill, shade, drop=6, hl=0.6, hl_box=hl_box)


@picture("ui/button_green", 240, 80, "blank pill button (play, confirm)")
def _bg(p):
    button(p, 240, 80, C["green"], C["green_d"], "#2f7f2a")


@picture("ui/button_orange", 240, 80, "blank pill button (secondary)")
def _bo(p):
    button(p, 240, 80, C["orange"], C["orange_d"], "#b2530f")


@picture("ui/button_red", 240, 80, "blank pill button (quit, cancel)")
def _br(p):
    button(p, 240, 80, C["tomato"], C["tomato_d"], "#a82a22")


@picture("ui/button_blue", 240, 80, "blank pill button (market, info)")
def _bbl(p):
    button(p, 240, 80, C["sky"], C["sky_d"], "#2b74b0")


@picture("ui/button_round", 90, 90, "blank round button for a 56px glyph")
def _bround(p):
    button(p, 90, 90, C["sky"], C["sky_d"], "#2b74b0", round_=True)


@picture("ui/button_level", 110, 110, "level button; the game writes the number and puts 0-3 stars under it")
def _bl(p):
    button(p, 110, 110, C["yellow"], C["yellow_d"], "#c7800e", radius=28)


@picture("ui/button_level_locked", 110, 110, "locked level button; icons/lock goes on it")
def _bll(p):
    button(p, 110, 110, C["grey"], C["grey_d"], "#7a716a", radius=28)


@picture("ui/level_glow", 150, 150, "pulsing glow behind the highest unlocked level button")
def _lg(p):
    g = p.radial([(0, ("#fff7b0", 1)), (0.7, ("#ffe45a", 0.9)), (1, ("#ffd54a", 0))])
    rays = ""
    for i in range(12):
        a = math.radians(i * 30)
        x1, y1 = 75 + 30 * math.cos(a - 0.1), 75 + 30 * math.sin(a - 0.1)
        x2, y2 = 75 + 74 * math.cos(a), 75 + 74 * math.sin(a)
        x3, y3 = 75 + 30 * math.cos(a + 0.1), 75 + 30 * math.sin(a + 0.1)
        rays += f"M{f(x1)} {f(y1)}L{f(x2)} {f(y2)}L{f(x3)} {f(y3)}z"
    p.add(f'<path d="{rays}" fill="#fff3a0" fill-opacity="0.8"/>')
    p.add(f'<circle cx="75" cy="75" r="75" fill="{g}"/>')


def panel(p, w, h, fill, inner):
    p.ground(w / 2, h - 10, w / 2 - 20, 10, 0.22)
    p.blob(rrect(4, 4, w - 8, h - 12, 40), fill, C["cream_d"], drop=8, hl=0, sw=4)
    p.flat(rrect(24, 26, w - 48, h - 58, 26), inner)
    p.flat(rrect(24, 26, w - 48, h - 58, 26), "none", sw=2.5, stroke=C["cream_d"])


@picture("ui/panel", 700, 480, "large panel: pause, briefing, tutorial, pass, fail, market")
def _panel(p):
    panel(p, 700, 480, C["cream"], "#fffaf0")


@picture("ui/panel_small", 520, 320, "small panel: confirmations and short messages")
def _panels(p):
    panel(p, 520, 320, C["cream"], "#fffaf0")


@picture("ui/ribbon", 520, 90, "title ribbon across the top of a panel; the title is written on it")
def _rib(p):
    for sx in (1, -1):
        def end():
            p.blob(path("M4 30h70v52h-70l16 -26z", (4, 30, 70, 52)), C["pink_d"], "#b83a70", drop=4, hl=0)
            p.flat(path("M56 70l18 12v-12z", (0, 0, 0, 0)), "#8f2c57", sw=2.5)
        if sx == 1:
            end()
        else:
            p.group(end, "translate(520 0) scale(-1 1)")
    # The highlight stays in the band's left end, clear of the title.
    p.blob(path("M56 8q204 -10 408 0v62q-204 -10 -408 0z", (56, 2, 408, 68)), C["pink"], C["pink_d"], drop=6, hl=0.4,
           hl_box=(60, 0, 110, 60))


@picture("ui/dim", 16, 16, "60% black square stretched over the screen behind panels")
def _dim(p):
    p.add('<rect width="16" height="16" fill="#000000" fill-opacity="0.6"/>')


@picture("ui/card", 200, 220, "market item card: upgrade picture in the top well, name and price tag below")
def _card(p):
    p.ground(100, 212, 90, 7, 0.2)
    p.blob(rrect(4, 4, 192, 206, 24), "#ffffff", C["cream_d"], drop=6, hl=0)
    p.blob(rrect(16, 16, 168, 124, 16), C["sky_l"], C["sky"], drop=0, hl=0, sw=2.5)
    p.shine(60, 36, 28, 6, opacity=0.6)


@picture("ui/advert_banner", 320, 50, "house advert banner: a coloured icon in the well at the left, one line of text, the Ad tag")
def _adb(p):
    p.blob(rrect(3, 3, 314, 44, 14), "#ffffff", C["cream_d"], drop=4, hl=0)
    p.flat(rrect(10, 8, 36, 31, 10), C["sky_l"], sw=2, stroke=C["sky"])


@picture("ui/advert_rect", 300, 250, "house advert medium rectangle: picture in the top well, headline and a line below")
def _adr(p):
    p.ground(150, 244, 132, 6, 0.2)
    p.blob(rrect(4, 4, 292, 234, 24), "#ffffff", C["cream_d"], drop=6, hl=0)
    p.blob(rrect(16, 16, 268, 116, 16), C["sky_l"], C["sky"], drop=0, hl=0, sw=2.5)
    p.shine(72, 34, 34, 6, opacity=0.6)


@picture("ui/advert_tag", 66, 26, "small tag marking a house advert; the word Ad (Werbung, Anuncio...) is written on it")
def _adt(p):
    p.blob(rrect(2, 2, 62, 22, 9), C["yellow"], C["yellow_d"], drop=3, hl=0, sw=2.5)


@picture("ui/price_tag", 150, 50, "price tag on a market card; a coin and the price go on it")
def _pt(p):
    p.blob(path("M24 4h110q12 0 12 12v16q0 12 -12 12h-110l-20 -20z", (4, 4, 142, 40)), C["yellow"], C["yellow_d"],
           drop=4)
    p.flat(circle(24, 24, 5), "#fffaf0", sw=2.5)


@picture("ui/panel_settings", 640, 600, "settings panel: a row a setting (music, effects, sound, fullscreen, privacy, language)")
def _panel_set(p):
    panel(p, 640, 600, C["cream"], "#fffaf0")


def switch(p, on):
    track, shade = (C["green"], C["green_d"]) if on else (C["grey"], C["grey_d"])
    # No highlight on the track: its word is written there.
    p.blob(rrect(3, 5, 144, 56, 28), track, shade, drop=5, hl=0)
    knob = 117 if on else 33
    p.ground(knob, 56, 20, 4, 0.25)
    p.blob(circle(knob, 31, 22), "#ffffff", "#e6dcd6", drop=4, hl=0)
    p.shine(knob - 8, 22, 6, 3, opacity=0.9)


@picture("ui/switch_off", 150, 64, "a setting's switch turned off: the knob at the left; its word is written at the right")
def _sw_off(p):
    switch(p, False)


@picture("ui/switch_on", 150, 64, "a setting's switch turned on, over ui/switch_off: the knob at the right, its word at the left")
def _sw_on(p):
    switch(p, True)


@picture("ui/level_bg", 150, 40, "a volume's level bar frame, between its - and + buttons; the per cent is written on it")
def _lvbg(p):
    p.blob(rrect(2, 2, 146, 36, 18), "#f4e6d0", C["cream_d"], drop=0, hl=0, sw=2.5)


@picture("ui/choice_bg", 200, 46, "the plate of a setting chosen from a list (the language), between its < and > buttons; "
         "the choice is written on it")
def _chbg(p):
    p.blob(rrect(2, 2, 196, 42, 21), "#f4e6d0", C["cream_d"], drop=0, hl=0, sw=2.5)


@picture("ui/level_fill", 150, 40, "a volume's level fill (crop from the left)")
def _lvf(p):
    g = p.grad([(0, C["sky"]), (1, C["mint"])], 0, 0, 1, 0)
    p.flat(rrect(6, 6, 138, 28, 14), g)
    p.flat(rrect(12, 8, 126, 8, 4), "#ffffff", opacity=0.45)


@picture("ui/note", 400, 60, "the short note a settings key puts on screen (sound off, volume, fullscreen)")
def _note(p):
    p.add('<rect x="2" y="2" width="396" height="56" rx="28" fill="#3a2218" fill-opacity="0.88" '
          'stroke="#ffffff" stroke-opacity="0.55" stroke-width="3"/>')


# Glyphs: white shapes with a soft shadow below so they read on any button.

def glyph(p, markup):
    shadow = (markup.replace('fill="#fff"', f'fill="{OUT}" fill-opacity="0.35"')
              .replace('stroke="#fff"', f'stroke="{OUT}" stroke-opacity="0.35"'))
    p.add(f'<g transform="translate(0 2.5)">{shadow}</g>')
    p.add(markup)


def g_path(d, rule=False):
    r = ' fill-rule="evenodd"' if rule else ""
    return f'<path d="{d}" fill="#fff"{r}/>'


def g_stroke(d, w=7):
    return (f'<path d="{d}" fill="none" stroke="#fff" stroke-width="{w}" stroke-linecap="round" '
            f'stroke-linejoin="round"/>')


GLYPHS = {
    "pause": ("pause the shift",
              '<rect x="14" y="11" width="10" height="34" rx="4" fill="#fff"/>'
              '<rect x="32" y="11" width="10" height="34" rx="4" fill="#fff"/>'),
    "play": ("resume or start", g_path("M19 12q0 -5 5 -2l22 15q4 3 0 6l-22 15q-5 3 -5 -2z")),
    "home": ("back to the main menu",
             g_path("M28 8l22 19q2 3 -2 4h-4v15q0 3 -3 3h-8v-12h-10v12h-8q-3 0 -3 -3v-15h-4q-4 -1 -2 -4z")),
    "market": ("open the market",
               g_stroke("M6 12h7l6 22h22l5 -16h-30", 5.5) + '<circle cx="22" cy="43" r="4.5" fill="#fff"/>'
               '<circle cx="38" cy="43" r="4.5" fill="#fff"/>' + g_path("M18 18h27l-4 13h-20z")),
    "close": ("close a panel", g_stroke("M16 16l24 24M40 16l-24 24", 8)),
    "back": ("go back", g_stroke("M26 14l-14 14l14 14M13 28h30", 7)),
    "replay": ("play the level again",
               g_stroke("M42 30a14 14 0 1 1 -5 -11", 7) + g_path("M30 10l16 2l-6 14z")),
    "next": ("next level", g_stroke("M18 14l14 14l-14 14M30 14l14 14l-14 14", 6.5)),
    "lock": ("locked level", g_stroke("M19 26v-7a9 9 0 0 1 18 0v7", 6) +
             g_path("M14 28q0 -4 4 -4h20q4 0 4 4v16q0 4 -4 4h-20q-4 0 -4 -4zM28 31a4 4 0 0 1 2 7.5v4.5h-4v-4.5a4 4 0 0 1 2 -7.5z",
                    True)),
    "video": ("watch a video for a reward",
              g_path("M6 18q0 -5 5 -5h24q5 0 5 5v20q0 5 -5 5h-24q-5 0 -5 -5zM18 20v16l12 -8z", True) +
              g_path("M42 24l9 -6q2 -1 2 1v18q0 2 -2 1l-9 -6z")),
    "tray": ("upgrade: more tray places",
             g_path("M10 36q0 -16 18 -18q18 2 18 18z") + '<rect x="6" y="37" width="44" height="6" rx="3" fill="#fff"/>'
             '<circle cx="28" cy="14" r="3.5" fill="#fff"/>'),
    "burner": ("upgrade: stronger burner",
               g_path("M28 6q4 10 10 16q8 8 6 18q-2 10 -16 10q-14 0 -16 -10q-2 -10 6 -18q0 6 4 8q-2 -14 6 -24z"
                      "M28 48q-7 0 -7 -6q0 -5 7 -12q7 7 7 12q0 6 -7 6z", True)),
    "shake_small": ("upgrade: shake or soda machine",
                    g_path("M15 22h26l-3 26q0 3 -3 3h-14q-3 0 -3 -3z") +
                    g_path("M13 22q-2 -8 6 -9q3 -7 9 -6q6 -1 9 6q8 1 6 9z") + g_stroke("M31 10l5 -8", 3.5)),
    "privacy": ("privacy notice", g_path("M28 6l18 6v12q0 18 -18 26q-18 -8 -18 -26v-12z"
                                         "M20 28l6 6l11 -12l-3 -3l-8 9l-3 -3z", True)),
    "more_games": ("more games", '<rect x="9" y="9" width="16" height="16" rx="5" fill="#fff"/>'
                   '<rect x="31" y="9" width="16" height="16" rx="5" fill="#fff"/>'
                   '<rect x="9" y="31" width="16" height="16" rx="5" fill="#fff"/>'
                   '<rect x="31" y="31" width="16" height="16" rx="5" fill="#fff"/>'),
    "quit": ("quit the game", g_stroke("M19 17a15 15 0 1 0 18 0", 6.5) + g_stroke("M28 9v18", 6.5)),
    "settings": ("open the settings", g_path("M45.7 21.1L52.4 22.6L52.4 33.4L45.7 34.9L45.4 35.6L49.1 41.5L41.5 49.1L35.6 45.4L34.9 45.7L33.4 52.4L22.6 52.4L21.1 45.7L20.4 45.4L14.5 49.1L6.9 41.5L10.6 35.6L10.3 34.9L3.6 33.4L3.6 22.6L10.3 21.1L10.6 20.4L6.9 14.5L14.5 6.9L20.4 10.6L21.1 10.3L22.6 3.6L33.4 3.6L34.9 10.3L35.6 10.6L41.5 6.9L49.1 14.5L45.4 20.4zM36 28a8 8 0 1 0 -16 0a8 8 0 1 0 16 0z", True)),
    "minus": ("a setting down a step", g_stroke("M15 28h26", 8)),
    "plus": ("a setting up a step", g_stroke("M15 28h26M28 15v26", 8)),
    "previous": ("the choice before (the settings' language)", g_stroke("M32 14l-13 14l13 14", 8)),
    "following": ("the choice after (the settings' language)", g_stroke("M24 14l13 14l-13 14", 8)),
    "customers": ("customers served / to serve",
                  '<circle cx="20" cy="19" r="8" fill="#fff"/><circle cx="37" cy="17" r="7" fill="#fff"/>' +
                  g_path("M6 46q0 -18 14 -18q14 0 14 18z") + g_path("M30 44q2 -16 8 -16q12 0 12 16z")),
}


for _name, (_about, _markup) in GLYPHS.items():
    def _mk(n, a, m):
        @picture(f"icons/{n}", 56, 56, f"white glyph: {a}")
        def _g(p):
            glyph(p, m)
    _mk(_name, _about, _markup)


@picture("icons/coin_small", 56, 56, "coloured coin glyph for prices and the coins counter")
def _cs2(p):
    coin(p, 28, 28, 22)


@picture("fx/sparkle", 120, 120, "star burst on a finished or served item")
def _spk(p):
    g = p.radial([(0, ("#ffffff", 0.9)), (1, ("#fff3a0", 0))])
    p.add(f'<circle cx="60" cy="60" r="44" fill="{g}"/>')
    p.blob(round_star(60, 60, 46, 10, 4, -90, 0.06), "#fff8c8", C["yellow_l"], sw=2.5, drop=0, hl=0)
    for x, y, r in ((24, 26, 10), (98, 30, 8), (94, 96, 11), (26, 92, 7)):
        p.blob(round_star(x, y, r, r * 0.3, 4, -90, 0.06), C["yellow"], C["yellow_d"], sw=2, drop=0, hl=0)


@picture("fx/celebration", 300, 300, "confetti burst for a passed level")
def _cel(p):
    cols = [C["pink"], C["yellow"], C["mint"], C["sky"], C["tomato"], C["purple"], C["orange"]]
    k = 0
    for ring_r, n in ((50, 10), (88, 14), (124, 18)):
        for i in range(n):
            a = 2 * math.pi * i / n + ring_r * 0.03
            x = 150 + ring_r * math.cos(a)
            y = 150 + ring_r * math.sin(a)
            col = cols[k % len(cols)]
            if k % 3 == 0:
                p.flat(circle(x, y, 5), col, sw=2)
            elif k % 3 == 1:
                p.add(f'<rect x="{f(x - 7)}" y="{f(y - 3.5)}" width="14" height="7" rx="2" fill="{col}" stroke="{OUT}" '
                      f'stroke-width="2" transform="rotate({f(math.degrees(a) + 40)} {f(x)} {f(y)})"/>')
            else:
                p.blob(round_star(x, y, 8, 3.5), col, col, sw=2, drop=0, hl=0)
            k += 1
    for i in range(8):
        a = 2 * math.pi * i / 8 + 0.2
        x1, y1 = 150 + 24 * math.cos(a), 150 + 24 * math.sin(a)
        x2, y2 = 150 + 64 * math.cos(a + 0.3), 150 + 64 * math.sin(a + 0.3)
        p.line(f"M{f(x1)} {f(y1)}Q{f(150 + 50 * math.cos(a - 0.2))} {f(150 + 50 * math.sin(a - 0.2))} {f(x2)} {f(y2)}",
               sw=4, stroke=cols[i % len(cols)])


@picture("fx/glow", 200, 200, "soft warm glow behind rewards and highlighted items")
def _glow(p):
    g = p.radial([(0, ("#ffffff", 0.95)), (0.35, ("#fff3a0", 0.7)), (1, ("#ffd54a", 0))])
    p.add(f'<circle cx="100" cy="100" r="100" fill="{g}"/>')


__all__ = ["star", "coin", "button", "star_points", "poly"]
