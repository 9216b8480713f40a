#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Assembles the browser's Rechnolo from web/, the module and Debian's fonts.

  build-web.py MODULE.wasm OUTDIR [--symbol WEB-SYMBOL.wasm]

writes OUTDIR/site/ (the page with its fonts, their licences, a web app manifest and a service
worker that keeps it for offline use) and OUTDIR/rechnolo.html (all of it in one file that works
from file://). WEB-SYMBOL.wasm draws the icons for the home screen (run under node's WASI, with
tests/wasm/wasi-lauf.mjs); without it the manifest has no icon. Needs python3-fonttools and
python3-brotli for the fonts' subsets.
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
    args = parser.parse_args()

    site = os.path.join(args.outdir, 'site')
    shutil.rmtree(site, ignore_errors=True)
    os.makedirs(site)
    for name in ('index.html', 'rechnolo.js', 'style.css'):
        shutil.copy(os.path.join(WEB, name), site)
    shutil.copy(args.module, os.path.join(site, 'rechnolo-web.wasm'))
    for _, _, source, name in FONTS:
        subset_font(source, os.path.join(site, name))
    for source, name in LICENCES:
        shutil.copy(source, os.path.join(site, name))
    style = font_css(lambda name: name) + '\n' + read(os.path.join(WEB, 'style.css'))
    write(os.path.join(site, 'style.css'), style)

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

    write(os.path.join(args.outdir, 'rechnolo.html'), one_file(site))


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


def one_file(site):
    """The page with everything inlined: the module and fonts as data: URLs."""
    def data_url(name, kind):
        encoded = base64.b64encode(open(os.path.join(site, name), 'rb').read()).decode()
        return f'data:{kind};base64,{encoded}'

    script = read(os.path.join(WEB, 'rechnolo.js'))
    count = script.count("fetch('rechnolo-web.wasm')")
    assert count == 2, 'rechnolo.js: does not fetch rechnolo-web.wasm as expected'
    script = script.replace("fetch('rechnolo-web.wasm')", 'fetch(modul)')
    script = script.replace('(() => {', "(() => {\n    const modul = '%s';" %
                            data_url('rechnolo-web.wasm', 'application/wasm'), 1)
    style = font_css(lambda name: data_url(name, 'font/woff2')) + '\n' + \
        read(os.path.join(WEB, 'style.css'))
    hash_of = lambda text: base64.b64encode(hashlib.sha256(text.encode()).digest()).decode()

    page = read(os.path.join(WEB, 'index.html'))
    policy = ("default-src 'none'; script-src 'sha256-%s' 'wasm-unsafe-eval'; "
              "style-src 'unsafe-inline'; font-src data:; connect-src data:; img-src data:"
              % hash_of(script))
    page, n = re.subn(r'content="default-src[^"]*"', 'content="%s"' % policy, page)
    assert n == 1, 'index.html: no content security policy'
    link = '<link rel="stylesheet" href="style.css">'
    tag = '<script src="rechnolo.js" defer></script>'
    assert link in page and tag in page, 'index.html: not as expected'
    page = page.replace(link, '<style>\n' + style + '</style>')
    # At the end of the body, where the elements the script looks for already exist, as with defer.
    page = page.replace(tag + '\n', '')
    page = page.replace('</body>', '<script>' + script + '</script>\n</body>')
    return page


def read(path):
    with open(path, encoding='utf-8') as f:
        return f.read()


def write(path, text):
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


if __name__ == '__main__':
    sys.exit(main())
