// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Rechnolo in the browser: the module the page (web/rechnolo.js) loads. It is a reactor: the page
// calls start once, with what its address asks for after the "#" (blatt=CODE, gezielt,
// loesungsweg, joined by "&"), then the form library's backend (vcl/web) receives the pupil's
// events. schritt and spur give the trace of what the windows show (pupil/spur.h), step by step
// as the scripted pupils' traces are, so that a test in the browser can compare them; skript runs
// one of those scripted pupils (pupil/skripte.h) on the page itself, for the tests only.
#include "pupil/skripte.h"
#include "pupil/spur.h"
#include "state/state.h"
#include "tasks/sheetcode.h"
#include "ui/einstellungen.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "vcl/application.h"
#include "vcl/web/web.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#define RECHNOLO_IMPORT(name) __attribute__((import_module("rechnolo"), import_name(#name)))
#define RECHNOLO_EXPORT(name) __attribute__((export_name(#name)))

extern "C" {
// The page shows a sentence instead of the board: the address asked for what cannot be.
RECHNOLO_IMPORT(refuse) void jsRefuse(const char* text, int length);
}

using namespace rechnolo;

namespace {

std::unique_ptr<vcl::TApplication> application;
std::unique_ptr<Spur> seitenSpur;
// The trace's first step, "offen", is still to be taken: after the board is painted, before
// anything else happens to the windows. Taking it reads every control and pixel, which held the
// first picture back by a good part of the start.
bool offenAusstehend = false;
std::string ausgabe;

void offenNachholen() {
    if (!offenAusstehend || !seitenSpur) return;
    offenAusstehend = false;
    seitenSpur->schritt("offen");
}

// "%C3%A4" and the like, as a browser leaves a typed address's fragment.
std::string decoded(std::string_view text) {
    std::string out;
    const auto hex = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() + 0 && hex(text[i + 1]) >= 0 &&
            hex(text[i + 2]) >= 0) {
            out += char(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else if (text[i] == '+') {
            out += ' ';
        } else {
            out += text[i];
        }
    }
    return out;
}

// The settings the fragment asks for, as the desktop's command line gives them; a wrong code is
// refused in the words the desktop refuses it in.
bool einstellungenAus(std::string_view fragment, Einstellungen& e) {
    if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
    while (!fragment.empty()) {
        const std::size_t amp = fragment.find('&');
        const std::string_view teil = fragment.substr(0, amp);
        fragment = amp == std::string_view::npos ? std::string_view() : fragment.substr(amp + 1);
        const std::size_t gleich = teil.find('=');
        const std::string_view name = teil.substr(0, gleich);
        if (name == "gezielt") {
            e.gezielt = true;
        } else if (name == "loesungsweg") {
            e.loesungsweg = true;
        } else if (name == "blatt") {
            const std::string code =
                gleich == std::string_view::npos ? std::string() : decoded(teil.substr(gleich + 1));
            const tasks::CodeReading reading = tasks::readCode(code);
            if (!reading.code) {
                jsRefuse(reading.problem.data(), int(reading.problem.size()));
                return false;
            }
            e.blatt = reading.code;
        }
        // Anything else in the fragment belongs to no one here and is passed over.
    }
    return true;
}

} // namespace

extern "C" {

// Opens the pupil's window; 0, or 2 when the address asked for a wrong code.
RECHNOLO_EXPORT(start) int rechnoloStart(const char* fragment, int length) {
    if (application) return 0;
    Einstellungen e;
    if (!einstellungenAus(length > 0 ? std::string_view(fragment, std::size_t(length))
                                     : std::string_view(),
                          e))
        return 2;
    static int argc = 1;
    static char name[] = "rechnolo";
    static char* argv[] = {name, nullptr};
    application = std::make_unique<vcl::TApplication>(argc, argv);
    application->Initialize();
    resetLoadState();
    application->CreateForm(Form1, e);
    application->CreateForm(Form2);
    Form1->Show();
    seitenSpur = std::make_unique<Spur>(*Form1, *Form2);
    offenAusstehend = true;
    vcl::web::flush();
    return 0;
}

// The trace's first step, if not yet taken; the page calls it once the board is painted and
// before it hands the module anything the pupil does.
RECHNOLO_EXPORT(spur_oeffnen) void rechnoloSpurOeffnen() {
    offenNachholen();
}

// Records what changed since the last step under the step's name.
RECHNOLO_EXPORT(schritt) void rechnoloSchritt(const char* name, int length) {
    offenNachholen();
    if (seitenSpur)
        seitenSpur->schritt(length > 0 ? std::string(name, std::size_t(length)) : std::string());
}

// The trace so far (UTF-8); its length is spur_laenge's.
RECHNOLO_EXPORT(spur) const char* rechnoloSpur() {
    offenNachholen();
    ausgabe = seitenSpur ? seitenSpur->text() : std::string();
    return ausgabe.data();
}

RECHNOLO_EXPORT(spur_laenge) int rechnoloSpurLaenge() {
    return int(ausgabe.size());
}

// For tests only; the page's controls never call it: the scripted pupil of that name on the
// page, its windows in place of the page's own, and its trace, so that a test can compare it with
// the headless backend's. The seed is spur's, 1. An empty trace for a name no script has.
RECHNOLO_EXPORT(skript) const char* rechnoloSkript(const char* name, int length) {
    ausgabe.clear();
    const Skript* skript =
        skriptNamens(length > 0 ? std::string(name, std::size_t(length)) : std::string());
    if (!skript) return ausgabe.data();
    if (!application) {
        static int argc = 1;
        static char programm[] = "rechnolo";
        static char* argv[] = {programm, nullptr};
        application = std::make_unique<vcl::TApplication>(argc, argv);
        application->Initialize();
    }
    // The page's windows go, so that the script's first window is the main one, as natively.
    seitenSpur.reset();
    application->destroyForms();
    Form1 = nullptr;
    Form2 = nullptr;
    setenv("VCL_RANDSEED", "1", 1);
    ausgabe = rechnolo::spur(*application, *skript);
    vcl::web::flush();
    return ausgabe.data();
}
}
