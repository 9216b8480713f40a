// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The controls of a form: labels, panels, push buttons, check boxes, memos and single-line edit
// fields. Each holds what the program set (place, text, font, colour, visibility, tab position,
// what a screen reader reads) and has its platform show it as a real control, through its peer
// (vcl/peer.h), so that screen readers and the desktop or the browser see real controls.
// Positions are client coordinates of the owning form at the moment they are read or set, so
// they follow the form's scrolling. They are the form's own pixels: a form shown scaled
// (TForm::scale) never shows its factor to the controls.
// The form owns every control.
#pragma once

#include "vcl/graphics.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vcl {

class TForm;
class ControlPeer;

// Handlers never look at the control that raised them, so they take no arguments.
using TNotifyEvent = std::function<void()>;

enum class ControlKind { Label, Panel, Button, CheckBox, Memo, Edit, Overlay };

class TControl {
  public:
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    virtual ControlKind kind() const = 0;
    // Window controls take part in the tab order and lie in front of every label.
    virtual bool isWindowControl() const { return true; }
    TForm* owner() const { return owner_; }

    int left() const;
    int top() const;
    // Bounds in the form's scrolled content.
    TRect bounds() const { return bounds_; }
    int width() const { return bounds_.width; }
    int height() const { return bounds_.height; }
    void setLeft(int left);
    void setTop(int top);
    virtual void setWidth(int width);
    virtual void setHeight(int height);
    void setBounds(int left, int top, int width, int height);

    bool visible() const { return visible_; }
    // A control that hides while it holds the keyboard focus leaves the focus with its form,
    // so that the next Enter or Space presses nothing: the platform would hand it to the next
    // control in the tab order, and after "Start" hides itself that is "Ende".
    virtual void setVisible(bool visible);
    void Show() { setVisible(true); }
    void Hide() { setVisible(false); }

    const TFont& font() const { return font_; }
    void setFont(const TFont& font);
    TColor color() const { return color_; }
    void setColor(TColor color);

    int tabOrder() const { return tabOrder_; }
    void setTabOrder(int tabOrder);
    int creationIndex() const { return creationIndex_; }

    // The keyboard focus.
    bool focused() const;
    void SetFocus();

    // What a screen reader reads for the control. An empty name leaves the caption or text as
    // the name. Each change tells assistive technology at once, so a reader that shows or
    // speaks the control is never left with the old words.
    const std::string& accessibleName() const { return accessibleName_; }
    void setAccessibleName(const std::string& name);
    const std::string& accessibleDescription() const { return accessibleDescription_; }
    void setAccessibleDescription(const std::string& description);

    // Runs an event handler of this control, unless there is none or the owning form is being
    // destroyed: a handler must never reach into a half-destroyed form.
    void fire(const std::function<void()>& handler) const;

    // The platform's side of the control.
    ControlPeer& peer() const { return *peer_; }

  protected:
    explicit TControl(TForm* owner);
    // Called by each kind's constructor once it is set up: the platform makes its side.
    void attach();
    // The font changed: labels and edit fields size themselves to it.
    virtual void fontSet() {}
    void setContentGeometry(int x, int y, int width, int height);

    TForm* owner_;
    std::unique_ptr<ControlPeer> peer_;
    TRect bounds_;
    bool visible_ = true;
    TFont font_;
    TColor color_;
    int tabOrder_ = 0;
    int creationIndex_ = 0;
    std::string accessibleName_;
    std::string accessibleDescription_;
};

class TLabel : public TControl {
  public:
    explicit TLabel(TForm* owner);
    ControlKind kind() const override { return ControlKind::Label; }
    bool isWindowControl() const override { return false; }

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);
    // Labels size themselves to their text.
    void setWidth(int) override { autoSize(); }
    void setHeight(int) override { autoSize(); }

    TNotifyEvent OnClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

  private:
    void fontSet() override { autoSize(); }
    void autoSize();
    std::string caption_;
};

// A framed area in a colour that other controls stand on, as a note or a group box: like a
// label it takes no focus, stands in no tab order and lies behind every window control, and
// labels made after it lie in front of it.
class TPanel : public TControl {
  public:
    explicit TPanel(TForm* owner);
    ControlKind kind() const override { return ControlKind::Panel; }
    bool isWindowControl() const override { return false; }
};

// Enter presses a button only while it has the focus, as Space does; no button is a default.
class TButton : public TControl {
  public:
    explicit TButton(TForm* owner);
    ControlKind kind() const override { return ControlKind::Button; }
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);

    TNotifyEvent OnClick;

  private:
    std::string caption_;
};

class TCheckBox : public TControl {
  public:
    explicit TCheckBox(TForm* owner);
    ControlKind kind() const override { return ControlKind::CheckBox; }
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);
    bool checked() const { return checked_; }
    // A change of the ticked state raises OnClick at once, inside this call.
    void setChecked(bool checked);

    TNotifyEvent OnClick;

  private:
    std::string caption_;
    bool checked_ = false;
    friend class ControlPeer;
};

// A multi-line text field with word wrap. It takes only plain text, from every way text comes in.
class TMemo : public TControl {
  public:
    explicit TMemo(TForm* owner);
    ControlKind kind() const override { return ControlKind::Memo; }
    void setLines(const std::vector<std::string>& lines);
    const std::vector<std::string>& lines() const { return lines_; }
    void setBorder(bool border);
    bool border() const { return border_; }
    // Part of the text is selected (for the pupil to copy).
    bool hasSelection() const;

    TNotifyEvent OnChange;

  private:
    std::vector<std::string> lines_{std::string()};
    bool border_ = true;
    friend class ControlPeer;
};

class TEdit : public TControl {
  public:
    explicit TEdit(TForm* owner);
    ControlKind kind() const override { return ControlKind::Edit; }
    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    // The height of a single-line field follows its font.
    void setHeight(int) override { fitHeight(); }
    bool hasSelection() const;

  private:
    void fontSet() override { fitHeight(); }
    void fitHeight();
    std::string text_;
    friend class ControlPeer;
};

// Creates a control owned by the form.
template <class Control> Control* createControl(TForm* owner);

} // namespace vcl
