"""The gallery's shots: which games it plays and what it photographs in them.

A shot is one row: its file name, the session (game) it is taken in, its steps and its
caption. The steps are driver command lines (see the README's driver protocol) or the
gallery's own words (gallery.py, WORDS), separated by " ; ", and carry on from where the
shot before it in the same session left the game. Shots are taken, and shown, in table order.
"""

# The values every coin count beside an icon is photographed with.
NUMBERS = [0, 7, 13, 999, 99999]

# How each session's game starts: the first scene (None: the first of the build, the
# start-up screen), whether adverts run, the driver lines run before its first shot, and the
# section of the index its shots go in.
SESSIONS = {
    "startup": {"scene": None, "ads": True, "prep": [], "section": "Start-up and adverts"},
    "startup-noads": {"scene": None, "ads": False, "prep": [], "section": "Start-up and adverts"},
    "adtest": {"scene": "Splash", "ads": True, "prep": [], "section": "Start-up and adverts"},
    "menu": {"scene": "Game", "ads": False, "prep": ["advance 2.5"], "section": "Menus"},
    "donut": {"scene": "Game", "ads": False, "prep": ["advance 2.5", "prefs set UNLOCKED_LEVELS 6"],
              "section": "Donut shop"},
    "burger": {"scene": "Game", "ads": False, "prep": ["advance 2.5", "prefs set UNLOCKED_LEVELS_BURGER 6"],
               "section": "Burger shop"},
}

# A player half-way through the donut shop, and one who has opened the burger shop.
PROGRESS = ("prefs set UNLOCKED_LEVELS 6 ; prefs set STARS1 3 ; prefs set STARS2 2 ; prefs set STARS3 3 ; "
            "prefs set STARS4 1 ; prefs set STARS5 2 ; prefs set TotalCoins 240")
BURGER_OPEN = ("prefs set UNLOCKED_LEVELS 11 ; prefs set UNLOCKED_LEVELS_BURGER 4 ; prefs set BurgerSceneOpened 1 ; "
               "prefs set STARS6 3 ; prefs set STARS7 2 ; prefs set STARS8 3 ; prefs set STARS9 2 ; "
               "prefs set STARS10 3 ; prefs set 1STARS 3 ; prefs set 2STARS 2 ; prefs set 3STARS 1")
LEVELS = "Canvas/Root/LevelSelection/_UI/UI_Behind/Scroll View/Viewport/Content"
SETTINGS = "Canvas/Root/MainMenu/Settings/Card"

