// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/web/web.h"

#include "vcl/application.h"
#include "vcl/clipbrd.h"
#include "vcl/headless/masse.h"
#include "vcl/peer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

// What the page does for the module (web/rechnolo.js, the object "rechnolo").
#define RECHNOLO_IMPORT(name) __attribute__((import_module("rechnolo"), import_name(#name)))
#define RECHNOLO_EXPORT(name) __attribute__((export_name(#name)))

extern "C" {
RECHNOLO_IMPORT(form_new) void jsFormNew(int form, int isMain);
RECHNOLO_IMPORT(form_delete) void jsFormDelete(int form);
RECHNOLO_IMPORT(form_size) void jsFormSize(int form, int width, int height);
RECHNOLO_IMPORT(form_position) void jsFormPosition(int form, int left, int top);
RECHNOLO_IMPORT(form_canvas) void jsFormCanvas(int form, int width, int height);
RECHNOLO_IMPORT(form_color) void jsFormColor(int form, int rgb);
RECHNOLO_IMPORT(form_caption) void jsFormCaption(int form, const char* text, int length);
RECHNOLO_IMPORT(form_visible) void jsFormVisible(int form, int visible);
RECHNOLO_IMPORT(form_focus) void jsFormFocus(int form);
// The pixels as the canvas takes them: the bytes R, G, B, A, a row of `width` after the other.
RECHNOLO_IMPORT(form_paint)
void jsFormPaint(int form, const std::uint8_t* rgba, int x, int y, int width, int height);
RECHNOLO_IMPORT(form_text)
void jsFormText(int form, int x, int y, const char* face, int faceLength, int size, int style,
                int rgb, int lineHeight, int baseline, const char* text, int length);
RECHNOLO_IMPORT(focused) int jsFocused(int form);
RECHNOLO_IMPORT(announce) void jsAnnounce(const char* text, int length);
RECHNOLO_IMPORT(scale) double jsScale();
RECHNOLO_IMPORT(control_new) void jsControlNew(int control, int form, int kind);
RECHNOLO_IMPORT(control_delete) void jsControlDelete(int control);
RECHNOLO_IMPORT(control_bounds)
void jsControlBounds(int control, int left, int top, int width, int height);
RECHNOLO_IMPORT(control_visible) void jsControlVisible(int control, int visible);
RECHNOLO_IMPORT(control_font)
void jsControlFont(int control, const char* face, int faceLength, int size, int style, int rgb,
                   int lineHeight, int baseline);
RECHNOLO_IMPORT(control_color) void jsControlColor(int control, int rgb);
// The text; `extra` is a check box's ticked state, an overlay's marked line or a memo's frame.
RECHNOLO_IMPORT(control_text)
void jsControlText(int control, const char* text, int length, int extra);
RECHNOLO_IMPORT(control_names)
void jsControlNames(int control, const char* name, int nameLength, const char* description,
                    int descriptionLength);
RECHNOLO_IMPORT(control_tab) void jsControlTab(int control, int index);
RECHNOLO_IMPORT(control_focus) void jsControlFocus(int control);
RECHNOLO_IMPORT(control_selection) int jsControlSelection(int control);
RECHNOLO_IMPORT(clipboard_set) void jsClipboardSet(const char* text, int length);
// The program ended (its main window closed): the page says so in place of the board.
RECHNOLO_IMPORT(quit) void jsQuit();
// A user's hand through the page: the element clicked, its value typed over with an 'input'
// event, a key dispatched to the focused element; the page's own listeners call back in.
RECHNOLO_IMPORT(control_press) void jsControlPress(int control);
RECHNOLO_IMPORT(control_type) void jsControlType(int control, const char* text, int length);
RECHNOLO_IMPORT(form_key) void jsFormKey(int form, int key, int shift);
// What the element shows: 1 when it is not hidden, 2 when its box is ticked; and its text,
// written up to capacity bytes, the whole length returned.
RECHNOLO_IMPORT(control_shown) int jsControlShown(int control);
RECHNOLO_IMPORT(control_shown_text) int jsControlShownText(int control, char* text, int capacity);
}

