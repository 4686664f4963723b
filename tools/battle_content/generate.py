#!/usr/bin/python3
"""Writes the battle screen's content under Resources/: unit sheets and their animation sets,
effect sheets, card, stage and interface pictures, backgrounds and their layouts, bitmap
fonts, placeholder sounds, SkillExtraInfo.xml and the campaign battle files.

    tools/battle_content/generate.py          rewrite the files that changed
    tools/battle_content/generate.py --check  exit 1 when a file differs from what this makes

Needs Debian's python3-pil and lame (scripts/setup installs both).
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

sys.path.append(os.path.join(os.path.dirname(HERE), "content"))
import generated_files  # noqa: E402

generated_files.require_pil("tools/battle_content")

import content  # noqa: E402
import data  # noqa: E402
import effects  # noqa: E402
import fonts  # noqa: E402
import images  # noqa: E402
import sounds  # noqa: E402
import table  # noqa: E402
import units as unit_sets  # noqa: E402


def outputs():
    """Every generated file: path under Resources/ -> text or bytes."""
    looks = content.units()
    files = {}

    def add(more):
        for path in more:
            if path in files:
                raise content.ContentError("two generators write %s" % path)
        files.update(more)

    unit_files, unit_groups = unit_sets.unit_files(looks)
    add(unit_files)
    effect_groups, own_groups = [], []
    for make, groups in ((effects.status_files, effect_groups), (effects.effect_files, effect_groups),
                         (effects.projectile_files, effect_groups), (effects.coin_files, own_groups),
                         (effects.watch_files, own_groups)):
        more, group = make()
        add(more)
        groups.append(group)
    add(data.animation_files(unit_groups, effect_groups, own_groups))
    add(images.card_files(looks))
    add(images.portrait_files(looks))
    add(images.stage_files())
    add(images.versus_files())
    add(images.ui_files())
    add(images.tutorial_files())
    add(images.background_files())
    add(data.background_layouts())
    add(fonts.font_files())
    add({"data/SkillExtraInfo.xml": data.skill_info_file(looks)})
    add(data.battle_files())
    impact_sounds = sorted({row[6] for row in table.PROJECTILES if row[6]})
    add(sounds.sound_files([u.unit_id for u in looks if u.hero], impact_sounds))
    return files


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="report files that differ from what this makes")
    parser.add_argument("--resources", default=content.RESOURCES, help="the content folder (default: Resources/)")
    args = parser.parse_args()
    try:
        files = outputs()
    except content.ContentError as error:
        print("content error: %s" % error, file=sys.stderr)
        return 2
    stale = []
    for relative, value in sorted(files.items()):
        blob = value.encode("utf-8") if isinstance(value, str) else value
        path = os.path.join(args.resources, relative)
        if read(path) == blob:
            continue
        stale.append(relative)
        if not args.check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(blob)
    if args.check and stale:
        shown = ", ".join(stale[:10]) + (" and %d more" % (len(stale) - 10) if len(stale) > 10 else "")
        print("out of date with tools/battle_content (run tools/battle_content/generate.py): %s" % shown,
              file=sys.stderr)
        return 1
    if not args.check:
        print("wrote %d of %d files" % (len(stale), len(files)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
