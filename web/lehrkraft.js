// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's page: its two parts as tabs, the module rechnolo-lehrkraft.wasm (the plain core,
// src/webstart/lehrkraft.cpp) loaded through wasi.js, and "Auswerten": the class overview of the
// pasted result codes, made anew on every change, as rechnolo-klasse makes it. Nothing leaves the
// page and nothing is kept: the table is saved as a download made here, printing is the
// browser's. The address's fragment #auswerten opens that part.
'use strict';

(() => {
    const modulDatei = 'rechnolo-lehrkraft.wasm';
    const encoder = new TextEncoder();
    const decoder = new TextDecoder();
    let wasm = null;

    // ---- the module --------------------------------------------------------------------------

    const bytes = () => new Uint8Array(wasm.memory.buffer);

    // Calls an export with UTF-8 strings, each as (pointer, length), after the numbers.
    function mitTexten(name, zahlen, ...texte) {
        const teile = texte.map((t) => encoder.encode(t));
        const zeiger = teile.map((t) => {
            const p = wasm.alloc(t.length);
            bytes().set(t, p);
            return p;
        });
        try {
            return wasm[name](...zahlen, ...teile.flatMap((t, i) => [zeiger[i], t.length]));
        } finally {
            for (const p of zeiger) wasm.free(p);
        }
    }

    // A part of the last overview as bytes (a copy), or as text.
    function teilBytes(welcher, ohneNamen) {
        const p = wasm.teil(welcher, ohneNamen ? 1 : 0);
        return bytes().slice(p, p + wasm.teil_laenge());
    }
    const teil = (welcher, ohneNamen) => decoder.decode(teilBytes(welcher, ohneNamen));

    // ---- the two parts -------------------------------------------------------------------------

    const reiter = Array.from(document.querySelectorAll('[role="tab"]'));

    function zeigeTeil(tab, fokus) {
        for (const r of reiter) {
            const an = r === tab;
            r.setAttribute('aria-selected', an ? 'true' : 'false');
            document.getElementById(r.getAttribute('aria-controls')).hidden = !an;
        }
        if (fokus) tab.focus();
    }
    for (const r of reiter) {
        r.addEventListener('click', () => zeigeTeil(r, false));
        // Arrow keys move between the tabs, as in every tab bar; Tab reaches each as well.
        r.addEventListener('keydown', (event) => {
            const schritt = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
            if (!schritt) return;
            event.preventDefault();
            zeigeTeil(reiter[(reiter.indexOf(r) + schritt + reiter.length) % reiter.length], true);
        });
    }
    if (window.location.hash === '#auswerten') zeigeTeil(document.getElementById('reiter-auswerten'));

    // ---- Auswerten -----------------------------------------------------------------------------

    const blattFeld = document.getElementById('blatt-code');
    const blattSatz = document.getElementById('blatt-satz');
    const codesFeld = document.getElementById('codes');
    const ohneNamen = document.getElementById('ohne-namen');
    const alsTabelle = document.getElementById('als-tabelle');
    const drucken = document.getElementById('drucken');
    const stand = document.getElementById('stand');
    const uebersicht = document.getElementById('uebersicht');
    const ansage = document.getElementById('ansage');

    // A class's codes, even as a learning platform's table with names, are a few kilobytes. Text
    // beyond this is cut off in the box itself, at a line's end, before the browser lays it out
    // (megabytes in a text box keep it busy for seconds), and the page says so.
    const groessteEingabe = 256 * 1024;
    const leer = '<p class="hinweis">Die Übersicht erscheint, sobald der Code des Blatts stimmt.</p>';

    let gefunden = 0; // code-shaped strings in what was read
    let gekuerzt = null; // { text, vorher }: the box's text as cut, and its length before
    let gesichert = ''; // the codes' text when the overview was last saved or printed
    let geplant = 0;

    function auswerten() {
        geplant = 0;
        if (!wasm) return;
        const text = codesFeld.value;
        const art = mitTexten('auswerten', [], blattFeld.value, text);
        gefunden = art === 0 ? wasm.gefunden() : 0;
        blattSatz.textContent = teil(2, false);
        blattSatz.classList.toggle('falsch', art === 2);
        if (art === 2) blattFeld.setAttribute('aria-invalid', 'true');
        else blattFeld.removeAttribute('aria-invalid');
        const meldungen = [];
        if (gekuerzt && gekuerzt.text === text) {
            const kb = (n) => Math.round(n / 1024).toLocaleString('de-DE');
            meldungen.push(`Der eingefügte Text war sehr lang (${kb(gekuerzt.vorher)} KB): im ` +
                `Feld stehen nur seine ersten ${text.split('\n').length.toLocaleString('de-DE')} ` +
                `Zeilen (${kb(text.length)} KB), und nur die sind gelesen.`);
        }
        const gelesen = art === 0 ? wasm.gelesen_bis() : 0;
        if (gefunden > gelesen) {
            meldungen.push(`Im Text stehen ${gefunden.toLocaleString('de-DE')} Codes; gelesen ` +
                `sind nur die ersten ${gelesen}, mehr hat keine Klasse.`);
        }
        if (art === 0 && gefunden === 0 && codesFeld.value.trim() !== '') {
            meldungen.push('Im eingefügten Text steht kein Ergebniscode. Ein Ergebniscode hat 8, ' +
                '12, 16 oder mehr Zeichen in Vierergruppen, z. B. »7K3P-QQ2A-B9XZ«.');
        }
        stand.textContent = meldungen.join(' ');
        zeigen(art === 0);
    }

    function zeigen(da) {
        alsTabelle.disabled = !da;
        drucken.disabled = !da;
        uebersicht.innerHTML = da ? teil(0, ohneNamen.checked) : leer;
        // A screen reader hears how many codes are read as they come in, once for each change.
        const gelesen = da ? uebersicht.querySelector('.gelesen').textContent : '';
        if (ansage.textContent !== gelesen) ansage.textContent = gelesen;
    }

    // Read anew on every change, once per frame however fast the typing or pasting comes.
    function planen() {
        if (!geplant) geplant = requestAnimationFrame(auswerten);
    }
    blattFeld.addEventListener('input', planen);
    codesFeld.addEventListener('input', () => {
        const text = codesFeld.value;
        if (text.length > groessteEingabe) {
            const ende = text.lastIndexOf('\n', groessteEingabe);
            codesFeld.value = text.slice(0, ende > 0 ? ende + 1 : groessteEingabe);
            gekuerzt = { text: codesFeld.value, vorher: text.length };
        }
        planen();
    });
    ohneNamen.addEventListener('change', () => {
        document.getElementById('auswerten').classList.toggle('ohne-namen', ohneNamen.checked);
        if (wasm) zeigen(!alsTabelle.disabled);
    });

    function blattName() {
        const code = blattFeld.value.trim().toUpperCase().replace(/[^0-9A-Z-]/g, '');
        return 'Uebersicht' + (code ? '-' + code : '');
    }

    // The grid as rechnolo-klasse --csv writes it, byte for byte, saved as a download.
    alsTabelle.addEventListener('click', () => {
        const blob = new Blob([teilBytes(1, ohneNamen.checked)], { type: 'text/csv;charset=utf-8' });
        const a = document.createElement('a');
        a.href = URL.createObjectURL(blob);
        a.download = blattName() + '.csv';
        document.body.append(a);
        a.click();
        a.remove();
        setTimeout(() => URL.revokeObjectURL(a.href), 60000);
        gesichert = codesFeld.value;
    });

    drucken.addEventListener('click', () => {
        const titel = document.title;
        document.title = blattName();
        window.print();
        document.title = titel;
        gesichert = codesFeld.value;
    });

    // Codes that would be lost: the browser asks once before the page goes.
    window.addEventListener('beforeunload', (event) => {
        if (gefunden > 0 && codesFeld.value !== gesichert) {
            event.preventDefault();
            event.returnValue = '';
        }
    });

    // ---- start ---------------------------------------------------------------------------------

    uebersicht.innerHTML = leer;
    rechnoloModul(modulDatei, {}).then((exports) => {
        wasm = exports;
        auswerten();
        // Rechenblätter (blaetter.js) draws its pages with the same module.
        document.dispatchEvent(new CustomEvent('rechnolo-modul', { detail: exports }));
        document.body.dataset.bereit = '';
    }).catch((error) => {
        console.error(error);
        stand.textContent = 'Die Auswertung lässt sich in diesem Browser nicht laden: er kann ' +
            'kein WebAssembly ausführen. Ein aktueller Firefox, Chrome, Edge oder Safari kann es.';
    });

    // Offline after the first visit; not from a file, where there is no worker.
    if ('serviceWorker' in navigator && window.location.protocol !== 'file:') {
        navigator.serviceWorker.register('sw.js').catch(() => {});
    }
})();
