// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints generated tasks for checking the task generator outside the window:
//   rechnolo-terms --box none|1|2|3|4 --count N --seed S
// Each line is the term text as a row shows it (UTF-8), a tab and the term's value. The tasks are
// drawn exactly as the program draws them for a row with that box ticked.
#include "tasks/terms.h"
#include "vcl/runtime.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdio>
#include <optional>

namespace {

struct Options {
    std::array<bool, 4> boxes{};
    qint64 count = 0;
    std::uint32_t seed = 0;
};

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    bool haveBox = false, haveCount = false, haveSeed = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray name = argv[i];
        if (i + 1 == argc) return std::nullopt;
        const QByteArray value = argv[++i];
        bool ok = false;
        if (name == "--box" && !haveBox) {
            if (value != "none") {
                const int box = value.toInt(&ok);
                if (!ok || box < 1 || box > 4 || value != QByteArray::number(box))
                    return std::nullopt;
                options.boxes[box - 1] = true;
            }
            haveBox = true;
        } else if (name == "--count" && !haveCount) {
            options.count = value.toLongLong(&ok);
            if (!ok || options.count < 0) return std::nullopt;
            haveCount = true;
        } else if (name == "--seed" && !haveSeed) {
            options.seed = value.toUInt(&ok);
            if (!ok) return std::nullopt;
            haveSeed = true;
        } else {
            return std::nullopt;
        }
    }
    if (!haveBox || !haveCount || !haveSeed) return std::nullopt;
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::fputs("usage: rechnolo-terms --box none|1|2|3|4 --count N --seed S\n", stderr);
        return 2;
    }

    using namespace rechnolo::tasks;
    vcl::RandSeed(options->seed);
    for (qint64 i = 0; i < options->count; ++i) {
        const Term term = nextTask(options->boxes);
        const QByteArray line = term.text.toUtf8() + '\t' + QByteArray::number(term.value) + '\n';
        std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
