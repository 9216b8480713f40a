// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Qt Widgets peers: the window of a form and the widget of each control, shared by the
// backend's own files.
#pragma once

#include "announcer.h"
#include "vcl/peer.h"
#include "vcl/qt/qt.h"
#include "vcl/qt/surface.h"

#include <QPalette>
#include <QPointer>
#include <QScrollArea>
#include <memory>

class QKeyEvent;

namespace vcl::qt {

class FormPeerQt;

// A form's window: the scroll area whose content shows the surface under the controls' widgets.
class FormWindow final : public QScrollArea {
  public:
    FormWindow(TForm& form, FormPeerQt& peer);
    ~FormWindow() override;

    TForm& form() const { return form_; }
    QWidget* content() const { return content_; }
    Surface& surface() { return *surface_; }

    double scale() const { return scale_; }
    void setScale(double scale);
    bool fullScreen() const { return fit_ == Fit::FullScreen; }
    void setFullScreen(bool on);
    void applyBorderStyle();
    void applyClientSize();
    void applyColor();
    void placeOnScreen();
    void Show();
    void announce(const QString& message);
    QPoint scrollOffset() const;
    QSize shownClientSize() const;
    void adopt(TControl* control);
    void retab();
    void updateExtent();
    // The form is being destroyed: its widgets go, and no event reaches the form from now on.
    void takeDown();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // As laid out; scaled into what the window manager grants; full screen.
    enum class Fit { Natural, Granted, FullScreen };
    // Before the first show of the main form: Granted where the client area and a frame do not
    // fit into the screen's work area, and switches the window to a resizable one for it.
    Fit chooseFit();
    // Takes the factor from the window's present size (Granted and FullScreen).
    void refit();
    // A handler's drawing is done: the window repaints what changed, the surface is compacted.
    void drawingDone();
    void compactSurface();
    // Puts a newly adopted control where it belongs in the stacking order.
    void restack(TControl* control);
    void scrolled();

    TForm& form_;
    FormPeerQt& peer_;
    double scale_ = 1.0;
    // The content is exactly the scaled client area: nothing scrolls and nothing beyond shows.
    bool pinned_ = false;
    Fit fit_ = Fit::Natural;
    Fit beforeFullScreen_ = Fit::Natural;
    QWidget* content_;
    std::unique_ptr<Surface> surface_;
    bool shownBefore_ = false;
    QRect pendingUpdate_;
    std::unique_ptr<QObject> keyPreview_;
    // Made by the first announcement, so that a form that never announces has none.
    std::unique_ptr<TAnnouncer> announcer_;
};

class FormPeerQt final : public FormPeer {
  public:
    explicit FormPeerQt(TForm& form);
    ~FormPeerQt() override;

    FormWindow* window() const { return window_.get(); }
    // OnKeyDown for a key pressed in the form, where it previews keys.
    static bool previewKey(TForm& form, WORD& key, TShiftState shift) {
        return preview(form, key, shift);
    }

    void captionChanged() override;
    void borderStyleChanged() override;
    void clientSizeChanged() override;
    void positionChanged() override;
    void colorChanged() override;
    void show() override;
    void hide() override;
    void close() override;
    bool visible() const override;
    double scale() const override;
    void setScale(double scale) override;
    bool fullScreen() const override;
    void setFullScreen(bool on) override;
    void announce(const std::string& message) override;
    TPoint scrollOffset() const override;
    TSize shownClientSize() const override;
    void controlAdded(TControl& control) override;
    void controlsChanged() override;
    void tabOrderChanged() override;
    void destroying() override;
    TControl* focusedControl() const override;
    void focusForm() override;
    Pixels pixels() override;
    void pixelsChanged(const raster::PixelRect& rect) override;
    void textOut(int x, int y, const TFont& font, const TBrush& brush,
                 const std::string& text) override;
    Picture picture() const override;
    void key(WORD key, TShiftState shift) override;

  private:
    TForm& form_;
    std::unique_ptr<FormWindow> window_;
};

// What every control's widget shares: its place and font at the form's scale, its colours.
class ControlPeerQt : public ControlPeer {
  public:
    ~ControlPeerQt() override;

    QWidget* widget() const { return widget_; }
    TControl& control() const { return control_; }

    // Places the widget and sets its font again for the form's present scale. A hidden control
    // is brought to the scale when it is next shown: nothing of it is seen or told until then.
    void applyScale();
    // The font as the widget shows it: the control's font at the form's scale.
    TFont shownFont() const;
    QFont shownQFont() const;

    void boundsChanged() override { placeWidget(); }
    void visibleChanged() override;
    void fontChanged() override { applyFont(); }
    void colorChanged() override { applyColor(); }
    void textChanged() override {}
    void accessibilityChanged() override;
    bool hasFocus() const override;
    void setFocus() override;
    Shown shown() const override;
    void press() override {}
    void type(const std::string&) override {}

  protected:
    explicit ControlPeerQt(TControl& control);
    // Called by each kind's constructor once its widget exists.
    void attach(QWidget* widget);
    virtual void applyFont();
    virtual void applyColor() {}
    // The least size the widget needs at the scale, beyond the scaled bounds (none here).
    virtual QSize shownMinimum() const { return QSize(0, 0); }
    // Whether the widget must follow the scale while hidden too, because its owner measures it
    // before showing it.
    virtual bool measuredWhileHidden() const { return false; }
    // The palette role the control's colour fills, for shown().
    virtual QPalette::ColorRole backgroundRole() const { return QPalette::Window; }
    virtual QWidget* backgroundWidget() const { return widget_; }
    bool pressable() const { return widget_ && !widget_->isHidden(); }
    void placeWidget();
    void scaleWidget();

    TControl& control_;
    QWidget* widget_ = nullptr;
    // True while applyFont runs for a new scale only.
    bool scaling_ = false;
    // The scale the widget was last placed and set for; it lags behind while hidden.
    double appliedScale_ = 1.0;
    // True while the program's own change reaches the widget: its signals are no user's.
    bool programmatic_ = false;
};

// Where a canvas draws on the surface, and text written on it at client (x, y), its top-left
// corner.
FormPeer::Pixels surfacePixels(Surface& surface);
void writeText(Surface& surface, int x, int y, const TFont& font, const TBrush& brush,
               const QString& text);

std::unique_ptr<ControlPeer> newOverlayPeer(TOverlay& overlay);

FormPeerQt& formPeer(const TForm& form);
ControlPeerQt& controlPeer(const TControl& control);

} // namespace vcl::qt
