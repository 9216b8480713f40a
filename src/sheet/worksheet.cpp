// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheet/worksheet.h"

#include "tasks/loesungsweg.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QBuffer>
#include <QHashSeed>
#include <QScopeGuard>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

namespace rechnolo::sheet {

namespace {

// Page geometry in millimetres from the top left corner of the A4 page; texts stand on their
// baseline. Every task line and key row lies wholly between the first baseline and
// `lastBaseline`, so none is cut at the page's edge.
namespace geometry {
constexpr double left = 20;
constexpr double right = 190;
constexpr double lastBaseline = 270;
constexpr double footerBaseline = 285;

constexpr double firstTaskBaseline = 60; // page 1, under the heading and the name lines
constexpr double laterTaskBaseline = 24;
constexpr double taskPitch = 10.5;
constexpr double numberRight = 31; // "N)" ends here
constexpr double termLeft = 34;
constexpr double equalsLeft = 142;
constexpr double termRight = equalsLeft - 3; // no term reaches past this
constexpr double answerLeft = 148;           // the answer line runs from here to `right`
constexpr double taskPointSize = 16;

// A key: its heading's baseline, the line under it and the first row of entries, measured
// from the heading; keys that share a page stand `keyGap` apart (last entry to next heading).
constexpr double keyHeadingBaseline = 27;
constexpr double keyHeadingToSubline = 8;
constexpr double keyHeadingToFirstEntry = 18;
constexpr double keyGap = 17;
constexpr double keyFirstBaseline = keyHeadingBaseline + keyHeadingToFirstEntry;
constexpr double keyPitch = 8;
constexpr int keyColumns = 5;
constexpr double keyColumnWidth = (right - left) / keyColumns;
constexpr double keyPointSize = 12;

// The key with worked solutions: two columns of entries, each its "N) VALUE" line with the steps
// under it, smaller and indented. An entry is never split over two columns.
constexpr int workedColumns = 2;
constexpr double workedColumnGap = 8;
constexpr double workedColumnWidth = (right - left - workedColumnGap) / workedColumns;
constexpr double stepIndent = 6;
constexpr double stepPointSize = 9.5;
constexpr double headToFirstStep = 5.5; // baseline to baseline
constexpr double stepPitch = 4.6;
constexpr double entryGap = 7.5; // from an entry's last baseline to the next entry's first

constexpr int linesFrom(double first, double pitch) {
    return static_cast<int>((lastBaseline - first) / pitch) + 1;
}
} // namespace geometry

static_assert(geometry::linesFrom(geometry::firstTaskBaseline, geometry::taskPitch) ==
              tasksOnFirstPage);
static_assert(geometry::linesFrom(geometry::laterTaskBaseline, geometry::taskPitch) ==
              tasksOnLaterPages);
static_assert(geometry::linesFrom(geometry::keyFirstBaseline, geometry::keyPitch) *
                  geometry::keyColumns ==
              keyEntriesPerPage);

// Draws in millimetres on a device of any resolution, in the sheet's one font family.
class Pen {
  public:
    Pen(QPainter& painter, double dotsPerMm) : painter_(painter), dotsPerMm_(dotsPerMm) {}

    QFont font(double pointSize, bool bold = false) const {
        QFont f(QString::fromLatin1(fontFamily));
        f.setPointSizeF(pointSize);
        f.setBold(bold);
        return f;
    }

    double widthMm(const QString& s, const QFont& f) const {
        return QFontMetricsF(f, painter_.device()).horizontalAdvance(s) / dotsPerMm_;
    }

    void text(double leftMm, double baselineMm, const QString& s, const QFont& f) {
        painter_.setFont(f);
        painter_.drawText(QPointF(dots(leftMm), dots(baselineMm)), s);
    }

    void textEndingAt(double rightMm, double baselineMm, const QString& s, const QFont& f) {
        text(rightMm - widthMm(s, f), baselineMm, s, f);
    }

    void line(double fromMm, double toMm, double yMm) {
        painter_.setPen(QPen(Qt::black, dots(0.3)));
        painter_.drawLine(QPointF(dots(fromMm), dots(yMm)), QPointF(dots(toMm), dots(yMm)));
    }

    void setColour(Qt::GlobalColor colour) { painter_.setPen(colour); }

    // The task font, made smaller where `s` would be wider than `widthMm` at the full size.
    QFont fitted(const QString& s, double pointSize, double widthMm) const {
        QFont f = font(pointSize);
        const double natural = this->widthMm(s, f);
        if (natural <= widthMm) return f;
        double size = pointSize * widthMm / natural;
        f.setPointSizeF(size);
        // Advances need not scale exactly with the size: step down until it really fits.
        while (this->widthMm(s, f) > widthMm && size > 0.5) {
            size -= 0.1;
            f.setPointSizeF(size);
        }
        return f;
    }

