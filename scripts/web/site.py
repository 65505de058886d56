#!/usr/bin/env python3
"""Assembles the static site from the web build: the page, the program, the
SVGs bundled a few to a document, the web font and its licence, the icons, the
manifest and the service worker with its file list and a version drawn from
the contents.

The program's .js and .wasm, the art's documents, the font and page.js are
named by their contents (`art.1a2b3c4d5e.svg`), and index.html and page.js
name the ones they load: any index.html, from any cache, loads one version's
files and never a mix, and those files may be cached for good.

usage: site.py SOURCE_DIR BUILD_DIR FONT_WOFF2 OUT_DIR
"""
import hashlib
import json
import math
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

# The font's licence, from the Debian package the font comes from.
FONT_LICENCE = Path('/usr/share/doc/fonts-comfortaa/copyright')
SKY_TOP, SKY_BOTTOM = '#79c9ec', '#fdf1dc'


def svg_inner(text):
    """The drawing inside an SVG's root element, and its viewBox."""
    box = re.search(r'viewBox="([^"]+)"', text).group(1)
    inner = re.sub(r'^.*?<svg[^>]*>', '', text, count=1, flags=re.S)
    inner = re.sub(r'</svg>\s*$', '', inner)
    return box, inner


def own_ids(inner, name):
    """A drawing's ids made its own, so that no two drawings in one document
    share a gradient."""
    inner = re.sub(r'id="', f'id="{name}_', inner)
    inner = re.sub(r'url\(#', f'url(#{name}_', inner)
    return re.sub(r'href="#', f'href="#{name}_', inner)


def number(v):
    """A number as the SVG says it: 480, not 480.0."""
    return str(int(v)) if v == int(v) else repr(v)


# Drawings a document: each document costs the page a parse, each image a
# raster of its part of the document, so a handful of small documents reads
# quicker than one large one or one per image.
PER_DOCUMENT = 8


def first_images(page):
    """What page.js reads before the first frame: its `firstImages`."""
    listed = re.search(r'var firstImages = \[([^\]]*)\]', page)
    if not listed:
        sys.exit('site.py: page.js must list its firstImages')
    return re.findall(r"'([^']+)'", listed.group(1))


def art_documents(art, first):
    """The drawings a few to an SVG document, the first frame's together
    ahead of the rest: each document's text and its images' places in it,
    [name, y, width, height, opaque, blank]."""
    unknown = sorted(set(first) - set(art))
    if unknown:
        sys.exit(f'site.py: firstImages names no drawing: {" ".join(unknown)}')
    documents = []
    for names in ([n for n in art if n in first], [n for n in art if n not in first]):
        for at in range(0, len(names), PER_DOCUMENT):
            parts, places, y, width = [], [], 0, 0
            for name in names[at:at + PER_DOCUMENT]:
                box, inner = svg_inner(art[name])
                b = [float(v) for v in re.split(r'[\s,]+', box.strip())]
                parts.append(f'<svg x="0" y="{y}" width="{number(b[2])}" height="{number(b[3])}" '
                             f'viewBox="{" ".join(number(v) for v in b)}">{own_ids(inner, name)}</svg>')
                places.append([name, y, b[2], b[3], hides_what_is_behind(art[name]), draws_nothing(art[name])])
                y += math.ceil(b[3]) + 2
                width = max(width, b[2])
            documents.append(('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                              f'width="{number(width)}" height="{y}" viewBox="0 0 {number(width)} {y}">' +
                              ''.join(parts) + '</svg>', places))
    return documents


SVG = '{http://www.w3.org/2000/svg}'
# What a rect may carry and still be one flat, opaque fill over its box.
PLAIN_RECT = {'x', 'y', 'width', 'height', 'fill'}


def opaque_stops(gradient):
    """Whether a gradient is opaque everywhere: its own stops, all opaque."""
    stops = gradient.findall(SVG + 'stop')
    if not stops or any(k.endswith('href') for k in gradient.attrib):
        return False
    return all(set(s.attrib) <= {'offset', 'stop-color'} and
               s.get('stop-color', 'black') not in ('none', 'transparent') for s in stops)