namespace vcl {

namespace {

std::string clipboard;

int rgbOf(TColor color) {
    return int(colorToRgb(color) & 0xFFFFFF);
}

class Form;
class Control;

// Peers by the id the page knows them by; forms and controls share the numbering.
int lastId = 0;
std::map<int, Form*> formsById;
std::map<int, Control*> controlsById;

Control* controlById(int id) {
    const auto at = controlsById.find(id);
    return at == controlsById.end() ? nullptr : at->second;
}

Form* formById(int id) {
    const auto at = formsById.find(id);
    return at == formsById.end() ? nullptr : at->second;
}

} // namespace

void setClipboardText(const std::string& text) {
    clipboard = text;
    jsClipboardSet(text.data(), int(text.size()));
}

// The page's clipboard cannot be read without asking the user; what the program put there last.
std::string clipboardText() {
    return clipboard;
}

namespace {

class Control final : public ControlPeer {
  public:
    explicit Control(TControl& control) : control_(control), id_(++lastId) {
        controlsById[id_] = this;
        jsControlNew(id_, formId(), int(control.kind()));
        boundsChanged();
        fontChanged();
        colorChanged();
        showText();
        accessibilityChanged();
        visibleChanged();
    }
    ~Control() override {
        controlsById.erase(id_);
        jsControlDelete(id_);
    }

    int id() const { return id_; }
    TControl& control() const { return control_; }

    void boundsChanged() override {
        const TRect b = control_.bounds();
        jsControlBounds(id_, b.left, b.top, b.width, b.height);
    }
    void visibleChanged() override {
        shown_.visible = control_.visible();
        jsControlVisible(id_, shown_.visible);
    }
    void fontChanged() override {
        const TFont& f = control_.font();
        shown_.textColor = f.color;
        jsControlFont(id_, f.name.data(), int(f.name.size()), f.size > 0 ? f.size : 11,
                      int(f.style), rgbOf(f.color), lineHeight(f), baseline(f));
    }
    void colorChanged() override {
        // A button shows the platform's button face whatever the program says: it sets none.
        shown_.color = control_.kind() == ControlKind::Button ? TColor(0) : control_.color();
        if (control_.kind() != ControlKind::Button) jsControlColor(id_, rgbOf(control_.color()));
    }
    void textChanged() override { showText(); }
    void accessibilityChanged() override {
        shown_.accessibleName = control_.accessibleName();
        shown_.accessibleDescription = control_.accessibleDescription();
        jsControlNames(id_, shown_.accessibleName.data(), int(shown_.accessibleName.size()),
                       shown_.accessibleDescription.data(),
                       int(shown_.accessibleDescription.size()));
    }

    bool hasFocus() const override;
    void setFocus() override {
        if (control_.isWindowControl() && control_.visible()) jsControlFocus(id_);
    }
    bool hasSelection() const override {
        const ControlKind k = control_.kind();
        return (k == ControlKind::Edit || k == ControlKind::Memo) && jsControlSelection(id_);
    }

    TSize sizeFor(int maxWidth) const override;
    int naturalWidth() const override;

    Shown shown() const override;

    void press() override;
    void type(const std::string& text) override;
    // The element was pressed on the page: the handler runs.
    void pressed();

    // The user changed the element's state on the page.
    void typed(const std::string& text);
    void toggled(bool checked);

  private:
    int formId() const;
    void showText();

    TControl& control_;
    int id_;
    Shown shown_;
};

class Form final : public FormPeer {
  public:
    explicit Form(TForm& form) : form_(form), id_(++lastId) {
        formsById[id_] = this;
        jsFormNew(id_, mainForm() == nullptr || mainForm() == &form);
        clientSizeChanged();
        positionChanged();
        captionChanged();
    }
    ~Form() override {
        formsById.erase(id_);
        jsFormDelete(id_);
    }

