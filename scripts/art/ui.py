"""Title, HUD and panel images, with path lettering."""
import math
from lib import *

# Frame sizes of the text plates; their origins in the sprite table put the
# text's line inside them.
XP_PLATE = (84, 22)
PVP_PLATE = (88, 34)
XP_PLATE_OPACITY = 0.4


def logo():
    s = Svg("logo", 380, 100)
    s.add(0, *wordmark(190, 48, 52, 11))
    s.save()


def leaf_d(length, half):
    return (f"M0 0 Q{f(-half * 1.3)} {f(-length * 0.45)} 0 {f(-length)} "
            f"Q{f(half * 1.3)} {f(-length * 0.45)} 0 0 Z")


def emblem(cx, cy, r, ow):
    """Moss on a round stone with a two-leaf sprout, inside a round badge."""
    k = r / 50
    items = [circle(cx, cy, r - ow / 2, fill="#e8f5ec", stroke=NAVY, sw=ow)]
    stone = f"M{f(cx - 34 * k)} {f(cy + 26 * k)} Q{f(cx - 36 * k)} {f(cy - 2 * k)} {f(cx)} {f(cy - 4 * k)} " \
            f"Q{f(cx + 36 * k)} {f(cy - 2 * k)} {f(cx + 34 * k)} {f(cy + 26 * k)} Z"
    moss = f"M{f(cx - 33 * k)} {f(cy + 10 * k)} Q{f(cx - 32 * k)} {f(cy - 4 * k)} {f(cx)} {f(cy - 5 * k)} " \
           f"Q{f(cx + 32 * k)} {f(cy - 4 * k)} {f(cx + 33 * k)} {f(cy + 10 * k)} " \
           f"Q{f(cx + 22 * k)} {f(cy + 4 * k)} {f(cx + 12 * k)} {f(cy + 11 * k)} " \
           f"Q{f(cx)} {f(cy + 3 * k)} {f(cx - 12 * k)} {f(cy + 11 * k)} " \
           f"Q{f(cx - 22 * k)} {f(cy + 4 * k)} {f(cx - 33 * k)} {f(cy + 10 * k)} Z"
    items += [path(stone, fill=STONE, stroke=NAVY, sw=ow),
              path(moss, fill=MOSS, stroke=NAVY, sw=ow),
              path(f"M{f(cx)} {f(cy - 5 * k)} L{f(cx)} {f(cy - 16 * k)}", stroke=NAVY, sw=ow),
              group([path(leaf_d(26 * k, 9 * k), fill=MOSS_L, stroke=NAVY, sw=ow)],
                    transform=f"translate({f(cx)} {f(cy - 14 * k)}) rotate(-48)"),
              group([path(leaf_d(30 * k, 10 * k), fill=MOSS, stroke=NAVY, sw=ow)],
                    transform=f"translate({f(cx)} {f(cy - 14 * k)}) rotate(40)"),
              rect(cx - 34 * k + ow, cy + 26 * k - ow / 2, 68 * k - 2 * ow, ow, fill=NAVY)]
    return items


def maker():
    s = Svg("fundo_mossworks", 230, 240)
    s.add(0, rect(OW / 2, OW / 2, 230 - OW, 240 - OW, rx=26, fill=CREAM, stroke=NAVY),
          *emblem(115, 98, 62, OW),
          *text("MOSSWORKS", 115, 198, 19, NAVY, 3.6, tracking=2.4))
    s.save()

    # TAP HERE sits just above (240, 600 against 240, 630), so the mark keeps
    # to the lower part of its frame: y 8..38, on screen about 618..648
    s = Svg("mossworks", 200, 40)
    _, tw = text_lines("MOSSWORKS", 0, 0, 14, tracking=2.4)
    x0 = (200 - (30 + 8 + tw)) / 2  # emblem, gap, word: centred as one mark
    s.add(0, *emblem(x0 + 15, 23, 15, 2), *text("MOSSWORKS", x0 + 38, 23, 14, "#ffffff", 2.5, outline=NAVY, ow=2,
                                               tracking=2.4, align="left"))
    s.save()


