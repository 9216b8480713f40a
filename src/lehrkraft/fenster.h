// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's window, "Rechnolo für Lehrkräfte": an ordinary resizable window with two pages,
// "Rechenblätter" (tests print the class set) and "Auswerten" (the class's result codes).
#pragma once

#include <QMainWindow>

class QTabWidget;

namespace lehrkraft {

class AuswertenSeite;
class BlaetterSeite;

class Fenster : public QMainWindow {
  public:
    explicit Fenster(QWidget* parent = nullptr);

    BlaetterSeite& blaetter() { return *blaetter_; }
    AuswertenSeite& auswerten() { return *auswerten_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QTabWidget* seiten_;
    BlaetterSeite* blaetter_;
    AuswertenSeite* auswerten_;
};

// The program's name in the title bar and in the menu.
inline constexpr char titel[] = "Rechnolo für Lehrkräfte";

} // namespace lehrkraft
