#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

""""Rechenblätter" on the teacher's page against rechnolo-blatt, in a real browser.

  blaetter-pruefen.py NODE BLICK.mjs WEBDIR MODULE.wasm RECHNOLO-BLATT [BILDER]
  blaetter-pruefen.py --webkit NODE WEBKIT.mjs WEBDIR MODULE.wasm RECHNOLO-BLATT [BILDER]

For each row of a table of choices, worked by the controls' accessible names in chromium
(tests/web/blick.mjs): every page the page draws holds, word for word, what that page of
rechnolo-blatt's PDF for the same choices holds (pdftotext), and so does every page of chromium's
own PDF of the print ("Drucken", and "Lösungen drucken" where the keys go into a file of their
own): the same tasks, codes and keys, each sheet on the page where rechnolo-blatt puts it. The
code for the board is the first sheet's code, "Neu ziehen" draws a new seed, which the pages
show. Tab reaches every control, each with its German name, and the part fits a screen of
1024 x 768 and an iPad either way round. BILDER keeps the screenshots of those sizes.
With --webkit: one row in WebKit (tests/web/webkit.mjs), its pages against rechnolo-blatt's.
"""
import json
import os
import re
import subprocess
import sys
import tempfile

BOX = {'keine Stufe (immer dieselbe Form)': 'none', 'leicht': '1', 'schwerer': '2',
       'noch schwerer': '3', 'nur positive Zahlen': '4'}

# Schwierigkeit, Aufgaben je Blatt, Varianten, Startwert (None: "Neu ziehen", twice), Lösungsweg,
# Doppelseitig, Lösungen in eigene Datei.
FAELLE = [
    ('leicht', 20, 1, 5, False, False, False),
    ('keine Stufe (immer dieselbe Form)', 7, 1, 1, True, False, False),
    # A sheet of two pages: with Doppelseitig each begins on an odd page.
    ('schwerer', 22, 3, 6, False, True, False),
    # One page each: an empty back after every sheet and before the keys.
    ('noch schwerer', 12, 4, 7, True, True, False),
    # Keys that share pages, in a print of their own.
    ('nur positive Zahlen', 45, 5, 11, False, False, True),
    ('schwerer', 30, 2, 13, True, True, True),
    # The longest sheet, its worked key over many pages.
    ('noch schwerer', 200, 1, 9, True, False, False),
    ('leicht', 20, 2, None, False, True, False),
]

# What a row's choices look like once the page has drawn them, and how the print was asked for.
LESEN = '''(async () => {
    // Until every page is drawn.
    do await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    while (document.getElementById("blaetter-seiten").hasAttribute("aria-busy"));
    return {
        startwert: document.getElementById("startwert").value,
        satzcode: document.getElementById("satzcode").textContent,
        druck: document.documentElement.dataset.druck || "",
        titel: document.title,
        loesungenDrucken: !document.getElementById("loesungen-drucken").hidden,
        seiten: [...document.querySelectorAll("#blaetter-seiten .seite")].map((f) => ({
            teil: f.dataset.teil,
            text: [...f.querySelectorAll("svg text")].map((t) => t.textContent).join(" "),
        })),
    };
})()'''
# The browser's print dialog stays shut: a press of a print button is counted, the print itself
# is blick.mjs's --drucke.
KEIN_DIALOG = 'window.print = () => { window.gedruckt = (window.gedruckt || 0) + 1; }, "ohne Dialog"'
NACH_DEM_DRUCK = 'window.dispatchEvent(new Event("afterprint")), "gedruckt"'

fehler = []


def pruefe(bedingung, text):
    if not bedingung:
        fehler.append(text)
    return bedingung


def woerter(text):
    return text.split()


def pdf_seiten(pdf):
    info = subprocess.run(['pdfinfo', pdf], capture_output=True, text=True, check=True).stdout
    anzahl = int(re.search(r'^Pages:\s+(\d+)', info, re.M).group(1))
    return [subprocess.run(['pdftotext', '-raw', '-f', str(p), '-l', str(p), pdf, '-'],
                           capture_output=True, text=True, check=True).stdout
            for p in range(1, anzahl + 1)]