def labels():
    s = Svg("ar", 130, 36)
    s.add(0, rect(OW / 2, 3, 130 - OW, 30, rx=15, fill=GOLD, stroke=NAVY),
          path(rounded_star_d(20, 18, 8, 3.6), fill="#ffffff", stroke=NAVY, sw=2),
          *text("RECORD", 74, 18, 14, NAVY, 3, tracking=2.4))
    s.save()

    # the hint icon `howto` rests over the right end, so the words keep left
    s = Svg("htp", 200, 36)
    s.add(0, rect(OW / 2, 3, 200 - OW, 30, rx=15, fill="#ffffff", stroke=NAVY),
          *text("HOW TO PLAY", 14, 18, 12, NAVY, 2.8, tracking=2.3, align="left"))
    s.save()

    s = Svg("howto", 60, 60, 2)
    for k in range(2):
        dy = 4 if k else 0
        items = [circle(30, 30, 27, fill=BLUE, stroke=NAVY)]
        if k:
            items += [path(poly_d(arc_pts(27, 20, 9, 9, 40, 140)), stroke="#ffffff", sw=2.5),
                      path(poly_d(arc_pts(27, 20, 14, 14, 50, 130)), stroke="#ffffff", sw=2, op=0.7)]
        hand = (f"M23 {f(38 + dy)} L23 {f(19 + dy)} Q23 {f(15 + dy)} 27 {f(15 + dy)} Q31 {f(15 + dy)} 31 {f(19 + dy)} "
                f"L31 {f(29 + dy)} Q39 {f(28 + dy)} 41 {f(33 + dy)} L41 {f(42 + dy)} Q41 {f(50 + dy)} 33 {f(50 + dy)} "
                f"L29 {f(50 + dy)} Q24 {f(50 + dy)} 21 {f(45 + dy)} L17 {f(38 + dy)} Q16 {f(34 + dy)} 20 {f(34 + dy)} Z")
        items += [path(hand, fill="#ffffff", stroke=NAVY, sw=2.5),
                  path(f"M31 {f(33 + dy)} L31 {f(37 + dy)} M36 {f(33 + dy)} L36 {f(37 + dy)}", stroke=BODY_D, sw=1.8)]
        s.add(k, *items)
    s.save()

    # The notice stands at (240, 730), in the band of the HOW TO PLAY pill
    # (y 718..754, from x 262 once it rests), so its picture hangs below the
    # pill, centred: the frame runs y 769..785 on screen, between the pill
    # and the bottom edge (origin in the sprite table).
    h, t, sw, ow = 9, 2.6, 1.8, 1.4
    pad = sw / 2 + ow + 0.2
    _, tw = text_lines("© 2026 MOSSWORKS", 0, 0, h, tracking=t)
    assert tw + 2 * pad <= 130, "the rights notice outgrows its frame"
    items = text("© 2026 MOSSWORKS", 65, 8, h, "#ffffff", sw, outline=NAVY, ow=ow, tracking=t)
    for name in ("direitos", "direitos_d"):
        s = Svg(name, 130, 16)
        s.add(0, *items)
        s.save()

    s = Svg("beta", 90, 90)
    s.add(0, path(poly_d([(18, -4), (52, -4), (94, 38), (94, 72)], close=True), fill=RED, stroke=NAVY),
          group(text("BETA", 0, 0, 11, "#ffffff", 2.6, tracking=2.6), transform="translate(60 30) rotate(45)"))
    s.save()

    s = Svg("taphere", 260, 70, 2)
    for k in range(2):
        col = "#ffffff" if k == 0 else GOLD
        dy = 0 if k == 0 else 4
        # upper part of the frame (y 7..48, on screen about 572..613): the maker
        # mark at (240, 630) fills the space just below
        items = text("TAP HERE", 130, 25, 24, col, 5.2, outline=NAVY, tracking=2.8)
        for ax in (24, 236):
            items.append(path(poly_d([(ax - 12, 24 + dy), (ax, 38 + dy), (ax + 12, 24 + dy)]), stroke=NAVY, sw=11))
            items.append(path(poly_d([(ax - 12, 24 + dy), (ax, 38 + dy), (ax + 12, 24 + dy)]), stroke=col, sw=5))
            items.append(path(poly_d([(ax - 8, 12 + dy), (ax, 20 + dy), (ax + 8, 12 + dy)]), stroke=NAVY, sw=9, op=0.6))
            items.append(path(poly_d([(ax - 8, 12 + dy), (ax, 20 + dy), (ax + 8, 12 + dy)]), stroke=col, sw=3.5, op=0.6))
        s.add(k, *items)
    s.save()


