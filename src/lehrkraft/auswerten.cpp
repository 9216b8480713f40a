// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lehrkraft/auswerten.h"

#include "sheet/uebersicht.h"
#include "tasks/sheetcode.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace lehrkraft {

namespace klasse = rechnolo::tasks::klasse;

namespace {

// Builds the page on which a teacher enters a sheet's code and a class's result codes, and shows,
// saves and prints the evaluation. An edit in either box starts a short timer; then auswerten()
// recomputes uebersicht_, zeigen() renders it as HTML and grid, and markieren() tints the problem
// lines. uebersicht_ is the shared state: it is empty while the sheet code cannot be read, and
// saving and printing then do nothing but say so. Each successful save or print remembers the text
// of the codes box, and ungesichert() compares against it.
QLabel* beschriftung(const QString& text, QWidget* fuer) {
    auto* label = new QLabel(text);
    // The buddy receives the focus when the letter marked with "&" in the label is pressed
    // together with Alt.
    label->setBuddy(fuer);
    label->setWordWrap(true);
    return label;
}

// The overview's texts are UTF-8.
QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

} // namespace

// The widgets are created without a parent; they become children of the page when their layouts
// are added to `haupt`, which belongs to it. They must exist before the tab order and the
// connections below, and the closing auswerten() needs the timer too.
AuswertenSeite::AuswertenSeite(QWidget* parent) : QWidget(parent) {
    blatt_ = new QLineEdit;
    blatt_->setAccessibleName(QStringLiteral("Code des Blatts"));
    blatt_->setPlaceholderText(QStringLiteral("z. B. 6SCH-BYHY-SZB, unten auf jedem Blatt"));
    blattText_ = new QLabel;
    blattText_->setWordWrap(true);

    codes_ = new QPlainTextEdit;
    codes_->setAccessibleName(QStringLiteral("Ergebniscodes"));
    codes_->setAccessibleDescription(
        QStringLiteral("Ein Code je Zeile, mit Namen oder ohne; auch eine kopierte Tabelle"));
    codes_->setPlaceholderText(QStringLiteral(
        "Hier die Ergebniscodes einfügen oder tippen, einen je Zeile, zum Beispiel\n"
        "Anna  7K3P-QQ2A-B9XZ\noder eine Tabelle aus der Lernplattform."));
    // The Tab key leaves the box instead of typing a tab; tabs inside a pasted table still arrive.
    codes_->setTabChangesFocus(true);
    // Each entry stays on one visible line, so a line on screen matches a line number in the
    // overview.
    codes_->setLineWrapMode(QPlainTextEdit::NoWrap);

    ohneNamen_ = new QCheckBox(QStringLiteral("&Namen ausblenden"));
    ohneNamen_->setAccessibleName(QStringLiteral("Namen ausblenden"));
    ohneNamen_->setAccessibleDescription(
        QStringLiteral("Zeigt Varianten statt Namen, zum Zeigen in der Klasse"));
    ohneNamen_->setToolTip(ohneNamen_->accessibleDescription());

    anzeige_ = new QTextBrowser;
    anzeige_->setAccessibleName(QStringLiteral("Übersicht"));
    // A click on a link must not make the browser load something else in place of the overview.
    anzeige_->setOpenLinks(false);
    raster_ = new QTableWidget;
    raster_->setAccessibleName(QStringLiteral("Raster"));
    raster_->setAccessibleDescription(
        QStringLiteral("Kinder und Aufgaben: ✓ richtig, die falsche Regel, ✗ falsch ohne "
                       "erkannte Regel; unten die richtigen Antworten je Aufgabe"));
    raster_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab would otherwise step from cell to cell, and the buttons after the grid would be slow to
    // reach by keyboard.
    raster_->setTabKeyNavigation(false);
    raster_->setWordWrap(true);

    pdf_ = new QPushButton(QStringLiteral("Speichern als &PDF…"));
    pdf_->setAccessibleName(QStringLiteral("Speichern als PDF…"));
    csv_ = new QPushButton(QStringLiteral("Als &Tabelle speichern…"));
    csv_->setAccessibleName(QStringLiteral("Als Tabelle speichern…"));
    drucken_ = new QPushButton(QStringLiteral("&Drucken…"));
    drucken_->setAccessibleName(QStringLiteral("Drucken…"));
    meldung_ = new QLabel;
    meldung_->setWordWrap(true);

    auto* links = new QVBoxLayout;
    auto* blattZeile = new QHBoxLayout;
    blattZeile->addWidget(beschriftung(QStringLiteral("&Code des Blatts:"), blatt_));
    blattZeile->addWidget(blatt_, 1);
    links->addLayout(blattZeile);
    links->addWidget(blattText_);
    links->addWidget(beschriftung(
        QStringLiteral("&Ergebniscodes der Klasse, eingefügt oder getippt, mit Namen oder ohne:"),
        codes_));
    links->addWidget(codes_, 1);

    auto* rechts = new QVBoxLayout;
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(beschriftung(QStringLiteral("Ü&bersicht:"), anzeige_));
    kopf->addStretch();
    kopf->addWidget(ohneNamen_);
    rechts->addLayout(kopf);
    auto* teile = new QSplitter(Qt::Vertical);
    teile->addWidget(anzeige_);
    teile->addWidget(raster_);
    teile->setChildrenCollapsible(false);
    rechts->addWidget(teile, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(pdf_);
    knoepfe->addWidget(csv_);
    knoepfe->addWidget(drucken_);
    knoepfe->addStretch();
    rechts->addLayout(knoepfe);
    rechts->addWidget(meldung_);

    auto* haupt = new QHBoxLayout(this);
    haupt->addLayout(links, 2);
    haupt->addLayout(rechts, 3);

    // Each call places the second widget after the first, so the pairs form one chain and a new
    // widget has to be linked into it. The calls follow the layouts because both widgets must
    // already be in the same window.
    setTabOrder(blatt_, codes_);
    setTabOrder(codes_, ohneNamen_);
    setTabOrder(ohneNamen_, anzeige_);
    setTabOrder(anzeige_, raster_);
    setTabOrder(raster_, pdf_);
    setTabOrder(pdf_, csv_);
    setTabOrder(csv_, drucken_);

    // A pasted class is read once the typing pauses, not at every key.
    warten_ = new QTimer(this);
    warten_->setSingleShot(true);
    // start() on a running timer begins the wait anew: changes at 0, 100 and 200 ms lead to one
    // evaluation, at 350 ms.
    warten_->setInterval(150);
    connect(warten_, &QTimer::timeout, this, &AuswertenSeite::auswerten);
    // qOverload<>() picks the start() without parameters, which keeps the interval set above; the
    // signal's text is dropped.
    connect(blatt_, &QLineEdit::textChanged, warten_, qOverload<>(&QTimer::start));
    connect(codes_, &QPlainTextEdit::textChanged, warten_, qOverload<>(&QTimer::start));
    // Hiding names changes only the display, so the codes are not evaluated again.
    connect(ohneNamen_, &QCheckBox::toggled, this, &AuswertenSeite::zeigen);
    connect(pdf_, &QPushButton::clicked, this, [this] {
        speichernFragen(QStringLiteral("Übersicht speichern"),
                        QStringLiteral("PDF-Dateien (*.pdf)"), QStringLiteral(".pdf"),
                        &AuswertenSeite::speichernPdf);
    });
    connect(csv_, &QPushButton::clicked, this, [this] {
        speichernFragen(QStringLiteral("Tabelle speichern"), QStringLiteral("Tabellen (*.csv)"),
                        QStringLiteral(".csv"), &AuswertenSeite::speichernCsv);
    });
    connect(drucken_, &QPushButton::clicked, this, &AuswertenSeite::druckenFragen);
    // Brings the empty page into its proper state: the hint about the sheet code is shown and the
    // buttons are disabled.
    auswerten();
}

bool AuswertenSeite::ohneNamen() const { return ohneNamen_->isChecked(); }

// Evaluates both boxes from scratch. Without a readable sheet code the result codes stay in their
// box untouched, and the page shows only why there is no overview.
void AuswertenSeite::auswerten() {
    // A direct call makes a pending run needless, so the timer is stopped.
    warten_->stop();
    // Emptied before anything is read, so that the two branches without a result cannot leave the
    // previous overview standing.
    uebersicht_.reset();
    const QString blatt = blatt_->text().trimmed();
    if (blatt.isEmpty()) {
        blattText_->setText(
            QStringLiteral("Zuerst den Code des Blatts: er steht unten auf jedem Blatt des "
                           "Klassensatzes."));
    } else if (const rechnolo::tasks::CodeReading gelesen =
                   rechnolo::tasks::readCode(blatt.toStdString());
               !gelesen.code) {
        blattText_->setText(QString::fromStdString(gelesen.problem));
    } else {
        // `gelesen` is declared in the condition above and still lives in this branch, where its
        // code is known to be present.
        uebersicht_ = klasse::auswerten(*gelesen.code, codes_->toPlainText().toStdString());
        blattText_->setText(text(uebersicht_->blattText));
    }
    // Screen readers get the current message as the label's name, so it has to follow each change
    // of the text.
    blattText_->setAccessibleName(blattText_->text());
    zeigen();
    markieren();
}

// Renders uebersicht_ without changing it, so it can be called at any time; the checkbox for names
// does so directly.
void AuswertenSeite::zeigen() {
    const bool da = uebersicht_.has_value();
    // Saving and printing are offered only while there is an overview.
    for (QPushButton* knopf : {pdf_, csv_, drucken_})
        knopf->setEnabled(da);
    if (!da) {
        // clear() removes cells and headings but keeps the table's size, hence the two counts set
        // to zero after it.
        raster_->clear();
        raster_->setRowCount(0);
        raster_->setColumnCount(0);
        anzeige_->setHtml(QStringLiteral("<p>Die Übersicht erscheint, sobald der Code des "
                                         "Blatts stimmt.</p>"));
        return;
    }
    // The core's HTML, the browser's page's too; the grid follows in a table of its own on screen.
    anzeige_->setHtml(text(klasse::alsHtml(*uebersicht_, ohneNamen(), false)));
    const klasse::Raster r = klasse::raster(*uebersicht_, ohneNamen());
    raster_->clear();
    raster_->setColumnCount(r.aufgaben);
    // One row more than there are children, for the number of right answers per task: with 25
    // children it is row 25, counted from 0.
    raster_->setRowCount(int(r.zeilen.size()) + 1);
    QStringList spalten;
    for (int a = 1; a <= r.aufgaben; ++a)
        spalten << QString::number(a);
    raster_->setHorizontalHeaderLabels(spalten);
    QStringList zeilen;
    for (const std::string& z : r.zeilen)
        zeilen << text(z);
    raster_->setVerticalHeaderLabels(zeilen + QStringList{QStringLiteral("richtig")});
    // Fills one cell. `fett` marks the bottom row of counts, which is bold and never tinted; any
    // other cell that is not "✓" gets a coloured ground and its full text as a tooltip, since
    // narrow columns may cut it.
    const auto zelle = [&](int zeile, int spalte, const QString& text, bool fett) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (fett) {
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
        } else if (text != QStringLiteral("✓")) {
            item->setBackground(QColor(0xff, 0xe4, 0xc4));
            item->setToolTip(text);
        }
        // The table takes ownership of the item and deletes it on the next clear().
        raster_->setItem(zeile, spalte, item);
    };
    // A row with fewer cells than there are tasks is allowed; its remaining cells stay empty.
    for (int z = 0; z < int(r.zeilen.size()); ++z)
        for (int a = 0; a < r.aufgaben && a < int(r.zellen[std::size_t(z)].size()); ++a)
            zelle(z, a, text(r.zellen[std::size_t(z)][std::size_t(a)]), false);
    for (int a = 0; a < r.aufgaben && a < int(r.richtigProAufgabe.size()); ++a)
        zelle(int(r.zeilen.size()), a, QString::number(r.richtigProAufgabe[std::size_t(a)]), true);
    // Long rule names wrap in narrow columns, so that more tasks are in view.
    raster_->resizeColumnsToContents();
    // 96 pixels is an upper limit only: a column of 60 stays at 60, one of 140 shrinks to 96.
    for (int a = 0; a < r.aufgaben; ++a)
        raster_->setColumnWidth(a, std::min(raster_->columnWidth(a), 96));
    // Has to come after the widths, because they decide how many lines a wrapped text needs.
    raster_->resizeRowsToContents();
}

