// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/headless/headless.h"

#include "vcl/application.h"
#include "vcl/clipbrd.h"
#include "vcl/headless/masse.h"
#include "vcl/peer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vcl {

namespace headless {

namespace {
// Stands in for a screen by recording in memory what forms and controls would show. A control's
// peer copies text, colours and names into a Shown record whenever the control reports a change; a
// form's peer keeps a pixel buffer and, apart from it, the list of texts written, and picture()
// hands out both. Input comes in through press(), type() and key(), which raise the program's
// events directly on the caller's stack. The form's peer holds the focus, and the control peers
// reach it through their owner.
std::string captionToDrop;
// One string for the whole process, so text copied in one form can be pasted in another.
std::string clipboard;
} // namespace

// Arms a single dropped change: the next label that reports a text change while its caption equals
// this one keeps its old text in the record. A second call replaces the first, and an empty
// caption disarms it. Text recorded when a label's peer is made does not count as a change.
void dropCaptionChange(const std::string& caption) {
    captionToDrop = caption;
}

} // namespace headless

void setClipboardText(const std::string& text) {
    headless::clipboard = text;
}

std::string clipboardText() {
    return headless::clipboard;
}

namespace {

// Declared ahead because the two peers need each other: the members of Control that use Form are
// defined after it.
class Form;

// Every kind of control records the same things; what it shows is what it was last told.
class Control final : public ControlPeer {
  public:
    // Everything is recorded at once, so shown() is right before the first notice arrives; from
    // then on each notice refreshes only its own part.
    explicit Control(TControl& control) : control_(control) {
        recordVisible();
        recordText();
        recordFont();
        recordColor();
        recordNames();
    }

    // Bounds are not part of the record. The form's pixel buffer follows them through
    // controlsChanged().
    void boundsChanged() override {}
    void visibleChanged() override { recordVisible(); }
    void fontChanged() override { recordFont(); }
    void colorChanged() override { recordColor(); }
    void textChanged() override {
        if (control_.kind() == ControlKind::Label && !headless::captionToDrop.empty() &&
            static_cast<TLabel&>(control_).caption() == headless::captionToDrop) {
            // The fault asked for: this one change stays unshown.
            headless::captionToDrop.clear();
            // Leaves before recordText(), so shown_.text still holds the previous caption.
            return;
        }
        recordText();
    }
    void accessibilityChanged() override { recordNames(); }

    bool hasFocus() const override;
    void setFocus() override;

    TSize sizeFor(int maxWidth) const override;
    int naturalWidth() const override;

    Shown shown() const override { return shown_; }

    void press() override;
    void type(const std::string& text) override;

  private:
    Form& form() const;
    void recordVisible() { shown_.visible = control_.visible(); }
    void recordFont() { shown_.textColor = control_.font().color; }
    void recordColor() {
        // A button shows the desktop's button face whatever the program says: it sets none.
        shown_.color = control_.kind() == ControlKind::Button ? TColor(0) : control_.color();
    }
    void recordNames() {
        shown_.accessibleName = control_.accessibleName();
        shown_.accessibleDescription = control_.accessibleDescription();
    }
    void recordText();

    TControl& control_;
    Shown shown_;
};

class Form final : public FormPeer {
  public:
    // Starting from a width and height of 0, resize() allocates the client area. It runs inside
    // TForm's constructor, when the form's fields have their defaults, so the first buffer is 640
    // x 480 in the button face colour.
    explicit Form(TForm& form) : form_(form) { resize(); }

    void captionChanged() override {}
    void borderStyleChanged() override {}
    void clientSizeChanged() override { resize(); }
    void positionChanged() override {}
    void colorChanged() override {
        // The whole surface takes the colour, which becomes the background.
        background_ = form_.color();
        std::fill(pixels_.begin(), pixels_.end(), colorToRgb(background_));
        texts_.clear();
    }

    void show() override {
        if (visible_) return;
        visible_ = true;
        // Only the first show picks a focus; after hiding and showing again it stays where it was.
        if (shownBefore_) return;
        shownBefore_ = true;
        for (TControl* c : form_.tabOrderList()) {
            if (c->visible()) {
                focused_ = c;
                break;
            }
        }
    }
    void hide() override { visible_ = false; }
    void close() override {
        visible_ = false;
        // Closing any other form merely hides it; the main form also tells the application.
        if (&form_ == mainForm()) TApplication::mainFormClosed();
    }
    bool visible() const override { return visible_; }

    // The form is always shown as laid out: a factor set here is ignored, and full screen is no
    // more than a flag.
    double scale() const override { return 1.0; }
    void setScale(double) override {}
    bool fullScreen() const override { return fullScreen_; }
    void setFullScreen(bool on) override { fullScreen_ = on; }

