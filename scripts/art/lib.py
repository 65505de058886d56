"""Helpers for the SKYZUPO art generator: SVG files, shapes and a monoline alphabet."""
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "images")

# Palette
NAVY = "#2b2d42"
SLATE = "#3d405b"
OW = 3  # outline weight

RED, RED_D = "#ef476f", "#d2355e"
GREEN, GREEN_D = "#06d6a0", "#04ad82"
YELLOW, YELLOW_D = "#ffd166", "#eeb443"
BLUE, BLUE_D = "#4cc9f0", "#2ea7d6"
WHITE, WHITE_D = "#ffffff", "#d9dde4"
PALETTES = {"": (WHITE, WHITE_D), "red": (RED, RED_D), "green": (GREEN, GREEN_D),
            "yellow": (YELLOW, YELLOW_D), "blue": (BLUE, BLUE_D)}

BODY, BODY_D, FACE_FILL = "#dfe4ec", "#c5ccd8", "#fbfcfe"
BEAK = "#ff9f43"
CHEEK = "#ff8fa3"
GOLD, GOLD_D = "#ffd166", "#e9ad3a"
CREAM = "#fff4dc"
SKY_TOP, SKY_MID, SKY_LOW = "#6ec3ea", "#a6dcf2", "#e4f6f8"
CLOUD, CLOUD_SH = "#ffffff", "#dcf0fa"
HILL_FAR, HILL_NEAR, HILL_DEEP = "#a9dccf", "#86c9a0", "#6fb98c"
# terracotta blocks with dark warm joints, under a cream capstone
BRICK_TONES = ("#f29d78", "#ec9270", "#f5ab86")
BRICK_D, BRICK_L, MORTAR = "#d4795a", "#fcc7a9", "#b9654c"
CAP_D = "#ebd2a6"
GRASS, GRASS_L, GRASS_D = "#7ccf52", "#a8e36d", "#5aa83c"
SAND, SAND_D, SAND_DD = "#f3d497", "#e9c07a", "#d4a35c"
MOSS, MOSS_D, MOSS_L = "#52b788", "#2d6a4f", "#95d5b2"
STONE, STONE_D = "#b8bcc8", "#9aa0b0"


