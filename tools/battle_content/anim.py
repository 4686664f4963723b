"""Animation definition files: `file` elements per sheet holding `animation` elements with
their frame events, as the battle view's animation store reads them."""

from dataclasses import dataclass, field
from typing import List, Tuple

from content import HEADER


def escape(text):
    return (str(text).replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;"))


def attributes(pairs):
    return "".join(' %s="%s"' % (k, escape(v)) for k, v in pairs if v is not None)


@dataclass
class Anim:
    anim_id: int
    name: str
    pattern: str  # printf pattern of the frame names, one integer
    frames: int  # numbered 1..frames
    fps: int = 12
    anchor: str = None
    blend: str = None
    alpha: int = None
    events: List[Tuple[int, str, str]] = field(default_factory=list)  # (frame, name, args)

    def frame_names(self):
        return [self.pattern % n for n in range(1, self.frames + 1)]

    def xml(self, pad="        "):
        attrs = attributes([("id", self.anim_id), ("name", self.name), ("alpha", self.alpha), ("fps", self.fps),
                            ("blend", self.blend), ("pattern", self.pattern), ("range", "1,%d" % self.frames),
                            ("anchor", self.anchor)])
        if not self.events:
            return "%s<animation%s/>" % (pad, attrs)
        lines = ["%s<animation%s>" % (pad, attrs)]
        for frame, name, args in self.events:
            lines.append("%s    <event%s/>" % (pad, attributes([("frame", frame), ("name", name),
                                                                  ("args", args or None)])))
        lines.append("%s</animation>" % pad)
        return "\n".join(lines)


def definitions_file(sheets, includes=(), root="animations"):
    """sheets: [(plist under "image", [Anim])]."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<!-- %s -->" % HEADER, "<%s>" % root]
    lines += ['    <include file="%s"/>' % escape(name) for name in includes]
    for plist, anims in sheets:
        lines.append('    <file plist="%s">' % escape(plist))
        lines += [anim.xml() for anim in anims]
        lines.append("    </file>")
    lines.append("</%s>" % root)
    return "\n".join(lines) + "\n"
