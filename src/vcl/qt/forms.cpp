// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "peers.h"

#include "vcl/application.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace vcl::qt {

namespace {

// Every form, so that the others follow the main form's scale.
std::vector<FormWindow*> allForms;

// What a window manager's frame takes around the client area at most: borders and a title bar.
constexpr QSize frameAllowance(12, 40);

// The scrolled content of a form: shows the form's surface under its controls.
class ContentWidget : public QWidget {
  public:
    ContentWidget(FormWindow& form) : form_(form) { setAttribute(Qt::WA_OpaquePaintEvent); }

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
        painter.fillRect(area, toQColor(form_.form().color()));
        if (!form_.surface().blank()) form_.surface().paint(painter, area);
    }

  private:
    FormWindow& form_;
};

// A form is a window to readers: as a scroll area it would read as a mere pane, and screen
// readers follow the focus, and say the title, only inside what they know as a window.
QAccessibleInterface* windowFactory(const QString&, QObject* object) {
    auto* form = dynamic_cast<FormWindow*>(object);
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
    explicit KeyPreview(FormWindow& form) : form_(form) { qApp->installEventFilter(this); }
    ~KeyPreview() override { qApp->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        TForm& form = form_.form();
        if (event->type() != QEvent::KeyPress || !form.keyPreview() || !form.OnKeyDown ||
            form.destroying())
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
        return FormPeerQt::previewKey(form, key, shift);
    }

  private:
    FormWindow& form_;
};

} // namespace

FormWindow::FormWindow(TForm& form, FormPeerQt& peer) : form_(form), peer_(peer) {
    static const bool installed = (QAccessible::installFactory(windowFactory), true);
    (void)installed;
    allForms.push_back(this);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const QSize clientSize(form_.clientWidth(), form_.clientHeight());
    content_ = new ContentWidget(*this);
    content_->resize(clientSize);
    surface_ = std::make_unique<Surface>(clientSize, form_.color());
    // Drawing comes in many small pieces (thousands in one click); the window is told once,
    // when the handler is done, with the bounds of all of them (drawingDone).
    surface_->onChanged = [this](const QRect& rect) {
        const bool first = pendingUpdate_.isEmpty();
        pendingUpdate_ = pendingUpdate_.united(rect);
        if (first)
            QMetaObject::invokeMethod(
                content_, [this] { drawingDone(); }, Qt::QueuedConnection);
    };
    setWidget(content_);
    viewport()->setAutoFillBackground(false);
    applyBorderStyle();
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { scrolled(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { scrolled(); });
    // A control that gets the focus is scrolled into view, however the focus came to it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && content_->isAncestorOf(now) && !pinned_) ensureWidgetVisible(now, 0, 0);
    });
    // The filter asks the form each time whether it previews keys.
    keyPreview_ = std::make_unique<KeyPreview>(*this);
}

FormWindow::~FormWindow() {
    takeDown();
    std::erase(allForms, this);
}

void FormWindow::takeDown() {
    // Taking the widgets away below hides them, which sends leave events to the control under
    // the pointer: the form says it is being destroyed before this, so no handler runs.
    disconnect(qApp, nullptr, this, nullptr);
    keyPreview_.reset();
    // The widgets go first: the controls' handlers must never outlive what they refer to.
    if (widget()) delete takeWidget();
    content_ = nullptr;
}

// Run by the event loop right after the handler that drew has ended: handlers run to their
// end before the next event, so no drawing of theirs is still to come.
void FormWindow::drawingDone() {
    content_->update(scale_ == 1.0
                         ? pendingUpdate_
                         : Surface::shownRect(pendingUpdate_, scale_).adjusted(-1, -1, 1, 1));
    pendingUpdate_ = QRect();
    compactSurface();
}

// Until the next drawing only what differs from the background is kept. Done when a handler's
// drawing is done (drawingDone), never in the middle of it, where the next piece would have to
// make the whole image again.
void FormWindow::compactSurface() {
    surface_->compact();
}

void FormWindow::applyBorderStyle() {
    const bool wasVisible = isVisible();
    if (form_.borderStyle() == TBorderStyle::bsNone) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    } else {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
    }
    if (wasVisible) show();
}