def f(v):
    """Compact number formatting."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class Svg:
    def __init__(self, name, fw, fh, frames=1):
        self.name, self.fw, self.fh, self.frames = name, fw, fh, frames
        self.defs = []
        self.body = [[] for _ in range(frames)]

    def add(self, frame, *items):
        self.body[frame].extend(items)

    def add_all(self, *items):
        for k in range(self.frames):
            self.body[k].extend(items)

    def save(self):
        w, h = self.fw * self.frames, self.fh
        out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(w)}" height="{f(h)}" viewBox="0 0 {f(w)} {f(h)}">']
        if self.defs:
            out.append("<defs>")
            out.extend(self.defs)
            out.append("</defs>")
        for k, items in enumerate(self.body):
            if self.frames > 1:
                out.append(f'<!-- frame {k} -->')
            if k == 0:
                out.append("<g>")
            else:
                out.append(f'<g transform="translate({f(k * self.fw)} 0)">')
            out.extend(items)
            out.append("</g>")
        out.append("</svg>")
        os.makedirs(OUT, exist_ok=True)
        with open(os.path.join(OUT, self.name + ".svg"), "w") as fh:
            fh.write("\n".join(out) + "\n")


def attrs(fill="none", stroke=None, sw=None, op=None, fop=None, sop=None, extra=""):
    a = f'fill="{fill}"'
    if stroke:
        a += f' stroke="{stroke}" stroke-width="{f(sw if sw is not None else OW)}" stroke-linecap="round" stroke-linejoin="round"'
    if op is not None:
        a += f' opacity="{f(op)}"'
    if fop is not None:
        a += f' fill-opacity="{f(fop)}"'
    if sop is not None:
        a += f' stroke-opacity="{f(sop)}"'
    if extra:
        a += " " + extra
    return a


def circle(cx, cy, r, **kw):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {attrs(**kw)}/>'


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" {attrs(**kw)}/>'


def rect(x, y, w, h, rx=0, **kw):
    r = f' rx="{f(rx)}" ry="{f(rx)}"' if rx else ""
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{r} {attrs(**kw)}/>'


def path(d, evenodd=False, **kw):
    e = ' fill-rule="evenodd"' if evenodd else ""
    return f'<path d="{d}"{e} {attrs(**kw)}/>'


def group(items, transform=None, op=None):
    t = f' transform="{transform}"' if transform else ""
    o = f' opacity="{f(op)}"' if op is not None else ""
    return f"<g{t}{o}>" + "".join(items) + "</g>"


def poly_d(pts, close=False):
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in pts)
    return d + (" Z" if close else "")


def circle_d(cx, cy, r):
    """A circle as path data (for evenodd holes)."""
    return (f"M{f(cx - r)} {f(cy)} A{f(r)} {f(r)} 0 1 0 {f(cx + r)} {f(cy)} "
            f"A{f(r)} {f(r)} 0 1 0 {f(cx - r)} {f(cy)} Z")


def ellipse_d(cx, cy, rx, ry):
    return (f"M{f(cx - rx)} {f(cy)} A{f(rx)} {f(ry)} 0 1 0 {f(cx + rx)} {f(cy)} "
            f"A{f(rx)} {f(ry)} 0 1 0 {f(cx - rx)} {f(cy)} Z")


def arc_pts(cx, cy, rx, ry, a0, a1, n=None):
    """Points along an ellipse, angles in degrees counter-clockwise on screen (y down)."""
    if n is None:
        n = max(4, int(abs(a1 - a0) / 10))
    out = []
    for k in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * k / n)
        out.append((cx + rx * math.cos(a), cy - ry * math.sin(a)))
    return out


def star_pts(cx, cy, ro, ri, n=5, rot=90):
    pts = []
    for k in range(2 * n):
        r = ro if k % 2 == 0 else ri
        a = math.radians(rot + k * 180 / n)
        pts.append((cx + r * math.cos(a), cy - r * math.sin(a)))
    return pts


def rounded_star_d(cx, cy, ro, ri, n=5, rot=90):
    return poly_d(star_pts(cx, cy, ro, ri, n, rot), close=True)


# ---------------------------------------------------------------------------
# Monoline alphabet: glyphs 10 units high, y down, drawn as stroked polylines
# with round caps and joins. Width is the advance without spacing.

def _glyphs():
    g = {}
    A = arc_pts
    g["A"] = (6, [[(0, 10), (3, 0), (6, 10)], [(1.15, 6.6), (4.85, 6.6)]])
    g["B"] = (5.8, [[(0, 5), (0, 0), (3, 0)] + A(3, 2.5, 2.5, 2.5, 90, -90) + [(0, 5)],
                    [(0, 5), (3.3, 5)] + A(3.3, 7.5, 2.5, 2.5, 90, -90) + [(0, 10), (0, 5)]])
    g["C"] = (6, [A(3, 3, 3, 3, 35, 180) + A(3, 7, 3, 3, 180, 325)])
    g["D"] = (6.2, [[(3.2, 0), (0, 0), (0, 10), (3.2, 10)] + A(3.2, 7, 3, 3, -90, 0) + A(3.2, 3, 3, 3, 0, 90)])
    g["E"] = (5, [[(5, 0), (0, 0), (0, 10), (5, 10)], [(0, 5), (4.2, 5)]])
    g["G"] = (6, [A(3, 3, 3, 3, 35, 180) + A(3, 7, 3, 3, 180, 360) + [(6, 5.3), (3.6, 5.3)]])
    g["H"] = (6, [[(0, 0), (0, 10)], [(6, 0), (6, 10)], [(0, 5), (6, 5)]])
    g["I"] = (0, [[(0, 0), (0, 10)]])
    g["K"] = (5.6, [[(0, 0), (0, 10)], [(5.6, 0), (0, 6)], [(1.9, 3.96), (5.6, 10)]])
    g["L"] = (5, [[(0, 0), (0, 10), (5, 10)]])
    g["M"] = (7.4, [[(0, 10), (0, 0), (3.7, 6.2), (7.4, 0), (7.4, 10)]])
    g["N"] = (6, [[(0, 10), (0, 0), (6, 10), (6, 0)]])
    o = A(3.2, 3.2, 3.2, 3.2, 0, 180) + A(3.2, 6.8, 3.2, 3.2, 180, 360)
    g["O"] = (6.4, [o + [o[0]]])
    g["P"] = (6, [[(0, 10), (0, 0), (3, 0)] + A(3, 3, 3, 3, 90, -90) + [(0, 6)]])
    g["R"] = (6, [[(0, 10), (0, 0), (3, 0)] + A(3, 3, 3, 3, 90, -90) + [(0, 6)], [(3.1, 6), (6, 10)]])
    g["S"] = (5.8, [A(2.9, 2.5, 2.9, 2.5, 25, 270) + A(2.9, 7.5, 2.9, 2.5, 90, -155)])
    g["T"] = (6, [[(0, 0), (6, 0)], [(3, 0), (3, 10)]])
    g["U"] = (6, [[(0, 0), (0, 7)] + A(3, 7, 3, 3, 180, 360) + [(6, 0)]])
    g["V"] = (6, [[(0, 0), (3, 10), (6, 0)]])
    g["W"] = (8, [[(0, 0), (2, 10), (4, 3.2), (6, 10), (8, 0)]])
    g["X"] = (6, [[(0, 0), (6, 10)], [(6, 0), (0, 10)]])
    g["Y"] = (6, [[(0, 0), (3, 5), (6, 0)], [(3, 5), (3, 10)]])
    g["Z"] = (6, [[(0, 0), (6, 0), (0, 10), (6, 10)]])
    z = A(3, 3, 3, 3, 0, 180) + A(3, 7, 3, 3, 180, 360)
    g["0"] = (6, [z + [z[0]]])
    g["1"] = (2.6, [[(0, 2.2), (2.6, 0), (2.6, 10)]])
    g["2"] = (6, [A(3, 3, 3, 3, 160, -35) + [(0, 10), (6, 10)]])
    g["4"] = (6, [[(4.6, 10), (4.6, 0), (0, 7), (6, 7)]])
    g["5"] = (6, [[(5.6, 0), (0.8, 0), (0.4, 4.7)] + A(3, 7, 3, 3, 130, -150)])
    six = A(3, 7, 3, 3, 0, 360)
    g["6"] = (6, [six, [(0.15, 6.2), (3.9, 0)]])
    g["8"] = (5.8, [A(2.9, 2.6, 2.5, 2.5, 0, 360), A(2.9, 7.3, 2.9, 2.7, 0, 360)])
    g["©"] = (10, [A(5, 5, 5, 5, 0, 360), A(5, 5, 2.4, 2.4, 45, 315)])
    return g


GLYPHS = _glyphs()
SPACE = 4.2


def text_lines(s, x, y, h, tracking=2.6, align="center"):
    """Polylines for string s with cap height h; (x, y) is the centre (or left end)
    of the text's vertical middle. Returns (list of polylines, width)."""
    k = h / 10.0
    adv = []
    width = 0.0
    for ch in s:
        if ch == " ":
            adv.append(None)
            width += SPACE + tracking
            continue
        adv.append(width)
        width += GLYPHS[ch][0] + tracking
    width -= tracking
    width *= k
    x0 = x - width / 2 if align == "center" else (x - width if align == "right" else x)
    y0 = y - h / 2
    lines = []
    for ch, a in zip(s, adv):
        if a is None:
            continue
        for pl in GLYPHS[ch][1]:
            lines.append([(x0 + (a + px) * k, y0 + py * k) for px, py in pl])
    return lines, width


