"""Where every picture goes on each screen. The mock-ups and LAYOUT.md are
both made from these tables, so they always agree.

An element is (label, picture, cx, cy, w, h, note) in logical screen pixels,
listed back to front. A picture of None is a text the game writes.
"""

from kitchen import COOK_PLACES_X, COOK_PLACE_Y, COOK_BAR_Y, TRAY_PLACES_X, TRAY_PLACE_Y

WINDOWS_X = (213, 640, 1067)
WINDOW_Y = 205
CUSTOMER_Y = 250
COUNTER_Y = 360
PATIENCE_Y = 362
BUBBLE_Y = 128
COOKIE_DX = 142
BUBBLE_SLOTS = (-68, 0, 68)   # icon centres from the bubble centre, at BUBBLE_ICON_DY
BUBBLE_ICON_DY = -7

COOKER = (370, 462)          # fryer / grill centre
FLAMES_DY = 76                # burner flame strip centre below the fryer centre
TRAY = (370, 652)
COOK_PLACES = [(x - 210, COOK_PLACE_Y - 75) for x in COOK_PLACES_X]
COOK_BARS = [(x - 210, COOK_BAR_Y - 75) for x in COOK_PLACES_X]
TRAY_PLACES = [(x - 220, TRAY_PLACE_Y - 65) for x in TRAY_PLACES_X]
MACHINE = (700, 470)          # shake / soda machine
MACHINE_PLACES = [(805, 500), (885, 500)]
SIDE = (1050, 465)            # churro / fries machine
SIDE_PLACE = (1050, 566)
BIN = (1195, 650)
LID_DY = -74                  # lid centre above the bin centre when closed; open adds -30


def E(label, pic, cx, cy, w, h, note="", crop=None, text=None, size=None, flip=False):
    return dict(label=label, pic=pic, cx=cx, cy=cy, w=w, h=h, note=note, crop=crop, text=text, size=size, flip=flip)


def top_bar(coins_text, served_text):
    els = [
        E("coins icon", "ui/coin", 44, 32, 40, 40),
        E("coins earned / target", None, 140, 32, 150, 40, "left aligned, size 26 bold", text=coins_text, size=26),
        E("customers icon", "icons/customers", 268, 32, 44, 44, "white glyph"),
        E("customers served / total", None, 340, 32, 90, 40, "size 26 bold", text=served_text, size=26),
        E("level progress frame", "ui/progress_bg", 640, 32, 360, 34),
        E("level progress fill", "ui/progress_fill", 640, 32, 360, 34, "horizontal fill from the left", crop=0.62),
    ]
    for i, (x, full) in enumerate(((622, True), (719, False), (809, False))):
        els.append(E(f"progress star {i + 1}", "ui/star_full" if full else "ui/star_empty", x, 32, 44, 44,
                     "at 45%, 72% and 97% of the bar"))
    els += [
        E("market button", "ui/button_round", 1128, 34, 64, 64, "tappable 64 px"),
        E("market glyph", "icons/market", 1128, 32, 40, 40),
        E("pause button", "ui/button_round", 1214, 34, 64, 64, "tappable 64 px"),
        E("pause glyph", "icons/pause", 1214, 32, 40, 40),
    ]
    return els


def front_of_house(shop, orders, customers, served):
    els = []
    for i, x in enumerate(WINDOWS_X):
        els.append(E(f"window {'LMR'[i]}", f"shop/window_{shop}", x, WINDOW_Y, 300, 280))
    for i, x in enumerate(WINDOWS_X):
        c = customers[i]
        if c is None:
            continue
        els.append(E(f"customer {'LMR'[i]} body", f"characters/{c}_body", x, CUSTOMER_Y, 170, 210))
        els.append(E(f"customer {'LMR'[i]} face", f"characters/{c}_face_open", x, CUSTOMER_Y, 170, 210,
                     "face frames share the body canvas: same rectangle"))
    els.append(E("counter", f"shop/counter_{shop}", 640, COUNTER_Y, 1280, 60))
    for i, x in enumerate(WINDOWS_X):
        if customers[i] is None:
            continue
        els.append(E(f"patience frame {'LMR'[i]}", "ui/patience_bg", x, PATIENCE_Y, 140, 18))
        els.append(E(f"patience fill {'LMR'[i]}", "ui/patience_fill", x, PATIENCE_Y, 140, 18, "fill from the left",
                     crop=(0.9, 0.55, 0.3)[i]))
    for i, x in enumerate(WINDOWS_X):
        order = orders[i]
        if not order:
            continue
        els.append(E(f"recipe bubble {'LMR'[i]}", "shop/bubble", x, BUBBLE_Y, 220, 110))
        slots = {1: (0,), 2: (-34, 34), 3: BUBBLE_SLOTS}[len(order)]
        for k, (icon, dx) in enumerate(zip(order, slots)):
            els.append(E(f"recipe item {'LMR'[i]}{k + 1}", f"icons/{icon}", x + dx, BUBBLE_Y + BUBBLE_ICON_DY, 64, 64,
                         "1 item at +0; 2 at -34/+34; 3 at -68/0/+68 from the bubble centre"))
        if i in served:
            dx = slots[0]
            els.append(E(f"delivered check {'LMR'[i]}1", "ui/matched_tick", x + dx + 20, BUBBLE_Y + BUBBLE_ICON_DY + 20,
                         40, 40, "over the bottom right of a delivered item"))
        els.append(E(f"cookie {'LMR'[i]}", "kitchen/cookie", x + COOKIE_DX, BUBBLE_Y, 64, 64, "tappable"))
    return els


