// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheet/uebersicht.h"

#include "sheet/worksheet.h"
#include "tasks/loesungsweg.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

#include <algorithm>
#include <map>

namespace rechnolo::sheet {

namespace {

using namespace tasks::klasse;

// Millimetres from the top left corner of the page; texts stand on their baseline.
constexpr double left = 18;
// Together with left this gives a text width of 174 mm.
constexpr double right = 192;
constexpr double top = 22;
// No line that asked need() for its room stands lower than this. The footer's own baseline lies 11
// mm further down, so body and footer keep apart.
constexpr double lastBaseline = 277;
constexpr double footerBaseline = 288;
constexpr double nameWidth = 38;   // the grid's first column
// One column is (192 - 18 - 38) / 25 = 5.44 mm wide. A larger count makes every column narrower,
// and the rule numbers set in bold have to fit too.
constexpr int gridColumns = 25;    // tasks per block of the grid; more go into further blocks
constexpr double rowPitch = 5.6;

// Writes top down, line by line, and begins a new page where the next line would not fit.
class Writer {
  public:
    // The layout is set before the painter begins, so it already holds for the first page. With
    // zero margins the painter's origin is the corner of the paper, which the millimetre constants
    // rely on.
    explicit Writer(QIODevice& device) : pdf_(&device) {
        pdf_.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        pdf_.setTitle(QStringLiteral("Klassenübersicht"));
        pdf_.setCreator(QStringLiteral("rechnolo-klasse"));
    }
    // Has to succeed before anything is measured or painted: only now does the painter have a
    // device and the scale its true value. At 1200 dpi, for example, 1200 / 25.4 gives about 47.2
    // dots per mm. The foot is kept because each page turn paints it.
    bool begin(const QString& foot) {
        foot_ = foot;
        if (!painter_.begin(&pdf_)) return false;
        dotsPerMm_ = pdf_.resolution() / 25.4;
        y_ = top;
        return true;
    }
    // need() paints a footer only when it leaves a page, so the last page gets its footer here,
    // while the painter is still active.
    bool end() {
        footer();
        return painter_.end();
    }

    QFont font(double size, bool bold = false) const {
        QFont f(QString::fromLatin1(fontFamily));
        f.setPointSizeF(size);
        f.setBold(bold);
        return f;
    }
    // Measures against the PDF device itself, so that the advance has the same resolution as the
    // drawing, and converts it back to millimetres.
    double width(const QString& s, const QFont& f) const {
        return QFontMetricsF(f, painter_.device()).horizontalAdvance(s) / dotsPerMm_;
    }
    // Room for `mm` more below the present line, or a new page.
    void need(double mm) {
        // A line that lands exactly on lastBaseline still fits: from 270, a need of 7 stays on the
        // page and a need of 7.5 turns it.
        if (y_ + mm <= lastBaseline) return;
        // The footer comes first, because it belongs to the page being left and prints page_
        // before it is raised.
        footer();
        pdf_.newPage();
        ++page_;
        y_ = top;
    }
    // Moves down without looking at the page's end; the room is asked for with need() beforehand.
    void skip(double mm) { y_ += mm; }
    double y() const { return y_; }

    void text(double x, double baseline, const QString& s, const QFont& f,
              Qt::GlobalColor colour = Qt::black) {
        // The pen is set for each text, since rule() leaves its thin grey one in the painter.
        painter_.setPen(colour);
        painter_.setFont(f);
        painter_.drawText(QPointF(x * dotsPerMm_, baseline * dotsPerMm_), s);
    }
    void centred(double middle, double baseline, const QString& s, const QFont& f,
                 Qt::GlobalColor colour = Qt::black) {
        text(middle - width(s, f) / 2, baseline, s, f, colour);
    }
    void rule(double from, double to, double at) {
        painter_.setPen(QPen(Qt::gray, 0.2 * dotsPerMm_));
        painter_.drawLine(QPointF(from * dotsPerMm_, at * dotsPerMm_),
                          QPointF(to * dotsPerMm_, at * dotsPerMm_));
    }
    // Takes the top edge, not a baseline. It paints over what is already there, so it has to come
    // before the text of its row.
    void shade(double x, double yTop, double w, double h) {
        painter_.fillRect(QRectF(x * dotsPerMm_, yTop * dotsPerMm_, w * dotsPerMm_, h * dotsPerMm_),
                          QColor(0xee, 0xee, 0xee));
    }

