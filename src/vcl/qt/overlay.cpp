// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "peers.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <cmath>

namespace vcl::qt {

namespace {

constexpr int frameWidth = TOverlay::frameWidth;
constexpr int innerMargin = TOverlay::innerMargin;
// Behind a marked line: a pale yellow that black text stays readable on.
const QColor markColor(0xFF, 0xE8, 0x80);

class OverlayWidget : public QLabel {
  public:
    using QLabel::QLabel;
    // The lines as plain text, whatever format the label shows them in.
    QString plain;

  protected:
    // A press on the overlay stays with it: it neither closes it nor reaches what lies below.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
};

// To a reader the overlay is a text of several lines under the name its owner gives it: a
// label alone would hand over only its name.
class OverlayAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit OverlayAccessible(OverlayWidget* widget)
        : QAccessibleWidget(widget, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        const QString all = content();
        if (endOffset < 0 || endOffset > all.size()) endOffset = int(all.size());
        startOffset = std::clamp(startOffset, 0, endOffset);
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(content().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

  private:
    QString content() const { return static_cast<OverlayWidget*>(widget())->plain; }
};

QAccessibleInterface* overlayFactory(const QString&, QObject* object) {
    if (auto* widget = dynamic_cast<OverlayWidget*>(object)) return new OverlayAccessible(widget);
    return nullptr;
}

// Watches the whole application while the overlay shows, since the press or the key that
// closes it goes to whatever control it is meant for.
class Closer : public QObject {
  public:
    Closer(TOverlay& overlay, QWidget* box) : QObject(box), overlay_(overlay), box_(box) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != qt::window(*overlay_.owner())) return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Closed on the press, and the press goes on to where it was meant.
            if (widget != box_ && !box_->isAncestorOf(widget)) overlay_.Hide();
            return false;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
            overlay_.Hide();
            return true; // Escape closed the overlay and means nothing more
        }
        default:
            return false;
        }
    }

  private:
    TOverlay& overlay_;
    QWidget* box_;
};

class OverlayPeer final : public ControlPeerQt {
  public:
    explicit OverlayPeer(TOverlay& overlay) : ControlPeerQt(overlay), owner_(overlay) {
        static const bool installed = (QAccessible::installFactory(overlayFactory), true);
        (void)installed;
        box_ = new OverlayWidget(content(*overlay.owner()));
        box_->setFocusPolicy(Qt::NoFocus);
        box_->setTextFormat(Qt::PlainText);
        box_->setWordWrap(true);
        box_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        box_->setFrameShape(QFrame::Box);
        box_->setLineWidth(frameWidth);
        box_->setMargin(innerMargin);
        box_->setIndent(0);
        box_->hide();
        attach(box_);
        applyFont();
        applyColor();
        closer_ = new Closer(overlay, box_);
    }

    ~OverlayPeer() override {
        if (closer_) qApp->removeEventFilter(closer_);
    }

    void textChanged() override {
        const std::vector<std::string>& lines = owner_.lines();
        const int marked = owner_.markedLine();
        box_->plain = text(owner_.text());
        if (marked < 0) {
            box_->setTextFormat(Qt::PlainText);
            box_->setText(box_->plain);
            return;
        }
        // Rich text only for the highlight; pre-wrap keeps the blanks of the lines as they stand.
        QStringList html;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const QString line = text(lines[i]).toHtmlEscaped();
            html << (int(i) == marked ? QStringLiteral("<span style=\"background-color:%1; "
                                                       "text-decoration:underline\">%2</span>")
                                            .arg(markColor.name(), line)
                                      : line);
        }
        box_->setTextFormat(Qt::RichText);
        box_->setText(QStringLiteral("<div style=\"white-space:pre-wrap\">%1</div>")
                          .arg(html.join(QStringLiteral("<br>"))));
    }

    TSize sizeFor(int maxWidth) const override {
        const int width = std::min(maxWidth, naturalWidth());
        const double s = control_.owner()->scale();
        if (s == 1.0) return {width, box_->heightForWidth(width)};
        // Laid out as shown, at the scaled width in the scaled font, and told in the form's pixels.
        const int shown = box_->heightForWidth(int(std::lround(width * s)));
        return {width, int(std::ceil(shown / s))};
    }

    int naturalWidth() const override {
        const double s = control_.owner()->scale();
        if (s != 1.0) {
            // The widest shown line, frame and margin (which do not scale) included, in form
            // pixels.
            const QFontMetrics metrics(box_->font());
            int widest = 0;
            for (const std::string& line : owner_.lines())
                widest = std::max(widest, metrics.horizontalAdvance(text(line)));
            return int(std::ceil((widest + 2 * (frameWidth + innerMargin) + 1) / s));
        }
        const QFontMetrics metrics(box_->font());
        int widest = 0;
        for (const std::string& line : owner_.lines())
            widest = std::max(widest, metrics.horizontalAdvance(text(line)));
        // One pixel more than the text, so that the longest line does not wrap in its own width.
        return widest + 2 * (frameWidth + innerMargin) + 1;
    }

    // Shown, it also comes in front of every control made after it.
    void visibleChanged() override {
        if (control_.visible()) {
            box_->raise();
            if (closer_) qApp->installEventFilter(closer_);
        } else if (closer_) {
            qApp->removeEventFilter(closer_);
        }
        ControlPeerQt::visibleChanged();
    }

    Shown shown() const override {
        Shown shown = ControlPeerQt::shown();
        shown.text = utf8(box_->plain);
        return shown;
    }

  protected:
    // Its owner asks sizeFor before showing it.
    bool measuredWhileHidden() const override { return true; }

    void applyColor() override {
        QPalette palette = box_->palette();
        palette.setColor(QPalette::Window, toQColor(control_.color()));
        box_->setPalette(palette);
        box_->setAutoFillBackground(true);
    }

  private:
    TOverlay& owner_;
    OverlayWidget* box_;
    // A child of box_, so gone with it when the form takes its widgets down first.
    QPointer<QObject> closer_;
};

} // namespace

std::unique_ptr<ControlPeer> newOverlayPeer(TOverlay& overlay) {
    return std::make_unique<OverlayPeer>(overlay);
}

} // namespace vcl::qt