    void announce(const std::string&) override {}

    TPoint scrollOffset() const override { return {0, 0}; }
    TSize shownClientSize() const override { return {form_.clientWidth(), form_.clientHeight()}; }

    void controlAdded(TControl&) override { resize(); }
    void controlsChanged() override { resize(); }
    void tabOrderChanged() override {}
    // The controls are deleted before this peer, so the pointer to the focused one must go first.
    void destroying() override { focused_ = nullptr; }

    TControl* focusedControl() const override { return focused_; }
    void focusForm() override { focused_ = nullptr; }
    void focus(TControl* control) { focused_ = control; }

    // The view points into pixels_ and is void once resize() puts a larger buffer in place, so do
    // not keep it while controls are added or moved. Rows follow each other without gaps.
    Pixels pixels() override { return {{pixels_.data(), width_, height_, width_}, {0, 0}}; }
    void pixelsChanged(const raster::PixelRect& r) override {
        // A drawing over written text makes it part of the picture, as on the desktop; here the
        // text was never set in pixels, so it is gone.
        std::erase_if(texts_, [&](const Picture::Text& t) {
            // Right and bottom are exclusive in the test below: a text at x 10 that is 30 wide
            // covers 10 to 39, so a change whose left is 40 leaves it alone.
            const int w = textWidth(t.font, t.text);
            const int h = lineHeight(t.font);
            return r.left < t.x + w && t.x < r.right && r.top < t.y + h && t.y < r.bottom;
        });
    }
    void textOut(int x, int y, const TFont& font, const TBrush& brush,
                 const std::string& text) override {
        // A solid brush paints the text's cell, clipped to the buffer: at x -5 with a width of 20,
        // columns 0 to 14 are filled. The text itself is kept as data with its unclipped position
        // and never becomes pixels.
        if (brush.style() == TBrushStyle::bsSolid) {
            const std::uint32_t fill = colorToRgb(brush.color());
            const int right = std::min(width_, x + textWidth(font, text));
            const int bottom = std::min(height_, y + lineHeight(font));
            for (int py = std::max(0, y); py < bottom; ++py)
                for (int px = std::max(0, x); px < right; ++px)
                    pixels_[std::size_t(py) * std::size_t(width_) + std::size_t(px)] = fill;
        }
        texts_.push_back({x, y, font, text});
    }
    // Gives the client area only, although the buffer may be larger, since it never shrinks and
    // also covers controls that reach beyond the client area.
    Picture picture() const override {
        Picture p;
        p.width = form_.clientWidth();
        p.height = form_.clientHeight();
        p.pixels.reserve(std::size_t(p.width) * std::size_t(p.height));
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                p.pixels.push_back(
                    x < width_ && y < height_
                        ? pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]
                        : colorToRgb(background_));
        p.texts = texts_;
        return p;
    }

    void key(WORD key, TShiftState shift) override;

  private:
    // The pixels cover the client area and every visible control, as the desktop's surface.
    void resize() {
        int w = form_.clientWidth();
        int h = form_.clientHeight();
        for (const auto& c : form_.controls()) {
            if (!c->visible()) continue;
            w = std::max(w, c->bounds().right());
            h = std::max(h, c->bounds().bottom());
        }
        // Each side only grows. With a buffer of 640 x 480, a control reaching to 700 x 100 asks
        // for 700 x 480 and adds 60 columns of background on the right.
        if (w <= width_ && h <= height_) return;
        w = std::max(w, width_);
        h = std::max(h, height_);
        std::vector<std::uint32_t> grown(std::size_t(w) * std::size_t(h), colorToRgb(background_));
        // Copied row by row because the row length changes: in that example row y moves from
        // offset y * 640 to y * 700. On the first call there are no rows to copy.
        for (int y = 0; y < height_; ++y)
            std::copy_n(pixels_.begin() + std::ptrdiff_t(y) * width_, width_,
                        grown.begin() + std::ptrdiff_t(y) * w);
        pixels_ = std::move(grown);
        width_ = w;
        height_ = h;
    }

    TForm& form_;
    bool visible_ = false;
    bool shownBefore_ = false;
    bool fullScreen_ = false;
    TControl* focused_ = nullptr;
    TColor background_ = clBtnFace;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::vector<Picture::Text> texts_;
};

Form& Control::form() const {
    // The cast holds because newPeer() below makes a Form for every TForm in a program linked with
    // this backend.
    return static_cast<Form&>(control_.owner()->peer());
}

bool Control::hasFocus() const {
    return form().focusedControl() == &control_;
}

void Control::setFocus() {
    // A request from a hidden control, or from one that is no window control, leaves the focus
    // where it was.
    if (control_.isWindowControl() && control_.visible()) form().focus(&control_);
}