SHOTS = [
    # file name, session, steps, caption
    ("startup-terms", "startup", "advance 1", "Start-up, first start: may we record how you play?"),
    ("startup-progress", "startup", "use OnClickYes ; advance 6", "Start-up: the bar fills while the adverts load"),
    ("advert-app-open", "startup", "advance 9.5", "Advert: app-open, 15 s into the start-up"),
    ("loading-cover", "startup", "close-advert ; advance 3.4", "The loading cover over the main menu"),
    ("advert-interstitial", "startup", "advance 1", "Advert: interstitial, from the loading cover"),
    ("advert-banner", "startup", "close-advert ; advance 3", "Advert: banner over the main menu"),
    ("advert-banner-settings", "startup", "tap SettingsButton ; advance 0.6",
     "The settings under the top banner, clear of it"),
    ("advert-medium-rectangle", "startup", "key back ; advance 0.3 ; key back ; advance 1 ; close-advert ; advance 0.5",
     "Advert: medium rectangle beside the main menu's exit dialog (after its interstitial)"),
    ("advert-pause", "startup", "use OnNo ; advance 0.5 ; start donut 1 ; play ; use OnPause ; advance 1 ; "
     "close-advert ; advance 0.5", "Advert: medium rectangle beside the donut shop's pause panel"),
    ("advert-pause-settings", "startup", "tap Canvas/Root/DonutShop/Panels/pauseDialog/SettingsButton ; advance 0.6",
     "The settings over the donut shop's pause panel, clear of the medium rectangle beside it"),
    ("level-reward-watch", "startup", f'use Close ; advance 0.3 ; use OnHomefromPause ; advance 1 ; use Play ; advance 1 ; '
     f'tap "{LEVELS}/DonutRow/DonutLevel7/7/7" ; advance 0.6', "Level selection: watch a video to unlock the next level"),
    ("advert-rewarded-unlock", "startup", "use Watch ; advance 4",
     "Advert: the rewarded video that Watch plays, 4 s in (its reward unlocks the level)"),
    ("level-reward-granted", "startup", "advance 6.5 ; close-advert ; advance 1",
     "Level selection after the video: level 2 unlocked"),
    ("burger-topbar-banner", "startup", "prefs set UNLOCKED_LEVELS_BURGER 1 ; advance 0.2 ; start burger 1 ; play ; advance 1",
     "Burger shop: the top bar leaves the menu's banner its place"),
    ("startup-terms-no-adverts", "startup-noads", "advance 1", "Start-up with adverts off: the question"),
    ("startup-progress-no-adverts", "startup-noads", "use OnClickYes ; advance 0.6",
     "Start-up with adverts off: a second of progress, then the game"),
    ("advert-test", "adtest", "advance 0.5", "The advert test screen (--scene Splash)"),
    ("advert-review", "adtest", "use InitializeButtonPressed ; advance 6 ; use ShowBanner ; use ShowRectBanner ; "
     "advance 2", "The advert review scene, banner and medium rectangle shown"),
    ("advert-rewarded-video", "adtest", "use ShowRewardedVideo ; advance 4", "Advert: rewarded video, 4 s in"),
    ("main-menu", "menu", "", "Main menu"),
    ("settings", "menu", "tap SettingsButton ; advance 0.6", "Settings over the main menu, as a fresh start has them"),
    ("settings-changed", "menu", f"tap {SETTINGS}/MusicRow/Down ; tap {SETTINGS}/MusicRow/Down ; "
     f"tap {SETTINGS}/MusicRow/Down ; tap {SETTINGS}/EffectsRow/Up ; tap {SETTINGS}/EffectsRow/Down ; "
     f"tap {SETTINGS}/FullscreenRow/Fullscreen ; tap {SETTINGS}/PrivacyRow/Privacy ; advance 0.3",
     "Settings changed: music 70 %, effects 90 %, fullscreen on, play recorded"),
    ("settings-sound-off", "menu", f"tap {SETTINGS}/SoundRow/Sound ; advance 0.3", "Settings: the sound off"),
    ("settings-language", "menu", f"tap {SETTINGS}/LanguageRow/Next ; advance 0.3",
     "Settings: > on the Language row tapped, the panel and the menu behind it at once in the next language"),
    # Shift+Tab goes round from the close button (where the focus shows first) to the row's > and <.
    ("settings-language-focus", "menu", "key shift+tab ; key shift+tab ; key shift+tab ; key enter ; advance 0.3",
     "Settings: the keyboard focus on the Language row's <, pressed: back to the language before"),
    ("note-volume", "menu", f"tap {SETTINGS}/SoundRow/Sound ; tap {SETTINGS}/CloseButton ; advance 0.6 ; "
     "key minus ; key minus ; advance 0.1",
     "The note a settings key puts on screen: - pressed twice (the master volume)"),
    ("note-sound-off", "menu", "advance 1.5 ; key m ; advance 0.1", "The note of M: the sound off"),
    ("main-menu-exit", "menu", "key m ; advance 1.6 ; key back ; advance 0.6", "Main menu: its exit dialog"),
    ("exit-confirmation", "menu", "use OnNo ; advance 0.3 ; call MenuManager MenuManager PushMenu 4 ; advance 0.6",
     "The exit confirmation (state ExitPanel; no control of the game opens it)"),
    ("level-selection", "menu", "use OnNo ; advance 0.3 ; use Play ; advance 1", "Level selection, first start"),
    ("level-selection-progress", "menu", f"key back ; advance 0.3 ; {PROGRESS} ; use Play ; advance 1",
     "Level selection half-way through the donut shop"),
    ("level-reward", "menu", f'tap "{LEVELS}/DonutRow/DonutLevel7/7/7" ; advance 0.6',
     "Level selection, adverts off: unlock the next level at once"),
    ("burger-shop-opens", "menu", "key back ; advance 0.3 ; prefs set UNLOCKED_LEVELS 10 ; start donut 10 ; play ; "
     "pass 3 ; advance 3 ; use OnLevelPassNextButton ; advance 1.2", "The burger shop opens after donut level 10"),
    ("level-selection-burger", "menu", f"key back ; advance 0.3 ; {BURGER_OPEN} ; use Play ; advance 1.5",
     "Level selection with the burger shop open"),
    # The keyboard focus, shown from the first key on; the shots after these tap, which hides it.
    ("focus-level-selection", "menu", "key tab", "Level selection: the keyboard focus on the level to play next"),
    ("focus-menu", "menu", "key escape ; advance 0.6", "Main menu: the keyboard focus, back on Play"),
    ("focus-exit-dialog", "menu", "key escape ; advance 0.6", "Main menu: the exit dialog takes the focus onto Stay"),
]

