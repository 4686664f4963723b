"""The battle entry screens' layouts as data: one node tree per file, in the 1334 x 750
design space (origin bottom-left). Every node the screens look up is here; each panel
has a plain colour layer under its picture so the screens read without the art."""

W, H = 1334, 750
ART = "BattleEntry/"


def layer(name, x, y, w, h, color, children=(), **extra):
    return ("layer", dict(name=name, x=x, y=y, width=w, height=h, color=color, **extra), list(children))


def node(name, x=0, y=0, children=(), **extra):
    return ("node", dict(name=name, x=x, y=y, **extra), list(children))


def text(name, x, y, value, size=24, **extra):
    attributes = dict(name=name, x=x, y=y, value=value, font="Bree Serif", anchor="0.5", outline=2,
                      **{"font-size": size, "outline-color": "0,0,0,180"})
    attributes.update(extra)
    return ("text", attributes, [])


def image(name, x, y, path, **extra):
    anchor = extra.pop("anchor", "0.5")
    return ("image", dict(name=name, x=x, y=y, image=ART + path, anchor=anchor, **extra), [])


def button(name, cx, cy, w, h, color, label=None, art=None, size=26, **extra):
    """A button of w by h centred on (cx, cy) with a colour plate, its picture and its text."""
    children = [layer(name + "-bg", 0, 0, w, h, color)]
    if art:
        children.append(image(name + "-art", w / 2, h / 2, art))
    if label is not None:
        children.append(text(name + "-text", w / 2, h / 2, label, size))
    extra.setdefault("sound", "ButtonGeneral.mp3")
    if not extra["sound"]:
        del extra["sound"]
    return ("button", dict(name=name, x=cx - w / 2, y=cy - h / 2, width=w, height=h, **extra), children)


BAR_BORDER = 3  # the frame's edge around a bar


def bar(name, x, y, w, h, fill):
    """A progress bar: the screen scales "<name>-fill" from its left edge."""
    return node(name, x - w / 2, y - h / 2, [
        layer(name + "-frame", -BAR_BORDER, -BAR_BORDER, w + 2 * BAR_BORDER, h + 2 * BAR_BORDER, "30,22,14,255",
              z=-3),
        layer(name + "-empty", 0, 0, w, h, "60,50,40,255", z=-2),
        layer(name + "-fill", 0, 0, w, h, fill, z=-1),
    ])


def portraits(name, x, y, slots=5):
    """Five portrait boxes; the screen puts a hero picture into each "<name>-k"."""
    return node(name, x, y, [
        node("%s-%d" % (name, k), (k - (slots - 1) / 2) * 120, 0, [layer("%s-%d-box" % (name, k), -55, -75, 110, 150, "40,30,22,200")])
        for k in range(slots)
    ])


def back_button():
    return button("btnBack", 106, 45, 192, 80, "90,60,30,255", "#UI_BACK", "back_button.png",
                  sound="ButtonBack.mp3")


