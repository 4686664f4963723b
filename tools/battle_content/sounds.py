"""Placeholder sounds: short tones, chords and noise bursts synthesised here and encoded as
MP3 by lame (mono, 22.05 kHz, 32 kbit/s, no info tag, so the bytes depend on the samples only)."""

import array
import math
import random
import subprocess
import sys

from parallel import map_ordered

RATE = 22050


def _envelope(n, attack, total):
    t = n / RATE
    if t < attack:
        return t / attack
    return max(0.0, 1.0 - (t - attack) / max(total - attack, 1e-6))


def tone(freqs, seconds, volume=0.5, attack=0.01, slide=0.0, shape="sine"):
    """A chord of freqs (Hz) that fades out; slide bends the pitch by that factor over the sound."""
    samples = []
    count = int(seconds * RATE)
    phases = [0.0] * len(freqs)
    for n in range(count):
        bend = 1.0 + slide * n / count
        value = 0.0
        for i, f in enumerate(freqs):
            phases[i] += 2 * math.pi * f * bend / RATE
            wave = math.sin(phases[i])
            if shape == "square":
                wave = 0.6 if wave >= 0 else -0.6
            value += wave
        samples.append(value / len(freqs) * volume * _envelope(n, attack, seconds))
    return samples


def noise(seconds, volume=0.5, seed=1, attack=0.005, smooth=0.0):
    """A noise burst; smooth > 0 darkens it (a one-pole low-pass)."""
    rng = random.Random(seed)
    samples, last = [], 0.0
    for n in range(int(seconds * RATE)):
        raw = rng.uniform(-1.0, 1.0)
        last = last * smooth + raw * (1.0 - smooth)
        samples.append(last * volume * _envelope(n, attack, seconds))
    return samples


def concat(*parts):
    out = []
    for part in parts:
        out.extend(part)
    return out


def mixdown(*parts):
    out = [0.0] * max(len(p) for p in parts)
    for part in parts:
        for i, v in enumerate(part):
            out[i] += v
    return out


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mp3(samples):
    pcm = array.array("h", (int(max(-1.0, min(1.0, s)) * 32000) for s in samples))
    if sys.byteorder == "big":
        pcm.byteswap()
    raw = pcm.tobytes()
    result = subprocess.run(
        ["lame", "--quiet", "-r", "-s", "22.05", "--bitwidth", "16", "--signed", "--little-endian", "-m", "m",
         "-b", "32", "-t", "--noreplaygain", "-", "-"], input=raw, capture_output=True, check=True)
    return result.stdout


