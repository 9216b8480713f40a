// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The words of pasted text that may make up a code, shared by finding codes and reading them.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace rechnolo::tasks::klasse::intern {

// A character of the codes' alphabet, in either case.
bool isCodeCharacter(QChar c);

// The code characters in the text.
int compactLength(const QString& text);

// Code words next to each other in one field of a line.
struct Run {
    QStringList words;
    QString text() const { return words.join(QLatin1Char(' ')); }
};

} // namespace rechnolo::tasks::klasse::intern
