// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QWidget>

namespace vcl {

namespace {

class AnnouncerWidget : public QWidget {
  public:
    using QWidget::QWidget;
};

// Gives the announcer its notification role; every other object keeps Qt's own interface.
QAccessibleInterface* notificationFactory(const QString&, QObject* object) {
    if (auto* widget = dynamic_cast<AnnouncerWidget*>(object))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

} // namespace

TAnnouncer::TAnnouncer(QWidget* window) {
    static const bool installed = (QAccessible::installFactory(notificationFactory), true);
    (void)installed;
    widget_ = new AnnouncerWidget(window);
    widget_->setGeometry(0, 0, 0, 0);
    widget_->setFocusPolicy(Qt::NoFocus);
    widget_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Readers speak a notification by the labels inside it.
    label_ = new QLabel(widget_);
    label_->setTextFormat(Qt::PlainText);
    label_->setGeometry(0, 0, 0, 0);
    widget_->hide();
}

void TAnnouncer::say(const QString& message) {
    label_->setText(message);
    // Hidden and shown again, so that every message comes with the appearance a reader speaks.
    widget_->hide();
    widget_->show();
}

QString TAnnouncer::message() const {
    return label_->text();
}

} // namespace vcl
