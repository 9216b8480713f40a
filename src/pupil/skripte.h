// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Scripted pupils on the pupil's window, and the trace of what the window shows after every step
// (pupil/spur.h). One table for every backend: tools/spur.cpp runs it on the headless and the
// desktop backend, the browser's module (src/webstart) on the page, so that their traces of one
// script can be compared line by line.
#pragma once

#include "ui/einstellungen.h"

#include <functional>
#include <string>
#include <vector>

namespace vcl {
class TApplication;
}

namespace rechnolo {

class Ablauf;

struct Skript {
    const char* name;
    Einstellungen einstellungen;
    std::function<void(Ablauf&)> ablauf;
};

// All scripts, in the order --liste names them.
const std::vector<Skript>& skripte();
// The script of that name, or null.
const Skript* skriptNamens(const std::string& name);
// Opens the pupil's two windows with the script's settings, runs it, closes them again, and
// returns the trace. The seed of the tasks is the caller's (VCL_RANDSEED).
std::string spur(vcl::TApplication& app, const Skript& skript);

} // namespace rechnolo
