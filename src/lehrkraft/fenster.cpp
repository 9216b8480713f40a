// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lehrkraft/fenster.h"

#include "lehrkraft/auswerten.h"
#include "lehrkraft/blaetter.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>

namespace lehrkraft {

Fenster::Fenster(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QString::fromUtf8(titel));
    setAccessibleName(QString::fromUtf8(titel));
    seiten_ = new QTabWidget;
    seiten_->setAccessibleName(QStringLiteral("Seiten"));
    blaetter_ = new BlaetterSeite;
    auswerten_ = new AuswertenSeite;
    seiten_->addTab(blaetter_, QStringLiteral("&Rechenblätter"));
    seiten_->addTab(auswerten_, QStringLiteral("A&uswerten"));
    setCentralWidget(seiten_);
    // Ctrl+Q closes, as in other desktop programs; Ctrl+Tab changes the page (QTabWidget).
    auto* beenden = new QShortcut(QKeySequence::Quit, this);
    connect(beenden, &QShortcut::activated, this, &QWidget::close);

    // As large as a usual screen allows, never larger than the screen: a projector at 1024 x 768
    // shows all of it.
    QSize groesse(1280, 860);
    if (const QScreen* bildschirm = QGuiApplication::primaryScreen())
        groesse = groesse.boundedTo(bildschirm->availableSize());
    resize(groesse);
}

// Nothing is kept: codes that would be lost are asked about once.
void Fenster::closeEvent(QCloseEvent* event) {
    if (!auswerten_->ungesichert()) return event->accept();
    QMessageBox frage(QMessageBox::Question, QString::fromUtf8(titel),
                      QStringLiteral("Die eingefügten Ergebniscodes sind nicht gesichert."),
                      QMessageBox::NoButton, this);
    frage.setInformativeText(
        QStringLiteral("Rechnolo behält nichts: nach dem Schließen sind sie weg. Die Übersicht "
                       "lässt sich vorher als PDF oder als Tabelle speichern."));
    QPushButton* schliessen =
        frage.addButton(QStringLiteral("&Schließen ohne Sichern"), QMessageBox::DestructiveRole);
    QPushButton* zurueck = frage.addButton(QStringLiteral("&Zurück"), QMessageBox::RejectRole);
    frage.setDefaultButton(zurueck);
    frage.exec();
    if (frage.clickedButton() == schliessen) return event->accept();
    seiten_->setCurrentWidget(auswerten_);
    event->ignore();
}

} // namespace lehrkraft
