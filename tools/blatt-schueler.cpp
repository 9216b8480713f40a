// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Pupils of a class do a worksheet in the pupil's window on the headless backend, as
// "rechnolo --blatt CODE" opens it: each types an answer into the open row and presses "fertig"
// (and "weiter" after the tenth), then "Kopieren" in the result box. The answers follow how the
// pupil works: right throughout, or with one wrong rule of the diagnosis wherever it changes the
// value. For the browser's test (tests/web/klasse-pruefen.sh), which types the same answers on
// the page and must copy the same codes.
//   blatt-schueler --blatt CODE NAME:VARIANTE:WEISE...
// VARIANTE is the sheet's letter (A, B, ..), WEISE "richtig" or a rule's ID (rechnolo-weg's
// list). One line a pupil, fields split by tabs: name, the variant's sheet code, the rule's short
// name ("-" for none), the answers split by blanks, the code the window copied.
#include "pupil/pupil.h"
#include "state/state.h"
#include "tasks/loesungsweg.h"
#include "tasks/sheetcode.h"
#include "ui/blatt.h"
#include "ui/einstellungen.h"
#include "ui/ergebnisfeld.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "vcl/application.h"
#include "vcl/clipbrd.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

using namespace rechnolo;

namespace {

struct Schueler {
    std::string name;
    int variante = -1;
    std::string weise;
};

std::optional<Schueler> lies(const std::string& text) {
    const std::size_t a = text.find(':');
    const std::size_t b = a == std::string::npos ? a : text.find(':', a + 1);
    if (b == std::string::npos || a == 0) return std::nullopt;
    Schueler s{text.substr(0, a), -1, text.substr(b + 1)};
    const std::string buchstabe = text.substr(a + 1, b - a - 1);
    for (int v = 0; v < tasks::maxVariants; ++v)
        if (tasks::variantName(v) == buchstabe) s.variante = v;
    if (s.variante < 0 || (s.weise != "richtig" && !tasks::regel(s.weise))) return std::nullopt;
    return s;
}

// The pupil's answer to each task; empty when the rule changes none of them, so that a pupil
// planted with a mistake never does the sheet right by chance.
std::vector<std::string> antworten(const std::vector<tasks::Term>& aufgaben,
                                   const std::string& weise) {
    std::vector<std::string> out;
    bool falsch = false;
    for (const tasks::Term& t : aufgaben) {
        std::int64_t wert = t.value;
        if (weise != "richtig") {
            const std::optional<std::int64_t> w = tasks::Rechnung(t.text).fehlerWert(weise);
            if (w && *w != t.value) {
                wert = *w;
                falsch = true;
            }
        }
        out.push_back(std::to_string(wert));
    }
    if (weise != "richtig" && !falsch) out.clear();
    return out;
}

// The window as "rechnolo --blatt CODE" opens it, the sheet done and its code copied; empty with
// a message when the window did not go as a pupil's would.
std::string machen(const tasks::SheetCode& code, const std::vector<tasks::Term>& aufgaben,
                   const std::vector<std::string>& eingaben) {
    resetLoadState();
    Einstellungen e;
    e.blatt = code;
    TForm1* form1 = new TForm1(e);
    TForm2* form2 = new TForm2();
    Form1 = form1;
    Form2 = form2;
    form1->Show();
    std::string ergebnis;
    Pupil pupil(*form1, Pupil::AfterTenth::goOn);
    bool gut = pupil.press(form1->Start);
    for (std::size_t i = 0; gut && i < eingaben.size(); ++i) {
        if (pupil.row(zeilennr).term != aufgaben[i].text) {
            std::fprintf(stderr, "blatt-schueler: Aufgabe %zu ist „%s“, nicht „%s“\n", i + 1,
                         pupil.row(zeilennr).term.c_str(), aufgaben[i].text.c_str());
            gut = false;
        } else {
            gut = pupil.answer(eingaben[i]);
        }
    }
    const Ergebnisfeld& feld = form1->finde<BlattHelfer>()->fertigfeld();
    vcl::setClipboardText("");
    if (gut && pupil.press(feld.felder().kopieren)) ergebnis = vcl::clipboardText();
    if (ergebnis.empty() || ergebnis != feld.code())
        std::fprintf(stderr, "blatt-schueler: kein Ergebniscode kopiert\n");
    delete form2;
    delete form1;
    Form1 = nullptr;
    Form2 = nullptr;
    return ergebnis;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 3 || args[0] != "--blatt") {
        std::fprintf(stderr, "Aufruf: blatt-schueler --blatt CODE NAME:VARIANTE:WEISE...\n");
        return 2;
    }
    const tasks::CodeReading blatt = tasks::readCode(args[1]);
    if (!blatt.code) {
        std::fprintf(stderr, "blatt-schueler: %s\n", blatt.problem.c_str());
        return 2;
    }
    int argc0 = 1;
    vcl::TApplication app(argc0, argv);
    app.Initialize();
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::optional<Schueler> s = lies(args[i]);
        if (!s) {
            std::fprintf(stderr, "blatt-schueler: „%s“ ist nicht NAME:VARIANTE:WEISE\n",
                         args[i].c_str());
            return 2;
        }
        tasks::SheetCode code = *blatt.code;
        code.variant = s->variante;
        const std::vector<tasks::Term> aufgaben = tasks::drawVariant(code);
        const std::vector<std::string> eingaben = antworten(aufgaben, s->weise);
        if (eingaben.empty()) {
            std::fprintf(stderr, "blatt-schueler: %s ändert auf Blatt %s keine Aufgabe\n",
                         s->weise.c_str(), tasks::formatCode(code).c_str());
            return 1;
        }
        const std::string kopiert = machen(code, aufgaben, eingaben);
        if (kopiert.empty()) return 1;
        std::string liste;
        for (const std::string& a : eingaben)
            liste += (liste.empty() ? "" : " ") + a;
        const tasks::Regel* regel = tasks::regel(s->weise);
        std::printf("%s\t%s\t%s\t%s\t%s\n", s->name.c_str(), tasks::formatCode(code).c_str(),
                    regel ? regel->kurzname : "-", liste.c_str(), kopiert.c_str());
    }
    return 0;
}