def cooker_and_tray(cooker, flames, tray, on_cooker, on_tray, extra=None):
    cx, cy = COOKER
    tx, ty = TRAY
    els = []
    if flames:
        els.append(E("burner flames", flames, cx, cy + FLAMES_DY, 400, 56,
                     "drawn before the fryer; burner_flames_large goes in the same place"))
    els.append(E(cooker.split("/")[1], cooker, cx, cy, 420, 150, "places and bars: see the offsets table"))
    if extra:
        els.append(E("extra burner", extra, cx, cy, 420, 150, "overlay after the burner upgrade, under the food"))
    for k, ((dx, dy), (bx, by)) in enumerate(zip(COOK_PLACES, COOK_BARS)):
        layers = on_cooker[k]
        for pic, w, h in layers:
            els.append(E(f"cook place {k + 1}", pic, cx + dx, cy + dy, w, h))
        els.append(E(f"cooking bar frame {k + 1}", "ui/bar_bg", cx + bx, cy + by, 90, 16))
        if layers:
            burning = "burned" in layers[0][0]
            els.append(E(f"cooking bar fill {k + 1}", "ui/bar_burning" if burning else "ui/bar_cooking",
                         cx + bx, cy + by, 90, 16, "bar_cooking while cooking, bar_burning once done",
                         crop=(0.35, 0.8, 1.0, 0.6)[k]))
            if burning:
                els.append(E("smoke", "kitchen/smoke", cx + dx + 20, cy + dy - 40, 80, 80, "rises from burning food"))
    els.append(E(tray.split("/")[1], tray, tx, ty, 440, 130, "places: see the offsets table"))
    for k, (dx, dy) in enumerate(TRAY_PLACES):
        for pic, w, h in on_tray[k]:
            els.append(E(f"tray place {k + 1}", pic, tx + dx, ty + dy, w, h))
    return els


def bin_els():
    return [
        E("dustbin", "kitchen/dustbin", BIN[0], BIN[1], 110, 130, "dustbin_anim1..3 replace it for the swallow wobble"),
        E("dustbin lid", "kitchen/dustbin_lid", BIN[0], BIN[1] + LID_DY, 120, 40, "open: 30 px higher"),
    ]


D = (100, 100)


