// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Printable worksheets: generated tasks laid out on A4 pages with room for the answers, then the
// answer key from a new page, written as PDF with an embedded font so the text can be searched
// and copied. Used by tools/rechnolo-blatt.cpp; painting fonts needs a QGuiApplication. What
// stands on which page is the core's plan (tasks/blattsatz.h), which the browser's teacher's page
// draws too; this paints it.
#pragma once

#include "tasks/blattsatz.h"
#include "tasks/sheetcode.h"
#include "tasks/terms.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QIODevice;
class QPainter;

namespace rechnolo::sheet {

// The difficulty in words for the sheet's heading, after the main window's box captions.
QString difficultyText(const std::array<bool, 4>& boxes);

// One pupil's sheet within a print.
struct Variant {
    QString name; // "B" heads the sheet and its key; empty for a sheet printed on its own
    QString code; // printed at the foot of each page (tasks/sheetcode.h)
    std::vector<tasks::Term> tasks;
};

// What one run of rechnolo-blatt prints: every variant's sheet, then every variant's key.
struct Worksheet {
    QString difficulty;
    std::uint32_t seed = 0; // printed at the foot of each page so the sheets can be made again
    std::vector<Variant> variants;
    bool workedSolutions = false; // the key shows each task's steps under its "N) VALUE" line
    // An empty back page where needed, so that every sheet and the first key begin on an odd
    // page: printed on both sides, no piece of paper holds two pupils' sheets or a key.
    bool doubleSided = false;
};

// The sheet of one seed alone, as rechnolo-blatt prints it without --varianten.
Worksheet singleSheet(int box, int count, std::uint32_t seed);
// Variants 0..variants-1 of the code's set, each headed with its letter and code.
Worksheet classSet(const tasks::SheetCode& code, int variants);
// Only the code's own variant, headed as in its set.
Worksheet oneVariant(const tasks::SheetCode& code);

// What a teacher chooses for a print, by rechnolo-blatt's options or in the teacher's window;
// both make their sheets from it through worksheetFor, so the same choices give the same file.
struct Choices {
    int box = 1;   // 0 for no box, 1..4 for the difficulty boxes
    int count = 20; // tasks on each sheet, 1..tasks::maxSheetTasks
    std::uint32_t seed = 0;
    // 0 for one sheet on its own, without a letter (rechnolo-blatt without --varianten);
    // 1..tasks::maxVariants for a class set, each sheet headed with its letter and code.
    int variants = 0;
    bool workedSolutions = false;
    bool doubleSided = false;
    friend bool operator==(const Choices&, const Choices&) = default;
};
inline constexpr int defaultTaskCount = tasks::standardAufgaben;

Worksheet worksheetFor(const Choices& choices);
// The same choices as the core names them.
tasks::Blattwahl blattwahl(const Choices& choices);
// The code of the choices' first sheet, which stands for the whole set: the teacher writes it
// on the board and reads the class's results with it.
QString setCode(const Choices& choices);
// A seed from the clock, for choices made without one.
std::uint32_t clockSeed();

inline constexpr int tasksOnFirstPage = tasks::aufgabenErsteSeite;
inline constexpr int tasksOnLaterPages = tasks::aufgabenWeitereSeite;
inline constexpr int keyEntriesPerPage = tasks::loesungenJeSeite;

// Pages of one variant's tasks for `taskCount` tasks (at least 1).
int taskPageCount(int taskCount);

// The font every text of the sheet is set in; it is embedded in the PDF.
inline constexpr char fontFamily[] = "Liberation Sans";

// Writes the sheets and then the keys to `device` as one A4 PDF. False if nothing could be
// painted.
bool writePdf(QIODevice& device, const Worksheet& sheet);
// Writes the sheets to `sheets` and the keys to `keys`, two PDFs.
bool writePdf(QIODevice& sheets, QIODevice& keys, const Worksheet& sheet);

// The pages writePdf(device, sheet) writes, laid out once, so that a preview can paint only the
// pages in view, with the same code that paints them into the PDF.
class PagePlan {
  public:
    PagePlan() = default;
    explicit PagePlan(const Worksheet& sheet);
    int count() const;
    // Paints page `page` (0-based) with its top left corner at the painter's origin, at
    // `dotsPerMm`; an empty back page paints nothing.
    void paint(int page, QPainter& painter, double dotsPerMm) const;

  private:
    struct Pages;
    std::shared_ptr<const Pages> pages_;
};

} // namespace rechnolo::sheet
