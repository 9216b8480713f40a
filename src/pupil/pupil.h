// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A pupil's hands on the main window, for the tests, the random-input soak and window-pictures:
// tick a box, press Start, answer the open row right or wrong, and read back what the window
// shows. Boxes and buttons are clicked and answers typed through the platform's peers, as a
// mouse click or the keyboard would, so the handlers run as they do for a pupil; what is read
// back is what the platform shows. The program itself never links this.
#pragma once

#include "ui/form1.h"

#include <string>
#include <vector>

namespace rechnolo {

class Pupil {
  public:
    // After the tenth answer a pupil either stays on the full round or goes on with "weiter".
    enum class AfterTenth { stay, goOn };

    explicit Pupil(TForm1& form, AfterTenth afterTenth = AfterTenth::stay);

    // Difficulty box n, 1..4 (CheckBox1..CheckBox4).
    vcl::TCheckBox* box(int n) const;
    // A click on box n: it toggles, and its handler runs.
    void click(int n);
    // Box n ticked alone (0: none ticked), clicking only the boxes that must change.
    void choose(int n);
    // Presses the button if it is shown; false, and nothing pressed, when it is hidden.
    bool press(vcl::TButton* button);
    // choose(n), then "Start"; false when Start is hidden. For n = 0 a box is ticked and
    // unticked first, as a pupil must to see Start without a box.
    bool start(int n);

    // The open row's answer field: the field of row zeilennr while it is shown, else null.
    vcl::TEdit* openField() const;
    // Types the text into the open row and presses "fertig"; false when no row is open or
    // fertig is hidden. With AfterTenth::goOn a full round goes on with "weiter".
    bool answer(const std::string& text);
    bool answerRight() { return answer(rightAnswer()); }
    bool answerWrong() { return answer(wrongAnswer()); }
    // What is right for the open row, the value's decimal text, and a text that is wrong.
    std::string rightAnswer() const;
    std::string wrongAnswer() const;

    // Row n as it shows: the term, the typed text, the verdict.
    struct Row {
        std::string term;
        std::string typed;
        std::string verdict;
    };
    Row row(int n) const;
    // The three counters: answers, right answers, right answers in a row.
    std::vector<std::string> counters() const;
    // Which of Start, fertig and weiter are shown, as "S", "f" and "w".
    std::string buttons() const;
    // The ticked boxes by number, e.g. "13".
    std::string ticked() const;

  private:
    TForm1& form_;
    AfterTenth afterTenth_;
};

} // namespace rechnolo
