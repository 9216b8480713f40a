// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/pdftool.h"

#include "qtstart/qtstart.h"
#include "sheet/worksheet.h"

#include <QFont>
#include <QFontInfo>

namespace tools {

PdfPainting::PdfPainting(const cli::CommandLine& line, char** argv) {
    // Qt reads this while the application is being constructed, so it must be set before then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    {
        runtime::QtStart quietly;
        // QApplication keeps a reference to the count, so it gets the member, not a local.
        app_.emplace(argc_, argv);
    }
    const QString wanted = QString::fromLatin1(rechnolo::sheet::fontFamily);
    // QFontInfo names the font Qt really matched, so a substitute shows as a different family.
    const QString found = QFontInfo(QFont(wanted)).family();
    if (found != wanted)
        line.complain(QStringLiteral("Schrift %1 nicht gefunden (Paket fonts-liberation2), nehme %2")
                          .arg(wanted, found));
}

} // namespace tools