    int id() const { return id_; }
    TForm& form() const { return form_; }

    void captionChanged() override {
        jsFormCaption(id_, form_.caption().data(), int(form_.caption().size()));
    }
    void borderStyleChanged() override {}
    void clientSizeChanged() override {
        jsFormSize(id_, form_.clientWidth(), form_.clientHeight());
        resize();
    }
    void positionChanged() override {
        jsFormPosition(id_, form_.position().x, form_.position().y);
    }
    void colorChanged() override {
        // The whole surface takes the colour, which becomes the background.
        // Pixels still to grow take it when they do.
        background_ = form_.color();
        std::fill(pixels_.begin(), pixels_.end(), colorToRgb(background_));
        texts_.clear();
        jsFormColor(id_, rgbOf(background_));
        dirtyAll();
    }

    void show() override {
        if (visible_) return;
        visible_ = true;
        jsFormVisible(id_, 1);
        if (shownBefore_) return;
        shownBefore_ = true;
        for (TControl* c : form_.tabOrderList()) {
            if (c->visible()) {
                c->peer().setFocus();
                break;
            }
        }
    }
    void hide() override {
        visible_ = false;
        jsFormVisible(id_, 0);
    }
    void close() override {
        hide();
        // Run has long returned here (the browser's loop is the page's), so the program's end
        // goes to the page straight away.
        if (&form_ == mainForm()) jsQuit();
    }
    bool visible() const override { return visible_; }

    // The page scales the whole board by one factor to fit the browser's window.
    double scale() const override { return jsScale(); }
    void setScale(double) override {}
    bool fullScreen() const override { return false; }
    void setFullScreen(bool) override {}

    void announce(const std::string& message) override {
        jsAnnounce(message.data(), int(message.size()));
    }

    TPoint scrollOffset() const override { return {0, 0}; }
    TSize shownClientSize() const override { return {form_.clientWidth(), form_.clientHeight()}; }

    void controlAdded(TControl&) override {
        resize();
        tabOrderChanged();
    }
    void controlsChanged() override {
        resize();
        tabOrderChanged();
    }
    void tabOrderChanged() override {
        int index = 1;
        for (TControl* c : form_.tabOrderList())
            jsControlTab(static_cast<Control&>(c->peer()).id(), index++);
    }
    void destroying() override { destroying_ = true; }
    bool isDestroying() const { return destroying_; }

    TControl* focusedControl() const override {
        if (Control* c = controlById(jsFocused(id_))) return &c->control();
        return nullptr;
    }
    void focusForm() override { jsFormFocus(id_); }

    Pixels pixels() override {
        grow();
        return {{pixels_.data(), width_, height_, width_}, {0, 0}};
    }
    void pixelsChanged(const raster::PixelRect& r) override {
        // A drawing over written text covers it, as on the desktop.
        std::erase_if(texts_, [&](const Picture::Text& t) {
            const int w = textWidth(t.font, t.text);
            const int h = lineHeight(t.font);
            return r.left < t.x + w && t.x < r.right && r.top < t.y + h && t.y < r.bottom;
        });
        dirty(r.left, r.top, r.right, r.bottom);
    }
    void textOut(int x, int y, const TFont& font, const TBrush& brush,
                 const std::string& text) override {
        grow();
        if (brush.style() == TBrushStyle::bsSolid) {
            const std::uint32_t fill = colorToRgb(brush.color());
            const int right = std::min(width_, x + textWidth(font, text));
            const int bottom = std::min(height_, y + lineHeight(font));
            for (int py = std::max(0, y); py < bottom; ++py)
                for (int px = std::max(0, x); px < right; ++px)
                    pixels_[std::size_t(py) * std::size_t(width_) + std::size_t(px)] = fill;
            dirty(x, y, right, bottom);
        }
        // The pixels below first, so that the page sets the text on them.
        flush();
        texts_.push_back({x, y, font, text});
        writeText(texts_.back());
    }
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

