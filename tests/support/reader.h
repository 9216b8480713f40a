// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader takes from a widget, read through Qt's accessibility interfaces.
#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>

namespace testsupport {

inline QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}
inline QString nameOf(QObject* object) {
    return accessible(object)->text(QAccessible::Name);
}
inline QString descriptionOf(QObject* object) {
    return accessible(object)->text(QAccessible::Description);
}
// All of a control's text as a reader takes it through the text interface.
inline QString readText(QObject* object) {
    QAccessibleTextInterface* text = accessible(object)->textInterface();
    return text ? text->text(0, text->characterCount()) : QStringLiteral("<no text interface>");
}

} // namespace testsupport