    // A paragraph, wrapped at words within left + indent .. right.
    void paragraph(const QString& s, const QFont& f, double pitch, double indent = 0,
                   Qt::GlobalColor colour = Qt::black) {
        const double room = right - left - indent;
        QString lineText;
        // Asks for the room before moving down, so a page turn happens between two lines.
        // Afterwards y_ is the baseline of the line just written, from which the next paragraph or
        // heading counts on.
        const auto flush = [&] {
            need(pitch);
            y_ += pitch;
            text(left + indent, y_, lineText, f, colour);
            lineText.clear();
        };
        // Runs of spaces collapse to one, and a text without words writes nothing and leaves y_
        // where it was.
        for (const QString& word : s.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString tried = lineText.isEmpty() ? word : lineText + QLatin1Char(' ') + word;
            // The test for an empty line keeps a first word that is wider than the room from
            // flushing a blank line; such a word is set unsplit on a line of its own.
            if (!lineText.isEmpty() && width(tried, f) > room)
                flush(), lineText = word;
            else
                lineText = tried;
        }
        if (!lineText.isEmpty()) flush();
    }
    void heading(const QString& s) {
        // The heading itself uses 11 + 1.5 = 12.5 mm of these 16, so its rule stays on the same
        // page as its text.
        need(16);
        y_ += 11;
        text(left, y_, s, font(15, true));
        y_ += 1.5;
        rule(left, right, y_);
    }

  private:
    // Works with fixed positions and leaves y_ alone, so it can be called at any point of a page.
    // The total is not known while pages are still being added, hence a page number without one.
    void footer() {
        const QFont small = font(8.5);
        text(left, footerBaseline, foot_, small, Qt::darkGray);
        const QString n = QStringLiteral("Seite %1").arg(page_);
        text(right - width(n, small), footerBaseline, n, small, Qt::darkGray);
    }

