// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Pasting with nothing to paste, on the real program under an X server: a fresh server owns
// no clipboard and no selection, as a desktop right after login. Ctrl+V, Shift+Insert and the
// middle button go into every memo on the window and into the open answer field; the
// program keeps running, and "Ende" still ends it normally.
#include "xvfb.h"

#include <gtest/gtest.h>

namespace {

// Client points inside each text control, clear of the check boxes that stand on the memos.
struct Target {
    const char* name;
    QPoint at;
};
const Target memos[] = {
    {"Aufgabenwahl", QPoint(880, 80)},
    {"nur positive Zahlen", QPoint(880, 150)},
    {"mit negativen Zahlen", QPoint(880, 320)},
};
const Target answerField{"the answer field of row 1", QPoint(500, 67)};
const QPoint checkBox1(752, 243);
const QPoint startButton(780, 380);
const QPoint endeButton(892, 516);

class XvfbPasteTest : public testsupport::XvfbTest {
  protected:
    // Each way of pasting into the control at the point; stops at the first that ends the
    // program. Each clicks a few pixels apart: xdotool waits for the pointer to move.
    void pasteEveryWay(const Target& target) {
        struct Way {
            const char* name;
            std::function<bool()> act;
        };
        const Way ways[] = {
            {"Ctrl+V", [&] { return click(target.at) && server.key(QStringLiteral("ctrl+v")); }},
            {"Shift+Insert",
             [&] {
                 return click(target.at + QPoint(4, 0)) &&
                        server.key(QStringLiteral("shift+Insert"));
             }},
            {"the middle button", [&] { return click(target.at + QPoint(8, 0), 2); }},
        };
        for (const Way& way : ways) {
            ASSERT_TRUE(way.act()) << "xdotool failed for " << way.name;
            // A crash shows at once; a program still there after the wait survived.
            ASSERT_FALSE(program->waitForExit(400))
                << way.name << " into " << target.name << " ended the program: "
                << (program->exitStatus() == QProcess::CrashExit ? "crashed, signal "
                                                                 : "exit status ")
                << program->exitCode();
        }
    }
};

TEST_F(XvfbPasteTest, NothingToPasteIntoMemosAndTheAnswerFieldKeepsTheProgramRunning) {
    ASSERT_TRUE(launch());

    for (const Target& memo : memos)
        ASSERT_NO_FATAL_FAILURE(pasteEveryWay(memo));

    // Open row 1, so that its answer field is shown.
    ASSERT_TRUE(click(checkBox1));
    ASSERT_TRUE(click(startButton));
    // Shown once its inside is all white.
    const QRect inside(476, 58, 48, 18);
    QImage screen;
    ASSERT_TRUE(server.waitForScreen(
        [&](const QImage& image) {
            return pixels(image).count(inside, 0xFFFFFF) == inside.width() * inside.height();
        },
        &screen))
        << "the answer field of row 1 did not show";
    ASSERT_NO_FATAL_FAILURE(pasteEveryWay(answerField));

    ASSERT_TRUE(click(endeButton));
    expectCleanExit("Ende was clicked");
}

} // namespace