def text_d(s, x, y, h, tracking=2.6, align="center"):
    lines, w = text_lines(s, x, y, h, tracking, align)
    return " ".join(poly_d(pl) for pl in lines), w


def text(s, x, y, h, colour, sw, outline=None, ow=OW, tracking=2.6, align="center", shadow=None):
    """Path letters: optional navy outline under the colour stroke, optional shadow offset."""
    d, _ = text_d(s, x, y, h, tracking, align)
    out = []
    if shadow:
        dx, dy = shadow
        out.append(f'<g transform="translate({f(dx)} {f(dy)})">' +
                   path(d, stroke=outline or NAVY, sw=sw + 2 * ow) + "</g>")
    if outline:
        out.append(path(d, stroke=outline, sw=sw + 2 * ow))
    out.append(path(d, stroke=colour, sw=sw))
    return out


# ---------------------------------------------------------------------------
# Shared pieces

LETTER_COLOURS = (RED, YELLOW, GREEN, BLUE, RED, YELLOW, GREEN)


def wordmark(cx, cy, h, sw, tracking=3.4, word="SKYZUPO", shadow=5):
    """The game's name: bold monoline letters, one colour each, bobbing up and
    down, over a navy outline and a navy drop shadow. (cx, cy) is the middle."""
    _, width = text_lines(word, cx, cy, h, tracking=tracking)
    k = h / 10
    bob = h / 52 * 2.5
    x = cx - width / 2
    items_shadow, items_out, items_fill = [], [], []
    for i, ch in enumerate(word):
        w = GLYPHS[ch][0]
        dy = -bob * 1.2 if i % 2 else bob * 0.8
        d = " ".join(poly_d([(x + px * k, cy - h / 2 + dy + py * k) for px, py in pl]) for pl in GLYPHS[ch][1])
        items_shadow.append(group([path(d, stroke=NAVY, sw=sw + 2 * OW)], transform=f"translate(0 {f(shadow)})"))
        items_out.append(path(d, stroke=NAVY, sw=sw + 2 * OW))
        items_fill.append(path(d, stroke=LETTER_COLOURS[i % len(LETTER_COLOURS)], sw=sw))
        items_fill.append(path(d, stroke="#ffffff", sw=sw * 2.6 / 11, op=0.55,
                               extra=f'transform="translate({f(-sw * 1.6 / 11)} {f(-sw * 1.8 / 11)})"'))
        x += (w + tracking) * k
    return items_shadow + items_out + items_fill

