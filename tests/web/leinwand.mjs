// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's canvases hold exactly the window's pixels: the module hands the page only the rows
// that changed (vcl/web's flush), so a change it misses would stay wrong on screen while every
// trace, read from the module, agrees. In chromium (tests/web/chromium.mjs) every pixel the page
// puts on a canvas is mirrored, and compared with the module's own pixels after the board opens,
// after seven right answers (two smileys), and after the hidden switch has filled the ring and
// the "Fertig!" window shows. The text the page sets on a canvas is not among the pixels.
//   node leinwand.mjs WEBDIR MODULE.wasm
import { readFileSync } from 'node:fs';
import { auswerten, chromiumStarten, seiteOeffnen, warten } from './chromium.mjs';
import { seiteAnbieten } from './seite.mjs';

const rechne = readFileSync(new URL('./rechne.js', import.meta.url), 'utf8');

const [folder, module] = process.argv.slice(2);
if (!folder || !module) {
    process.stderr.write('usage: leinwand.mjs WEBDIR MODULE.wasm\n');
    process.exit(2);
}

// Before the page's own script: the module's memory, and a mirror of each canvas.
const spiegeln = `(() => {
    window.pruefung = { spiegel: new Map(), modul: null };
    const streaming = WebAssembly.instantiateStreaming;
    WebAssembly.instantiateStreaming = function (antwort, imports) {
        return streaming.call(this, antwort, imports).then((r) => {
            window.pruefung.modul = r.instance.exports;
            return r;
        });
    };
    // A canvas given a new size starts in its window's colour: the page fills it so, and the
    // window shows through where it would not.
    window.pruefung.spiegelVon = (c) => {
        let s = window.pruefung.spiegel.get(c);
        if (!s || s.breite !== c.width || s.hoehe !== c.height) {
            s = { breite: c.width, hoehe: c.height, px: new Uint32Array(c.width * c.height) };
            const [r, g, b] = getComputedStyle(c.parentElement).backgroundColor.match(/[0-9]+/g).map(Number);
            s.px.fill((0xFF000000 | (b << 16) | (g << 8) | r) >>> 0);
            window.pruefung.spiegel.set(c, s);
        }
        return s;
    };
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (bild, x, y) {
        const c = this.canvas;
        const s = window.pruefung.spiegelVon(c);
        const von = new Uint32Array(bild.data.buffer, bild.data.byteOffset, bild.width * bild.height);
        for (let r = 0; r < bild.height; ++r)
            s.px.set(von.subarray(r * bild.width, (r + 1) * bild.width), (y + r) * s.breite + x);
        return put.apply(this, arguments);
    };
})()`;

// Each shown window's canvas against the module's pixels; throws where they differ.
const vergleichen = `(() => {
    const { modul } = window.pruefung;
    if (!modul) throw new Error("das Modul ist nicht zu sehen");
    const speicher = new Uint32Array(modul.memory.buffer);
    const befund = [];
    for (const schicht of document.querySelectorAll("#tafel .form:not([hidden])")) {
        const id = Number(schicht.dataset.form);
        const s = window.pruefung.spiegelVon(schicht.querySelector("canvas"));
        const pixel = modul.form_pixel(id) >> 2;
        const breite = modul.form_pixel_breite(id);
        if (!s || !breite) throw new Error("Fenster " + id + ": nichts auf der Leinwand");
        let falsch = 0, erstes = null;
        for (let y = 0; y < s.hoehe; ++y) {
            for (let x = 0; x < s.breite; ++x) {
                const v = speicher[pixel + y * breite + x];
                // 0xFFRRGGBB in the module, the bytes R, G, B, A on the canvas.
                const soll = (0xFF000000 | ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF)) >>> 0;
                if (s.px[y * s.breite + x] !== soll && falsch++ === 0) erstes = [x, y];
            }
        }
        if (falsch) throw new Error("Fenster " + id + ": " + falsch + " Pixel weichen ab, zuerst bei " + erstes);
        befund.push(id + " (" + s.breite + "x" + s.hoehe + ") gleich");
    }
    return befund.join(", ");
})()`;

// Ticks "schwerer", presses Start and answers seven rows right, the value worked out from the
// row's text (· and : before + and -).
const siebenRichtig = `(() => {
    const rechne = ${rechne};
    const knopf = (text) => [...document.querySelectorAll("#tafel button")]
        .find((b) => b.textContent === text && b.checkVisibility());
    document.querySelector('input[aria-label="schwerer"]').click();
    knopf("Start").click();
    for (let zeile = 1; zeile <= 7; ++zeile) {
        const feld = document.querySelector('input[aria-label="Antwort zu Aufgabe ' + zeile + '"]');
        feld.value = String(rechne(document.querySelector('[aria-label^="Aufgabe ' + zeile + ': "]').textContent));
        feld.dispatchEvent(new Event("input", { bubbles: true }));
        knopf("fertig").click();
    }
    rechnolo.schritt("sieben richtig");
    const folge = rechnolo.spur().split("\\n").filter((z) => z.startsWith("Form1.fehlerfrei ")).pop();
    if (!folge.includes('text="7"')) throw new Error("nicht sieben richtig: " + folge);
})()`;

// The switch beyond the window's edge, the one check box without a name.
const ringVoll = `(() => {
    const schalter = [...document.querySelectorAll("#tafel input[type=checkbox]")]
        .filter((b) => !b.hasAttribute("aria-label"));
    if (schalter.length !== 1) throw new Error(schalter.length + " Schalter ohne Namen");
    schalter[0].click();
    if (document.querySelectorAll("#tafel .form:not([hidden])").length !== 2)
        throw new Error("kein Fertig-Fenster");
})()`;

const { server, address } = await seiteAnbieten(folder, module);
const browser = chromiumStarten();
try {
    const page = await seiteOeffnen(browser, address, spiegeln);
    for (let i = 0; i < 200 && !await auswerten(page, 'document.querySelector(".form:not([hidden])") !== null'); ++i)
        await warten(50);
    console.log(`offen: ${await auswerten(page, vergleichen)}`);
    await auswerten(page, siebenRichtig);
    console.log(`sieben richtig: ${await auswerten(page, vergleichen)}`);
    await auswerten(page, ringVoll);
    console.log(`Ring voll, Fertig!: ${await auswerten(page, vergleichen)}`);
} catch (error) {
    process.stderr.write(`leinwand: ${error.message}\n`);
    process.exitCode = 1;
} finally {
    browser.beenden();
    server.closeAllConnections();
    server.close();
}
