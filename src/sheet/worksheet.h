// Printable worksheets: generated tasks laid out on A4 pages with room for the answers, then the
// answer key from a new page, written as PDF with an embedded font so the text can be searched
// and copied. Used by tools/rechnolo-blatt.cpp; painting fonts needs a QGuiApplication.
#pragma once

#include "tasks/terms.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QIODevice;

namespace rechnolo::sheet {

// The tasks a row would show for the ticked box (boxes[0] is CheckBox1, [3] is CheckBox4, none
// ticked allowed): the generator seeded with `seed`, then `count` times the operand pool and
// the template choice, the same draws rechnolo-terms makes.
std::vector<tasks::Term> drawTasks(const std::array<bool, 4>& boxes, std::uint32_t seed, int count);

// The difficulty in words for the sheet's heading, after the main window's box captions.
QString difficultyText(const std::array<bool, 4>& boxes);

struct Worksheet {
    QString difficulty;
    std::uint32_t seed = 0; // printed at the foot of each page so the sheet can be made again
    std::vector<tasks::Term> tasks;
    bool workedSolutions = false; // the key shows each task's steps under its "N) VALUE" line
};

inline constexpr int tasksOnFirstPage = 21;
inline constexpr int tasksOnLaterPages = 24;
inline constexpr int keyEntriesPerPage = 145;

// Pages of tasks, then pages of the answer key, for `taskCount` tasks (at least 1).
int taskPageCount(int taskCount);
int keyPageCount(int taskCount);

// Pages of the answer key with the worked solutions under each entry (Worksheet::workedSolutions).
int workedKeyPageCount(const std::vector<tasks::Term>& tasks);

// The font every text of the sheet is set in; it is embedded in the PDF.
inline constexpr char fontFamily[] = "Liberation Sans";

// Writes the whole sheet to `device` as an A4 PDF. False if nothing could be painted.
bool writePdf(QIODevice& device, const Worksheet& sheet);

} // namespace rechnolo::sheet