def rings():
    # Drawn twice about (240, 400), at scale 1 and at scale 2, each turning
    # its own way. That point lies inside the sound switch's tile (y 389..461),
    # so the reticle is a small twinkle kept on the switch: a 7-unit frame,
    # doubled and turned any way, stays within 10 units of the centre. White
    # over navy like the labels; the second frame turns it gold.
    s = Svg("mira", 7, 7, 2)
    for k in range(2):
        star = rounded_star_d(3.5, 3.5, 3.1, 1.2, n=4)
        s.add(k, path(star, fill=GOLD if k else "#ffffff", stroke=NAVY, sw=0.8))
    s.save()

    # The XP line (black, centred at x 240 from y 485) runs across the top of
    # the shield switch: a small veil just round its line, light enough that
    # the switch's on and off show through it, white enough that the black
    # letters still read over the switch's dark cover.
    s = Svg("xp_plate", XP_PLATE[0], XP_PLATE[1])
    s.add(0, rect(0.5, 0.5, XP_PLATE[0] - 1, XP_PLATE[1] - 1, rx=(XP_PLATE[1] - 1) / 2, fill="#ffffff",
                  stroke=NAVY, sw=1, fop=XP_PLATE_OPACITY, sop=0.4))
    s.save()

    # The white win counters in two-player mode sit on the sky and on the
    # wordmark: a navy pill like the score's under each.
    s = Svg("pvp_plate", PVP_PLATE[0], PVP_PLATE[1])
    s.add(0, rect(1, 1, PVP_PLATE[0] - 2, PVP_PLATE[1] - 2, rx=(PVP_PLATE[1] - 2) / 2, fill=NAVY,
                  fop=0.78, stroke="#ffffff", sw=2, sop=0.6))
    s.save()

    s = Svg("selecao", 84, 84, 4)
    for k, r in enumerate((35, 36, 37, 36)):
        s.add(k, circle(42, 42, r, stroke=NAVY, sw=8), circle(42, 42, r, stroke=GOLD, sw=4),
              circle(42, 42, r, stroke="#ffffff", sw=1.2, op=0.6 if k == 2 else 0.3))
    s.save()


def badges():
    s = Svg("record", 96, 96, 2)
    for k in range(2):
        items = [circle(48, 48, 40, fill=GOLD, stroke=NAVY),
                 path(poly_d(arc_pts(48, 48, 35.5, 35.5, 110, 160)), stroke="#ffffff", sw=2.5, op=0.6),
                 circle(48, 48, 30, fill=SLATE, stroke=NAVY),
                 path(rounded_star_d(48, 11, 7, 3.2), fill="#ffffff", stroke=NAVY, sw=2)]
        if k == 0:  # a spare life is held
            heart = "M76 86 Q62 76 63 68 Q64 61 70 61 Q74 61 76 65 Q78 61 82 61 Q88 61 89 68 Q90 76 76 86 Z"
            items.append(path(heart, fill=RED, stroke=NAVY, sw=2.5))
            items.append(ellipse(68.5, 66, 2, 1.4, fill="#ffffff", op=0.8))
        s.add(k, *items)
    s.save()

    s = Svg("relogio", 28, 28)
    s.add(0, circle(14, 14.8, 10.5, fill="#ffffff", stroke=NAVY),
          rect(11, 1.2, 6, 3, rx=1.5, fill=NAVY),
          path("M14 8.8 L14 14.8 L18.2 17.2", stroke=NAVY, sw=2.2),
          circle(14, 14.8, 1.4, fill=RED))
    s.save()

    s = Svg("gameoverc", 40, 40)
    s.add(0, path(rounded_star_d(20, 21, 18, 8.2), fill=GOLD, stroke=NAVY),
          path(rounded_star_d(20, 21, 10, 4.6), fill="#fff3b0"),
          circle(15, 15, 1.8, fill="#ffffff"))
    s.save()

    # drawn at (240, 385) over the BEST row after a time-out: a clock tab and a
    # "5 MIN" tab either side of the record number, on the row's middle
    # (y 378.3, see the panel below; origin in the sprite table)
    s = Svg("best5min", 200, 60)
    for x0 in (0, 142):
        s.add(0, rect(x0 + OW / 2, 16, 58 - OW, 28, rx=8, fill=GOLD, stroke=NAVY))
    s.add(0, circle(29, 30.6, 8.5, fill="#ffffff", stroke=NAVY, sw=2),
          rect(26.5, 19.4, 5, 2.4, rx=1.2, fill=NAVY),
          path("M29 25.8 L29 30.6 L32.4 32.6", stroke=NAVY, sw=1.8),
          *text("5 MIN", 171, 30, 9, NAVY, 2.2, tracking=3))
    s.save()


PANEL_X, PANEL_Y = 40, 190  # the panel stands at (240, 400), 400 x 420
SLOT_X = (90, 145, 210, 265, 325, 385)
# The game draws the numbers centred at x 240, y 330, 380 and 440 in the
# 26-unit font; their digits' middles lie 1.7 higher. Score and best are
# only 50 apart, so each number gets a row with its label on the left and
# a small sign on the right, and score and best share one card.
ROW_Y = {"SCORE": 328.3, "BEST": 378.3, "XP": 438.3}
CARD_X0, CARD_X1 = 64, 416
LABEL_X, SIGN_X = 82, 394
NUMBER_ZONE = (196, 284)  # room for four digits around x 240


