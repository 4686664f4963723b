"""Data and layout files of the battle: skill view data, campaign stages and map battles,
the background layouts and the animation definition files."""

import table
from anim import attributes, definitions_file
from content import HEADER, ContentError

MELEE_OFFSET = "-110,0"  # a melee caster stops this far short of its target
FRENZY_OFFSET = "-90,0"


def xml(root, children, root_attributes=()):
    return '<?xml version="1.0" encoding="UTF-8"?>\n<!-- %s -->\n<%s%s>\n%s\n</%s>\n' % (
        HEADER, root, attributes(root_attributes), "\n".join(children), root)


def skill_info_file(units):
    rows = ['    <default%s/>' % attributes([("trigger-offset", MELEE_OFFSET), ("melee", "false"),
                                             ("skill-end-idle", "0")])]
    for unit in units:
        for card in unit.cards:
            if card.style != "melee":
                continue
            offset = FRENZY_OFFSET if card.card_id == 100803 else None
            idle = "0.3" if card.cost >= 5 else None
            rows.append('    <info%s/>' % attributes([("skill-id", card.card_id), ("melee", "true"),
                                                      ("trigger-offset", offset), ("skill-end-idle", idle)]))
    return xml("skills", rows)


# ---------------------------------------------------------------------------- battles

FRONT = [1001, 1003, 1004, 1008, 1011, 1013, 1016, 1017]
MIDDLE = [1005, 1010, 1012, 1015, 1019, 1022]
BACK = [1002, 1006, 1007, 1009, 1014, 1018, 1020, 1021, 1023]

CAMPAIGN_ENEMIES = ["Road Bandits", "Marsh Witches", "Stone Clan", "Temple Wardens", "Blood Cult", "Wolf Riders",
                    "Plague Court", "The Rift Host"]
MAP_ENEMIES = ["Scouts", "Raiders", "Hexers", "Brutes", "Knights", "Zealots", "Hunters", "Mystics", "Reavers",
               "Wardens", "Veterans", "Champions"]
PLAYER_TEAMS = {1: "1001,1004,1002", 2: "1003,1005,1002", 3: "1001,1005,1006"}


def _team(seed, size):
    team = [FRONT[seed % len(FRONT)], MIDDLE[(seed * 5 + 1) % len(MIDDLE)], BACK[(seed * 7 + 2) % len(BACK)]]
    if size > 3:
        team.insert(1, FRONT[(seed + 3) % len(FRONT)])
    return team


def _with_prize(team, prize):
    """The hero a battle wins stands in the enemy team, in its own row."""
    if prize and prize not in team:
        row = next(r for r in (FRONT, MIDDLE, BACK) if prize in r)
        team[next(i for i, hero in enumerate(team) if hero in row)] = prize
    return team


def campaign_stage(index, battle):
    """Mode 3: the enemy of one campaign battle; the player brings its campaign team."""
    team = _with_prize(_team(index * 3, 3), battle.get("prizeHeroId", 0))
    enemy = '    <enemy%s/>' % attributes([("name", CAMPAIGN_ENEMIES[(index - 1) % len(CAMPAIGN_ENEMIES)]),
                                           ("heros", ",".join(map(str, team))), ("aiLevel", min(90, 10 * index))])
    return xml("stage", [enemy])


def _one_of_each(hero_id):
    """The start values that give a hero one copy of each of its cards (a battle file's hero
    without cards of its own would take the player model's deck instead)."""
    hero = next(h for h in table.HEROES if h.unit_id == hero_id)
    cards = "".join('<card id="%d" count="1"/>' % card.card_id for card in hero.cards)
    return '        <unit id="%d">%s</unit>' % (hero_id, cards)


def _side(name, heroes, kind):
    rows = ['    <player%s>' % attributes([("name", name), ("heros", ",".join(map(str, heroes))), ("type", kind)])]
    rows += [_one_of_each(hero) for hero in heroes]
    return rows + ["    </player>"]


def map_battle(battle, page):
    """Mode 8: both sides of one campaign-map battle, every hero with one of each of its cards."""
    battle_id = battle["battleId"]
    team = _with_prize(_team(battle_id + 11, 4 if page >= 3 else 3), battle.get("prizeHeroId", 0))
    enemy_type = "ai_noob" if battle_id <= 4 else "ai_1lv"
    name = "%s %d" % (MAP_ENEMIES[(battle_id - 1) % len(MAP_ENEMIES)], page)
    players = _side("Player", [int(hero) for hero in PLAYER_TEAMS[page].split(",")], "local") + _side(
        name, team, enemy_type)
    return xml("battle", players, [("starting-mana", 5)])


def battle_files():
    files = {}
    config = table.GAME_CONFIG
    for battle in config["pve_battles"]:
        files["data/stages/%s" % battle["file"]] = campaign_stage(battle["battleId"], battle)
    for page, _, battles in config["maps"]:
        for battle in battles:
            files["data/pveMap/%s" % battle["file"]] = map_battle(battle, page)
    return files


# ---------------------------------------------------------------------------- backgrounds


def background_layouts():
    files = {}
    for index in range(1, 5):
        name = "BG%02d" % index
        children = ['    <image%s/>' % attributes([
            ("name", "bg%02d" % index), ("image", "Battle/BG/bg%02d.png" % index), ("anchor", "0"), ("scale", "2")])]
        if index == 1:
            children.append('    <image%s/>' % attributes([
                ("name", "bg01_eyeGlow"), ("image", "Battle/BG/bg01_eye_glow.png"), ("x", 300), ("y", 510),
                ("anchor", "0.5"), ("blend", "add")]))
        if index == 2:
            # The bird sits still and the fire is hidden until the screen plays them at a turn's begin.
            for node, pattern, x, shown in (("aniBird", "bird_%02d.png", 980, "true"),
                                            ("aniBirdFire", "bird_fire_%02d.png", 1030, "false")):
                children.append('    <animation%s/>' % attributes([
                    ("name", node), ("plist", "Battle/BG/bird.plist"), ("pattern", pattern), ("range", "1,4"),
                    ("fps", 10), ("loop", "false"), ("play", "false"), ("x", x), ("y", 600), ("anchor", "0.5"),
                    ("visible", shown)]))
        files["layout/%s.xml" % name] = xml("component", children, [("name", name), ("width", 1334),
                                                                    ("height", 750)])
    return files


# ---------------------------------------------------------------------------- animation files


def animation_files(unit_groups, effect_groups, own_groups):
    """Animation.xml (coin and watch) including the unit sets and the effects."""
    ids = {}
    for plist, anims in unit_groups + effect_groups + own_groups:
        for anim in anims:
            if anim.anim_id in ids:
                raise ContentError("animation %d is defined twice (%s and %s)" % (anim.anim_id, ids[anim.anim_id],
                                                                                 anim.name))
            ids[anim.anim_id] = anim.name
    return {
        "data/Animation.xml": definitions_file(own_groups, includes=("AnimationUnits.xml", "AnimationEffects.xml")),
        "data/AnimationUnits.xml": definitions_file(unit_groups),
        "data/AnimationEffects.xml": definitions_file(effect_groups),
    }
