// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/forms.h"

#include "vcl/application.h"
#include "vcl/peer.h"

#include <algorithm>
#include <cmath>

namespace vcl {

namespace {
// Holds a form's properties and controls and leaves the screen to its peer. A setter stores the
// value before telling the peer, because notices such as captionChanged() carry no value and the
// peer must read it from the form. Visibility, scale, focus and full screen are not stored here
// but asked of the peer.
TForm* firstForm = nullptr;
} // namespace

TForm* mainForm() {
    return firstForm;
}

// The form registers first, so a peer that asks for mainForm() while being made gets the right
// answer. The canvas draws on the peer and so comes after it.
TForm::TForm() {
    if (!firstForm) firstForm = this;
    peer_ = newPeer(*this);
    Canvas = std::make_unique<TCanvas>(*peer_);
}

TForm::~TForm() {
    // The derived form is gone already: no handler may run from here on, whatever the platform
    // sends while its controls go.
    destroying_ = true;
    // Lets the peer drop pointers to controls, such as the focused one, before they are deleted.
    // The canvas refers to the peer and so goes before it.
    peer_->destroying();
    controls_.clear();
    Canvas.reset();
    peer_.reset();
    // No existing form moves up: mainForm() is null until another form is constructed.
    if (firstForm == this) firstForm = nullptr;
}

void TForm::setCaption(const std::string& caption) {
    caption_ = caption;
    peer_->captionChanged();
}

void TForm::setBorderStyle(TBorderStyle style) {
    borderStyle_ = style;
    peer_->borderStyleChanged();
}

void TForm::setClientSize(int width, int height) {
    clientSize_ = {width, height};
    peer_->clientSizeChanged();
}

void TForm::setPosition(int left, int top) {
    position_ = {left, top};
    peer_->positionChanged();
}

void TForm::setBounds(int left, int top, int width, int height) {
    setClientSize(width, height);
    setPosition(left, top);
}

void TForm::setColor(TColor color) {
    color_ = color;
    peer_->colorChanged();
}

void TForm::Show() {
    peer_->show();
}

void TForm::Hide() {
    peer_->hide();
}

void TForm::Close() {
    peer_->close();
}

bool TForm::visible() const {
    return peer_->visible();
}

double TForm::scale() const {
    return peer_->scale();
}

// A client of 1200 x 900 in an area of 1000 x 700 gives the smaller of 0.833 and 0.7777, cut down
// to 0.777, so 900 shrinks to 699 and still fits. An area of 600 x 400 gives 0.444, below
// minimumScale, hence 1.
double TForm::fitScale(TSize area, TSize client, bool upToo) {
    if (client.width <= 0 || client.height <= 0 || area.width <= 0 || area.height <= 0) return 1.0;
    double s = std::min(double(area.width) / client.width, double(area.height) / client.height);
    if (!upToo) s = std::min(s, 1.0);
    // Whole thousandths, so that the same area always gives the same factor.
    s = std::floor(s * 1000.0) / 1000.0;
    return s < minimumScale ? 1.0 : s;
}

void TForm::setScale(double scale) {
    peer_->setScale(scale);
}

bool TForm::fullScreen() const {
    return peer_->fullScreen();
}

void TForm::setFullScreen(bool on) {
    peer_->setFullScreen(on);
}

void TForm::announce(const std::string& message) {
    announcement_ = message;
    peer_->announce(message);
}

TPoint TForm::scrollOffset() const {
    return peer_->scrollOffset();
}

TSize TForm::shownClientSize() const {
    return peer_->shownClientSize();
}

TControl* TForm::ActiveControl() const {
    return peer_->focusedControl();
}

void TForm::focusForm() {
    peer_->focusForm();
}

// Takes ownership. The control is listed before the peer is told, since the peer may walk
// controls() to find the new extent.
void TForm::adopt(TControl* control) {
    controls_.emplace_back(control);
    peer_->controlAdded(*control);
}

void TForm::controlGeometryChanged() {
    peer_->controlsChanged();
}

void TForm::controlsOrderChanged() {
    peer_->tabOrderChanged();
}

int TForm::windowControlCount() const {
    return int(std::count_if(controls_.begin(), controls_.end(),
                             [](const auto& c) { return c->isWindowControl(); }));
}

std::vector<TControl*> TForm::tabOrderList() const {
    std::vector<TControl*> list;
    for (const auto& c : controls_)
        if (c->isWindowControl()) list.push_back(c.get());
    // Stable, so controls with equal tab order stay in the order of adoption.
    std::stable_sort(list.begin(), list.end(),
                     [](TControl* a, TControl* b) { return a->tabOrder() < b->tabOrder(); });
    return list;
}

bool FormPeer::preview(TForm& form, WORD& key, TShiftState shift) {
    // A key of 0 counts as already dealt with, so the handler is not called for it.
    if (!form.keyPreview() || !form.OnKeyDown || form.destroying() || key == 0) return false;
    form.OnKeyDown(key, shift);
    return key == 0;
}

// Hides one overlay per bare Escape, the earliest adopted of those visible.
bool FormPeer::closeOverlay(TForm& form, WORD key, TShiftState shift) {
    if (key != VK_ESCAPE || shift != 0) return false;
    for (const auto& c : form.controls()) {
        if (c->kind() == ControlKind::Overlay && c->visible()) {
            c->Hide();
            return true;
        }
    }
    return false;
}

} // namespace vcl