    // Declared before painter_, so destroyed after it: a QPainter must not outlive the device it
    // paints on.
    QPdfWriter pdf_;
    QPainter painter_;
    double dotsPerMm_ = 1;
    // Baseline of the last line written, or the height of a heading's rule; what follows adds its
    // own pitch first.
    double y_ = top;
    int page_ = 1;
    QString foot_;
};

void paintGrid(Writer& w, const Uebersicht& u, bool ohneNamen) {
    const Raster grid = raster(u, ohneNamen);
    // Rules are shown by their number in "Was die Klasse falsch macht".
    std::map<std::string, int> numbers;
    // Counts from 1 in the order of u.regeln, exactly as the numbered list in writeUebersichtPdf
    // does; the two have to stay in step.
    for (std::size_t i = 0; i < u.regeln.size(); ++i)
        numbers[u.regeln[i].kurzname] = static_cast<int>(i) + 1;
    const QFont small = w.font(8.5);
    const QFont bold = w.font(8.5, true);
    // 60 tasks, for example, give blocks of 1 to 25, 26 to 50 and 51 to 60, each with all pupils
    // and its own row of totals.
    for (int first = 0; first < grid.aufgaben; first += gridColumns) {
        const int last = std::min(grid.aufgaben, first + gridColumns);
        // Divides by gridColumns even in a shorter last block, so the columns of all blocks stand
        // under one another.
        const double cell = (right - left - nameWidth) / gridColumns;
        // 16.8 mm hold the row of task numbers (6.6) and the first pupil's row (5.6), so the
        // numbers never end a page alone.
        w.need(rowPitch * 3);
        w.skip(rowPitch + 1);
        w.text(left, w.y(), QStringLiteral("Aufgabe"), bold);
        for (int t = first; t < last; ++t)
            w.centred(left + nameWidth + (t - first + 0.5) * cell, w.y(), QString::number(t + 1),
                      bold);
        w.rule(left, right, w.y() + 1.4);
        for (std::size_t p = 0; p < grid.zellen.size(); ++p) {
            w.need(rowPitch);
            w.skip(rowPitch);
            // Every second row gets a grey band from 4.1 mm above its baseline to 1.5 mm below,
            // painted before the row's text.
            if (p % 2 == 1) w.shade(left, w.y() - 4.1, right - left, rowPitch);
            QString name = QString::fromStdString(grid.zeilen[p]);
            // Shortens a long name letter by letter until it leaves 2 mm free before the first
            // column, but not below three characters.
            while (w.width(name, small) > nameWidth - 2 && name.size() > 3)
                name.chop(1);
            w.text(left, w.y(), name, small);
            for (int t = first; t < last; ++t) {
                const std::string& c = grid.zellen[p][static_cast<std::size_t>(t)];
                const double middle = left + nameWidth + (t - first + 0.5) * cell;
                // Apart from the two marks, a cell holds a rule's short name, which is looked up
                // in numbers; the spelling has to match kurzname exactly.
                if (c == "✓")
                    w.centred(middle, w.y(), QString::fromStdString(c), small, Qt::darkGreen);
                else if (c == "✗")
                    w.centred(middle, w.y(), QString::fromStdString(c), small, Qt::darkRed);
                else
                    w.centred(middle, w.y(), QString::number(numbers[c]), bold, Qt::darkRed);
            }
        }
        w.rule(left, right, w.y() + 1.6);
        w.need(rowPitch);
        w.skip(rowPitch + 0.6);
        w.text(left, w.y(), QStringLiteral("richtig"), bold);
        // The totals are indexed by the task's number in the whole sheet, not by its place in the
        // block.
        for (int t = first; t < last; ++t)
            w.centred(left + nameWidth + (t - first + 0.5) * cell, w.y(),
                      QString::number(grid.richtigProAufgabe[static_cast<std::size_t>(t)]), bold);
    }
    w.paragraph(QStringLiteral("✓ richtig, ✗ falsch ohne erkannte Regel, eine Zahl: falsch mit "
                               "der Regel dieser Nummer oben (von den Regeln der Aufgabe die, "
                               "die bei diesem Schüler am häufigsten zählt)."),
                w.font(8.5), 5.5, 0, Qt::darkGray);
}

} // namespace

bool writeUebersichtPdf(QIODevice& device, const Uebersicht& u, bool ohneNamen) {
    Writer w(device);
    // Nothing may be painted if this fails, so the function gives up before the first text.
    if (!w.begin(QStringLiteral("Rechnolo-Klassenübersicht · %1 · nur zur Rückmeldung, "
                                "nicht zur Benotung")
                     .arg(QString::fromStdString(tasks::formatCode(u.blatt)))))
        return false;
    const int n = u.schuelerZahl();
    // Stands directly on the starting baseline and does not move y_; the next paragraph goes 7 mm
    // below it.
    w.text(left, w.y(), QStringLiteral("Klassenübersicht"), w.font(22, true));
    w.paragraph(QString::fromStdString(u.blattText) + QStringLiteral(", ") +
                    difficultyText(tasks::boxesOf(u.blatt.box)),
                w.font(11), 7);
    w.paragraph(QString::fromStdString(gelesenSatz(u)), w.font(11, true), 6.5);
    for (const std::string& line : problemZeilen(u, ohneNamen))
        w.paragraph(QString::fromStdString(line), w.font(9.5), 5, 0, Qt::darkRed);

    w.heading(QStringLiteral("Was die Klasse falsch macht"));
    if (u.regeln.empty())
        w.paragraph(QStringLiteral("Keine falsche Regel erkannt."), w.font(11), 7);
    for (std::size_t i = 0; i < u.regeln.size(); ++i) {
        const RegelBild& r = u.regeln[i];
        // Keeps a rule's title, its counts and the first line after them together: 7.5 + 5.2 + 5.2
        // = 17.9 mm.
        w.need(22);
        w.paragraph(QStringLiteral("%1. %2").arg(i + 1).arg(QString::fromStdString(r.kurzname)),
                    w.font(11.5, true), 7.5);
        // %2 stands twice but takes one arg(n), since QString::arg replaces every occurrence of
        // the lowest marker. With 3, 28 and 5 the line reads "wahrscheinlich bei 3 von 28, möglich
        // bei 5 von 28".
        w.paragraph(QStringLiteral("wahrscheinlich bei %1 von %2, möglich bei %3 von %2")
                        .arg(r.wahrscheinlich)
                        .arg(n)
                        .arg(r.moeglich),
                    w.font(10), 5.2, 5);
        if (!r.beispiel.aufgabe.empty()) {
            const QString aufgabe = QString::fromStdString(r.beispiel.aufgabe);
            QString example =
                QStringLiteral("Beispiel (Variante %1, Aufgabe %2): %3")
                    .arg(QString::fromStdString(tasks::variantName(r.beispiel.variante)))
                    .arg(r.beispiel.nummer)
                    .arg(aufgabe);
            // The wrong value comes with the example, while the right one is worked out here from
            // the task's text.
            if (r.beispiel.hatWert)
                example += QStringLiteral(" = %1 statt %2")
                               .arg(r.beispiel.falscherWert)
                               .arg(tasks::Rechnung(r.beispiel.aufgabe).value());
            w.paragraph(example, w.font(10), 5.2, 5);
        }
        w.paragraph(QStringLiteral("Hinweis: ") + QString::fromStdString(r.hinweis), w.font(10),
                    5.2, 5, Qt::darkGray);
    }

    w.heading(QStringLiteral("Was als Nächstes"));
    const std::vector<std::string> next = vorschlagZeilen(u, ohneNamen);
    if (next.empty())
        w.paragraph(QStringLiteral("Keine Regel ist bei einem Schüler wahrscheinlich."),
                    w.font(11), 7);
    for (const std::string& line : next)
        w.paragraph(QString::fromStdString(line), w.font(10.5), 6);

    w.heading(QStringLiteral("Schüler und Aufgaben"));
    paintGrid(w, u, ohneNamen);
    // Adds the last footer and finishes the PDF, so its result decides whether the overview counts
    // as written.
    return w.end();
}

} // namespace rechnolo::sheet
