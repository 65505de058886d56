"""The bonus menu: the eleven switch icons, the cover and padlock, the refusal
flash, the empty cells, the start button, and the colour panel with its cursor."""
from lib import *

TILE = 72          # frame of a switch: its whole frame is the press area
R = 29             # half the drawn tile
PURPLE, PURPLE_D = "#9b7bea", "#7c5cd0"
ORANGE = "#ff9f43"

# the palette of the colour panel: hues across, shades down, greys last
SWATCH_ROWS = [
    ["#ffb3b3", "#ffd1a8", "#fff0a8", "#c2f0b0", "#a8ece4", "#b3d4ff", "#d4c2ff", "#ffc2e8"],
    ["#ff6b6b", "#ffa94d", "#ffe14d", "#7bd66b", "#3fd0c0", "#5c9dff", "#a37bff", "#ff70c4"],
    ["#e02424", "#f07800", "#f5c400", "#2f9e44", "#0c9488", "#1c5fd6", "#6f3fd8", "#d6267e"],
    ["#8c1010", "#9a4a00", "#9a7800", "#1b5e20", "#07564f", "#0d347a", "#3f1f80", "#7d0f49"],
    ["#ffffff", "#d9d9d9", "#b3b3b3", "#8c8c8c", "#666666", "#404040", "#1f1f1f", "#000000"],
]
PANEL_W, PANEL_H = 200, 140
SW, SH, GAP = 20, 22, 4
MX = (PANEL_W - 8 * SW - 7 * GAP) / 2
MY = (PANEL_H - 5 * SH - 4 * GAP) / 2


def swatch_centre(col, row):
    """Where a swatch's middle lies in the panel's frame (the tests pick there)."""
    return MX + col * (SW + GAP) + SW / 2, MY + row * (SH + GAP) + SH / 2


def tile(fill, shade):
    c = TILE / 2
    return [rect(c - R + 1, c - R + 3, 2 * R, 2 * R, rx=14, fill=NAVY, op=0.35),
            rect(c - R, c - R, 2 * R, 2 * R, rx=14, fill=fill, stroke=NAVY),
            path(f"M{f(c - R + 6)} {f(c + R - 9)} L{f(c - R + 6)} {f(c - R + 14)} "
                 f"Q{f(c - R + 6)} {f(c - R + 6)} {f(c - R + 14)} {f(c - R + 6)} L{f(c + R - 10)} {f(c - R + 6)}",
                 stroke="#ffffff", sw=2.5, op=0.45),
            path(f"M{f(c - R + 12)} {f(c + R - 2.5)} L{f(c + R - 12)} {f(c + R - 2.5)}", stroke=shade, sw=2.5)]


def ink(d, sw=4.2, fill="none", evenodd=False):
    """White strokes over a navy edge, the icons' one style."""
    return [path(d, evenodd, fill=fill if fill == "none" else NAVY, stroke=NAVY, sw=sw + 2 * 2.2),
            path(d, evenodd, fill=fill, stroke="#ffffff", sw=sw)]


def heart_d(cx, cy, s):
    return (f"M{f(cx)} {f(cy + 11 * s)} Q{f(cx - 14 * s)} {f(cy + 1 * s)} {f(cx - 13 * s)} {f(cy - 6 * s)} "
            f"Q{f(cx - 12 * s)} {f(cy - 13 * s)} {f(cx - 6 * s)} {f(cy - 13 * s)} Q{f(cx - 2 * s)} {f(cy - 13 * s)} "
            f"{f(cx)} {f(cy - 8 * s)} Q{f(cx + 2 * s)} {f(cy - 13 * s)} {f(cx + 6 * s)} {f(cy - 13 * s)} "
            f"Q{f(cx + 12 * s)} {f(cy - 13 * s)} {f(cx + 13 * s)} {f(cy - 6 * s)} Q{f(cx + 14 * s)} {f(cy + 1 * s)} "
            f"{f(cx)} {f(cy + 11 * s)} Z")


