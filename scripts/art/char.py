"""The character: small layered sprite (64 x 64) and its large title version."""
from lib import *

# Geometry in the small frame (64 x 64, centre 32, 32). The character faces up.
BODY_R = 22
FACE = (32, 27.5, 13, 10.5)        # face patch ellipse: cx, cy, rx, ry
LIT = (30.8, 30.2, 18.2)            # lit part of the skin; the rest is the shaded rim
EYES = ((26, 25), (38, 25))
WING_PIVOTS = ((18, 35), (46, 35))
WING_ANGLES = (38, 2, -36)          # frames: wing up, mid, down (degrees, + raises the tip)
CREST_BASE = (32, 15)
CREST_SWAY = (0, 9, 0, -9)          # four wiggle frames of the tuft
WING_D = "M3 -6.5 Q-6 -11 -15 -3 Q-16.6 1 -13 3.2 Q-5.5 8 3 6.5 Z"
WING_LINES = "M-3.5 0.4 L-11 -0.2 M-2.5 3.6 L-8.5 4"


def wing(px, py, angle, mirror, ow):
    """A wing pointing out from its root (px, py); mirror for the right side."""
    tr = f"translate({f(px)} {f(py)})" + (" scale(-1 1)" if mirror else "") + f" rotate({f(angle)})"
    return group([path(WING_D, fill="#f4f6fa", stroke=NAVY, sw=ow),
                  path(WING_LINES, stroke=BODY_D, sw=ow * 0.6)], transform=tr)


def body_items(frame, ow, wings=(True, True), wing_angle=None):
    """Body layer: wings behind, pale round body, face patch and beak. Complete on its own."""
    a = WING_ANGLES[frame] if wing_angle is None else wing_angle
    items = []
    if wings[0]:
        items.append(wing(*WING_PIVOTS[0], a, False, ow))
    if wings[1]:
        items.append(wing(*WING_PIVOTS[1], a, True, ow))
    cx, cy, rx, ry = FACE
    items += [
        circle(32, 32, BODY_R, fill=BODY_D),
        circle(LIT[0], LIT[1], LIT[2] + 0.3, fill=BODY),
        # a hair bigger than the skin's hole so no grey seam shows at its edge
        ellipse(cx, cy, rx + 0.6, ry + 0.6, fill=FACE_FILL),
        circle(32, 32, BODY_R - ow / 2 + 0.01, stroke=NAVY, sw=ow),
        path("M27.6 30.2 Q32 28.6 36.4 30.2 Q34.2 34.6 32 36 Q29.8 34.6 27.6 30.2 Z",
             fill=BEAK, stroke=NAVY, sw=ow * 0.75),
    ]
    return items




def skin_items(lit, shade, ow):
    """Skin layer: the body's colour, a ring inside the outline with a hole for the face."""
    cx, cy, rx, ry = FACE
    face = ellipse_d(cx, cy, rx, ry)
    r = BODY_R - ow + 0.2
    return [path(circle_d(32, 32, r) + " " + face, evenodd=True, fill=shade),
            path(circle_d(*LIT) + " " + face, evenodd=True, fill=lit)]


def eye_items(frame, ow, cheeks=True):
    """Eyes: open, half, closed, half."""
    state = (0, 1, 2, 1)[frame]
    items = []
    if cheeks:
        for ex, ey in ((21.8, 31.2), (42.2, 31.2)):
            items.append(ellipse(ex, ey, 2.6, 1.6, fill=CHEEK, op=0.75))
    for ex, ey in EYES:
        if state == 0:
            items += [ellipse(ex, ey, 3, 4, fill=NAVY), circle(ex + 0.9, ey - 1.5, 1.2, fill="#ffffff")]
        elif state == 1:
            items += [ellipse(ex, ey + 1.3, 3.1, 2.4, fill=NAVY), circle(ex + 0.9, ey + 0.6, 0.8, fill="#ffffff")]
        else:
            items.append(path(f"M{f(ex - 3)} {f(ey + 0.6)} Q{f(ex)} {f(ey + 3.8)} {f(ex + 3)} {f(ey + 0.6)}",
                              stroke=NAVY, sw=ow * 0.8))
    return items


