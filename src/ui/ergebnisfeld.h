// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The box below the ring in which a worksheet done on screen speaks (ui/ergebnisfeld.cpp):
// before the sheet's first task which sheet is loaded, after its last how it went and the
// pupil's result code, large, with "Kopieren" and "Schließen". What it holds stays until the
// next sheet replaces it; closed, it shows again when asked.
#pragma once

#include <string>
#include <vector>

namespace vcl {
class TButton;
class TLabel;
class TPanel;
} // namespace vcl

namespace rechnolo {

class TForm1;

class Ergebnisfeld {
  public:
    explicit Ergebnisfeld(TForm1& form);

    // What it holds from now on, shown at once: a sentence alone, or a sentence and a result
    // code (empty for none).
    void halten(const std::string& satz, const std::string& code = std::string());
    // Holds nothing any more, and hides.
    void leeren();
    // Shows what it holds; nothing when it holds nothing.
    void zeigen();
    // Hides; what it holds stays. A focus inside it goes to where the pupil goes on.
    void schliessen();
    // The code onto the clipboard, the only place it goes, and the reader hears that it went.
    void kopieren();

    bool sichtbar() const;
    bool leer() const { return satz_.empty(); }
    const std::string& satz() const { return satz_; }
    const std::string& code() const { return code_; }

    struct Felder {
        vcl::TPanel* feld = nullptr;
        vcl::TLabel* satz = nullptr;
        vcl::TLabel* titel = nullptr; // "Ergebniscode:"
        // The code, a few groups a line: one line for the codes of short sheets, more for long
        // ones; lines beyond the code's stay hidden.
        std::vector<vcl::TLabel*> codezeilen;
        vcl::TButton* kopieren = nullptr;
        vcl::TButton* schliessen = nullptr;
    };
    const Felder& felder() const { return felder_; }

  private:
    void auslegen();
    // The code in lines of `jeZeile` groups.
    std::vector<std::string> zeilen(int jeZeile) const;

    TForm1& form_;
    std::string satz_;
    std::string code_;
    Felder felder_;
};

// Gives the keyboard focus to where a pupil goes on: the open row's field, else the first shown
// of "Start" and "weiter", else "Ende".
void weiterRechnen(TForm1& form);

} // namespace rechnolo