def icon_life():
    return (ink(heart_d(33, 38, 1.05), sw=2.5, fill=RED) +
            ink("M47 17 L47 29 M41 23 L53 23", sw=3.6))


def icon_clock():
    items = [rect(31, 15, 10, 6, rx=2, fill=NAVY), path("M48 24 L51 21", stroke=NAVY, sw=4)]
    items += [circle(36, 38, 16, fill=CREAM, stroke=NAVY, sw=3)]
    for k in range(12):  # the five-minute mark stands out
        a = math.radians(90 - 30 * k)
        r0 = 10 if k % 3 else 9
        items.append(path(poly_d([(36 + r0 * math.cos(a), 38 - r0 * math.sin(a)),
                                  (36 + 12.5 * math.cos(a), 38 - 12.5 * math.sin(a))]), stroke=SLATE, sw=1.6))
    items.append(path(f"M36 38 L36 25 A13 13 0 0 1 {f(36 + 13 * math.cos(math.radians(60)))} "
                      f"{f(38 - 13 * math.sin(math.radians(60)))} Z", fill=RED, op=0.85))
    items += [path("M36 38 L36 28", stroke=NAVY, sw=3), path("M36 38 L42.5 34.2", stroke=NAVY, sw=3),
              circle(36, 38, 2.2, fill=NAVY)]
    return items


def icon_sound():
    speaker = "M19 32 L26 32 L35 24 L35 50 L26 42 L19 42 Z"
    return (ink(speaker, sw=2.5, fill=GOLD) +
            ink(poly_d(arc_pts(37, 37, 7, 7, -45, 45, 6)), sw=3.2) +
            ink(poly_d(arc_pts(37, 37, 14, 14, -50, 50, 8)), sw=3.2))


def icon_reset():
    arc = poly_d(arc_pts(36, 37, 15, 15, 120, 400, 28))
    a = math.radians(120)
    hx, hy = 36 + 15 * math.cos(a), 37 - 15 * math.sin(a)
    head = poly_d([(hx - 7, hy - 3), (hx, hy), (hx + 1, hy - 8)])
    return (ink(arc, sw=3.6) + ink(head, sw=3.6) +
            ink(rounded_star_d(36, 37.5, 7.5, 3.4), sw=1.6, fill=GOLD))


def icon_palette():
    blob = ("M36 19 Q54 19 55 34 Q56 44 47 44 Q41 44 42 49 Q43 55 35 55 Q17 55 17 37 Q17 19 36 19 Z")
    items = ink(blob, sw=2.5, fill=CREAM)
    for (x, y), col in zip(((27, 30), (37, 26), (47, 31), (25, 42)), (RED, YELLOW, GREEN, BLUE)):
        items.append(circle(x, y, 3.6, fill=col, stroke=NAVY, sw=1.6))
    return items


def icon_trail():
    items = []
    pts = arc_pts(40, 52, 24, 26, 170, 95, 6)
    for k, (x, y) in enumerate(pts[:-1]):
        items.append(circle(x, y, 2.2 + 0.35 * k, fill="#ffffff", stroke=NAVY, sw=1.6))
    x, y = pts[-1]
    items += ink(circle_d(x + 4, y + 3, 7), sw=2.2, fill=YELLOW)
    items.append(circle(x + 6, y + 1.5, 1.6, fill=NAVY))
    return items


def icon_ghost():
    body = ("M22 52 L22 34 Q22 19 36 19 Q50 19 50 34 L50 52 L45.5 47 L41 52 L36 47 L31 52 L26.5 47 Z")
    return ink(body, sw=2.5, fill="#ffffff") + [
        ellipse(31, 34, 2.6, 3.6, fill=NAVY), ellipse(41, 34, 2.6, 3.6, fill=NAVY)]


def icon_shield():
    d = "M36 17 L52 23 Q52 44 36 55 Q20 44 20 23 Z"
    return ink(d, sw=2.6, fill=BLUE) + [
        path("M36 22 L47 26.5 Q46.5 41 36 49.5 Z", fill="#ffffff", op=0.45)]


