"""The friends popup's and the friends button's content: placeholder pictures sized as the
popup lays them out and the English texts, merged into this tool's block."""

from PIL import Image, ImageDraw

from art import OUTLINE, canvas, mix, pressed, rgba, text_centered
from pictures import TAB, TAB_ON, _disc, _plate
from sheets import png_bytes

PANEL = (66, 52, 42)
ROW = (92, 74, 58)
GREEN = (70, 150, 80)
RED = (170, 60, 50)
GOLD = (232, 186, 64)

TEXTS = [
    ("UI_FRIEND_LIST_DEFAULT", "Friends"),
    ("UI_FRIEND_LIST_ADD", "Add"),
    ("UI_FRIEND_LIST_PENDING", "Requests"),
    ("UI_FRIEND_LIST_PLAYER_ONLINE_DEFAULT", "Friends online: -"),
    ("UI_FRIEND_LIST_PLAYER_ONLINE", "Friends online: %d/%d"),
    ("UI_FRIEND_LIST_ONLINE", "Online"),
    ("UI_FRIEND_LIST_IN_BATTLE", "In battle"),
    ("UI_FRIEND_LIST_OFFLINE", "Offline"),
    ("UI_FRIEND_LIST_VIEW_FRIEND_REQUEST", "No friends yet. Add a friend with the player id."),
    ("UI_FRIEND_LIST_TAP_ADD", "No friend requests."),
    ("UI_FRIEND_LIST_PLAYER_ID", "Your player id"),
    ("UI_FRIEND_LIST_THIS_ID", "Give this id to your friends so they can add you."),
    ("UI_FRIEND_LIST_COPY", "Copy"),
    ("UI_FRIEND_LIST_FIND_FRIENDS", "Find friends"),
    ("UI_FRIEND_LIST_FIND_FRIEND_ID", "Type the player id of your friend (9 digits):"),
    ("UI_FRIEND_LIST_FIND", "Find"),
    ("UI_FRIEND_LIST_FIND_FRIEND_REQUEST", "Friend request"),
    ("UI_FRIEND_LIST_EDIT_FRIEND_REQUEST", "wants to be your friend."),
    ("UI_FRIEND_LIST_ACCEPT", "Accept"),
    ("UI_FRIEND_LIST_DECLINE", "Decline"),
    ("UI_FRIEND_LIST_CANCEL", "Cancel"),
    ("UI_FRIEND_LIST_EDIT", "Edit"),
    ("UI_FRIEND_LIST_ACCEPTING_REQUEST", "Accepting the request..."),
    ("UI_FRIEND_LIST_FRIEND_ACCEPTED", "You are friends now."),
    ("UI_FRIEND_LIST_DECLINING_REQUEST", "Declining the request..."),
    ("UI_FRIEND_LIST_FRIEND_REJECTED", "The request is declined."),
    ("UI_FRIEND_LIST_FRIEND_DELETED", "The friend is removed."),
    ("UI_FRIEND_LIST_ID_NOT_EXIST", "No player has this id."),
    ("UI_FRIEND_LIST_WAITING_OPPONENT", "Waiting for your friend..."),
    ("UI_FRIEND_LIST_DELETE_QUESTION", "Are you sure to delete %s?"),
]


def _dim(image):
    grey = image.convert("LA").convert("RGBA")
    return Image.eval(grey, lambda v: int(v * 0.6)).convert("RGBA")


def _frame(w, h):
    image, draw = canvas(w, h)
    draw.rounded_rectangle([0, 0, w - 1, h - 1], radius=26, outline=rgba((150, 110, 60)), width=10)
    draw.rounded_rectangle([8, 8, w - 9, h - 9], radius=20, outline=OUTLINE, width=3)
    return image


def _swords(d, fill, mark=None):
    image = _disc(d, fill)
    draw = ImageDraw.Draw(image)
    # Two crossed blades with hilts and guards, so the button does not read as a close cross.
    blade, hilt = rgba((240, 240, 240)), rgba((120, 80, 40))
    for tip, grip, guard in (((0.24, 0.24), (0.74, 0.74), ((0.58, 0.74), (0.74, 0.58))),
                             ((0.76, 0.24), (0.26, 0.74), ((0.42, 0.74), (0.26, 0.58)))):
        draw.line([(d * tip[0], d * tip[1]), (d * (grip[0] * 0.8 + tip[0] * 0.2), d * (grip[1] * 0.8 + tip[1] * 0.2))],
                  fill=blade, width=5)
        draw.line([(d * guard[0][0], d * guard[0][1]), (d * guard[1][0], d * guard[1][1])], fill=hilt, width=5)
        draw.line([(d * (grip[0] * 0.8 + tip[0] * 0.2), d * (grip[1] * 0.8 + tip[1] * 0.2)), (d * grip[0], d * grip[1])],
                  fill=hilt, width=7)
    if mark:
        text_centered(draw, (d * 0.78, d * 0.22), mark, 22)
    return image


