"""The collection screens' own button sounds: the roster's tap on a hero."""

from sounds import concat, mp3, silence, tone, note

SOUNDS = {
    # A hero picked on the roster: a short rising pair, softer than the general button.
    "audio/sfx/ButtonCharacter.mp3": lambda: concat(tone([note("A", 4)], 0.05, 0.3), tone([note("E", 5)], 0.09, 0.3)),
}


def sound_files():
    return {path: mp3(make() + silence(0.02)) for path, make in SOUNDS.items()}