# The menu background and currency bar are the screen's own, below and above.
PREPARE = [
    node("panel", W / 2, H * 0.51, [
        layer("panel-bg", -560, -300, 1120, 600, "92,66,40,255"),
        image("panel-art", 0, 0, "BG2.png"),
        text("title", -40, 262, "#UI_MAIN_MENU_ARENA", 30, color="62,37,10", outline=0),
        node("team-frame", -110, 20, [
            layer("team-frame-bg", -350, -200, 700, 400, "70,50,30,255"),
            text("team-title", -200, 170, "#UI_BATTLE_PREPARE_MY_TEAM", 26),
            portraits("portrait", 40, -10),
            button("btnEditTeam", 40, -10, 620, 170, "0,0,0,0"),
        ]),
        button("btnTeam1", -500, 150, 90, 60, "150,110,60,255", "I", size=30),
        button("btnTeam2", -500, 80, 90, 60, "120,90,50,255", "II", size=30),
        button("btnTeam3", -500, 10, 90, 60, "120,90,50,255", "III", size=30),
        button("btnCasual", 280, -260, 158, 90, "70,110,150,255", "#UI_CASUAL", "flag.png", size=20),
        button("btnArena", 440, -260, 158, 90, "150,70,50,255", "#UI_ARENA", "flag.png", size=20),
        node("arena-page", 0, 0, [
            layer("arena-page-bg", 290, -100, 230, 360, "60,40,26,255"),
            image("league-badge", 405, 150, "league_badge.png"),
            # The tier numeral on the emblem's ribbon.
            text("league-tier", 405, 108, "I", 30),
            bar("league-bar", 405, 60, 200, 24, "230,180,60,255"),
            text("league-score", 405, 60, "0", 20),
            button("btnRank", -330, -200, 302, 70, "60,90,140,255", "#UI_BATTLE_PREPARE_RANK_DEFAULT", size=24),
        ]),
        node("casual-page", 0, 0, [
            layer("casual-page-bg", 290, -100, 230, 360, "40,60,80,255"),
            image("casual-icon", 405, 130, "casual_icon_large.png"),
        ], visible="false"),
        node("stamina-group", 0, 0, [
            text("stamina-cost", 420, 0, "x1", 28),
            button("btnBattle", 405, -70, 274, 100, "170,60,40,255", "#UI_BATTLE_PREPARE_BATTLE", "attack.png", size=34),
            layer("stamina-bar", 290, -190, 230, 50, "30,30,40,255"),
            text("stamina-label", 360, -165, "0/0", 26),
            text("stamina-timer", 460, -165, "0:00", 20),
            button("btnStaminaRefill", 540, -165, 48, 48, "60,150,60,255", "+", size=30),
        ]),
    ], z=1),
    # Between the rank plate and the casual and league tabs, clear of the stamina bar.
    node("mission-banner", 680, 140, [
        layer("mission-banner-bg", -110, -60, 220, 120, "40,50,80,230"),
        text("mission-progress", 20, 20, "0 / 0", 24),
        text("mission-reward", 20, -25, "+0", 35),
    ], z=5, visible="false"),
    back_button(),
]

MATCHMAKING = [
    node("matchmaking", 0, 0, [
        layer("matchmaking-veil", 0, 0, W, H, "0,0,0,170"),
        layer("matchmaking-panel", W / 2 - 300, H / 2 - 170, 600, 340, "40,34,60,255"),
        # The search animation's intro and loop stand here (the popup makes them from their sheets).
        node("matchmaking-search", W / 2, H / 2 + 60),
        text("matchmaking-text", W / 2, H / 2 - 40, "#UI_BATTLE_PREPARE_FINDING_CONTENDER", 30),
        text("matchmaking-timer", W / 2, H / 2 - 85, "0:00", 22),
        button("btnCancelMatchmaking", W / 2, H / 2 - 135, 220, 60, "140,50,50,255", "#UI_CANCEL",
               sound="ButtonBack.mp3"),
    ]),
]


def map_slot(k, x, y):
    name = "btnSlot-%d" % k
    return ("button", dict(name=name, x=x - 60, y=y - 60, width=120, height=120, sound="ButtonGeneral.mp3"), [
        layer(name + "-bg", 10, 10, 100, 100, "110,80,50,255"),
        # A hero battle: the prize hero's icon on its backdrop (the screen puts it into
        # "-icon"), in the normal frame with its card for the first battle of four, else the gold.
        image(name + "-art", 60, 60, "Icon_BG.png"),
        node(name + "-icon", 60, 60),
        image(name + "-normal-frame", 60, 60, "normal_frame.png", visible="false"),
        image(name + "-gold-frame", 60, 60, "gold_frame.png", visible="false"),
        image(name + "-normal-card", 20, 20, "normalcard.png", visible="false"),
        image(name + "-gold-card", 20, 20, "goldcard.png", visible="false"),
        image(name + "-gem", 60, 60, "slot_gem.png", visible="false"),
        text(name + "-id", 60, 16, "0", 20),
        image(name + "-tick", 60, 60, "tick.png", visible="false"),
        layer(name + "-lock", 10, 10, 100, 100, "20,20,20,170", visible="false"),
        image(name + "-arrow", 60, 140, "arrow.png", visible="false"),
    ])


