// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tasks/sheetcode.h"

#include "tasks/zeichen.h"

#include <algorithm>

namespace rechnolo::tasks {

namespace {

constexpr int radix = 31;
constexpr int payloadLength = codeLength - 1;
constexpr std::uint64_t seedFactor = 5ull * maxSheetTasks * maxVariants;
constexpr std::uint64_t valueLimit = seedFactor << 32;
static_assert(sizeof(codeAlphabet) - 1 == radix);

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

std::string formatCode(const SheetCode& code) {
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
    std::string text;
    for (int i = 0; i < codeLength; ++i) {
        if (i == 4 || i == 8) text += '-';
        text += codeAlphabet[digits[static_cast<std::size_t>(i)]];
    }
    return text;
}

int codeDigit(char32_t c) {
    // Typed codes are mostly ASCII, and every character of them is asked about.
    static constexpr std::array<signed char, 128> digits = [] {
        std::array<signed char, 128> table{};
        table.fill(-1);
        for (int d = 0; d < radix; ++d)
            table[static_cast<unsigned char>(codeAlphabet[d])] = static_cast<signed char>(d);
        return table;
    }();
    // Upper case as a typed code always took it, one character for one: of all the letters
    // beyond ASCII only the long s, U+017F, becomes one of the alphabet ("S"); the dotless i
    // becomes "I", which no code holds.
    return digits[zeichen::upperAscii(c)];
}

namespace {

// The text without the blanks at either end.
std::string_view withoutOuterBlanks(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = 0; // just past the last character that is no blank
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        if (!zeichen::isSpace(zeichen::nextCodePoint(text, at))) {
            if (last == 0) first = start;
            last = at;
        }
    }
    return text.substr(first, last - first);
}

} // namespace

std::string notInCodes(char32_t c) {
    // A character beyond U+FFFF was always named by the first half of its UTF-16 pair, which
    // shows as U+FFFD; it is named so still.
    if (c > 0xFFFF || (c >= 0xD800 && c <= 0xDFFF)) c = U'\uFFFD';
    std::string text = "»";
    zeichen::appendUtf8(text, c);
    return text + "« kommt in keinem Code vor, Codes haben nur die Ziffern 2 bis 9 und die "
                  "Buchstaben außer I, L und O";
}

CodeReading readCode(std::string_view text) {
    const auto refuse = [&](const std::string& why) {
        return CodeReading{std::nullopt, "»" + std::string(withoutOuterBlanks(text)) +
                                             "« ist kein Code eines Rechenblatts: " + why + "."};
    };
    std::array<int, codeLength> digits{};
    int length = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = zeichen::nextCodePoint(text, at);
        if (c == U'-' || zeichen::isSpace(c)) continue;
        const int d = codeDigit(c);
        if (d < 0)
            return refuse(notInCodes(c));
        if (length < codeLength) digits[static_cast<std::size_t>(length)] = d;
        ++length;
    }
    if (length != codeLength)
        return refuse("ein Code hat " + std::to_string(codeLength) + " Zeichen, dieser hat " +
                      std::to_string(length));
    if (weightedSum(digits, codeLength) != 0)
        return refuse("das Prüfzeichen passt nicht, ein Zeichen ist vertippt oder zwei sind "
                      "vertauscht");
    std::uint64_t value = 0;
    for (int i = 0; i < payloadLength; ++i)
        value = value * radix + static_cast<std::uint64_t>(digits[static_cast<std::size_t>(i)]);
    if (value >= valueLimit) return refuse("diesen Code gibt es nicht");
    SheetCode code;
    code.box = static_cast<int>(value % 5);
    code.count = static_cast<int>(value / 5 % maxSheetTasks) + 1;
    code.variant = static_cast<int>(value / (5ull * maxSheetTasks) % maxVariants);
    code.seed = static_cast<std::uint32_t>(value / seedFactor);
    return CodeReading{code, std::string()};
}

std::string variantName(int variant) {
    std::string name;
    for (int n = variant + 1; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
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
