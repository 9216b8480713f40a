// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The core reads text without Qt (tasks/zeichen.h); what it makes of any character and of any
// bytes must be what Qt made of them: the table of classes against QChar for every character of
// the plane, UTF-8 decoded as QString::fromUtf8 decodes it, blanks simplified as
// QString::simplified does, and each reader of text (the term reader, rechnolo-weg's lines,
// typed codes, names beside codes in pasted lists) as it read before.
#include "runtime/runtime.h"
#include "tasks/klasse.h"
#include "tasks/loesungsweg.h"
#include "tasks/resultcode.h"
#include "tasks/sheetcode.h"
#include "tasks/wegzeile.h"
#include "tasks/zeichen.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QChar>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

using namespace rechnolo;
using namespace rechnolo::tasks;

namespace {

std::u32string fromQt(const QString& text) {
    std::u32string out;
    for (const char32_t c : text.toUcs4())
        out += c;
    return out;
}

} // namespace

// A typed code and pasted text were read character by character with Qt's QChar: classes, a
// digit's value, and letters upper-cased by toUpper (a code's characters in either case).
TEST(Zeichen, ClassesAreQCharsForEveryCharacterOfThePlane) {
    const QString alphabet = QString::fromLatin1(codeAlphabet);
    for (char32_t u = 0; u <= 0xffff; ++u) {
        const QChar c(static_cast<char16_t>(u));
        const auto hex = [u] { return QString::number(u, 16).toStdString(); };
        ASSERT_EQ(zeichen::isLetter(u), c.isLetter()) << hex();
        ASSERT_EQ(zeichen::isLower(u), c.isLower()) << hex();
        ASSERT_EQ(zeichen::isUpper(u), c.isUpper()) << hex();
        ASSERT_EQ(zeichen::isDigit(u), c.isDigit()) << hex();
        ASSERT_EQ(zeichen::isSpace(u), c.isSpace()) << hex();
        ASSERT_EQ(zeichen::isPrint(u), c.isPrint()) << hex();
        ASSERT_EQ(zeichen::digitValue(u), c.isDigit() ? c.digitValue() : -1) << hex();
        const char16_t upper = c.toUpper().unicode();
        ASSERT_EQ(zeichen::upperAscii(u), upper < 128 ? char32_t(upper) : char32_t(0)) << hex();
        const bool inAlphabet =
            upper < 128 && upper != 0 &&
            std::string_view(codeAlphabet).find(static_cast<char>(upper)) != std::string_view::npos;
        const int digit = codeDigit(u);
        ASSERT_EQ(inAlphabet ? char32_t(upper) : char32_t(0),
                  digit >= 0 ? char32_t(codeAlphabet[digit]) : char32_t(0))
            << hex();
        if (u >= 0xD800 && u <= 0xDFFF) continue;
        ASSERT_EQ(codeDigit(u), alphabet.indexOf(c.toUpper())) << hex();
    }
    // Beyond the plane QString held two surrogates, which are of no class.
    for (const char32_t u : {0x10000u, 0x1D400u, 0x1F600u, 0x20000u, 0x10FFFFu}) {
        EXPECT_EQ(zeichen::klassen(u), 0u) << std::hex << std::uint32_t(u);
        EXPECT_FALSE(zeichen::isSpace(u)) << std::hex << std::uint32_t(u);
        EXPECT_EQ(zeichen::digitValue(u), -1) << std::hex << std::uint32_t(u);
        EXPECT_EQ(codeDigit(u), -1) << std::hex << std::uint32_t(u);
    }
}

