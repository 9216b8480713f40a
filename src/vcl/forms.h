// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A form: a top-level window with a fixed client size, a frame of its own kind, a surface that
// keeps what is drawn on it, and automatic scrolling over the area its visible controls cover.
// On a screen too small for it, and in full screen, the main form shows its client area scaled
// by one factor (scale()); every other form follows the main form's factor. The program keeps
// working in the form's own pixels: controls, canvas and surface never see the factor.
#pragma once

#include "vcl/announcer.h"
#include "vcl/canvas.h"
#include "vcl/controls.h"
#include "vcl/graphics.h"

#include <QScrollArea>
#include <functional>
#include <memory>
#include <vector>

namespace vcl {

enum class TBorderStyle { bsDialog, bsNone };

// Keys by their desktop codes, as a form's OnKeyDown receives them, and the modifiers held.
using WORD = unsigned short;
constexpr WORD VK_RETURN = 0x0D;
constexpr WORD VK_ESCAPE = 0x1B;
constexpr WORD VK_F1 = 0x70; // VK_F1 + n - 1 for Fn, up to F12
// A letter with Ctrl (a shortcut) is the code of its capital, WORD('C'); without Ctrl it is text.
enum class ShiftKey : unsigned { Shift = 1, Alt = 2, Ctrl = 4 };
using TShiftState = unsigned;
constexpr TShiftState ssShift = unsigned(ShiftKey::Shift);
constexpr TShiftState ssAlt = unsigned(ShiftKey::Alt);
constexpr TShiftState ssCtrl = unsigned(ShiftKey::Ctrl);
// Sets the key to 0 when the form has dealt with it, so that the focused control never sees it.
using TKeyEvent = std::function<void(WORD& key, TShiftState shift)>;

class TForm : public QScrollArea {
  public:
    TForm();
    ~TForm() override;

    void setCaption(const QString& caption) { setWindowTitle(caption); }
    QString caption() const { return windowTitle(); }
    void setBorderStyle(TBorderStyle style);
    TBorderStyle borderStyle() const { return borderStyle_; }
    // Client size and the screen position of the outer top-left corner.
    void setClientSize(int width, int height);
    int clientWidth() const { return clientSize_.width(); }
    int clientHeight() const { return clientSize_.height(); }
    void setPosition(int left, int top);
    // Screen bounds of the window; without a frame they are the client area's too.
    void setBounds(int left, int top, int width, int height);

    void setColor(TColor color);
    TColor color() const { return color_; }
    // The font that controls created afterwards take over.
    void setFont(const TFont& font) { font_ = font; }
    const TFont& font() const { return font_; }

    // Shows the form; a form that is already visible is left where it is in the stacking.
    void Show();
    void Hide() { hide(); }
    void Close() { close(); }

    // With KeyPreview on, OnKeyDown sees the keys pressed in this form before the control with
    // the focus does, wherever the focus is; keys without a desktop code here pass it by.
    TKeyEvent OnKeyDown;
    void setKeyPreview(bool preview);
    bool keyPreview() const { return keyPreview_ != nullptr; }

    // The factor by which the client area is shown: 1 where it fits as laid out.
    double scale() const { return scale_; }
    // The least factor: below it the form is shown as laid out and scrolls.
    static constexpr double minimumScale = 0.65;
    // The largest factor at which the client area fits into `area`, at most 1 unless `upToo`;
    // 1 (shown as laid out, scrolling) when even minimumScale is too large.
    static double fitScale(QSize area, QSize client, bool upToo);
    // Shows the client area scaled by the factor, the rest of the window in its colour, with
    // no scrolling; 1 goes back to the form as laid out.
    void setScale(double scale);
    // Full screen, scaled to fill the screen up or down; F11 toggles it and Escape leaves it
    // when no control takes the key. Asked for before the first Show, the form opens so.
    bool fullScreen() const { return fit_ == Fit::FullScreen; }
    void setFullScreen(bool on);

    // Has a screen reader say the message now, wherever the keyboard focus is, without moving
    // it (see vcl/announcer.h).
    void announce(const QString& message);
    // The last message announced; empty before the first.
    QString announcement() const { return announcer_ ? announcer_->message() : QString(); }

    Surface& surface() { return *surface_; }
    // Draws on the surface; its pen, brush and font persist between handlers.
    std::unique_ptr<TCanvas> Canvas;
    // Where client (0, 0) lies in the scrolled content at this moment.
    QPoint scrollOffset() const;
    QWidget* content() const { return content_; }
    const std::vector<std::unique_ptr<TControl>>& controls() const { return controls_; }

    // Called by the controls.
    void adopt(TControl* control);
    void controlGeometryChanged();
    void controlsOrderChanged();
    int windowControlCount() const;

    // Window controls in tab order (visible or not).
    std::vector<TControl*> tabOrderList() const;

    // True from the start of the destructor on; the controls then raise no more events.
    bool destroying() const { return destroying_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // As laid out; scaled into what the window manager grants; full screen.
    enum class Fit { Natural, Granted, FullScreen };
    // Before the first show of the main form: Granted where the client area and a frame do not
    // fit into the screen's work area, and switches the window to a resizable one for it.
    Fit chooseFit();
    // Takes the factor from the window's present size (Granted and FullScreen).
    void refit();
    void placeOnScreen();
    void updateExtent();
    // A handler's drawing is done: the window repaints what changed, the surface is compacted.
    void drawingDone();
    void compactSurface();
    // Puts a newly adopted control where it belongs in the stacking order.
    void restack(TControl* control);
    void retab();
    void scrolled();

    TBorderStyle borderStyle_ = TBorderStyle::bsDialog;
    QSize clientSize_{640, 480};
    QPoint position_;
    double scale_ = 1.0;
    // The content is exactly the scaled client area: nothing scrolls and nothing beyond shows.
    bool pinned_ = false;
    Fit fit_ = Fit::Natural;
    Fit beforeFullScreen_ = Fit::Natural;
    TColor color_ = clBtnFace;
    TFont font_;
    QWidget* content_;
    std::unique_ptr<Surface> surface_;
    std::vector<std::unique_ptr<TControl>> controls_;
    bool shownBefore_ = false;
    bool destroying_ = false;
    QRect pendingUpdate_;
    std::unique_ptr<QObject> keyPreview_;
    // Made by the first announcement, so that a form that never announces has none.
    std::unique_ptr<TAnnouncer> announcer_;
};

// Creates a control owned by the form.
template <class Control> Control* createControl(TForm* owner) {
    auto* control = new Control(owner);
    owner->adopt(control);
    return control;
}

} // namespace vcl
