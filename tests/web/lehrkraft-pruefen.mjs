// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's page, part "Auswerten", in chromium (tests/web/blick.mjs) or WebKit (webkit.mjs):
// a class's codes pasted into the page give the overview rechnolo-klasse prints for the same
// text, line for line (the shown overview read back as text), and "Als Tabelle speichern" gives
// rechnolo-klasse --csv byte for byte. Damaged codes, text without a code, a wrong sheet code,
// ten megabytes of text and thousands of code-shaped strings get a German answer, and the page
// goes on answering after them. The controls are found by their accessible names; in chromium
// Tab reaches each, and on a 1024 x 768 screen and an iPad across and upright each is in view.
//   node lehrkraft-pruefen.mjs BLICK.mjs WEBDIR MODULE.wasm RECHNOLO-KLASSE ERGEBNISCODES [--nur NAME]
// --nur runs the one case of that name (WebKit is slow to start; one case shows it works there).
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

const [blick, webdir, modul, klasse, ergebniscodes, ...rest] = process.argv.slice(2);
if (!ergebniscodes) {
    process.stderr.write('usage: lehrkraft-pruefen.mjs BLICK.mjs WEBDIR MODULE.wasm ' +
        'RECHNOLO-KLASSE ERGEBNISCODES [--nur NAME]\n');
    process.exit(2);
}
const nur = rest[0] === '--nur' ? rest[1] : null;
const ordner = mkdtempSync(path.join(tmpdir(), 'lehrkraft-'));

function lauf(programm, args) {
    const r = spawnSync(programm, args, { encoding: 'utf8', maxBuffer: 1 << 28 });
    if (r.error) throw r.error;
    return r;
}

// Two class sets: ten tasks (box 2) and twenty (box 3), as rechnolo-blatt makes them.
const blatt10 = '2222-8M3E-G8V';
const blatt20 = '2222-26AX-U5G';
const klasse28 = lauf(ergebniscodes, ['--blatt', blatt10, '--varianten', '28', '--seed', '3']).stdout;
const codes30 = lauf(ergebniscodes, ['--blatt', blatt20, '--varianten', '30', '--seed', '8',
    '--ohne-namen']).stdout;
if (!klasse28.includes('\t') || codes30.split('\n').length < 30) {
    process.stderr.write('ergebniscodes gab keine Klasse\n');
    process.exit(1);
}

// A class as teachers get it: one code with a typo, two characters swapped, one cut short,
// one handed in twice, two pupils missing, a lower-case code, one without hyphens, and chatter.
function beschaedigt() {
    const zeilen = klasse28.trimEnd().split('\n');
    const code = (i) => zeilen[i].split('\t')[1];
    const setze = (i, c) => { zeilen[i] = zeilen[i].split('\t')[0] + '\t' + c; };
    const letztes = code(1).slice(-1);
    setze(1, code(1).slice(0, -1) + (letztes === '2' ? '3' : '2'));
    const c = code(2);
    setze(2, c.slice(0, 5) + c[6] + c[5] + c.slice(7));
    setze(3, code(3).slice(0, -5));
    setze(7, code(7).toLowerCase());
    setze(8, code(8).replace(/-/g, ''));
    zeilen.splice(5, 2);
    zeilen.push(zeilen[3]);
    zeilen.unshift('Klasse 7b – Mathematik, Rechenblatt vom Dienstag');
    zeilen.push('Elternabend am Dienstag um 19 Uhr', 'Grüße, Frau Özdemir');
    return zeilen.join('\n') + '\n';
}

// Names that are markup stay text: the page shows them as rechnolo-klasse prints them.
const klasseMitZeichen = klasse28.replace(/^Anna\t/m, '<b>Anna</b> & "Ann"\t')
    .replace(/^Ben\t/m, '<img src=x alt=Ben>\t').replace(/^Can\t/m, 'Can <script>1</script>\t');

// Ten megabytes: the class first, then text that holds no code.
const fuelle = 'Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod.\n';
const zehnMegabyte = klasse28 + fuelle.repeat(Math.ceil((10 << 20) / fuelle.length));

// Thousands of code-shaped strings that are no codes of this set.
function lauterCodes() {
    const alphabet = '0123456789ABCDEFGHJKMNPQRSTVWXYZ';
    let zustand = 12345;
    const zufall = () => (zustand = (zustand * 48271) % 2147483647) % alphabet.length;
    const zeilen = [];
    for (let i = 0; i < 5000; ++i) {
        let c = '';
        for (let j = 0; j < 12; ++j) c += alphabet[zufall()] + (j === 3 || j === 7 ? '-' : '');
        zeilen.push(c);
    }
    return zeilen.join('\n') + '\n';
}