NOTE = {name: 440.0 * 2 ** ((index - 9) / 12.0) for index, name in enumerate(
    ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"])}


def note(name, octave=4):
    return NOTE[name] * 2 ** (octave - 4)


def music():
    """A four-bar loop: a low drone and an arpeggio in A minor, about eight seconds."""
    bars = [("A", "C", "E"), ("F", "A", "C"), ("G", "B", "D"), ("E", "G#", "B")]
    out = []
    for chord in bars:
        bar = tone([note(chord[0], 2)], 2.0, volume=0.25, attack=0.2)
        arpeggio = concat(*[tone([note(chord[i % 3], 4 + (i // 3) % 2)], 0.25, volume=0.22, attack=0.01,
                                 shape="square") for i in range(8)])
        out.extend(mixdown(bar, arpeggio))
    return out


def effects():
    """Every effect: path under "audio/sfx" -> a function making its samples."""
    hit = lambda seed, dark: lambda: noise(0.18, 0.6, seed, smooth=dark)  # noqa: E731
    sounds = {
        "battle/BattleIntro.mp3": lambda: concat(
            tone([note("A", 3), note("E", 4)], 0.3, 0.4), tone([note("A", 4), note("C#", 5), note("E", 5)], 0.6, 0.4)),
        "battle/CardTap.mp3": lambda: tone([1400.0], 0.05, 0.3),
        "battle/CardDisplay.mp3": lambda: noise(0.12, 0.25, 2, smooth=0.3),
        "battle/EndTurn.mp3": lambda: concat(tone([note("E", 5)], 0.08, 0.35), tone([note("A", 4)], 0.15, 0.35)),
        "battle/BattleBigHit.mp3": lambda: mixdown(
            noise(0.35, 0.7, 3, smooth=0.8), tone([70.0], 0.35, 0.6, slide=-0.4)),
        "battle/Victory.mp3": lambda: concat(
            *[tone([note(n, 5)], 0.16, 0.35) for n in ("C", "E", "G")],
            tone([note("C", 5), note("E", 5), note("G", 5), note("C", 6)], 0.7, 0.4)),
        "battle/Defeated.mp3": lambda: concat(
            *[tone([note(n, 4)], 0.22, 0.35) for n in ("G", "F", "D#")],
            tone([note("C", 4), note("D#", 4)], 0.8, 0.35)),
        "battle/Bottom_panel_slide_up.mp3": lambda: noise(0.15, 0.25, 4, smooth=0.6),
        "battle/Bottom_panel_slide_down.mp3": lambda: noise(0.15, 0.25, 5, smooth=0.75),
        "battle/HeroDash.mp3": lambda: noise(0.2, 0.35, 6, attack=0.1, smooth=0.5),
        "battle/Skill_Melee.mp3": hit(7, 0.2),
        "battle/Skill_Shoot.mp3": lambda: tone([900.0], 0.15, 0.3, slide=-0.5),
        "battle/Skill_Cast.mp3": lambda: tone([note("E", 5), note("B", 5)], 0.3, 0.3, attack=0.05, slide=0.2),
        "battle/Coin_Drop.mp3": lambda: concat(
            *[tone([2200.0, 3300.0], 0.06, 0.25) + silence(0.05 + 0.03 * k) for k in range(4)]),
        "battle/Coin_Result.mp3": lambda: tone([note("A", 5), note("E", 6)], 0.4, 0.3),
        "battle/1008/Frenzy.mp3": lambda: noise(0.8, 0.35, 8, attack=0.05, smooth=0.4),
        "battle/1008/Frenzy_Hit_01.mp3": hit(9, 0.5),
        "Vs_animation.mp3": lambda: mixdown(noise(0.5, 0.4, 10, smooth=0.7), tone([110.0, 165.0], 0.5, 0.4)),
        "Impact_Arrow.mp3": hit(11, 0.1),
        "Impact_Magic.mp3": lambda: tone([note("D", 5), note("A", 5)], 0.25, 0.3, slide=-0.3),
        "Impact_Fire.mp3": lambda: noise(0.3, 0.45, 12, smooth=0.85),
        "Impact_Ice.mp3": lambda: tone([2400.0, 3100.0], 0.2, 0.25),
        "Impact_Poison.mp3": lambda: noise(0.25, 0.35, 13, smooth=0.9),
        "Impact_Lightning.mp3": lambda: noise(0.2, 0.6, 14, attack=0.001),
    }
    return sounds


def hero_effects(hero_ids):
    """A killing-blow and a defeat sound per hero, pitched by the hero so they differ."""
    sounds = {}
    for index, hero in enumerate(hero_ids):
        base = 180.0 * 2 ** ((index % 12) / 12.0)
        sounds["battle/%d/%d_KillingBlow.mp3" % (hero, hero)] = lambda base=base, seed=100 + index: mixdown(
            noise(0.3, 0.5, seed, smooth=0.6), tone([base, base * 1.5], 0.3, 0.4))
        sounds["battle/%d/%d_Defeat.mp3" % (hero, hero)] = lambda base=base: tone(
            [base * 1.2], 0.45, 0.4, slide=-0.5)
    return sounds


_RECIPES = {}  # path -> function making its samples; read by the workers


def _encode(path):
    return mp3(_RECIPES[path]())


def sound_files(hero_ids, projectile_sounds):
    sounds = effects()
    sounds.update(hero_effects(hero_ids))
    missing = sorted(set(projectile_sounds) - set(sounds))
    if missing:
        raise ValueError("no sound made for the projectile impacts %s" % missing)
    _RECIPES.clear()
    _RECIPES["audio/bgm/battle.mp3"] = music
    _RECIPES.update(("audio/sfx/" + path, recipe) for path, recipe in sounds.items())
    paths = list(_RECIPES)
    return dict(zip(paths, map_ordered(_encode, paths)))