void FormWindow::applyClientSize() {
    const int width = form_.clientWidth();
    const int height = form_.clientHeight();
    if (fit_ == Fit::Natural)
        setFixedSize(scale_ == 1.0 ? QSize(width, height)
                                   : QSize(int(std::lround(width * scale_)),
                                           int(std::lround(height * scale_))));
    updateExtent();
}

void FormWindow::placeOnScreen() {
    if (fit_ != Fit::Natural) return;
    const QPoint position(form_.position().x, form_.position().y);
    TForm* main = mainForm();
    if (scale_ == 1.0 || !main || main == &form_) {
        move(position);
        return;
    }
    // Scaled, another form keeps its place over the main form's board: screen positions are
    // taken as if the board's corner lay at the screen's, and scaled with the board.
    const QPoint board = qt::content(*main)->mapToGlobal(QPoint(0, 0));
    move(board +
         QPoint(int(std::lround(position.x() * scale_)), int(std::lround(position.y() * scale_))));
}

void FormWindow::setScale(double scale) {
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
    for (const auto& c : form_.controls())
        controlPeer(*c).applyScale();
    content_->setUpdatesEnabled(updates);
    if (fit_ == Fit::Natural) applyClientSize();
    updateExtent();
    content_->update();
    placeOnScreen();
    if (&form_ != mainForm()) return;
    for (FormWindow* form : allForms)
        if (form != this) form->setScale(scale);
}

FormWindow::Fit FormWindow::chooseFit() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen || form_.borderStyle() != TBorderStyle::bsDialog) return Fit::Natural;
    // Offscreen there is no screen anyone looks at (its 800 x 600 are made up): pictures and
    // tests of the window see it as laid out.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return Fit::Natural;
    // The work area as the desktop reports it; a Wayland desktop reports the whole output, and
    // what it grants is read again from the window's size once it is shown (refit).
    const QRect area = screen->availableGeometry();
    const QSize clientSize(form_.clientWidth(), form_.clientHeight());
    const QSize needed = clientSize + frameAllowance;
    if (area.width() >= needed.width() && area.height() >= needed.height()) return Fit::Natural;
    const QSize room = area.size() - frameAllowance;
    if (TForm::fitScale({room.width(), room.height()}, {clientSize.width(), clientSize.height()},
                        false) == 1.0)
        return Fit::Natural;
    return Fit::Granted;
}

void FormWindow::setFullScreen(bool on) {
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
    applyClientSize();
    placeOnScreen();
}