# Slot k of a page holds its k-th battle: four along the top, four along the middle
# row's right, four along the bottom.
MAP_W, MAP_H = 1120, 560
SLOTS = [(0.15, 0.78, 0), (0.28, 0.78, -20), (0.4, 0.78, -5), (0.53, 0.78, -20),
         (0.2, 0.23, 30), (0.325, 0.23, -20), (0.45, 0.23, 0), (0.5725, 0.23, -10),
         (0.45, 0.5, 20), (0.575, 0.5, -10), (0.7, 0.5, 10), (0.825, 0.5, -20)]

# The menu background and currency bar are the screen's own, below and above.
ADVENTURE = [
    node("panel", W / 2 - MAP_W / 2, H * 0.51 - MAP_H / 2, [
        node("campaign-page", 0, 0, [
            layer("map-bg", 0, 0, MAP_W, MAP_H, "120,150,90,255"),
            image("map-art", MAP_W / 2, MAP_H / 2, "path.png"),
            text("map-title", MAP_W / 2, MAP_H * 0.92, "#UI_ADVENTURE_SELECT_LEVEL", 30, color="62,37,10", outline=0),
        ] + [map_slot(k, MAP_W * fx, MAP_H * fy + dy) for k, (fx, fy, dy) in enumerate(SLOTS)] + [
            layer("page-bar", MAP_W * 0.81 - 130, MAP_H * 0.2 - 50, 260, 100, "60,40,26,220"),
            button("btnPage-1", MAP_W * 0.81 - 50, MAP_H * 0.2, 80, 80, "150,110,60,255", "I", size=30),
            button("btnPage-2", MAP_W * 0.81 + 50, MAP_H * 0.2, 80, 80, "150,110,60,255", "II", size=30),
            layer("page-lock-2", MAP_W * 0.81 + 10, MAP_H * 0.2 - 40, 80, 80, "20,20,20,170", visible="false"),
            # Bobs at page 2's button while none of its battles is won.
            image("page-arrow-2", MAP_W * 0.81 + 50, MAP_H * 0.2 + 45, "arrow.png", anchor="0.5,0", visible="false"),
        ]),
        node("practice-page", 0, 0, [
            layer("practice-bg", 0, 0, MAP_W, MAP_H, "92,66,40,255"),
            image("practice-art", MAP_W / 2, MAP_H / 2, "BG2.png"),
            portraits("practice-team", MAP_W * 0.41, MAP_H * 0.73),
            button("btnEditPractice", MAP_W * 0.41 - 350, MAP_H * 0.73, 90, 100, "90,120,60,255", "#UI_EDIT", size=22),
            text("versus", MAP_W * 0.41, MAP_H * 0.5, "VS", 44),
            portraits("computer-team", MAP_W * 0.41, MAP_H * 0.27),
            button("btnRenew", MAP_W * 0.41 - 350, MAP_H * 0.27, 90, 100, "60,90,140,255", "#UI_RENEW", size=22),
            text("cpu-label", MAP_W * 0.82, MAP_H * 0.08, "#UI_BATTLE_PREPARE_CPU", 25, color="240,214,184"),
            text("practice-label", MAP_W * 0.85, MAP_H * 0.6, "#UI_ADVENTURE_PRACTICE", 34, color="95,52,9", outline=0),
            button("btnPracticeBattle", MAP_W * 0.85, MAP_H * 0.35, 240, 100, "170,60,40,255",
                   "#UI_BATTLE_PREPARE_BATTLE", "attack.png", size=32),
        ], visible="false"),
        button("btnPractice", MAP_W * 0.9 - 158, 40, 158, 90, "70,110,150,255", "#UI_ADVENTURE_PRACTICE", "flag.png", size=20),
        button("btnCampaign", MAP_W * 0.9, 40, 158, 90, "150,70,50,255", "#UI_ADVENTURE_CAMPAIGN", "flag.png", size=20),
    ], z=1),
    back_button(),
]

