// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "peers.h"

#include "style.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <cmath>

namespace vcl::qt {

namespace {

// A label raises click on a press and release over it, and tells when the pointer enters or
// leaves it.
class LabelWidget : public QLabel {
  public:
    LabelWidget(QWidget* parent, TLabel& owner) : QLabel(parent), owner_(owner) {}

  protected:
    void enterEvent(QEnterEvent* event) override {
        QLabel::enterEvent(event);
        owner_.fire(owner_.OnMouseEnter);
    }
    void leaveEvent(QEvent* event) override {
        QLabel::leaveEvent(event);
        owner_.fire(owner_.OnMouseLeave);
    }
    void mousePressEvent(QMouseEvent* event) override {
        pressed_ = event->button() == Qt::LeftButton;
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const bool click = pressed_ && event->button() == Qt::LeftButton &&
                           rect().contains(event->position().toPoint());
        pressed_ = false;
        event->accept();
        if (click) owner_.fire(owner_.OnClick);
    }

  private:
    TLabel& owner_;
    bool pressed_ = false;
};

// Enter presses a button only while it has the focus; no button is a default button.
class ButtonWidget : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            event->modifiers() == Qt::NoModifier) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

// A memo takes plain text only, from every way text comes in: Ctrl+V, Shift+Insert, the
// middle button (the X selection), the context menu and drag and drop. Qt 6.4's own insertion
// looks at the first format of the data without checking that there is one, so an empty
// clipboard, as X has it after login, crashes it; this never hands it anything.
class MemoWidget : public QTextEdit {
  public:
    using QTextEdit::QTextEdit;

  protected:
    bool canInsertFromMimeData(const QMimeData* source) const override {
        return source && source->hasText() && !source->text().isEmpty();
    }
    void insertFromMimeData(const QMimeData* source) override {
        if (!canInsertFromMimeData(source) || isReadOnly()) return;
        insertPlainText(source->text());
    }
};

void setTextColor(QWidget* widget, TColor color) {
    QPalette palette = widget->palette();
    const QColor c = toQColor(color);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, c);
    widget->setPalette(palette);
}

