// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What every program of the package that starts Qt does around the construction of its
// application object, so that Qt writes nothing, starts nothing and says nothing (the reasons
// are in qtstart.cpp).
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace runtime {

class QtStart {
  public:
    // Before the application object is made: chooses the session bus and stands in for the
    // runtime folder.
    QtStart();
    // After it is made: the stand-in goes, the environment is as it was, save for the bus.
    ~QtStart();
    QtStart(const QtStart&) = delete;
    QtStart& operator=(const QtStart&) = delete;

  private:
    bool standIn_;
    bool tempWasSet_;
    QByteArray oldTemp_;
    QtMessageHandler outerHandler_ = nullptr;
};

} // namespace runtime
