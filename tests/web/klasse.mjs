// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A class does a worksheet on the page in chromium (tests/web/chromium.mjs), one pupil after the
// other, each in a tab of its own opened at ADDRESS#blatt=CODE: presses "Start", clicks into the
// open row's field, types the answer key by key, presses "fertig" ("weiter" after the tenth row)
// and, after the last task, "Kopieren". Then the pupil pastes with Ctrl+V into a learning
// platform's text box in another tab; what lands there is printed beside the name, as the
// teacher copies it out: "NAME<TAB>CODE".
//   node klasse.mjs [--bilder DIR] [--ohne-clipboard] ADDRESS|--seite WEBDIR MODULE.wasm PLAN
// PLAN holds tools/blatt-schueler's lines (name, sheet code, rule, answers split by blanks, ...).
// ADDRESS is the page without its fragment (http://.. or file://../rechnolo.html); --seite serves
// the page's folder and the module (tests/web/seite.mjs). With --bilder each pupil's board with
// the result code is saved there as a PNG; --ohne-clipboard takes navigator.clipboard away, as
// browsers that lack it are, so that the page copies through document.execCommand.
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { auswerten, chromiumStarten, druecken, einfuegen, erwarten, klicken, seiteOeffnen,
    tippen, warten } from './chromium.mjs';
import { seiteAnbieten } from './seite.mjs';

const args = process.argv.slice(2);
let bilder = null;
let ohneClipboard = false;
for (;;) {
    if (args[0] === '--bilder') [, bilder] = args.splice(0, 2);
    else if (args[0] === '--ohne-clipboard') ohneClipboard = !!args.shift();
    else break;
}
let server = null;
let address;
if (args[0] === '--seite' && args.length === 4) {
    const [, folder, module] = args.splice(0, 3);
    ({ server, address } = await seiteAnbieten(folder, module));
} else {
    address = args.shift();
}
const [planDatei] = args;
if (!address || !planDatei || args.length !== 1) {
    process.stderr.write('usage: klasse.mjs [--bilder DIR] [--ohne-clipboard] ADDRESS|--seite WEBDIR MODULE.wasm PLAN\n');
    process.exit(2);
}
const klasse = readFileSync(planDatei, 'utf8').split('\n').filter((z) => z.trim()).map((zeile) => {
    const [name, code, , antworten] = zeile.split('\t');
    return { name, code, antworten: antworten.split(' ') };
});

// What the clipboard holds between two pupils.
const leer = '(nichts kopiert)';
const browser = chromiumStarten();
try {
    for (const schueler of klasse) {
        const ziel = `${address.replace(/#.*$/, '')}#blatt=${schueler.code}`;
        // A browser without navigator.clipboard, where the page copies by execCommand.
        const page = await seiteOeffnen(browser, ziel,
            ohneClipboard ? 'delete Navigator.prototype.clipboard' : null);
        await druecken(page, 'button', 'Start');
        for (let i = 0; i < schueler.antworten.length; ++i) {
            const zeile = (i % 10) + 1;
            if (i > 0 && zeile === 1) await druecken(page, 'button', 'weiter');
            await klicken(page, await erwarten(page, 'textbox', `Antwort zu Aufgabe ${zeile}`));
            await tippen(page, schueler.antworten[i]);
            await druecken(page, 'button', 'fertig');
        }
        await druecken(page, 'button', 'Kopieren');
        if (bilder) {
            await warten(300);
            const { data } = await page('Page.captureScreenshot', { format: 'png' });
            writeFileSync(path.join(bilder, `${schueler.name.replace(/[^A-Za-z0-9]+/g, '-')}.png`),
                Buffer.from(data, 'base64'));
        }
        // The learning platform: another tab, a text box, Ctrl+V.
        const plattform = await seiteOeffnen(browser,
            'data:text/html;charset=utf-8,<textarea aria-label="Abgabe"></textarea>');
        // The copy through navigator.clipboard finishes on its own time.
        let kopiert = '';
        for (let versuch = 0; versuch < 20 && (!kopiert || kopiert === leer); ++versuch) {
            if (versuch) await warten(100);
            await klicken(plattform, await erwarten(plattform, 'textbox', 'Abgabe'));
            await auswerten(plattform, 'document.querySelector("textarea").value = ""');
            await einfuegen(plattform);
            kopiert = await auswerten(plattform, 'document.querySelector("textarea").value');
        }
        // So that the next pupil's paste never finds this one's code.
        await plattform('Runtime.evaluate', { userGesture: true, expression: `(() => {
            const feld = document.querySelector("textarea");
            feld.value = ${JSON.stringify(leer)};
            feld.select();
            document.execCommand("copy");
        })()` });
        await plattform.schliessen();
        await page.schliessen();
        process.stdout.write(`${schueler.name}\t${kopiert}\n`);
    }
} finally {
    browser.beenden();
    if (server) server.closeAllConnections();
    if (server) server.close();
}
