#!/usr/bin/env python3
"""The site's build: which drawings it tells the page hide all behind them.
A drawing said to be opaque that is not would let the page show a frame with
an image under it not read yet, so each way of letting the back show through
must be caught."""
import runpy
import sys
import types
from pathlib import Path

# The build script by its path: its name would find Python's own `site`.
site = types.SimpleNamespace(**runpy.run_path(str(Path(__file__).parents[2] / 'scripts' / 'web' / 'site.py')))

SKY = ('<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#79c9ec"/>'
       '<stop offset="1" stop-color="#fdf1dc"/></linearGradient></defs>')


def svg(body, box='0 0 480 800'):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="480" height="800" viewBox="{box}">{body}</svg>'


CASES = [
    # (what, drawing, opaque)
    ('a flat fill over the whole box', svg('<rect x="0" y="0" width="480" height="800" fill="#123456"/><circle r="4"/>'), True),
    ('an opaque gradient, in a plain group', svg(SKY + '<g><rect width="480" height="800" fill="url(#sky)"/></g>'), True),
    ('a fill past the box', svg('<rect x="-2" y="-1" width="484" height="802" fill="#fff"/>'), True),
    ('a box not at the origin', svg('<rect x="10" y="20" width="480" height="800" fill="red"/>', '10 20 480 800'), True),
    ('no fill is black', svg('<rect width="480" height="800"/>'), True),
    ('a fill short of the box', svg('<rect width="479" height="800" fill="#fff"/>'), False),
    ('a fill that starts inside the box', svg('<rect x="1" width="480" height="800" fill="#fff"/>'), False),
    ('round corners', svg('<rect width="480" height="800" rx="8" fill="#fff"/>'), False),
    ('a see-through fill', svg('<rect width="480" height="800" fill="#fff" fill-opacity="0.5"/>'), False),
    ('a see-through rect', svg('<rect width="480" height="800" fill="#fff" opacity="0.9"/>'), False),
    ('a fill of none', svg('<rect width="480" height="800" fill="none"/>'), False),
    ('a style that may say anything', svg('<rect width="480" height="800" style="opacity:0.5"/>'), False),
    ('a see-through group', svg('<g opacity="0.95"><rect width="480" height="800" fill="#fff"/></g>'), False),
    ('a moved group', svg('<g transform="translate(5 0)"><rect width="480" height="800" fill="#fff"/></g>'), False),
    ('a gradient with a see-through stop', svg(
        SKY.replace('stop-color="#fdf1dc"', 'stop-color="#fdf1dc" stop-opacity="0.4"') +
        '<rect width="480" height="800" fill="url(#sky)"/>'), False),
    ('a gradient taking its stops from another', svg(
        SKY + '<defs><linearGradient id="b" href="#sky"/></defs><rect width="480" height="800" fill="url(#b)"/>'), False),
    ('a paint that is not there', svg('<rect width="480" height="800" fill="url(#gone)"/>'), False),
    ('a shape before the fill', svg('<circle r="4"/><rect width="480" height="800" fill="#fff"/>'), False),
    ('sizes in percent', svg('<rect width="100%" height="100%" fill="#fff"/>'), False),
    ('nothing drawn', svg(SKY), False),
]


# Drawings the page may leave out altogether: one taken for empty that is not
# would lose a picture.
EMPTY_CASES = [
    # (what, drawing, draws nothing)
    ('empty groups', svg('<g id="body"><g/></g>'), True),
    ('nothing at all', svg(''), True),
    ('a shape in a group', svg('<g><rect width="4" height="4"/></g>'), False),
    ('a gradient and a shape', svg(SKY + '<rect width="480" height="800" fill="url(#sky)"/>'), False),
    ('text', svg('<text x="1" y="9">a</text>'), False),
    ('another image used', svg('<use href="#a"/>'), False),
]


def main():
    failed = [f'{what}: said {not want}' for what, text, want in CASES
              if site.hides_what_is_behind(text) != want]
    failed += [f'{what}: empty said {not want}' for what, text, want in EMPTY_CASES
               if site.draws_nothing(text) != want]
    for f in failed:
        print(f)
    sys.exit(1 if failed else 0)


if __name__ == '__main__':
    main()