MAP_POPUP = [
    node("map-popup", 0, 0, [
        layer("map-popup-veil", 0, 0, W, H, "0,0,0,170"),
        layer("map-popup-panel", W / 2 - 420, H / 2 - 250, 840, 500, "70,52,36,255"),
        image("map-popup-art", W / 2, H / 2, "popup_bg.png"),
        text("map-popup-title", W / 2, H / 2 + 210, "", 30),
        image("map-popup-prize", W / 2 - 330, H / 2 + 150, "slot_hero.png"),
        # The prize hero's line, in a box right of its picture.
        text("map-popup-speech", W / 2 - 260, H / 2 + 150, "#UI_PVE_MAP_POPUP_SPEECH", 20, width=420, height=80,
             align="left", anchor="0,0.5"),
        # Each side's title above its row of four (the most a campaign battle puts on a side).
        text("map-popup-mine", W / 2 - 400, H / 2 + 80, "#UI_ADVENTURE_YOUR_TEAM", 22, align="left",
             anchor="0,0.5"),
        node("map-popup-player", W / 2 - 200, H / 2 + 5, portraits("map-popup-player", 0, 0, 4)[2], scale=0.8),
        text("map-popup-theirs", W / 2 - 400, H / 2 - 75, "#UI_ADVENTURE_ENEMY_TEAM", 22, align="left",
             anchor="0,0.5"),
        node("map-popup-enemy", W / 2 - 200, H / 2 - 150, portraits("map-popup-enemy", 0, 0, 4)[2], scale=0.8),
        node("map-popup-reward-card", W / 2 + 290, H / 2 + 130),
        layer("map-popup-reward-mark", W / 2 + 150, H / 2 + 22, 265, 36, "150,110,40,255"),
        text("map-popup-reward", W / 2 + 300, H / 2 + 40, "", 22),
        layer("map-popup-checkbox", W / 2 + 158, H / 2 + 28, 24, 24, "240,230,210,255", [
            image("map-popup-tick", 12, 12, "tick.png", scale=0.4, visible="false"),
        ]),
        text("map-popup-cost", W / 2 + 290, H / 2 - 30, "x0", 28),
        text("map-popup-stamina", W / 2 + 290, H / 2 - 80, "0/0", 24),
        text("map-popup-stamina-timer", W / 2 + 290, H / 2 - 104, "0:00", 18),
        button("btnMapStaminaRefill", W / 2 + 375, H / 2 - 80, 40, 40, "60,150,60,255", "+", size=26),
        button("btnMapBattle", W / 2 + 290, H / 2 - 170, 240, 90, "170,60,40,255", "#UI_BATTLE_PREPARE_BATTLE",
               "attack.png", size=30),
        button("btnMapClose", W / 2 + 390, H / 2 + 220, 56, 56, "120,40,40,255", "X", size=28,
               sound="ButtonBack.mp3"),
    ]),
]


def hero_slot(k):
    name = "hero-slot-%d" % k
    x = W / 5 * (k + 0.5)
    bar_y, bar_h = -50, 18
    return node(name, x, 300, [
        image(name + "-picture", 0, 80, "hero_placeholder.png"),
        node(name + "-portrait", 0, 80, [node(name + "-portrait-0", 0, 0)]),
        # The hero's animated figure stands here, its feet on the top edge of its bar's frame.
        node(name + "-stand", 0, bar_y + bar_h / 2 + BAR_BORDER),
        bar(name + "-bar", 0, bar_y, 150, bar_h, "90,200,255,255"),
        text(name + "-level", -90, -50, "1", 26),
        # A level gained: the note and its arrow, the gem that flies to the currency bar, and
        # the new skill card's piece when the level unlocked a card.
        text(name + "-levelup", 10, -90, "#UI_RESULT_LEVEL_UP", 24, visible="false", color="248,195,81"),
        image(name + "-levelup-arrow", -62, -90, "up_arrow.png", visible="false"),
        image(name + "-gem", 0, -50, "gem.png", visible="false"),
        image(name + "-card", -75, -150, "card.png", scale=0.5, visible="false"),
        text(name + "-card-text", -45, -150, "#UI_RESULT_NEW_SKILL_CARD", 20, anchor="0,0.5", align="left",
             visible="false", color="248,195,81"),
    ], visible="false")