def blatt_pdfs(werkzeug, ordner, name, fall, startwert):
    stufe, aufgaben, varianten, _, weg, doppel, eigene = fall
    aufruf = [werkzeug, '--box', BOX[stufe], '--count', str(aufgaben), '--seed', str(startwert),
              '--out', os.path.join(ordner, name + '-blatt.pdf')]
    if varianten > 1:
        aufruf += ['--varianten', str(varianten)]
    if weg:
        aufruf.append('--loesungsweg')
    if doppel:
        aufruf.append('--doppelseitig')
    if eigene:
        aufruf += ['--loesungen', os.path.join(ordner, name + '-blatt-loesungen.pdf')]
    subprocess.run(aufruf, check=True, env={**os.environ, 'QT_QPA_PLATFORM': 'offscreen'})
    blaetter = pdf_seiten(aufruf[aufruf.index('--out') + 1])
    loesungen = pdf_seiten(os.path.join(ordner, name + '-blatt-loesungen.pdf')) if eigene else []
    return blaetter, loesungen


def vergleiche(wo, seiten, erwartet):
    """Each page's words against the PDF's page; says where the first difference is."""
    if not pruefe(len(seiten) == len(erwartet),
                  f'{wo}: {len(seiten)} Seiten, rechnolo-blatt hat {len(erwartet)}'):
        return
    for nummer, (hier, dort) in enumerate(zip(seiten, erwartet), start=1):
        a, b = woerter(hier), woerter(dort)
        if a != b:
            k = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
            pruefe(False, f'{wo}, Seite {nummer}: »{" ".join(a[max(k - 4, 0):k + 6])}« statt '
                          f'»{" ".join(b[max(k - 4, 0):k + 6])}«')
            return


def anfaenge(seiten):
    """The page (1-based) each sheet's heading stands on, by its letter."""
    return {m.group(1) or '': nummer for nummer, text in enumerate(seiten, start=1)
            for m in [re.match(r'\s*Rechenblatt(?: Variante (\w+),)?', text)] if m}


def bedienung(fall):
    stufe, aufgaben, varianten, startwert, weg, doppel, eigene = fall
    schritte = [{'name': 'Schwierigkeit', 'wahl': stufe},
                {'name': 'Aufgaben je Blatt', 'tippe': aufgaben},
                {'name': 'Varianten', 'tippe': varianten}]
    if startwert is not None:
        schritte.append({'name': 'Startwert', 'tippe': startwert})
    schritte += [{'name': 'Lösungsweg in den Lösungen', 'haken': weg},
                 {'name': 'Doppelseitig', 'haken': doppel},
                 {'name': 'Lösungen in eigene Datei', 'haken': eigene}]
    return '--bediene=' + json.dumps(schritte, ensure_ascii=False)


def blick(node, skript, seite, modul, skripte, bild='-', vorne=()):
    lauf = subprocess.run([node, skript, *vorne, '--seite', seite, modul, 'lehrkraft.html', bild,
                           *skripte], capture_output=True, text=True)
    sys.stderr.write(lauf.stderr)
    if lauf.returncode != 0:
        sys.exit(f'{os.path.basename(skript)} scheiterte ({lauf.returncode})')
    return [json.loads(z) for z in lauf.stdout.splitlines() if z[:1] in '{["']


