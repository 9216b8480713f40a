// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/controls.h"

#include "vcl/forms.h"
#include "vcl/style.h"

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

namespace vcl {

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

// ---- TControl ------------------------------------------------------------------------------

TControl::TControl(TForm* owner) : owner_(owner), font_(owner->font()), color_(owner->color()) {
    creationIndex_ = int(owner->controls().size());
}

void TControl::attach(QWidget* widget) {
    widget_ = widget;
    if (isWindowControl()) tabOrder_ = owner_->windowControlCount();
    bounds_ = QRect(owner_->scrollOffset(), QSize(0, 0));
    placeWidget();
    widget_->setAttribute(Qt::WA_NoMousePropagation);
}

int TControl::left() const {
    return bounds_.x() - owner_->scrollOffset().x();
}
int TControl::top() const {
    return bounds_.y() - owner_->scrollOffset().y();
}
int TControl::width() const {
    return bounds_.width();
}
int TControl::height() const {
    return bounds_.height();
}

void TControl::setContentGeometry(int x, int y, int width, int height) {
    bounds_ = QRect(x, y, std::max(0, width), std::max(0, height));
    placeWidget();
    owner_->controlGeometryChanged();
}

void TControl::placeWidget() {
    const double s = owner_->scale();
    if (s == 1.0) {
        widget_->setGeometry(bounds_);
        return;
    }
    // Edges are scaled, not sizes, so that controls that touch at 100 % still touch.
    const auto at = [s](int v) { return int(std::lround(v * s)); };
    const int left = at(bounds_.left());
    const int top = at(bounds_.top());
    const QSize least = shownMinimum();
    widget_->setGeometry(left, top,
                         std::max(at(bounds_.left() + bounds_.width()) - left, least.width()),
                         std::max(at(bounds_.top() + bounds_.height()) - top, least.height()));
}

TFont TControl::shownFont() const {
    const double s = owner_->scale();
    if (s == 1.0) return font_;
    TFont shown = font_;
    shown.size = std::max(1, int(std::lround((font_.size > 0 ? font_.size : 11) * s)));
    return shown;
}

QFont TControl::shownQFont() const {
    QFont font = font_.toQFont();
    const double s = owner_->scale();
    if (s == 1.0) return font;
    // A fractional size keeps every text in proportion with the scaled boxes around it, which
    // whole pixels would make up to 3 % wider or narrower.
    const QScreen* screen = widget_ ? widget_->screen() : nullptr;
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    font.setPointSizeF((font_.size > 0 ? font_.size : 11) * s * 72.0 / dpi);
    // Unhinted advances scale with the size; hinted ones are rounded glyph by glyph, and a
    // line that just fits at 100 % would wrap.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void TControl::applyScale() {
    if (!visible() && !measuredWhileHidden()) return; // see setVisible
    scaleWidget();
}

void TControl::scaleWidget() {
    appliedScale_ = owner_->scale();
    // Only the size of the font changes: colours and the control's own bounds stay.
    scaling_ = true;
    applyFont();
    scaling_ = false;
    placeWidget();
}

void TControl::setLeft(int left) {
    setContentGeometry(left + owner_->scrollOffset().x(), bounds_.y(), width(), height());
}

void TControl::setTop(int top) {
    setContentGeometry(bounds_.x(), top + owner_->scrollOffset().y(), width(), height());
}

void TControl::setWidth(int width) {
    setContentGeometry(bounds_.x(), bounds_.y(), width, height());
}

void TControl::setHeight(int height) {
    setContentGeometry(bounds_.x(), bounds_.y(), width(), height);
}

void TControl::setBounds(int left, int top, int width, int height) {
    setLeft(left);
    setTop(top);
    setWidth(width);
    setHeight(height);
}

bool TControl::visible() const {
    return !widget_->isHidden();
}

void TControl::setVisible(bool visible) {
    if (visible == this->visible()) return;
    if (!visible) handFocusToForm();
    // A refit passes hidden controls by (applyScale).
    if (visible && appliedScale_ != owner_->scale()) scaleWidget();
    widget_->setVisible(visible);
    owner_->controlGeometryChanged();
}

void TControl::handFocusToForm() {
    // A control that hides while it holds the focus leaves it with its form, so that the next
    // Enter or Space presses nothing. Qt would hand it to the next control in the tab order:
    // after "Start" hides itself that is "Ende", and the Enter that follows a typed answer would
    // end the program. The window's own focus child counts too, so that a form not active at
    // the moment gets the focus back in the same place.
    QWidget* focused = widget_->window()->focusWidget();
    if (focused && (focused == widget_ || widget_->isAncestorOf(focused)))
        owner_->setFocus(Qt::OtherFocusReason);
}

void TControl::setFont(const TFont& font) {
    font_ = font;
    applyFont();
}

void TControl::setColor(TColor color) {
    color_ = color;
    applyColor();
}

void TControl::setTabOrder(int tabOrder) {
    tabOrder_ = tabOrder;
    owner_->controlsOrderChanged();
}

QString TControl::accessibleName() const {
    return widget_->accessibleName();
}

void TControl::setAccessibleName(const QString& name) {
    // QWidget sends the name change event itself.
    widget_->setAccessibleName(name);
}

QString TControl::accessibleDescription() const {
    return widget_->accessibleDescription();
}

void TControl::setAccessibleDescription(const QString& description) {
    // QWidget sends the description change event itself.
    widget_->setAccessibleDescription(description);
}

void TControl::applyFont() {
    widget_->setFont(shownQFont());
    if (!scaling_) setTextColor(widget_, font_.color);
}

void TControl::applyColor() {}

void TControl::fire(const std::function<void()>& handler) const {
    if (handler && !owner_->destroying()) handler();
}

// ---- TLabel --------------------------------------------------------------------------------

TLabel::TLabel(TForm* owner) : TControl(owner) {
    label_ = new LabelWidget(owner->content(), *this);
    label_->setMargin(0);
    label_->setIndent(0);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(false);
    attach(label_);
    applyFont();
    applyColor();
}

QString TLabel::caption() const {
    return label_->text();
}

void TLabel::setCaption(const QString& caption) {
    label_->setText(caption);
    autoSize();
}

void TLabel::autoSize() {
    const QFontMetrics metrics(font_.toQFont());
    setContentGeometry(bounds_.x(), bounds_.y(), metrics.horizontalAdvance(label_->text()),
                       lineHeight(font_));
}

QSize TLabel::shownMinimum() const {
    // Glyphs at the scaled size may be a pixel wider than the scaled width of the whole text.
    const TFont shown = shownFont();
    return QSize(QFontMetrics(shownQFont()).horizontalAdvance(label_->text()),
                 lineHeight(shown));
}

void TLabel::applyFont() {
    TControl::applyFont();
    // The substitute face keeps the baseline where the requested face would put it.
    label_->setContentsMargins(0, baselineShift(shownFont()), 0, 0);
    if (!scaling_) autoSize();
}

void TLabel::applyColor() {
    setBackground(label_, QPalette::Window, color_);
}

// ---- TPanel --------------------------------------------------------------------------------

TPanel::TPanel(TForm* owner) : TControl(owner) {
    auto* frame = new QFrame(owner->content());
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(1);
    frame->setFocusPolicy(Qt::NoFocus);
    attach(frame);
    applyFont();
    applyColor();
}

void TPanel::applyColor() {
    setBackground(widget_, QPalette::Window, color_);
}

// ---- TButton -------------------------------------------------------------------------------

TButton::TButton(TForm* owner) : TControl(owner) {
    button_ = new ButtonWidget(owner->content());
    button_->setAutoDefault(false);
    button_->setDefault(false);
    attach(button_);
    applyFont();
    QObject::connect(button_, &QPushButton::clicked, button_, [this] { fire(OnClick); });
}

QString TButton::caption() const {
    return button_->text();
}
void TButton::setCaption(const QString& caption) {
    button_->setText(caption);
}

// ---- TCheckBox -----------------------------------------------------------------------------

TCheckBox::TCheckBox(TForm* owner) : TControl(owner) {
    box_ = new QCheckBox(owner->content());
    attach(box_);
    applyFont();
    applyColor();
    QObject::connect(box_, &QCheckBox::toggled, box_, [this] { fire(OnClick); });
}

void TCheckBox::setCaption(const QString& caption) {
    box_->setText(caption);
}
bool TCheckBox::checked() const {
    return box_->isChecked();
}
void TCheckBox::setChecked(bool checked) {
    box_->setChecked(checked);
}
void TCheckBox::applyColor() {
    setBackground(box_, QPalette::Window, color_);
}

void TCheckBox::applyFont() {
    TControl::applyFont();
    // The box itself follows the scale too, so that it stays inside the scaled control.
    const double s = owner_->scale();
    if (s == 1.0) {
        if (!box_->styleSheet().isEmpty()) box_->setStyleSheet(QString());
        return;
    }
    const int side = std::max(7, int(std::lround(13 * s)));
    box_->setStyleSheet(
        QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px; }").arg(side));
}

// ---- TMemo ---------------------------------------------------------------------------------

TMemo::TMemo(TForm* owner) : TControl(owner) {
    color_ = clWindow;
    edit_ = new MemoWidget(owner->content());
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
    QObject::connect(edit_, &QTextEdit::textChanged, edit_, [this] { fire(OnChange); });
}

void TMemo::setLines(const QStringList& lines) {
    edit_->setPlainText(lines.join(QLatin1Char('\n')));
    if (owner_->scale() != 1.0) {
        edit_->setFont(fittedFont());
        edit_->document()->setDefaultFont(fittedFont());
    }
    applyLineHeight();
}

QStringList TMemo::lines() const {
    return edit_->toPlainText().split(QLatin1Char('\n'));
}

void TMemo::setBorder(bool border) {
    edit_->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
}

QFont TMemo::fittedFont() const {
    QFont font = shownQFont();
    const double s = owner_->scale();
    if (s == 1.0) return font;
    // The lines are laid out to fit as they stand; scaled glyphs may come out a little wider
    // than the scaled box, and then the font is made that much smaller.
    const QString text = edit_->toPlainText();
    const QStringList lines = text.split(QLatin1Char('\n'));
    // As laid out the widest line stays what it was until the text or the font changes.
    if (text != laidOut_.text || !(font_ == laidOut_.font)) {
        const QFontMetricsF metrics(font_.toQFont());
        laidOut_ = {text, font_, 0};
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

void TMemo::applyFont() {
    // The wrapping first and the font last: every change lays the lines out anew, and the
    // font is set once, already fitted (the edit hands it on to its document).
    const bool scaled = owner_->scale() != 1.0;
    edit_->document()->setUseDesignMetrics(scaled);
    // Scaled glyphs come out a little wider or narrower than the scaled box; a line that fits
    // as laid out must not wrap for a pixel or two.
    if (!scaled) {
        edit_->setLineWrapMode(QTextEdit::WidgetWidth);
    } else {
        edit_->setLineWrapMode(QTextEdit::FixedPixelWidth);
        edit_->setLineWrapColumnOrWidth(int(std::lround(width() * owner_->scale())) + 8);
    }
    edit_->setFont(fittedFont());
    if (!scaling_) setTextColor(edit_, font_.color);
    applyLineHeight();
}

void TMemo::applyColor() {
    setBackground(edit_->viewport(), QPalette::Base, color_);
}

void TMemo::applyLineHeight() {
    // Lines keep the spacing of the requested face, so that the check boxes laid on a memo
    // stay beside their lines whichever face stands in.
    const TFont shown = shownFont();
    const int gap = std::max(0, lineHeight(shown) - QFontMetrics(shownQFont()).height());
    // Every change of the format lays the lines out again: none when every line has it already.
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

// ---- TEdit ---------------------------------------------------------------------------------

TEdit::TEdit(TForm* owner) : TControl(owner) {
    color_ = clWindow;
    edit_ = new QLineEdit(owner->content());
    attach(edit_);
    applyFont();
    applyColor();
}

QString TEdit::text() const {
    return edit_->text();
}
void TEdit::setText(const QString& text) {
    edit_->setText(text);
}

void TEdit::fitHeight() {
    // A framed single-line field is its text line plus a border of four pixels above and below.
    setContentGeometry(bounds_.x(), bounds_.y(), width(), lineHeight(font_) + 8);
}

void TEdit::applyFont() {
    TControl::applyFont();
    fitHeight();
}

void TEdit::applyColor() {
    setBackground(edit_, QPalette::Base, color_);
}

} // namespace vcl
