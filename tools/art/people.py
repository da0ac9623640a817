"""The six customers. Each has a body (hair, head, clothes) and three face
frames on the same 170x210 canvas: eyes open, half shut and shut, with the
same mouth, so the game can blink a customer by swapping frames."""

from artkit import C, OUT, circle, ellipse, path, picture, rrect, f

W, H = 170, 210
HX, HY = 85, 80          # head centre
HRX, HRY = 44, 48
EYES = ((67, 84), (103, 84))
MOUTH_Y = 108


PEOPLE = {
    "c1": dict(skin="#ffd9c0", skin_d="#f0b89a", hair="#8a4b2a", hair_d="#6a3519",
               shirt=C["pink"], shirt_d=C["pink_d"], style="ponytail", clothes="tee"),
    "c2": dict(skin="#8d5a34", skin_d="#6e4324", hair="#2d1b14", hair_d="#1c100b",
               shirt=C["mint"], shirt_d=C["mint_d"], style="curls", clothes="hoodie"),
    "c3": dict(skin="#e3ad7e", skin_d="#c98e5e", hair="#2b2230", hair_d="#1a141d",
               shirt=C["sky"], shirt_d=C["sky_d"], style="bob", clothes="collar"),
    "c4": dict(skin="#f6cfb4", skin_d="#dfae90", hair="#e2ddd8", hair_d="#b8b0a8",
               shirt=C["tomato"], shirt_d=C["tomato_d"], style="grandpa", clothes="vest", glasses=True),
    "c5": dict(skin="#6b4026", skin_d="#512e19", hair="#1f1410", hair_d="#120b08",
               shirt=C["yellow"], shirt_d=C["yellow_d"], style="puffs", clothes="necklace"),
    "c6": dict(skin="#ffe2cc", skin_d="#f3c3a4", hair="#e8743a", hair_d="#c4541f",
               shirt=C["choc_l"], shirt_d=C["choc"], style="cap", clothes="jacket", freckles=True),
}


def torso(p, d):
    p.blob(path("M6 214q0 -62 56 -72h46q56 10 56 72z", (6, 142, 158, 72)), d["shirt"], d["shirt_d"], drop=8)
    kind = d["clothes"]
    if kind == "tee":
        p.blob(path("M64 142q21 18 42 0z", (64, 142, 42, 14)), "#ffffff", C["grey"], drop=2, sw=2.5, hl=0)
    elif kind == "hoodie":
        p.blob(path("M40 150q45 34 90 0q-10 -14 -30 -12q-15 14 -30 0q-20 -2 -30 12z", (40, 138, 90, 34)),
               C["mint_l"], C["mint"], drop=3, sw=2.5, hl=0)
        p.line("M74 160v26M96 160v26", sw=2.5)
        p.flat(circle(74, 188, 3), "#fff", sw=2)
        p.flat(circle(96, 188, 3), "#fff", sw=2)
    elif kind == "collar":
        p.blob(path("M62 142l23 16l-16 12l-14 -22z", (55, 142, 30, 28)), "#ffffff", C["grey"], drop=2, sw=2.5, hl=0)
        p.blob(path("M108 142l-23 16l16 12l14 -22z", (85, 142, 30, 28)), "#ffffff", C["grey"], drop=2, sw=2.5, hl=0)
        p.flat(circle(85, 182, 4), C["yellow"], sw=2)
    elif kind == "vest":
        p.blob(path("M62 142l23 30l23 -30q-23 -4 -46 0z", (62, 140, 46, 32)), "#ffffff", C["grey"], drop=2, sw=2.5, hl=0)
        p.line("M85 172v42", sw=2.5)
        p.blob(path("M85 150l-13 -7v14zM85 150l13 -7v14z", (72, 143, 26, 14)), C["sky"], C["sky_d"], drop=1, sw=2.5, hl=0)
        p.flat(circle(85, 150, 3.5), C["sky_d"], sw=2)
        for y in (184, 198):
            p.flat(circle(92, y, 2.5), C["yellow"], sw=1.5)
    elif kind == "necklace":
        p.line("M62 146q23 28 46 0", sw=2, stroke=C["yellow_d"])
        for t, (x, y) in enumerate(((66, 154), (74, 162), (85, 165), (96, 162), (104, 154))):
            p.flat(circle(x, y, 3.5), [C["tomato"], C["mint"], C["sky"]][t % 3], sw=1.8)
    elif kind == "jacket":
        p.blob(path("M66 142h38l-19 40z", (66, 142, 38, 40)), C["orange"], C["orange_d"], drop=2, sw=2.5, hl=0)
        p.line("M85 182v32", sw=2.5)
        p.blob(path("M62 142l23 40l-30 -12z", (55, 142, 30, 40)), C["choc"], C["choc_d"], drop=2, sw=2.5, hl=0)
        p.blob(path("M108 142l-23 40l30 -12z", (85, 142, 30, 40)), C["choc"], C["choc_d"], drop=2, sw=2.5, hl=0)


