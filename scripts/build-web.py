#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Assembles the browser's Rechnolo from web/, the modules and Debian's fonts.

  build-web.py MODULE.wasm OUTDIR --lehrkraft LEHRKRAFT.wasm [--symbol WEB-SYMBOL.wasm]

writes OUTDIR/site/ (the page with its fonts, their licences, a web app manifest and a service
worker that keeps it for offline use) and OUTDIR/rechnolo.html (all of it in one file that works
from file://), and the teacher's page beside it with its module LEHRKRAFT.wasm: lehrkraft.html in
the site (the same worker keeps it; the manifest stays the pupil's) and
OUTDIR/rechnolo-lehrkraft.html as its one file. WEB-SYMBOL.wasm draws the icons for the home
screen (run under node's WASI, with tests/wasm/wasi-lauf.mjs); without it the manifest has no
icon. Needs python3-fonttools and python3-brotli for the fonts' subsets.
"""
import argparse
import base64
import hashlib
import json
import logging
import os
import re
import shutil
import struct
import subprocess
import sys
import zlib

from fontTools import subset

HERE = os.path.dirname(os.path.abspath(__file__))
WEB = os.path.join(HERE, '..', 'web')

# The families the page asks for (web/rechnolo.js) and the files that stand for them. "Arial
# Black" is set in DejaVu Sans at weight 900; its bold is the heaviest file Debian has.
FONTS = [
    ('Liberation Sans', '400', '/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf',
     'liberation-sans.woff2'),
    ('Liberation Sans', '700', '/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf',
     'liberation-sans-fett.woff2'),
    ('DejaVu Sans', '700 900', '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf',
     'dejavu-sans-fett.woff2'),
]
LICENCES = [
    ('/usr/share/doc/fonts-liberation2/copyright', 'LIZENZ-liberation-sans.txt'),
    ('/usr/share/doc/fonts-dejavu-core/copyright', 'LIZENZ-dejavu-sans.txt'),
]
# What the program writes: Latin-1 and the typographic marks of German text.
CHARACTERS = list(range(0x20, 0x7F)) + list(range(0xA0, 0x100)) + [
    ord(c) for c in '–—‘’‚“”„…·−→←€']
# The pages: their file in web/, the one file's name, the module their script loads (named in it
# as "const modulDatei = 'NAME';"), the style sheet they link. Each page links the other; in the
# one files the links name the one files.
PAGES = [
    ('index.html', 'rechnolo.html', 'rechnolo-web.wasm', 'style.css'),
    ('lehrkraft.html', 'rechnolo-lehrkraft.html', 'rechnolo-lehrkraft.wasm', 'lehrkraft.css'),
]
# The icon sizes the manifest offers: those a browser wants for installing to the home screen.
ICON_SIZES = [192, 512]


def subset_font(source, target):
    # Tables it drops that the browser does not read either (FFTM: the font editor's time stamps).
    logging.getLogger('fontTools.subset').setLevel(logging.ERROR)
    options = subset.Options()
    options.flavor = 'woff2'
    options.layout_features = ['kern', 'liga']
    options.name_IDs = ['*']  # keeps the copyright and licence names in the file
    options.notdef_outline = True
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=CHARACTERS)
    subsetter.subset(font)
    subset.save_font(font, target, options)


def font_css(url_of):
    rules = []
    for family, weight, _, name in FONTS:
        rules.append('@font-face {\n    font-family: "%s";\n    font-weight: %s;\n'
                     '    font-style: normal;\n    font-display: block;\n'
                     '    src: url("%s") format("woff2");\n}\n' % (family, weight, url_of(name)))
    return '/* The faces come with the page, so that it looks the same on every machine. */\n' + \
        ''.join(rules)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('module')
    parser.add_argument('outdir')
    parser.add_argument('--symbol')
    parser.add_argument('--lehrkraft', required=True)
    args = parser.parse_args()
    modules = {'rechnolo-web.wasm': args.module, 'rechnolo-lehrkraft.wasm': args.lehrkraft}
    pages = PAGES

    site = os.path.join(args.outdir, 'site')
    shutil.rmtree(site, ignore_errors=True)
    os.makedirs(site)
    for page, _, module, css in pages:
        for name in [page] + scripts_of(page):
            shutil.copy(os.path.join(WEB, name), site)
        shutil.copy(modules[module], os.path.join(site, module))
        style = font_css(lambda name: name) + '\n' + read(os.path.join(WEB, css))
        write(os.path.join(site, css), style)
    for _, _, source, name in FONTS:
        subset_font(source, os.path.join(site, name))
    for source, name in LICENCES:
        shutil.copy(source, os.path.join(site, name))

    icons = []
    if args.symbol:
        for size in ICON_SIZES:
            name = f'symbol-{size}.png'
            with open(os.path.join(site, name), 'wb') as f:
                f.write(symbol_png(args.symbol, size))
            icons.append({'src': name, 'sizes': f'{size}x{size}', 'type': 'image/png'})
    manifest = {'name': 'Rechnolo', 'short_name': 'Rechnolo', 'lang': 'de', 'start_url': '.',
                'scope': '.', 'display': 'standalone', 'background_color': '#f0f0f0',
                'theme_color': '#f0f0f0', 'icons': icons}
    write(os.path.join(site, 'manifest.webmanifest'),
          json.dumps(manifest, ensure_ascii=False, indent=2) + '\n')

    page = read(os.path.join(WEB, 'index.html'))
    link = '<link rel="stylesheet" href="style.css">'
    assert link in page, 'index.html: no style sheet link'
    head = '<link rel="manifest" href="manifest.webmanifest">\n'
    if icons:
        # Safari takes the home screen's icon from here, not from the manifest.
        head += ('<link rel="icon" href="symbol-192.png">\n'
                 '<link rel="apple-touch-icon" href="symbol-192.png">\n')
    page = page.replace(link, head + link)
    write(os.path.join(site, 'index.html'), page)

    # The service worker keeps exactly these files; its cache is named after their contents, so
    # that a new build replaces the old one.
    files = sorted(os.listdir(site))
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b'\0' + open(os.path.join(site, name), 'rb').read())
    worker = read(os.path.join(HERE, 'sw.js.in'))
    worker = worker.replace('@CACHE@', 'rechnolo-' + digest.hexdigest()[:16])
    worker = worker.replace('@FILES@', json.dumps(['./'] + files))
    write(os.path.join(site, 'sw.js'), worker)

    for page, one, module, css in pages:
        write(os.path.join(args.outdir, one), one_file(site, page, module, css, pages))


def scripts_of(page):
    """The scripts the page loads, in order."""
    return re.findall(r'<script src="([^"]+)" defer></script>', read(os.path.join(WEB, page)))


def symbol_png(module, size):
    """The icon at size x size as PNG, from web-symbol's RGBA pixels."""
    runner = os.path.join(HERE, '..', 'tests', 'wasm', 'wasi-lauf.mjs')
    pixels = subprocess.run(['node', runner, module, str(size)], check=True,
                            stdout=subprocess.PIPE).stdout
    assert len(pixels) == size * size * 4, f'web-symbol {size}: {len(pixels)} bytes'
    rows = b''.join(b'\0' + pixels[y * size * 4:(y + 1) * size * 4] for y in range(size))

    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data)))
    return (b'\x89PNG\r\n\x1a\n' +
            chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))


