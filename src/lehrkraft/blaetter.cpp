// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lehrkraft/blaetter.h"

#include "lehrkraft/vorschau.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSaveFile>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>

namespace lehrkraft {

using rechnolo::sheet::Choices;

namespace {

// The difficulties as the pupil's window names its boxes; the index is the box number.
const char* const stufen[] = {"keine Stufe (immer dieselbe Form)", "leicht", "schwerer",
                              "noch schwerer", "nur positive Zahlen"};

// Makes a label whose "&" letter jumps to `fuer`: Alt with the marked letter moves the focus to
// the buddy. The label has no parent here, so the caller must put it into a layout, which takes it
// over.
QLabel* beschriftung(const QString& text, QWidget* fuer) {
    auto* label = new QLabel(text);
    label->setBuddy(fuer);
    return label;
}

// The name proposed for saving, built from the set's code so that the file can be matched to the
// code on the board. druckenFragen uses the same stem without ".pdf" as the name of the print job.
QString dateiname(const Choices& wahl) {
    QString name = QStringLiteral("Rechenblatt-") + rechnolo::sheet::setCode(wahl);
    return name + QStringLiteral(".pdf");
}

} // namespace

// Builds the controls, then lays them out, then connects them, and fills code, extent and preview
// by one call at the end. The order matters: aktualisieren reads every choice and writes to code_,
// umfang_, meldung_ and vorschau_, so no signal may reach it before all of these exist.
BlaetterSeite::BlaetterSeite(QWidget* parent) : QWidget(parent) {
    // Drawn first, because the seed field below starts with this number as its text.
    gezogen_ = rechnolo::sheet::clockSeed();

    stufe_ = new QComboBox;
    for (const char* s : stufen)
        stufe_->addItem(QString::fromUtf8(s));
    stufe_->setCurrentIndex(1);
    stufe_->setAccessibleName(QStringLiteral("Schwierigkeit"));

    aufgaben_ = new QSpinBox;
    aufgaben_->setRange(1, rechnolo::tasks::maxSheetTasks);
    aufgaben_->setValue(rechnolo::sheet::defaultTaskCount);
    aufgaben_->setAccessibleName(QStringLiteral("Aufgaben je Blatt"));

    varianten_ = new QSpinBox;
    varianten_->setRange(1, rechnolo::tasks::maxVariants);
    varianten_->setValue(1);
    varianten_->setAccessibleName(QStringLiteral("Varianten"));
    varianten_->setAccessibleDescription(
        QStringLiteral("1: ein Blatt für alle. Mehr: jedes Kind bekommt andere Aufgaben"));
    varianten_->setToolTip(varianten_->accessibleDescription());

    // The letters marked with "&" on this page all differ, and the window's tabs use R and U. A
    // new control needs a letter still free, or Alt with that letter becomes ambiguous. The
    // accessible name repeats the text without the mark.
    loesungsweg_ = new QCheckBox(QStringLiteral("Lösungs&weg in den Lösungen"));
    loesungsweg_->setAccessibleName(QStringLiteral("Lösungsweg in den Lösungen"));
    doppelseitig_ = new QCheckBox(QStringLiteral("D&oppelseitig: leere Rückseiten, wo nötig"));
    doppelseitig_->setAccessibleName(QStringLiteral("Doppelseitig"));
    eigeneDatei_ = new QCheckBox(QStringLiteral("Lösungen in eigene Dat&ei"));
    eigeneDatei_->setAccessibleName(QStringLiteral("Lösungen in eigene Datei"));

    startwert_ = new QLineEdit(QString::number(gezogen_));
    // Lets only digits be typed, at most ten, and also nothing at all, since an empty field is a
    // valid choice. Ten digits can still exceed 32 bits; wahl() deals with that.
    startwert_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,10}")), startwert_));
    startwert_->setAccessibleName(QStringLiteral("Startwert"));
    startwert_->setAccessibleDescription(
        QStringLiteral("Derselbe Startwert gibt dieselben Aufgaben; leer: ein gezogener"));
    startwert_->setToolTip(startwert_->accessibleDescription());
    neuerStartwert_ = new QPushButton(QStringLiteral("&Neu ziehen"));
    neuerStartwert_->setAccessibleName(QStringLiteral("Neuen Startwert ziehen"));

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(beschriftung(QStringLiteral("&Schwierigkeit:"), stufe_), stufe_);
    form->addRow(beschriftung(QStringLiteral("&Aufgaben je Blatt:"), aufgaben_), aufgaben_);
    form->addRow(beschriftung(QStringLiteral("&Varianten:"), varianten_), varianten_);
    auto* hinweis = new QLabel(QStringLiteral(
        "1: ein Blatt für alle. Mehr: jedes Kind bekommt andere Aufgaben, jedes Blatt mit "
        "Buchstabe und Code. Für die Auswertung eine Variante je Kind."));
    hinweis->setWordWrap(true);
    hinweis->setForegroundRole(QPalette::PlaceholderText);
    form->addRow(QString(), hinweis);
    auto* startZeile = new QHBoxLayout;
    startZeile->addWidget(startwert_, 1);
    startZeile->addWidget(neuerStartwert_);
    form->addRow(beschriftung(QStringLiteral("S&tartwert:"), startwert_), startZeile);
    form->addRow(QString(), loesungsweg_);
    form->addRow(QString(), doppelseitig_);
    form->addRow(QString(), eigeneDatei_);