# Each shop's own parts of the steps below.
SHOPS = {
    "donut": {
        "title": "Donut shop",
        "root": "Canvas/Root/DonutShop",
        "item": "Strawberry",  # a market item the shots buy
        "menu": "prefs set ItemUnlockStrawberryFlavour 3 ; prefs set ItemUnlockMarshmallows 3 ; "
                "prefs set ItemUnlockSprinkles 3",  # every topping on the counter
        # A busy kitchen: all three windows taken, donuts frying, on the tray and glazed.
        "busy": "play ; advance 8.5 ; tap {root}/Kitchen/Donut ; tap {root}/Kitchen/Donut ; tap {root}/Kitchen/Donut ; "
                "advance 5.5 ; tap {root}/Kitchen/FryBurner/DonutOne ; tap {root}/Kitchen/FryBurner/DonutTwo ; "
                "tap {root}/Kitchen/StrawberryFlavour ; tap {root}/Kitchen/DonutTray/DonutTrayTwo ; "
                "tap {root}/Kitchen/Donut ; advance 1.5",
    },
    "burger": {
        "title": "Burger shop",
        "root": "Canvas/Root/BurgerShop",
        "item": "Cheese",
        "menu": "prefs set ItemUnlockCheese 3 ; prefs set ItemUnlockKetchup 3",
        "busy": "play ; advance 8.5 ; tap {root}/Kitchen/Donut ; tap {root}/Kitchen/HotDogMeat ; "
                "tap {root}/Kitchen/Donut ; tap {root}/Kitchen/Burger ; tap {root}/Kitchen/HotDog ; advance 5.5 ; "
                "tap {root}/Kitchen/FryBurner/DonutOne ; tap {root}/Kitchen/FryBurner/DonutTwo ; "
                "tap {root}/Kitchen/Cheese ; tap {root}/Kitchen/DonutTray/DonutTrayOne ; tap {root}/Kitchen/Donut ; "
                "advance 1.5",
    },
}