  private:
    double dots(double mm) const { return mm * dotsPerMm_; }

    QPainter& painter_;
    double dotsPerMm_;
};

// The foot of every page: the seed and the code (or what stands for the codes) on the left, the
// page's number within its sheet, or within the keys, on the right.
void paintFooter(Pen& pen, std::uint32_t seed, const QString& which, int pageNumber,
                 int pageCount) {
    using namespace geometry;
    const QFont small = pen.font(9);
    pen.setColour(Qt::darkGray);
    QString left = QStringLiteral("Startwert %1").arg(seed);
    if (!which.isEmpty()) left += QStringLiteral(" · ") + which;
    pen.text(geometry::left, footerBaseline, left, small);
    pen.textEndingAt(right, footerBaseline,
                     QStringLiteral("Seite %1 von %2").arg(pageNumber).arg(pageCount), small);
    pen.setColour(Qt::black);
}

QString codeText(const Variant& variant) {
    return variant.code.isEmpty() ? QString() : QStringLiteral("Code ") + variant.code;
}

void paintHeading(Pen& pen, const Worksheet& sheet, const Variant& variant) {
    using namespace geometry;
    pen.text(left, 27, QStringLiteral("Rechenblatt"), pen.font(24, true));
    if (!variant.name.isEmpty())
        pen.textEndingAt(right, 27,
                         QStringLiteral("Variante %1, %2").arg(variant.name, codeText(variant)),
                         pen.font(14, true));
    const QFont label = pen.font(12);
    pen.text(left, 36, QStringLiteral("Schwierigkeit: ") + sheet.difficulty, label);
    const double nameBaseline = 47;
    const double dateLeft = 130;
    const QString name = QStringLiteral("Name:");
    const QString date = QStringLiteral("Datum:");
    pen.text(left, nameBaseline, name, label);
    pen.line(left + pen.widthMm(name, label) + 2, dateLeft - 8, nameBaseline + 1);
    pen.text(dateLeft, nameBaseline, date, label);
    pen.line(dateLeft + pen.widthMm(date, label) + 2, right, nameBaseline + 1);
}

void paintTask(Pen& pen, double baseline, int number, const tasks::Term& task) {
    using namespace geometry;
    const QFont normal = pen.font(taskPointSize);
    pen.textEndingAt(numberRight, baseline, QStringLiteral("%1)").arg(number), normal);
    const QString term = QString::fromStdString(task.text);
    pen.text(termLeft, baseline, term, pen.fitted(term, taskPointSize, termRight - termLeft));
    pen.text(equalsLeft, baseline, QStringLiteral("="), normal);
    pen.line(answerLeft, right, baseline + 1);
}

// A key's heading, its first line at `top`: "Lösungen" for a sheet on its own, with the variant
// and its code for a sheet of a set.
void paintKeyHeading(Pen& pen, const Worksheet& sheet, const Variant& variant, double top) {
    using namespace geometry;
    const QString title = variant.name.isEmpty()
                              ? QStringLiteral("Lösungen")
                              : QStringLiteral("Lösungen Variante %1").arg(variant.name);
    pen.text(left, top, title, pen.font(20, true));
    const QString under = QStringLiteral("Rechenblatt, ") + sheet.difficulty;
    pen.text(left, top + keyHeadingToSubline,
             variant.name.isEmpty() ? under : codeText(variant) + QStringLiteral(", ") + under,
             pen.font(11));
}

// One entry of the worked key: the "N) VALUE" line as the plain key writes it, and under it the
// steps, each set smaller where it would be wider than its column.
void paintWorkedEntry(Pen& pen, int column, double baseline, int number, std::int32_t value,
                      const QStringList& steps) {
    using namespace geometry;
    const double x = left + column * (workedColumnWidth + workedColumnGap);
    pen.text(x, baseline, QStringLiteral("%1) %2").arg(number).arg(value), pen.font(keyPointSize));
    for (qsizetype k = 0; k < steps.size(); ++k)
        pen.text(x + stepIndent, baseline + headToFirstStep + k * stepPitch, steps[k],
                 pen.fitted(steps[k], stepPointSize, workedColumnWidth - stepIndent));
}

// Where an entry of the worked key stands: its page among its key's pages (0-based), its column
// and the baseline of its "N) VALUE" line.
struct WorkedPlace {
    int page;
    int column;
    double baseline;
};

std::vector<QStringList> workedSteps(const std::vector<tasks::Term>& tasks) {
    std::vector<QStringList> steps;
    steps.reserve(tasks.size());
    for (const tasks::Term& t : tasks) {
        QStringList lines;
        for (const std::string& line : tasks::loesungsweg(t.text).steps)
            lines << QString::fromStdString(line);
        steps.push_back(std::move(lines));
    }
    return steps;
}

std::vector<WorkedPlace> layoutWorkedKey(const std::vector<QStringList>& steps) {
    using namespace geometry;
    std::vector<WorkedPlace> places;
    int page = 0, column = 0;
    double baseline = keyFirstBaseline;
    for (const QStringList& lines : steps) {
        const auto last = [&](double head) {
            return head + (lines.isEmpty() ? 0 : headToFirstStep + (lines.size() - 1) * stepPitch);
        };
        // An entry taller than a whole column (never from the generator) still starts at the top.
        if (last(baseline) > lastBaseline && baseline > keyFirstBaseline) {
            baseline = keyFirstBaseline;
            if (++column == workedColumns) {
                column = 0;
                ++page;
            }
        }
        places.push_back({page, column, baseline});
        baseline = last(baseline) + entryGap;
    }
    return places;
}

// A part of one variant's key on a key page: its entries first..last-1 under a heading at `top`,
// or with worked solutions its key's page `workedPage`.
struct KeyPiece {
    std::size_t variant;
    int first;
    int last;
    double top;
    int workedPage;
};
using KeyPage = std::vector<KeyPiece>;

// The plain keys, one after the other: a key goes on the page begun when it fits into the rest,
// else onto a new page; only a key longer than a whole page is split.
std::vector<KeyPage> planPlainKeys(const Worksheet& sheet) {
    using namespace geometry;
    const auto lastBaselineOf = [](double top, int entries) {
        const int rows = (entries + keyColumns - 1) / keyColumns;
        return top + keyHeadingToFirstEntry + std::max(rows - 1, 0) * keyPitch;
    };
    std::vector<KeyPage> pages;
    double top = keyHeadingBaseline;
    for (std::size_t v = 0; v < sheet.variants.size(); ++v) {
        const int count = static_cast<int>(sheet.variants[v].tasks.size());
        if (pages.empty() || (lastBaselineOf(top, count) > lastBaseline && top > keyHeadingBaseline)) {
            pages.emplace_back();
            top = keyHeadingBaseline;
        }
        int first = 0;
        do {
            const int rowsHere =
                static_cast<int>((lastBaseline - top - keyHeadingToFirstEntry) / keyPitch) + 1;
            const int last = std::min(count, first + rowsHere * keyColumns);
            pages.back().push_back({v, first, last, top, -1});
            top = lastBaselineOf(top, last - first) + keyGap;
            first = last;
            if (first < count) {
                pages.emplace_back();
                top = keyHeadingBaseline;
            }
        } while (first < count);
    }
    return pages;
}

} // namespace

QString difficultyText(const std::array<bool, 4>& boxes) {
    return QString::fromUtf8(tasks::stufeVon(boxes).text);
}

Worksheet singleSheet(int box, int count, std::uint32_t seed) {
    const tasks::SheetCode code{box, count, seed, 0};
    Worksheet sheet;
    sheet.difficulty = difficultyText(tasks::boxesOf(box));
    sheet.seed = seed;
    sheet.variants.push_back(
        {QString(), QString::fromStdString(tasks::formatCode(code)), tasks::drawVariant(code)});
    return sheet;
}

Worksheet classSet(const tasks::SheetCode& code, int variants) {
    Worksheet sheet;
    sheet.difficulty = difficultyText(tasks::boxesOf(code.box));
    sheet.seed = code.seed;
    std::vector<std::vector<tasks::Term>> lists = tasks::drawVariants(code, variants);
    for (int v = 0; v < variants; ++v) {
        tasks::SheetCode own = code;
        own.variant = v;
        sheet.variants.push_back({QString::fromStdString(tasks::variantName(v)),
                                  QString::fromStdString(tasks::formatCode(own)),
                                  std::move(lists[static_cast<std::size_t>(v)])});
    }
    return sheet;
}

Worksheet oneVariant(const tasks::SheetCode& code) {
    Worksheet sheet;
    sheet.difficulty = difficultyText(tasks::boxesOf(code.box));
    sheet.seed = code.seed;
    sheet.variants.push_back({QString::fromStdString(tasks::variantName(code.variant)),
                              QString::fromStdString(tasks::formatCode(code)),
                              tasks::drawVariant(code)});
    return sheet;
}

Worksheet worksheetFor(const Choices& choices) {
    Worksheet sheet = choices.variants > 0
                          ? classSet({choices.box, choices.count, choices.seed, 0}, choices.variants)
                          : singleSheet(choices.box, choices.count, choices.seed);
    sheet.workedSolutions = choices.workedSolutions;
    sheet.doubleSided = choices.doubleSided;
    return sheet;
}

QString setCode(const Choices& choices) {
    return QString::fromStdString(tasks::formatCode({choices.box, choices.count, choices.seed, 0}));
}

std::uint32_t clockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(now ^ (now >> 32));
}