    void key(WORD key, TShiftState shift) override { jsFormKey(id_, int(key), int(shift)); }
    // True when the form or a control took the key, so that the page lets the browser not act
    // on it too.
    bool handleKey(WORD key, TShiftState shift);
    // A press of a mouse button or a finger somewhere in the form: a shown overlay goes away,
    // unless the press is on it.
    void pressedAt(int controlId);

    // Hands the page the part of the pixels that changed since the last time: of the rectangle
    // drawn into, only the runs of rows that differ from what the canvas shows, each as wide as
    // its changes. A reward repaints the whole ring and changes a slot or two; copying the
    // ring's rectangle cost the page most of a frame on a slow machine.
    bool shown() const { return visible_; }
    const std::uint32_t* pixelData() const { return pixels_.data(); }
    int pixelWidth() const { return width_; }
    void flush() {
        grow();
        const bool neu = canvasNeu_;
        if (neu) {
            // The page fills a new canvas with the window's colour: only what differs from it
            // is handed over, and the text again.
            canvasNeu_ = false;
            jsFormCanvas(id_, width_, height_);
            shown_.assign(pixels_.size(), opaque(colorToRgb(background_)));
            dirtyAll();
        }
        handOver();
        if (neu)
            for (const Picture::Text& t : texts_)
                writeText(t);
    }
    void handOver() {
        if (dirtyRight_ <= dirtyLeft_ || dirtyBottom_ <= dirtyTop_) return;
        const int left = dirtyLeft_, right = dirtyRight_;
        const int top = dirtyTop_, bottom = dirtyBottom_;
        dirtyLeft_ = dirtyTop_ = dirtyRight_ = dirtyBottom_ = 0;
        int runTop = -1, runLeft = right, runRight = left;
        const auto hand = [&](int runBottom) {
            // In the canvas's byte order here rather than on the page, whose loop over the
            // pixels ran uncompiled and slowly for the few large copies of the start.
            rgba_.resize(std::size_t(runRight - runLeft) * std::size_t(runBottom - runTop) * 4);
            std::uint8_t* out = rgba_.data();
            for (int y = runTop; y < runBottom; ++y) {
                for (int x = runLeft; x < runRight; ++x) {
                    const std::uint32_t v = pixels_[row(y) + std::size_t(x)];
                    shown_[row(y) + std::size_t(x)] = opaque(v);
                    *out++ = std::uint8_t(v >> 16);
                    *out++ = std::uint8_t(v >> 8);
                    *out++ = std::uint8_t(v);
                    *out++ = 0xFF;
                }
            }
            jsFormPaint(id_, rgba_.data(), runLeft, runTop, runRight - runLeft, runBottom - runTop);
            runTop = -1;
            runLeft = right;
            runRight = left;
        };
        for (int y = top; y < bottom; ++y) {
            const std::uint32_t* p = pixels_.data() + row(y);
            const std::uint32_t* s = shown_.data() + row(y);
            int a = left;
            while (a < right && opaque(p[a]) == s[a])
                ++a;
            if (a == right) {
                if (runTop >= 0) hand(y);
                continue;
            }
            int b = right;
            while (opaque(p[b - 1]) == s[b - 1])
                --b;
            if (runTop < 0) runTop = y;
            runLeft = std::min(runLeft, a);
            runRight = std::max(runRight, b);
        }
        if (runTop >= 0) hand(bottom);
    }

  private:
    void dirty(int left, int top, int right, int bottom) {
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min(right, width_);
        bottom = std::min(bottom, height_);
        if (right <= left || bottom <= top) return;
        if (dirtyRight_ <= dirtyLeft_ || dirtyBottom_ <= dirtyTop_) {
            dirtyLeft_ = left;
            dirtyTop_ = top;
            dirtyRight_ = right;
            dirtyBottom_ = bottom;
            return;
        }
        dirtyLeft_ = std::min(dirtyLeft_, left);
        dirtyTop_ = std::min(dirtyTop_, top);
        dirtyRight_ = std::max(dirtyRight_, right);
        dirtyBottom_ = std::max(dirtyBottom_, bottom);
    }
    void dirtyAll() { dirty(0, 0, width_, height_); }

