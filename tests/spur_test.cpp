// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// One table of scripted pupils (tools/spur.cpp): each gives the same trace of what the window
// shows on the headless backend, with no display, as on the desktop's Qt Widgets backend through
// an X server. A difference is reported with the step it came in and both lines.
#include "run.h"
#include "xvfb.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace testsupport;

std::vector<std::string> zeilen(const QByteArray& text) {
    std::vector<std::string> z;
    std::istringstream in(text.toStdString());
    for (std::string line; std::getline(in, line);)
        z.push_back(line);
    return z;
}

// Empty when the traces agree; else where they part first.
std::string unterschied(const QByteArray& headless, const QByteArray& desktop) {
    const auto h = zeilen(headless);
    const auto d = zeilen(desktop);
    std::string schritt = "(vor dem ersten Schritt)";
    for (std::size_t i = 0; i < std::max(h.size(), d.size()); ++i) {
        const std::string a = i < h.size() ? h[i] : "(Ende)";
        const std::string b = i < d.size() ? d[i] : "(Ende)";
        if (a == b) {
            if (a.rfind("# ", 0) == 0) schritt = a;
            continue;
        }
        return "Zeile " + std::to_string(i + 1) + ", nach " + schritt +
               ":\n  ohne Bildschirm: " + a + "\n  Desktop:         " + b;
    }
    return {};
}

RunResult headless(const QStringList& arguments) {
    RunOptions options;
    options.withoutDisplay = true;
    options.timeoutMs = 60000;
    return run(binaryPath("spur-headless"), arguments, options);
}

// The desktop's trace of a script, run once per test program on a server of its own.
const RunResult& desktop(const std::string& skript) {
    static std::map<std::string, RunResult> traces;
    auto it = traces.find(skript);
    if (it != traces.end()) return it->second;
    XvfbServer server;
    RunResult result;
    if (server.ok())
        result = server.run(binaryPath("spur-desktop"), {QString::fromStdString(skript)}, 180000);
    else
        result.err = server.error().toUtf8();
    return traces.emplace(skript, result).first->second;
}

class Spur : public ::testing::TestWithParam<const char*> {};

TEST_P(Spur, IsTheSameOnTheHeadlessBackendAsOnTheDesktop) {
    const RunResult h = headless({GetParam()});
    ASSERT_TRUE(h.ok()) << h.describe();
    const RunResult& d = desktop(GetParam());
    ASSERT_TRUE(d.ok()) << d.describe();
    // A trace of nothing would agree with anything.
    ASSERT_GT(zeilen(h.out).size(), 50u);
    EXPECT_EQ(unterschied(h.out, d.out), "");
}

// Every script of the tool is in the table, so a new one cannot be left out of the comparison.
TEST(SpurSkripte, AreAllCompared) {
    const RunResult liste = headless({"--liste"});
    ASSERT_TRUE(liste.ok()) << liste.describe();
    std::vector<std::string> verglichen;
    for (const char* name : {"jedes-kaestchen", "ring", "loesungsweg", "gezielt", "blatt",
                             "blatt-von-der-kommandozeile"})
        verglichen.emplace_back(name);
    EXPECT_EQ(zeilen(liste.out), verglichen);
}

INSTANTIATE_TEST_SUITE_P(Skripte, Spur,
                         ::testing::Values("jedes-kaestchen", "ring", "loesungsweg", "gezielt",
                                           "blatt", "blatt-von-der-kommandozeile"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

// The comparison bites: a headless backend that leaves one caption change unshown (the first
// verdict "richtig") gives a trace that differs from the desktop's at that row's verdict.
TEST(SpurVergleich, FailsWhenTheHeadlessBackendDropsOneCaptionChange) {
    const RunResult h = headless({"--ohne", "richtig", "jedes-kaestchen"});
    ASSERT_TRUE(h.ok()) << h.describe();
    const RunResult& d = desktop("jedes-kaestchen");
    ASSERT_TRUE(d.ok()) << d.describe();
    const std::string u = unterschied(h.out, d.out);
    EXPECT_NE(u.find("Form1.bewertung[1] sichtbar text=\"\""), std::string::npos) << u;
    EXPECT_NE(u.find("Form1.bewertung[1] sichtbar text=\"richtig\""), std::string::npos) << u;
}

} // namespace
