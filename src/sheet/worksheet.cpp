// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheet/worksheet.h"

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
#include <memory>
#include <utility>

namespace rechnolo::sheet {

namespace {

// The page's geometry, shared with the browser's drawing of the same pages.
namespace geometry = tasks::blattmass;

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
        painter_.setPen(QPen(Qt::black, dots(tasks::blattmass::linienStaerke)));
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

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// The foot of every page: the seed and the code (or what stands for the codes) on the left, the
// page's number within its sheet, or within the keys, on the right.
void paintFooter(Pen& pen, const tasks::Seite& seite) {
    using namespace geometry;
    const QFont small = pen.font(fussPunkt);
    pen.setColour(Qt::darkGray);
    pen.text(links, fussGrundlinie, text(seite.fussLinks), small);
    pen.textEndingAt(rechts, fussGrundlinie, text(tasks::seitenText(seite)), small);
    pen.setColour(Qt::black);
}

void paintHeading(Pen& pen, const tasks::Blattsatz& satz, const tasks::Blatt& blatt) {
    using namespace geometry;
    pen.text(links, kopfGrundlinie, QStringLiteral("Rechenblatt"), pen.font(titelPunkt, true));
    if (!blatt.name.empty())
        pen.textEndingAt(rechts, kopfGrundlinie, text(tasks::varianteText(blatt)),
                         pen.font(variantePunkt, true));
    const QFont label = pen.font(beschriftungPunkt);
    pen.text(links, schwierigkeitGrundlinie, text(tasks::schwierigkeitText(satz)), label);
    const QString name = QStringLiteral("Name:");
    const QString date = QStringLiteral("Datum:");
    pen.text(links, namensGrundlinie, name, label);
    pen.line(links + pen.widthMm(name, label) + 2, datumLinks - 8, namensGrundlinie + 1);
    pen.text(datumLinks, namensGrundlinie, date, label);
    pen.line(datumLinks + pen.widthMm(date, label) + 2, rechts, namensGrundlinie + 1);
}

void paintTask(Pen& pen, double baseline, int number, const tasks::Term& task) {
    using namespace geometry;
    const QFont normal = pen.font(aufgabenPunkt);
    pen.textEndingAt(nummerRechts, baseline, QStringLiteral("%1)").arg(number), normal);
    const QString term = QString::fromStdString(task.text);
    pen.text(termLinks, baseline, term, pen.fitted(term, aufgabenPunkt, termRechts - termLinks));
    pen.text(gleichLinks, baseline, QStringLiteral("="), normal);
    pen.line(antwortLinks, rechts, baseline + 1);
}

// A key's heading, its first line at `top`: "Lösungen" for a sheet on its own, with the variant
// and its code for a sheet of a set.
void paintKeyHeading(Pen& pen, const tasks::Blattsatz& satz, const tasks::Blatt& blatt,
                     double top) {
    using namespace geometry;
    pen.text(links, top, text(tasks::loesungTitel(blatt)), pen.font(loesungKopfPunkt, true));
    pen.text(links, top + loesungUnterzeile, text(tasks::loesungUnter(satz, blatt)),
             pen.font(loesungUnterPunkt));
}

// One entry of the worked key: the "N) VALUE" line as the plain key writes it, and under it the
// steps, each set smaller where it would be wider than its column.
void paintWorkedEntry(Pen& pen, const tasks::Loesungseintrag& entry, std::int32_t value,
                      const std::vector<std::string>& steps) {
    using namespace geometry;
    const double x = links + entry.spalte * (wegSpaltenbreite + wegSpaltenLuecke);
    pen.text(x, entry.grundlinie, text(tasks::loesungEintrag(entry.aufgabe, value)),
             pen.font(loesungPunkt));
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const QString step = text(steps[k]);
        pen.text(x + schrittEinzug, entry.grundlinie + kopfZumSchritt + k * schrittAbstand, step,
                 pen.fitted(step, schrittPunkt, wegSpaltenbreite - schrittEinzug));
    }
}

void paintSheetPage(Pen& pen, const tasks::Seitenplan& plan, const tasks::Seite& seite) {
    const tasks::Blatt& blatt = plan.satz.blaetter[static_cast<std::size_t>(seite.blatt)];
    double baseline = geometry::weitereAufgabe;
    if (seite.nummer == 1) {
        paintHeading(pen, plan.satz, blatt);
        baseline = geometry::ersteAufgabe;
    }
    for (int i = seite.erste; i < seite.letzte; ++i)
        paintTask(pen, baseline + (i - seite.erste) * geometry::aufgabenAbstand, i + 1,
                  blatt.aufgaben[static_cast<std::size_t>(i)]);
    paintFooter(pen, seite);
}

void paintKeyPage(Pen& pen, const tasks::Seitenplan& plan, const tasks::Seite& seite) {
    for (const tasks::Loesungsteil& teil : seite.teile) {
        const std::size_t b = static_cast<std::size_t>(teil.blatt);
        const tasks::Blatt& blatt = plan.satz.blaetter[b];
        paintKeyHeading(pen, plan.satz, blatt, teil.oben);
        for (const tasks::Loesungseintrag& e : teil.eintraege) {
            const std::int32_t value = blatt.aufgaben[static_cast<std::size_t>(e.aufgabe)].value;
            if (plan.satz.loesungsweg)
                paintWorkedEntry(pen, e, value, plan.wege[b][static_cast<std::size_t>(e.aufgabe)]);
            else
                pen.text(geometry::links + e.spalte * geometry::loesungSpaltenbreite, e.grundlinie,
                         text(tasks::loesungEintrag(e.aufgabe, value)),
                         pen.font(geometry::loesungPunkt));
        }
    }
    paintFooter(pen, seite);
}

void paintPage(Pen& pen, const tasks::Seitenplan& plan, const tasks::Seite& seite) {
    switch (seite.art) {
    case tasks::Seite::Art::leer:
        break;
    case tasks::Seite::Art::blatt:
        paintSheetPage(pen, plan, seite);
        break;
    case tasks::Seite::Art::loesungen:
        paintKeyPage(pen, plan, seite);
        break;
    }
}

Worksheet fromSatz(tasks::Blattsatz satz) {
    Worksheet sheet;
    sheet.difficulty = text(satz.schwierigkeit);
    sheet.seed = satz.startwert;
    for (tasks::Blatt& b : satz.blaetter)
        sheet.variants.push_back({text(b.name), text(b.code), std::move(b.aufgaben)});
    sheet.workedSolutions = satz.loesungsweg;
    sheet.doubleSided = satz.doppelseitig;
    return sheet;
}

tasks::Blattsatz toSatz(const Worksheet& sheet) {
    tasks::Blattsatz satz;
    satz.schwierigkeit = sheet.difficulty.toStdString();
    satz.startwert = sheet.seed;
    for (const Variant& v : sheet.variants)
        satz.blaetter.push_back({v.name.toStdString(), v.code.toStdString(), v.tasks});
    satz.loesungsweg = sheet.workedSolutions;
    satz.doppelseitig = sheet.doubleSided;
    return satz;
}

} // namespace

