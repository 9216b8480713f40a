// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pupil/skripte.h"

#include "pupil/pupil.h"
#include "pupil/spur.h"
#include "state/state.h"
#include "tasks/loesungsweg.h"
#include "tasks/sheetcode.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "vcl/application.h"
#include "vcl/peer.h"

#include <optional>
#include <string>
#include <vector>

namespace rechnolo {

// One pupil at the window, each step traced.
class Ablauf {
  public:
    // The pupil is made with its default, AfterTenth::stay, so that the press of "weiter" on a
    // full round becomes a traced step of its own. The step "offen" finds no earlier state to
    // compare with and so records everything; the windows must be made and shown by then.
    Ablauf(vcl::TApplication& app, TForm1& form1, TForm2& form2)
        : app_(app), form1_(form1), pupil_(form1), spur_(form1, form2) {
        schritt("offen");
    }

    void kaestchen(int n) {
        pupil_.click(n);
        schritt("Kästchen " + std::to_string(n));
    }
    void start() {
        pupil_.press(form1_.Start);
        schritt("Start");
    }
    void weiter() {
        pupil_.press(form1_.weiter);
        schritt("weiter");
    }
    // Answers the open row.
    void antwort(const std::string& text, const std::string& wie) {
        // The result is not looked at: with no row open nothing is typed, and the step still
        // stands in the trace, with no change from it. The same holds for presses of hidden
        // buttons above.
        pupil_.answer(text);
        schritt(wie + " " + text);
    }
    // A full round goes on with "weiter" before the next answer is worked out.
    void offen() {
        if (zeilennr == 11) weiter();
    }
    void richtig() {
        offen();
        antwort(pupil_.rightAnswer(), "richtig");
    }
    void falsch() {
        offen();
        antwort(pupil_.wrongAnswer(), "falsch");
    }
    // The answer of a pupil who holds the rule, where it gives a wrong one; else the right one.
    void mitRegel(const std::string& regel) {
        offen();
        // The term is parsed from the caption the window shows, after offen, so that it is the new
        // round's and not the full one's.
        const tasks::Rechnung rechnung(form1_.aufgabe[zeilennr]->caption());
        const auto wert = rechnung.fehlerWert(regel);
        // A rule can give no value for a term, or by chance the right one. Both count as no
        // mistake and go to richtig, whose step is then traced as "richtig" and not under the
        // rule's name.
        if (wert && *wert != rechnung.value())
            antwort(std::to_string(*wert), regel);
        else
            richtig();
    }
    void leer() {
        // Pressed directly and not through Pupil::answer, which would type into the field first.
        pupil_.press(form1_.fertig);
        schritt("fertig ohne Antwort");
    }
    void taste(vcl::WORD key, vcl::TShiftState shift, const std::string& name) {
        form1_.peer().key(key, shift);
        schritt("Taste " + name);
    }
    // Typed into the control that has the focus.
    void tippe(const std::string& text) {
        // Without a focused control nothing is typed, but the step is traced all the same.
        if (vcl::TControl* c = form1_.ActiveControl()) c->peer().type(text);
        schritt("getippt " + text);
    }
    void druecke(vcl::TControl* c, const std::string& name) {
        // Unlike Pupil::press this does not ask whether the control is shown, and c must not be
        // null.
        c->peer().press();
        schritt("gedrückt " + name);
    }

    TForm1& form() { return form1_; }
    const std::string& text() const { return spur_.text(); }

  private:
    void schritt(const std::string& was) {
        // Waiting messages are worked off before the windows are read, so that what they change is
        // listed under the step that caused it and not under the next.
        app_.ProcessMessages();
        spur_.schritt(was);
    }