// UTF-8 is taken a code point at a time; a byte that starts no well-formed character stands
// for U+FFFD alone, so the text after it is read on.
TEST(Zeichen, Utf8IsDecodedAndMalformedBytesStandForReplacement) {
    const struct {
        std::string text;
        std::vector<char32_t> points;
    } cases[] = {
        {"a\u00DF\u20AC\U0001F600", {U'a', 0xDF, 0x20AC, 0x1F600}},
        {"\xC3", {0xFFFD}},                                     // cut short
        {"\xC3(", {0xFFFD, U'('}},                              // no continuation
        {"\xC0\x80", {0xFFFD, 0xFFFD}},                         // overlong
        {"\xE0\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD}},             // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},             // a surrogate
        {"\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}}, // past U+10FFFF
        {"\x80x", {0xFFFD, U'x'}},
        {std::string("a\0b", 3), {U'a', 0, U'b'}}, // a NUL is a character, not the end
    };
    for (const auto& c : cases) {
        std::vector<char32_t> points;
        for (std::size_t at = 0; at < c.text.size();)
            points.push_back(zeichen::nextCodePoint(c.text, at));
        EXPECT_EQ(points, c.points) << c.text;
        // Character by character with its length, the same; the end is nothing.
        points.clear();
        for (std::size_t at = 0; at < c.text.size();) {
            const zeichen::Zeichen z = zeichen::bei(c.text, at);
            ASSERT_GT(z.bytes, 0) << c.text;
            points.push_back(z.c);
            at += static_cast<std::size_t>(z.bytes);
        }
        EXPECT_EQ(points, c.points) << c.text;
        EXPECT_EQ(zeichen::bei(c.text, c.text.size()).bytes, 0) << c.text;
    }
}

TEST(Zeichen, Utf8IsDecodedAsQtDecodesIt) {
    std::vector<std::string> inputs = {"",
                                       "Jürgen Größe",
                                       "\xef\xbb\xbf"
                                       "BOM",
                                       "😀 Emil",
                                       "\xff\xfe",
                                       "\xc3(",
                                       "\xe2\x82",
                                       "\xed\xa0\x80x",
                                       "\xf0\x9f\x98",
                                       "\xc0\x80",
                                       "\xe0\x80\x80",
                                       "\xf4\x90\x80\x80",
                                       "\xf0\x90\x80\x80",
                                       "a\x80z",
                                       "\xf8\x88\x80\x80\x80"};
    // Random bytes, most of them beyond ASCII, where the mistakes are.
    runtime::Generator random(38);
    for (int n = 0; n < 3000; ++n) {
        std::string bytes;
        const int length = random.below(12);
        for (int i = 0; i < length; ++i) {
            const int kind = random.below(4);
            bytes += static_cast<char>(kind == 0   ? random.below(128)
                                       : kind == 1 ? 0x80 + random.below(64)
                                                   : 0xc0 + random.below(64));
        }
        inputs.push_back(bytes);
    }
    for (const std::string& bytes : inputs) {
        const QString qt = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
        ASSERT_EQ(zeichen::decodeUtf8(bytes), fromQt(qt))
            << QByteArray::fromStdString(bytes).toHex().toStdString();
        ASSERT_EQ(zeichen::encodeUtf8(fromQt(qt)), qt.toStdString());
        // Kept whole, a byte order mark included; counted as QString counted.
        const std::string valid = zeichen::valid(bytes);
        const QByteArray raw = QByteArray::fromStdString(bytes);
        const QString kept = QString::fromUtf8("x" + raw).mid(1);
        ASSERT_EQ(valid, kept.toStdString()) << raw.toHex().toStdString();
        ASSERT_EQ(zeichen::utf16Length(valid), static_cast<std::size_t>(kept.size()));
    }
}

TEST(Zeichen, SimplifiedAndCutAsQStringDid) {
    const std::u32string pieces[] = {U" ", U"\t", U"\u00a0", U"\u2003", U"\u3000", U"\n",
                                     U"a", U"ö",  U"ß",      U"李",     U"\u200b", U"-"};
    runtime::Generator random(7);
    for (int n = 0; n < 2000; ++n) {
        std::u32string text;
        const int length = random.below(10);
        for (int i = 0; i < length; ++i)
            text += pieces[random.below(static_cast<int>(std::size(pieces)))];
        const QString qt = QString::fromStdString(zeichen::encodeUtf8(text));
        ASSERT_EQ(zeichen::simplified(zeichen::encodeUtf8(text)), qt.simplified().toStdString());
        ASSERT_EQ(zeichen::left(zeichen::encodeUtf8(text), 4), qt.left(4).toStdString());
    }
}

// Names in any script stay whole and are cut at 60 characters, not bytes; what lies beyond the
// plane never makes it into a name; control characters and odd blanks part words.
TEST(Zeichen, NamesBesideCodesInAnyScript) {
    const SheetCode sheet{2, 10, 2026, 1};
    const std::string code = formatResultCode(sheet, std::vector<TaskResult>(10));
    const std::string longName =
        "Anna-Lena Müller-Lüdenscheidt von und zu Hohenzollern-Sigmaringen";
    const struct {
        std::string line;
        std::string name;
    } cases[] = {
        {"Jürgen Größe\t" + code, "Jürgen Größe"},
        {"Мария Иванова;" + code + ";12.03.2026", "Мария Иванова"},
        {"李雷 " + code, "李雷"},
        {"😀 Emil 😀\t" + code, "Emil"},
        {"Zoë\u00a0Ünal\u2003\t" + code, "Zoë Ünal"},
        {"\x01Ida\x7f Ek\t" + code, "Ida Ek"},
        {longName + "\t" + code, "Anna-Lena Müller-Lüdenscheidt von und zu Hohenzollern-Sigmar"},
    };
    for (const auto& c : cases) {
        const std::vector<klasse::Fund> funde = klasse::findeCodes(c.line);
        ASSERT_EQ(funde.size(), 1u) << c.line;
        EXPECT_EQ(funde[0].text, code) << c.line;
        EXPECT_EQ(funde[0].name, c.name) << c.line;
    }
    // A code with an S, typed with the long s for it, reads as the code.
    SheetCode withS = sheet;
    std::string typed;
    for (withS.variant = 0; typed.find('S') == std::string::npos; ++withS.variant) {
        ASSERT_LT(withS.variant, maxVariants);
        typed = formatResultCode(withS, std::vector<TaskResult>(10));
    }
    --withS.variant;
    for (std::size_t at = typed.find('S'); at != std::string::npos; at = typed.find('S', at))
        typed.replace(at, 1, "ſ");
    const ResultReading reading = readResultCode(withS, typed);
    EXPECT_TRUE(reading.ok()) << typed << ": " << reading.problem;
    EXPECT_EQ(reading.variant, withS.variant);
}

// "1 + c" for each character c: a digit of any script is read as that digit, any other
// character is named with its place, or, where it cannot be shown, only its place is named;
// a text of blanks alone is empty.
TEST(Zeichen, EveryCharacterOfTheBasicPlaneIsToldApartAsQtDid) {
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const QChar q(static_cast<char16_t>(c));
        if (c == U' ' || c == U'(' || c == U'+' || c == U'-' || c == U'*' || c == 0xB7 || c == 0xD7)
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
    const char pieces[] = {'1',    ' ',    '+',    '\x80', '\xBF', '\xC0', '\xC2', '\xC3',
                           '\xDF', '\xE0', '\xED', '\xEF', '\xBB', '\xF0', '\xF4', '\x90',
                           '\x9F', '\xA0', '\xF8', '\xFF', '"',    '\\',   '\x01', '\x7F'};
    for (int i = 0; i < 20000; ++i) {
        QByteArray bytes;
        if (i % 7 == 0) bytes = "\xEF\xBB\xBF"; // a byte order mark first
        const int length = runtime::Random(12);
        for (int k = 0; k < length; ++k)
            bytes += pieces[runtime::Random(static_cast<int>(sizeof pieces))];
        const std::string line =
            wegzeile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << line;
        EXPECT_EQ(doc.object().value("term").toString(), QString::fromUtf8(bytes))
            << bytes.toHex().toStdString();
    }
}