def cloud(cx, cy, s, shade=True, op=None, colour=CLOUD, shade_colour=CLOUD_SH):
    """A flat cartoon cloud: puffs over a rounded base, with a soft underside."""
    puffs = [(-34, 6, 16), (-14, -6, 22), (12, -10, 25), (34, 2, 17)]
    items = []
    if shade:
        items.append(rect(cx - 50 * s, cy + 2 * s, 100 * s, 18 * s, rx=9 * s, fill=shade_colour))
        for px, py, r in puffs:
            items.append(circle(cx + px * s, cy + (py + 4) * s, r * s, fill=shade_colour))
    items.append(rect(cx - 50 * s, cy - 2 * s, 100 * s, 18 * s, rx=9 * s, fill=colour))
    for px, py, r in puffs:
        items.append(circle(cx + px * s, cy + py * s, r * s, fill=colour))
    return group(items, op=op)


def wrap_cloud(cx, cy, s, width=480, **kw):
    """A cloud that joins seamlessly across a tile that repeats every `width`."""
    out = [cloud(cx, cy, s, **kw)]
    half = 52 * s
    if cx - half < 0:
        out.append(cloud(cx + width, cy, s, **kw))
    if cx + half > width:
        out.append(cloud(cx - width, cy, s, **kw))
    return out


def periodic_hill_d(base, terms, width=480, bottom=800, step=4):
    """A hill silhouette from sines whose periods divide `width`, so it tiles."""
    pts = []
    x = 0
    while x <= width:
        y = base
        for amp, period, phase in terms:
            y += amp * math.sin(2 * math.pi * x / period + phase)
        pts.append((x, y))
        x += step
    pts = [(-2, pts[0][1])] + pts + [(width + 2, pts[-1][1])]
    return poly_d(pts + [(width + 2, bottom), (-2, bottom)], close=True)


def lin_grad(gid, x1, y1, x2, y2, stops):
    s = "".join(f'<stop offset="{f(o)}" stop-color="{c}"' + (f' stop-opacity="{f(a)}"' if a is not None else "") + "/>"
                for o, c, a in stops)
    return (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{f(x1)}" y1="{f(y1)}" '
            f'x2="{f(x2)}" y2="{f(y2)}">{s}</linearGradient>')


def rad_grad(gid, cx, cy, r, stops, transform=None):
    s = "".join(f'<stop offset="{f(o)}" stop-color="{c}"' + (f' stop-opacity="{f(a)}"' if a is not None else "") + "/>"
                for o, c, a in stops)
    t = f' gradientTransform="{transform}"' if transform else ""
    return (f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{f(cx)}" cy="{f(cy)}" '
            f'r="{f(r)}"{t}>{s}</radialGradient>')
