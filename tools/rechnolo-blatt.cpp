// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes a worksheet for a class to print: A4 pages in German with generated tasks and room for
// the answers, then, from a new page, the answer key.
//   rechnolo-blatt --box none|1|2|3|4 [--count N] [--seed S] [--loesungsweg] --out FILE.pdf
//   rechnolo-blatt --version
// N is 1..200 (20 unless given) and S defaults to the clock; the sheet shows it as "Startwert".
// With --loesungsweg the answer key shows each task's worked solution under its value. The
// tasks are exactly the ones rechnolo-terms prints for the same box, count and seed, in the same
// order and written as a task row shows them. Bad arguments or an output file that cannot be
// written give a message on stderr and status 2, and leave no file behind.
#include "notice/licence.h"
#include "sheet/worksheet.h"

#include <QByteArray>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QString>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>

#ifndef RECHNOLO_VERSION
#error "RECHNOLO_VERSION must be defined by the build"
#endif

namespace {

constexpr int defaultCount = 20;
constexpr int maxCount = 200;

const char usage[] =
    "usage: rechnolo-blatt --box none|1|2|3|4 [--count N] [--seed S] [--loesungsweg]\n"
    "                      --out FILE.pdf\n"
    "       rechnolo-blatt --version\n"
    "  --box    the difficulty box: 1 leicht, 2 schwerer, 3 noch schwerer (all with negative\n"
    "           numbers), 4 nur positive Zahlen, none for no box ticked\n"
    "  --count  tasks on the sheet, 1 to 200 (default 20)\n"
    "  --seed   the \"Startwert\" printed on the sheet (default: taken from the clock)\n"
    "  --loesungsweg  the answer key shows the steps of each task under its value\n"
    "  --out    the PDF file to write\n";

struct Options {
    std::array<bool, 4> boxes{};
    int count = defaultCount;
    std::uint32_t seed = 0;
    bool haveSeed = false;
    bool workedSolutions = false;
    QByteArray out;
    bool showVersion = false;
};

// Parses the arguments; on a mistake returns false with the reason in `error`.
bool parse(int argc, char** argv, Options& options, QByteArray& error) {
    bool haveBox = false, haveCount = false, haveOut = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray name = argv[i];
        if (name == "--version") {
            options.showVersion = true;
            continue;
        }
        if (name == "--loesungsweg") {
            if (options.workedSolutions) {
                error = name + " given twice";
                return false;
            }
            options.workedSolutions = true;
            continue;
        }
        const bool known =
            name == "--box" || name == "--count" || name == "--seed" || name == "--out";
        if (!known) {
            error = "unknown argument \"" + name + "\"";
            return false;
        }
        if (i + 1 == argc) {
            error = name + " needs a value";
            return false;
        }
        const QByteArray value = argv[++i];
        bool ok = false;
        if ((name == "--box" && haveBox) || (name == "--count" && haveCount) ||
            (name == "--seed" && options.haveSeed) || (name == "--out" && haveOut)) {
            error = name + " given twice";
            return false;
        }
        if (name == "--box") {
            if (value != "none") {
                const int box = value.toInt(&ok);
                if (!ok || box < 1 || box > 4 || value != QByteArray::number(box)) {
                    error = "--box must be none, 1, 2, 3 or 4, not \"" + value + "\"";
                    return false;
                }
                options.boxes[box - 1] = true;
            }
            haveBox = true;
        } else if (name == "--count") {
            const int count = value.toInt(&ok);
            if (!ok || count < 1 || count > maxCount || value != QByteArray::number(count)) {
                error = "--count must be a whole number from 1 to 200, not \"" + value + "\"";
                return false;
            }
            options.count = count;
            haveCount = true;
        } else if (name == "--seed") {
            options.seed = value.toUInt(&ok);
            if (!ok) {
                error = "--seed must be a whole number from 0 to 4294967295, not \"" + value + "\"";
                return false;
            }
            options.haveSeed = true;
        } else {
            if (value.isEmpty()) {
                error = "--out needs a file name";
                return false;
            }
            options.out = value;
            haveOut = true;
        }
    }
    if (options.showVersion) return true;
    if (!haveBox) {
        error = "--box is missing";
        return false;
    }
    if (!haveOut) {
        error = "--out is missing";
        return false;
    }
    return true;
}

std::uint32_t clockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(now ^ (now >> 32));
}

int fail(const QByteArray& message) {
    std::fputs(("rechnolo-blatt: " + message + '\n').constData(), stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    QByteArray error;
    if (!parse(argc, argv, options, error)) {
        std::fputs(("rechnolo-blatt: " + error + '\n').constData(), stderr);
        std::fputs(usage, stderr);
        return 2;
    }
    if (options.showVersion) {
        std::fputs("rechnolo-blatt " RECHNOLO_VERSION "\n", stdout);
        std::fputs(rechnolo::licenceNotice, stdout);
        return 0;
    }
    if (!options.haveSeed) options.seed = clockSeed();

    // The sheet appears under its name only when complete; a failed run leaves nothing behind.
    QSaveFile file(QString::fromLocal8Bit(options.out));
    if (!file.open(QIODevice::WriteOnly))
        return fail("cannot write " + options.out + ": " + file.errorString().toLocal8Bit());

    // Fonts need a GUI application, but the sheet is never shown, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    using namespace rechnolo::sheet;
    const QString wanted = QString::fromLatin1(fontFamily);
    const QString found = QFontInfo(QFont(wanted)).family();
    if (found != wanted)
        std::fputs(("rechnolo-blatt: font " + wanted +
                    " not found (package fonts-liberation2), "
                    "using " +
                    found + '\n')
                       .toLocal8Bit()
                       .constData(),
                   stderr);

    Worksheet sheet;
    sheet.difficulty = difficultyText(options.boxes);
    sheet.seed = options.seed;
    sheet.tasks = drawTasks(options.boxes, options.seed, options.count);
    sheet.workedSolutions = options.workedSolutions;
    if (!writePdf(file, sheet)) {
        file.cancelWriting();
        return fail("cannot write " + options.out);
    }
    if (!file.commit())
        return fail("cannot write " + options.out + ": " + file.errorString().toLocal8Bit());
    return 0;
}