# The shots of a shop, taken in both; {root}, {shop}, {item}, {menu} and {busy} in the steps
# stand for the shop's own (SHOPS).
SHOP_SHOTS = [
    # name, steps, caption
    ("tutorial", "start {shop} 1 ; advance 1", "the tutorial"),
    ("briefing", "use TutorialPlay ; advance 0.8", "the briefing before level 1"),
    ("shift", "use OnPlay ; advance 0.3 ; {menu} ; start {shop} 6 ; {busy}", "a busy shift at level 6"),
    ("focus-kitchen", "key tab ; key right", "the keyboard focus in the kitchen, on the tray"),
    ("pause", "use OnPause ; advance 0.8", "the pause panel"),
    ("settings", "tap {root}/Panels/pauseDialog/SettingsButton ; advance 0.6",
     "the settings over the pause panel, the shift's time stopped"),
    ("market", "use Close ; advance 0.3 ; use OnResume ; advance 0.2 ; prefs set TotalCoins 480 ; use OnMarket ; advance 0.8", "the market"),
    ("upgrade", "tap {root}/Panels/Market/{item} ; advance 0.8", "the upgrade dialog over the market"),
    ("market-bought", "use OnUpgradeBtn ; advance 0.6", "the market just after buying"),
    ("upgrade-bought", "advance 1 ; tap {root}/Panels/Market/{item} ; advance 0.8",
     "the upgrade dialog of an upgrade bought"),
    ("market-poor", "use OnCrossBtn ; advance 0.3 ; use OnMarketClose ; advance 0.8 ; prefs set TotalCoins 7 ; "
     "use OnMarket ; advance 0.8", "the market with 7 coins"),
    ("pass-1-star", "start {shop} 1 ; play ; pass 1 ; advance 2", "level passed, one star"),
    ("pass-2-stars", "use OnLevelPassNextButton ; advance 0.3 ; start {shop} 1 ; play ; pass 2 ; advance 2.5",
     "level passed, two stars"),
    ("rating", "advance 3", "the rating prompt over the pass panel (5 s after every second pass)"),
    ("pass-3-stars", "use OnMayBeLaterButton ; use OnLevelPassNextButton ; advance 0.3 ; start {shop} 1 ; play ; "
     "pass 3 ; advance 3", "level passed, three stars"),
    ("extra-customer", "use OnLevelPassNextButton ; advance 0.3 ; start {shop} 1 ; play ; short 3 ; advance 0.8",
     "a little short: one more customer?"),
    ("fail", "use OnCrossBtnOnFail ; advance 0.8", "level failed"),
]

# The shop screens that show coin counts beside their icons, each photographed with every
# value of NUMBERS (after the shop's shots): name, the steps that bring it up from the one
# before, and the part of the screen (x, y, width, height) the index shows.
PANEL = (290, 110, 700, 480)
NUMBER_SHOTS = [
    ("fail", "", PANEL),
    ("pass", "use OnReplayButton ; advance 0.3 ; start {shop} 1 ; play ; pass 3 ; advance 3", PANEL),
    ("briefing", "use OnLevelPassNextButton ; advance 0.3 ; start {shop} 1 ; advance 0.8", PANEL),
    ("topbar", "use OnPlay ; advance 0.3", (0, 0, 1280, 70)),
    ("pause", "use OnPause ; advance 0.8", PANEL),
    ("market", "use OnResume ; use OnMarket ; advance 0.8", PANEL),
    ("upgrade", "use OnMarketClose ; advance 0.8 ; prefs set TotalCoins 99999 ; use OnMarket ; advance 0.8 ; "
     "tap {root}/Panels/Market/Chocolate ; advance 0.8", PANEL),
]

# The coin counts of a shop screen (below its root) that the `numbers` word sets.
NUMBER_LABELS = [
    "TopBar/EarnedCoins", "TopBar/targetCoins", "TopBar/rewardCoins",
    "Panels/briefing/briefing_TargetCoins",
    "Panels/pauseDialog/TargetCoins", "Panels/pauseDialog/GoalCoins/EarnedCoins",
    "Panels/pauseDialog/GoalCoins/TotalCoins",
    "Panels/levelFail/levelFail_EarnedCoins", "Panels/levelFail/Goal/levelFail_GoalEarnedCoins",
    "Panels/levelFail/Goal/levelFail_TargetCoins",
    "Panels/levelPass/levelPass_EarnedCoins",
    "Panels/Market/TotalCoinsBG/TotalCoins", "Panels/Market/Chocolate/PriceTag/Price",
    "Panels/upgradeDialog/Panel/Price", "Panels/upgradeDialog/Panel/BeforeValue",
    "Panels/upgradeDialog/Panel/AfterValue",
]
