"""Placeholder pictures of the chat popup: its board (sized so that the 850 x 450 message
view, the text field and the buttons fit where the popup places them), the world and
local channel toggle and the send button."""

from PIL import ImageDraw

from art import rgba, text_centered
from pictures import TAB, TAB_ON, _disc, _plate
from sheets import png_bytes

BOARD = (44, 52, 70)


def _board(w, h):
    # Opaque: the menu behind must not show through the messages.
    image = _plate(w, h, BOARD, radius=22, alpha=255)
    draw = ImageDraw.Draw(image)
    # The message view's well and the text field's slot.
    draw.rounded_rectangle([int(0.05 * w) - 6, int(0.18 * h) - 6, int(0.05 * w) + 856, int(0.18 * h) + 456],
                           radius=10, fill=rgba((24, 28, 38), 255))
    draw.rounded_rectangle([w // 2 - 304, int(0.91 * h) - 44, w // 2 + 304, int(0.91 * h) + 44], radius=10,
                           fill=rgba((232, 226, 210), 255))
    return image


def _channel(fill, letter):
    image = _disc(66, fill)
    text_centered(ImageDraw.Draw(image), (33, 33), letter, 30)
    return image


def picture_files():
    folder = "image/DialogBox/"
    return {
        folder + "bg.png": png_bytes(_board(950, 620), 32),
        folder + "Global.png": png_bytes(_channel((60, 120, 200), "W"), 32),
        folder + "Local.png": png_bytes(_channel((200, 130, 50), "L"), 32),
        folder + "Enter.png": png_bytes(_plate(128, 78, TAB, "Send", 26), 32),
        folder + "Enter_on.png": png_bytes(_plate(128, 78, TAB_ON, "Send", 26), 32),
    }
