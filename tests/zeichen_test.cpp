// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The characters of pasted text without Qt: the table of classes against QChar for every
// character of the plane, UTF-8 decoded as QString::fromUtf8 decodes it, blanks simplified as
// QString::simplified does, and names in any script found beside their codes as before.
#include "runtime/runtime.h"
#include "tasks/klasse.h"
#include "tasks/resultcode.h"
#include "tasks/sheetcode.h"
#include "tasks/zeichen.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QChar>
#include <QString>

#include <string>
#include <vector>

using namespace rechnolo::tasks;

namespace {

std::u32string fromQt(const QString& text) {
    std::u32string out;
    for (const char32_t c : text.toUcs4())
        out += c;
    return out;
}

} // namespace

TEST(Zeichen, ClassesAreQCharsForEveryCharacterOfThePlane) {
    for (char32_t u = 0; u <= 0xffff; ++u) {
        const QChar c(static_cast<char16_t>(u));
        const auto hex = [u] { return QString::number(u, 16).toStdString(); };
        ASSERT_EQ(zeichen::isLetter(u), c.isLetter()) << hex();
        ASSERT_EQ(zeichen::isLower(u), c.isLower()) << hex();
        ASSERT_EQ(zeichen::isUpper(u), c.isUpper()) << hex();
        ASSERT_EQ(zeichen::isDigit(u), c.isDigit()) << hex();
        ASSERT_EQ(zeichen::isSpace(u), c.isSpace()) << hex();
        ASSERT_EQ(zeichen::isPrint(u), c.isPrint()) << hex();
        const char16_t upper = c.toUpper().unicode();
        const bool inAlphabet = upper < 128 && upper != 0 &&
                                std::string_view(codeAlphabet).find(static_cast<char>(upper)) !=
                                    std::string_view::npos;
        ASSERT_EQ(zeichen::codeCharacter(u), inAlphabet ? char32_t(upper) : char32_t(0)) << hex();
    }
    // Beyond the plane QString held two surrogates, which are of no class.
    for (const char32_t u : {U'\U0001F600', U'\U0001D400', U'\U00020000'})
        EXPECT_EQ(zeichen::klassen(u), 0u);
}

TEST(Zeichen, Utf8IsDecodedAsQtDecodesIt) {
    std::vector<std::string> inputs = {
        "", "Jürgen Größe", "\xef\xbb\xbf" "BOM", "😀 Emil", "\xff\xfe", "\xc3(", "\xe2\x82",
        "\xed\xa0\x80x", "\xf0\x9f\x98", "\xc0\x80", "\xe0\x80\x80", "\xf4\x90\x80\x80",
        "\xf0\x90\x80\x80", "a\x80z", "\xf8\x88\x80\x80\x80"};
    // Random bytes, most of them beyond ASCII, where the mistakes are.
    runtime::Generator random(38);
    for (int n = 0; n < 3000; ++n) {
        std::string bytes;
        const int length = random.below(12);
        for (int i = 0; i < length; ++i) {
            const int kind = random.below(4);
            bytes += static_cast<char>(kind == 0 ? random.below(128)
                                       : kind == 1 ? 0x80 + random.below(64)
                                                   : 0xc0 + random.below(64));
        }
        inputs.push_back(bytes);
    }
    for (const std::string& bytes : inputs) {
        const QString qt = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
        ASSERT_EQ(zeichen::decodeUtf8(bytes), fromQt(qt)) << QByteArray::fromStdString(bytes).toHex().toStdString();
        ASSERT_EQ(zeichen::encodeUtf8(fromQt(qt)), qt.toStdString());
    }
}

TEST(Zeichen, SimplifiedAndCutAsQStringDid) {
    const std::u32string pieces[] = {U" ", U"\t", U"\u00a0", U"\u2003", U"\u3000", U"\n", U"a",
                                     U"ö", U"ß", U"李", U"\u200b", U"-"};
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
    const std::string longName = "Anna-Lena Müller-Lüdenscheidt von und zu Hohenzollern-Sigmaringen";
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