def icon_wide():
    items = []
    for x in (20, 52):
        items += [rect(x - 5, 14, 10, 12, rx=2, fill=BRICK_TONES[0], stroke=NAVY, sw=2.2),
                  rect(x - 5, 47, 10, 12, rx=2, fill=BRICK_TONES[0], stroke=NAVY, sw=2.2)]
    items += ink("M36 21 L36 52 M30 27 L36 21 L42 27 M30 46 L36 52 L42 46", sw=3.2)
    return items


def icon_double():
    return text("X2", 36, 37, 17, "#ffffff", 4.2, outline=NAVY, ow=2.2, tracking=2.2)


def icon_two():
    items = []
    for cx, col in ((28, RED), (45, YELLOW)):
        items += ink(circle_d(cx, 33, 8.5), sw=2.4, fill=col)
        items += ink(f"M{f(cx - 11)} 53 Q{f(cx - 11)} 43 {f(cx)} 43 Q{f(cx + 11)} 43 {f(cx + 11)} 53", sw=2.4,
                     fill=col)
    return items


SWITCHES = [
    ("bt01", RED, RED_D, icon_life),
    ("bt02", BLUE, BLUE_D, icon_clock),
    ("bt03", GREEN, GREEN_D, icon_sound),
    ("bt04", YELLOW, YELLOW_D, icon_reset),
    ("bt05", PURPLE, PURPLE_D, icon_palette),
    ("bt06", BLUE, BLUE_D, icon_trail),
    ("bt07", SLATE, NAVY, icon_ghost),
    ("bt08", GREEN, GREEN_D, icon_shield),
    ("bt09", ORANGE, "#e5862c", icon_wide),
    ("bt10", RED, RED_D, icon_double),
    ("bt11", PURPLE, PURPLE_D, icon_two),
]


def padlock(cx, cy, broken=False):
    items = []
    if broken:
        items += [group([path("M-8 2 L-8 -6 Q-8 -15 0 -15 Q8 -15 8 -6 L8 -2", stroke=NAVY, sw=8),
                         path("M-8 2 L-8 -6 Q-8 -15 0 -15 Q8 -15 8 -6 L8 -2", stroke=STONE, sw=3.8)],
                        transform=f"translate({f(cx + 5)} {f(cy - 8)}) rotate(28)")]
    else:
        items += [path(f"M{f(cx - 8)} {f(cy - 2)} L{f(cx - 8)} {f(cy - 9)} Q{f(cx - 8)} {f(cy - 18)} {f(cx)} {f(cy - 18)} "
                       f"Q{f(cx + 8)} {f(cy - 18)} {f(cx + 8)} {f(cy - 9)} L{f(cx + 8)} {f(cy - 2)}", stroke=NAVY, sw=8),
                  path(f"M{f(cx - 8)} {f(cy - 2)} L{f(cx - 8)} {f(cy - 9)} Q{f(cx - 8)} {f(cy - 18)} {f(cx)} {f(cy - 18)} "
                       f"Q{f(cx + 8)} {f(cy - 18)} {f(cx + 8)} {f(cy - 9)} L{f(cx + 8)} {f(cy - 2)}", stroke=STONE, sw=3.8)]
    items += [rect(cx - 13, cy - 4, 26, 21, rx=5, fill=GOLD, stroke=NAVY, sw=2.6),
              rect(cx - 9, cy - 1, 18, 3, rx=1.5, fill="#ffffff", op=0.5),
              circle(cx, cy + 5, 3, fill=NAVY), rect(cx - 1.3, cy + 6, 2.6, 6, rx=1.2, fill=NAVY)]
    return items