// Lines of the box with a problem get a red ground: unreadable codes and variants handed in
// twice. The overview names them with their line numbers.
void AuswertenSeite::markieren() {
    // A set, so that a line reported for more than one reason is marked once.
    std::set<int> zeilen;
    if (uebersicht_) {
        for (const klasse::Unlesbar& u : uebersicht_->unlesbar)
            zeilen.insert(u.zeile);
        // Doubles hold positions in the list of pupils, not line numbers; the line comes from the
        // entry found there.
        for (const klasse::Doppelt& d : uebersicht_->doppelt)
            for (int s : d.schueler)
                zeilen.insert(uebersicht_->schueler[std::size_t(s)].zeile);
    }
    QList<QTextEdit::ExtraSelection> markiert;
    for (int zeile : zeilen) {
        const QTextBlock block = codes_->document()->findBlockByNumber(zeile - 1);
        if (!block.isValid()) continue;
        QTextEdit::ExtraSelection s;
        s.cursor = QTextCursor(block);
        s.format.setBackground(QColor(0xff, 0xd6, 0xd6));
        // Colours the line over the box's full width, although the cursor selects no text.
        s.format.setProperty(QTextFormat::FullWidthSelection, true);
        markiert << s;
    }
    // Replaces the former marks, so an empty list clears them. The text itself is not changed, so
    // no new evaluation is started.
    codes_->setExtraSelections(markiert);
}

