// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tasks/sheetcode.h"

#include <algorithm>

namespace rechnolo::tasks {

namespace {

constexpr int radix = 31;
constexpr int payloadLength = codeLength - 1;
constexpr std::uint64_t seedFactor = 5ull * maxSheetTasks * maxVariants;
constexpr std::uint64_t valueLimit = seedFactor << 32;
static_assert(sizeof(codeAlphabet) - 1 == radix);

// The value of a code character, -1 for a character no code holds.
// The weighted sum of the first `n` digits, positions counted from 1.
int weightedSum(const std::array<int, codeLength>& digits, int n) {
    int sum = 0;
    for (int i = 0; i < n; ++i)
        sum = (sum + (i + 1) * digits[static_cast<std::size_t>(i)]) % radix;
    return sum;
}

// Enough draws again for any list that can collide; a set of 40 needs far fewer.
constexpr int maxRedraws = 1000;

bool sameTasks(const std::vector<Term>& a, const std::vector<Term>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Term& x, const Term& y) {
        return x.text == y.text && x.value == y.value;
    });
}

} // namespace

QString formatCode(const SheetCode& code) {
    std::uint64_t value = static_cast<std::uint64_t>(code.box) +
                          5ull * static_cast<std::uint64_t>(code.count - 1) +
                          5ull * maxSheetTasks * static_cast<std::uint64_t>(code.variant) +
                          seedFactor * code.seed;
    std::array<int, codeLength> digits{};
    for (int i = payloadLength - 1; i >= 0; --i) {
        digits[static_cast<std::size_t>(i)] = static_cast<int>(value % radix);
        value /= radix;
    }
    // 11 · c ≡ -sum (mod 31); 17 is the inverse of 11, as 11 · 17 = 187 = 6 · 31 + 1.
    const int sum = weightedSum(digits, payloadLength);
    digits[payloadLength] = (radix - sum) % radix * 17 % radix;
    QString text;
    for (int i = 0; i < codeLength; ++i) {
        if (i == 4 || i == 8) text += QLatin1Char('-');
        text += QLatin1Char(codeAlphabet[digits[static_cast<std::size_t>(i)]]);
    }
    return text;
}

int codeDigit(QChar c) {
    const QChar upper = c.toUpper();
    for (int d = 0; d < radix; ++d)
        if (upper == QLatin1Char(codeAlphabet[d])) return d;
    return -1;
}

QString notInCodes(QChar c) {
    return QStringLiteral("»%1« kommt in keinem Code vor, Codes haben nur die Ziffern 2 bis 9 "
                          "und die Buchstaben außer I, L und O")
        .arg(c);
}

CodeReading readCode(const QString& text) {
    const auto refuse = [&](const QString& why) {
        return CodeReading{std::nullopt,
                           QStringLiteral("»%1« ist kein Code eines Rechenblatts: %2.")
                               .arg(text.trimmed(), why)};
    };
    std::array<int, codeLength> digits{};
    int length = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('-') || c.isSpace()) continue;
        const int d = codeDigit(c);
        if (d < 0)
            return refuse(notInCodes(c));
        if (length < codeLength) digits[static_cast<std::size_t>(length)] = d;
        ++length;
    }
    if (length != codeLength)
        return refuse(QStringLiteral("ein Code hat %1 Zeichen, dieser hat %2")
                          .arg(codeLength)
                          .arg(length));
    if (weightedSum(digits, codeLength) != 0)
        return refuse(QStringLiteral("das Prüfzeichen passt nicht, ein Zeichen ist vertippt "
                                     "oder zwei sind vertauscht"));
    std::uint64_t value = 0;
    for (int i = 0; i < payloadLength; ++i)
        value = value * radix + static_cast<std::uint64_t>(digits[static_cast<std::size_t>(i)]);
    if (value >= valueLimit) return refuse(QStringLiteral("diesen Code gibt es nicht"));
    SheetCode code;
    code.box = static_cast<int>(value % 5);
    code.count = static_cast<int>(value / 5 % maxSheetTasks) + 1;
    code.variant = static_cast<int>(value / (5ull * maxSheetTasks) % maxVariants);
    code.seed = static_cast<std::uint32_t>(value / seedFactor);
    return CodeReading{code, QString()};
}

QString variantName(int variant) {
    QString name;
    for (int n = variant + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QLatin1Char(static_cast<char>('A' + (n - 1) % 26)));
    return name;
}

std::vector<std::vector<Term>> drawVariants(const SheetCode& code, int variants) {
    const std::array<bool, 4> boxes = boxesOf(code.box);
    std::vector<std::vector<Term>> lists;
    lists.reserve(static_cast<std::size_t>(std::max(variants, 0)));
    for (int v = 0; v < variants; ++v) {
        std::vector<Term> tasks;
        for (int attempt = 0; attempt <= maxRedraws; ++attempt) {
            runtime::Generator random(code.seed + static_cast<std::uint32_t>(attempt),
                                      static_cast<std::uint32_t>(v));
            tasks.clear();
            for (int i = 0; i < code.count; ++i)
                tasks.push_back(nextTask(boxes, random));
            const bool repeated = std::any_of(lists.begin(), lists.end(), [&](const auto& earlier) {
                return sameTasks(earlier, tasks);
            });
            if (!repeated) break;
        }
        lists.push_back(std::move(tasks));
    }
    return lists;
}

std::vector<Term> drawVariant(const SheetCode& code) {
    if (code.variant < 0) return {};
    std::vector<std::vector<Term>> lists = drawVariants(code, code.variant + 1);
    return std::move(lists.back());
}

} // namespace rechnolo::tasks