// Each case: the sheet code, the pasted text (or an expression that makes it in the page, so
// that ten megabytes need not cross the debugging pipe), whether names are hidden, and what the
// page must say besides the overview.
const faelle = [
    { name: 'klasse', blatt: blatt10, text: klasse28 },
    { name: 'ohne-namen', blatt: blatt10, text: klasse28, ohneNamen: true },
    { name: 'nur-codes', blatt: blatt20, text: codes30 },
    { name: 'namen-mit-zeichen', blatt: blatt10, text: klasseMitZeichen },
    { name: 'beschaedigt', blatt: blatt10, text: beschaedigt() },
    { name: 'beschaedigt-ohne-namen', blatt: blatt10, text: beschaedigt(), ohneNamen: true },
    { name: 'kein-code', blatt: blatt10, text: 'Elternabend am Dienstag\nBitte Hefte mitbringen.\n',
      meldung: /^Im eingefügten Text steht kein Ergebniscode\./ },
    { name: 'zehn-megabyte', blatt: blatt10, text: zehnMegabyte,
      im: `${JSON.stringify(klasse28)} + ${JSON.stringify(fuelle)}.repeat(${
          Math.ceil((10 << 20) / fuelle.length)})`,
      meldung: /^Der eingefügte Text war sehr lang \(10\.[0-9]{3} KB\): im Feld stehen nur seine ersten [0-9.]+ Zeilen \(256 KB\), und nur die sind gelesen\.$/ },
    { name: 'lauter-codes', blatt: blatt10, text: lauterCodes(), begrenzt: true,
      meldung: /^Im Text stehen [1-9]\.[0-9]{3} Codes; gelesen sind nur die ersten 120, mehr hat keine Klasse\.$/ },
    { name: 'falscher-blattcode', blatt: '2222-8M3E-G8W', text: klasse28 },
    { name: 'wieder-klasse', blatt: blatt10, text: klasse28 },
].filter((f) => !nur || f.name === nur);

// What the page must show for each case, from rechnolo-klasse.
for (const f of faelle.filter((f) => !f.begrenzt)) {
    const csv = path.join(ordner, `${f.name}.csv`);
    const eingabe = path.join(ordner, `${f.name}.txt`);
    writeFileSync(eingabe, f.text);
    const r = lauf(klasse, ['--blatt', f.blatt, '--csv', csv, ...(f.ohneNamen ? ['--ohne-namen'] : []),
        eingabe]);
    if (r.status === 2) {
        // Refused: the sentence after the tool's name is the page's.
        f.satz = r.stderr.split('\n')[0].replace(/^rechnolo-klasse: /, '');
        f.erwartet = '';
    } else {
        f.erwartet = r.stdout;
        f.csv = readFileSync(csv).toString('base64');
    }
}

