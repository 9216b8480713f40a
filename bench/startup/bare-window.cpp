// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What start-up costs without Rechnolo: a bare Qt Widgets window of the main window's size with
// one button, Qt's defaults for everything else. bench/startup/startup-bench.cpp times it beside
// the program.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare-window"));
    window.setFixedSize(1149, 811);
    QPushButton button(QStringLiteral("Ende"), &window);
    button.setGeometry(848, 496, 89, 41);
    window.show();
    return application.exec();
}