def row_sign(word, cx, cy):
    if word == "SCORE":  # a medal star, like the marker on the track
        return [path(rounded_star_d(cx, cy + 0.6, 10, 4.6), fill=GOLD, stroke=GOLD_D, sw=1.6)]
    if word == "BEST":  # a crown
        crown = poly_d([(cx - 10, cy + 7), (cx - 11, cy - 5), (cx - 4.5, cy + 0.5), (cx, cy - 8),
                        (cx + 4.5, cy + 0.5), (cx + 11, cy - 5), (cx + 10, cy + 7)], close=True)
        return [path(crown, fill=GOLD, stroke=GOLD_D, sw=1.6), circle(cx, cy + 3.4, 1.8, fill=RED)]
    # XP: one more game flown, a double chevron going up
    return [path(poly_d([(cx - 8, cy + 1), (cx, cy - 7), (cx + 8, cy + 1)]), stroke=GOLD, sw=3.2),
            path(poly_d([(cx - 8, cy + 8), (cx, cy), (cx + 8, cy + 8)]), stroke=GOLD, sw=3.2, op=0.6)]


def panel():
    s = Svg("fimdejogo", 400, 420)
    L = lambda x, y: (x - PANEL_X, y - PANEL_Y)
    items = [rect(OW / 2, OW / 2, 400 - OW, 420 - OW, rx=28, fill=SLATE, stroke=NAVY)]
    head = "M1.5 78 L1.5 29.5 Q1.5 1.5 29.5 1.5 L370.5 1.5 Q398.5 1.5 398.5 29.5 L398.5 78 Z"
    items += [path(head, fill=RED), path("M1.5 78 L398.5 78", stroke=NAVY),
              rect(OW / 2, OW / 2, 400 - OW, 420 - OW, rx=28, stroke=NAVY)]
    items += text("GAME OVER", 200, 41, 30, "#ffffff", 6, outline=NAVY, tracking=3)
    # two cards: this game (score over best) and the XP
    half = 24
    cards = ((ROW_Y["SCORE"] - half, ROW_Y["BEST"] + half), (ROW_Y["XP"] - 23, ROW_Y["XP"] + 23))
    for y0, y1 in cards:
        cx0, cy0 = L(CARD_X0, y0)
        items.append(rect(cx0, cy0, CARD_X1 - CARD_X0, y1 - y0, rx=14, fill=NAVY))
    mid = (ROW_Y["SCORE"] + ROW_Y["BEST"]) / 2
    dx0, dy = L(CARD_X0 + 14, mid)
    dx1, _ = L(CARD_X1 - 14, mid)
    items.append(path(f"M{f(dx0)} {f(dy)} L{f(dx1)} {f(dy)}", stroke="#565a7a", sw=2))
    for word, y in ROW_Y.items():
        lx, ly = L(LABEL_X, y)
        _, lw = text_lines(word, lx, ly, 12, tracking=2.4, align="left")
        assert LABEL_X + lw + 2 < NUMBER_ZONE[0] and SIGN_X - 12 > NUMBER_ZONE[1], word
        items += text(word, lx, ly, 12, GOLD, 2.8, tracking=2.4, align="left")
        items += row_sign(word, *L(SIGN_X, y))
    for (y0, y1), rows in zip(cards, (("SCORE", "BEST"), ("XP",))):
        for word in rows:  # the digits (20.5 high) and the label keep clear of the edges
            assert y0 + 6 < ROW_Y[word] - 10.25 and ROW_Y[word] + 10.25 < y1 - 6, word
    assert cards[0][1] + 10 <= cards[1][0], "the cards run together"
    # the score track at y 550: one medal slot every 20 points
    x0, ty = L(SLOT_X[0], 550)
    x1, _ = L(SLOT_X[-1], 550)
    items.append(path(f"M{f(x0)} {f(ty)} L{f(x1)} {f(ty)}", stroke=NAVY, sw=10))
    items.append(path(f"M{f(x0)} {f(ty)} L{f(x1)} {f(ty)}", stroke="#565a7a", sw=4))
    for i, sxa in enumerate(SLOT_X):
        cx, _ = L(sxa, 550)
        items.append(circle(cx, ty, 15, fill=NAVY, stroke=GOLD_D, sw=2.5))
        items.append(path(rounded_star_d(cx, ty + 1, 7, 3.2), fill="#565a7a"))
        items += text(str(i * 20), cx, ty + 30, 9, "#c9cde0", 2, tracking=2)
    s.add(0, *items)
    s.save()


def all_ui():
    logo()
    maker()
    labels()
    rings()
    badges()
    panel()