// True only if the box holds at least one recognisable code and differs from what was last saved
// or printed. The comparison is exact: one added blank counts as a change. The cheap tests come
// first, so the search for codes runs only when needed.
bool AuswertenSeite::ungesichert() const {
    const QString text = codes_->toPlainText();
    if (text.trimmed().isEmpty() || text == gesichertText_) return false;
    return !klasse::findeCodes(text.toStdString()).empty();
}

void AuswertenSeite::gesichert() { gesichertText_ = codes_->toPlainText(); }

// Returns an empty text on success, otherwise the message to show.
QString AuswertenSeite::speichernPdf(const QString& pfad) {
    if (!uebersicht_) return QStringLiteral("Es gibt noch keine Übersicht.");
    // QSaveFile writes to a temporary file and replaces the target only at commit(); if an earlier
    // step fails, the chain stops before it and an existing file keeps its content.
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) ||
        !rechnolo::sheet::writeUebersichtPdf(datei, *uebersicht_, ohneNamen()) || !datei.commit())
        return QStringLiteral("Kann %1 nicht schreiben.").arg(pfad);
    // Reached only after a successful commit(), so a failed save leaves the codes counted as
    // unsaved.
    gesichert();
    return QString();
}

QString AuswertenSeite::speichernCsv(const QString& pfad) {
    if (!uebersicht_) return QStringLiteral("Es gibt noch keine Übersicht.");
    QSaveFile datei(pfad);
    const QByteArray csv = QByteArray::fromStdString(klasse::alsCsv(*uebersicht_, ohneNamen()));
    // write() returns the number of bytes taken, or -1 on an error, so a short write is treated as
    // a failure as well.
    if (!datei.open(QIODevice::WriteOnly) || datei.write(csv) != csv.size() || !datei.commit())
        return QStringLiteral("Kann %1 nicht schreiben.").arg(pfad);
    gesichert();
    return QString();
}