void Control::recordText() {
    switch (control_.kind()) {
    case ControlKind::Label:
        shown_.text = static_cast<TLabel&>(control_).caption();
        break;
    case ControlKind::Button:
        shown_.text = static_cast<TButton&>(control_).caption();
        break;
    case ControlKind::CheckBox:
        shown_.text = static_cast<TCheckBox&>(control_).caption();
        shown_.checked = static_cast<TCheckBox&>(control_).checked();
        break;
    case ControlKind::Edit:
        shown_.text = static_cast<TEdit&>(control_).text();
        break;
    case ControlKind::Memo: {
        std::string all;
        for (const std::string& line : static_cast<TMemo&>(control_).lines()) {
            // The first line is told by its address, not its content, so two equal lines "a" and
            // "a" still become "a\na". This relies on lines() giving a reference to the same list
            // each time. An empty memo gives an empty text.
            if (&line != &static_cast<TMemo&>(control_).lines().front()) all += '\n';
            all += line;
        }
        shown_.text = all;
        break;
    }
    case ControlKind::Overlay:
        shown_.text = static_cast<TOverlay&>(control_).text();
        break;
    case ControlKind::Panel:
        break;
    }
}

// Does what a user's click would do, so a hidden control ignores it, as do the kinds without a
// case here.
void Control::press() {
    if (!control_.visible()) return;
    switch (control_.kind()) {
    case ControlKind::Button:
        control_.fire(static_cast<TButton&>(control_).OnClick);
        break;
    case ControlKind::CheckBox: {
        auto& box = static_cast<TCheckBox&>(control_);
        userToggled(box, !box.checked());
        // Read back after the call, so the record holds the state the box really has then and not
        // the one asked for.
        recordText();
        break;
    }
    case ControlKind::Label:
        control_.fire(static_cast<TLabel&>(control_).OnClick);
        break;
    default:
        break;
    }
}

// Only edits and memos take text, and only while visible. The record is refreshed from the control
// after the input has gone through.
void Control::type(const std::string& text) {
    if (!control_.visible()) return;
    if (control_.kind() == ControlKind::Edit) {
        userTyped(static_cast<TEdit&>(control_), text);
        recordText();
    } else if (control_.kind() == ControlKind::Memo) {
        userTypedLines(static_cast<TMemo&>(control_), masse::zeilen(text));
        recordText();
    }
}

int Control::naturalWidth() const {
    // Only overlays are measured; for the other kinds this gives 0 and sizeFor() an empty size.
    return control_.kind() == ControlKind::Overlay
               ? masse::overlayNaturalWidth(static_cast<TOverlay&>(control_))
               : 0;
}

TSize Control::sizeFor(int maxWidth) const {
    if (control_.kind() != ControlKind::Overlay) return {};
    return masse::overlaySize(static_cast<TOverlay&>(control_), maxWidth);
}

// The order decides who gets a key: a visible overlay, then the form's OnKeyDown, then the focused
// button, and last the full screen keys. In full screen with one overlay open, the first Escape
// closes the overlay, and the next leaves full screen unless the handler takes it. The handler may
// also change the key, and the later steps see the changed one.
void Form::key(WORD key, TShiftState shift) {
    if (closeOverlay(form_, key, shift)) return;
    if (preview(form_, key, shift)) return;
    // Enter presses the focused button, as Space does; nothing else here takes a key.
    if (key == VK_RETURN && focused_ && focused_->kind() == ControlKind::Button) {
        // The key counts as used even when the button is hidden and press() does nothing.
        focused_->peer().press();
        return;
    }
    if (&form_ != mainForm() || shift != 0) return;
    // This is F11: by the rule VK_F1 + n - 1, n is 11.
    if (key == VK_F1 + 10) {
        setFullScreen(!fullScreen_);
    } else if (key == VK_ESCAPE && fullScreen_) {
        setFullScreen(false);
    }
}

// Input runs its handlers at once and nothing is queued, so processEvents() has nothing to deliver
// and quit() no loop to end.
class Application final : public ApplicationPeer {
  public:
    void initialize() override {}
    // Nothing comes from outside: the loop has nothing to wait for.
    int run() override { return 0; }
    void quit() override {}
    void processEvents() override {}
};

} // namespace

// Called from TForm's constructor, before any derived part of the form exists, so the peer may use
// only what TForm itself provides.
std::unique_ptr<FormPeer> newPeer(TForm& form) {
    return std::make_unique<Form>(form);
}

std::unique_ptr<ControlPeer> newPeer(TControl& control) {
    return std::make_unique<Control>(control);
}

// The command line is left unread and unchanged.
std::unique_ptr<ApplicationPeer> newPeer(TApplication&, int&, char**) {
    return std::make_unique<Application>();
}

} // namespace vcl