# The menu background and currency bar are the screen's own, below and above.
VICTORY = [
    image("result-bg", W / 2, H / 2, "result_bg.png", z=-10),
    node("result-page", 0, 0, [
        text("result-title", W / 2, H - 90, "", 80, font="Zantroke"),
        node("reward-row", W / 2, H * 0.72, [
            node("reward-gold", -280, 0, [layer("reward-gold-bg", -120, -35, 240, 70, "50,40,30,230"),
                                          image("reward-gold-icon", -90, 0, "gold.png"),
                                          text("reward-gold-value", 40, 0, "0", 34)]),
            node("reward-gem", 0, 0, [layer("reward-gem-bg", -120, -35, 240, 70, "50,40,30,230"),
                                      image("reward-gem-icon", -90, 0, "gem.png"),
                                      text("reward-gem-value", 40, 0, "0", 34)]),
            node("reward-exp", 280, 0, [layer("reward-exp-bg", -120, -35, 240, 70, "50,40,30,230"),
                                        image("reward-exp-icon", -90, 0, "exp.png"),
                                        text("reward-exp-value", 40, 0, "0", 34)]),
        ]),
    ] + [hero_slot(k) for k in range(5)] + [
        # Shown once a tap anywhere is taken (the first page's catcher is enabled).
        text("result-tap-hint", W / 2, 110, "#UI_RESULT_TAP_TO_CONTINUE", 30, color="248,195,81", visible="false"),
    ], z=10),
    node("league-page", 0, 0, [
        # The emblems before and after the match, one over the other; the screen fades
        # the pieces of the new one in when the match changed the league.
        node("league-emblem-group", W * 0.25, H * 0.55, [
            image("league-emblem-old", 0, 0, "league_badge.png"),
            text("league-tier-old", 0, -42, "I", 30),
            node("league-emblem-new", 0, 0),
            text("league-tier-new", 0, -42, "I", 30),
        ]),
        text("league-casual", W * 0.65, H * 0.6, "#UI_CASUAL", 80, color="248,195,81", visible="false"),
        node("league-points", W * 0.65, H * 0.6, [
            layer("league-points-bg", -130, -50, 260, 100, "60,40,26,230"),
            text("league-points-value", 0, 0, "0", 60, color="248,195,81"),
            text("league-points-note", 140, 20, "", 24, color="248,195,81", align="left", anchor="0,0.5"),
        ], visible="false"),
        bar("league-score-bar", W * 0.65, H * 0.45, 360, 28, "230,180,60,255"),
        text("league-score", W * 0.65, H * 0.45, "0", 30),
    ], z=10, visible="false"),
    button("btnNext", W / 2, H / 2, W, H, "0,0,0,0", sound="", z=99),
    node("button-layer", 0, 0, [
        button("btnSave", 132, 53, 245, 96, "150,90,40,255", "#UI_RESULT_SAVE", size=28),
        text("save-gem-badge", 200, 53, "", 30, visible="false"),
        text("save-share-label", 132, 120, "#UI_RESULT_SHARE", 26),
        button("btnPlay", W / 2, 73, 250, 136, "60,150,60,255", "#UI_PLAY", "play.png", size=40),
        button("btnAddFriend", W - 135, 53, 250, 96, "60,90,140,255", "#UI_ADD_FRIEND", size=24, visible="false"),
        text("opponent-name", W - 135, 120, "", 26, font="Arial", visible="false"),
    ], z=100, visible="false"),
]

LAYOUTS = {
    "BattlePrepare.xml": PREPARE,
    "BattleMatchmaking.xml": MATCHMAKING,
    "Adventure.xml": ADVENTURE,
    "AdventureMapPopup.xml": MAP_POPUP,
    "BattleResult.xml": VICTORY,
}
