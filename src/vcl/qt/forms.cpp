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
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace vcl {

namespace {

TForm* firstForm = nullptr;
// Every form, so that the others follow the main form's scale.
std::vector<TForm*> allForms;

// What a window manager's frame takes around the client area at most: borders and a title bar.
constexpr QSize frameAllowance(12, 40);

// The scrolled content of a form: shows the form's surface under its controls.
class ContentWidget : public QWidget {
  public:
    ContentWidget(TForm& form) : form_(form) { setAttribute(Qt::WA_OpaquePaintEvent); }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        const QRect area = event->rect();
        // Scaled, the surface paints all of the area itself, its background where nothing is
        // drawn. A surface nothing has been drawn on is all the form's colour.
        if (form_.scale() != 1.0 && !form_.surface().blank()) {
            form_.surface().paintScaled(painter, area, form_.scale());
            return;
        }
        painter.fillRect(area, toQColor(form_.color()));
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

// The desktop code of a key the form passes to OnKeyDown; 0 for the others. A letter counts
// only with Ctrl, as a shortcut: typed text passes by.
WORD desktopKey(int key, Qt::KeyboardModifiers modifiers) {
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return WORD(VK_F1 + (key - Qt::Key_F1));
    if (key >= Qt::Key_A && key <= Qt::Key_Z && (modifiers & Qt::ControlModifier))
        return WORD('A' + (key - Qt::Key_A));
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
        WORD key = desktopKey(press->key(), press->modifiers());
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
    allForms.push_back(this);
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
        if (now && content_->isAncestorOf(now) && !pinned_) ensureWidgetVisible(now, 0, 0);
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
    std::erase(allForms, this);
    if (firstForm == this) firstForm = nullptr;
}

// Run by the event loop right after the handler that drew has ended: handlers run to their
// end before the next event, so no drawing of theirs is still to come.
void TForm::drawingDone() {
    content_->update(scale_ == 1.0 ? pendingUpdate_
                                   : Surface::shownRect(pendingUpdate_, scale_).adjusted(-1, -1, 1, 1));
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
    if (fit_ == Fit::Natural)
        setFixedSize(scale_ == 1.0 ? clientSize_
                                   : QSize(int(std::lround(width * scale_)),
                                           int(std::lround(height * scale_))));
    updateExtent();
}

void TForm::setPosition(int left, int top) {
    position_ = QPoint(left, top);
    placeOnScreen();
}

void TForm::placeOnScreen() {
    if (fit_ != Fit::Natural) return;
    TForm* main = mainForm();
    if (scale_ == 1.0 || !main || main == this) {
        move(position_);
        return;
    }
    // Scaled, another form keeps its place over the main form's board: screen positions are
    // taken as if the board's corner lay at the screen's, and scaled with the board.
    const QPoint board = main->content()->mapToGlobal(QPoint(0, 0));
    move(board + QPoint(int(std::lround(position_.x() * scale_)),
                        int(std::lround(position_.y() * scale_))));
}

double TForm::fitScale(QSize area, QSize client, bool upToo) {
    if (client.isEmpty() || area.isEmpty()) return 1.0;
    double s = std::min(double(area.width()) / client.width(),
                        double(area.height()) / client.height());
    if (!upToo) s = std::min(s, 1.0);
    // Whole thousandths, so that the same area always gives the same factor.
    s = std::floor(s * 1000.0) / 1000.0;
    return s < minimumScale ? 1.0 : s;
}

void TForm::setScale(double scale) {
    if (scale <= 0 || scale == scale_) return;
    scale_ = scale;
    pinned_ = scale_ != 1.0 || fit_ != Fit::Natural;
    const auto bars = pinned_ ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    setHorizontalScrollBarPolicy(bars);
    setVerticalScrollBarPolicy(bars);
    if (pinned_) {
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
    }
    // Each font and place set would ask for its own repaint; the board is repainted as a
    // whole when the updates come back on.
    const bool updates = content_->updatesEnabled();
    content_->setUpdatesEnabled(false);
    for (const auto& c : controls_)
        if (c->widget()) c->applyScale();
    content_->setUpdatesEnabled(updates);
    if (fit_ == Fit::Natural) setClientSize(clientSize_.width(), clientSize_.height());
    updateExtent();
    content_->update();
    placeOnScreen();
    if (this != mainForm()) return;
    for (TForm* form : allForms)
        if (form != this) form->setScale(scale);
}

TForm::Fit TForm::chooseFit() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen || borderStyle_ != TBorderStyle::bsDialog) return Fit::Natural;
    // Offscreen there is no screen anyone looks at (its 800 x 600 are made up): pictures and
    // tests of the window see it as laid out.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return Fit::Natural;
    // The work area as the desktop reports it; a Wayland desktop reports the whole output, and
    // what it grants is read again from the window's size once it is shown (refit).
    const QRect area = screen->availableGeometry();
    const QSize needed = clientSize_ + frameAllowance;
    if (area.width() >= needed.width() && area.height() >= needed.height()) return Fit::Natural;
    if (fitScale(area.size() - frameAllowance, clientSize_, false) == 1.0) return Fit::Natural;
    return Fit::Granted;
}

void TForm::setFullScreen(bool on) {
    if (on == fullScreen()) return;
    if (on) {
        beforeFullScreen_ = fit_;
        fit_ = Fit::FullScreen;
        if (!shownBefore_) return; // Show opens it so
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        showFullScreen();
        return;
    }
    fit_ = beforeFullScreen_;
    if (fit_ == Fit::Granted) {
        showMaximized();
        return;
    }
    showNormal();
    pinned_ = false;
    setViewportMargins(0, 0, 0, 0);
    setScale(1.0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setClientSize(clientSize_.width(), clientSize_.height());
    placeOnScreen();
}

void TForm::refit() {
    if (fit_ == Fit::Natural) return;
    const QSize area = size();
    const double s = fitScale(area, clientSize_, fit_ == Fit::FullScreen);
    const QSize shown(int(std::lround(clientSize_.width() * s)),
                      int(std::lround(clientSize_.height() * s)));
    // Too small even at the least factor: as laid out, scrolling, as on any small screen.
    const bool scrolls = shown.width() > area.width() || shown.height() > area.height();
    if (scrolls) {
        setViewportMargins(0, 0, 0, 0);
        pinned_ = false;
        if (scale_ != 1.0) setScale(1.0);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        updateExtent();
        return;
    }
    // The board in the middle, the rest in the window's colour.
    const int left = (area.width() - shown.width()) / 2;
    const int top = (area.height() - shown.height()) / 2;
    setViewportMargins(left, top, area.width() - shown.width() - left,
                       area.height() - shown.height() - top);
    if (!pinned_ || s != scale_) {
        pinned_ = true;
        scale_ = 0; // applied again in full, also when only the pinning changed
        setScale(s);
    }
}

void TForm::setBounds(int left, int top, int width, int height) {
    setClientSize(width, height);
    setPosition(left, top);
}

void TForm::setColor(TColor color) {
    color_ = color;
    // Around a scaled board the window shows its own colour.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(color));
    setPalette(palette);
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
    if (shownBefore_ || this != mainForm()) {
        show();
        return;
    }
    const Fit granted = chooseFit();
    if (fit_ == Fit::FullScreen)
        beforeFullScreen_ = granted;
    else
        fit_ = granted;
    if (fit_ == Fit::Natural) {
        show();
        return;
    }
    // A window that the desktop may size: the largest it grants, or the whole screen.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    if (const QScreen* screen = this->screen()) {
        // Without a window manager to maximise it, the window takes the work area as it is.
        const QRect area = screen->availableGeometry();
        setGeometry(area.adjusted(0, 0, -frameAllowance.width(), -frameAllowance.height()));
    }
    if (fit_ == Fit::FullScreen)
        showFullScreen();
    else
        showMaximized();
    refit();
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
    QRect extent(QPoint(0, 0), pinned_ ? clientSize_ : viewport()->size());
    for (const auto& c : controls_) {
        if (!c->widget() || !c->visible()) continue;
        const QRect g = c->bounds();
        extent = extent.united(QRect(0, 0, g.right() + 1, g.bottom() + 1));
    }
    surface_->ensureSize(extent.size());
    if (pinned_) {
        // Exactly the scaled client area: what lies beyond it stays out of sight.
        const QSize shown(int(std::lround(clientSize_.width() * scale_)),
                          int(std::lround(clientSize_.height() * scale_)));
        if (content_->size() != shown) content_->resize(shown);
        return;
    }
    if (content_->size() != extent.size()) content_->resize(extent.size());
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
    refit();
    updateExtent();
}

void TForm::keyPressEvent(QKeyEvent* event) {
    // Only keys that no control took come here.
    if (this == mainForm() && event->modifiers() == Qt::NoModifier) {
        if (event->key() == Qt::Key_F11) {
            setFullScreen(!fullScreen());
            return;
        }
        if (event->key() == Qt::Key_Escape && fullScreen()) {
            setFullScreen(false);
            return;
        }
    }
    QScrollArea::keyPressEvent(event);
}

} // namespace vcl
