// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Finding code-shaped strings, and the names beside them, in any pasted text.
#include "finden.h"

#include "tasks/klasse.h"
#include "tasks/sheetcode.h"
#include "tasks/zeichen.h"

#include <algorithm>

namespace rechnolo::tasks::klasse {

namespace intern {

bool isCodeCharacter(char32_t c) {
    return codeDigit(c) >= 0;
}

char32_t upperCodeCharacter(char32_t c) {
    return static_cast<char32_t>(codeAlphabet[codeDigit(c)]);
}

int compactLength(std::u32string_view text) {
    int n = 0;
    for (const char32_t c : text)
        n += isCodeCharacter(c) ? 1 : 0;
    return n;
}

std::vector<std::u32string> wordsOf(std::u32string_view text) {
    std::vector<std::u32string> words;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(U' ', start);
        if (end == std::u32string_view::npos) end = text.size();
        if (end > start) words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

std::u32string joined(const std::vector<std::u32string>& words, std::size_t first,
                      std::size_t count) {
    std::u32string text;
    for (std::size_t i = first; i < first + count; ++i) {
        if (i > first) text += U' ';
        text += words[i];
    }
    return text;
}

} // namespace intern

using namespace intern;

namespace {

// A word that may be part of a code: code characters and hyphens only, and not written like a
// name (a capital followed by small letters, "Anna"), which no one types for a code.
bool codeWord(std::u32string_view word) {
    bool digit = false, lower = false, upper = false;
    for (const char32_t c : word) {
        if (c == U'-') continue;
        if (!isCodeCharacter(c)) return false;
        digit = digit || zeichen::isDigit(c);
        lower = lower || zeichen::isLower(c);
        upper = upper || zeichen::isUpper(c);
    }
    return digit || !(lower && upper);
}

// 1 for a word in capitals, 2 in small letters, 0 for one without letters or with both.
int caseOf(std::u32string_view word) {
    bool lower = false, upper = false;
    for (const char32_t c : word) {
        lower = lower || zeichen::isLower(c);
        upper = upper || zeichen::isUpper(c);
    }
    return lower == upper ? 0 : (upper ? 1 : 2);
}

// Long enough and marked as a code: a digit, a hyphen, or written in capitals.
bool codeShaped(std::u32string_view text) {
    if (compactLength(text) < minResultCodeLength) return false;
    bool digit = false, hyphen = false, lower = false;
    for (const char32_t c : text) {
        digit = digit || zeichen::isDigit(c);
        hyphen = hyphen || c == U'-';
        lower = lower || zeichen::isLower(c);
    }
    return digit || hyphen || !lower;
}

// Lines longer than this are cut: no name or code is that long, and a huge line costs no time.
constexpr std::size_t longestLine = 2000;
// A run of code words longer than this is no code; its parts are not searched either.
constexpr std::size_t longestRun = 12;

bool fieldEnd(char32_t c) {
    return c == U'\t' || c == U';' || c == U',' || c == U'|' || c == U'"' || c == U'\'';
}

// The fields of a line (they end at tabs, semicolons, commas, bars and quotes), empty ones kept.
std::vector<std::u32string_view> fieldsOf(std::u32string_view line) {
    std::vector<std::u32string_view> fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= line.size(); ++i)
        if (i == line.size() || fieldEnd(line[i])) {
            fields.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    return fields;
}

// The runs of code words in one field of a line.
std::vector<Run> runsOf(std::u32string_view line) {
    std::vector<Run> runs;
    for (const std::u32string_view field : fieldsOf(line)) {
        Run run;
        int runCase = 0;
        for (std::u32string& word : wordsOf(field)) {
            // A code is typed in one case: "7K3P und mehr" is a group and two words.
            const bool code = codeWord(word);
            const int wordCase = caseOf(word);
            if (code && (runCase == 0 || wordCase == 0 || wordCase == runCase)) {
                run.words.push_back(std::move(word));
                runCase = runCase == 0 ? wordCase : runCase;
                continue;
            }
            if (!run.words.empty()) runs.push_back(std::move(run));
            run = Run();
            runCase = 0;
            if (code) {
                run.words.push_back(std::move(word));
                runCase = wordCase;
            }
        }
        if (!run.words.empty()) runs.push_back(std::move(run));
    }
    return runs;
}

// The name on a line: the fields that hold a letter, without the code; fields of numbers alone
// (row numbers, dates, points) are left out.
std::u32string nameOf(std::u32string_view line, std::u32string_view code) {
    std::u32string rest(line);
    if (const std::size_t at = line.find(code); at != std::u32string_view::npos) {
        rest.resize(at);
        rest += U'\t';
        rest += line.substr(at + code.size());
    }
    std::u32string name;
    for (const std::u32string_view field : fieldsOf(rest)) {
        const std::u32string f = zeichen::simplified(field);
        if (std::none_of(f.begin(), f.end(), [](char32_t c) { return zeichen::isLetter(c); }))
            continue;
        if (!name.empty()) name += U' ';
        name += f;
    }
    return name.substr(0, 60);
}

} // namespace

std::vector<Fund> findeCodes(std::string_view utf8) {
    // A character beyond U+FFFF was two UTF-16 units to the overview, each of which became a
    // blank below; two blanks keep the lines cut where they were.
    std::u32string text;
    text.reserve(utf8.size());
    for (const char32_t c : zeichen::decodeUtf8(utf8)) {
        if (c > 0xffff)
            text += U"  ";
        else
            text += c;
    }
    std::vector<Fund> funde;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != U'\n' && text[end] != U'\r')
            ++end;
        ++number;
        std::u32string line = text.substr(start, std::min(end - start, longestLine));
        // Control characters and odd blanks become blanks; tabs stay, they part the columns.
        for (char32_t& c : line)
            if (c != U'\t' && (zeichen::isSpace(c) || !zeichen::isPrint(c))) c = U' ';
        std::vector<Fund> here;
        std::vector<std::u32string> texts;
        // A line with fewer code characters than the shortest code holds none.
        if (compactLength(line) >= minResultCodeLength)
            for (const Run& run : runsOf(line))
                if (run.words.size() <= longestRun && codeShaped(run.text())) {
                    texts.push_back(run.text());
                    here.push_back(Fund{number, zeichen::encodeUtf8(texts.back()), {}});
                }
        // The name goes with the code when it is the only one on its line.
        if (here.size() == 1) here.front().name = zeichen::encodeUtf8(nameOf(line, texts.front()));
        funde.insert(funde.end(), here.begin(), here.end());
        if (end + 1 < text.size() && text[end] == U'\r' && text[end + 1] == U'\n') ++end;
        start = end + 1;
    }
    return funde;
}

} // namespace rechnolo::tasks::klasse
