"""The battle screen's layout as data: its tunables and its node tree.

Positions are in the 1334 x 750 design space, origin bottom-left. Every node the screen
looks up is here; art comes from the battle content's images when they exist, and each
panel has a plain colour layer under it so the screen reads without them.
"""

W, H = 1334, 750
END_TURN_X = W - 95  # the END button's and its reminder arrow's middle

# key -> value, in the order the screen's tunables table gives them.
TUNABLES = [
    ("LARGE_CARD_DISTANCE", "250"),  # the detail card's width and a gap: drawn cards side by side
    ("LARGE_CARD_SCALE", "1.0"),  # of the detail card's face
    ("DRAW_CARD_DETAIL_SCREEN_Y", "0.55"),
    ("HAND_CARD_DISTANCE", "100"),
    ("HERO_CARD_DISTANCE", "125"),
    ("OPP_HAND_CARD_DIST", "22"),
    ("OPP_HAND_CARD_ROTATE", "-8"),
    ("HISTORY_CARD_SCALE", "0.5"),
    ("HISTORY_CARD_DIST", "62"),
    ("USE_NO_CARD_PENALTY_DELAY", "1.5"),
    ("REMIND_END_TURN_INTERVAL", "8"),
    ("TURN_BEGIN_INPUT_DELAY", "0.5"),
    ("battleStepDelay", "0.25"),
    ("unitDownReformationDelay", "0.6"),
    ("END_TURN_ARROW_Y", "400"),  # under the END button, clear of the mana pool's title
    ("UNIT_SCALE", "1.0"),
    ("UNIT_SCALE_BY_DEPTH_AMOUNT", "0.05"),
    ("WALK_SPEED", "320"),
    ("UNIT_SPACING", "150"),
    ("UNIT_V_SPACING", "70"),
    ("GROUP_SPACING", "150"),
    ("GROUP_TO_CENTER_DIST", "110"),
    ("UNIT_SAME_COL_OFFSET", "170"),
    ("UNIT_GLOBAL_OFFSET_Y", "0"),
    ("UNIT_COL_EVEN_ODD_CORRECTION", "0.1"),
    ("CANVAS_ZOOM", "1.15"),
    ("LARGE_DMG_VALUE", "6"),
    ("DASH_SPEED", "1400"),
    ("JUMP_BACK_SPEED", "900"),
    ("LIFE_BAR_Y", "150"),
    ("MANA_MAX_X", "0"),
    ("MANA_MAX_Y", "70"),  # the liquid's top: the gauge's inner top and bottom
    ("MANA_MIN_Y", "-70"),
    ("CHAT_BUBBLE_OFFSET_X", "40"),
    ("CHAT_BUBBLE_OFFSET_Y", "180"),
    ("FORE_TILT_Y", "-20"),
    ("BACK_TILT_Y", "10"),
    ("FORE_TILT_SCALE", "1.04"),
    ("HAND_CARD_PANEL_SHOW_Y", "0"),
    # Lowered for the use phase, the panel still shows the hand cards whole (they span 25 to 165
    # of its 190): only the strip below them slides out of the window.
    ("HAND_CARD_PANEL_HIDE_Y", "-20"),
    ("HISTORY_SHOW_Y", "0"),
    ("HISTORY_HIDE_Y", "90"),
    ("CARD_DETAIL_REQ_HOLD_TIME", "0.6"),
    ("CARD_DETAIL_FADE_SPEED", "0.15"),
    ("CARD_DETAIL_XY", "667,400"),
    ("CARD_DETAIL_HIDE_OFFSET", "0,-300"),
    ("OPP_CARD_DETAIL_XY", "667,480"),
    ("STATUS_INFO_OFFSET_X", "300"),
    ("STATUS_INFO_OFFSET_Y", "40"),
    ("HERO_INFO_STATUS_TOP_PADDING", "12"),
    ("HERO_INFO_STATUS_HEIGHT", "44"),
    ("PREVIEW_FADE_DURATION", "0.15"),
    ("PREVIEW_DRAG_DIST", "60"),
    ("MENU_BUTTON_X", "10"),  # the pause button's x (its left edge)
    ("STATUS_INFO_ENABLED", "true"),
    ("LOG_ANIMATION_EVENT", "false"),
    ("RELOAD_SKIP_WALKING", "true"),
    ("PREVIEW_AUTO_CLOSE_BUFFER_TIME", "3"),
    ("ADMIN_STATUS_EFFECT_DURATION", "2"),
    ("BattleAdmin.MAX_UNIT_ID", "9999"),
    ("Background.ANIMATION_LIST", "bg01_eyeGlow,aniBird,aniBirdFire"),
]

