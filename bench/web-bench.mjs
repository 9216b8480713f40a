// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Times the browser's Rechnolo in Debian's chromium without a screen, over its debugging pipe
// (tests/web/chromium.mjs), and prints the figures; run by hand, never by ctest, for the figures
// depend on the machine:
//   node bench/web-bench.mjs [--laeufe N] [--serien N] [OUTDIR]
// OUTDIR is scripts/build-web.py's (build-web after ./run.sh --web, the default); its site/ is
// served on a free port of 127.0.0.1.
//
// Start: from the navigation (performance.timeOrigin) to the ready board, against a bare page
// that loads the same faces (Liberation Sans regular and bold, DejaVu Sans Bold, from the site's
// files) and paints text in each onto one canvas of the board's size. "Ready" is, for Rechnolo,
// the first frame painted after the module was started and the main window shows, its canvas
// filled and its controls made: its "Start" button there (hidden until a box is ticked) and
// "Ende" showing (a MutationObserver sees them, then requestAnimationFrame, then a task after
// that frame); for the bare page the same frame after its canvas was painted. Each run is
// a new tab with the HTTP cache off and the service worker passed by, as on a first visit;
// the two pages take turns in the same browser, N runs each (default 9), median and both
// ranges printed, with the ratio of the medians, and for Rechnolo when its faces were loaded,
// its module compiled and its board made.
//
// Award: with the CPU slowed 4x (Emulation.setCPUThrottlingRate), the pupil ticks "schwerer",
// presses Start and answers right, series after series of three (N series, default 12, "weiter"
// after each tenth row); timed is the press of "fertig" on the third right answer in a row until
// the frame after the smiley was put on the canvas: from the click's event time to the task
// after the next frame. Printed beside it: the click until the module's last canvas copy
// (its own work), and the same for the other presses. Median and worst.
//
// Last, the site's size (scripts/web-groesse.sh).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { auswerten, chromiumStarten, druecken, klicken, erwarten, seiteOeffnen, tippen, warten }
    from '../tests/web/chromium.mjs';
import { seiteAnbieten } from '../tests/web/seite.mjs';

const quelle = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
const args = process.argv.slice(2);
let laeufe = 9;
let serien = 12;
for (;;) {
    if (args[0] === '--laeufe') laeufe = Number(args.splice(0, 2)[1]);
    else if (args[0] === '--serien') serien = Number(args.splice(0, 2)[1]);
    else break;
}
const aus = args[0] ?? path.join(quelle, 'build-web');
if (!(laeufe >= 1) || !(serien >= 1) || args.length > 1) {
    process.stderr.write('usage: web-bench.mjs [--laeufe N] [--serien N] [OUTDIR]\n');
    process.exit(2);
}

// The site's files and the bare page beside them, in a folder of their own.
const ordner = mkdtempSync(path.join(tmpdir(), 'web-bench-'));
for (const name of readdirSync(path.join(aus, 'site'))) {
    symlinkSync(path.resolve(aus, 'site', name), path.join(ordner, name));
}
writeFileSync(path.join(ordner, 'leer.html'), `<!DOCTYPE html>
<html lang="de"><head><meta charset="utf-8"><title>leer</title>
<style>
@font-face { font-family: "Liberation Sans"; font-weight: 400; font-display: block;
    src: url("liberation-sans.woff2") format("woff2"); }
@font-face { font-family: "Liberation Sans"; font-weight: 700; font-display: block;
    src: url("liberation-sans-fett.woff2") format("woff2"); }
@font-face { font-family: "DejaVu Sans"; font-weight: 700 900; font-display: block;
    src: url("dejavu-sans-fett.woff2") format("woff2"); }
body { margin: 0; }
</style></head>
<body><canvas width="1149" height="811"></canvas>
<script>
(async () => {
    const faces = ['400 16px "Liberation Sans"', '700 16px "Liberation Sans"', '900 16px "DejaVu Sans"'];
    await Promise.all(faces.map((f) => document.fonts.load(f)));
    const c = document.querySelector('canvas').getContext('2d');
    c.fillStyle = '#f0f0f0';
    c.fillRect(0, 0, 1149, 811);
    c.fillStyle = '#000';
    faces.forEach((f, i) => { c.font = f; c.fillText('Von 12 Aufgaben waren 4 richtig gelöst', 20, 40 + 30 * i); });
    window.bereitMelden();
})();
</script></body></html>
`);

