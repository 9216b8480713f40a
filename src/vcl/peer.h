// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The private part of the form library: what a backend provides. The interface (forms.h,
// controls.h, canvas.h, application.h, clipbrd.h) keeps what the program set; for each form and
// control the backend makes a peer that shows it on its platform, tells the interface what the
// user did, and reads back what it shows. The program itself never includes this header; the
// backends do, and so do the pupil's hands and the traces (src/pupil), which act and look as a
// user would, the same on every backend.
//
// A backend defines:
//   - newPeer for a form, a control and the application (the factories below);
//   - vcl::textWidth, vcl::lineHeight and vcl::baseline (vcl/graphics.h);
//   - vcl::setClipboardText and vcl::clipboardText (vcl/clipbrd.h).
// The interface calls a peer after it has changed its own state, so that the peer reads the new
// values from the form or control it belongs to.
#pragma once

#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/graphics.h"
#include "vcl/overlay.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vcl {

class TApplication;

// What a control shows at this moment, read back from the platform, not from what the program
// set: a trace of it tells what the pupil sees.
struct Shown {
    bool visible = false;
    // A label's, button's or check box's caption, an edit field's text, a memo's or an overlay's
    // lines joined by line breaks.
    std::string text;
    TColor color = 0;
    TColor textColor = 0;
    bool checked = false;
    std::string accessibleName;
    std::string accessibleDescription;
};

// What a form's surface shows: its client area's pixels as the shapes left them (0xFFRRGGBB,
// row after row) and the text written on it, which each platform sets in its own fonts.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    struct Text {
        int x = 0;
        int y = 0;
        TFont font;
        std::string text;
    };
    std::vector<Text> texts;
};

class ControlPeer {
  public:
    virtual ~ControlPeer() = default;

    // The program changed the control; the peer shows the control's new state.
    virtual void boundsChanged() = 0;
    virtual void visibleChanged() = 0;
    virtual void fontChanged() = 0;
    virtual void colorChanged() = 0;
    // Caption, text, lines, the ticked state or the memo's frame.
    virtual void textChanged() = 0;
    virtual void accessibilityChanged() = 0;

    virtual bool hasFocus() const = 0;
    virtual void setFocus() = 0;
    // Part of an edit field's or memo's text is selected.
    virtual bool hasSelection() const { return false; }
    // An overlay's size for its lines at most maxWidth wide, and its widest (vcl/overlay.h).
    virtual TSize sizeFor(int maxWidth) const;
    virtual int naturalWidth() const { return 0; }

    // What the control shows now.
    virtual Shown shown() const = 0;

    // A user's hand, as a mouse or a finger would do it, so that the events go the way a
    // user's do: presses a button, clicks a check box or a label, types into an edit field
    // (its whole text replaced) or a memo. Nothing happens to a hidden control.
    virtual void press() = 0;
    virtual void type(const std::string& text) = 0;

  protected:
    // What the user did, told to the interface: the state changes and the handler runs.
    static void userTyped(TEdit& edit, const std::string& text);
    static void userTypedLines(TMemo& memo, const std::vector<std::string>& lines);
    static void userToggled(TCheckBox& box, bool checked);
};

class FormPeer {
  public:
    virtual ~FormPeer() = default;

    virtual void captionChanged() = 0;
    virtual void borderStyleChanged() = 0;
    virtual void clientSizeChanged() = 0;
    virtual void positionChanged() = 0;
    virtual void colorChanged() = 0;

    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void close() = 0;
    virtual bool visible() const = 0;

    virtual double scale() const = 0;
    virtual void setScale(double scale) = 0;
    virtual bool fullScreen() const = 0;
    virtual void setFullScreen(bool on) = 0;

    virtual void announce(const std::string& message) = 0;

    virtual TPoint scrollOffset() const = 0;
    virtual TSize shownClientSize() const = 0;

    // A control was adopted (it goes where it belongs in the stacking and the tab order);
    // a control's place, visibility or tab position changed.
    virtual void controlAdded(TControl& control) = 0;
    virtual void controlsChanged() = 0;
    virtual void tabOrderChanged() = 0;
    // The form is being destroyed: no event may reach it from now on.
    virtual void destroying() = 0;

    virtual TControl* focusedControl() const = 0;
    virtual void focusForm() = 0;

    // The canvas's pixels: where they are and where client (0, 0) lies in them; which part of
    // them a primitive changed; text written at (x, y) in client pixels.
    struct Pixels {
        raster::PixelBuffer buffer;
        TPoint origin;
    };
    virtual Pixels pixels() = 0;
    virtual void pixelsChanged(const raster::PixelRect& rect) = 0;
    virtual void textOut(int x, int y, const TFont& font, const TBrush& brush,
                         const std::string& text) = 0;
    // What the surface shows of the client area.
    virtual Picture picture() const = 0;

    // A key pressed on the platform, for a user's hand: the platform's way a key goes, to
    // OnKeyDown first where the form previews keys, then to the focused control.
    virtual void key(WORD key, TShiftState shift) = 0;

  protected:
    // A key the form previews (TForm::keyPreview): runs OnKeyDown; true when it took the key.
    static bool preview(TForm& form, WORD& key, TShiftState shift);
    // Escape with an overlay shown closes the overlay and goes no further, before the form
    // previews it: true when it closed one.
    static bool closeOverlay(TForm& form, WORD key, TShiftState shift);
};

class ApplicationPeer {
  public:
    virtual ~ApplicationPeer() = default;
    virtual void initialize() = 0;
    // Runs the loop until quit; the exit status.
    virtual int run() = 0;
    virtual void quit() = 0;
    // Deals with the events that wait, and returns.
    virtual void processEvents() = 0;
};

// The factories, one set per backend.
std::unique_ptr<FormPeer> newPeer(TForm& form);
std::unique_ptr<ControlPeer> newPeer(TControl& control);
std::unique_ptr<ApplicationPeer> newPeer(TApplication& application, int& argc, char** argv);

} // namespace vcl
