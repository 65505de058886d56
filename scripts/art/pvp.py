"""Two-player art: one touch pad per player, in that player's colour."""
from lib import Svg, circle, path, rect, text, NAVY, WHITE, f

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


def result_plate():
    """The plate under a match's result text: a dark see-through pill with a
    rim in the winner's colour (frame 0 player one, 1 player two, 2 a draw)."""
    s = Svg("resultadospvp", 300, 90, frames=3)
    for k, (rim, light) in enumerate(((P1, P1_D), (P2, P2_D), (WHITE, "#d9dde4"))):
        s.add(k, rect(6, 8, 288, 76, rx=38, fill=NAVY, fop=0.55, stroke=rim, sw=5),
              rect(16, 16, 268, 60, rx=30, stroke=light, sw=2, sop=0.6))
    s.save()
