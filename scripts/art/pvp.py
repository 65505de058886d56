"""Two-player art: one touch pad per player, in that player's colour."""
from lib import Svg, circle, path, text, NAVY, WHITE, f

# Player colours, apart from the five character palettes so a pad never
# looks like it belongs to the other player's character.
P1, P1_D = "#ff9f43", "#e07b1f"   # orange
P2, P2_D = "#9b5de5", "#7b3fc4"   # violet


def pad(name, label, colour, dark):
    """A soft see-through disc with a bold rim, an up chevron (flap) and the
    player's number; the game shows through it."""
    s = Svg(name, 200, 200)
    c = 100
    s.add_all(
        circle(c, c, 94, fill=colour, fop=0.22, stroke=dark, sw=6, sop=0.9),
        circle(c, c, 86, stroke=WHITE, sw=2.5, sop=0.55),
        circle(c, c, 46, fill=colour, fop=0.55, stroke=NAVY, sw=3, sop=0.35),
        path(f"M{f(c - 20)} {f(c - 2)} L{f(c)} {f(c - 22)} L{f(c + 20)} {f(c - 2)}",
             stroke=WHITE, sw=9),
        *text(label, c, c + 18, 16, WHITE, 4.5, outline=dark, ow=2),
    )
    s.save()


def pads():
    pad("joystickp1", "P1", P1, P1_D)
    pad("joystickp2", "P2", P2, P2_D)
