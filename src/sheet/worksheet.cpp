// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheet/worksheet.h"

#include "runtime/runtime.h"
#include "tasks/loesungsweg.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

#include <algorithm>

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

constexpr double keyFirstBaseline = 45;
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

void paintFooter(Pen& pen, std::uint32_t seed, int pageNumber, int pageCount) {
    using namespace geometry;
    const QFont small = pen.font(9);
    pen.setColour(Qt::darkGray);
    pen.text(left, footerBaseline, QStringLiteral("Startwert %1").arg(seed), small);
    pen.textEndingAt(right, footerBaseline,
                     QStringLiteral("Seite %1 von %2").arg(pageNumber).arg(pageCount), small);
    pen.setColour(Qt::black);
}

void paintHeading(Pen& pen, const Worksheet& sheet) {
    using namespace geometry;
    pen.text(left, 27, QStringLiteral("Rechenblatt"), pen.font(24, true));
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
    pen.text(termLeft, baseline, task.text,
             pen.fitted(task.text, taskPointSize, termRight - termLeft));
    pen.text(equalsLeft, baseline, QStringLiteral("="), normal);
    pen.line(answerLeft, right, baseline + 1);
}

void paintKeyHeading(Pen& pen, const Worksheet& sheet) {
    using namespace geometry;
    pen.text(left, 27, QStringLiteral("Lösungen"), pen.font(20, true));
    pen.text(left, 35, QStringLiteral("Rechenblatt, ") + sheet.difficulty, pen.font(11));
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

} // namespace

std::vector<tasks::Term> drawTasks(const std::array<bool, 4>& boxes, std::uint32_t seed,
                                   int count) {
    runtime::RandSeed(seed);
    std::vector<tasks::Term> drawn;
    drawn.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        drawn.push_back(tasks::nextTask(boxes));
    return drawn;
}

QString difficultyText(const std::array<bool, 4>& boxes) {
    // As in the generator, a later ticked box wins.
    if (boxes[3]) return QStringLiteral("nur positive Zahlen");
    if (boxes[2]) return QStringLiteral("mit negativen Zahlen, noch schwerer");
    if (boxes[1]) return QStringLiteral("mit negativen Zahlen, schwerer");
    if (boxes[0]) return QStringLiteral("mit negativen Zahlen, leicht");
    // With no box ticked every task comes from the one pattern "(a + b) · c - d · e".
    return QStringLiteral("keine Stufe gewählt (nur positive Zahlen, immer dieselbe Form)");
}

int taskPageCount(int taskCount) {
    if (taskCount <= tasksOnFirstPage) return 1;
    return 1 + (taskCount - tasksOnFirstPage + tasksOnLaterPages - 1) / tasksOnLaterPages;
}

int keyPageCount(int taskCount) {
    return std::max(1, (taskCount + keyEntriesPerPage - 1) / keyEntriesPerPage);
}

namespace {

// Where an entry of the worked key stands: its page among the key pages (0-based), its column
// and the baseline of its "N) VALUE" line.
struct WorkedPlace {
    int page;
    int column;
    double baseline;
};

std::vector<QStringList> workedSteps(const std::vector<tasks::Term>& tasks) {
    std::vector<QStringList> steps;
    steps.reserve(tasks.size());
    for (const tasks::Term& t : tasks)
        steps.push_back(tasks::loesungsweg(t.text).steps);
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

} // namespace

int workedKeyPageCount(const std::vector<tasks::Term>& tasks) {
    const std::vector<WorkedPlace> places = layoutWorkedKey(workedSteps(tasks));
    return places.empty() ? 1 : places.back().page + 1;
}

bool writePdf(QIODevice& device, const Worksheet& sheet) {
    QPdfWriter writer(&device);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setTitle(QStringLiteral("Rechenblatt"));
    writer.setCreator(QStringLiteral("rechnolo-blatt"));

    QPainter painter;
    if (!painter.begin(&writer)) return false;
    Pen pen(painter, writer.resolution() / 25.4);
    const int count = static_cast<int>(sheet.tasks.size());
    const int taskPages = taskPageCount(count);
    std::vector<QStringList> steps;
    std::vector<WorkedPlace> places;
    if (sheet.workedSolutions) {
        steps = workedSteps(sheet.tasks);
        places = layoutWorkedKey(steps);
    }
    const int keyPages = !sheet.workedSolutions ? keyPageCount(count)
                         : places.empty()       ? 1
                                                : places.back().page + 1;
    const int pageCount = taskPages + keyPages;

    int first = 0;
    for (int page = 1; page <= taskPages; ++page) {
        if (page > 1) writer.newPage();
        double baseline = geometry::laterTaskBaseline;
        int onPage = tasksOnLaterPages;
        if (page == 1) {
            paintHeading(pen, sheet);
            baseline = geometry::firstTaskBaseline;
            onPage = tasksOnFirstPage;
        }
        const int last = std::min(count, first + onPage);
        for (int i = first; i < last; ++i)
            paintTask(pen, baseline + (i - first) * geometry::taskPitch, i + 1,
                      sheet.tasks[static_cast<std::size_t>(i)]);
        paintFooter(pen, sheet.seed, page, pageCount);
        first = last;
    }

    if (sheet.workedSolutions) {
        for (int page = taskPages + 1; page <= pageCount; ++page) {
            writer.newPage();
            paintKeyHeading(pen, sheet);
            for (std::size_t i = 0; i < places.size(); ++i)
                if (places[i].page == page - taskPages - 1)
                    paintWorkedEntry(pen, places[i].column, places[i].baseline,
                                     static_cast<int>(i) + 1, sheet.tasks[i].value, steps[i]);
            paintFooter(pen, sheet.seed, page, pageCount);
        }
        return painter.end();
    }

    for (int page = taskPages + 1; page <= pageCount; ++page) {
        writer.newPage();
        paintKeyHeading(pen, sheet);
        const int keyFirst = (page - taskPages - 1) * keyEntriesPerPage;
        const int keyLast = std::min(count, keyFirst + keyEntriesPerPage);
        for (int i = keyFirst; i < keyLast; ++i) {
            const int row = (i - keyFirst) / geometry::keyColumns;
            const int column = (i - keyFirst) % geometry::keyColumns;
            pen.text(geometry::left + column * geometry::keyColumnWidth,
                     geometry::keyFirstBaseline + row * geometry::keyPitch,
                     QStringLiteral("%1) %2").arg(i + 1).arg(sheet.tasks[std::size_t(i)].value),
                     pen.font(geometry::keyPointSize));
        }
        paintFooter(pen, sheet.seed, page, pageCount);
    }
    return painter.end();
}

} // namespace rechnolo::sheet
