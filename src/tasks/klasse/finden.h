// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The words of pasted text that may make up a code, shared by finding codes and reading them.
// Pasted text is handled as code points (tasks/zeichen.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rechnolo::tasks::klasse::intern {

// A character of the codes' alphabet, in either case (as QChar::toUpper has it: "ſ" is an "S").
bool isCodeCharacter(char32_t c);
// The alphabet's character for a code character.
char32_t upperCodeCharacter(char32_t c);

// The code characters in the text.
int compactLength(std::u32string_view text);

// The text split at single blanks, empty parts left out.
std::vector<std::u32string> wordsOf(std::u32string_view text);
std::u32string joined(const std::vector<std::u32string>& words, std::size_t first,
                      std::size_t count);

// Code words next to each other in one field of a line.
struct Run {
    std::vector<std::u32string> words;
    std::u32string text() const { return joined(words, 0, words.size()); }
};

} // namespace rechnolo::tasks::klasse::intern