void setBackground(QWidget* widget, QPalette::ColorRole role, TColor color) {
    QPalette palette = widget->palette();
    palette.setColor(role, toQColor(color));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

// ---- every control ------------------------------------------------------------------------

ControlPeerQt::ControlPeerQt(TControl& control) : control_(control) {}

// The widget went with the form's content before the controls go (TForm's destructor).
ControlPeerQt::~ControlPeerQt() = default;

void ControlPeerQt::attach(QWidget* widget) {
    widget_ = widget;
    placeWidget();
    widget_->setAttribute(Qt::WA_NoMousePropagation);
    if (!control_.visible()) widget_->hide();
}

void ControlPeerQt::placeWidget() {
    const TRect bounds = control_.bounds();
    const double s = control_.owner()->scale();
    if (s == 1.0) {
        widget_->setGeometry(toQRect(bounds));
        return;
    }
    // Edges are scaled, not sizes, so that controls that touch at 100 % still touch.
    const auto at = [s](int v) { return int(std::lround(v * s)); };
    const int left = at(bounds.left);
    const int top = at(bounds.top);
    const QSize least = shownMinimum();
    widget_->setGeometry(left, top, std::max(at(bounds.left + bounds.width) - left, least.width()),
                         std::max(at(bounds.top + bounds.height) - top, least.height()));
}

TFont ControlPeerQt::shownFont() const {
    const TFont& font = control_.font();
    const double s = control_.owner()->scale();
    if (s == 1.0) return font;
    TFont shown = font;
    shown.size = std::max(1, int(std::lround((font.size > 0 ? font.size : 11) * s)));
    return shown;
}

QFont ControlPeerQt::shownQFont() const {
    const TFont& requested = control_.font();
    QFont font = toQFont(requested);
    const double s = control_.owner()->scale();
    if (s == 1.0) return font;
    // A fractional size keeps every text in proportion with the scaled boxes around it, which
    // whole pixels would make up to 3 % wider or narrower.
    const QScreen* screen = widget_ ? widget_->screen() : nullptr;
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    font.setPointSizeF((requested.size > 0 ? requested.size : 11) * s * 72.0 / dpi);
    // Unhinted advances scale with the size; hinted ones are rounded glyph by glyph, and a
    // line that just fits at 100 % would wrap.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void ControlPeerQt::applyScale() {
    if (!control_.visible() && !measuredWhileHidden()) return; // see visibleChanged
    scaleWidget();
}

void ControlPeerQt::scaleWidget() {
    appliedScale_ = control_.owner()->scale();
    // Only the size of the font changes: colours and the control's own bounds stay.
    scaling_ = true;
    applyFont();
    scaling_ = false;
    placeWidget();
}

void ControlPeerQt::visibleChanged() {
    const bool visible = control_.visible();
    // A refit passes hidden controls by (applyScale).
    if (visible && appliedScale_ != control_.owner()->scale()) scaleWidget();
    widget_->setVisible(visible);
}

bool ControlPeerQt::hasFocus() const {
    // The window's own focus child counts too, so that a form not active at the moment is
    // asked the same.
    QWidget* focused = widget_->window()->focusWidget();
    return focused && (focused == widget_ || widget_->isAncestorOf(focused));
}

void ControlPeerQt::setFocus() {
    widget_->setFocus(Qt::OtherFocusReason);
}

void ControlPeerQt::accessibilityChanged() {
    // QWidget sends the name and description change events itself; each only when it changed.
    const QString name = text(control_.accessibleName());
    if (widget_->accessibleName() != name) widget_->setAccessibleName(name);
    const QString description = text(control_.accessibleDescription());
    if (widget_->accessibleDescription() != description)
        widget_->setAccessibleDescription(description);
}

void ControlPeerQt::applyFont() {
    widget_->setFont(shownQFont());
    if (!scaling_) setTextColor(widget_, control_.font().color);
}

Shown ControlPeerQt::shown() const {
    Shown shown;
    shown.visible = !widget_->isHidden();
    const QColor background = backgroundWidget()->palette().color(backgroundRole());
    shown.color = rgb(background.red(), background.green(), background.blue());
    const QColor foreground = widget_->palette().color(QPalette::WindowText);
    shown.textColor = rgb(foreground.red(), foreground.green(), foreground.blue());
    shown.accessibleName = utf8(widget_->accessibleName());
    shown.accessibleDescription = utf8(widget_->accessibleDescription());
    return shown;
}

namespace {

// ---- TLabel --------------------------------------------------------------------------------

class LabelPeer final : public ControlPeerQt {
  public:
    explicit LabelPeer(TLabel& label) : ControlPeerQt(label), owner_(label) {
        label_ = new LabelWidget(content(*label.owner()), label);
        label_->setMargin(0);
        label_->setIndent(0);
        label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label_->setTextFormat(Qt::PlainText);
        label_->setWordWrap(false);
        attach(label_);
        applyFont();
        applyColor();
    }

    void textChanged() override { label_->setText(text(owner_.caption())); }

    Shown shown() const override {
        Shown shown = ControlPeerQt::shown();
        shown.text = utf8(label_->text());
        return shown;
    }

    void press() override {
        if (pressable()) owner_.fire(owner_.OnClick);
    }

  protected:
    QSize shownMinimum() const override {
        // Glyphs at the scaled size may be a pixel wider than the scaled width of the whole text.
        const TFont shown = shownFont();
        return QSize(QFontMetrics(shownQFont()).horizontalAdvance(label_->text()),
                     lineHeight(shown));
    }

    void applyFont() override {
        ControlPeerQt::applyFont();
        // The substitute face keeps the baseline where the requested face would put it.
        label_->setContentsMargins(0, baselineShift(shownFont()), 0, 0);
    }

    void applyColor() override { setBackground(label_, QPalette::Window, control_.color()); }

  private:
    TLabel& owner_;
    QLabel* label_;
};

// ---- TPanel --------------------------------------------------------------------------------

class PanelPeer final : public ControlPeerQt {
  public:
    explicit PanelPeer(TPanel& panel) : ControlPeerQt(panel) {
        auto* frame = new QFrame(content(*panel.owner()));
        frame->setFrameShape(QFrame::Box);
        frame->setLineWidth(1);
        frame->setFocusPolicy(Qt::NoFocus);
        attach(frame);
        applyFont();
        applyColor();
    }

  protected:
    void applyColor() override { setBackground(widget_, QPalette::Window, control_.color()); }
};

// ---- TButton -------------------------------------------------------------------------------

class ButtonPeer final : public ControlPeerQt {
  public:
    explicit ButtonPeer(TButton& button) : ControlPeerQt(button), owner_(button) {
        button_ = new ButtonWidget(content(*button.owner()));
        button_->setAutoDefault(false);
        button_->setDefault(false);
        attach(button_);
        applyFont();
        QObject::connect(button_, &QPushButton::clicked, button_,
                         [this] { owner_.fire(owner_.OnClick); });
    }

    void textChanged() override { button_->setText(text(owner_.caption())); }

    Shown shown() const override {
        Shown shown = ControlPeerQt::shown();
        shown.text = utf8(button_->text());
        return shown;
    }

    void press() override {
        if (pressable()) button_->click();
    }

  protected:
    QPalette::ColorRole backgroundRole() const override { return QPalette::Button; }

  private:
    TButton& owner_;
    QPushButton* button_;
};

// ---- TCheckBox -----------------------------------------------------------------------------

class CheckBoxPeer final : public ControlPeerQt {
  public:
    explicit CheckBoxPeer(TCheckBox& box) : ControlPeerQt(box), owner_(box) {
        box_ = new QCheckBox(content(*box.owner()));
        attach(box_);
        applyFont();
        applyColor();
        // The program's own changes raise OnClick in the interface (TCheckBox::setChecked).
        QObject::connect(box_, &QCheckBox::toggled, box_, [this](bool checked) {
            if (!programmatic_) userToggled(owner_, checked);
        });
    }

    void textChanged() override {
        box_->setText(text(owner_.caption()));
        if (box_->isChecked() == owner_.checked()) return;
        const bool was = programmatic_;
        programmatic_ = true;
        box_->setChecked(owner_.checked());
        programmatic_ = was;
    }

    Shown shown() const override {
        Shown shown = ControlPeerQt::shown();
        shown.text = utf8(box_->text());
        shown.checked = box_->isChecked();
        return shown;
    }

    void press() override {
        if (pressable()) box_->click();
    }

  protected:
    void applyColor() override { setBackground(box_, QPalette::Window, control_.color()); }

    void applyFont() override {
        ControlPeerQt::applyFont();
        // The box itself follows the scale too, so that it stays inside the scaled control.
        const double s = control_.owner()->scale();
        if (s == 1.0) {
            if (!box_->styleSheet().isEmpty()) box_->setStyleSheet(QString());
            return;
        }
        const int side = std::max(7, int(std::lround(13 * s)));
        box_->setStyleSheet(
            QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px; }").arg(side));
    }

  private:
    TCheckBox& owner_;
    QCheckBox* box_;
};

// ---- TMemo ---------------------------------------------------------------------------------

class MemoPeer final : public ControlPeerQt {
  public:
    explicit MemoPeer(TMemo& memo) : ControlPeerQt(memo), owner_(memo) {
        edit_ = new MemoWidget(content(*memo.owner()));
        edit_->setAcceptRichText(false);
        edit_->setLineWrapMode(QTextEdit::WidgetWidth);
        edit_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit_->setTabChangesFocus(true);
        edit_->document()->setDocumentMargin(1);
        attach(edit_);
        applyFont();
        applyColor();
        // The program's own lines raise OnChange in the interface (TMemo::setLines).
        QObject::connect(edit_, &QTextEdit::textChanged, edit_, [this] {
            if (!programmatic_)
                userTypedLines(owner_, utf8(edit_->toPlainText().split(QLatin1Char('\n'))));
        });
    }

    // The lines, or the frame: the interface tells both the same way.
    void textChanged() override {
        if (owner_.border() != border_) {
            border_ = owner_.border();
            edit_->setFrameShape(border_ ? QFrame::StyledPanel : QFrame::NoFrame);
            return;
        }
        const bool was = programmatic_;
        programmatic_ = true;
        edit_->setPlainText(texts(owner_.lines()).join(QLatin1Char('\n')));
        if (control_.owner()->scale() != 1.0) {
            edit_->setFont(fittedFont());
            edit_->document()->setDefaultFont(fittedFont());
        }
        applyLineHeight();
        programmatic_ = was;
    }

    bool hasSelection() const override { return edit_->textCursor().hasSelection(); }

    Shown shown() const override {
        Shown shown = ControlPeerQt::shown();
        shown.text = utf8(edit_->toPlainText());
        return shown;
    }

    void type(const std::string& typed) override {
        if (!pressable()) return;
        // As a user replaces the whole text: everything selected, the new text typed over it.
        edit_->selectAll();
        edit_->insertPlainText(text(typed));
    }

  protected:
    void applyFont() override {
        // The wrapping first and the font last: every change lays the lines out anew, and the
        // font is set once, already fitted (the edit hands it on to its document).
        const double s = control_.owner()->scale();
        const bool scaled = s != 1.0;
        edit_->document()->setUseDesignMetrics(scaled);
        // Scaled glyphs come out a little wider or narrower than the scaled box; a line that fits
        // as laid out must not wrap for a pixel or two.
        if (!scaled) {
            edit_->setLineWrapMode(QTextEdit::WidgetWidth);
        } else {
            edit_->setLineWrapMode(QTextEdit::FixedPixelWidth);
            edit_->setLineWrapColumnOrWidth(int(std::lround(control_.width() * s)) + 8);
        }
        edit_->setFont(fittedFont());
        if (!scaling_) setTextColor(edit_, control_.font().color);
        applyLineHeight();
    }

    void applyColor() override {
        setBackground(edit_->viewport(), QPalette::Base, control_.color());
    }

    QPalette::ColorRole backgroundRole() const override { return QPalette::Base; }
    QWidget* backgroundWidget() const override { return edit_->viewport(); }

  private:
    QFont fittedFont() const {
        QFont font = shownQFont();
        const double s = control_.owner()->scale();
        if (s == 1.0) return font;
        // The lines are laid out to fit as they stand; scaled glyphs may come out a little wider
        // than the scaled box, and then the font is made that much smaller.
        const QString text = edit_->toPlainText();
        const QStringList lines = text.split(QLatin1Char('\n'));
        // As laid out the widest line stays what it was until the text or the font changes.
        const TFont& requested = control_.font();
        if (text != laidOut_.text || !(requested == laidOut_.font)) {
            const QFontMetricsF metrics(toQFont(requested));
            laidOut_ = {text, requested, 0};
            for (const QString& line : lines)
                laidOut_.widest = std::max(laidOut_.widest, metrics.horizontalAdvance(line));
        }
        const double widest = laidOut_.widest;
        const QFontMetricsF shown(font);
        double widestShown = 0;
        for (const QString& line : lines)
            widestShown = std::max(widestShown, shown.horizontalAdvance(line));
        if (widestShown > widest * s && widestShown > 0)
            font.setPointSizeF(font.pointSizeF() * widest * s / widestShown);
        return font;
    }

    void applyLineHeight() {
        // Lines keep the spacing of the requested face, so that the check boxes laid on a memo
        // stay beside their lines whichever face stands in.
        const TFont shown = shownFont();
        const int gap = std::max(0, lineHeight(shown) - QFontMetrics(shownQFont()).height());
        // Every change of the format lays the lines out again: none when every line has it
        // already.
        bool same = true;
        for (QTextBlock block = edit_->document()->begin(); same && block.isValid();
             block = block.next()) {
            const QTextBlockFormat had = block.blockFormat();
            same = had.lineHeightType() == QTextBlockFormat::LineDistanceHeight &&
                   had.lineHeight() == gap;
        }
        if (same) return;
        const bool blocked = edit_->blockSignals(true);
        QTextCursor cursor(edit_->document());
        cursor.select(QTextCursor::Document);
        QTextBlockFormat format;
        format.setLineHeight(gap, QTextBlockFormat::LineDistanceHeight);
        cursor.mergeBlockFormat(format);
        edit_->blockSignals(blocked);
    }

    TMemo& owner_;
    QTextEdit* edit_;
    bool border_ = true;
    // The widest line as laid out, for this text in this font.
    struct LaidOut {
        QString text;
        TFont font;
        double widest = 0;
    };
    mutable LaidOut laidOut_;
};

// ---- TEdit ---------------------------------------------------------------------------------

class EditPeer final : public ControlPeerQt {
  public:
    explicit EditPeer(TEdit& edit) : ControlPeerQt(edit), owner_(edit) {
        edit_ = new QLineEdit(content(*edit.owner()));
        attach(edit_);
        applyFont();
        applyColor();
        QObject::connect(edit_, &QLineEdit::textChanged, edit_, [this](const QString& now) {
            if (!programmatic_) userTyped(owner_, utf8(now));
        });
    }

    void textChanged() override {
        const bool was = programmatic_;
        programmatic_ = true;
        edit_->setText(text(owner_.text()));
        programmatic_ = was;
    }

    bool hasSelection() const override { return edit_->hasSelectedText(); }

    Shown shown() const override {
        Shown shown = ControlPeerQt::shown();
        shown.text = utf8(edit_->text());
        return shown;
    }

    void type(const std::string& typed) override {
        if (!pressable()) return;
        // As a user replaces the whole text: everything selected, the new text typed over it.
        edit_->selectAll();
        edit_->insert(text(typed));
    }

  protected:
    void applyColor() override { setBackground(edit_, QPalette::Base, control_.color()); }
    QPalette::ColorRole backgroundRole() const override { return QPalette::Base; }

  private:
    TEdit& owner_;
    QLineEdit* edit_;
};

} // namespace

// ---- the accessors -------------------------------------------------------------------------

ControlPeerQt& controlPeer(const TControl& control) {
    return static_cast<ControlPeerQt&>(control.peer());
}

QWidget* widget(const TControl& control) {
    return controlPeer(control).widget();
}

QLabel* label(const TLabel& label) {
    return static_cast<QLabel*>(widget(label));
}

QPushButton* button(const TButton& button) {
    return static_cast<QPushButton*>(widget(button));
}

QCheckBox* checkBox(const TCheckBox& box) {
    return static_cast<QCheckBox*>(widget(box));
}

QTextEdit* edit(const TMemo& memo) {
    return static_cast<QTextEdit*>(widget(memo));
}

QLineEdit* lineEdit(const TEdit& edit) {
    return static_cast<QLineEdit*>(widget(edit));
}

QLabel* label(const TOverlay& overlay) {
    return static_cast<QLabel*>(widget(overlay));
}

TControl* control(const QWidget* widget) {
    if (!widget) return nullptr;
    const auto* window = dynamic_cast<const FormWindow*>(widget->window());
    if (!window) return nullptr;
    for (const auto& c : window->form().controls())
        if (controlPeer(*c).widget() == widget) return c.get();
    return nullptr;
}

TFont shownFont(const TControl& control) {
    return controlPeer(control).shownFont();
}

QFont shownQFont(const TControl& control) {
    return controlPeer(control).shownQFont();
}

} // namespace vcl::qt

namespace vcl {

std::unique_ptr<ControlPeer> newPeer(TControl& control) {
    switch (control.kind()) {
    case ControlKind::Label:
        return std::make_unique<qt::LabelPeer>(static_cast<TLabel&>(control));
    case ControlKind::Panel:
        return std::make_unique<qt::PanelPeer>(static_cast<TPanel&>(control));
    case ControlKind::Button:
        return std::make_unique<qt::ButtonPeer>(static_cast<TButton&>(control));
    case ControlKind::CheckBox:
        return std::make_unique<qt::CheckBoxPeer>(static_cast<TCheckBox&>(control));
    case ControlKind::Memo:
        return std::make_unique<qt::MemoPeer>(static_cast<TMemo&>(control));
    case ControlKind::Edit:
        return std::make_unique<qt::EditPeer>(static_cast<TEdit&>(control));
    case ControlKind::Overlay:
        return qt::newOverlayPeer(static_cast<TOverlay&>(control));
    }
    return nullptr;
}

} // namespace vcl