    void writeText(const Picture::Text& t) {
        const TFont& f = t.font;
        jsFormText(id_, t.x, t.y, f.name.data(), int(f.name.size()), f.size > 0 ? f.size : 11,
                   int(f.style), rgbOf(f.color), lineHeight(f), baseline(f), t.text.data(),
                   int(t.text.size()));
        // The page's glyphs lie over these pixels now, a little beyond the measured box where
        // they overhang: the next drawing there is handed over whatever its pixels.
        const int margin = lineHeight(f) / 2 + 1;
        const int x0 = std::max(0, t.x - margin), y0 = std::max(0, t.y - margin);
        const int x1 = std::min(width_, t.x + textWidth(f, t.text) + margin);
        const int y1 = std::min(height_, t.y + lineHeight(f) + margin);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                shown_[row(y) + std::size_t(x)] = unknown;
    }

    // What the page shows of a pixel, which it takes as opaque; no pixel is ever `unknown`.
    static constexpr std::uint32_t opaque(std::uint32_t pixel) { return pixel | 0xFF000000u; }
    static constexpr std::uint32_t unknown = 0;
    std::size_t row(int y) const { return std::size_t(y) * std::size_t(width_); }

    // The pixels cover the client area and every visible control, as the desktop's surface.
    // The size is only noted here and the pixels grow when they are next used: while a window
    // is made it grows with the client size and with controls placed beyond it, and growing the
    // pixels each time cost the page's start most of its time.
    void resize() {
        int w = form_.clientWidth();
        int h = form_.clientHeight();
        for (const auto& c : form_.controls()) {
            if (!c->visible()) continue;
            w = std::max(w, c->bounds().right());
            h = std::max(h, c->bounds().bottom());
        }
        wantedWidth_ = std::max(wantedWidth_, w);
        wantedHeight_ = std::max(wantedHeight_, h);
    }
    void grow() {
        if (wantedWidth_ <= width_ && wantedHeight_ <= height_) return;
        const int w = std::max(wantedWidth_, width_);
        const int h = std::max(wantedHeight_, height_);
        std::vector<std::uint32_t> grown(std::size_t(w) * std::size_t(h), colorToRgb(background_));
        for (int y = 0; y < height_; ++y)
            std::copy_n(pixels_.begin() + std::ptrdiff_t(y) * width_, width_,
                        grown.begin() + std::ptrdiff_t(y) * w);
        pixels_ = std::move(grown);
        width_ = w;
        height_ = h;
        // The page's canvas follows once, at the next flush: a window grows with every control
        // placed while it is made, and a canvas each time cost the start most of its time.
        canvasNeu_ = true;
    }

