"""Unit sheets and their animation sets: one sheet per unit with frames per action and per
skill card, and the definitions with ids unit id x 100 + action (skills: the card id)."""

from anim import Anim
from art import SKILL_FLASH, Pose, unit_frame, unit_tag
from content import STILL_TYPES, sheet_of
from parallel import map_ordered
from sheets import sheet

UNIT_ANCHOR = "0.5,0.08"  # the feet of a unit frame

HURT_RED = (255, 60, 60)


def _rocking(label, count):
    return [Pose(label, bob=i % 2) for i in range(count)]


def action_poses(unit):
    """(suffix, animation id offset, fps, poses) of every unit action."""
    still = unit.unit_type in STILL_TYPES
    if still:  # totems, traps and the fallen hero's marker only rock where they stand
        walk, dash, jump = _rocking("walk", 4), _rocking("dash", 2), _rocking("jump back", 2)
    else:
        walk = [Pose("walk", step=s, bob=-abs(s) // 2) for s in (4, 0, -4, 0)]
        dash = [Pose("dash", lean=14, step=5, effect="speed"), Pose("dash", lean=18, step=-5, effect="speed")]
        jump = [Pose("jump back", lean=-10, bob=-8, step=3), Pose("jump back", lean=-6, bob=-4, step=-3)]
    return [
        ("idle", 0, 6, [Pose("idle", bob=b) for b in (0, -1, -2, -1)]),
        ("walk", 21, 8, walk),
        ("hurt", 22, 8, [Pose("hurt", lean=-12, tint=HURT_RED, tint_amount=0.55),
                         Pose("hurt", lean=-8, tint=HURT_RED, tint_amount=0.35)]),
        ("hurt_recover", 23, 8, [Pose("recover", lean=-4, tint=HURT_RED, tint_amount=0.15), Pose("recover")]),
        ("victory", 24, 6, [Pose("victory", bob=b, arm=a, effect="star", effect_colour=(255, 220, 60))
                            for b, a in ((0, -40), (-4, -60), (-6, -70), (-4, -60))]),
        # a fall backwards, squashed so the body stays inside the frame
        ("down", 25, 6, [Pose("down", lean=0 if still else lean, squash=squash, alpha=255 - 35 * i,
                              tint=(60, 60, 60), tint_amount=0.2 * i)
                         for i, (lean, squash) in enumerate(((-15, 1.0), (-30, 0.8), (-45, 0.6), (-55, 0.45)))]),
        ("appear", 26, 8, [Pose("appear", scale=s, alpha=a, effect="circle", effect_colour=(255, 230, 120))
                           for s, a in ((0.3, 120), (0.6, 180), (0.9, 230), (1.0, 255))]),
        ("dash", 27, 10, dash),
        ("jump_back", 28, 10, jump),
    ]


def skill_poses(card, slot):
    flash = SKILL_FLASH.get(card.skill, (255, 255, 255))
    label = "skill %d" % slot
    effect = {"melee": "slash", "ranged": "orb", "summon": "circle", "cast": "ring"}[card.style]
    return [
        Pose(label, lean=-6, arm=-50),
        Pose(label, lean=10, arm=70, effect=effect, effect_colour=flash),
        Pose(label, lean=6, arm=50, effect=effect, effect_colour=flash, tint=flash, tint_amount=0.2),
        Pose(label, lean=2, arm=10),
    ]


SKILL_SOUNDS = {"melee": "battle/Skill_Melee.mp3", "ranged": "battle/Skill_Shoot.mp3",
                "summon": "battle/Skill_Cast.mp3", "cast": "battle/Skill_Cast.mp3"}


def skill_events(card):
    """Frame events of a skill: the sound as it starts, the hit (or shot) at the strike frame."""
    events = [(1, "play-sound", SKILL_SOUNDS[card.style])]
    if card.style == "ranged":
        events.append((2, "shoot", ""))
    elif card.style == "summon":
        events.append((2, "summon", ""))  # hands over the summoned units and the other impacts alike
    else:
        events.append((2, "hit", ""))
    if card.cost >= 5:
        events.append((2, "shake", "0.3"))
    if card.area and card.style == "cast":
        events.insert(0, (0, "dim", "0.6,160"))
    if card.card_id == 100803:
        events.insert(0, (0, "frenzy-rotate-begin", ""))
    return events


def unit_set(unit):
    """The unit's frames [(name, image)] and animations [Anim]."""
    frames, anims = [("%d_tag.png" % unit.unit_id, unit_tag(unit))], []
    for suffix, offset, fps, poses in action_poses(unit):
        pattern = "%d_%s_%%02d.png" % (unit.unit_id, suffix)
        for n, pose in enumerate(poses, 1):
            frames.append((pattern % n, unit_frame(unit, pose, writing=False)))
        anims.append(Anim(unit.unit_id * 100 + offset, "%d-%s" % (unit.unit_id, suffix.replace("_", "-")), pattern,
                          len(poses), fps=fps, anchor=UNIT_ANCHOR))
    for slot, card in enumerate(unit.cards, 1):
        pattern = "%d_skill_%%02d.png" % card.card_id
        for n, pose in enumerate(skill_poses(card, slot), 1):
            frames.append((pattern % n, unit_frame(unit, pose, writing=False)))
        anims.append(Anim(card.card_id, "%d-skill" % card.card_id, pattern, 4, fps=8, anchor=UNIT_ANCHOR,
                          events=skill_events(card)))
    if unit.unit_id == 1008:
        spin = "1008_frenzy_%02d.png"
        for n in range(1, 5):
            frames.append((spin % n, unit_frame(unit, Pose("frenzy", spin=90 * (n - 1), arm=60, effect="slash",
                                                           effect_colour=(255, 90, 60)), writing=False)))
        finish = "1008_frenzy_end_%02d.png"
        for n, lean in enumerate((12, 6, 0), 1):
            frames.append((finish % n, unit_frame(unit, Pose("frenzy end", lean=lean, arm=30), writing=False)))
        anims.append(Anim(1008033, "1008-frenzy-loop", spin, 4, fps=16, anchor=UNIT_ANCHOR))
        anims.append(Anim(1008034, "1008-frenzy-finish", finish, 3, fps=8, anchor=UNIT_ANCHOR))
    return frames, anims


def _sheet_of_units(job):
    plist, units = job
    frames, anims = [], []
    for unit in units:
        more_frames, more_anims = unit_set(unit)
        frames += more_frames
        anims += more_anims
    return sheet("image/" + plist, frames, colours=96), (plist, anims)


def unit_files(units):
    """Every unit sheet and the definition groups [(plist, [Anim])] in sheet order."""
    jobs = {}
    for unit in units:
        jobs.setdefault(sheet_of(unit.unit_id), []).append(unit)
    files, groups = {}, []
    for sheet_files, group in map_ordered(_sheet_of_units, jobs.items()):
        files.update(sheet_files)
        groups.append(group)
    return files, groups
