// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// "Rechenblätter" on the teacher's page: the desktop page's choices, the class set's code in large
// print for the board, and every page of the print drawn from the module's plan
// (src/webstart/blaetter.cpp), which rechnolo-blatt paints into its PDF: the same tasks, codes and
// keys on the same pages. The pages are A4 drawings in millimetres; the browser prints them.
// "Drucken" prints the sheets with their keys, or without them where the keys go into a file of
// their own, which "Lösungen drucken" prints.
'use strict';

(() => {
    const feld = (id) => document.getElementById(id);
    const teil = feld('blaetter');
    const schwierigkeit = feld('schwierigkeit');
    const aufgaben = feld('aufgaben');
    const varianten = feld('varianten');
    const startwert = feld('startwert');
    const neuZiehen = feld('neu-ziehen');
    const loesungsweg = feld('loesungsweg');
    const doppelseitig = feld('doppelseitig');
    const eigeneLoesungen = feld('eigene-loesungen');
    const satzcode = feld('satzcode');
    const umfang = feld('umfang');
    const drucken = feld('blaetter-drucken');
    const loesungenDrucken = feld('loesungen-drucken');
    const seitenOrt = feld('blaetter-seiten');
    const decoder = new TextDecoder();

    let wasm = null;
    let plan = null; // the print shown
    let geplant = 0;

    // ---- the choices ---------------------------------------------------------------------------

    // A seed for "Neu ziehen" and the page's start: from the browser's random source, else the
    // clock, as the desktop's.
    function gezogenerStartwert() {
        if (window.crypto && crypto.getRandomValues) {
            return crypto.getRandomValues(new Uint32Array(1))[0];
        }
        return (Date.now() ^ Math.floor(performance.now() * 1000)) >>> 0;
    }
    let gezogen = gezogenerStartwert();
    startwert.value = String(gezogen);
    startwert.placeholder = String(gezogen);

    // The last good value of each number field, used while the field holds something else.
    const gut = new Map([[aufgaben, 20], [varianten, 1]]);

    // What the fields hold that cannot be, in sentences for the status line.
    let probleme = [];

    // A whole number of the field between kleinste and groesste; else the field is marked, the
    // status line says why, and its last good value stands.
    function ganzzahl(eingabe, name, kleinste, groesste) {
        const text = eingabe.value.trim();
        const zahl = /^[0-9]{1,10}$/.test(text) ? Number(text) : NaN;
        const passt = zahl >= kleinste && zahl <= groesste;
        if (passt) {
            gut.set(eingabe, zahl);
            eingabe.removeAttribute('aria-invalid');
        } else {
            eingabe.setAttribute('aria-invalid', 'true');
            probleme.push(`${name}: eine ganze Zahl von ${kleinste} bis ${groesste}, ` +
                `es gilt weiter ${gut.get(eingabe)}.`);
        }
        return gut.get(eingabe);
    }

    // The seed typed, or the one drawn last while the field is empty.
    function gewaehlterStartwert() {
        const text = startwert.value.trim();
        if (text === '') {
            startwert.removeAttribute('aria-invalid');
            return gezogen;
        }
        const zahl = /^[0-9]{1,10}$/.test(text) ? Number(text) : NaN;
        if (zahl <= 0xFFFFFFFF) {
            startwert.removeAttribute('aria-invalid');
            gut.set(startwert, zahl);
            return zahl;
        }
        startwert.setAttribute('aria-invalid', 'true');
        const gilt = gut.has(startwert) ? gut.get(startwert) : gezogen;
        probleme.push(`Startwert: eine ganze Zahl von 0 bis 4294967295, es gilt weiter ${gilt}.`);
        return gilt;
    }

    function wahl() {
        probleme = [];
        const zahlAufgaben = ganzzahl(aufgaben, 'Aufgaben je Blatt', 1, 200);
        const anzahl = ganzzahl(varianten, 'Varianten', 1, 40);
        return {
            box: Number(schwierigkeit.value),
            aufgaben: zahlAufgaben,
            startwert: gewaehlterStartwert(),
            // One variant is the sheet on its own, as rechnolo-blatt writes it without --varianten.
            varianten: anzahl > 1 ? anzahl : 0,
            loesungsweg: loesungsweg.checked,
            doppelseitig: doppelseitig.checked,
            eigeneLoesungen: eigeneLoesungen.checked,
        };
    }

    // ---- the pages -----------------------------------------------------------------------------

    const maskiert = (text) => String(text).replace(/[&<>"]/g,
        (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);
    const mm = (punkt) => punkt * 25.4 / 72;
    const zahl = (wert) => String(Math.round(wert * 10000) / 10000);

    // Widths in millimetres, measured in the face the pages are set in.
    const messer = document.createElement('canvas').getContext('2d');
    let messFett = null;
    function breite(inhalt, punkt, fett = false) {
        if (messFett !== fett) {
            messer.font = `${fett ? 700 : 400} 100px "Liberation Sans"`;
            messFett = fett;
        }
        return messer.measureText(inhalt).width / 100 * mm(punkt);
    }
    // The size at which the text fits into platz millimetres: the given one, or smaller, as the
    // PDF sets a term that would reach the equals sign.
    function eingepasst(inhalt, punkt, platz) {
        const natur = breite(inhalt, punkt);
        return natur <= platz ? punkt : punkt * platz / natur * 0.995;
    }

    function text(x, y, inhalt, punkt, art = {}) {
        return `<text x="${zahl(x)}" y="${zahl(y)}" font-size="${zahl(mm(punkt))}"` +
            (art.fett ? ' font-weight="700"' : '') + (art.ende ? ' text-anchor="end"' : '') +
            (art.fuss ? ' class="fuss"' : '') + `>${maskiert(inhalt)}</text>`;
    }
    const linie = (von, bis, y) =>
        `<line x1="${zahl(von)}" x2="${zahl(bis)}" y1="${zahl(y)}" y2="${zahl(y)}"/>`;

    function fuss(m, seite) {
        return text(m.links, m.fussGrundlinie, seite.fuss, m.fussPunkt, { fuss: true }) +
            text(m.rechts, m.fussGrundlinie, seite.nummer, m.fussPunkt, { fuss: true, ende: true });
    }

    function blattSeite(m, seite) {
        const blatt = plan.blaetter[seite.blatt];
        let s = '';
        let oben = m.weitereAufgabe;
        if (seite.ersteSeite) {
            s += text(m.links, m.kopfGrundlinie, 'Rechenblatt', m.titelPunkt, { fett: true });
            if (blatt.variante) {
                s += text(m.rechts, m.kopfGrundlinie, blatt.variante, m.variantePunkt,
                    { fett: true, ende: true });
            }
            const p = m.beschriftungPunkt;
            s += text(m.links, m.schwierigkeitGrundlinie, plan.schwierigkeit, p);
            s += text(m.links, m.namensGrundlinie, 'Name:', p);
            s += linie(m.links + breite('Name:', p) + 2, m.datumLinks - 8, m.namensGrundlinie + 1);
            s += text(m.datumLinks, m.namensGrundlinie, 'Datum:', p);
            s += linie(m.datumLinks + breite('Datum:', p) + 2, m.rechts, m.namensGrundlinie + 1);
            oben = m.ersteAufgabe;
        }
        for (let i = seite.erste; i < seite.letzte; ++i) {
            const y = oben + (i - seite.erste) * m.aufgabenAbstand;
            const term = blatt.aufgaben[i][0];
            s += text(m.nummerRechts, y, `${i + 1})`, m.aufgabenPunkt, { ende: true });
            s += text(m.termLinks, y, term,
                eingepasst(term, m.aufgabenPunkt, m.termRechts - m.termLinks));
            s += text(m.gleichLinks, y, '=', m.aufgabenPunkt);
            s += linie(m.antwortLinks, m.rechts, y + 1);
        }
        return s + fuss(m, seite);
    }

    function loesungsSeite(m, seite) {
        let s = '';
        for (const stueck of seite.teile) {
            const blatt = plan.blaetter[stueck.blatt];
            s += text(m.links, stueck.oben, blatt.loesungTitel, m.loesungKopfPunkt, { fett: true });
            s += text(m.links, stueck.oben + m.loesungUnterzeile, blatt.loesungUnter,
                m.loesungUnterPunkt);
            for (const [nummer, spalte, y] of stueck.eintraege) {
                // [term, value, "N) VALUE", steps...]
                const aufgabe = blatt.aufgaben[nummer];
                if (!plan.loesungsweg) {
                    s += text(m.links + spalte * m.loesungSpaltenbreite, y, aufgabe[2], m.loesungPunkt);
                    continue;
                }
                const x = m.links + spalte * (m.wegSpaltenbreite + m.wegSpaltenLuecke);
                s += text(x, y, aufgabe[2], m.loesungPunkt);
                for (let k = 3; k < aufgabe.length; ++k) {
                    s += text(x + m.schrittEinzug, y + m.kopfZumSchritt + (k - 3) * m.schrittAbstand,
                        aufgabe[k], eingepasst(aufgabe[k], m.schrittPunkt,
                            m.wegSpaltenbreite - m.schrittEinzug));
                }
            }
        }
        return s + fuss(m, seite);
    }

    // What the preview says above a page; it is not printed.
    function titelVon(seite, nummer) {
        if (seite.art === 'leer') return `Seite ${nummer}: leere Rückseite`;
        if (seite.art === 'loesungen') return `Seite ${nummer}: Lösungen`;
        const blatt = plan.blaetter[seite.blatt];
        return `Seite ${nummer}: ${blatt.name ? 'Variante ' + blatt.name : 'Rechenblatt'}`;
    }

    // Every page as an empty sheet first, its drawing after: the pages in view at once, the others
    // a few at a time, so that a class set of a hundred pages shows without waiting for all.
    function seitenHtml() {
        let html = '';
        let nummer = 0;
        let vorher = '';
        for (const seite of plan.seiten) {
            // The keys in a print of their own count their pages from 1.
            if (seite.teil !== vorher && plan.eigeneLoesungen) nummer = 0;
            vorher = seite.teil;
            ++nummer;
            html += `<figure class="seite" data-teil="${seite.teil}" data-art="${seite.art}">` +
                `<figcaption>${maskiert(titelVon(seite, nummer))}</figcaption>` +
                `<svg viewBox="0 0 ${plan.mass.breite} ${plan.mass.hoehe}"></svg></figure>`;
        }
        return html;
    }

    let offen = []; // [figure, page] still to be drawn
    let weiter = 0;

    function fuellen([figur, seite]) {
        figur.lastElementChild.innerHTML = seite.art === 'blatt' ? blattSeite(plan.mass, seite)
            : seite.art === 'loesungen' ? loesungsSeite(plan.mass, seite) : '';
    }
    function fertig() {
        clearTimeout(weiter);
        weiter = 0;
        if (!offen.length) seitenOrt.removeAttribute('aria-busy');
    }
    // Draws what is left for a few milliseconds, then lets the browser show it and goes on.
    function weiterFuellen() {
        const bis = performance.now() + 8;
        while (offen.length && performance.now() < bis) fuellen(offen.shift());
        fertig();
        if (offen.length) weiter = setTimeout(weiterFuellen, 0);
    }
    // Before printing: every page.
    function allesFuellen() {
        while (offen.length) fuellen(offen.shift());
        fertig();
    }

    const mehrzahl = (n, eins, mehr) => `${n} ${n === 1 ? eins : mehr}`;

    function umfangText() {
        const blaetter = plan.blaetter.length;
        const seiten = plan.seiten.length;
        const loesungsSeiten = plan.seiten.filter((s) => s.teil === 'loesungen').length;
        const zuBlaettern = mehrzahl(blaetter, 'Blatt', 'Blätter');
        if (plan.eigeneLoesungen) {
            return `${zuBlaettern} auf ${mehrzahl(seiten - loesungsSeiten, 'Seite', 'Seiten')}, ` +
                `die Lösungen auf ${mehrzahl(loesungsSeiten, 'Seite', 'Seiten')} für sich.`;
        }
        return `${zuBlaettern}, zusammen ${mehrzahl(seiten, 'Seite', 'Seiten')} mit den Lösungen.`;
    }

    // Draws the pages for the choices as the controls show them.
    function zeichnen() {
        if (geplant) cancelAnimationFrame(geplant);
        geplant = 0;
        if (!wasm) return;
        const w = wahl();
        const zeiger = wasm.blaetter_plan(w.box, w.aufgaben, w.startwert, w.varianten,
            w.loesungsweg ? 1 : 0, w.doppelseitig ? 1 : 0, w.eigeneLoesungen ? 1 : 0);
        plan = JSON.parse(decoder.decode(
            new Uint8Array(wasm.memory.buffer, zeiger, wasm.blaetter_laenge())));
        satzcode.textContent = plan.satzcode;
        umfang.textContent = [...probleme, umfangText()].join(' ');
        loesungenDrucken.hidden = !plan.eigeneLoesungen;
        seitenOrt.toggleAttribute('data-eigene', plan.eigeneLoesungen);
        seitenOrt.innerHTML = seitenHtml();
        seitenOrt.setAttribute('aria-busy', 'true');
        const sicht = seitenOrt.getBoundingClientRect();
        offen = [];
        [...seitenOrt.children].forEach((figur, i) => {
            const r = figur.getBoundingClientRect();
            const eintrag = [figur, plan.seiten[i]];
            if (r.bottom > sicht.top && r.top < sicht.bottom) fuellen(eintrag);
            else offen.push(eintrag);
        });
        fertig();
        if (offen.length) weiter = setTimeout(weiterFuellen, 0);
    }

    // Anew on every change, once per frame however fast the typing comes.
    function planen() {
        if (!geplant) geplant = requestAnimationFrame(zeichnen);
    }
    for (const e of [schwierigkeit, aufgaben, varianten, startwert]) e.addEventListener('input', planen);
    for (const e of [schwierigkeit, loesungsweg, doppelseitig, eigeneLoesungen]) {
        e.addEventListener('change', planen);
    }
    // A number field left with something it cannot hold shows the value in use again.
    for (const e of [aufgaben, varianten]) {
        e.addEventListener('change', () => {
            if (e.hasAttribute('aria-invalid')) {
                e.value = String(gut.get(e));
                planen();
            }
        });
    }
    startwert.addEventListener('change', () => {
        if (startwert.hasAttribute('aria-invalid')) {
            startwert.value = String(gut.has(startwert) ? gut.get(startwert) : gezogen);
            planen();
        }
    });

    neuZiehen.addEventListener('click', () => {
        gezogen = gezogenerStartwert();
        startwert.value = String(gezogen);
        startwert.placeholder = String(gezogen);
        zeichnen();
    });

    // ---- printing ------------------------------------------------------------------------------

    // A4 without margins, only while this part is the one shown: the pages carry their own
    // margins, and Auswerten prints with the browser's.
    const seitenformat = document.createElement('style');
    seitenformat.textContent = '@page { size: A4; margin: 0; }';
    document.head.append(seitenformat);
    const formatFolgen = () => { seitenformat.media = teil.hidden ? 'not all' : 'print'; };
    new MutationObserver(formatFolgen).observe(teil, { attributes: true, attributeFilter: ['hidden'] });
    formatFolgen();

    let titel = document.title;
    function druckeTeil(was) {
        if (!plan) return;
        if (!document.documentElement.dataset.druck) titel = document.title;
        document.documentElement.dataset.druck = was;
        // The name a browser proposes for printing into a file, as the desktop's.
        document.title = `Rechenblatt-${plan.satzcode}${was === 'loesungen' ? '-Loesungen' : ''}`;
        allesFuellen();
        window.print();
    }
    window.addEventListener('beforeprint', allesFuellen);
    window.addEventListener('afterprint', () => {
        if (!document.documentElement.dataset.druck) return;
        delete document.documentElement.dataset.druck;
        document.title = titel;
    });
    drucken.addEventListener('click', () => druckeTeil('blaetter'));
    loesungenDrucken.addEventListener('click', () => druckeTeil('loesungen'));

    document.addEventListener('rechnolo-modul', (event) => {
        wasm = event.detail;
        zeichnen();
    });
})();
