"""Small play images: shield, echo, marks, sparks, particles, cracks."""
from lib import *


def effects():
    s = Svg("escudo", 80, 80)
    s.add(0, circle(40, 40, 35, fill="#bde8f7", op=0.3),
          circle(40, 40, 34.5, stroke=BLUE, sw=OW, sop=0.85),
          path(poly_d(arc_pts(40, 40, 28, 28, 105, 165)), stroke="#ffffff", sw=4.5, op=0.9),
          circle(58, 22, 3, fill="#ffffff", op=0.85),
          path(poly_d(arc_pts(40, 40, 29, 29, -30, -70)), stroke="#ffffff", sw=2.5, op=0.5))
    s.save()

    s = Svg("eco", 64, 64)
    s.add(0, circle(32, 32, 29, stroke="#ffffff", sw=OW))
    s.save()

    s = Svg("rastro", 8, 8)
    s.add(0, circle(4, 4, 2.2, fill="#ffffff", stroke=NAVY, sw=1.5))
    s.save()

    s = Svg("trajetoria", 64, 64, 4)
    for k in range(4):
        # eight dashes; a quarter of a dash period per frame, so the loop is seamless
        items = []
        for d in range(8):
            a0 = d * 45 + k * 11.25
            items.append(path(poly_d(arc_pts(32, 32, 27, 27, a0, a0 + 24, 6)), stroke="#ffffff", sw=2.5, op=0.8))
        s.add(k, *items)
    s.save()

    s = Svg("spark", 64, 64)
    s.add(0, path(rounded_star_d(32, 32, 29.5, 12, 8, 90), fill=GOLD, stroke=GOLD, sw=2),
          path(rounded_star_d(32, 32, 22, 9, 8, 112.5), fill="#fff3b0", stroke="#fff3b0", sw=2),
          circle(32, 32, 9, fill="#ffffff"))
    s.save()

    s = Svg("particle1", 12, 12)
    s.add(0, path("M2 10 Q2.5 4 9.5 2 Q9 8.5 2 10 Z", fill="#ffffff", stroke=NAVY, sw=1.5),
          path("M2.6 9.4 L7.2 4.6", stroke=BODY_D, sw=1))
    s.save()

    s = Svg("particle2", 16, 16)
    puffs = ((5.6, 9.6, 3.4), (10.4, 9.8, 3.3), (8, 6.6, 3.8))
    s.add(0, *[circle(x, y, r, fill="#c4d6e2", stroke="#c4d6e2", sw=2.4) for x, y, r in puffs],
          *[circle(x, y, r, fill="#ffffff") for x, y, r in puffs])
    s.save()

    Svg("bomb", 16, 16).save()  # a marker for the walls to overlap; never seen

    # floor cracks: the dent sits in the lower part, on the turf below y 690
    dent = poly_d([(10, 16), (22, 10), (36, 12), (48, 8), (62, 12), (76, 10), (88, 17),
                   (74, 22), (58, 20), (46, 25), (32, 21), (18, 23)], close=True)
    for name in ("rachadurap1", "rachadurap2"):
        s = Svg(name, 96, 28)
        s.add(0, path(dent, fill="#8a6a45", stroke=NAVY, sw=2),
              path(poly_d([(22, 14), (34, 16), (48, 12), (60, 16), (74, 14)]), stroke="#6b4f31", sw=1.6))
        s.save()
    s = Svg("rachadura", 96, 28)
    s.add(0, path("M48 16 L40 19 L30 18 L22 21 M48 16 L56 12 L66 14 L72 11 M48 16 L50 22 M40 19 L38 24 "
                  "M62 13 L64 9", stroke=NAVY, sw=2))
    s.save()
    for name in ("rachaduraauxp1", "rachaduraauxp2"):
        s = Svg(name, 120, 36)
        items = [ellipse(14, 24, 12, 5, fill=SAND, op=0.8), ellipse(106, 24, 12, 5, fill=SAND, op=0.8),
                 ellipse(24, 16, 7, 4, fill=SAND, op=0.6), ellipse(98, 15, 7, 4, fill=SAND, op=0.6)]
        for x, y, r in ((8, 26, 2.6), (19, 29, 2), (30, 24, 1.7), (92, 27, 2.2), (104, 29, 2.6), (114, 25, 1.7),
                        (36, 9, 1.6), (84, 8, 1.9)):
            items.append(circle(x, y, r, fill=STONE, stroke=NAVY, sw=1.2))
        s.add(0, *items)
        s.save()
