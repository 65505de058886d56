"""The ghost rival (three wing frames, like the flyer's) and its two trail marks."""
from lib import *
from char import WING_ANGLES, wing, crest_items

# A deep violet, so the white score drawn on it reads even at half opacity.
GHOST, GHOST_D, GHOST_LINE = "#8c7ff0", "#6a5cd6", "#2e2870"
GHOST_PALE = "#d9d3ff"


def ghost_items(frame):
    a = WING_ANGLES[frame]
    items = [wing(18, 35, a, False, OW), wing(46, 35, a, True, OW)]
    items += crest_items(frame, GHOST_PALE, GHOST_D, OW)
    items += [
        circle(32, 32, 22, fill=GHOST_D),
        circle(30.8, 30.2, 18.5, fill=GHOST),
        circle(32, 32, 22 - OW / 2 + 0.01, stroke=GHOST_LINE, sw=OW),
    ]
    # small eyes high on the head, clear of the score in the middle
    for ex in (25, 39):
        items += [ellipse(ex, 19.5, 2.4, 3, fill=GHOST_LINE), circle(ex + 0.7, 18.4, 0.9, fill="#ffffff")]
    return items


def ghost():
    s = Svg("ai", 64, 64, 3)
    for k in range(3):
        s.add(k, *ghost_items(k))
    s.save()

    s = Svg("rastroai", 8, 8)
    s.add(0, circle(4, 4, 2.2, fill=GHOST_PALE, stroke=GHOST_D, sw=1.5, op=0.9))
    s.save()

    # the last two stored flaps: the ghost is about to fall
    s = Svg("rastroaicrit", 8, 8)
    s.add(0, circle(4, 4, 2.4, fill="#ffb3a7", stroke="#c8374f", sw=1.5))
    s.save()