// Before each page's own scripts: window.bereit becomes the time after the first frame painted
// once bereitMelden() was called; for Rechnolo's page the observer calls it.
const messen = `(() => {
    window.bereitMelden = () => requestAnimationFrame(() => {
        const kanal = new MessageChannel();
        kanal.port1.onmessage = () => { window.bereit = performance.now(); };
        kanal.port2.postMessage(0);
    });
    if (location.pathname.endsWith('leer.html')) return;
    // Where the time goes: the faces loaded, the module compiled, the board made.
    window.phasen = {};
    const laden = FontFaceSet.prototype.load;
    FontFaceSet.prototype.load = function (...a) {
        return laden.apply(this, a).then((r) => { window.phasen.schriften = performance.now(); return r; });
    };
    const streaming = WebAssembly.instantiateStreaming;
    WebAssembly.instantiateStreaming = function (...a) {
        return streaming.apply(this, a).then((r) => { window.phasen.modul = performance.now(); return r; });
    };
    const beobachter = new MutationObserver(() => {
        const knoepfe = [...document.querySelectorAll('#tafel .form:not([hidden]) button')];
        if (!knoepfe.some((b) => b.textContent === 'Start') ||
            !knoepfe.some((b) => b.textContent === 'Ende' && b.checkVisibility())) return;
        beobachter.disconnect();
        window.phasen.brett = performance.now();
        window.bereitMelden();
    });
    beobachter.observe(document, { subtree: true, childList: true, attributes: true });
})()`;

