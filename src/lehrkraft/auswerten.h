// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page "Auswerten": the sheet code and the class's result codes, pasted or typed, read into
// the class overview as rechnolo-klasse makes it (tasks/klasse.h), which follows each change;
// problems are marked at their line. The overview can be saved as PDF or as a table, and
// printed. Nothing is kept: when codes would be lost on closing, the window asks once.
#pragma once

#include "tasks/klasse.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTableWidget;
class QTextBrowser;
class QTimer;

namespace lehrkraft {

class AuswertenSeite : public QWidget {
  public:
    explicit AuswertenSeite(QWidget* parent = nullptr);

    // Reads the codes again at once, without waiting for the typing to pause.
    void auswerten();
    // The overview shown, while the sheet code can be read.
    const std::optional<rechnolo::tasks::klasse::Uebersicht>& uebersicht() const {
        return uebersicht_;
    }
    bool ohneNamen() const;
    // Codes typed or pasted since the overview was last saved or printed.
    bool ungesichert() const;

    // Empty on success, otherwise what went wrong, in German.
    QString speichernPdf(const QString& pfad);
    QString speichernCsv(const QString& pfad);
    bool drucken(QPrinter& printer);

  private:
    void zeigen();
    void markieren();
    void speichernFragen(const QString& titel, const QString& filter, const QString& endung,
                         QString (AuswertenSeite::*schreiben)(const QString&));
    void druckenFragen();
    void gesichert();

    QLineEdit* blatt_;
    QLabel* blattText_;
    QPlainTextEdit* codes_;
    QCheckBox* ohneNamen_;
    QTextBrowser* anzeige_;
    QTableWidget* raster_;
    QPushButton* pdf_;
    QPushButton* csv_;
    QPushButton* drucken_;
    QLabel* meldung_;
    QTimer* warten_;
    std::optional<rechnolo::tasks::klasse::Uebersicht> uebersicht_;
    QString gesichertText_;
};

} // namespace lehrkraft