int taskPageCount(int taskCount) {
    if (taskCount <= tasksOnFirstPage) return 1;
    return 1 + (taskCount - tasksOnFirstPage + tasksOnLaterPages - 1) / tasksOnLaterPages;
}

namespace {

// What one page shows: painted on a pen that draws in millimetres. An empty one is the empty
// back of a page printed on both sides.
using PagePainter = std::function<void(Pen&)>;

// With `doubleSided`, leaves the back of the last page empty when the next page would be an
// even one.
void toOddPage(std::vector<PagePainter>& pages, bool doubleSided) {
    if (doubleSided && pages.size() % 2 == 1) pages.emplace_back();
}

void planSheets(std::vector<PagePainter>& pages, const std::shared_ptr<const Worksheet>& sheet) {
    for (std::size_t v = 0; v < sheet->variants.size(); ++v) {
        toOddPage(pages, sheet->doubleSided);
        const int count = static_cast<int>(sheet->variants[v].tasks.size());
        const int taskPages = taskPageCount(count);
        int first = 0;
        for (int page = 1; page <= taskPages; ++page) {
            const int last = std::min(count, first + (page == 1 ? tasksOnFirstPage
                                                                 : tasksOnLaterPages));
            pages.emplace_back([sheet, v, page, taskPages, first, last](Pen& pen) {
                const Variant& variant = sheet->variants[v];
                double baseline = geometry::laterTaskBaseline;
                if (page == 1) {
                    paintHeading(pen, *sheet, variant);
                    baseline = geometry::firstTaskBaseline;
                }
                for (int i = first; i < last; ++i)
                    paintTask(pen, baseline + (i - first) * geometry::taskPitch, i + 1,
                              variant.tasks[static_cast<std::size_t>(i)]);
                paintFooter(pen, sheet->seed, codeText(variant), page, taskPages);
            });
            first = last;
        }
    }
}

// The worked keys' steps and where each entry stands, worked out once for all their pages.
struct WorkedKeys {
    std::vector<std::vector<QStringList>> steps;
    std::vector<std::vector<WorkedPlace>> places;
};

void planKeys(std::vector<PagePainter>& pages, const std::shared_ptr<const Worksheet>& sheet) {
    toOddPage(pages, sheet->doubleSided);
    std::vector<KeyPage> keyPages;
    auto worked = std::make_shared<WorkedKeys>();
    if (sheet->workedSolutions) {
        worked->steps.resize(sheet->variants.size());
        worked->places.resize(sheet->variants.size());
        // Each worked key begins a page of its own.
        for (std::size_t v = 0; v < sheet->variants.size(); ++v) {
            worked->steps[v] = workedSteps(sheet->variants[v].tasks);
            worked->places[v] = layoutWorkedKey(worked->steps[v]);
            const int count = worked->places[v].empty() ? 1 : worked->places[v].back().page + 1;
            for (int p = 0; p < count; ++p)
                keyPages.push_back({KeyPiece{v, 0, 0, geometry::keyHeadingBaseline, p}});
        }
    } else {
        keyPages = planPlainKeys(*sheet);
    }

    const int pageCount = static_cast<int>(keyPages.size());
    for (int p = 0; p < pageCount; ++p) {
        pages.emplace_back([sheet, worked, page = std::move(keyPages[static_cast<std::size_t>(p)]),
                            p, pageCount](Pen& pen) {
            for (const KeyPiece& piece : page) {
                const Variant& variant = sheet->variants[piece.variant];
                paintKeyHeading(pen, *sheet, variant, piece.top);
                if (piece.workedPage >= 0) {
                    const auto& places = worked->places[piece.variant];
                    for (std::size_t i = 0; i < places.size(); ++i) {
                        const WorkedPlace& place = places[i];
                        if (place.page == piece.workedPage)
                            paintWorkedEntry(pen, place.column, place.baseline,
                                             static_cast<int>(i) + 1, variant.tasks[i].value,
                                             worked->steps[piece.variant][i]);
                    }
                    continue;
                }
                for (int i = piece.first; i < piece.last; ++i) {
                    const int row = (i - piece.first) / geometry::keyColumns;
                    const int column = (i - piece.first) % geometry::keyColumns;
                    pen.text(geometry::left + column * geometry::keyColumnWidth,
                             piece.top + geometry::keyHeadingToFirstEntry + row * geometry::keyPitch,
                             QStringLiteral("%1) %2").arg(i + 1).arg(
                                 variant.tasks[static_cast<std::size_t>(i)].value),
                             pen.font(geometry::keyPointSize));
                }
            }
            // The code of the one key on the page, or which variants' keys share it.
            const Variant& first = sheet->variants[page.front().variant];
            const Variant& last = sheet->variants[page.back().variant];
            const QString which =
                &first == &last ? codeText(first)
                                : QStringLiteral("Lösungen %1 bis %2").arg(first.name, last.name);
            paintFooter(pen, sheet->seed, which, p + 1, pageCount);
        });
    }
}

// The date Qt writes into the PDF's information dictionary, as "/CreationDate (D:" and 14
// digits. A sheet says nothing about when it was made: the same choices give the same bytes,
// from rechnolo-blatt or from the teacher's window, today or next year.
constexpr char dateMarker[] = "/CreationDate (D:";
constexpr char fixedDate[] = "20000101000000";

// Sets the date to `fixedDate`, digit for digit, so that no offset in the file moves.
void fixDate(QByteArray& pdf) {
    const qsizetype at = pdf.indexOf(dateMarker);
    if (at < 0) return;
    const qsizetype from = at + qsizetype(sizeof dateMarker) - 1;
    for (qsizetype k = 0; k + 1 < qsizetype(sizeof fixedDate) && from + k < pdf.size(); ++k) {
        if (pdf[from + k] < '0' || pdf[from + k] > '9') return;
        pdf[from + k] = fixedDate[k];
    }
}

// Paints the pages into one PDF on `device`.
bool writePages(QIODevice& device, const std::vector<PagePainter>& pages) {
    // Qt writes the embedded fonts in the order of a hash table, which would change with each
    // run's random hash seed; with a fixed seed the file is the same every time.
    QHashSeed::setDeterministicGlobalSeed();
    const auto restoreSeed = qScopeGuard([] { QHashSeed::resetRandomGlobalSeed(); });
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setTitle(QStringLiteral("Rechenblatt"));
        writer.setCreator(QStringLiteral("rechnolo-blatt"));
        QPainter painter;
        if (!painter.begin(&writer)) return false;
        Pen pen(painter, writer.resolution() / 25.4);
        for (std::size_t p = 0; p < pages.size(); ++p) {
            if (p > 0) writer.newPage();
            if (pages[p]) pages[p](pen);
        }
        if (!painter.end()) return false;
    }
    QByteArray pdf = buffer.buffer();
    fixDate(pdf);
    return device.write(pdf) == pdf.size();
}

} // namespace