def hides_what_is_behind(text):
    """Whether a drawing covers its whole viewBox: its first shape (in plain
    groups only) is a rect over all of it, filled with an opaque colour or
    gradient. The page need not read what such an image wholly covers before
    showing a frame."""
    root = ET.fromstring(text)
    box = [float(v) for v in re.split(r'[\s,]+', root.get('viewBox', '').strip()) if v]
    node = root
    while True:
        shapes = [k for k in node if k.tag not in (SVG + 'defs', SVG + 'title', SVG + 'desc')]
        if not shapes:
            return False
        first = shapes[0]
        if first.tag != SVG + 'g' or first.attrib:
            break
        node = first
    if len(box) != 4 or first.tag != SVG + 'rect' or not set(first.attrib) <= PLAIN_RECT:
        return False
    try:
        x, y = float(first.get('x', 0)), float(first.get('y', 0))
        w, h = float(first.get('width')), float(first.get('height'))
    except (TypeError, ValueError):
        return False  # a percentage or a unit: not worth reading
    if x > box[0] or y > box[1] or x + w < box[0] + box[2] or y + h < box[1] + box[3]:
        return False
    fill = first.get('fill', 'black').strip()
    paint = re.fullmatch(r'url\(#([^)]+)\)', fill)
    if paint:
        gradient = next((g for g in root.iter() if g.get('id') == paint.group(1)), None)
        return gradient is not None and gradient.tag in (SVG + 'linearGradient', SVG + 'radialGradient') \
            and opaque_stops(gradient)
    return bool(re.fullmatch(r'#[0-9a-fA-F]{3}|#[0-9a-fA-F]{6}|[a-z]+', fill)) and \
        fill not in ('none', 'transparent', 'currentcolor')


def draws_nothing(text):
    """Whether a drawing is only empty groups (a wall's body, there to
    collide): the page neither rasterises nor draws it."""
    return all(k.tag == SVG + 'g' for k in list(ET.fromstring(text).iter())[1:])


def icon(images, corner=96, body=400):
    """The body on the sky, from the game's own drawings (first frames).
    `corner` rounds the sky's corners; `body` is the character's size in a
    512 square (a maskable icon keeps it inside the middle circle)."""
    at = (512 - body) / 2
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">',
             '<defs><linearGradient id="i_sky" x1="0" y1="0" x2="0" y2="1">'
             f'<stop offset="0" stop-color="{SKY_TOP}"/><stop offset="1" stop-color="{SKY_BOTTOM}"/>'
             '</linearGradient></defs>',
             f'<rect width="512" height="512" rx="{corner}" fill="url(#i_sky)"/>']
    for name in ('zupoanim', 'zupoanim_pele', 'olhinho'):
        box, inner = svg_inner((images / f'{name}.svg').read_text())
        h = float(box.split()[3])
        # One frame is as wide as the image is tall.
        parts.append(f'<svg x="{at:g}" y="{at:g}" width="{body}" height="{body}" '
                     f'viewBox="0 0 {h:g} {h:g}">{own_ids(inner, name)}</svg>')
    parts.append('</svg>')
    return '\n'.join(parts)


def font_licence(copyright_file):
    """The font's copyright and licence, out of Debian's copyright file (the
    stanza of the font's own files) as plain text."""
    stanza = next(p for p in copyright_file.read_text().split('\n\n') if p.startswith('Files: *'))
    head, body = [], []
    for line in stanza.splitlines():
        if line.startswith(' '):
            body.append('' if line.strip() == '.' else line[1:])
        elif line.startswith(('Copyright:', 'License:')):
            head.append(line)
    if not any('SIL OPEN FONT LICENSE Version 1.1' in line for line in body):
        sys.exit(f'site.py: {copyright_file} does not hold the OFL 1.1 text')
    return ('The font (font.*.woff2) is Comfortaa Bold, from Debian\'s fonts-comfortaa.\n' +
            '\n'.join(head) + '\n\n' + '\n'.join(body) + '\n')


