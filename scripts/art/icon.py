"""The desktop icon: the character, flapping, on a patch of sky."""
import os
from lib import *
import char

ICON = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging",
                    "com.mossworks.skyzupo.svg")
SIZE = 128
SCALE = 1.9


def app_icon():
    ow = OW / SCALE * 1.4  # a bolder line, so the outline holds at 32 pixels
    lit, shade = PALETTES[""]
    items = (char.body_items(0, ow) + char.skin_items(lit, shade, ow) +
             char.crest_items(0, lit, shade, ow) + char.eye_items(0, ow))
    tr = f"translate({f(64 - 32 * SCALE)} {f(70 - 32 * SCALE)}) scale({f(SCALE)})"
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
           f'viewBox="0 0 {SIZE} {SIZE}">',
           "<defs>",
           lin_grad("sky", 0, 8, 0, 120, [(0, SKY_TOP, None), (0.6, SKY_MID, None), (1, SKY_LOW, None)]),
           "</defs>",
           rect(8, 8, 112, 112, 26, fill="url(#sky)"),
           ellipse(94, 30, 14, 6, fill=CLOUD, op=0.9),
           ellipse(30, 100, 18, 6, fill=CLOUD, op=0.8),
           group(items, transform=tr),
           "</svg>"]
    with open(ICON, "w") as fh:
        fh.write("\n".join(out) + "\n")