void FormWindow::refit() {
    if (fit_ == Fit::Natural) return;
    const QSize area = size();
    const double s =
        TForm::fitScale({area.width(), area.height()}, {form_.clientWidth(), form_.clientHeight()},
                        fit_ == Fit::FullScreen);
    const QSize shown(int(std::lround(form_.clientWidth() * s)),
                      int(std::lround(form_.clientHeight() * s)));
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

void FormWindow::applyColor() {
    const TColor color = form_.color();
    // Around a scaled board the window shows its own colour.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(color));
    setPalette(palette);
    surface_->fill(color);
    content_->update();
}

void FormWindow::announce(const QString& message) {
    // In the viewport beside the scrolled content: readers find it there among the window's
    // parts, and it stays out of the content's layout and stacking.
    if (!announcer_) announcer_ = std::make_unique<TAnnouncer>(viewport());
    announcer_->say(message);
}

void FormWindow::Show() {
    if (isVisible()) return;
    if (shownBefore_ || &form_ != mainForm()) {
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

QPoint FormWindow::scrollOffset() const {
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QSize FormWindow::shownClientSize() const {
    // Before the window first shows, its viewport has no size of its own yet.
    if (!shownBefore_) return QSize(form_.clientWidth(), form_.clientHeight());
    // Scaled, the viewport is the scaled board; as laid out, what the window has room for.
    return QSize(int(viewport()->width() / scale_), int(viewport()->height() / scale_));
}

void FormWindow::adopt(TControl* control) {
    restack(control);
    retab();
    updateExtent();
}

void FormWindow::restack(TControl* control) {
    // Labels lie behind every window control, later ones in front of earlier ones; window
    // controls stack in creation order. The controls before the new one already lie so, and a
    // new widget starts on top: a window control stays there, a label goes just under the
    // lowest (first created) window control.
    QWidget* widget = qt::widget(*control);
    if (!widget) return;
    if (!control->isWindowControl()) {
        for (const auto& c : form_.controls()) {
            if (c->isWindowControl()) {
                widget->stackUnder(qt::widget(*c));
                return;
            }
        }
    }
    widget->raise();
}

void FormWindow::retab() {
    const auto list = form_.tabOrderList();
    for (std::size_t i = 1; i < list.size(); ++i)
        QWidget::setTabOrder(qt::widget(*list[i - 1]), qt::widget(*list[i]));
}

void FormWindow::updateExtent() {
    if (!content_) return;
    const QSize clientSize(form_.clientWidth(), form_.clientHeight());
    // The scrollable area covers every visible control, and at least the client area.
    QRect extent(QPoint(0, 0), pinned_ ? clientSize : viewport()->size());
    for (const auto& c : form_.controls()) {
        if (!c->visible()) continue;
        const TRect g = c->bounds();
        extent = extent.united(QRect(0, 0, g.right(), g.bottom()));
    }
    surface_->ensureSize(extent.size());
    if (pinned_) {
        // Exactly the scaled client area: what lies beyond it stays out of sight.
        const QSize shown(int(std::lround(clientSize.width() * scale_)),
                          int(std::lround(clientSize.height() * scale_)));
        if (content_->size() != shown) content_->resize(shown);
        return;
    }
    if (content_->size() != extent.size()) content_->resize(extent.size());
}

void FormWindow::scrolled() {
    surface_->setClientOrigin(scrollOffset());
}

void FormWindow::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    updateExtent();
    if (shownBefore_) return;
    shownBefore_ = true;
    for (TControl* c : form_.tabOrderList()) {
        if (c->visible() && qt::widget(*c)->isEnabled()) {
            qt::widget(*c)->setFocus(Qt::TabFocusReason);
            break;
        }
    }
}

void FormWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    QScrollArea::closeEvent(event);
    if (&form_ == mainForm()) TApplication::mainFormClosed();
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    refit();
    updateExtent();
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    // Only keys that no control took come here.
    if (&form_ == mainForm() && event->modifiers() == Qt::NoModifier) {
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

// ---- the peer ------------------------------------------------------------------------------

FormPeerQt::FormPeerQt(TForm& form)
    : form_(form), window_(std::make_unique<FormWindow>(form, *this)) {}

FormPeerQt::~FormPeerQt() = default;

void FormPeerQt::captionChanged() {
    window_->setWindowTitle(text(form_.caption()));
}

void FormPeerQt::borderStyleChanged() {
    window_->applyBorderStyle();
}

void FormPeerQt::clientSizeChanged() {
    window_->applyClientSize();
}

void FormPeerQt::positionChanged() {
    window_->placeOnScreen();
}

void FormPeerQt::colorChanged() {
    window_->applyColor();
}

void FormPeerQt::show() {
    window_->Show();
}

void FormPeerQt::hide() {
    window_->hide();
}

void FormPeerQt::close() {
    window_->close();
}

bool FormPeerQt::visible() const {
    return window_->isVisible();
}

double FormPeerQt::scale() const {
    return window_->scale();
}

void FormPeerQt::setScale(double scale) {
    window_->setScale(scale);
}

bool FormPeerQt::fullScreen() const {
    return window_->fullScreen();
}

void FormPeerQt::setFullScreen(bool on) {
    window_->setFullScreen(on);
}

void FormPeerQt::announce(const std::string& message) {
    window_->announce(text(message));
}

TPoint FormPeerQt::scrollOffset() const {
    const QPoint o = window_->scrollOffset();
    return {o.x(), o.y()};
}

TSize FormPeerQt::shownClientSize() const {
    const QSize s = window_->shownClientSize();
    return {s.width(), s.height()};
}

void FormPeerQt::controlAdded(TControl& control) {
    window_->adopt(&control);
}

void FormPeerQt::controlsChanged() {
    window_->updateExtent();
}

void FormPeerQt::tabOrderChanged() {
    window_->retab();
}

void FormPeerQt::destroying() {
    window_->takeDown();
}

TControl* FormPeerQt::focusedControl() const {
    for (const QWidget* w = window_->focusWidget(); w && w != window_.get(); w = w->parentWidget())
        if (TControl* c = control(w)) return c;
    return nullptr;
}

void FormPeerQt::focusForm() {
    window_->setFocus(Qt::OtherFocusReason);
}

FormPeer::Pixels FormPeerQt::pixels() {
    return surfacePixels(window_->surface());
}

void FormPeerQt::pixelsChanged(const raster::PixelRect& r) {
    window_->surface().changed(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
}

void FormPeerQt::textOut(int x, int y, const TFont& font, const TBrush& brush,
                         const std::string& text) {
    writeText(window_->surface(), x, y, font, brush, qt::text(text));
}

Picture FormPeerQt::picture() const {
    const Surface& surface = window_->surface();
    const QImage& image = surface.image();
    const QPoint origin = surface.clientOrigin();
    const QRect client(origin, QSize(form_.clientWidth(), form_.clientHeight()));
    // The shapes' pixels: text comes as text, since each platform sets it in its own fonts.
    // Scrolled to its end, the client area may reach past the content: the form's colour there.
    QImage shapes(client.size(), QImage::Format_RGB32);
    shapes.fill(colorToRgb(form_.color()));
    QPainter painter(&shapes);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), image, client);
    Picture picture;
    for (const Surface::TextRun& run : surface.textRuns()) {
        painter.drawImage(run.cell.topLeft() - origin, run.under);
        const QPoint at = run.topLeft - origin;
        picture.texts.push_back({at.x(), at.y(), run.font, utf8(run.text)});
    }
    painter.end();
    picture.width = shapes.width();
    picture.height = shapes.height();
    picture.pixels.reserve(std::size_t(picture.width) * std::size_t(picture.height));
    for (int y = 0; y < shapes.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(shapes.constScanLine(y));
        for (int x = 0; x < shapes.width(); ++x)
            picture.pixels.push_back(row[x] | 0xFF000000u);
    }
    return picture;
}

void FormPeerQt::key(WORD key, TShiftState shift) {
    Qt::KeyboardModifiers modifiers;
    if (shift & ssShift) modifiers |= Qt::ShiftModifier;
    if (shift & ssAlt) modifiers |= Qt::AltModifier;
    if (shift & ssCtrl) modifiers |= Qt::ControlModifier;
    int qtKey = key;
    QString typed;
    if (key == VK_RETURN)
        qtKey = Qt::Key_Return, typed = QStringLiteral("\r");
    else if (key == VK_ESCAPE)
        qtKey = Qt::Key_Escape, typed = QString(QChar(0x1B));
    else if (key >= VK_F1 && key < VK_F1 + 12)
        qtKey = Qt::Key_F1 + (key - VK_F1);
    else if (key >= 'A' && key <= 'Z' && (shift & ssCtrl))
        qtKey = Qt::Key_A + (key - 'A');
    else
        typed = QString(QChar(key));
    // Where a real key goes: the focused widget of the active window, or else the window.
    QWidget* focused = QApplication::focusWidget();
    QWidget* target = focused && focused->window() == window_.get() ? focused : window_.get();
    // A handler may close and destroy the form on the press.
    const QPointer<QWidget> window(window_.get());
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, typed);
    QApplication::sendEvent(target, &press);
    if (!window || form_.destroying()) return;
    focused = QApplication::focusWidget();
    target = focused && focused->window() == window ? focused : window.data();
    QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, typed);
    QApplication::sendEvent(target, &release);
}

// ---- the accessors -------------------------------------------------------------------------

FormPeerQt& formPeer(const TForm& form) {
    return static_cast<FormPeerQt&>(form.peer());
}

QScrollArea* window(const TForm& form) {
    return formPeer(form).window();
}

QWidget* content(const TForm& form) {
    return formPeer(form).window()->content();
}

Surface& surface(const TForm& form) {
    return formPeer(form).window()->surface();
}

} // namespace vcl::qt

namespace vcl {

std::unique_ptr<FormPeer> newPeer(TForm& form) {
    return std::make_unique<qt::FormPeerQt>(form);
}

} // namespace vcl
