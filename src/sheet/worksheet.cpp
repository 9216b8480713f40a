#include "sheet/worksheet.h"

#include "runtime/runtime.h"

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
    const int pageCount = taskPages + keyPageCount(count);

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