def _people(w, h):
    image = _plate(w, h, (60, 90, 130), radius=14)
    draw = ImageDraw.Draw(image)
    for cx in (w * 0.36, w * 0.64):
        draw.ellipse([cx - 11, h * 0.2, cx + 11, h * 0.2 + 22], fill=rgba((235, 225, 205)), outline=OUTLINE, width=2)
        draw.rounded_rectangle([cx - 17, h * 0.52, cx + 17, h * 0.85], radius=8, fill=rgba((235, 225, 205)),
                               outline=OUTLINE, width=2)
    return image


def _flag(w, h):
    image, draw = canvas(w, h)
    draw.line([(4, 2), (4, h - 2)], fill=rgba((60, 40, 20)), width=4)
    draw.polygon([(6, 3), (w - 2, h * 0.25), (6, h * 0.5)], fill=rgba(RED), outline=OUTLINE)
    return image


def _trash(d):
    image, draw = canvas(d, d)
    draw.rounded_rectangle([d * 0.3, d * 0.32, d * 0.7, d * 0.8], radius=5, fill=rgba((180, 180, 190)), outline=OUTLINE, width=3)
    draw.rectangle([d * 0.24, d * 0.24, d * 0.76, d * 0.3], fill=rgba((180, 180, 190)), outline=OUTLINE)
    return image


def picture_files(resources):
    del resources  # nothing here is drawn from other content
    folder = "image/FriendList/"
    files = {}
    files[folder + "BG.png"] = png_bytes(_plate(1000, 640, PANEL, radius=26, alpha=240), 64)
    files[folder + "frame.png"] = png_bytes(_frame(1000, 640), 32)
    files[folder + "League_icon_Temp.png"] = png_bytes(_disc(70, GOLD, "L", 30), 32)
    files[folder + "League_icon_player_temp.png"] = png_bytes(_disc(56, GOLD, "L", 24), 32)
    files[folder + "button.png"] = png_bytes(_plate(186, 80, TAB), 32)
    files[folder + "button_press.png"] = png_bytes(pressed(_plate(186, 80, TAB_ON)), 32)
    files[folder + "button_on.png"] = png_bytes(_plate(186, 80, TAB_ON), 32)
    files[folder + "Player_bg.png"] = png_bytes(_plate(900, 80, ROW, radius=14), 32)
    files[folder + "trash_button.png"] = png_bytes(_trash(60), 16)
    for name, fill, mark in (("fighting", RED, None), ("fighting_request", GREEN, "!")):
        plate = _swords(76, fill, mark)
        files[folder + name + ".png"] = png_bytes(plate, 32)
        files[folder + name + "_press.png"] = png_bytes(pressed(plate), 32)
    files[folder + "fighting_dim.png"] = png_bytes(_dim(_swords(76, RED)), 32)
    files[folder + "Edit.png"] = png_bytes(_plate(77, 76, TAB), 32)
    files[folder + "Edit_press.png"] = png_bytes(pressed(_plate(77, 76, TAB)), 32)
    files[folder + "yourplayerid_bg.png"] = png_bytes(_plate(640, 150, ROW, radius=16), 32)
    files[folder + "yourplayerID.png"] = png_bytes(_plate(300, 44, TAB, radius=10), 32)
    files[folder + "playerID_number.png"] = png_bytes(_plate(300, 56, (40, 36, 32), radius=10), 32)
    files[folder + "copy.png"] = png_bytes(_plate(89, 89, TAB, "[ ]", 28), 32)
    files[folder + "copy_on.png"] = png_bytes(pressed(_plate(89, 89, TAB, "[ ]", 28)), 32)
    files[folder + "findfriend_BG.png"] = png_bytes(_plate(760, 170, ROW, radius=16), 32)
    files[folder + "findfriend_number.png"] = png_bytes(_plate(400, 60, (240, 236, 226), radius=10), 32)
    files[folder + "BG_request.png"] = png_bytes(_plate(1000, 640, mix(PANEL, (0, 0, 0), 0.2), radius=26), 64)
    files[folder + "Accept.png"] = png_bytes(_plate(381, 90, GREEN, radius=16), 32)
    files[folder + "Accept_press.png"] = png_bytes(pressed(_plate(381, 90, GREEN, radius=16)), 32)
    files["image/General_UI/friendlist.png"] = png_bytes(_people(90, 72), 32)
    files["image/General_UI/FLAG.png"] = png_bytes(_flag(30, 40), 16)
    return files