def png(svg, size, out):
    """An SVG drawn to a square PNG by librsvg."""
    subprocess.run(['rsvg-convert', '-w', str(size), '-h', str(size), '-o', str(out)],
                   input=svg.encode(), check=True)


def named_by_contents(out, name):
    """Renames a file of the site after its contents; the new name."""
    path = out / name
    stem, dot, ext = name.partition('.')
    digest = hashlib.sha256(path.read_bytes()).hexdigest()[:10]
    new = f'{stem}.{digest}.{ext}'
    path.rename(out / new)
    return new


def replace_names(text, names, where):
    """Each old file name, as a whole name in quotes or url(), by its new one."""
    for old, new in names.items():
        pattern = r'(?<=["\'(])' + re.escape(old) + r'(?=["\')])'
        text, n = re.subn(pattern, new, text)
        if n == 0:
            sys.exit(f'site.py: {where} never names {old}')
    return text


def main():
    src, build, font, out = (Path(a) for a in sys.argv[1:5])
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    images = src / 'assets' / 'images'
    art = {p.stem: p.read_text() for p in sorted(images.glob('*.svg'))}
    page = (src / 'web' / 'page.js').read_text()
    # The art, ready for the browser to read as it comes: each document by
    # its name, its size (for the progress bar) and its images' places.
    documents = []
    for text, places in art_documents(art, first_images(page)):
        (out / 'art.svg').write_text(text)
        documents.append([named_by_contents(out, 'art.svg'), len(text.encode()), places])
    for name in ('skyzupo_web.js', 'skyzupo_web.wasm'):
        shutil.copy(build / name, out / name)
    shutil.copy(font, out / 'font.woff2')

    # What page.js loads, by role: its name and size, for the progress bar.
    roles = {'program': 'skyzupo_web.js', 'wasm': 'skyzupo_web.wasm', 'font': 'font.woff2'}
    sizes = {role: (out / name).stat().st_size for role, name in roles.items()}
    files = {role: named_by_contents(out, name) for role, name in roles.items()}
    for marker, value in (('FILES', files), ('SIZES', sizes), ('ART', documents)):
        page, n = re.subn(r'/\*@' + marker + r'\*/.*?/\*@\*/', json.dumps(value), page, flags=re.S)
        if n != 1:
            sys.exit(f'site.py: page.js must hold /*@{marker}*/ ... /*@*/ once')
    (out / 'page.js').write_text(page)
    names = {roles[r]: files[r] for r in roles}
    names['page.js'] = named_by_contents(out, 'page.js')
    index = (src / 'web' / 'index.html').read_text()
    (out / 'index.html').write_text(replace_names(index, names, 'index.html'))

    shutil.copy(src / 'web' / 'manifest.webmanifest', out / 'manifest.webmanifest')
    (out / 'icon.svg').write_text(icon(images))
    png(icon(images), 192, out / 'icon-192.png')
    png(icon(images), 512, out / 'icon-512.png')
    # Home screens cut their own shape: full bleed, the body within the safe circle.
    png(icon(images, corner=0, body=300), 512, out / 'icon-maskable-512.png')
    png(icon(images, corner=0, body=340), 180, out / 'apple-touch-icon.png')
    (out / 'font-licence.txt').write_text(font_licence(FONT_LICENCE))

    files = sorted(p.name for p in out.iterdir())
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b'\0' + (out / name).read_bytes())
    sw = (src / 'web' / 'sw.js').read_text()
    listed = ['./'] + files
    sw = sw.replace('@VERSION@', digest.hexdigest()[:16]).replace('@FILES@', json.dumps(listed))
    (out / 'sw.js').write_text(sw)


if __name__ == '__main__':
    main()