def neck(p, d):
    p.blob(rrect(70, 116, 30, 34, 10), d["skin_d"], d["skin_d"], hl=0, drop=0)


def ears(p, d):
    for x in (HX - HRX + 2, HX + HRX - 2):
        p.blob(ellipse(x, 88, 9, 11), d["skin"], d["skin_d"], drop=2, hl=0)


def head(p, d):
    p.blob(ellipse(HX, HY, HRX, HRY), d["skin"], d["skin_d"], drop=6, hl=0.35)


def cheeks(p, d):
    for x in (56, 114):
        p.flat(ellipse(x, 102, 8, 5), C["tomato"], opacity=0.22)
    if d.get("freckles"):
        for x, y in ((52, 96), (58, 99), (55, 103), (112, 96), (118, 99), (115, 103)):
            p.flat(circle(x, y, 1.4), "#c4541f", opacity=0.7)
    p.line("M82 96q3 3 6 0", sw=2.5)


def brows(p, d, thick=2.8):
    col = d["hair_d"] if d["style"] != "grandpa" else "#a59c94"
    p.line("M59 70q8 -5 16 -1M95 69q8 -4 16 1", sw=thick + (1.5 if d["style"] == "grandpa" else 0), stroke=col)


def hair_back(p, d):
    s = d["style"]
    if s == "ponytail":
        p.blob(path("M118 44q34 -8 36 26q2 30 -18 44q6 -26 -10 -40z", (118, 38, 38, 76)), d["hair"], d["hair_d"], drop=5)
        p.blob(rrect(116, 44, 14, 16, 6), C["yellow"], C["yellow_d"], drop=2, sw=2.5, hl=0)
    elif s == "bob":
        p.blob(path("M30 118v-50q0 -48 55 -48q55 0 55 48v50q0 6 -8 6h-94q-8 0 -8 -6z", (30, 20, 110, 104)),
               d["hair"], d["hair_d"], drop=6, hl=0.25)
    elif s == "puffs":
        for x in (40, 130):
            p.blob(circle(x, 38, 24), d["hair"], d["hair_d"], drop=4, hl=0.2)
    elif s == "cap":
        p.blob(path("M36 70q-4 30 10 44l6 -14l8 10l2 -40zM134 70q4 30 -10 44l-6 -14l-8 10l-2 -40z", (32, 70, 106, 44)),
               d["hair"], d["hair_d"], drop=3, hl=0)


