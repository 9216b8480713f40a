// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/forms.h"

#include "vcl/application.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace vcl {

namespace {

TForm* firstForm = nullptr;

// The scrolled content of a form: shows the form's surface under its controls.
class ContentWidget : public QWidget {
  public:
    ContentWidget(TForm& form) : form_(form) { setAttribute(Qt::WA_OpaquePaintEvent); }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        const QRect area = event->rect();
        painter.fillRect(area, toQColor(form_.color()));
        // A surface nothing has been drawn on is all the form's colour.
        if (!form_.surface().blank()) form_.surface().paint(painter, area);
    }

  private:
    TForm& form_;
};

// A form is a window to readers: as a scroll area it would read as a mere pane, and screen
// readers follow the focus, and say the title, only inside what they know as a window.
QAccessibleInterface* windowFactory(const QString&, QObject* object) {
    auto* form = dynamic_cast<TForm*>(object);
    if (form && form->isWindow()) return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}

// The desktop code of a key the form passes to OnKeyDown; 0 for the others.
WORD desktopKey(int key) {
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return WORD(VK_F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    default:
        return 0;
    }
}

// Sees every key press of the application first and hands those meant for its form to
// OnKeyDown. A key the focused control leaves alone travels on to its parents, each time past
// the filter again; only the first stop, the focused control (or the form when nothing in it
// has the focus), counts.
class KeyPreview : public QObject {
  public:
    explicit KeyPreview(TForm& form) : form_(form) { qApp->installEventFilter(this); }
    ~KeyPreview() override { qApp->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !form_.OnKeyDown || form_.destroying())
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != &form_) return false;
        QWidget* first = QApplication::focusWidget();
        if (widget != (first && first->window() == &form_ ? first : &form_)) return false;
        const auto* press = static_cast<QKeyEvent*>(event);
        WORD key = desktopKey(press->key());
        if (key == 0) return false;
        TShiftState shift = 0;
        if (press->modifiers() & Qt::ShiftModifier) shift |= ssShift;
        if (press->modifiers() & Qt::AltModifier) shift |= ssAlt;
        if (press->modifiers() & Qt::ControlModifier) shift |= ssCtrl;
        form_.OnKeyDown(key, shift);
        return key == 0;
    }

  private:
    TForm& form_;
};

} // namespace

TForm* mainForm() {
    return firstForm;
}

TForm::TForm() {
    static const bool installed = (QAccessible::installFactory(windowFactory), true);
    (void)installed;
    if (!firstForm) firstForm = this;
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    content_ = new ContentWidget(*this);
    content_->resize(clientSize_);
    surface_ = std::make_unique<Surface>(clientSize_, color_);
    Canvas = std::make_unique<TCanvas>(*surface_);
    // Drawing comes in many small pieces (thousands in one click); the window is told once,
    // when the handler is done, with the bounds of all of them (drawingDone).
    surface_->onChanged = [this](const QRect& rect) {
        const bool first = pendingUpdate_.isEmpty();
        pendingUpdate_ = pendingUpdate_.united(rect);
        if (first) QMetaObject::invokeMethod(content_, [this] { drawingDone(); }, Qt::QueuedConnection);
    };
    setWidget(content_);
    viewport()->setAutoFillBackground(false);
    setBorderStyle(TBorderStyle::bsDialog);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { scrolled(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { scrolled(); });
    // A control that gets the focus is scrolled into view, however the focus came to it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && content_->isAncestorOf(now)) ensureWidgetVisible(now, 0, 0);
    });
}

TForm::~TForm() {
    // The derived form is gone already, and taking the widgets away below hides them, which
    // sends leave events to the control under the pointer: no handler may run from here on.
    destroying_ = true;
    disconnect(qApp, nullptr, this, nullptr);
    keyPreview_.reset();
    // The widgets go first: the controls' handlers must never outlive what they refer to.
    delete takeWidget();
    controls_.clear();
    if (firstForm == this) firstForm = nullptr;
}

// Run by the event loop right after the handler that drew has ended: handlers run to their
// end before the next event, so no drawing of theirs is still to come.
void TForm::drawingDone() {
    content_->update(pendingUpdate_);
    pendingUpdate_ = QRect();
    compactSurface();
}

