// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fund.h"

#include "tasks/zeichen.h"

#include <algorithm>

namespace rechnolo::tasks::klasse::intern {

namespace {

// The text without blanks and hyphens, in capitals. A character beyond U+FFFF counts twice, as
// it did when text was counted in UTF-16 units.
std::u32string compacted(std::u32string_view text) {
    std::u32string compact;
    for (const char32_t c : text) {
        if (c == U'-' || zeichen::isSpace(c)) continue;
        // The filler is no code character either, so one such character makes two foreign ones and
        // suggestion() gives up on the text.
        if (c > 0xffff) compact += U'\ufffd';
        // The check has to come first: for other characters codeDigit() is negative and would
        // index before the alphabet.
        compact += isCodeCharacter(c) ? upperCodeCharacter(c) : c;
    }
    return compact;
}

std::string grouped(std::u32string_view compact) {
    std::u32string shown;
    for (std::size_t k = 0; k < compact.size(); ++k) {
        // The hyphen goes before a group, not after it, so 12 characters give 4-4-4 with none at
        // the end.
        if (k > 0 && k % 4 == 0) shown += U'-';
        shown += compact[k];
    }
    return zeichen::encodeUtf8(shown);
}

} // namespace

// The first part that reads wins, so a longer part beats a shorter one and, at equal length, the
// left one beats the right. An empty run skips the loop and gives nothing.
std::optional<Attempt> readRun(const SheetCode& set, const Run& run, int variants) {
    const std::size_t n = run.words.size();
    for (std::size_t span = n; span >= 1; --span)
        for (std::size_t first = 0; first + span <= n; ++first) {
            std::u32string text = joined(run.words, first, span);
            const int length = compactLength(text);
            // The length counts code characters only, so hyphens and blanks do not disturb the
            // test for whole groups of four.
            if (length < minResultCodeLength || length % 4 != 0) continue;
            ResultReading reading = readResultCode(set, zeichen::encodeUtf8(text), variants);
            if (reading.ok()) return Attempt{std::move(text), std::move(reading)};
        }
    return std::nullopt;
}

std::u32string trimmedRun(const Run& run) {
    const auto marked = [](const std::u32string& w) {
        return std::any_of(w.begin(), w.end(),
                           [](char32_t c) { return zeichen::isDigit(c) || c == U'-'; });
    };
    std::size_t first = 0, count = run.words.size();
    // Trimming stops at the first marked word or when the rest would get too short for a code, and
    // one word is kept in any case. The front goes first, so the back is measured on what the
    // front has left.
    while (count > 1 && !marked(run.words[first]) &&
           compactLength(joined(run.words, first + 1, count - 1)) >= minResultCodeLength) {
        ++first;
        --count;
    }
    while (count > 1 && !marked(run.words[first + count - 1]) &&
           compactLength(joined(run.words, first, count - 1)) >= minResultCodeLength)
        --count;
    return joined(run.words, first, count);
}

std::optional<std::pair<std::string, ResultReading>>
suggestion(const SheetCode& set, std::u32string_view text, int variants) {
    const std::u32string compact = compacted(text);
    const auto size = static_cast<int>(compact.size());
    // Changing a character never changes the length, so a text of the wrong length cannot be
    // mended here.
    if (size < minResultCodeLength || size % 4 != 0 || size > maxResultCodeLength(set.count))
        return std::nullopt;
    int foreign = 0;
    for (const char32_t c : compact)
        foreign += isCodeCharacter(c) ? 0 : 1;
    // One change can replace one foreign character at most; with exactly one, only its position is
    // worth trying.
    if (foreign > 1) return std::nullopt;
    std::optional<std::pair<std::string, ResultReading>> found;
    for (std::size_t i = 0; i < compact.size(); ++i) {
        if (foreign == 1 && isCodeCharacter(compact[i])) continue;
        for (const char* p = codeAlphabet; *p; ++p) {
            // The unchanged text is no candidate. As each candidate therefore differs from all
            // others, a second hit below is truly a second code.
            if (compact[i] == static_cast<char32_t>(*p)) continue;
            std::u32string candidate = compact;
            candidate[i] = static_cast<char32_t>(*p);
            const std::string typed = zeichen::encodeUtf8(candidate);
            ResultReading reading = readResultCode(set, typed, variants);
            if (!reading.ok()) continue;
            if (found) return std::nullopt; // two: the teacher must ask
            found = std::make_pair(grouped(candidate), std::move(reading));
        }
    }
    return found;
}

std::string formatted(std::u32string_view text) {
    // Spelling differences vanish here: "7k3p qq2a" and "7K3P-QQ2A" both become "7K3P-QQ2A", so
    // auswerten() can compare codes as plain strings.
    return grouped(compacted(text));
}

} // namespace rechnolo::tasks::klasse::intern
