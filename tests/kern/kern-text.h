// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the golden vectors and the side-by-side benchmark share: text into and out of the core
// layers, and a made-up class's result codes. Both are built natively and for WebAssembly from
// the same files; the parts of a layer are there when the build has it (RECHNOLO_KERN_<LAYER>).
#pragma once

#ifdef RECHNOLO_KERN_KLASSE
#include "tasks/loesungsweg.h"
#include "tasks/resultcode.h"
#include "tasks/sheetcode.h"
#endif

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>


namespace kern {

// Text into and out of the core: UTF-8 in std::string.
struct Utf8 {
    std::string s;
    operator const std::string&() const { return s; }
    operator std::string_view() const { return s; }
};
inline std::string text(const std::string& s) {
    return s;
}
inline std::string text(const std::vector<std::string>& list) {
    std::string s;
    for (const std::string& item : list)
        s += (s.empty() ? "" : " | ") + item;
    return s;
}

#ifdef RECHNOLO_KERN_KLASSE
// A class of pupils, one a variant of a class set, each answering some tasks by a wrong rule or
// off by one, diagnosed as the window would: their result codes, and the table of names and
// codes a teacher pastes.
struct Klasse {
    std::vector<std::string> codes;
    std::string tabelle;
};
inline Klasse klasse(const rechnolo::tasks::SheetCode& satz, int schuelerZahl) {
    using namespace rechnolo::tasks;
    const auto varianten = drawVariants(satz, schuelerZahl);
    const auto& ids = fehlerIds();
    const char* const namen[] = {"Ali",  "Bärbel", "Chloé",  "Dörte",
                                 "Emil", "Fatma",  "Gülşen", "Hans"};
    Klasse k;
    k.tabelle = "Name;Code\n";
    for (int p = 0; p < schuelerZahl; ++p) {
        const auto& aufgaben = varianten[std::size_t(p)];
        std::vector<TaskResult> ergebnisse;
        for (std::size_t i = 0; i < aufgaben.size(); ++i) {
            const Rechnung r(Utf8{text(aufgaben[i].text)});
            std::optional<std::int64_t> antwort;
            if ((p + int(i)) % 3 == 0)
                antwort = r.fehlerWert(ids[std::size_t(p * 7 + int(i)) % ids.size()]);
            if (!antwort && (p + int(i)) % 5 == 0) antwort = r.value() + 1;
            ergebnisse.push_back(antwort ? taskResult(r.diagnose(Utf8{std::to_string(*antwort)}))
                                         : TaskResult{});
        }
        k.codes.push_back(
            text(formatResultCode({satz.box, satz.count, satz.seed, p}, aufgaben, ergebnisse)));
        k.tabelle += std::string(namen[p % 8]) + " " + std::to_string(p / 8 + 1) + ";" +
                     k.codes.back() + "\n";
    }
    return k;
}
#endif

} // namespace kern
