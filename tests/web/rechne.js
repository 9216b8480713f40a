// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The value of a row's task as the page shows it (· and : before + and -, brackets first), for
// the browser tests that answer rows right: one expression, which they put into the scripts they
// run in the page.
(aufgabe) => {
    const t = aufgabe.match(/[0-9]+|[-+·:()]/g);
    let i = 0;
    const zahl = () => {
        const z = t[i++];
        if (z === "-") return -zahl();
        if (z === "(") { const w = summe(); ++i; return w; }
        return Number(z);
    };
    const produkt = () => {
        let w = zahl();
        while (t[i] === "·" || t[i] === ":") w = t[i++] === "·" ? w * zahl() : w / zahl();
        return w;
    };
    const summe = () => {
        let w = produkt();
        while (t[i] === "+" || t[i] === "-") w = t[i++] === "+" ? w + produkt() : w - produkt();
        return w;
    };
    return summe();
}