def feather_d(length, half):
    return (f"M0 0 Q{f(-half * 1.25)} {f(-length * 0.5)} 0 {f(-length)} "
            f"Q{f(half * 1.25)} {f(-length * 0.5)} 0 0 Z")


def crest_items(frame, fill, shade, ow):
    """The tuft on the head: three feathers swaying about their base. The outline
    is drawn under all three, so it traces their union and leaves the colour wide."""
    sway = CREST_SWAY[frame]
    bx, by = CREST_BASE
    feathers = []
    for ang, length, half in ((-42, 8.8, 4.2), (42, 8.8, 4.2), (0, 10, 4.8)):
        a = ang + sway * (1.3 if ang == 0 else 1.0)
        feathers.append((f"translate({f(bx)} {f(by)}) rotate({f(a)})", feather_d(length, half), length))
    under = [group([path(d, fill=NAVY, stroke=NAVY, sw=2 * ow)], transform=t) for t, d, _ in feathers]
    over = [group([path(d, fill=fill),
                   path(f"M0 {f(-2.5)} L0 {f(-length * 0.6)}", stroke=shade, sw=ow * 0.55)], transform=t)
            for t, d, length in feathers]
    return under + over


# ---------------------------------------------------------------------------

def small_sprites():
    s = Svg("zupoanim", 64, 64, 3)
    for k in range(3):
        s.add(k, *body_items(k, OW))
    s.save()

    for suffix, (lit, shade) in PALETTES.items():
        s = Svg("zupoanim_pele" + suffix, 64, 64, 3)
        s.add_all(*skin_items(lit, shade, OW))
        s.save()

        s = Svg("tb" + ("_" + suffix if suffix else ""), 64, 64, 4)
        for k in range(4):
            s.add(k, *crest_items(k, lit, shade, OW))
        s.save()

        s = Svg("glow" + ("_" + suffix if suffix else ""), 120, 120, 1)
        s.defs.append(rad_grad("g", 60, 60, 60, [(0, lit, 0.5), (0.45, lit, 0.26), (1, lit, 0)]))
        s.add(0, circle(60, 60, 60, fill="url(#g)"))
        s.save()

    s = Svg("olhinho", 64, 64, 4)
    for k in range(4):
        s.add(k, *eye_items(k, OW))
    s.save()


# Large character: the small one scaled up about the body centre.
BIG_W, BIG_H = 220, 260
BIG_S = 3.8
BIG_OW = 4.5
BIG_TR = f"translate({f(110 - 32 * BIG_S)} {f(142 - 32 * BIG_S)}) scale({f(BIG_S)})"


def big(items):
    return group(items, transform=BIG_TR)


def big_sprites():
    ow = BIG_OW / BIG_S
    s = Svg("bigzupo0", 180, 36, 1)
    s.add(0, ellipse(90, 18, 84, 14, fill=NAVY, op=0.16), ellipse(90, 18, 60, 9, fill=NAVY, op=0.1))
    s.save()

    s = Svg("bigzupo1", BIG_W, BIG_H, 1)
    s.add(0, big(body_items(2, ow, wings=(True, False), wing_angle=-48)))
    s.save()

    for suffix, (lit, shade) in PALETTES.items():
        s = Svg("bigzupo2" + suffix, BIG_W, BIG_H, 1)
        s.add(0, big(skin_items(lit, shade, ow)))
        s.save()
        s = Svg("bigzupo4" + suffix, BIG_W, BIG_H, 1)
        s.add(0, big(crest_items(0, lit, shade, ow) +
                     [ellipse(0, 0, 3.2, 1.7, fill="#ffffff", op=0.7, extra='transform="translate(19.5 21) rotate(-40)"')]))
        s.save()

    s = Svg("bigzupo3", BIG_W, BIG_H, 4)
    for k in range(4):
        s.add(k, big(eye_items(k, ow)))
    s.save()

    # The near wing, raised a little as a wave, drawn over the body's edge.
    s = Svg("ombro", BIG_W, BIG_H, 1)
    s.add(0, big([wing(45, 38, -40, True, ow)]))
    s.save()

    # The title entity's own image is never shown; its 8 frames only pace the ring.
    s = Svg("bigzupo", BIG_W, BIG_H, 8)
    s.save()