def switches():
    for name, fill, shade, icon in SWITCHES:
        s = Svg(name, TILE, TILE)
        s.add(0, *tile(fill, shade), *icon())
        s.save()

    c = TILE / 2
    # a switch that is off: the tile dimmed, with a small grey pill for "off"
    s = Svg("tampa", TILE, TILE)
    s.add(0, rect(c - R, c - R, 2 * R, 2 * R, rx=14, fill=NAVY, op=0.58),
          rect(c - R, c - R, 2 * R, 2 * R, rx=14, stroke=NAVY),
          rect(c + 6, c + R - 13, 17, 9, rx=4.5, fill="#8e93a8", stroke=NAVY, sw=2),
          circle(c + 10.5, c + R - 8.5, 3, fill="#ffffff"))
    s.save()

    # the padlock sits in the middle, over the tile and its cover
    s = Svg("cadeado", TILE, TILE)
    s.add(0, *padlock(c, c + 2))
    s.save()
    s = Svg("cadeadodead", TILE, TILE)
    s.add(0, *padlock(c, c + 2, broken=True),
          path(f"M{f(c - 20)} {f(c - 16)} L{f(c - 26)} {f(c - 22)} M{f(c + 21)} {f(c - 4)} L{f(c + 29)} {f(c - 6)} "
               f"M{f(c - 22)} {f(c + 8)} L{f(c - 29)} {f(c + 10)}", stroke=GOLD, sw=3))
    s.save()

    # the refusal flash: a red frame and cross over the switch turned off
    s = Svg("nooo", TILE, TILE)
    s.add(0, rect(c - R - 2, c - R - 2, 2 * R + 4, 2 * R + 4, rx=16, stroke=NAVY, sw=8),
          rect(c - R - 2, c - R - 2, 2 * R + 4, 2 * R + 4, rx=16, stroke=RED, sw=4),
          path(f"M{f(c - 12)} {f(c - 12)} L{f(c + 12)} {f(c + 12)} M{f(c + 12)} {f(c - 12)} L{f(c - 12)} {f(c + 12)}",
               stroke=NAVY, sw=11),
          path(f"M{f(c - 12)} {f(c - 12)} L{f(c + 12)} {f(c + 12)} M{f(c + 12)} {f(c - 12)} L{f(c - 12)} {f(c + 12)}",
               stroke=RED, sw=6))
    s.save()

    s = Svg("bt_neutro", TILE, TILE)
    s.add(0, rect(c - R, c - R, 2 * R, 2 * R, rx=14, fill="#ffffff", op=0.16),
          rect(c - R, c - R, 2 * R, 2 * R, rx=14, stroke="#ffffff", sw=2, op=0.35),
          circle(c, c, 3, fill="#ffffff", op=0.35))
    s.save()

    # the start button, small enough to keep clear of HOW TO PLAY beside it
    s = Svg("btstart", 64, 64)
    s.add(0, circle(32, 34, 25, fill=NAVY, op=0.35),
          circle(32, 32, 25, fill=GOLD, stroke=NAVY),
          path(poly_d(arc_pts(32, 32, 20, 20, 105, 165)), stroke="#ffffff", sw=2.5, op=0.6),
          path("M26 20 L26 44 L45 32 Z", fill="#ffffff", stroke=NAVY, sw=3))
    s.save()


def colour_panel():
    s = Svg("bt05a", PANEL_W, PANEL_H)
    items = [rect(1.5, 1.5, PANEL_W - 3, PANEL_H - 3, rx=12, fill=NAVY, stroke=NAVY)]
    for r, row in enumerate(SWATCH_ROWS):
        for col, colour in enumerate(row):
            x, y = swatch_centre(col, r)
            items.append(rect(x - SW / 2, y - SH / 2, SW, SH, rx=4, fill=colour))
    s.add(0, *items)
    s.save()

    # hollow in the middle: the pixel under the finger is always the palette's
    s = Svg("bt05a_cursor", 28, 28)
    s.add(0, circle(14, 14, 10, stroke=NAVY, sw=5), circle(14, 14, 10, stroke="#ffffff", sw=2.4))
    s.save()


def all_menu():
    switches()
    colour_panel()
