"""Building blocks of the content table: units, cards, actions and targets.

The table (table.py) is written with these constructors; generate.py turns it into the
data files and text bundles. Everything here is plain data with light validation.
"""

from dataclasses import dataclass, field
from typing import List, Optional, Sequence, Union

# Damage types of a `damage` action.
PHYSICAL, MAGICAL, POISON, HEAL, LIFE_UP, TRUE_DAMAGE = 0, 1, 2, 3, 4, 6

# Status effect types of a `status` action.
STUN, SILENCE, ARMOR, WEAKEN, PHY_ATK_UP, MAG_ATK_UP, HASTE, POISONED = 1, 2, 4, 5, 6, 7, 8, 9
DIVINE_SHIELD, INVINCIBLE, CLEAR_STATUS, MANA_POOL, COUNTER, INTERRUPTED = 11, 12, 13, 14, 15, 16
EXTEND_DEBUFFS, REMOVE_DEBUFFS, REMOVE_BUFFS, ARMOR_ON_HIT, HASTE_ON_HIT = 18, 21, 22, 23, 24
BARRIER, REVIVE_ON_DEATH, SINGLE_CARD, BARRIER_ON_HEAVY_HIT = 25, 26, 27, 28

# Unit types.
HERO, CREATURE, VARDIN, TRAP, TOTEM, CORPSE = 0, 1, 2, 3, 4, 5


@dataclass
class Target:
    name: str
    team: int  # 0 own side, 1 opposing side, 2 both
    region: int  # 0 all, 1 front-most, 2 middle, 3 back-most, 4 random row
    rule: int  # targeting rule 0..18


@dataclass
class Action:
    kind: str  # damage, status, summon, transform, revive
    target: str
    value: int = 0  # damage amount
    damage_type: int = 0
    effect: int = 0  # status type
    duration: int = 0
    unit: int = 0  # summon or transform unit id
    params: Sequence[Union[int, str]] = ()
    name: str = ""
    target_loop: int = 1


@dataclass
class Group:
    actions: List[Action]
    loop: int = 1
    unique: bool = False


def dmg(damage_type, value, target, p=(), name="", tloop=1):
    return Action("damage", target, value=value, damage_type=damage_type, params=_params(p), name=name,
                  target_loop=tloop)


def st(effect, duration, target, p=(), name="", tloop=1):
    return Action("status", target, effect=effect, duration=duration, params=_params(p), name=name,
                  target_loop=tloop)


def summon(unit, target="summon-home", name=""):
    return Action("summon", target, unit=unit, name=name)


def transform(unit, target="self"):
    return Action("transform", target, unit=unit)


def revive(target="self"):
    return Action("revive", target)


def G(*actions, loop=1, unique=False):
    return Group(list(actions), loop=loop, unique=unique)


def _params(p):
    if isinstance(p, (int, str)):
        return (p,)
    return tuple(p)


@dataclass
class Card:
    num: int  # 1..8 within its hero's set; 0 for cards outside the slots
    name: str
    cost: int
    skill: str  # physical, magical, poison, spell, summon, special
    desc: str
    groups: List[Group]
    show: str = ""  # show time of a system card
    system: bool = False
    variable: bool = False  # the damage shown depends on the battle
    preview: bool = True
    safe: bool = False
    card_id: int = 0  # filled from the unit and number


def C(num, name, cost, skill, desc, *actions, **options):
    groups = [a if isinstance(a, Group) else G(a) for a in actions]
    return Card(num, name, cost, skill, desc, groups, **options)


def S(card_id, name, show, desc, *actions, skill="special", **options):
    """A system card: cast automatically by a summoned unit, never owned by players."""
    card = C(0, name, 0, skill, desc, *actions, show=show, system=True, **options)
    card.card_id = card_id
    return card


@dataclass
class Unit:
    unit_id: int
    name: str
    unit_type: int
    life: int
    position: int
    standing: int
    desc: str
    cards: List[Card] = field(default_factory=list)
    hero_class: str = "basic"
    status_effect: str = ""
    passive_skills: Sequence[int] = ()
    act_upon_summon: bool = False
    # Heroes only.
    unlock: str = ""
    speech: str = ""
    variations: Sequence[tuple] = ()  # (index, equip counts, max copies)
    extra_cards: List[Card] = field(default_factory=list)  # counter cards and the like

    def slot_cards(self) -> List[Optional[Card]]:
        return self.cards
