// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The tools read their command line as the program does (cli/commandline.h); here are the
// options that several tools share.
#pragma once

#include "cli/commandline.h"
#include "tasks/stufen.h"

#include <QDir>

#include <array>

namespace tools {

using ToolCommandLine = cli::CommandLine;

// For the tools that write into one folder given as their only argument (ORDNER): reads the
// line and makes the folder. False when the tool is to end with `status` (1 when the folder
// cannot be made).
bool readOutputFolder(ToolCommandLine& line, const QStringList& arguments, QDir& folder,
                      int& status);

// The difficulty box that the task tools take: --box none|1|2|3|4, required unless told.
cli::Option addBoxOption(ToolCommandLine& line, bool required = true);
// The boxes it ticks (boxes[0] is box 1, none ticks nothing); false, with the line refused,
// for anything but none or one of the digits 1 to 4.
bool readBox(const ToolCommandLine& line, cli::Option option, std::array<bool, 4>& boxes);

// The five ways the boxes can be ticked (none, then each box alone), named for tables, as the
// statistics tools go through them: the difficulties of tasks/stufen.h with their boxes.
struct Stufe {
    const char* name;
    std::array<bool, 4> boxes;
};
inline constexpr auto stufen = [] {
    std::array<Stufe, rechnolo::tasks::stufen.size()> all{};
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = {rechnolo::tasks::stufen[i].name,
                  rechnolo::tasks::boxesOf(rechnolo::tasks::stufen[i].box)};
    return all;
}();

} // namespace tools
