// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Scripted pupils on the pupil's window, and the trace of what the window shows after every step
// (pupil/spur.h). The same file is built once for each backend of the form library: spur-headless
// needs no display, spur-desktop runs the Qt Widgets window on the display it is given. Their
// traces of one script must be the same line for line (tests/spur_test.cpp).
//   spur-headless --liste          the scripts' names
//   spur-headless NAME...          the trace of each script, one after the other
//   spur-headless --ohne TEXT NAME  the headless backend leaves the first caption change to
//                                   TEXT unshown: a fault, to see a comparison of traces bite
// VCL_RANDSEED picks the tasks; without it the seed is 1, so that both backends draw the same.
#include "pupil/spur.h"
#include "pupil/pupil.h"
#include "state/state.h"
#include "tasks/loesungsweg.h"
#include "tasks/sheetcode.h"
#include "ui/einstellungen.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "vcl/application.h"
#include "vcl/peer.h"
#ifdef RECHNOLO_SPUR_HEADLESS
#include "vcl/headless/headless.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace rechnolo;

namespace {

// One pupil at the window, each step traced.
class Ablauf {
  public:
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
        const tasks::Rechnung rechnung(form1_.aufgabe[zeilennr]->caption());
        const auto wert = rechnung.fehlerWert(regel);
        if (wert && *wert != rechnung.value())
            antwort(std::to_string(*wert), regel);
        else
            richtig();
    }
    void leer() {
        pupil_.press(form1_.fertig);
        schritt("fertig ohne Antwort");
    }
    void taste(vcl::WORD key, vcl::TShiftState shift, const std::string& name) {
        form1_.peer().key(key, shift);
        schritt("Taste " + name);
    }
    // Typed into the control that has the focus.
    void tippe(const std::string& text) {
        if (vcl::TControl* c = form1_.ActiveControl()) c->peer().type(text);
        schritt("getippt " + text);
    }
    void druecke(vcl::TControl* c, const std::string& name) {
        c->peer().press();
        schritt("gedrückt " + name);
    }

    TForm1& form() { return form1_; }
    const std::string& text() const { return spur_.text(); }

  private:
    void schritt(const std::string& was) {
        app_.ProcessMessages();
        spur_.schritt(was);
    }

    vcl::TApplication& app_;
    TForm1& form1_;
    Pupil pupil_;
    Spur spur_;
};

struct Skript {
    const char* name;
    Einstellungen einstellungen;
    std::function<void(Ablauf&)> ablauf;
};

Einstellungen mit(bool loesungsweg, bool gezielt, std::optional<tasks::SheetCode> blatt = {}) {
    Einstellungen e;
    e.loesungsweg = loesungsweg;
    e.gezielt = gezielt;
    e.blatt = blatt;
    return e;
}

// A sheet of five tasks of the second box.
const tasks::SheetCode blattCode{2, 5, 4711, 1};

const std::vector<Skript>& skripte() {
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
             for (int i = 0; i < 14; ++i)
                 a.mitRegel("minus-mal-minus");
             for (int i = 0; i < 8; ++i)
                 a.richtig();
         }},
        {"blatt",
         {},
         [](Ablauf& a) {
             a.taste(vcl::VK_F1 + 1, 0, "F2");
             a.tippe("XXXX");
             a.taste(vcl::VK_RETURN, 0, "Enter"); // refused in German
             a.tippe(tasks::formatCode(blattCode));
             a.taste(vcl::VK_RETURN, 0, "Enter");
             a.start();
             a.richtig();
             a.falsch();
             a.richtig();
             a.richtig();
             a.falsch(); // the sheet is done: its sentence and the result code
             a.taste('C', vcl::ssCtrl, "Strg+C");
             a.taste(vcl::VK_ESCAPE, 0, "Escape");
             a.taste(vcl::VK_F1 + 2, 0, "F3");
             a.richtig();
         }},
        {"blatt-von-der-kommandozeile", mit(true, true, blattCode),
         [](Ablauf& a) {
             a.kaestchen(1);
             a.start();
             for (int i = 0; i < 5; ++i)
                 a.mitRegel("links-nach-rechts");
             a.richtig();
         }},
    };
    return alle;
}

std::string spur(vcl::TApplication& app, const Skript& skript) {
    resetLoadState();
    TForm1* form1 = new TForm1(skript.einstellungen);
    TForm2* form2 = new TForm2();
    Form1 = form1;
    Form2 = form2;
    std::string text;
    {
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

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("VCL_RANDSEED")) setenv("VCL_RANDSEED", "1", 1);
    std::vector<std::string> namen(argv + 1, argv + argc);
    if (namen.size() == 1 && namen[0] == "--liste") {
        for (const Skript& s : skripte())
            std::printf("%s\n", s.name);
        return 0;
    }
    if (namen.size() >= 2 && namen[0] == "--ohne") {
#ifdef RECHNOLO_SPUR_HEADLESS
        vcl::headless::dropCaptionChange(namen[1]);
        namen.erase(namen.begin(), namen.begin() + 2);
#else
        std::fprintf(stderr, "spur: --ohne gibt es nur ohne Bildschirm (spur-headless)\n");
        return 2;
#endif
    }
    int argc0 = 1;
    vcl::TApplication app(argc0, argv);
    app.Initialize();
    int status = 0;
    for (const std::string& name : namen) {
        const Skript* skript = nullptr;
        for (const Skript& s : skripte())
            if (name == s.name) skript = &s;
        if (!skript) {
            std::fprintf(stderr, "spur: kein Skript namens „%s“ (--liste nennt sie)\n",
                         name.c_str());
            status = 2;
            continue;
        }
        const std::string text = spur(app, *skript);
        std::printf("## %s\n%s", skript->name, text.c_str());
    }
    return status;
}