// False only when there is no overview. Once handed to the printer, the codes count as saved.
bool AuswertenSeite::drucken(QPrinter& printer) {
    if (!uebersicht_) return false;
    QTextDocument seite;
    // The last argument is true here and false in zeigen(), where the grid is a widget of its own.
    seite.setHtml(text(klasse::alsHtml(*uebersicht_, ohneNamen(), true)));
    seite.print(&printer);
    gesichert();
    return true;
}

// Asks for a file in the desktop's dialog, named after the sheet, and writes it with `schreiben`
// (which returns what went wrong, or nothing).
void AuswertenSeite::speichernFragen(const QString& titel, const QString& filter,
                                     const QString& endung,
                                     QString (AuswertenSeite::*schreiben)(const QString&)) {
    const QString ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString name = QStringLiteral("Uebersicht");
    if (uebersicht_)
        name += QLatin1Char('-') +
                QString::fromStdString(rechnolo::tasks::formatCode(uebersicht_->blatt));
    QString pfad = QFileDialog::getSaveFileName(this, titel, QDir(ordner).filePath(name + endung),
                                                filter);
    // An empty path means the dialog was cancelled: nothing is written and no message appears.
    if (pfad.isEmpty()) return;
    // "klasse" becomes "klasse.pdf", while "klasse.PDF" is kept, as case does not matter.
    if (!pfad.endsWith(endung, Qt::CaseInsensitive)) pfad += endung;
    // Calls the member function that the button passed in; it checks for itself that there is an
    // overview.
    const QString fehler = (this->*schreiben)(pfad);
    if (!fehler.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("Nicht gespeichert"), fehler);
        return;
    }
    meldung_->setText(QStringLiteral("Gespeichert: %1").arg(pfad));
}

void AuswertenSeite::druckenFragen() {
    QPrinter printer(QPrinter::HighResolution);
    if (uebersicht_)
        printer.setDocName(QStringLiteral("Uebersicht-") +
                           QString::fromStdString(rechnolo::tasks::formatCode(uebersicht_->blatt)));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Übersicht drucken"));
    // Cancelling leaves everything as it was, including whether the codes count as saved.
    if (dialog.exec() != QDialog::Accepted) return;
    if (drucken(printer)) meldung_->setText(QStringLiteral("An den Drucker geschickt."));
}

} // namespace lehrkraft
