// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page "Rechenblätter": every choice of rechnolo-blatt, the preview of the pages, the class
// set's code in large print, saving as PDF and printing. The choices become sheets through
// sheet::worksheetFor, as rechnolo-blatt's options do, so the same choices give the same file.
#pragma once

#include "sheet/worksheet.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QSpinBox;

namespace lehrkraft {

class SeitenVorschau;

class BlaetterSeite : public QWidget {
  public:
    explicit BlaetterSeite(QWidget* parent = nullptr);

    // The choices as the controls show them; `seed` is the typed one, or the drawn one while
    // the field is empty.
    rechnolo::sheet::Choices wahl() const;
    // Sets the controls to `wahl`; the preview follows as after a change by hand.
    void waehle(const rechnolo::sheet::Choices& wahl);
    bool eigeneLoesungsdatei() const;
    SeitenVorschau& vorschau() { return *vorschau_; }

    // Writes the print to `pfad`, the keys to the file loesungsPfad(pfad) when they go into
    // one of their own. Empty on success, otherwise what went wrong, in German.
    QString speichern(const QString& pfad);
    static QString loesungsPfad(const QString& pfad);
    // Paints every page of the print onto the printer, as the PDF has them.
    bool drucken(QPrinter& printer);

  public:
    void aktualisieren();

  private:
    void speichernFragen();
    void druckenFragen();
    void neuerStartwert();

    QComboBox* stufe_;
    QSpinBox* aufgaben_;
    QSpinBox* varianten_;
    QCheckBox* loesungsweg_;
    QCheckBox* doppelseitig_;
    QCheckBox* eigeneDatei_;
    QLineEdit* startwert_;
    QPushButton* neuerStartwert_;
    QLabel* code_;
    QLabel* umfang_;
    QLabel* meldung_;
    QPushButton* speichern_;
    QPushButton* drucken_;
    SeitenVorschau* vorschau_;
    std::uint32_t gezogen_ = 0; // the seed drawn from the clock, used while the field is empty
    rechnolo::sheet::Choices gezeigt_;
    bool geplant_ = false;
};

} // namespace lehrkraft