def chromium(node, blick_mjs, seite, modul, werkzeug, bilder, ordner):
    skripte = [KEIN_DIALOG]
    plan = []  # what each LESEN read is of
    for i, fall in enumerate(FAELLE):
        name = f'fall{i + 1}'
        skripte.append(bedienung(fall))
        if fall[3] is None:
            # Twice, so that two draws can be compared.
            skripte += ['--bediene=[{"name": "Neu ziehen", "klick": true}]', LESEN,
                        '--bediene=[{"name": "Neu ziehen", "klick": true}]']
            plan.append((name, 'gezogen'))
        skripte += ['--bediene=[{"name": "Drucken", "klick": true}]', LESEN,
                    f'--drucke={ordner}/{name}-druck.pdf', NACH_DEM_DRUCK]
        plan.append((name, 'blaetter'))
        if fall[6]:
            skripte += ['--bediene=[{"name": "Lösungen drucken", "klick": true}]', LESEN,
                        f'--drucke={ordner}/{name}-druck-loesungen.pdf', NACH_DEM_DRUCK]
            plan.append((name, 'loesungen'))
    # Tab through the page, with "Lösungen drucken" shown.
    skripte += ['--bediene=[{"name": "Lösungen in eigene Datei", "haken": true}]', '--tabulator']
    ausgaben = blick(node, blick_mjs, seite, modul, skripte)
    gelesen = [a for a in ausgaben if isinstance(a, dict)]
    walk = next(a for a in ausgaben if isinstance(a, list))
    pruefe(len(gelesen) == len(plan), f'{len(gelesen)} Ablesungen statt {len(plan)}')

    reads = {}
    for (name, was), a in zip(plan, gelesen):
        reads.setdefault(name, {})[was] = a
    for i, fall in enumerate(FAELLE):
        name = f'fall{i + 1}'
        r = reads.get(name, {})
        if 'blaetter' not in r:
            continue
        seite = r['blaetter']
        startwert = seite['startwert']
        wo = f'{name} {fall[:3]}'
        if fall[3] is None:
            frueher = r['gezogen']['startwert']
            pruefe(re.fullmatch(r'\d+', startwert) and int(startwert) < 2**32,
                   f'{wo}: Neu ziehen gab den Startwert »{startwert}«')
            pruefe(startwert != frueher, f'{wo}: Neu ziehen zog zweimal {startwert}')
            pruefe(r['gezogen']['satzcode'] != seite['satzcode'],
                   f'{wo}: der neue Startwert änderte den Code nicht')
        else:
            pruefe(startwert == str(fall[3]), f'{wo}: Startwert {startwert}')
        blaetter, loesungen = blatt_pdfs(werkzeug, ordner, name, fall, startwert)
        code = re.search(r'Code (\S{4}-\S{4}-\S{3})', blaetter[0]).group(1)
        pruefe(seite['satzcode'] == code, f'{wo}: Code für die Tafel {seite["satzcode"]}, '
                                          f'das erste Blatt hat {code}')
        pruefe(seite['druck'] == 'blaetter' and seite['titel'] == f'Rechenblatt-{code}',
               f'{wo}: »Drucken« druckt {seite["druck"]!r} unter {seite["titel"]!r}')
        pruefe(seite['loesungenDrucken'] == fall[6], f'{wo}: »Lösungen drucken« gezeigt: '
                                                     f'{seite["loesungenDrucken"]}')
        im_blatt = [s['text'] for s in seite['seiten'] if s['teil'] == 'blaetter']
        ganz = [s['text'] for s in seite['seiten']]
        if fall[6]:
            vergleiche(f'{wo}, Seiten der Blätter', im_blatt, blaetter)
            vergleiche(f'{wo}, Seiten der Lösungen',
                       [s['text'] for s in seite['seiten'] if s['teil'] == 'loesungen'], loesungen)
        else:
            vergleiche(f'{wo}, Seiten', ganz, blaetter)
        druck = pdf_seiten(f'{ordner}/{name}-druck.pdf')
        vergleiche(f'{wo}, gedruckt', druck, blaetter)
        pruefe(anfaenge(druck) == anfaenge(blaetter),
               f'{wo}: die Blätter beginnen gedruckt auf {anfaenge(druck)}, bei rechnolo-blatt '
               f'auf {anfaenge(blaetter)}')
        if fall[6]:
            k = r.get('loesungen', {})
            pruefe(k.get('druck') == 'loesungen' and k.get('titel') == f'Rechenblatt-{code}-Loesungen',
                   f'{wo}: »Lösungen drucken« druckt {k.get("druck")!r} unter {k.get("titel")!r}')
            vergleiche(f'{wo}, Lösungen gedruckt', pdf_seiten(f'{ordner}/{name}-druck-loesungen.pdf'),
                       loesungen)
        print(f'{wo}: Startwert {startwert}, {len(blaetter)} + {len(loesungen)} Seiten verglichen, '
              f'gedruckt Blätter ab Seite {sorted(anfaenge(druck).values())}')

    # "role: name", as blick.mjs --tabulator gives each element Tab reaches.
    namen = [w.split(': ', 1)[1] if ': ' in w else '' for w in walk]
    erwartet = ['Schwierigkeit', 'Aufgaben je Blatt', 'Varianten', 'Startwert', 'Neu ziehen',
                'Lösungsweg in den Lösungen', 'Doppelseitig', 'Lösungen in eigene Datei',
                'Code des Klassensatzes, für die Tafel: ' + gelesen[-1]['satzcode'], 'Drucken',
                'Lösungen drucken', 'Vorschau der Seiten']
    ab = namen.index('Schwierigkeit') if 'Schwierigkeit' in namen else -1
    pruefe(ab >= 0 and namen[ab:ab + len(erwartet)] == erwartet,
           f'Tab erreicht {namen}, erwartet der Reihe nach {erwartet}')
    print('Tab:', ', '.join(walk))


