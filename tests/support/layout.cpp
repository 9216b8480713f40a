// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout.h"

#include "test_support.h"

#include <QFile>
#include <QHash>
#include <gtest/gtest.h>

namespace testsupport {

namespace {

const QHash<QString, QRect>& places() {
    // Read and parsed once, on the first call. If the file can't be opened the table stays empty
    // for the whole run, and each lookup through place() then fails its test.
    static const QHash<QString, QRect> read = [] {
        QHash<QString, QRect> found;
        QFile file(sourcePath(QStringLiteral("tests/support/window-layout.txt")));
        if (!file.open(QIODevice::ReadOnly)) return found;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            const QStringList fields = line.simplified().split(QLatin1Char(' '));
            if (line.startsWith(QLatin1Char('#')) || fields.size() != 5) continue;
            int numbers[4];
            bool ok = true;
            // Stops at the first field that is no integer; going on would let a later good number
            // set ok back to true and admit the line.
            for (int i = 0; i < 4 && ok; ++i)
                numbers[i] = fields[i + 1].toInt(&ok);
            if (ok) found.insert(fields[0], QRect(numbers[0], numbers[1], numbers[2], numbers[3]));
        }
        return found;
    }();
    return read;
}

} // namespace

QRect place(const char* name) {
    const auto it = places().constFind(QString::fromLatin1(name));
    if (it != places().constEnd()) return *it;
    ADD_FAILURE() << "window-layout.txt names no place " << name;
    return {};
}

QRect place(const char* name, int row) {
    // Rows count from 1: row 1 stays put, row 3 moves down by two steps. Only the y of "row-step"
    // is used.
    return place(name).translated(0, place("row-step").y() * (row - 1));
}

} // namespace testsupport
