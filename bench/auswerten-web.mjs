// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How fast the teacher's page shows the overview of a pasted class, in headless chromium
// (tests/web/blick.mjs): 40 codes with names pasted into "Auswerten", timed from the input event
// to the overview in the page (the module's reading and the HTML set) and to the next frame
// painted after it. Prints the medians and the slowest; asserts nothing. Also times ten megabytes
// of pasted text and thousands of code-shaped strings, which the page reads only in part.
//   node bench/auswerten-web.mjs BLICK.mjs WEBDIR MODULE.wasm ERGEBNISCODES [--runs N]
import { spawnSync } from 'node:child_process';

const [blick, webdir, modul, ergebniscodes, ...rest] = process.argv.slice(2);
if (!ergebniscodes) {
    process.stderr.write('usage: auswerten-web.mjs BLICK.mjs WEBDIR MODULE.wasm ERGEBNISCODES [--runs N]\n');
    process.exit(2);
}
const runs = rest[0] === '--runs' ? Number(rest[1]) : 41;
const blatt = '2222-26AX-U5G'; // twenty tasks, box 3
const klasse = spawnSync(ergebniscodes, ['--blatt', blatt, '--varianten', '40', '--seed', '7'],
    { encoding: 'utf8' }).stdout;
if (klasse.split('\n').length < 40) {
    process.stderr.write('ergebniscodes gab keine Klasse\n');
    process.exit(1);
}
let codes = '';
for (let i = 0; i < 5000; ++i) codes += `${(i * 7919 % 10000).toString().padStart(4, '0')}-AB${i % 10}C-DE${i % 7}F\n`;

// Each text in turn, `runs` times; every other time with a blank line more, so that every input
// changes the text. The page's own listener reads it in the next frame.
const messen = (ausdruck, mal) => `(async () => {
    const feld = document.getElementById('blatt-code');
    feld.value = ${JSON.stringify(blatt)};
    feld.dispatchEvent(new Event('input'));
    const box = document.getElementById('codes');
    const uebersicht = document.getElementById('uebersicht');
    const text = ${ausdruck};
    const gezeigt = [];
    const gemalt = [];
    for (let i = 0; i < ${mal}; ++i) {
        let ende = 0;
        const beobachter = new MutationObserver(() => { ende = performance.now(); });
        beobachter.observe(uebersicht, { childList: true });
        const anfang = performance.now();
        box.value = i % 2 ? text + '\\n' : text;
        box.dispatchEvent(new Event('input'));
        await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
        const frame = performance.now();
        beobachter.disconnect();
        gezeigt.push(ende - anfang);
        gemalt.push(frame - anfang);
        await new Promise((r) => setTimeout(r, 20));
    }
    const median = (a) => a.slice().sort((x, y) => x - y)[Math.floor(a.length / 2)];
    return { gezeigt: median(gezeigt), gemalt: median(gemalt), langsamste: Math.max(...gemalt),
        gelesen: uebersicht.querySelector('.gelesen')?.textContent,
        meldung: document.getElementById('stand').textContent };
})()`;

const faelle = [
    ['40 Codes mit Namen', JSON.stringify(klasse), runs],
    ['10 MB Text (die Klasse, dann Fülltext)',
        `${JSON.stringify(klasse)} + 'Lorem ipsum dolor sit amet, consectetur adipiscing.\\n'.repeat(200000)`, 5],
    ['5000 Zeichenfolgen wie Codes', JSON.stringify(codes), 5],
];
const r = spawnSync('node', [blick, '--fenster', '1024x768', '--seite', webdir, modul,
    'lehrkraft.html#auswerten', '-', ...faelle.map(([, a, n]) => messen(a, n))],
    { encoding: 'utf8', maxBuffer: 1 << 26 });
const werte = r.stdout.split('\n').filter((z) => z.startsWith('{')).map((z) => JSON.parse(z));
if (r.status !== 0 || werte.length !== faelle.length) {
    process.stderr.write(r.stderr);
    process.exit(1);
}
const ms = (x) => `${x.toFixed(1)} ms`;
faelle.forEach(([name, , n], i) => {
    const w = werte[i];
    process.stdout.write(`${name} (${n} Mal): Übersicht gesetzt nach ${ms(w.gezeigt)} (Median), ` +
        `gezeichnet nach ${ms(w.gemalt)}, langsamstes Mal ${ms(w.langsamste)}; ${w.gelesen}` +
        `${w.meldung ? '; ' + w.meldung : ''}\n`);
});
