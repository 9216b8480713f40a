// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Messages that a screen reader speaks at once, wherever the keyboard focus is, without moving
// it: the form library's stand-in for a live region.
//
// Screen readers speak a name or text change only for the control that has the focus, and
// Qt 6.4's AT-SPI bridge passes on no alert or announcement event (and sends name and
// description changes without the new text). What a reader does speak, wherever the focus
// is, is a notification that appears: Orca reads the labels inside it as soon as the
// notification's "showing" state comes on. So the announcer is a notification of no size inside
// the window with one label: each message becomes the label's text, and the notification is
// shown afresh. It draws nothing, takes no focus and
// no mouse input, and is no control of the form, so the layout and the pixels stay as they are.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace vcl {

class TAnnouncer {
  public:
    // The notification lives in the window and is destroyed with it.
    explicit TAnnouncer(QWidget* window);
    TAnnouncer(const TAnnouncer&) = delete;
    TAnnouncer& operator=(const TAnnouncer&) = delete;

    void say(const QString& message);
    // The last message said; empty before the first.
    QString message() const;
    QWidget* widget() const { return widget_; }

  private:
    QWidget* widget_;
    QLabel* label_;
};

} // namespace vcl