# Values of the component "common" that the battle reads ("common.<key>").
COMMON_TUNABLES = [
    ("timer-for-offline", "false"),
    ("walking-backward-flip", "true"),
    ("dynamic-camera", "true"),
    ("hero-active-unload", "false"),
    ("dump-snapshots", "false"),
    ("camera-screen-offset", "160"),  # the camera overlay's width at the top left
]


def layer(name, x, y, w, h, color, children=(), **extra):
    return ("layer", dict(name=name, x=x, y=y, width=w, height=h, color=color, **extra), list(children))


def node(name, x=0, y=0, children=(), **extra):
    return ("node", dict(name=name, x=x, y=y, **extra), list(children))


def text(name, x, y, value, size=24, **extra):
    """A label centred on (x, y)."""
    attributes = dict(name=name, x=x, y=y, value=value, font="Bree Serif", anchor="0.5", **{"font-size": size})
    attributes.update(extra)
    return ("text", attributes, [])


def image(name, x, y, path, **extra):
    """A picture centred on (x, y); skipped by the loader while the picture is missing."""
    return ("image", dict(name=name, x=x, y=y, image=path, anchor="0.5", **extra), [])


def button(name, cx, cy, w, h, children=(), **extra):
    """A button of w by h centred on (cx, cy); its children are placed from its corner."""
    return ("button", dict(name=name, x=cx - w / 2, y=cy - h / 2, width=w, height=h, **extra), list(children))


def panel(name, x, y, w, h, color, children=(), **extra):
    """A node holding a colour layer of its size, anchored at its middle."""
    return node(name, x, y, [layer(name + "-bg", -w / 2, -h / 2, w, h, color)] + list(children), **extra)


# The line a side says as it leaves the battle, CHAT_TEXT_000 (not on the panel).
CHAT_FAREWELL = "I have to go. Farewell!"

# The lines of the chat panel, CHAT_TEXT_001 onwards in the bundle "battleChatText" (English;
# the other locales fall back to it).
CHAT_TEXTS = [
    "Hello!",
    "Good luck, have fun!",
    "Well played!",
    "Nice card!",
    "Oops!",
    "Thanks for the battle!",
]
CHAT_LINES = len(CHAT_TEXTS)  # buttons btnChat1.. send CHAT_TEXT_001..


def chat_buttons():
    return [button("btnChat%d" % n, 185, 150 - (n - 1) * 60, 300, 50, [
        layer("btnChat%d-bg" % n, 0, 0, 300, 50, "40,70,90,255"),
        text("btnChat%d-text" % n, 150, 25, "", 22),
    ]) for n in range(1, CHAT_LINES + 1)]


def chat_bubble(name, x):
    """A bubble anchored at its tail's tip; the right one is mirrored at run time."""
    return node(name, x, 480, [
        layer(name + "-bg", -40, 20, 300, 70, "250,250,240,235"),
        layer(name + "-tail", -10, 0, 30, 22, "250,250,240,235"),
        text(name + "-text", 110, 55, "", 22, color="30,30,40"),
    ], visible="false", z=86)


def count_labels():
    return [text("txtRemainCardCount-%d" % i, 0, 0, "0", 22, visible="false") for i in range(1, 11)]


def draw_slots():
    slots = []
    for i in range(1, 4):
        slots.append(node("slot%d" % i, 0, 0, [layer("slot%d-bg" % i, -55, -70, 110, 140, "255,255,255,40"),
                                               image("slot%d-art" % i, 0, 0, "Battle/ui/draw_slot.png")],
                          visible="false"))
        slots.append(node("slot%don" % i, 0, 0, [layer("slot%don-bg" % i, -55, -70, 110, 140, "255,230,120,90"),
                                                 image("slot%don-art" % i, 0, 0, "Battle/ui/draw_slot_on.png")],
                          visible="false"))
    return slots


def turn_watch():
    """The turn's count-down watch, slid up out of sight while hidden, and the test timer."""
    return node("timer-layer", W - 150, 560, [
        node("timewatch", 0, 200, [node("timer-placeholder", 0, 0), node("timer-text-placeholder", 0, 0)]),
        node("battle_timer_test", 0, -80, [text("lbRemainTime", 0, 0, "", 18)], visible="false"),
    ], z=32)


