// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's helpers: what the program does beside the round itself (the worked solution,
// practice of a mistake, a worksheet on screen) lives in classes of its own, each holding its
// own state and controls. TForm1 holds them in `helfer` and calls every one of them, in the
// order held, at a few fixed points of the round; the handlers do what the round needs and
// make one call per point. A new helper is one class and one line in alleHelfer.
//
// The fixed points, each a virtual method below that does nothing unless a helper overrides it:
//   aufgabe         zeile opens a row: a helper may give its task. Asked from the last held
//                   helper to the first, and the first that gives one wins, so that a later
//                   helper stands over an earlier one (the sheet over practice).
//   gewertet        fertigClick has judged the row and written the counters: helpers add
//                   sentences, in the order held, to what the reader hears after the verdict
//                   and the counts, and to the worked solution's end.
//   weitergerueckt  fertigClick has written the next row or shown "weiter": helpers may show
//                   what must keep clear of the new open row.
//   rundeEndet      weiterClick is about to clear the ten rows.
//   taste           a key pressed in the window (KeyPreview); the first helper to take it ends
//                   it, and the focused control never sees it.
#pragma once

#include "tasks/loesungsweg.h"
#include "tasks/terms.h"
#include "vcl/forms.h"
#include "vcl/graphics.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rechnolo {

class TForm1;
struct Einstellungen;

// Pale yellow, as notes that explain something are: the helpers' boxes over the window.
inline const vcl::TColor notizfarbe = vcl::rgb(0xFF, 0xFF, 0xE1);

// One row: written whole when the row opens (TForm1::zeile), read by the helpers afterwards.
struct Zeile {
    Zeile() = default;
    explicit Zeile(const tasks::Term& aufgabe);

    // The term as the row shows it, read once; its value is the engine's.
    tasks::Rechnung rechnung{std::string_view()};
    std::int64_t wert = 0;
    // The rule the row practises; empty for a normal row.
    std::string uebungsregel;
    // What a reader hears of the task besides the term.
    std::vector<std::string> aufgabeDazu;
    // The worked solution as the row was judged (empty before): its lines, the sentences a
    // reader says for them, and the line marked as the step that went wrong (0 for none; line 0
    // is the heading).
    std::vector<std::string> loesungszeilen;
    std::vector<std::string> loesungssaetze;
    int markiert = 0;
};

// One judged answer, as the helpers see it at `gewertet`.
struct Wertung {
    Wertung(int zeile, const std::string& antwort, bool richtig, Zeile& daten)
        : zeile(zeile), antwort(antwort), richtig(richtig), daten(daten) {}

    const int zeile;
    const std::string antwort;
    const bool richtig;
    Zeile& daten;
    // The rules behind the pupil's earlier mistakes of this run: among equally small
    // explanations the diagnosis puts them first ("again the same mistake"). Set by the helper
    // that keeps them, which is held first, before any helper asks for the diagnosis.
    std::vector<std::string> frueher;
    // The mistakes behind the answer, worked out when a helper first asks.
    const tasks::Diagnose& diagnose();

    // Sentences for the end of the row's worked solution.
    std::vector<std::string> dazu;
    // What the reader hears after the verdict and the counts.
    std::vector<std::string> ansage;

  private:
    std::optional<tasks::Diagnose> diagnose_;
};

class Helfer {
  public:
    virtual ~Helfer() = default;

    virtual std::optional<tasks::Term> aufgabe(int zeile, Zeile& neu);
    virtual void gewertet(Wertung& wertung);
    virtual void weitergerueckt();
    virtual void rundeEndet();
    virtual bool taste(vcl::WORD& key, vcl::TShiftState shift);
};

// The window's helpers, made in this order and called in it (ui/allehelfer.cpp).
std::vector<std::unique_ptr<Helfer>> alleHelfer(TForm1& form, const Einstellungen& einstellungen);

} // namespace rechnolo
