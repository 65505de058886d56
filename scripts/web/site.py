#!/usr/bin/env python3
"""Assembles the static site from the web build: the page, the program, every
SVG bundled into one script, the web font, the icon, the manifest and the
service worker with its file list and a version drawn from the contents.

usage: site.py SOURCE_DIR BUILD_DIR FONT_WOFF2 OUT_DIR
"""
import hashlib
import json
import re
import shutil
import sys
from pathlib import Path


def svg_inner(text):
    """The drawing inside an SVG's root element, and its viewBox."""
    box = re.search(r'viewBox="([^"]+)"', text).group(1)
    inner = re.sub(r'^.*?<svg[^>]*>', '', text, count=1, flags=re.S)
    inner = re.sub(r'</svg>\s*$', '', inner)
    return box, inner


def icon(images):
    """The body on the sky, from the game's own drawings (first frames)."""
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">',
             '<defs><linearGradient id="i_sky" x1="0" y1="0" x2="0" y2="1">'
             '<stop offset="0" stop-color="#79c9ec"/><stop offset="1" stop-color="#fdf1dc"/>'
             '</linearGradient></defs>',
             '<rect width="512" height="512" rx="96" fill="url(#i_sky)"/>']
    for name in ('zupoanim', 'zupoanim_pele', 'olhinho'):
        box, inner = svg_inner((images / f'{name}.svg').read_text())
        h = float(box.split()[3])
        # One frame is as wide as the image is tall.
        inner = re.sub(r'id="', f'id="{name}_', inner)
        inner = re.sub(r'url\(#', f'url(#{name}_', inner)
        inner = re.sub(r'href="#', f'href="#{name}_', inner)
        parts.append(f'<svg x="56" y="56" width="400" height="400" viewBox="0 0 {h:g} {h:g}">'
                     f'{inner}</svg>')
    parts.append('</svg>')
    return '\n'.join(parts)


def main():
    src, build, font, out = (Path(a) for a in sys.argv[1:5])
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    images = src / 'assets' / 'images'
    art = {p.stem: p.read_text() for p in sorted(images.glob('*.svg'))}
    (out / 'art.js').write_text('window.skyArtText = ' + json.dumps(art, separators=(',', ':')) + ';\n')
    for name in ('index.html', 'page.js', 'manifest.webmanifest'):
        shutil.copy(src / 'web' / name, out / name)
    for name in ('skyzupo_web.js', 'skyzupo_web.wasm'):
        shutil.copy(build / name, out / name)
    shutil.copy(font, out / 'font.woff2')
    (out / 'icon.svg').write_text(icon(images))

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
