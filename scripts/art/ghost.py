"""The ghost rival (three wing frames, like the flyer's) and its two trail marks."""
from lib import *
from char import FACE, EYES, WING_ANGLES, wing, crest_items

# Cool, pale tones: the game draws the ghost at half opacity over the sky.
GHOST, GHOST_D, GHOST_LINE = "#e9e4ff", "#b9b0ea", "#5b5490"


def ghost_items(frame):
    a = WING_ANGLES[frame]
    cx, cy, rx, ry = FACE
    items = [wing(18, 35, a, False, OW), wing(46, 35, a, True, OW)]
    items += crest_items(frame, GHOST, GHOST_D, OW)
    items += [
        circle(32, 32, 22, fill=GHOST_D),
        circle(30.8, 30.2, 18.5, fill=GHOST),
        ellipse(cx, cy, rx + 0.6, ry + 0.6, fill="#ffffff"),
        circle(32, 32, 22 - OW / 2 + 0.01, stroke=GHOST_LINE, sw=OW),
        path("M27.6 30.2 Q32 28.6 36.4 30.2 Q34.2 34.6 32 36 Q29.8 34.6 27.6 30.2 Z",
             fill="#c9c2f5", stroke=GHOST_LINE, sw=OW * 0.75),
    ]
    # hollow eyes: the rival stares, it does not blink
    for ex, ey in EYES:
        items += [ellipse(ex, ey, 3.2, 4.2, fill=GHOST_LINE), circle(ex + 0.9, ey - 1.5, 1.1, fill="#ffffff")]
    return items


def ghost():
    s = Svg("ai", 64, 64, 3)
    for k in range(3):
        s.add(k, *ghost_items(k))
    s.save()

    s = Svg("rastroai", 8, 8)
    s.add(0, circle(4, 4, 2.2, fill=GHOST, stroke=GHOST_LINE, sw=1.5, op=0.8))
    s.save()

    # the last two stored flaps: the ghost is about to fall
    s = Svg("rastroaicrit", 8, 8)
    s.add(0, circle(4, 4, 2.4, fill="#ffb3a7", stroke="#c8374f", sw=1.5))
    s.save()