    TForm& form_;
    int id_;
    bool visible_ = false;
    bool shownBefore_ = false;
    bool destroying_ = false;
    TColor background_ = clBtnFace;
    int width_ = 0;
    int height_ = 0;
    int wantedWidth_ = 0;
    int wantedHeight_ = 0;
    std::vector<std::uint32_t> pixels_;
    bool canvasNeu_ = false; // the canvas is smaller than the pixels
    // What the page's canvas shows, as opaque pixels, or `unknown`.
    std::vector<std::uint32_t> shown_;
    std::vector<std::uint8_t> rgba_; // what goes to the page, in its byte order
    std::vector<Picture::Text> texts_;
    int dirtyLeft_ = 0, dirtyTop_ = 0, dirtyRight_ = 0, dirtyBottom_ = 0;
};

int Control::formId() const {
    return static_cast<Form&>(control_.owner()->peer()).id();
}

bool Control::hasFocus() const {
    return jsFocused(formId()) == id_;
}

void Control::showText() {
    int extra = 0;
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
        extra = shown_.checked;
        break;
    case ControlKind::Edit:
        shown_.text = static_cast<TEdit&>(control_).text();
        break;
    case ControlKind::Memo: {
        const auto& memo = static_cast<TMemo&>(control_);
        std::string all;
        for (std::size_t i = 0; i < memo.lines().size(); ++i) {
            if (i > 0) all += '\n';
            all += memo.lines()[i];
        }
        shown_.text = all;
        extra = memo.border();
        break;
    }
    case ControlKind::Overlay:
        shown_.text = static_cast<TOverlay&>(control_).text();
        extra = static_cast<TOverlay&>(control_).markedLine();
        break;
    case ControlKind::Panel:
        break;
    }
    jsControlText(id_, shown_.text.data(), int(shown_.text.size()), extra);
}

// The colours, the names and the focus stay as the module set them; what the pupil reads and
// ticks comes from the element.
Shown Control::shown() const {
    Shown s = shown_;
    const int state = jsControlShown(id_);
    s.visible = (state & 1) != 0;
    s.checked = (state & 2) != 0;
    std::string text(256, '\0');
    int length = jsControlShownText(id_, text.data(), int(text.size()));
    if (length > int(text.size())) {
        text.resize(std::size_t(length));
        length = jsControlShownText(id_, text.data(), length);
    }
    text.resize(std::size_t(std::max(length, 0)));
    s.text = std::move(text);
    return s;
}

void Control::press() {
    if (!control_.visible()) return;
    jsControlPress(id_);
}

void Control::type(const std::string& text) {
    if (!control_.visible()) return;
    jsControlType(id_, text.data(), int(text.size()));
}

void Control::pressed() {
    if (!control_.visible()) return;
    switch (control_.kind()) {
    case ControlKind::Button:
        control_.fire(static_cast<TButton&>(control_).OnClick);
        break;
    case ControlKind::CheckBox:
        toggled(!static_cast<TCheckBox&>(control_).checked());
        break;
    case ControlKind::Label:
        control_.fire(static_cast<TLabel&>(control_).OnClick);
        break;
    default:
        break;
    }
}

void Control::typed(const std::string& text) {
    if (control_.kind() == ControlKind::Edit) {
        userTyped(static_cast<TEdit&>(control_), text);
        // The element shows it already; the trace reads it here.
        shown_.text = text;
    } else if (control_.kind() == ControlKind::Memo) {
        userTypedLines(static_cast<TMemo&>(control_), masse::zeilen(text));
        shown_.text = text;
    }
}

void Control::toggled(bool checked) {
    if (control_.kind() != ControlKind::CheckBox) return;
    userToggled(static_cast<TCheckBox&>(control_), checked);
    // The handler may have put the box back; the element shows what the box holds.
    showText();
}

int Control::naturalWidth() const {
    return control_.kind() == ControlKind::Overlay
               ? masse::overlayNaturalWidth(static_cast<TOverlay&>(control_))
               : 0;
}

TSize Control::sizeFor(int maxWidth) const {
    if (control_.kind() != ControlKind::Overlay) return {};
    return masse::overlaySize(static_cast<TOverlay&>(control_), maxWidth);
}

bool Form::handleKey(WORD key, TShiftState shift) {
    if (closeOverlay(form_, key, shift)) return true;
    if (preview(form_, key, shift)) return true;
    // Enter presses the focused button, as Space does.
    if (key == VK_RETURN && shift == 0) {
        TControl* focused = focusedControl();
        if (focused && focused->kind() == ControlKind::Button) {
            static_cast<Control&>(focused->peer()).pressed();
            return true;
        }
    }
    return false;
}

void Form::pressedAt(int controlId) {
    for (const auto& c : form_.controls()) {
        if (c->kind() != ControlKind::Overlay || !c->visible()) continue;
        if (static_cast<Control&>(c->peer()).id() != controlId) c->Hide();
    }
}

class Application final : public ApplicationPeer {
  public:
    void initialize() override {}
    // The browser's own loop delivers the events, one call into the module for each.
    int run() override { return 0; }
    void quit() override { jsQuit(); }
    void processEvents() override {}
};

// An event for a control whose form is alive and shown.
Control* live(int id) {
    Control* c = controlById(id);
    if (!c) return nullptr;
    TForm* owner = c->control().owner();
    if (owner->destroying() || !owner->visible()) return nullptr;
    return c;
}

std::string textAt(const char* text, int length) {
    return length > 0 ? std::string(text, std::size_t(length)) : std::string();
}

} // namespace

