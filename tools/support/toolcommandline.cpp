// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolcommandline.h"

namespace tools {

// Shared pieces of the tools' command lines: an option is declared before the line is read, and
// the handle it returns later fetches the value to check.
bool readOutputFolder(ToolCommandLine& line, const QStringList& arguments, QDir& folder,
                      int& status) {
    line.expectArguments(1, 1);
    if (!line.read(arguments, status)) return false;
    folder = QDir(line.arguments().first());
    // mkpath also makes missing parents and succeeds when the folder already exists, so a repeated
    // run passes.
    if (QDir().mkpath(folder.path())) return true;
    line.complain(QStringLiteral("kann den Ordner %1 nicht anlegen").arg(folder.path()));
    status = 1;
    return false;
}

cli::Option addBoxOption(ToolCommandLine& line, bool required) {
    return line.addOption(
        QStringLiteral("box"), QStringLiteral("B"),
        QStringLiteral("die Schwierigkeit: 1 leicht, 2 schwerer, 3 noch schwerer (mit negativen\n"
                       "Zahlen), 4 nur positive Zahlen, none für kein Kästchen"),
        required);
}

bool readBox(const ToolCommandLine& line, cli::Option option, std::array<bool, 4>& boxes) {
    const QString text = line.value(option);
    // Leaves boxes untouched, so the caller must pass them in all false.
    if (text == QLatin1String("none")) return true;
    bool ok = false;
    const int box = text.toInt(&ok);
    // Writing the number back rejects spellings toInt accepts: "02" gives 2, whose text "2"
    // differs.
    if (!ok || box < 1 || box > 4 || text != QString::number(box)) {
        line.refuse(
            QStringLiteral("--box muss none, 1, 2, 3 oder 4 sein, nicht %1").arg(QStringLiteral("»%1«").arg(text)));
        return false;
    }
    boxes = rechnolo::tasks::boxesOf(box);
    return true;
}

} // namespace tools