// In the page: its controls by their accessible names, the shown overview read back as text
// (headings and paragraphs a line each, a list's paragraphs as "- ", the grid's rows as
// "NAME: CELL | CELL", its foot as "Richtig je Aufgabe: N N"), and the table that the button
// "Als Tabelle speichern" hands to the download.
const helfer = `(() => {
    const name = (e) => (e.getAttribute('aria-label') || (e.labels && e.labels[0] &&
        e.labels[0].textContent) || e.textContent || '').trim();
    const steuer = () => Array.from(document.querySelectorAll('button, input, textarea, a[href], [tabindex]'));
    const element = (n) => {
        const e = steuer().find((x) => name(x) === n);
        if (!e) throw new Error('kein Element namens ' + n);
        return e;
    };
    const bild = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    const alsText = () => {
        const zeilen = [];
        for (const e of element('Übersicht').children) {
            const t = e.textContent;
            if (e.tagName === 'H3') zeilen.push('', t);
            else if (e.tagName === 'P') zeilen.push((e.classList.contains('punkt') ? '- ' : '') + t);
            else if (e.tagName === 'TABLE') {
                for (const row of Array.from(e.rows).slice(1)) {
                    const zellen = Array.from(row.cells, (c) => c.textContent);
                    zeilen.push(row.classList.contains('summe')
                        ? 'Richtig je Aufgabe: ' + zellen.slice(1).join(' ')
                        : zellen[0] + ': ' + zellen.slice(1).join(' | '));
                }
            } else zeilen.push(t);
        }
        return zeilen.join('\\n') + '\\n';
    };
    async function tabelle() {
        const knopf = element('Als Tabelle speichern');
        if (knopf.disabled) return { datei: '', csv: '' };
        let blob = null;
        let datei = '';
        const erzeugen = URL.createObjectURL;
        const klick = HTMLAnchorElement.prototype.click;
        URL.createObjectURL = (b) => { blob = b; return erzeugen.call(URL, b); };
        HTMLAnchorElement.prototype.click = function () { datei = this.download; };
        try {
            knopf.click();
        } finally {
            URL.createObjectURL = erzeugen;
            HTMLAnchorElement.prototype.click = klick;
        }
        const b = new Uint8Array(await blob.arrayBuffer());
        let s = '';
        for (const x of b) s += String.fromCharCode(x);
        return { datei, csv: btoa(s) };
    }
    window.pruefung = async (blatt, text, ohneNamen) => {
        element('Auswerten').click();
        const feld = element('Code des Blatts');
        feld.value = blatt;
        feld.dispatchEvent(new Event('input', { bubbles: true }));
        const box = element('Ergebniscodes');
        box.value = text;
        box.dispatchEvent(new Event('input', { bubbles: true }));
        const haken = element('Namen ausblenden');
        if (haken.checked !== ohneNamen) haken.click();
        await bild();
        return { text: alsText(), satz: document.getElementById('blatt-satz').textContent,
            ungueltig: feld.getAttribute('aria-invalid') === 'true',
            stand: document.getElementById('stand').textContent, ...(await tabelle()) };
    };
    // Whether leaving the page would ask (its beforeunload), after each step: the class pasted
    // and its table saved, a line more pasted, the table saved again, a text without codes.
    window.verlassen = async (blatt, text) => {
        const fragt = () => {
            const e = new Event('beforeunload', { cancelable: true });
            window.dispatchEvent(e);
            return e.defaultPrevented;
        };
        const box = element('Ergebniscodes');
        const setze = async (t) => {
            box.value = t;
            box.dispatchEvent(new Event('input', { bubbles: true }));
            await bild();
        };
        const antworten = [];
        await pruefung(blatt, text, false);
        antworten.push(fragt());
        await setze(text + text.split('\\n')[0] + '\\n');
        antworten.push(fragt());
        await tabelle();
        antworten.push(fragt());
        await setze('Elternabend am Dienstag\\n');
        antworten.push(fragt());
        return antworten;
    };
    // Every control of the head and of Auswerten, in the order Tab reaches them, by name; one
    // that Tab cannot reach or that has no name stands as "?".
    window.bedienelemente = () => Array.from(document.querySelectorAll(
        '#kopf :is(button, input, textarea, a[href], [tabindex]), ' +
        '#auswerten :is(button, input, textarea, a[href], [tabindex])'))
        .map((e) => (e.tabIndex >= 0 && name(e) ? name(e) : '?'));
    // What does not fit the window: the page scrolling, or a control not wholly in view.
    window.ausserhalb = () => {
        const draussen = [];
        const html = document.documentElement;
        if (html.scrollWidth > innerWidth || html.scrollHeight > innerHeight) {
            draussen.push(\`die Seite: \${html.scrollWidth}x\${html.scrollHeight}\`);
        }
        for (const e of document.querySelectorAll(
            '#kopf :is(button, a[href]), #auswerten :is(button, input, textarea, [tabindex])')) {
            const r = e.getBoundingClientRect();
            if (r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight ||
                r.width === 0) draussen.push(name(e));
        }
        return draussen;
    };
    return 'bereit';
})()`;

const skripte = [helfer, ...faelle.map((f) =>
    `pruefung(${JSON.stringify(f.blatt)}, ${f.im || JSON.stringify(f.text)}, ${!!f.ohneNamen})`),
    `verlassen(${JSON.stringify(blatt10)}, ${JSON.stringify(klasse28)})`, 'bedienelemente()'];
// In chromium also with the keyboard: Tab from the top reaches each control with its role and
// name in the browser's accessibility tree (the buttons once there is an overview).
const mitTabulator = path.basename(blick) === 'blick.mjs';
if (mitTabulator) {
    skripte.push(`pruefung(${JSON.stringify(blatt10)}, ${JSON.stringify(klasse28)}, false)`,
        '--tabulator');
}
const tabulator = ['tab: Rechenblätter', 'tab: Auswerten',
    'link: Rechnolo zum Rechnen (für Schüler)', 'textbox: Code des Blatts',
    'textbox: Ergebniscodes', 'checkbox: Namen ausblenden', 'button: Als Tabelle speichern',
    'button: Drucken', 'region: Übersicht'];
// The controls as a teacher reaches them with Tab, each with its German name.
const namen = ['Rechenblätter', 'Auswerten', 'Rechnolo zum Rechnen (für Schüler)',
    'Code des Blatts', 'Ergebniscodes', 'Namen ausblenden', 'Als Tabelle speichern', 'Drucken',
    'Übersicht'];
const r = spawnSync('node', [blick, '--seite', webdir, modul, 'lehrkraft.html', '-', ...skripte],
    { encoding: 'utf8', maxBuffer: 1 << 28 });
