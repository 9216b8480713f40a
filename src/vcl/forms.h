// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The form library's interface, which the program is written against. It names no platform:
// text is UTF-8, places are vcl::TRect and vcl::TPoint, and what the platform does lies behind
// one private part, the peers of vcl/peer.h. A backend (vcl/qt: the desktop's Qt Widgets;
// vcl/headless: the tests' recorder; the browser's next) makes a peer for every form and control
// and the few free functions the interface declares (text measures, the clipboard, the
// application's loop). Which backend a program has is chosen when it is linked: it links the
// one library that defines them. Link time, not a switch at run time, because a program only
// ever has one platform and the program's handlers should not pay for choosing; virtual calls
// inside the private part, because a backend has a peer of its own for each kind of control.
//
// A form: a top-level window with a fixed client size, a frame of its own kind, a surface that
// keeps what is drawn on it, and automatic scrolling over the area its visible controls cover.
// On a screen too small for it, and in full screen, the main form shows its client area scaled
// by one factor (scale()); every other form follows the main form's factor. The program keeps
// working in the form's own pixels: controls, canvas and surface never see the factor.
#pragma once

#include "vcl/canvas.h"
#include "vcl/controls.h"
#include "vcl/graphics.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vcl {

class FormPeer;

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

class TForm {
  public:
    TForm();
    virtual ~TForm();
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    void setCaption(const std::string& caption);
    const std::string& caption() const { return caption_; }
    void setBorderStyle(TBorderStyle style);
    TBorderStyle borderStyle() const { return borderStyle_; }
    // Client size and the screen position of the outer top-left corner.
    void setClientSize(int width, int height);
    int clientWidth() const { return clientSize_.width; }
    int clientHeight() const { return clientSize_.height; }
    void setPosition(int left, int top);
    TPoint position() const { return position_; }
    // Screen bounds of the window; without a frame they are the client area's too.
    void setBounds(int left, int top, int width, int height);

    void setColor(TColor color);
    TColor color() const { return color_; }
    // The font that controls created afterwards take over.
    void setFont(const TFont& font) { font_ = font; }
    const TFont& font() const { return font_; }

    // Shows the form; a form that is already visible is left where it is in the stacking. The
    // first time, the keyboard focus goes to the first visible control in the tab order.
    void Show();
    void Hide();
    void Close();
    bool visible() const;

    // With KeyPreview on, OnKeyDown sees the keys pressed in this form before the control with
    // the focus does, wherever the focus is; keys without a desktop code here pass it by.
    TKeyEvent OnKeyDown;
    void setKeyPreview(bool preview) { keyPreview_ = preview; }
    bool keyPreview() const { return keyPreview_; }

    // The factor by which the client area is shown: 1 where it fits as laid out.
    double scale() const;
    // The least factor: below it the form is shown as laid out and scrolls.
    static constexpr double minimumScale = 0.65;
    // The largest factor at which the client area fits into `area`, at most 1 unless `upToo`;
    // 1 (shown as laid out, scrolling) when even minimumScale is too large.
    static double fitScale(TSize area, TSize client, bool upToo);
    // Shows the client area scaled by the factor, the rest of the window in its colour, with
    // no scrolling; 1 goes back to the form as laid out.
    void setScale(double scale);
    // Full screen, scaled to fill the screen up or down; the platform offers a way in and out
    // (F11 and Escape on the desktop). Asked for before the first Show, the form opens so.
    bool fullScreen() const;
    void setFullScreen(bool on);

    // Has a screen reader say the message now, wherever the keyboard focus is, without moving
    // it: the platform's live region.
    void announce(const std::string& message);
    // The last message announced; empty before the first.
    const std::string& announcement() const { return announcement_; }

    // Draws on the surface; its pen, brush and font persist between handlers.
    std::unique_ptr<TCanvas> Canvas;
    // Where client (0, 0) lies in the scrolled content at this moment.
    TPoint scrollOffset() const;
    // The part of the client area that the window shows, in the form's own pixels: all of it,
    // unless the window is smaller than the board even at the least factor and scrolls; the
    // whole client area before the form first shows.
    TSize shownClientSize() const;

    const std::vector<std::unique_ptr<TControl>>& controls() const { return controls_; }
    // Window controls in tab order (visible or not).
    std::vector<TControl*> tabOrderList() const;
    // The control with the keyboard focus, or null when the form itself (or nothing) has it.
    TControl* ActiveControl() const;
    // Takes the keyboard focus from its controls and keeps it with the form.
    void focusForm();

    // True from the start of the destructor on; the controls then raise no more events.
    bool destroying() const { return destroying_; }

    // The platform's side of the form.
    FormPeer& peer() const { return *peer_; }

    // Called by the controls.
    void adopt(TControl* control);
    void controlGeometryChanged();
    void controlsOrderChanged();
    int windowControlCount() const;

  private:
    std::string caption_;
    TBorderStyle borderStyle_ = TBorderStyle::bsDialog;
    TSize clientSize_{640, 480};
    TPoint position_{0, 0};
    TColor color_ = clBtnFace;
    TFont font_;
    bool keyPreview_ = false;
    bool destroying_ = false;
    std::string announcement_;
    std::vector<std::unique_ptr<TControl>> controls_;
    std::unique_ptr<FormPeer> peer_;
};

template <class Control> Control* createControl(TForm* owner) {
    auto* control = new Control(owner);
    owner->adopt(control);
    return control;
}

} // namespace vcl
