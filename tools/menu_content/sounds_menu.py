"""The menu music and the button and reward sounds the menu and shop screens play, made
with tools/battle_content's synthesiser."""

from parallel import map_ordered
from sounds import concat, mixdown, mp3, noise, note, silence, tone


def main_theme():
    """A slow eight-second loop in C major: a drone and a bell arpeggio."""
    out = []
    for chord in [("C", "E", "G"), ("A", "C", "E"), ("F", "A", "C"), ("G", "B", "D")]:
        drone = tone([note(chord[0], 2), note(chord[2], 2)], 2.0, volume=0.2, attack=0.3)
        bells = concat(*[tone([note(chord[i % 3], 5)], 0.25, volume=0.18, attack=0.005) for i in range(8)])
        out.extend(mixdown(drone, bells))
    return out


RECIPES = {
    "audio/bgm/main_theme.mp3": main_theme,
    "audio/sfx/ButtonGeneral.mp3": lambda: tone([note("E", 5)], 0.08, 0.35),
    "audio/sfx/ButtonGeneral_Transition.mp3": lambda: concat(
        tone([note("C", 5)], 0.07, 0.3), tone([note("G", 5)], 0.12, 0.3), noise(0.2, 0.15, 21, smooth=0.6)),
    "audio/sfx/ButtonBack.mp3": lambda: concat(tone([note("G", 4)], 0.07, 0.3), tone([note("C", 4)], 0.1, 0.3)),
    "audio/sfx/DrawCharacterUnlock.mp3": lambda: concat(
        *[tone([note(n, 5)], 0.12, 0.3) for n in ("C", "E", "G", "B")], tone([note("C", 6)], 0.5, 0.35)),
    # The result screen's league change and level-up, and the matchmaking wait's search loop.
    "audio/sfx/League_Rise.mp3": lambda: concat(
        *[tone([note(n, 5)], 0.1, 0.3) for n in ("G", "C")], tone([note("E", 6), note("G", 6)], 0.45, 0.35)),
    "audio/sfx/League_Drop.mp3": lambda: concat(
        *[tone([note(n, 4)], 0.14, 0.3) for n in ("E", "C")], tone([note("A", 3)], 0.5, 0.3, slide=-0.2)),
    "audio/sfx/League_Stars.mp3": lambda: concat(*[tone([2600.0 + 300 * k], 0.07, 0.22) for k in range(5)]),
    "audio/sfx/Victory_lvlup.mp3": lambda: concat(
        tone([note("C", 5)], 0.08, 0.3), tone([note("G", 5)], 0.08, 0.3), tone([note("C", 6)], 0.3, 0.35)),
    "audio/sfx/mus_quellmoor_player_search_stg.mp3": lambda: concat(
        *[mixdown(tone([note("A", 3)], 0.5, 0.15, attack=0.05), tone([note(n, 5)], 0.5, 0.12, attack=0.02))
          for n in ("E", "C", "D", "B")]),
    "audio/sfx/DrawTap.mp3": lambda: tone([1800.0], 0.05, 0.3),
    "audio/sfx/DrawReveal_Wait.mp3": lambda: mixdown(noise(1.5, 0.2, 22, smooth=0.7), tone([220.0], 1.5, 0.2, slide=0.5)),
    "audio/sfx/DrawReveal.mp3": lambda: concat(noise(0.1, 0.4, 23), tone([note("A", 5), note("E", 6)], 0.5, 0.35)),
}


def _encode(path):
    return mp3(RECIPES[path]() + silence(0.02))


def sound_files():
    paths = list(RECIPES)
    return dict(zip(paths, map_ordered(_encode, paths)))