rmSync(ordner, { recursive: true, force: true });
process.stderr.write(r.stderr);
const werte = r.stdout.split('\n').filter((z) => /^[{["]/.test(z))
    .map((z) => JSON.parse(z));
let fehler = r.status === 0 ? 0 : 1;
const erwartet = faelle.length + 3 + (mitTabulator ? 2 : 0);
if (werte[0] !== 'bereit' || werte.length !== erwartet) {
    process.stderr.write(`die Seite gab ${werte.length} von ${erwartet} Antworten\n`);
    process.exit(1);
}
if (mitTabulator) {
    const erreicht = werte.pop();
    werte.pop();
    if (JSON.stringify(erreicht) !== JSON.stringify(tabulator)) {
        process.stderr.write(`mit Tab erreicht: ${JSON.stringify(erreicht)}, nicht ` +
            `${JSON.stringify(tabulator)}\n`);
        fehler = 1;
    }
}
// Leaving asks only while codes are neither saved nor printed.
if (JSON.stringify(werte.at(-2)) !== JSON.stringify([false, true, false, false])) {
    process.stderr.write(`beim Verlassen fragt die Seite ${JSON.stringify(werte.at(-2))}, nicht ` +
        '[false, true, false, false] (gespeichert, eine Zeile mehr, gespeichert, ohne Codes)\n');
    fehler = 1;
}
if (JSON.stringify(werte.at(-1)) !== JSON.stringify(namen)) {
    process.stderr.write(`die Bedienelemente heißen ${JSON.stringify(werte.at(-1))}, nicht ` +
        `${JSON.stringify(namen)}\n`);
    fehler = 1;
}

const zeilenVergleich = (name, seite, tool) => {
    const a = seite.split('\n');
    const b = tool.split('\n');
    for (let i = 0; i < Math.max(a.length, b.length); ++i) {
        if (a[i] !== b[i]) {
            process.stderr.write(`${name}: Zeile ${i + 1} der Seite ${JSON.stringify(a[i])}, ` +
                `rechnolo-klasse ${JSON.stringify(b[i])}\n`);
            return false;
        }
    }
    return true;
};

faelle.forEach((f, i) => {
    const w = werte[i + 1];
    let gut = true;
    const falsch = (was) => {
        process.stderr.write(`${f.name}: ${was}\n`);
        gut = false;
    };
    if (f.satz !== undefined) {
        // A wrong sheet code: the desktop's sentence, and no overview.
        if (w.satz !== f.satz) falsch(`die Seite sagt ${JSON.stringify(w.satz)}, nicht ${JSON.stringify(f.satz)}`);
        if (!w.ungueltig) falsch('das Feld ist nicht als ungültig markiert');
        if (w.csv !== '') falsch('ohne Blatt gibt es trotzdem eine Tabelle');
        if (w.text.includes('Codes gelesen')) falsch('ohne Blatt zeigt die Seite eine Übersicht');
    } else if (f.begrenzt) {
        // Read up to the limit: what was read is said, every line of it unreadable.
        if (!w.text.includes('\n0 von 120 Codes gelesen\n')) falsch('die Übersicht liest nicht 120 Codes');
    } else {
        if (!zeilenVergleich(f.name, w.text, f.erwartet)) gut = false;
        if (w.csv !== f.csv) falsch('die Tabelle ist nicht die von rechnolo-klasse --csv');
        if (w.datei !== `Uebersicht-${f.blatt}.csv`) falsch(`die Tabelle heißt ${w.datei}`);
    }
    if (f.meldung ? !f.meldung.test(w.stand) : w.stand !== '') {
        falsch(`die Seite meldet ${JSON.stringify(w.stand)}`);
    }
    if (gut) process.stdout.write(`${f.name}: wie rechnolo-klasse\n`);
    else fehler = 1;
});
// On the screens it is made for (a projector's 1024 x 768, an iPad across and upright) the page
// does not scroll and every control is in view, with a class's overview shown.
if (path.basename(blick) === 'blick.mjs' && !nur) {
    for (const bildschirm of [['--fenster', '1024x768'], ['--beruehrung', '1024x768'],
        ['--beruehrung', '768x1024']]) {
        const b = spawnSync('node', [blick, ...bildschirm, '--seite', webdir, modul, 'lehrkraft.html',
            '-', helfer, `(async () => {
                await pruefung(${JSON.stringify(blatt10)}, ${JSON.stringify(klasse28)}, false);
                return ausserhalb();
            })()`],
        { encoding: 'utf8' });
        const draussen = b.stdout.split('\n').filter((z) => z.startsWith('[')).map((z) => JSON.parse(z));
        const wie = bildschirm.join(' ');
        if (b.status !== 0 || draussen.length !== 1) {
            process.stderr.write(`${wie}: ${b.stderr}\n`);
            fehler = 1;
        } else if (draussen[0].length > 0) {
            process.stderr.write(`${wie}: nicht ganz zu sehen: ${draussen[0].join(', ')}\n`);
            fehler = 1;
        } else {
            process.stdout.write(`${wie}: alles zu sehen\n`);
        }
    }
}
process.exit(fehler);