def donut_screen():
    els = [E("background", "bg/donut_shop", 640, 360, 1280, 720)]
    els += top_bar("120 / 300", "4 / 12")
    els += front_of_house("donut",
                          [["donut_chocolate_sprinkles", "shake"], ["donut_strawberry"],
                           ["donut", "churro", "donut_chocolate"]],
                          ["c1", "c4", "c5"], served={1})
    els.append(E("back tray", "kitchen/back_tray", 100, 440, 110, 120, "drawn before the fryer"))
    raw = ("donut/raw", 100, 100)
    cooked = ("donut/cooked", 100, 100)
    els += cooker_and_tray("kitchen/fryer", "kitchen/burner_flames_small", "kitchen/tray",
                           [[raw], [cooked], [("donut/burned", 100, 100)], []],
                           [[cooked, ("donut/glaze_chocolate", 100, 100), ("donut/sprinkles", 100, 100)],
                            [cooked, ("donut/glaze_strawberry", 100, 100)],
                            [cooked], []])
    # the selection ring goes just before the selected donut (the last tray item)
    els.insert(len(els) - 1, E("selection ring", "ui/tick", TRAY[0] + TRAY_PLACES[2][0], TRAY[1] + TRAY_PLACES[2][1],
                               120, 120, "behind a selected item"))
    els.append(E("donut box", "kitchen/donut_box", 85, 652, 130, 100, "raw donut supply"))
    for k, (name, x) in enumerate((("chocolate", 690), ("strawberry", 800), ("sprinkles", 910), ("marshmallows", 1020))):
        els.append(E(f"pot {k + 1}: {name}", f"kitchen/pot_{name}", x, 655, 100, 100, "*_upgraded in the same place"))
    els.append(E("shake machine", "kitchen/blender", MACHINE[0], MACHINE[1], 130, 170))
    els.append(E("shake machine light", "kitchen/blender_light", MACHINE[0], MACHINE[1], 130, 170,
                 "blinks while a shake is made; same canvas as the machine"))
    els.append(E("shake place 1", "donut/shake", MACHINE_PLACES[0][0], MACHINE_PLACES[0][1], 70, 100))
    els.append(E("shake place 1 ring", "ui/tick_small", MACHINE_PLACES[0][0], MACHINE_PLACES[0][1] + 10, 70, 70,
                 "selection ring for small items"))
    els.append(E("shake place 2", "donut/shake", MACHINE_PLACES[1][0], MACHINE_PLACES[1][1], 70, 100))
    els.append(E("churro machine", "kitchen/churro_machine_open", SIDE[0], SIDE[1], 140, 140,
                 "churro_machine_closed while cooking"))
    els.append(E("churro place", "donut/churro", SIDE_PLACE[0], SIDE_PLACE[1], 90, 60))
    els += bin_els()
    els.append(E("reaction", "ui/reaction_love", WINDOWS_X[1] + 100, 240, 70, 70, "beside a served customer"))
    els.append(E("sparkle", "fx/sparkle", TRAY[0] + TRAY_PLACES[0][0] + 30, TRAY[1] + TRAY_PLACES[0][1] - 30, 120, 120,
                 "burst on a finished item"))
    return els


def burger_screen():
    els = [E("background", "bg/burger_shop", 640, 360, 1280, 720)]
    els += top_bar("240 / 500", "7 / 15")
    els += front_of_house("burger",
                          [["burger_cheese", "drink"], ["hotdog_ketchup", "fries"], ["burger"]],
                          ["c2", "c3", "c6"], served={0})
    patty = ("burger/patty_cooked", 120, 80)
    bun_b = ("burger/bun_bottom", 120, 80)
    bun_t = ("burger/bun_top", 120, 80)
    els += cooker_and_tray("kitchen/grill", None, "kitchen/plate_tray",
                           [[("burger/patty_raw", 120, 80)], [patty], [("burger/sausage_cooked", 120, 80)],
                            [("burger/patty_burned", 120, 80)]],
                           [[bun_b, patty, ("burger/cheese", 120, 80), bun_t],
                            [("burger/hotdog_bun_bottom", 120, 80), ("burger/sausage_cooked", 120, 80),
                             ("burger/ketchup", 120, 80), ("burger/hotdog_bun_top", 120, 80)],
                            [bun_b], []], extra="kitchen/grill_burner2")
    els.append(E("patty box", "kitchen/patty_box", 85, 440, 130, 100))
    els.append(E("sausage box", "kitchen/sausage_box", 85, 540, 130, 100))
    els.append(E("bun box", "kitchen/bun_box", 85, 652, 130, 100, "bun_box_upgraded in the same place"))
    els.append(E("hot dog bun box", "kitchen/hotdog_bun_box", 690, 655, 130, 100,
                 "hotdog_bun_box_upgraded in the same place"))
    els.append(E("cheese pot", "kitchen/cheese_pot", 810, 650, 90, 120, "cheese_pot_upgraded in the same place"))
    els.append(E("ketchup bottle", "kitchen/ketchup_bottle", 910, 650, 90, 120,
                 "ketchup_bottle_upgraded in the same place"))
    els.append(E("soda machine", "kitchen/soda_machine", MACHINE[0], MACHINE[1], 130, 170,
                 "soda_machine_upgraded in the same place"))
    els.append(E("drink place 1", "burger/drink", MACHINE_PLACES[0][0], MACHINE_PLACES[0][1], 70, 100))
    els.append(E("drink place 2", "burger/drink", MACHINE_PLACES[1][0], MACHINE_PLACES[1][1], 70, 100))
    els.append(E("fries machine", "kitchen/fries_machine_open", SIDE[0], SIDE[1], 140, 140,
                 "fries_machine_closed while cooking"))
    els.append(E("fries place", "burger/fries", SIDE_PLACE[0], SIDE_PLACE[1] - 10, 80, 90))
    els += bin_els()
    els.append(E("reaction", "ui/reaction_happy", WINDOWS_X[0] + 100, 240, 70, 70, "beside a served customer"))
    return els