struct PagePlan::Pages {
    std::vector<PagePainter> list;
};

PagePlan::PagePlan(const Worksheet& sheet) {
    auto pages = std::make_shared<Pages>();
    if (!sheet.variants.empty()) {
        const auto shared = std::make_shared<const Worksheet>(sheet);
        planSheets(pages->list, shared);
        planKeys(pages->list, shared);
    }
    pages_ = std::move(pages);
}

int PagePlan::count() const { return pages_ ? static_cast<int>(pages_->list.size()) : 0; }

void PagePlan::paint(int page, QPainter& painter, double dotsPerMm) const {
    if (page < 0 || page >= count() || !pages_->list[static_cast<std::size_t>(page)]) return;
    Pen pen(painter, dotsPerMm);
    pages_->list[static_cast<std::size_t>(page)](pen);
}

bool writePdf(QIODevice& device, const Worksheet& sheet) {
    if (sheet.variants.empty()) return false;
    const auto shared = std::make_shared<const Worksheet>(sheet);
    std::vector<PagePainter> pages;
    planSheets(pages, shared);
    planKeys(pages, shared);
    return writePages(device, pages);
}

bool writePdf(QIODevice& sheets, QIODevice& keys, const Worksheet& sheet) {
    if (sheet.variants.empty()) return false;
    const auto shared = std::make_shared<const Worksheet>(sheet);
    std::vector<PagePainter> sheetPages, keyPages;
    planSheets(sheetPages, shared);
    planKeys(keyPages, shared);
    return writePages(sheets, sheetPages) && writePages(keys, keyPages);
}

} // namespace rechnolo::sheet
