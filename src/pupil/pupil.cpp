// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pupil/pupil.h"

#include "runtime/runtime.h"
#include "state/state.h"
#include "vcl/peer.h"

namespace rechnolo {

namespace {

// A caption or a field's text as the platform shows it, not as the program set it.
std::string shownText(const vcl::TControl& control) {
    return control.peer().shown().text;
}

} // namespace

Pupil::Pupil(TForm1& form, AfterTenth afterTenth) : form_(form), afterTenth_(afterTenth) {}

// The table is built anew from the form's pointers on each call. Any n outside 1..4 gives null,
// which click and choose take as nothing to click.
vcl::TCheckBox* Pupil::box(int n) const {
    vcl::TCheckBox* const boxes[] = {form_.CheckBox1, form_.CheckBox2, form_.CheckBox3,
                                     form_.CheckBox4};
    return n >= 1 && n <= 4 ? boxes[n - 1] : nullptr;
}

void Pupil::click(int n) {
    if (vcl::TCheckBox* b = box(n)) b->peer().press();
}

// Boxes to be cleared are clicked before box n is ticked. With 1 and 2 ticked, choose(2) clicks
// box 1 alone; choose(0) clears all four, since no k equals 0 and box(0) is null.
void Pupil::choose(int n) {
    for (int k = 1; k <= 4; ++k)
        if (k != n && box(k)->checked()) click(k);
    if (box(n) && !box(n)->checked()) click(n);
}

bool Pupil::press(vcl::TButton* button) {
    if (!button->visible()) return false;
    button->peer().press();
    return true;
}

bool Pupil::start(int n) {
    // With no box ticked, Start shows only after a box was ticked and unticked again.
    if (n == 0 && !form_.Start->visible()) {
        click(1);
        click(1);
    }
    choose(n);
    return press(form_.Start);
}

vcl::TEdit* Pupil::openField() const {
    // zeilennr can stand at 11 once a round is full, so contains is asked before it serves as an
    // index.
    if (!form_.eingabe.contains(zeilennr) || !form_.eingabe[zeilennr]->visible()) return nullptr;
    return form_.eingabe[zeilennr];
}

bool Pupil::answer(const std::string& text) {
    vcl::TEdit* field = openField();
    if (!field || !form_.fertig->visible()) return false;
    // Typed, its whole text replaced, as a pupil's keyboard would.
    field->peer().type(text);
    press(form_.fertig);
    // zeilennr is read after the press of fertig, because that handler moves it on; 11 means the
    // tenth row has just been answered.
    if (afterTenth_ == AfterTenth::goOn && zeilennr == 11) press(form_.weiter);
    return true;
}

std::string Pupil::rightAnswer() const {
    return runtime::IntToStr(ergebnis);
}

std::string Pupil::wrongAnswer() const {
    // An appended zero makes ten times the value: 12 becomes "120", -7 becomes "-70".
    return rightAnswer() + "0";
}

Pupil::Row Pupil::row(int n) const {
    // A row without a term gives three empty strings. Only aufgabe is asked, so the three tables
    // must hold the same rows.
    if (!form_.aufgabe.contains(n)) return {};
    return {shownText(*form_.aufgabe[n]), shownText(*form_.eingabe[n]),
            shownText(*form_.bewertung[n])};
}

std::vector<std::string> Pupil::counters() const {
    return {shownText(*form_.Label2), shownText(*form_.Label3), shownText(*form_.fehlerfrei)};
}

std::string Pupil::buttons() const {
    std::string shown;
    if (form_.Start->visible()) shown += 'S';
    if (form_.fertig->visible()) shown += 'f';
    if (form_.weiter->visible()) shown += 'w';
    return shown;
}

std::string Pupil::ticked() const {
    std::string t;
    // Counting upwards keeps the digits in ascending order, whatever order the boxes were ticked
    // in.
    for (int n = 1; n <= 4; ++n)
        if (box(n)->checked()) t += char('0' + n);
    return t;
}

} // namespace rechnolo
