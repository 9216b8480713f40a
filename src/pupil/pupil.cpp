// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pupil/pupil.h"

#include "state/state.h"
#include "runtime/runtime.h"

#include <QCheckBox>
#include <QPushButton>

namespace rechnolo {

Pupil::Pupil(TForm1& form, AfterTenth afterTenth) : form_(form), afterTenth_(afterTenth) {}

vcl::TCheckBox* Pupil::box(int n) const {
    vcl::TCheckBox* const boxes[] = {form_.CheckBox1, form_.CheckBox2, form_.CheckBox3,
                                     form_.CheckBox4};
    return n >= 1 && n <= 4 ? boxes[n - 1] : nullptr;
}

void Pupil::click(int n) {
    if (vcl::TCheckBox* b = box(n)) b->checkBox()->click();
}

void Pupil::choose(int n) {
    for (int k = 1; k <= 4; ++k)
        if (k != n && box(k)->checked()) click(k);
    if (box(n) && !box(n)->checked()) click(n);
}

bool Pupil::press(vcl::TButton* button) {
    if (!button->visible()) return false;
    button->button()->click();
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
    if (!form_.eingabe.contains(zeilennr) || !form_.eingabe[zeilennr]->visible()) return nullptr;
    return form_.eingabe[zeilennr];
}

bool Pupil::answer(const QString& text) {
    vcl::TEdit* field = openField();
    if (!field || !form_.fertig->visible()) return false;
    field->setText(text);
    press(form_.fertig);
    if (afterTenth_ == AfterTenth::goOn && zeilennr == 11) press(form_.weiter);
    return true;
}

QString Pupil::rightAnswer() const {
    return QString::fromStdString(runtime::IntToStr(ergebnis));
}

QString Pupil::wrongAnswer() const {
    return rightAnswer() + QStringLiteral("0");
}

Pupil::Row Pupil::row(int n) const {
    if (!form_.aufgabe.contains(n)) return {};
    return {form_.aufgabe[n]->caption(), form_.eingabe[n]->text(), form_.bewertung[n]->caption()};
}

QStringList Pupil::counters() const {
    return {form_.Label2->caption(), form_.Label3->caption(), form_.fehlerfrei->caption()};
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
    for (int n = 1; n <= 4; ++n)
        if (box(n)->checked()) t += char('0' + n);
    return t;
}

} // namespace rechnolo