def menu_screen():
    return [
        E("background", "bg/menu", 640, 360, 1280, 720),
        E("logo", "ui/logo", 640, 160, 600, 220),
        E("play button", "ui/button_green", 640, 370, 240, 80, "label size 34 bold white"),
        E("play label", None, 640, 366, 200, 60, text="Play", size=34),
        E("market button", "ui/button_blue", 640, 470, 240, 80),
        E("market label", None, 640, 466, 200, 60, text="Market", size=30),
        E("quit button", "ui/button_round", 80, 646, 90, 90),
        E("quit glyph", "icons/quit", 80, 643, 56, 56),
        E("privacy button", "ui/button_round", 1100, 646, 90, 90),
        E("privacy glyph", "icons/privacy", 1100, 643, 56, 56),
        E("more games button", "ui/button_round", 1200, 646, 90, 90),
        E("more games glyph", "icons/more_games", 1200, 643, 56, 56),
    ]


LEVEL_XS = (450, 620, 790, 960, 1130)


def level_row(shop, y_rows, unlocked, stars, glow_at):
    els = [E(f"{shop} sign", f"ui/entry_{shop}", 190, (y_rows[0] + y_rows[1]) / 2 + 2, 300, 200)]
    for n in range(10):
        x = LEVEL_XS[n % 5]
        y = y_rows[n // 5]
        level = n + 1
        if level == glow_at:
            els.append(E(f"{shop} level glow", "ui/level_glow", x, y, 150, 150, "behind the highest unlocked level"))
        if level <= unlocked:
            els.append(E(f"{shop} level {level}", "ui/button_level", x, y, 110, 110))
            els.append(E(f"{shop} level {level} number", None, x, y - 6, 90, 60, text=str(level), size=44))
            for k in range(3):
                full = k < stars.get(level, 0)
                els.append(E(f"{shop} level {level} star {k + 1}", "ui/star_full" if full else "ui/star_empty",
                             x + (k - 1) * 30, y + 50, 30, 30, "three 30 px stars at -30/0/+30, 50 below the centre"))
        else:
            els.append(E(f"{shop} level {level} locked", "ui/button_level_locked", x, y, 110, 110))
            els.append(E(f"{shop} level {level} lock", "icons/lock", x, y - 4, 56, 56))
    return els


def selection_screen():
    els = [
        E("background", "bg/selection", 640, 360, 1280, 720),
        E("back button", "ui/button_round", 70, 60, 80, 80),
        E("back glyph", "icons/back", 70, 57, 50, 50),
        E("title ribbon", "ui/ribbon", 640, 58, 520, 90),
        E("title", None, 640, 50, 400, 50, text="Choose a level", size=32),
        E("coins icon", "ui/coin", 1112, 58, 40, 40),
        E("coins", None, 1190, 58, 110, 40, text="1250", size=28),
    ]
    els += level_row("donut", (190, 318), 4, {1: 3, 2: 2, 3: 1}, 4)
    els += level_row("burger", (490, 620), 1, {}, 1)
    return els


def pass_screen():
    els = donut_screen()
    els += [
        E("dim", "ui/dim", 640, 360, 1280, 720, "stretched over the whole screen"),
        E("panel", "ui/panel", 640, 390, 700, 480),
        E("celebration", "fx/celebration", 640, 300, 300, 300, "bursts behind the stars"),
        E("title ribbon", "ui/ribbon", 640, 160, 520, 90),
        E("title", None, 640, 152, 400, 50, text="Level passed!", size=32),
        E("star glow", "fx/glow", 640, 290, 200, 200),
        E("star 1", "ui/star_big", 510, 300, 110, 110),
        E("star 2", "ui/star_big", 640, 270, 110, 110),
        E("star 3", "ui/star_big", 770, 300, 110, 110),
        E("coins reward", "ui/coin_stack", 560, 420, 80, 80),
        E("coins reward text", None, 680, 420, 160, 50, text="+300", size=40),
        E("home button", "ui/button_round", 470, 560, 90, 90),
        E("home glyph", "icons/home", 470, 557, 56, 56),
        E("replay button", "ui/button_round", 570, 560, 90, 90),
        E("replay glyph", "icons/replay", 570, 557, 56, 56),
        E("next button", "ui/button_green", 740, 560, 240, 80),
        E("next glyph", "icons/next", 740, 556, 56, 56),
    ]
    return els


SCREENS = [
    ("donut", "Donut shop", donut_screen),
    ("burger", "Burger shop", burger_screen),
    ("menu", "Main menu", menu_screen),
    ("selection", "Level selection", selection_screen),
    ("pass", "Pass panel over the donut shop", pass_screen),
]