    auto* wahlKasten = new QGroupBox(QStringLiteral("Was auf die Blätter kommt"));
    wahlKasten->setLayout(form);

    auto* codeTitel = new QLabel(QStringLiteral("Code des Klassensatzes, für die Tafel:"));
    code_ = new QLabel;
    // Enlarged relative to the font in use, so it follows the desktop's setting: 10 pt becomes 24
    // pt.
    QFont gross = code_->font();
    gross.setPointSizeF(gross.pointSizeF() * 2.4);
    gross.setBold(true);
    gross.setStyleHint(QFont::Monospace);
    code_->setFont(gross);
    code_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Has to come after the interaction flags: selecting by keyboard sets the label's focus policy
    // to click only, and then Tab would pass the code by.
    code_->setFocusPolicy(Qt::StrongFocus);

    umfang_ = new QLabel;
    umfang_->setWordWrap(true);
    meldung_ = new QLabel;
    meldung_->setWordWrap(true);
    meldung_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    speichern_ = new QPushButton(QStringLiteral("Speichern als &PDF…"));
    speichern_->setAccessibleName(QStringLiteral("Speichern als PDF…"));
    drucken_ = new QPushButton(QStringLiteral("&Drucken…"));
    drucken_->setAccessibleName(QStringLiteral("Drucken…"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(speichern_);
    knoepfe->addWidget(drucken_);
    knoepfe->addStretch();

    auto* links = new QVBoxLayout;
    links->addWidget(wahlKasten);
    links->addSpacing(8);
    links->addWidget(codeTitel);
    links->addWidget(code_);
    links->addWidget(umfang_);
    links->addLayout(knoepfe);
    links->addWidget(meldung_);
    links->addStretch();

    vorschau_ = new SeitenVorschau;
    auto* rechts = new QVBoxLayout;
    auto* vorschauTitel = new QLabel(QStringLiteral("Vorsc&hau:"));
    vorschauTitel->setBuddy(vorschau_);
    rechts->addWidget(vorschauTitel);
    rechts->addWidget(vorschau_, 1);

    auto* haupt = new QHBoxLayout(this);
    // The left column sits in a widget of its own because a layout has no maximum width. With
    // stretch 0 against 1, the room gained by a wider window goes to the preview.
    auto* linksRahmen = new QWidget;
    linksRahmen->setLayout(links);
    linksRahmen->setMaximumWidth(520);
    haupt->addWidget(linksRahmen, 0);
    haupt->addLayout(rechts, 1);

    // Set only after the layouts have given all controls their parent, as Qt links only widgets of
    // the same window. A new control must be added to this chain at its place.
    setTabOrder(stufe_, aufgaben_);
    setTabOrder(aufgaben_, varianten_);
    setTabOrder(varianten_, startwert_);
    setTabOrder(startwert_, neuerStartwert_);
    setTabOrder(neuerStartwert_, loesungsweg_);
    setTabOrder(loesungsweg_, doppelseitig_);
    setTabOrder(doppelseitig_, eigeneDatei_);
    setTabOrder(eigeneDatei_, code_);
    setTabOrder(code_, speichern_);
    setTabOrder(speichern_, drucken_);
    setTabOrder(drucken_, vorschau_);

    connect(stufe_, &QComboBox::currentIndexChanged, this, &BlaetterSeite::aktualisieren);
    connect(aufgaben_, &QSpinBox::valueChanged, this, &BlaetterSeite::aktualisieren);
    connect(varianten_, &QSpinBox::valueChanged, this, &BlaetterSeite::aktualisieren);
    // eigeneDatei_ is no part of Choices, so toggling it leaves the preview alone; it is connected
    // so that aktualisieren clears a message about an earlier save.
    for (QCheckBox* box : {loesungsweg_, doppelseitig_, eigeneDatei_})
        connect(box, &QCheckBox::toggled, this, &BlaetterSeite::aktualisieren);
    connect(startwert_, &QLineEdit::textChanged, this, &BlaetterSeite::aktualisieren);
    connect(neuerStartwert_, &QPushButton::clicked, this, &BlaetterSeite::neuerStartwert);
    connect(speichern_, &QPushButton::clicked, this, &BlaetterSeite::speichernFragen);
    connect(drucken_, &QPushButton::clicked, this, &BlaetterSeite::druckenFragen);
    aktualisieren();
}

// Reads the controls afresh at each call and keeps no copy. Preview, saving and printing all start
// from here, so they work from the same choices.
Choices BlaetterSeite::wahl() const {
    Choices wahl;
    wahl.box = stufe_->currentIndex();
    wahl.count = aufgaben_->value();
    // One variant is the sheet on its own, as rechnolo-blatt writes it without --varianten.
    wahl.variants = varianten_->value() > 1 ? varianten_->value() : 0;
    // The conversion fails on an empty field and on a number above 4294967295, such as 9999999999,
    // which the validator lets through; in both cases the drawn seed counts.
    bool ok = false;
    const std::uint32_t getippt = startwert_->text().toUInt(&ok);
    wahl.seed = ok ? getippt : gezogen_;
    wahl.workedSolutions = loesungsweg_->isChecked();
    wahl.doubleSided = doppelseitig_->isChecked();
    return wahl;
}

// The box number is held to the five entries of the list, and the spin boxes hold their values to
// their own ranges. Variants 0 shows as 1, which wahl() turns back into 0. Each control that
// changes signals on its own, so aktualisieren can run several times with the choices partly set.
// Whether the keys get their own file stays as it was.
void BlaetterSeite::waehle(const Choices& wahl) {
    stufe_->setCurrentIndex(std::clamp(wahl.box, 0, 4));
    aufgaben_->setValue(wahl.count);
    varianten_->setValue(std::max(1, wahl.variants));
    startwert_->setText(QString::number(wahl.seed));
    loesungsweg_->setChecked(wahl.workedSolutions);
    doppelseitig_->setChecked(wahl.doubleSided);
}

bool BlaetterSeite::eigeneLoesungsdatei() const { return eigeneDatei_->isChecked(); }

// Runs after each change of a control. Code and message are renewed each time, the page plan only
// when the choices differ from those last shown.
void BlaetterSeite::aktualisieren() {
    bool ok = false;
    startwert_->text().toUInt(&ok);
    // Shows in an empty field the seed that is then in force.
    startwert_->setPlaceholderText(QString::number(gezogen_));
    const Choices neu = wahl();
    const QString code = rechnolo::sheet::setCode(neu);
    code_->setText(code);
    code_->setAccessibleName(QStringLiteral("Code des Klassensatzes ") + code);
    // Cleared before the early return below, since a message about the last save or print no
    // longer fits once any control has changed.
    meldung_->clear();
    // Typing "007" in place of "7" gives equal choices and needs no new plan. geplant_ makes sure
    // that the first call plans even if the choices happen to equal the default ones in gezeigt_.
    if (geplant_ && neu == gezeigt_) return;
    gezeigt_ = neu;
    geplant_ = true;
    const rechnolo::sheet::PagePlan plan(rechnolo::sheet::worksheetFor(neu));
    vorschau_->zeige(plan);
    // Variants 0 stands for the single sheet and is counted as 1, giving "1 Blatt"; 5 gives "5
    // Blätter".
    const int blaetter = std::max(1, neu.variants);
    umfang_->setText(QStringLiteral("%1 %2, zusammen %3 Seiten mit den Lösungen.")
                         .arg(blaetter)
                         .arg(blaetter == 1 ? QStringLiteral("Blatt") : QStringLiteral("Blätter"))
                         .arg(plan.count()));
}

// gezogen_ is set before the text, because setText calls aktualisieren at once, which reads it.
// Emptying the field later keeps this seed in force.
void BlaetterSeite::neuerStartwert() {
    gezogen_ = rechnolo::sheet::clockSeed();
    startwert_->setText(QString::number(gezogen_));
}

// Puts the keys beside the print. Only the last suffix is dropped, so "5a.Mai.pdf" gives
// "5a.Mai-Loesungen.pdf". Writing, the question about overwriting and the message all take the
// name from here.
QString BlaetterSeite::loesungsPfad(const QString& pfad) {
    const QFileInfo info(pfad);
    QString stamm = info.completeBaseName();
    return info.dir().filePath(stamm + QStringLiteral("-Loesungen.pdf"));
}

// QSaveFile writes to a temporary file and replaces the target only on commit(), so a return
// before that leaves a file already at `pfad` as it was.
QString BlaetterSeite::speichern(const QString& pfad) {
    const rechnolo::sheet::Worksheet blatt = rechnolo::sheet::worksheetFor(wahl());
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        return QStringLiteral("Kann %1 nicht schreiben: %2").arg(pfad, datei.errorString());
    if (!eigeneLoesungsdatei()) {
        if (!rechnolo::sheet::writePdf(datei, blatt) || !datei.commit())
            return QStringLiteral("Kann %1 nicht schreiben.").arg(pfad);
        return QString();
    }
    QSaveFile loesungen(loesungsPfad(pfad));
    if (!loesungen.open(QIODevice::WriteOnly))
        return QStringLiteral("Kann %1 nicht schreiben: %2")
            .arg(loesungen.fileName(), loesungen.errorString());
    // Both files are written in full before either is committed, and the keys go first, so that a
    // failure up to here leaves the print's target untouched.
    if (!rechnolo::sheet::writePdf(datei, loesungen, blatt) || !loesungen.commit())
        return QStringLiteral("Kann %1 nicht schreiben.").arg(loesungen.fileName());
    if (!datei.commit()) {
        // A committed file can't be rolled back by QSaveFile, so the keys are removed by hand
        // rather than left without their print.
        QFile::remove(loesungen.fileName());
        return QStringLiteral("Kann %1 nicht schreiben.").arg(pfad);
    }
    return QString();
}

void BlaetterSeite::speichernFragen() {
    const Choices jetzt = wahl();
    QString ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString vorschlag = QDir(ordner).filePath(dateiname(jetzt));
    QString pfad = QFileDialog::getSaveFileName(this, QStringLiteral("Rechenblätter speichern"),
                                                vorschlag, QStringLiteral("PDF-Dateien (*.pdf)"));
    if (pfad.isEmpty()) return;
    // Must come before loesungsPfad is used: a typed "Klasse.5a" would otherwise lose ".5a" as its
    // suffix and give "Klasse-Loesungen.pdf" instead of "Klasse.5a-Loesungen.pdf".
    if (!pfad.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) pfad += QStringLiteral(".pdf");
    // The file dialog knows only the name of the print; the name of the keys file is derived from
    // it, so overwriting that one is asked about here. Any answer but yes ends the saving with
    // nothing written.
    if (eigeneLoesungsdatei() && QFileInfo::exists(loesungsPfad(pfad)) &&
        QMessageBox::question(this, QStringLiteral("Lösungen überschreiben?"),
                              QStringLiteral("%1 gibt es schon. Überschreiben?")
                                  .arg(QFileInfo(loesungsPfad(pfad)).fileName())) !=
            QMessageBox::Yes)
        return;
    const QString fehler = speichern(pfad);
    if (!fehler.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("Nicht gespeichert"), fehler);
        return;
    }
    meldung_->setText(eigeneLoesungsdatei()
                          ? QStringLiteral("Gespeichert: %1, die Lösungen in %2.")
                                .arg(pfad, QFileInfo(loesungsPfad(pfad)).fileName())
                          : QStringLiteral("Gespeichert: %1").arg(pfad));
}

// Sets A4 portrait itself, whatever the printer was set to before, and does so before the painter
// begins, when the page layout can still be changed.
bool BlaetterSeite::drucken(QPrinter& printer) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Puts the origin at the corner of the paper instead of the printable area, so that positions
    // on the page count from the paper's edge.
    printer.setFullPage(true);
    const rechnolo::sheet::PagePlan plan(rechnolo::sheet::worksheetFor(wahl()));
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // The resolution is in dots per inch, and an inch has 25.4 mm: 600 dpi gives about 23.6 dots
    // per millimetre.
    const double dotsPerMm = printer.resolution() / 25.4;
    for (int p = 0; p < plan.count(); ++p) {
        // begin() has already opened the first page; a call for page 0 as well would put an empty
        // sheet in front.
        if (p > 0) printer.newPage();
        plan.paint(p, painter, dotsPerMm);
    }
    return painter.end();
}

// The dialog writes the chosen printer and its settings into `printer`, which drucken then paints
// on. Cancelling ends here without a message.
void BlaetterSeite::druckenFragen() {
    QPrinter printer(QPrinter::HighResolution);
    // Also the name the dialog proposes for printing into a file.
    printer.setDocName(QStringLiteral("Rechenblatt-") + rechnolo::sheet::setCode(wahl()));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Rechenblätter drucken"));
    if (dialog.exec() != QDialog::Accepted) return;
    if (!drucken(printer))
        QMessageBox::warning(this, QStringLiteral("Nicht gedruckt"),
                             QStringLiteral("Der Drucker hat die Seiten nicht angenommen."));
    else
        meldung_->setText(QStringLiteral("An den Drucker geschickt."));
}

} // namespace lehrkraft
