// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop backend of the form library, Qt Widgets, as the desktop's own code sees it: the
// program's start, its icon, the tools and the tests reach the real widgets of a form and its
// controls here. The program's handlers never include this.
//
// A form is a QScrollArea window whose scrolled content shows the form's surface under its
// controls; each control is a real widget (QLabel, QFrame, QPushButton, QCheckBox, QTextEdit,
// QLineEdit) there, so that AT-SPI and the desktop see real controls. Scaled (TForm::scale) a
// widget stands at the scaled place with its font set at the scaled size, so that clicks, the
// focus frame, the text cursor and what screen readers are told all lie where the pupil sees it.
#pragma once

#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/graphics.h"
#include "vcl/overlay.h"
#include "vcl/qt/surface.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTextEdit;
class QWidget;

namespace vcl {
class FormPeer;
class TCanvas;
} // namespace vcl

namespace vcl::qt {

// The form's window, and the content inside it that scrolls and holds the controls' widgets.
QScrollArea* window(const TForm& form);
QWidget* content(const TForm& form);
// The pixels the form keeps.
Surface& surface(const TForm& form);

// A canvas on a surface alone, with no form around it: for pictures drawn off screen (the
// program's icon, tests). The surface must outlive it.
class SurfaceCanvas {
  public:
    explicit SurfaceCanvas(Surface& surface);
    ~SurfaceCanvas();
    SurfaceCanvas(const SurfaceCanvas&) = delete;
    SurfaceCanvas& operator=(const SurfaceCanvas&) = delete;
    TCanvas& operator*() const { return *canvas_; }
    TCanvas* operator->() const { return canvas_.get(); }

  private:
    std::unique_ptr<FormPeer> peer_;
    std::unique_ptr<TCanvas> canvas_;
};

QWidget* widget(const TControl& control);
QLabel* label(const TLabel& label);
QPushButton* button(const TButton& button);
QCheckBox* checkBox(const TCheckBox& box);
QTextEdit* edit(const TMemo& memo);
QLineEdit* lineEdit(const TEdit& edit);
QLabel* label(const TOverlay& overlay);

// The control whose widget this is, or null.
TControl* control(const QWidget* widget);

// The font as Qt sets it for the face that stands in for the name.
QFont toQFont(const TFont& font);
// The control's font as its widget shows it, at the form's scale.
TFont shownFont(const TControl& control);
QFont shownQFont(const TControl& control);

inline QColor toQColor(TColor color) {
    return QColor::fromRgb(colorToRgb(color));
}
inline QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}
inline std::string utf8(const QString& text) {
    return text.toStdString();
}
QStringList texts(const std::vector<std::string>& lines);
std::vector<std::string> utf8(const QStringList& lines);
inline QRect toQRect(const TRect& r) {
    return QRect(r.left, r.top, r.width, r.height);
}

// Installs the style, palette and font substitutes; TApplication::Initialize calls it.
void installDesktopLook();
// How far down the substitute's baseline must move to sit where the requested face's would be.
int baselineShift(const TFont& font);

} // namespace vcl::qt
