// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The engine reads UTF-8 on its own; what it makes of any character and of any bytes must be
// what Qt's reading made of them: every character of the Basic Multilingual Plane in a term, and
// random bytes in a line of rechnolo-weg.
#include "runtime/runtime.h"
#include "tasks/loesungsweg.h"
#include "tasks/wegzeile.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QChar>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <string>

using namespace rechnolo;
using namespace rechnolo::tasks;

namespace {

// "1 + c" for each character c: a digit of any script is read as that digit, any other
// character is named with its place, or, where it cannot be shown, only its place is named;
// a text of blanks alone is empty.
TEST(Zeichen, EveryCharacterOfTheBasicPlaneIsToldApartAsQtDid) {
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const QChar q(static_cast<char16_t>(c));
        if (c == U' ' || c == U'(' || c == U'+' || c == U'-' || c == U'*' || c == 0xB7 ||
            c == 0xD7)
            continue;
        const QString text = QStringLiteral("1 + ") + q;
        const Rechnung r(text.toStdString());
        const QString error = QString::fromStdString(r.error());
        const auto where = [&] { return "U+" + QString::number(c, 16).toStdString(); };
        if (q.isDigit()) {
            EXPECT_TRUE(r.error().empty()) << where();
            EXPECT_EQ(r.value(), 1 + q.digitValue()) << where();
        } else if (c == U')') {
            EXPECT_EQ(error, QStringLiteral("An Stelle 5 fehlt eine Zahl oder eine Klammer."));
        } else if (!q.isPrint() || c == U'\t') {
            EXPECT_EQ(error, QStringLiteral("An Stelle 5 steht ein Zeichen, das nicht in einen "
                                            "Term gehört."))
                << where();
        } else {
            EXPECT_EQ(error, QStringLiteral("Das Zeichen „") + q +
                                 QStringLiteral("“ an Stelle 5 gehört nicht in einen Term."))
                << where();
        }
        const bool empty = Rechnung(QString(3, q).toStdString()).error() == "Der Term ist leer.";
        EXPECT_EQ(empty, q.isSpace()) << where();
    }
    // Beyond the plane a character counts twice, as it always did, and is never shown.
    const Rechnung far("𝟙 + (1");
    EXPECT_EQ(far.error(), "An Stelle 1 steht ein Zeichen, das nicht in einen Term gehört.");
    EXPECT_EQ(Rechnung("1 + (𝟙").error(),
              "An Stelle 6 steht ein Zeichen, das nicht in einen Term gehört.");
    EXPECT_EQ(Rechnung("(2 · 😀) + 1").error(),
              "An Stelle 6 steht ein Zeichen, das nicht in einen Term gehört.");
}

// Random lines of bytes, mostly not UTF-8: the term rechnolo-weg names is what Qt read from
// them, and the line is valid JSON.
TEST(Zeichen, StrayBytesAreReadAsQtReadThem) {
    runtime::RandSeed(17);
    const char pieces[] = {'1', ' ', '+', '\x80', '\xBF', '\xC0', '\xC2', '\xC3', '\xDF', '\xE0',
                           '\xED', '\xEF', '\xBB', '\xF0', '\xF4', '\x90', '\x9F', '\xA0', '\xF8',
                           '\xFF', '"', '\\', '\x01', '\x7F'};
    for (int i = 0; i < 20000; ++i) {
        QByteArray bytes;
        if (i % 7 == 0) bytes = "\xEF\xBB\xBF"; // a byte order mark first
        const int length = runtime::Random(12);
        for (int k = 0; k < length; ++k)
            bytes += pieces[runtime::Random(static_cast<int>(sizeof pieces))];
        const std::string line = wegzeile(std::string_view(bytes.constData(),
                                                           static_cast<std::size_t>(bytes.size())));
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << line;
        EXPECT_EQ(doc.object().value("term").toString(), QString::fromUtf8(bytes))
            << bytes.toHex().toStdString();
    }
}

} // namespace