const median = (werte) => {
    const s = [...werte].sort((a, b) => a - b);
    return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const ms = (x) => `${x.toFixed(1)} ms`;

const { server, address } = await seiteAnbieten(ordner, path.join(ordner, 'rechnolo-web.wasm'));
const browser = chromiumStarten();
try {
    // ---- start ----
    async function laden(url) {
        const { targetId } = await browser.command('Target.createTarget', { url: 'about:blank' });
        const { sessionId } = await browser.command('Target.attachToTarget', { targetId, flatten: true });
        const page = (method, params) => browser.command(method, params, sessionId);
        await page('Page.enable');
        // A tab behind others paints no frames.
        await page('Page.bringToFront');
        await page('Network.enable');
        await page('Network.setCacheDisabled', { cacheDisabled: true });
        await page('Network.setBypassServiceWorker', { bypass: true });
        await page('Page.addScriptToEvaluateOnNewDocument', { source: messen });
        await page('Page.navigate', { url });
        let bereit;
        for (const ende = Date.now() + 30000; Date.now() < ende;) {
            const { result } = await page('Runtime.evaluate', {
                expression: '[window.bereit, window.phasen]', returnByValue: true });
            if (typeof result.value[0] === 'number') {
                bereit = result.value[0];
                if (result.value[1]) phasen.push(result.value[1]);
                break;
            }
            await warten(20);
        }
        await browser.command('Target.closeTarget', { targetId });
        if (bereit === undefined) throw new Error(`${url}: nicht bereit nach 30 s`);
        return bereit;
    }
    const phasen = [];
    const zeiten = { rechnolo: [], leer: [] };
    // One of each first, unmeasured: the browser's own start-up.
    await laden(`${address}index.html`);
    await laden(`${address}leer.html`);
    for (let i = 0; i < laeufe; ++i) {
        zeiten.rechnolo.push(await laden(`${address}index.html`));
        zeiten.leer.push(await laden(`${address}leer.html`));
    }
    const mr = median(zeiten.rechnolo);
    const ml = median(zeiten.leer);
    const spanne = (w) => `${ms(Math.min(...w))} bis ${ms(Math.max(...w))}`;
    console.log(`Start bis zum bereiten Brett, ${laeufe} Läufe je Seite (Median, Spanne):`);
    console.log(`  Rechnolo:          ${ms(mr)} (${spanne(zeiten.rechnolo)})`);
    console.log(`  leere Seite:       ${ms(ml)} (${spanne(zeiten.leer)})`);
    console.log(`  Verhältnis:        ${(mr / ml).toFixed(2)} (Ziel höchstens 2)`);
    const phase = (k) => ms(median(phasen.slice(-laeufe).map((p) => p[k])));
    console.log(`  Rechnolo im Median: Schriften geladen ${phase('schriften')}, Modul übersetzt ` +
        `${phase('modul')}, Brett gemacht ${phase('brett')}`);

    // ---- award ----
    const page = await seiteOeffnen(browser, `${address}index.html`, `(() => {
        window.messung = { klick: 0, kopie: null, frame: 0 };
        window.addEventListener('click', (e) => {
            window.messung = { klick: e.timeStamp, kopie: null, frame: 0 };
            requestAnimationFrame(() => {
                const kanal = new MessageChannel();
                kanal.port1.onmessage = () => { window.messung.frame = performance.now(); };
                kanal.port2.postMessage(0);
            });
        }, true);
        const put = CanvasRenderingContext2D.prototype.putImageData;
        CanvasRenderingContext2D.prototype.putImageData = function (...a) {
            put.apply(this, a);
            window.messung.kopie = performance.now();
        };
    })()`);
    await page('Emulation.setCPUThrottlingRate', { rate: 4 });
    await druecken(page, 'checkbox', 'schwerer');
    await druecken(page, 'button', 'Start');
    // The open row's value, worked out from its text: · and : before + and -.
    const rechne = readFileSync(path.join(quelle, 'tests', 'web', 'rechne.js'), 'utf8');
    const preise = [];
    const andere = [];
    for (let n = 0; n < serien * 3; ++n) {
        const zeile = (n % 10) + 1;
        if (n > 0 && zeile === 1) await druecken(page, 'button', 'weiter');
        const aufgabe = await auswerten(page,
            `document.querySelector('[aria-label^="Aufgabe ${zeile}: "]').textContent`);
        const antwort = String(await auswerten(page, `(${rechne})(${JSON.stringify(aufgabe)})`));
        await klicken(page, await erwarten(page, 'textbox', `Antwort zu Aufgabe ${zeile}`));
        await tippen(page, antwort);
        await druecken(page, 'button', 'fertig');
        let m;
        for (;;) {
            m = await auswerten(page, 'window.messung');
            if (m.frame) break;
            await warten(10);
        }
        (n % 3 === 2 ? preise : andere).push({ frame: m.frame - m.klick,
            kopie: m.kopie === null ? null : m.kopie - m.klick });
    }
    await page('Emulation.setCPUThrottlingRate', { rate: 1 });
    // Every answer was right, so every third brought a smiley: the counter of right answers in a
    // row, as the window shows it.
    await auswerten(page, 'rechnolo.schritt("Ende der Messung")');
    const folge = (await auswerten(page, 'rechnolo.spur()')).split('\n')
        .filter((z) => z.startsWith('Form1.fehlerfrei ')).pop();
    const zeigen = (name, werte) => {
        const f = werte.map((w) => w.frame);
        const k = werte.map((w) => w.kopie).filter((w) => w !== null);
        console.log(`  ${name} (${werte.length}): bis zum Frame Median ${ms(median(f))}, ` +
            `schlechteste ${ms(Math.max(...f))}` + (k.length ? `; bis zur letzten Kopie ins ` +
            `Canvas (${k.length}) Median ${ms(median(k))}, schlechteste ${ms(Math.max(...k))}` : ''));
    };
    console.log('Smiley: "fertig" bis zum gemalten Frame, CPU 4-fach verlangsamt (Ziel 16 ms):');
    zeigen('dritte richtige Antwort in Folge', preise);
    zeigen('andere richtige Antworten', andere);
    console.log(`  danach: ${folge}`);
} finally {
    browser.beenden();
    server.closeAllConnections();
    server.close();
    rmSync(ordner, { recursive: true, force: true });
}

console.log('Größe:');
process.stdout.write(execFileSync(path.join(quelle, 'scripts', 'web-groesse.sh'), [aus],
    { encoding: 'utf8' }).replace(/^/gm, '  '));
