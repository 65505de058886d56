"""Walls, floor and skies."""
from lib import *

WALL_W, WALL_H = 88, 1700
COLUMN_L, COLUMN_R = 6, 82  # the column's body, which is also its collision mask
CAP_H = 34                 # the capstone slab at the gap end, the full frame wide
COURSE = 30                # one course of blocks, joint included
JOINT = 3
# where the blocks of a course break: a running bond, alternating per course
BONDS = ((7, 44, 81), (7, 26, 62, 81))


def block(x0, y0, x1, y1, tone, seed):
    """One soft block: its darker underside shows below the face, a light dash on top."""
    w, hgt = x1 - x0, y1 - y0
    items = [rect(x0, y0, w, hgt, rx=4, fill=BRICK_D),
             rect(x0, y0, w, hgt - 5, rx=4, fill=tone)]
    if w > 12:
        items.append(rect(x0 + 4, y0 + 3, min(w - 10, 6 + (seed * 5) % 14), 3, rx=1.5, fill=BRICK_L))
    if seed % 3 == 0 and w > 20:  # a couple of pores so the stone is not plastic
        px = x0 + w * (0.35 + 0.4 * ((seed * 7) % 5) / 5)
        items += [circle(px, y0 + hgt * 0.55, 1.4, fill=BRICK_D),
                  circle(px + 5, y0 + hgt * 0.4, 0.9, fill=BRICK_D)]
    return items


def column_part(y_gap_end, upper, y_far):
    """One half of a wall: a column of terracotta blocks reaching from y_far (off
    the frame) to the gap end y_gap_end, under a cream capstone slab there.
    Courses are laid from the capstone outwards, so both halves match at the gap.
    Outlines lie inside the drawn box; nothing reaches into the gap."""
    h = OW / 2
    if upper:
        cap_y0, cap_y1 = y_gap_end - CAP_H, y_gap_end
        sy0, sy1 = y_far, cap_y0 + 2
    else:
        cap_y0, cap_y1 = y_gap_end, y_gap_end + CAP_H
        sy0, sy1 = cap_y1 - 2, y_far
    sy0, sy1 = min(sy0, sy1), max(sy0, sy1)
    # the joints are one opaque fill, so the whole body x 6..82 is solid paint
    items = [rect(COLUMN_L, sy0, COLUMN_R - COLUMN_L, sy1 - sy0, fill=MORTAR)]
    k = 0
    while True:
        if upper:
            r1 = cap_y0 - k * COURSE
            r0 = r1 - COURSE
            if r1 < sy0:
                break
        else:
            r0 = cap_y1 + k * COURSE
            r1 = r0 + COURSE
            if r0 > sy1:
                break
        cuts = BONDS[k % 2]
        for j in range(len(cuts) - 1):
            x0 = cuts[j] + (0 if j == 0 else JOINT / 2)
            x1 = cuts[j + 1] - (0 if j == len(cuts) - 2 else JOINT / 2)
            seed = k * 5 + j * 3 + (0 if upper else 2)
            items += block(x0, r0 + JOINT / 2, x1, r1 - JOINT / 2, BRICK_TONES[seed % 3], seed)
        k += 1
    # the slab's soft shadow on the blocks next to it
    sh = cap_y0 - 7 if upper else cap_y1
    items.append(rect(COLUMN_L, sh, COLUMN_R - COLUMN_L, 7, fill=NAVY, op=0.16))
    items.append(rect(COLUMN_L + h, sy0 - 10, COLUMN_R - COLUMN_L - OW, sy1 - sy0 + 20, stroke=NAVY))
    # capstone: a cream slab with its darker edge below and a bright top rim
    cw, ch = WALL_W - OW, CAP_H - OW
    items += [rect(h, cap_y0 + h, cw, ch, rx=10, fill=CAP_D),
              rect(h, cap_y0 + h, cw, ch - 8, rx=10, fill=CREAM),
              rect(10, cap_y0 + 6, 34, 4, rx=2, fill="#ffffff", op=0.9),
              rect(50, cap_y0 + 6, 8, 4, rx=2, fill="#ffffff", op=0.9),
              circle(70, cap_y0 + 14, 1.6, fill=CAP_D),
              circle(24, cap_y0 + 17, 1.2, fill=CAP_D),
              rect(h, cap_y0 + h, cw, ch, rx=10, stroke=NAVY)]
    return items