namespace web {

void flush() {
    // A hidden window's pixels wait until it shows: the completion window is made hidden at the
    // start, and painting it then cost the page a third of its first picture.
    for (auto& [id, form] : formsById)
        if (form->shown()) form->flush();
}

} // namespace web

std::unique_ptr<FormPeer> newPeer(TForm& form) {
    return std::make_unique<Form>(form);
}

std::unique_ptr<ControlPeer> newPeer(TControl& control) {
    return std::make_unique<Control>(control);
}

std::unique_ptr<ApplicationPeer> newPeer(TApplication&, int&, char**) {
    return std::make_unique<Application>();
}

} // namespace vcl

// What the page tells the module: the pupil's clicks, typing and keys, by the element's id.
extern "C" {

RECHNOLO_EXPORT(alloc) void* rechnoloAlloc(int size) {
    return std::malloc(std::size_t(size > 0 ? size : 1));
}

RECHNOLO_EXPORT(free) void rechnoloFree(void* memory) {
    std::free(memory);
}

RECHNOLO_EXPORT(flush) void rechnoloFlush() {
    vcl::web::flush();
}

// For the tests, which hold the page's canvas to them: where a window's pixels lie (0xFFRRGGBB,
// a row after the other), and how many a row has.
RECHNOLO_EXPORT(form_pixel) const std::uint32_t* rechnoloFormPixel(int form) {
    const vcl::Form* f = vcl::formById(form);
    return f ? f->pixelData() : nullptr;
}

RECHNOLO_EXPORT(form_pixel_breite) int rechnoloFormPixelBreite(int form) {
    const vcl::Form* f = vcl::formById(form);
    return f ? f->pixelWidth() : 0;
}

// A button pressed (by mouse, finger, Space or the browser's Enter), a label clicked.
RECHNOLO_EXPORT(click) void rechnoloClick(int id) {
    if (vcl::Control* c = vcl::live(id)) {
        const vcl::ControlKind k = c->control().kind();
        if (k == vcl::ControlKind::Button || k == vcl::ControlKind::Label) c->pressed();
    }
}

// The text of an edit field or a memo, whole, after the user changed it.
RECHNOLO_EXPORT(input) void rechnoloInput(int id, const char* text, int length) {
    if (vcl::Control* c = vcl::live(id)) c->typed(vcl::textAt(text, length));
}

RECHNOLO_EXPORT(toggle) void rechnoloToggle(int id, int checked) {
    if (vcl::Control* c = vcl::live(id)) c->toggled(checked != 0);
}

// The mouse over a label or away from it.
RECHNOLO_EXPORT(hover) void rechnoloHover(int id, int inside) {
    vcl::Control* c = vcl::live(id);
    if (!c || c->control().kind() != vcl::ControlKind::Label) return;
    auto& label = static_cast<vcl::TLabel&>(c->control());
    label.fire(inside ? label.OnMouseEnter : label.OnMouseLeave);
}

// A press anywhere in a form, on the control with this id or on none (0).
RECHNOLO_EXPORT(pointer) void rechnoloPointer(int form, int id) {
    vcl::Form* f = vcl::formById(form);
    if (f && !f->isDestroying() && f->visible()) f->pressedAt(id);
}

// A key by its desktop code and the modifiers held; 1 when the program took it.
RECHNOLO_EXPORT(key) int rechnoloKey(int form, int key, int shift) {
    vcl::Form* f = vcl::formById(form);
    if (!f || f->isDestroying() || !f->visible()) return 0;
    return f->handleKey(vcl::WORD(key), vcl::TShiftState(shift)) ? 1 : 0;
}
}
