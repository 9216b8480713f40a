// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's texts are UTF-8 strings; the few ways the tests put them together and look
// into them.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

inline std::string join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i)
        joined += (i ? separator : std::string()) + parts[i];
    return joined;
}

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace testsupport