def walls():
    for name, gap in (("cano", 210), ("cano2", 290)):
        top = 850 - gap // 2
        s = Svg(name, WALL_W, WALL_H)
        s.add(0, *column_part(top, True, -20), *column_part(top + gap, False, WALL_H + 20))
        s.save()
    # the burst halves of a normal wall
    s = Svg("cup", WALL_W, 850)
    s.add(0, *column_part(745, True, -20))
    s.save()
    s = Svg("cdown", WALL_W, 850)
    s.add(0, *column_part(105, False, 870))
    s.save()
    # solid bodies: collision only, nothing drawn
    for name in ("bcolisao1", "bcolisao2", "bcolisao3", "bcolisao4"):
        Svg(name, WALL_W, WALL_H).save()


FLOOR_W, FLOOR_H = 300, 110
FLOOR_PERIOD = 49  # divides the 294 between tile starts, so joins never show
GROUND_PERIOD = 48  # the backdrop's ground under the tiles: divides its 480


def ground_items(width, p):
    """Sand under a scalloped turf, its top edge at y 0, from x 0 to width;
    the stripes and bumps repeat every p units."""
    items = [rect(-2, 0, width + 4, FLOOR_H + 2, fill=SAND)]
    n = -(-width // p)  # periods across the width, rounded up
    for k in range(-2, n + 2):
        x0 = k * p
        items.append(path(poly_d([(x0, 112), (x0 + 18, 112), (x0 + 48, 20), (x0 + 30, 20)], close=True), fill=SAND_D))
    for k in range(-1, n + 1):
        x0 = k * p
        items += [ellipse(x0 + 10, 58, 3.2, 2.4, fill=SAND_DD),
                  ellipse(x0 + 36, 86, 2.4, 1.8, fill=SAND_DD),
                  ellipse(x0 + 24, 44, 1.6, 1.3, fill=SAND_DD)]
    # turf: a scalloped lower edge two bumps per period
    half = p / 2
    d = f"M{f(-p)} 0 L{f(width + p)} 0 L{f(width + p)} 16"
    x = width + p
    while x > -p:
        d += f" Q{f(x - half / 2)} 30 {f(x - half)} 16"
        x -= half
    d += " Z"
    items.append(path(d, fill=GRASS))
    edge = f"M{f(width + p)} 16"
    x = width + p
    while x > -p:
        edge += f" Q{f(x - half / 2)} 30 {f(x - half)} 16"
        x -= half
    items.append(path(edge, stroke=GRASS_D, sw=OW))
    items.append(rect(-2, 3, width + 4, 5, fill=GRASS_L))
    for k in range(-1, n + 1):
        x0 = k * p
        items += [path(f"M{f(x0 + 8)} 14 L{f(x0 + 11)} 9 L{f(x0 + 14)} 14", stroke=GRASS_D, sw=2),
                  path(f"M{f(x0 + 32)} 15 L{f(x0 + 35)} 10 L{f(x0 + 38)} 15", stroke=GRASS_D, sw=2)]
    items.append(path(f"M-4 {f(OW / 2)} L{f(width + 4)} {f(OW / 2)}", stroke=NAVY))
    return items


def floor():
    s = Svg("piso", FLOOR_W, FLOOR_H)
    s.add(0, *ground_items(FLOOR_W, FLOOR_PERIOD))
    s.save()


def sky_items(gid, warm=False):
    low = "#fdf1dc" if warm else SKY_LOW
    top = "#79c9ec" if warm else SKY_TOP
    grad = lin_grad(gid, 0, 0, 0, 690, [(0, top, None), (0.55, SKY_MID, None), (1, low, None)])
    return grad, [rect(0, 0, 480, 800, fill=f"url(#{gid})")]


# Centred in the band over the record label and the win counters (from y 49),
# left of the ribbon: about x 166..314, y 7..46.
WORDMARK_X, WORDMARK_Y = 240, 25


def backdrops():
    for name in ("bg0", "bg1"):
        s = Svg(name, 480, 800)
        g, items = sky_items("sky")
        s.defs.append(g)
        # clouds stay below the score (y 40) and wrap across the tile's edges
        for cx, cy, sc, op in ((70, 200, 0.9, 0.95), (300, 150, 0.6, 0.85), (455, 330, 1.1, 0.95),
                               (215, 420, 0.7, 0.9), (370, 505, 0.5, 0.8), (120, 540, 0.55, 0.8)):
            items += wrap_cloud(cx, cy, sc, op=op)
        items.append(path(periodic_hill_d(600, [(16, 480, 0.3), (10, 160, 1.1), (5, 96, 2.0)]), fill=HILL_FAR))
        items.append(path(periodic_hill_d(648, [(12, 240, 0.9), (7, 120, 0.2), (3, 60, 1.5)]), fill=HILL_NEAR))
        # round bushes along the near hills, repeating every 160 so they wrap
        for k in range(-1, 4):
            bx = k * 160 + 40
            for dx, dy, r in ((0, 668, 18), (22, 672, 14), (-18, 674, 12)):
                items.append(circle(bx + dx, dy, r, fill=HILL_DEEP))
        items.append(rect(-2, 680, 484, 20, fill=HILL_DEEP))
        # the same ground as the floor tiles' from y 690, so the part that no
        # tile covers yet (the left, for the first seconds) reads as floor;
        # a period of 48 divides the 480 of a tile, so the tiles' joins match
        items.append(group(ground_items(480, GROUND_PERIOD), transform="translate(0 690)"))
        s.add(0, *items)
        s.save()

    # title backdrop: warmer sky, a soft light behind the big character,
    # calm plates behind the statistics and the description line
    s = Svg("fundo", 480, 800)
    g, items = sky_items("sky", warm=True)
    s.defs.append(g)
    s.defs.append(rad_grad("halo", 130, 215, 190, [(0, "#ffffff", 0.55), (0.6, "#ffffff", 0.18), (1, "#ffffff", 0)]))
    items.append(circle(130, 215, 190, fill="url(#halo)"))
    # the second cloud sits in the sky between the game's name, the ribbon and
    # the statistics card (from y 108), touching none of them
    for cx, cy, sc, op in ((-10, 150, 0.9, 0.9), (362, 80, 0.55, 0.8), (30, 600, 1.0, 0.9), (440, 640, 1.2, 0.9)):
        items.append(cloud(cx, cy, sc, op=op))
    items.append(path(periodic_hill_d(668, [(14, 480, 0.8), (8, 160, 2.2)]), fill=HILL_FAR))
    items.append(path(periodic_hill_d(712, [(10, 240, 0.4), (6, 120, 1.9)]), fill=HILL_NEAR))
    items.append(path(periodic_hill_d(764, [(6, 240, 2.4), (4, 96, 0.7)]), fill=HILL_DEEP))
    items.append(rect(248, 108, 222, 234, rx=22, fill=NAVY, op=0.3))
    # the description line's plate: its letters run y 357.5..369.5 (box
    # 356..373); the reticle turning at (240, 400) stays below y 377
    items.append(rect(12, 350.5, 456, 26, rx=13, fill=NAVY, op=0.3))
    # the game's name, in the free sky over the record label and the two
    # players' win counters, which stand at y 60 on either side of the middle
    items += wordmark(WORDMARK_X, WORDMARK_Y, 22, 6, shadow=3)
    s.add(0, *items)
    s.save()

    s = Svg("fundoslider", 200, 120)
    s.defs.append(rad_grad("st", 100, 60, 60, [(0, "#ffffff", 0.42), (0.5, "#ffffff", 0.2), (1, "#ffffff", 0)],
                           transform="translate(100 60) scale(1.66 1) translate(-100 -60)"))
    s.add(0, ellipse(100, 60, 99.5, 59.5, fill="url(#st)"))
    s.save()

    # the score's backing pill: the score is drawn centred at (240, 40) over
    # a shadow 5 lower and 5 to the right, so its ink, shadow included, has
    # its middle at (242.5, 38.2); the sprite's origin puts the pill there
    s = Svg("logo_d", 154, 70)
    s.add(0, rect(2, 2, 150, 66, rx=33, fill=NAVY, fop=0.28, stroke="#ffffff", sw=2, sop=0.35))
    s.save()

    # a match shows no score but each player's win counter, in the score's
    # font, top at y 50: the same pill, wide enough for "P2: 99" round its
    # letters (y 56..108); longer counters stretch it
    s = Svg("pvp_counter", 208, 70)
    s.add(0, rect(2, 2, 204, 66, rx=33, fill=NAVY, fop=0.28, stroke="#ffffff", sw=2, sop=0.35))
    s.save()
