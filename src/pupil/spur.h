// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The trace of what the pupil's two windows show, step by step, read back from the platform
// through the peers (vcl/peer.h): every control's visibility, text, colours, ticked state and
// what a screen reader reads, the focus, the announcement, the clipboard, and each surface's
// pixels (as a hash) with the text written on it. A step lists only what changed since the one
// before, so that two backends' traces of one scripted pupil can be compared line by line and a
// difference names the step and the control.
#pragma once

#include <map>
#include <string>

namespace vcl {
class TControl;
}

namespace rechnolo {

class TForm1;
class TForm2;

// The main window's own controls by their field names ("Start", "aufgabe[3]"); the helpers'
// controls have none.
std::map<const vcl::TControl*, std::string> controlNames(const TForm1& form);

class Spur {
  public:
    Spur(const TForm1& form1, const TForm2& form2);

    // Records what changed since the last step under the step's name; the first step all.
    void schritt(const std::string& was);
    const std::string& text() const { return text_; }

  private:
    // Every line of what the windows show now, by the name of what shows it.
    std::map<std::string, std::string> stand() const;

    const TForm1& form1_;
    const TForm2& form2_;
    std::map<std::string, std::string> zuletzt_;
    std::string text_;
};

} // namespace rechnolo