def one_file(site, name, module, css, pages):
    """The page with everything inlined: its scripts in one, the module and fonts as data: URLs."""
    def data_url(name, kind):
        encoded = base64.b64encode(open(os.path.join(site, name), 'rb').read()).decode()
        return f'data:{kind};base64,{encoded}'

    page = read(os.path.join(WEB, name))
    tags = re.findall(r'<script src="[^"]+" defer></script>\n', page)
    script = '\n'.join(read(os.path.join(WEB, s)) for s in scripts_of(name))
    named = "const modulDatei = '%s';" % module
    assert script.count(named) == 1, f'{name}: its script does not name {module} as expected'
    script = script.replace(named, "const modulDatei = '%s';" %
                            data_url(module, 'application/wasm'))
    style = font_css(lambda name: data_url(name, 'font/woff2')) + '\n' + \
        read(os.path.join(WEB, css))
    hash_of = lambda text: base64.b64encode(hashlib.sha256(text.encode()).digest()).decode()

    policy = ("default-src 'none'; script-src 'sha256-%s' 'wasm-unsafe-eval'; "
              "style-src 'unsafe-inline'; font-src data:; connect-src data:; img-src data: blob:"
              % hash_of(script))
    page, n = re.subn(r'content="default-src[^"]*"', 'content="%s"' % policy, page)
    assert n == 1, f'{name}: no content security policy'
    link = '<link rel="stylesheet" href="%s">' % css
    assert link in page and tags, f'{name}: not as expected'
    page = page.replace(link, '<style>\n' + style + '</style>')
    # At the end of the body, where the elements the script looks for already exist, as with defer.
    for tag in tags:
        page = page.replace(tag, '')
    page = page.replace('</body>', '<script>' + script + '</script>\n</body>')
    # The other pages as one files beside this one.
    for other, other_one, _, _ in pages:
        page = page.replace('href="%s"' % other, 'href="%s"' % other_one)
    return page


def read(path):
    with open(path, encoding='utf-8') as f:
        return f.read()


def write(path, text):
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


if __name__ == '__main__':
    sys.exit(main())
