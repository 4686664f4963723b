"""Writes the backend's economy tables from the game's content table.

The game reads Card.xml and GameConfig.xml, generated from tools/content/table.py; the
backend prices draws, sales and rewards from src/generated/tables.json, generated here from
the same table, so the two never disagree. The card rows the backend serves as DEF_Card
(draw rates, dust prices) follow from each hero's class and each card's cost by the rules
below, and the few unlock levels are listed below: the content table has no such columns.

    python3 server/backend/tools/make_tables.py          # rewrite the file
    python3 server/backend/tools/make_tables.py --check  # exit 1 when it is out of date
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
sys.path.insert(0, os.path.join(REPO, "tools", "content"))

import table  # noqa: E402
from schema import HERO  # noqa: E402

OUTPUT = os.path.join(os.path.dirname(HERE), "src", "generated", "tables.json")
OWNED_FROM_START = "Owned from the start."

# Cards a hero unlocks by reaching a level (the backend's override of the content's 0): the
# tutorial hero 1004's level card, which its third tutorial battle (0 to 3 experience, level
# 2 in tools/content/table.py) reveals on the result page. A default card never has one: it
# announces a new hero.
UNLOCK_LEVELS = {100408: 2}


def card_row(hero, card):
    """One DEF_Card row: who may draw or buy the card, and for how much.

    A hero's first card is its default card, for every hero: it recruits the hero (the game
    announces a new hero when one is received), a deck holds it without limit of copies owned,
    and a new deck is ten copies of it.
    """
    first = card.num == 1
    card_id = hero.unit_id * 100 + card.num
    unlock_level = UNLOCK_LEVELS.get(card_id, 0)
    if first and unlock_level:
        raise ValueError("card %d is a default card: it can't need a level" % card_id)
    rare = hero.hero_class == "rare"
    dust_hero = hero.hero_class == "dust"
    # Higher costs draw rarer; a hero's first card (which recruits the hero) rarest of all.
    weight = max(1, 8 - card.cost)
    gold = 0 if rare or dust_hero else (1 if first else 2 * weight)
    gem = 0 if dust_hero else (2 if first else 3 * weight if rare else 2 * weight)
    return {
        "heroId": hero.unit_id, "cardNum": card.num,
        "default": first, "dustShop": dust_hero or not first, "fake": False,
        "drawRateGold": gold, "drawRateGem": gem,
        "dustBuy": (400 if first else 40 * card.cost) if dust_hero or not first else 0,
        "dustSell": 2 * card.cost + (10 if first else 0), "unlockLevel": unlock_level,
    }


def tables():
    heroes, cards = [], []
    for hero in table.HEROES:
        if hero.unit_type != HERO:
            continue
        slots = sorted(hero.cards, key=lambda c: c.num)
        heroes.append({
            "heroId": hero.unit_id, "class": hero.hero_class, "ownedFromStart": hero.unlock == OWNED_FROM_START,
            "cards": [hero.unit_id * 100 + c.num for c in slots],
            "variations": [{"index": i, "equip": list(equip), "max": list(maxima)}
                           for i, equip, maxima in (hero.variations or table.VARIATIONS)],
        })
        cards.extend(card_row(hero, c) for c in slots)
    unknown = set(UNLOCK_LEVELS) - {100 * row["heroId"] + row["cardNum"] for row in cards}
    if unknown:
        raise ValueError("unlock levels for cards that do not exist: %s" % sorted(unknown))
    config = dict(table.GAME_CONFIG)
    config["maps"] = [{"page": page, "leagueRequirement": requirement, "battles": battles}
                      for page, requirement, battles in config["maps"]]
    config["winBattleGem"] = [{"missionId": m, "winGame": w, "heroId": h, "rewardGem": g}
                              for m, w, h, g in config["winBattleGem"]]
    config["ranks"] = [{"start": s, "end": e, "prizeGem": g} for s, e, g in config["ranks"]]
    config["heroLevels"] = [{"level": level, "exp": need} for level, need in config["heroLevels"]]
    return {"generatedFrom": "tools/content/table.py", "heroes": heroes, "cards": cards, "config": config}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="exit 1 when the file differs from the table")
    args = parser.parse_args()
    text = json.dumps(tables(), indent=1, sort_keys=True) + "\n"
    try:
        with open(OUTPUT, encoding="utf-8") as f:
            current = f.read()
    except FileNotFoundError:
        current = None
    if args.check:
        if current != text:
            print("%s is out of date: run python3 server/backend/tools/make_tables.py" % os.path.relpath(OUTPUT, REPO))
            return 1
        return 0
    if current != text:
        with open(OUTPUT, "w", encoding="utf-8") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
