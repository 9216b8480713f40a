// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The controls of a form: labels, push buttons, check boxes, memos and single-line edit fields.
// Each wraps a real Qt widget (so that screen readers and the desktop see real controls) and
// offers the few properties and events the program uses. Positions are client coordinates of
// the owning form at the moment they are read or set, so they follow the form's scrolling.
// They are the form's own pixels: when the form is shown scaled (TForm::scale), the widget
// stands at the scaled place with its font set at the scaled size, so that clicks, the focus
// frame, the text cursor and what screen readers are told all lie where the pupil sees it.
// The form owns every control; the widgets are children of its client area.
#pragma once

#include "vcl/graphics.h"

#include <QFont>
#include <QRect>
#include <QStringList>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QWidget;

namespace vcl {

class TForm;

// Handlers never look at the control that raised them, so they take no arguments.
using TNotifyEvent = std::function<void()>;

class TControl {
  public:
    virtual ~TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    QWidget* widget() const { return widget_; }
    // Window controls take part in the tab order and lie in front of every label.
    virtual bool isWindowControl() const { return true; }
    TForm* owner() const { return owner_; }

    int left() const;
    int top() const;
    // Bounds in the form's scrolled content, unscaled.
    QRect bounds() const { return bounds_; }
    int width() const;
    int height() const;
    void setLeft(int left);
    void setTop(int top);
    virtual void setWidth(int width);
    virtual void setHeight(int height);
    void setBounds(int left, int top, int width, int height);

    bool visible() const;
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

    // What a screen reader reads for the control. An empty name leaves the caption or text as
    // the name. Each change tells assistive technology at once (a name or description change
    // event), so a reader that shows or speaks the control is never left with the old words.
    QString accessibleName() const;
    void setAccessibleName(const QString& name);
    QString accessibleDescription() const;
    void setAccessibleDescription(const QString& description);

    // Runs an event handler of this control, unless there is none or the owning form is
    // being destroyed: a handler must never reach into a half-destroyed form. (Not "raise":
    // beside Qt's QWidget::raise, which restacks a widget, that name misleads.)
    void fire(const std::function<void()>& handler) const;

    // Places the widget and sets its font again for the form's present scale. A hidden control
    // is brought to the scale when it is next shown: nothing of it is seen or told until then.
    void applyScale();
    // The font as the widget shows it: the control's font at the form's scale.
    TFont shownFont() const;
    QFont shownQFont() const;

  protected:
    explicit TControl(TForm* owner);
    // Called by each kind's constructor once its widget exists.
    void attach(QWidget* widget);
    virtual void applyFont();
    virtual void applyColor();
    void setContentGeometry(int x, int y, int width, int height);
    void handFocusToForm();
    // The least size the widget needs at the scale, beyond the scaled bounds (none here).
    virtual QSize shownMinimum() const { return QSize(0, 0); }
    // Whether the widget must follow the scale while hidden too, because its owner measures it
    // before showing it.
    virtual bool measuredWhileHidden() const { return false; }
    void placeWidget();
    void scaleWidget();

    TForm* owner_;
    QWidget* widget_ = nullptr;
    // Bounds in the form's scrolled content, in the form's own (unscaled) pixels.
    QRect bounds_;
    // True while applyFont runs for a new scale only.
    bool scaling_ = false;
    // The scale the widget was last placed and set for; it lags behind while hidden.
    double appliedScale_ = 1.0;
    TFont font_;
    TColor color_;
    int tabOrder_ = 0;
    int creationIndex_ = 0;
};

class TLabel : public TControl {
  public:
    explicit TLabel(TForm* owner);
    bool isWindowControl() const override { return false; }

    QString caption() const;
    void setCaption(const QString& caption);
    // Labels size themselves to their text.
    void setWidth(int) override { autoSize(); }
    void setHeight(int) override { autoSize(); }

    TNotifyEvent OnClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

  protected:
    void applyFont() override;
    void applyColor() override;
    QSize shownMinimum() const override;

  private:
    void autoSize();
    QLabel* label_;
};

// A framed area in a colour that other controls stand on, as a note or a group box: like a
// label it takes no focus, stands in no tab order and lies behind every window control, and
// labels made after it lie in front of it.
class TPanel : public TControl {
  public:
    explicit TPanel(TForm* owner);
    bool isWindowControl() const override { return false; }

  protected:
    void applyColor() override;
};

class TButton : public TControl {
  public:
    explicit TButton(TForm* owner);
    QString caption() const;
    void setCaption(const QString& caption);
    QPushButton* button() const { return button_; }

    TNotifyEvent OnClick;

  private:
    QPushButton* button_;
};

class TCheckBox : public TControl {
  public:
    explicit TCheckBox(TForm* owner);
    void setCaption(const QString& caption);
    bool checked() const;
    // A change of the ticked state raises OnClick at once, inside this call.
    void setChecked(bool checked);
    QCheckBox* checkBox() const { return box_; }

    TNotifyEvent OnClick;

  protected:
    void applyColor() override;
    void applyFont() override;

  private:
    QCheckBox* box_;
};

class TMemo : public TControl {
  public:
    explicit TMemo(TForm* owner);
    void setLines(const QStringList& lines);
    QStringList lines() const;
    void setBorder(bool border);
    QTextEdit* edit() const { return edit_; }

    TNotifyEvent OnChange;

  protected:
    void applyFont() override;
    void applyColor() override;

  private:
    void applyLineHeight();
    QFont fittedFont() const;
    QTextEdit* edit_;
    // The widest line as laid out, for this text in this font.
    struct LaidOut {
        QString text;
        TFont font;
        double widest = 0;
    };
    mutable LaidOut laidOut_;
};

class TEdit : public TControl {
  public:
    explicit TEdit(TForm* owner);
    QString text() const;
    void setText(const QString& text);
    // The height of a single-line field follows its font.
    void setHeight(int) override { fitHeight(); }
    QLineEdit* lineEdit() const { return edit_; }

  protected:
    void applyFont() override;
    void applyColor() override;

  private:
    void fitHeight();
    QLineEdit* edit_;
};

} // namespace vcl
