// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The scripted pupils of pupil/skripte.h and their traces. The same file is built once for each
// backend of the form library: spur-headless needs no display, spur-desktop runs the Qt Widgets
// window on the display it is given. Their traces of one script must be the same line for line
// (tests/spur_test.cpp).
//   spur-headless --liste          the scripts' names
//   spur-headless NAME...          the trace of each script, one after the other
//   spur-headless --ohne TEXT NAME  the headless backend leaves the first caption change to
//                                   TEXT unshown: a fault, to see a comparison of traces bite
// VCL_RANDSEED picks the tasks; without it the seed is 1, so that both backends draw the same.
#include "pupil/skripte.h"
#include "vcl/application.h"
#ifdef RECHNOLO_SPUR_HEADLESS
#include "vcl/headless/headless.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace rechnolo;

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
        const Skript* skript = skriptNamens(name);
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