def hair_front(p, d):
    s = d["style"]
    if s == "ponytail":
        p.blob(path("M40 84q-6 -56 45 -58q52 2 46 58q-6 -26 -22 -34q-18 14 -50 8q-14 6 -19 26z", (38, 26, 94, 58)),
               d["hair"], d["hair_d"], drop=4, hl=0.3)
    elif s == "curls":
        pts = []
        p.blob(path("M42 76q-4 -50 43 -50q47 0 43 50q-6 -16 -14 -22q-29 -6 -58 0q-8 6 -14 22z", (40, 26, 90, 50)),
               d["hair"], d["hair_d"], drop=3, hl=0)
        for x, y, r in ((46, 52, 9), (56, 38, 10), (72, 30, 10), (90, 28, 10), (106, 32, 10), (120, 44, 9), (126, 58, 7),
                        (42, 64, 6)):
            pts.append((x, y, r))
        for x, y, r in pts:
            p.blob(circle(x, y, r), d["hair"], d["hair_d"], drop=2, hl=0, sw=2.5)
        p.shine(70, 34, 8, 3, opacity=0.25)
    elif s == "bob":
        p.blob(path("M40 80q-4 -52 45 -52q49 0 45 52l-8 -20q-37 -8 -74 0z", (40, 28, 90, 52)),
               d["hair"], d["hair_d"], drop=3, hl=0.3)
        p.add(f'<path d="M44 52q41 -26 82 0" fill="none" stroke="{OUT}" stroke-width="9" stroke-linecap="round"/>'
              f'<path d="M44 52q41 -26 82 0" fill="none" stroke="{C["yellow"]}" stroke-width="5" stroke-linecap="round"/>')
    elif s == "grandpa":
        for x, sx in ((44, 1), (126, -1)):
            p.blob(path(f"M{x + sx * 8} 50q{-sx * 18} 2 {-sx * 14} 18q{-sx * 6} 10 {sx * 2} 22q{sx * 6} -14 {sx * 10} -30z",
                        (x - 12, 50, 24, 40)), d["hair"], d["hair_d"], drop=3, hl=0.3, sw=2.5)
        p.blob(path("M62 36q10 -10 16 0q6 -12 14 0q8 -8 14 2q-22 -6 -44 -2z", (62, 26, 44, 12)),
               d["hair"], d["hair_d"], drop=1, hl=0, sw=2.5)
    elif s == "puffs":
        p.blob(path("M40 78q-4 -50 45 -50q49 0 45 50q-4 -18 -16 -26q-29 -10 -58 0q-12 8 -16 26z", (40, 28, 90, 50)),
               d["hair"], d["hair_d"], drop=3, hl=0.25)
        for x in (38, 132):
            p.blob(circle(x, 100, 5), C["gold"], C["gold_d"], sw=2, hl=0, drop=1)
    elif s == "cap":
        p.blob(path("M38 64q0 -42 47 -42q47 0 47 42z", (38, 22, 94, 42)), C["sky"], C["sky_d"], drop=4, hl=0.45)
        p.blob(path("M34 66q-2 -8 6 -8h90q12 0 22 6q4 6 -4 8h-108q-6 0 -6 -6z", (32, 58, 122, 14)),
               C["sky_d"], "#2f7fc0", drop=2, hl=0, sw=2.5)
        p.blob(circle(85, 24, 5), C["tomato"], C["tomato_d"], drop=1, hl=0, sw=2)
        p.blob(path("M56 66q4 12 10 2q5 12 10 0q5 10 10 0q5 12 10 0q6 10 10 -2z", (56, 66, 50, 14)),
               d["hair"], d["hair_d"], drop=2, hl=0, sw=2.5)
        for sx in (1, -1):
            x = 85 - sx * 43
            p.blob(path(f"M{x} 64q{-sx * 8} 10 {-sx * 2} 26q{sx * 4} -8 {sx * 8} -6q{-sx * 2} -10 {sx * 6} -20z",
                        (x - 10, 64, 20, 26)), d["hair"], d["hair_d"], drop=2, hl=0, sw=2.5)


def body(p, key):
    d = PEOPLE[key]
    hair_back(p, d)
    torso(p, d)
    neck(p, d)
    ears(p, d)
    head(p, d)
    cheeks(p, d)
    hair_front(p, d)
    brows(p, d)


def eye(p, x, y, state):
    if state == "open":
        p.flat(ellipse(x, y, 5.5, 7.5), OUT)
        p.flat(circle(x - 1.8, y - 3, 2.1), "#ffffff")
    elif state == "half":
        p.flat(path(f"M{f(x - 6.5)} {f(y - 0.5)}h13a6.5 6 0 0 1 -13 0z", (0, 0, 0, 0)), OUT)
        p.line(f"M{f(x - 8)} {f(y - 1.5)}h16", sw=2.8)
        p.flat(circle(x - 2, y + 2, 1.5), "#ffffff")
    else:
        p.line(f"M{f(x - 7)} {f(y - 1)}q7 7 14 0", sw=3.2)


def face(p, key, state):
    d = PEOPLE[key]
    for x, y in EYES:
        eye(p, x, y, state)
    p.blob(path(f"M73 {MOUTH_Y - 3}q12 3 24 0q-2 14 -12 14q-10 0 -12 -14z", (73, MOUTH_Y - 3, 24, 14)),
           "#8a2f34", "#8a2f34", drop=0, hl=0, sw=2.5,
           extra=f'<ellipse cx="85" cy="{MOUTH_Y + 10}" rx="7" ry="4.5" fill="{C["tomato_l"]}"/>')
    if d.get("glasses"):
        for x, y in EYES:
            p.add(f'<circle cx="{x}" cy="{y}" r="12" fill="#ffffff" fill-opacity="0.18" stroke="{OUT}" stroke-width="3"/>')
        p.line("M79 82q6 -4 12 0M55 82l-10 -4M115 82l10 -4", sw=3)


for _key in PEOPLE:
    def _make(k):
        @picture(f"characters/{k}_body", W, H, f"customer {k[1]}: body seen from the chest up, behind a window")
        def _b(p):
            body(p, k)

        for state, about in (("open", "eyes open"), ("half", "eyes half shut (blink in-between)"),
                             ("closed", "eyes shut (blink)")):
            def _mk(s, a):
                @picture(f"characters/{k}_face_{s}", W, H, f"customer {k[1]} face, {a}; same canvas as the body")
                def _f(p):
                    face(p, k, s)
            _mk(state, about)
    _make(_key)