# Throws unless the choices and the code lie wholly in the window, the page scrolls not sideways
# and a page of the preview is there beside or below them.
PASST = '''(() => {
    const fenster = { w: window.innerWidth, h: window.innerHeight };
    const draussen = [...document.querySelectorAll("#blaetter-wahl :is(select, input, button, output)")]
        .filter((e) => e.checkVisibility())
        .filter((e) => {
            const r = e.getBoundingClientRect();
            return r.left < 0 || r.top < 0 || r.right > fenster.w + 0.5 || r.bottom > fenster.h + 0.5;
        }).map((e) => e.id);
    if (draussen.length) throw new Error("nicht im Fenster: " + draussen.join(", "));
    if (document.scrollingElement.scrollWidth > fenster.w) throw new Error("die Seite ist zu breit");
    const wahl = document.getElementById("blaetter-wahl").getBoundingClientRect();
    const seite = document.querySelector("#blaetter-seiten svg").getBoundingClientRect();
    if (seite.width < 200 || seite.left < wahl.right - 0.5 && seite.top < wahl.bottom - 0.5)
        throw new Error("keine Seite neben oder unter der Wahl: " + JSON.stringify([wahl, seite]));
    return `${fenster.w}x${fenster.h}: alles im Fenster, Seite ${Math.round(seite.width)} px breit`;
})()'''


def groessen(node, blick_mjs, seite, modul, bilder):
    # A screen across with a mouse, and an iPad across and upright.
    for vorne, bild in [(('--fenster', '1024x768'), 'blaetter-1024x768.png'),
                        (('--beruehrung', '1024x768'), 'blaetter-ipad-1024x768.png'),
                        (('--beruehrung', '768x1024'), 'blaetter-768x1024.png')]:
        ziel = os.path.join(bilder, bild) if bilder else '-'
        # With a class set, its keys in a file of their own: every control shows.
        schritte = [{'name': 'Varianten', 'tippe': 28}, {'name': 'Lösungen in eigene Datei', 'haken': True}]
        for a in blick(node, blick_mjs, seite, modul,
                       ['--bediene=' + json.dumps(schritte, ensure_ascii=False), PASST], ziel, vorne):
            print(a)


# WebKit: the controls by their labels (no accessibility tree over WebDriver); "Neu ziehen" draws
# the pages at once.
WEBKIT_WAHL = '''(() => {
    const control = (name) => [...document.querySelectorAll("label")]
        .find((l) => l.textContent.trim() === name).control;
    const setze = (name, wert) => {
        const e = control(name);
        e.value = String(wert);
        e.dispatchEvent(new Event("input", { bubbles: true }));
    };
    setze("Schwierigkeit", 3);
    setze("Aufgaben je Blatt", 25);
    setze("Varianten", 3);
    control("Lösungsweg in den Lösungen").click();
    control("Doppelseitig").click();
    [...document.querySelectorAll("button")].find((b) => b.textContent === "Neu ziehen").click();
    // What would be printed now: the pages not yet in view are drawn before printing.
    window.dispatchEvent(new Event("beforeprint"));
    return {
        startwert: document.getElementById("startwert").value,
        satzcode: document.getElementById("satzcode").textContent,
        seiten: [...document.querySelectorAll("#blaetter-seiten .seite")].map((f) =>
            [...f.querySelectorAll("svg text")].map((t) => t.textContent).join(" ")),
    };
})()'''


def webkit(node, webkit_mjs, seite, modul, werkzeug, bilder, ordner):
    bild = os.path.join(bilder, 'blaetter-webkit.png') if bilder else '-'
    a = blick(node, webkit_mjs, seite, modul, [WEBKIT_WAHL], bild)[0]
    fall = ('noch schwerer', 25, 3, None, True, True, False)
    blaetter, _ = blatt_pdfs(werkzeug, ordner, 'webkit', fall, a['startwert'])
    code = re.search(r'Code (\S{4}-\S{4}-\S{3})', blaetter[0]).group(1)
    pruefe(a['satzcode'] == code, f'WebKit: Code für die Tafel {a["satzcode"]}, das erste Blatt hat {code}')
    vergleiche('WebKit, Seiten', a['seiten'], blaetter)
    print(f'WebKit: Startwert {a["startwert"]}, {len(a["seiten"])} Seiten verglichen')


def main():
    args = sys.argv[1:]
    mit_webkit = args[:1] == ['--webkit']
    if mit_webkit:
        args = args[1:]
    if len(args) not in (5, 6):
        sys.exit(__doc__)
    node, treiber, seite, modul, werkzeug = args[:5]
    bilder = args[5] if len(args) > 5 else ''
    if bilder:
        os.makedirs(bilder, exist_ok=True)
    with tempfile.TemporaryDirectory() as ordner:
        if mit_webkit:
            webkit(node, treiber, seite, modul, werkzeug, bilder, ordner)
        else:
            chromium(node, treiber, seite, modul, werkzeug, bilder, ordner)
            groessen(node, treiber, seite, modul, bilder)
    for f in fehler:
        print('FEHLER:', f, file=sys.stderr)
    return 1 if fehler else 0


if __name__ == '__main__':
    sys.exit(main())