TREE = [
    layer("sky-fallback", 0, 0, W, H, "38,44,60", z=-30),
    node("canvas", 0, 0, [
        node("backLayer", 0, 0),
        # The background rides with the stage when the lower panel tilts it up.
        node("bgLayers", 0, 0, [node("background-placeholder", 0, 0)], z=-1),
        node("camera-control-node", W / 2, 0, [
            node("heroContainer", 0, 300),
            node("preview-layer", 0, 300),
        ]),
        node("foreLayer", 0, 0),
    ], z=-5),
    node("damage-text-layer", 0, 0, z=50),
    layer("enemy-layer", 0, H - 92, W, 92, "20,16,28,200", [
        # The opponent's name, from just right of the chat button towards the history.
        text("oppName", 225, 46, "", 24, anchor="0,0.5", visible="false"),
        node("history-content", 0, 0, [
            text("history-title", 380, 46, "Last played", 18),
            node("cards", 480, 40),
        ]),
        button("btnToggleHistory", W - 250, 46, 110, 44, [
            layer("btnToggleHistory-bg", 0, 0, 110, 44, "50,44,70,255"),
            text("btnToggleHistory-text", 55, 22, "History", 18),
        ]),
    ], z=10),
    text("round-title", W / 2, H - 26, "Round", 20, z=11),
    text("current-turn", W / 2, H - 60, "1", 30, z=11),
    node("enemy-hand-cards", W - 60, H - 46, z=12),
    node("enemy-cards", 0, 0, visible="true", z=-40),
    node("enemy-resolve-layer", 0, 0, z=40),
    node("lower-panel", 0, 0, [
        layer("lower-panel-bg", 0, 0, W, 190, "18,18,26,230"),
        image("lower-panel-art", W / 2, 95, "Battle/ui/lower_panel.png"),
        node("hand-cards", 80, 95),
        node("draw-card-slots", 80, 95, draw_slots()),
        node("hero-card-set", 930, 95),
        node("hero-card-set-count", 930, 95, count_labels(), z=5),
    ], z=20),
    node("used-cards", 0, 0, z=45),
    node("resolveCardLayer", 0, 0, z=46),
    node("demo-layer", 0, 0, z=47),
    node("mana-pool", W - 70, 300, [
        layer("mana-pool-bg", -45, -75, 90, 150, "30,40,90,230"),
        image("mana-pool-art", 0, 0, "Battle/ui/mana_pool.png"),
        # The liquid hangs below its top and shows only inside the gauge's glass.
        ("clipper", dict(name="manaLiquid-clip", x=0, y=0, mask="Battle/ui/mana_mask.png", **{"mask-anchor": "0.5"}),
         [node("manaLiquid", 0, -70, [layer("manaLiquid-fill", -30, -140, 60, 140, "70,150,255,220")])]),
        text("current-mana", 0, -20, "0", 40, z=2),
        text("mana-title", 0, 60, "Mana", 18),
    ], z=25),
    # Right of the field's rightmost life plates (they reach x 1125 on the shipped stages),
    # above the mana pool.
    button("btnConfirmUseCard", END_TURN_X, 460, 170, 60, [
        layer("btnConfirmUseCard-bg", 0, 0, 170, 60, "150,60,30,255"),
        image("btnConfirmUseCard-art", 85, 30, "Battle/ui/btn_end_turn.png"),
    ], z=30, visible="false"),
    button("btnPause", 40, H - 40, 60, 60, [
        layer("btnPause-bg", 0, 0, 60, 60, "60,60,70,255"),
        image("btnPause-art", 30, 30, "Battle/ui/btn_pause.png"),
        text("btnPause-text", 30, 30, "II", 28),
    ], z=30),
    button("btnShowAdmin", 110, H - 40, 60, 60, [layer("btnShowAdmin-bg", 0, 0, 60, 60, "60,90,60,255"),
                                                 text("btnShowAdmin-text", 30, 30, "GM", 22)],
           z=30, visible="false"),
    button("btnOpenChat", 180, H - 40, 60, 60, [layer("btnOpenChat-bg", 0, 0, 60, 60, "40,70,90,255"),
                                               text("btnOpenChat-text", 30, 30, "...", 24)], z=30),
    panel("your-turn-notice", W / 2, 175, 520, 110, "20,20,30,210", [
        image("your-turn-notice-art", 0, 0, "Battle/ui/turn_notice.png"),
        text("txtYourTurn", 0, 0, "", 44),
    ], z=60, visible="false"),
    node("coin-drop-layer", W / 2, 420, z=61),
    node("coin-glow", W / 2, 420, [
        image("glow1", 0, 0, "Battle/glow_effect1.png", blend="add"),
        image("glow2", 0, 0, "Battle/glow_effect2.png", blend="add"),
    ], z=60, visible="false"),
    text("txtWhoFirst", W / 2, 300, "", 32, z=62, visible="false"),
    # Between the top bar and the upper units' life plates (whose tops reach y 502).
    panel("notification-node", W / 2, 600, 640, 70, "10,10,10,200", [text("txtNotification", 0, 0, "", 26)],
          z=70, visible="false"),
    image("endTurnRemainderArrow", END_TURN_X, 400, "Tutorial/arrow.png", z=31, visible="false"),
    panel("waiting-ready-panel", W / 2, H / 2, 420, 80, "0,0,0,180", [text("waiting-text", 0, 0, "Waiting...", 30)],
          z=80, visible="false"),
    node("card-detail-layer", 0, 0, [node("detail-card", W / 2, 400, visible="false")], z=90),
    node("status-info-panel", 0, 0, visible="false", alpha=0, z=91),
    node("heroInfoPopup", W / 2, H / 2 + 60, visible="false", z=95),
    turn_watch(),
    node("preview-ui-layer", 0, 0, [
        layer("bgDarkenForPreview", 0, 0, W, H, "0,0,0,120", visible="false"),
        text("preview-desc", W / 2, H - 46, "", 26),
        node("preview-cards", W / 2, 200),
    ], visible="false", z=85),
    node("chat-panel", 0, 400, [layer("chat-panel-bg", 20, -185, 330, 370, "15,25,35,230")] + chat_buttons(),
         visible="false", z=86),
    chat_bubble("chat-bubble-left", 300),
    chat_bubble("chat-bubble-right", 1030),
    node("busy-card-icons", W - 60, H - 130, [
        image("busy-card-icon-1", 0, 0, "Battle/ui/busy_card_icon.png"),
        image("busy-card-icon-2", -30, 0, "Battle/ui/busy_card_icon.png"),
        image("busy-card-icon-3", -60, 0, "Battle/ui/busy_card_icon.png"),
    ], visible="false", z=12),
    panel("opponent-disconnected-panel", W / 2, 560, 560, 90, "60,0,0,220", [
        text("txtOpponentDisconnected", 0, 18, "Opponent disconnected", 26),
        text("txtOpponentDisconnectedRemain", 0, -20, "01:00", 26),
    ], visible="false", z=96),
    panel("self-reconnecting-panel", W / 2, 560, 560, 90, "0,0,60,220", [
        text("txtSelfReconnecting", 0, 18, "Reconnecting", 26),
        text("txtSelfDisconnectedRemainInReconnecting", 0, -20, "01:00", 26),
        text("txtSelfDisconnectedRemain", 0, -20, "01:00", 26, visible="false"),
        button("btnReconnect", 220, 0, 100, 50, [layer("btnReconnect-bg", 0, 0, 100, 50, "40,40,120,255")]),
    ], visible="false", z=96),
    panel("game-over-banner", W / 2, 470, 600, 130, "10,10,20,220", [text("txtGameOver", 0, 0, "", 64)],
          visible="false", z=97),
    node("popUpMenuLayer", 0, 0, [
        button("popUpMenuBg", W / 2, H / 2, W, H, [layer("popUpMenuBg-veil", 0, 0, W, H, "0,0,0,160")],
               visible="false"),
        panel("popUpMenu", W / 2, H / 2, 420, 260, "30,30,40,240", [
            text("popUpMenu-title", 0, 90, "Paused", 34),
            button("btnLeave", 0, 10, 260, 60, [layer("btnLeave-bg", 0, 0, 260, 60, "140,40,40,255"),
                                                 text("btnLeave-text", 130, 30, "Leave battle", 26)]),
            button("btnCancelQuit", 0, -80, 260, 60, [layer("btnCancelQuit-bg", 0, 0, 260, 60, "40,90,40,255"),
                                                       text("btnCancelQuit-text", 130, 30, "Continue", 26)]),
        ], visible="false"),
    ], z=120),
    node("admin-panel", 0, 0, z=110),
    layer("black-cover", 0, 0, W, H, "0,0,0,255", visible="false", z=130),
    text("writable-path", 200, 10, "", 12, visible="false", z=131),
]