QString difficultyText(const std::array<bool, 4>& boxes) {
    return QString::fromUtf8(tasks::stufeVon(boxes).text);
}

Worksheet singleSheet(int box, int count, std::uint32_t seed) {
    return fromSatz(tasks::einzelblatt(box, count, seed));
}

Worksheet classSet(const tasks::SheetCode& code, int variants) {
    return fromSatz(tasks::klassensatz(code, variants));
}

Worksheet oneVariant(const tasks::SheetCode& code) {
    return fromSatz(tasks::eineVariante(code));
}

tasks::Blattwahl blattwahl(const Choices& choices) {
    return {choices.box,      choices.count,           choices.seed,
            choices.variants, choices.workedSolutions, choices.doubleSided};
}

Worksheet worksheetFor(const Choices& choices) {
    return fromSatz(tasks::blattsatz(blattwahl(choices)));
}

QString setCode(const Choices& choices) {
    return text(tasks::satzcode(blattwahl(choices)));
}

std::uint32_t clockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(now ^ (now >> 32));
}

int taskPageCount(int taskCount) {
    return tasks::aufgabenSeiten(taskCount);
}

namespace {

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
bool writePages(QIODevice& device, const tasks::Seitenplan& plan,
                const std::vector<tasks::Seite>& pages) {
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
            paintPage(pen, plan, pages[p]);
        }
        if (!painter.end()) return false;
    }
    QByteArray pdf = buffer.buffer();
    fixDate(pdf);
    return device.write(pdf) == pdf.size();
}

} // namespace

struct PagePlan::Pages {
    tasks::Seitenplan plan;
    std::vector<tasks::Seite> list;
};

PagePlan::PagePlan(const Worksheet& sheet) {
    auto pages = std::make_shared<Pages>();
    if (!sheet.variants.empty()) {
        pages->plan = tasks::seitenplan(toSatz(sheet));
        pages->list = pages->plan.eineDatei();
    }
    pages_ = std::move(pages);
}

int PagePlan::count() const { return pages_ ? static_cast<int>(pages_->list.size()) : 0; }

void PagePlan::paint(int page, QPainter& painter, double dotsPerMm) const {
    if (page < 0 || page >= count()) return;
    Pen pen(painter, dotsPerMm);
    paintPage(pen, pages_->plan, pages_->list[static_cast<std::size_t>(page)]);
}

bool writePdf(QIODevice& device, const Worksheet& sheet) {
    if (sheet.variants.empty()) return false;
    const tasks::Seitenplan plan = tasks::seitenplan(toSatz(sheet));
    return writePages(device, plan, plan.eineDatei());
}

bool writePdf(QIODevice& sheets, QIODevice& keys, const Worksheet& sheet) {
    if (sheet.variants.empty()) return false;
    const tasks::Seitenplan plan = tasks::seitenplan(toSatz(sheet));
    return writePages(sheets, plan, plan.blattSeiten) &&
           writePages(keys, plan, plan.loesungsSeiten);
}

} // namespace rechnolo::sheet
