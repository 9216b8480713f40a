// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Test entry point: every test runs inside one Qt application object on Qt's offscreen platform
// unless the caller chose another platform: a QApplication for tests of windows, a
// QGuiApplication for tests that only paint.
#ifdef RECHNOLO_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif
#include <gtest/gtest.h>

#include "qtstart/qtstart.h"

#include <optional>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Like the programs, the tests make no runtime folder and start no bus.
    std::optional<TestApplication> app;
    {
        runtime::QtStart quietly;
        app.emplace(argc, argv);
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