// Until the next drawing only what differs from the background is kept. Done when a handler's
// drawing is done (drawingDone), never in the middle of it, where the next piece would have to
// make the whole image again.
void TForm::compactSurface() {
    surface_->compact();
}

void TForm::setBorderStyle(TBorderStyle style) {
    borderStyle_ = style;
    const bool wasVisible = isVisible();
    if (style == TBorderStyle::bsNone) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    } else {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
    }
    if (wasVisible) show();
}

void TForm::setClientSize(int width, int height) {
    clientSize_ = QSize(width, height);
    setFixedSize(clientSize_);
    updateExtent();
}

void TForm::setPosition(int left, int top) {
    move(left, top);
}

void TForm::setBounds(int left, int top, int width, int height) {
    setClientSize(width, height);
    setPosition(left, top);
}

void TForm::setColor(TColor color) {
    color_ = color;
    surface_->fill(color);
    content_->update();
}

void TForm::setKeyPreview(bool preview) {
    if (preview == keyPreview()) return;
    if (preview)
        keyPreview_ = std::make_unique<KeyPreview>(*this);
    else
        keyPreview_.reset();
}

void TForm::announce(const QString& message) {
    // In the viewport beside the scrolled content: readers find it there among the window's
    // parts, and it stays out of the content's layout and stacking.
    if (!announcer_) announcer_ = std::make_unique<TAnnouncer>(viewport());
    announcer_->say(message);
}

void TForm::Show() {
    if (isVisible()) return;
    show();
}

QPoint TForm::scrollOffset() const {
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void TForm::adopt(TControl* control) {
    controls_.emplace_back(control);
    restack(control);
    retab();
    updateExtent();
}

void TForm::controlGeometryChanged() {
    updateExtent();
}

void TForm::controlsOrderChanged() {
    retab();
}

int TForm::windowControlCount() const {
    return int(std::count_if(controls_.begin(), controls_.end(),
                             [](const auto& c) { return c->widget() && c->isWindowControl(); }));
}

std::vector<TControl*> TForm::tabOrderList() const {
    std::vector<TControl*> list;
    for (const auto& c : controls_)
        if (c->widget() && c->isWindowControl()) list.push_back(c.get());
    std::stable_sort(list.begin(), list.end(),
                     [](TControl* a, TControl* b) { return a->tabOrder() < b->tabOrder(); });
    return list;
}

void TForm::restack(TControl* control) {
    // Labels lie behind every window control, later ones in front of earlier ones; window
    // controls stack in creation order. The controls before the new one already lie so, and a
    // new widget starts on top: a window control stays there, a label goes just under the
    // lowest (first created) window control.
    QWidget* widget = control->widget();
    if (!widget) return;
    if (!control->isWindowControl()) {
        for (const auto& c : controls_) {
            if (c->widget() && c->isWindowControl()) {
                widget->stackUnder(c->widget());
                return;
            }
        }
    }
    widget->raise();
}

void TForm::retab() {
    const auto list = tabOrderList();
    for (std::size_t i = 1; i < list.size(); ++i)
        QWidget::setTabOrder(list[i - 1]->widget(), list[i]->widget());
}

void TForm::updateExtent() {
    // The scrollable area covers every visible control, and at least the client area.
    QRect extent(QPoint(0, 0), viewport()->size());
    for (const auto& c : controls_) {
        if (!c->widget() || !c->visible()) continue;
        const QRect g = c->widget()->geometry();
        extent = extent.united(QRect(0, 0, g.right() + 1, g.bottom() + 1));
    }
    if (content_->size() != extent.size()) content_->resize(extent.size());
    surface_->ensureSize(extent.size());
}

void TForm::scrolled() {
    surface_->setClientOrigin(scrollOffset());
}

void TForm::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    updateExtent();
    if (shownBefore_) return;
    shownBefore_ = true;
    for (TControl* c : tabOrderList()) {
        if (c->visible() && c->widget()->isEnabled()) {
            c->widget()->setFocus(Qt::TabFocusReason);
            break;
        }
    }
}

void TForm::closeEvent(QCloseEvent* event) {
    event->accept();
    QScrollArea::closeEvent(event);
    if (this == mainForm()) TApplication::mainFormClosed();
}

void TForm::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    updateExtent();
}

} // namespace vcl