    vcl::TApplication& app_;
    TForm1& form1_;
    Pupil pupil_;
    Spur spur_;
};

namespace {

// The other settings keep their defaults; without a third argument blatt is empty and no sheet is
// set.
Einstellungen mit(bool loesungsweg, bool gezielt, std::optional<tasks::SheetCode> blatt = {}) {
    Einstellungen e;
    e.loesungsweg = loesungsweg;
    e.gezielt = gezielt;
    e.blatt = blatt;
    return e;
}

// A sheet of five tasks of the second box.
const tasks::SheetCode blattCode{2, 5, 4711, 1};

} // namespace

const std::vector<Skript>& skripte() {
    // Built once, at the first call, and never changed afterwards, so the pointers skriptNamens
    // hands out stay good while the program runs.
    static const std::vector<Skript> alle{
        {"jedes-kaestchen",
         {},
         [](Ablauf& a) {
             a.kaestchen(4);
             a.kaestchen(4); // no box, Start stays
             a.start();
             a.richtig();
             a.kaestchen(4);
             a.falsch();
             a.kaestchen(1);
             a.richtig();
             a.richtig();
             a.richtig();
             a.leer();
             a.kaestchen(2);
             a.falsch();
             a.richtig();
             a.kaestchen(2); // paused
             a.kaestchen(3);
             for (int i = 0; i < 6; ++i)
                 a.richtig();
             // Pressed whatever row is open, while richtig and falsch press "weiter" only when
             // zeilennr is 11.
             a.weiter();
             a.falsch();
         }},
        {"ring",
         {},
         [](Ablauf& a) {
             a.kaestchen(3);
             a.start();
             // 65 smileys of three right answers each: the ring is full and the completion
             // window opens.
             for (int i = 0; i < 195; ++i)
                 a.richtig();
             a.falsch();
         }},
        {"loesungsweg", mit(true, false),
         [](Ablauf& a) {
             a.kaestchen(2);
             a.start();
             a.falsch(); // the worked solution opens by itself
             a.taste(vcl::VK_ESCAPE, 0, "Escape");
             a.richtig();
             a.taste(vcl::VK_F1, 0, "F1");
             a.taste(vcl::VK_F1, 0, "F1");
             a.falsch();
             a.richtig();
         }},
        {"gezielt", mit(false, true),
         [](Ablauf& a) {
             a.kaestchen(2);
             a.start();
             // Fourteen answers by the rule and eight right ones make 22, so the script runs past
             // two full rounds of ten, and offen presses "weiter" on the way.
             for (int i = 0; i < 14; ++i)
                 a.mitRegel("minus-mal-minus");
             for (int i = 0; i < 8; ++i)
                 a.richtig();
         }},
        {"blatt",
         {},
         [](Ablauf& a) {
             // The virtual key codes of the function keys follow one another, so VK_F1 + 1 is F2
             // and VK_F1 + 2, further down, is F3.
             a.taste(vcl::VK_F1 + 1, 0, "F2");
             a.tippe("XXXX");
             a.taste(vcl::VK_RETURN, 0, "Enter"); // refused in German
             // Typing replaces the field's whole text, so the refused one need not be cleared
             // first; the focus must still be in that field.
             a.tippe(tasks::formatCode(blattCode));
             a.taste(vcl::VK_RETURN, 0, "Enter");
             a.start();
             a.richtig();
             a.falsch();
             a.richtig();
             a.richtig();
             a.falsch(); // the sheet is done: its sentence and the result code
             // The virtual key code of a letter is its capital's character code.
             a.taste('C', vcl::ssCtrl, "Strg+C");
             a.taste(vcl::VK_ESCAPE, 0, "Escape");
             a.taste(vcl::VK_F1 + 2, 0, "F3");
             a.richtig();
         }},
        {"blatt-von-der-kommandozeile", mit(true, true, blattCode),
         [](Ablauf& a) {
             a.kaestchen(1);
             a.start();
             // The sheet comes with the settings, so no code is typed here. It has five tasks: the
             // loop answers them, and the right answer after it comes when they are used up.
             for (int i = 0; i < 5; ++i)
                 a.mitRegel("links-nach-rechts");
             a.richtig();
         }},
    };
    return alle;
}

const Skript* skriptNamens(const std::string& name) {
    for (const Skript& s : skripte())
        if (name == s.name) return &s;
    return nullptr;
}

std::string spur(vcl::TApplication& app, const Skript& skript) {
    // The row number and the right answer live outside the windows, so a script run earlier in the
    // same process could leave its values behind. The reset therefore comes before the windows are
    // made.
    resetLoadState();
    TForm1* form1 = new TForm1(skript.einstellungen);
    TForm2* form2 = new TForm2();
    // The global pointers are set before Show, so that code reaching the windows through them
    // finds them from the first event on.
    Form1 = form1;
    Form2 = form2;
    std::string text;
    {
        // The block ends before the windows are deleted, because Ablauf and the trace in it hold
        // references to them. The text is copied out, since text() only refers to a string inside
        // Ablauf.
        form1->Show();
        Ablauf ablauf(app, *form1, *form2);
        skript.ablauf(ablauf);
        text = ablauf.text();
    }
    delete form2;
    delete form1;
    Form1 = nullptr;
    Form2 = nullptr;
    return text;
}

} // namespace rechnolo
