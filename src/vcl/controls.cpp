// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/controls.h"

#include "vcl/forms.h"
#include "vcl/peer.h"

#include <algorithm>
#include <sstream>

namespace vcl {

// ---- TControl ------------------------------------------------------------------------------

TControl::TControl(TForm* owner) : owner_(owner), font_(owner->font()), color_(owner->color()) {
    // Taken from the form's list at construction; later changes of the tab order leave it alone.
    creationIndex_ = int(owner->controls().size());
}

TControl::~TControl() = default;

// Runs in the constructor of each kind, not in TControl's: there the virtual isWindowControl would
// still be the base version and give labels a tab position too.
void TControl::attach() {
    if (isWindowControl()) tabOrder_ = owner_->windowControlCount();
    const TPoint offset = owner_->scrollOffset();
    // The scroll offset puts the new control at client position (0, 0): scrolled down by 100,
    // bounds_.top is 100 and top() gives 0.
    bounds_ = {offset.x, offset.y, 0, 0};
    peer_ = newPeer(*this);
}

int TControl::left() const {
    // bounds_ stays fixed in the content while the client position moves: content x 300 with a
    // scroll offset of 120 reads as 180.
    return bounds_.left - owner_->scrollOffset().x;
}

int TControl::top() const {
    return bounds_.top - owner_->scrollOffset().y;
}

// The geometry setters all end here. Negative sizes become 0, and the bounds are stored before
// peer and form are told, so both can read the new ones.
void TControl::setContentGeometry(int x, int y, int width, int height) {
    bounds_ = {x, y, std::max(0, width), std::max(0, height)};
    if (!peer_) return;
    peer_->boundsChanged();
    owner_->controlGeometryChanged();
}

void TControl::setLeft(int left) {
    // Only the changed coordinate is converted; the other is passed on as content position, since
    // top() would lose the scroll offset.
    setContentGeometry(left + owner_->scrollOffset().x, bounds_.top, width(), height());
}

void TControl::setTop(int top) {
    setContentGeometry(bounds_.left, top + owner_->scrollOffset().y, width(), height());
}

void TControl::setWidth(int width) {
    setContentGeometry(bounds_.left, bounds_.top, width, height());
}

void TControl::setHeight(int height) {
    setContentGeometry(bounds_.left, bounds_.top, width(), height);
}

// Goes through the virtual setWidth and setHeight, so a label keeps the size of its text and an
// edit field the height of its font, whatever is passed.
void TControl::setBounds(int left, int top, int width, int height) {
    setLeft(left);
    setTop(top);
    setWidth(width);
    setHeight(height);
}

void TControl::setVisible(bool visible) {
    // Without a change neither the focus nor the peer is touched, so Show() on a visible control
    // costs nothing.
    if (visible == visible_) return;
    // The window's own focus child counts too, so that a form not active at the moment gets
    // the focus back in the same place.
    if (!visible && peer_->hasFocus()) owner_->focusForm();
    visible_ = visible;
    peer_->visibleChanged();
    owner_->controlGeometryChanged();
}

void TControl::setFont(const TFont& font) {
    // The font is stored first because fontSet measures with font_ when labels and edit fields
    // resize.
    font_ = font;
    peer_->fontChanged();
    fontSet();
}

void TControl::setColor(TColor color) {
    color_ = color;
    peer_->colorChanged();
}

void TControl::setTabOrder(int tabOrder) {
    // The other controls keep their numbers, so two may share one.
    tabOrder_ = tabOrder;
    owner_->controlsOrderChanged();
}

bool TControl::focused() const {
    return peer_->hasFocus();
}

void TControl::SetFocus() {
    peer_->setFocus();
}

void TControl::setAccessibleName(const std::string& name) {
    accessibleName_ = name;
    peer_->accessibilityChanged();
}

void TControl::setAccessibleDescription(const std::string& description) {
    accessibleDescription_ = description;
    peer_->accessibilityChanged();
}

void TControl::fire(const std::function<void()>& handler) const {
    // The form is asked at each call, so handlers that are still set fall silent once its
    // destruction has begun.
    if (handler && !owner_->destroying()) handler();
}

// ---- TLabel --------------------------------------------------------------------------------

TLabel::TLabel(TForm* owner) : TControl(owner) {
    // attach resets the bounds to zero size, so measuring has to follow it.
    attach();
    autoSize();
}

void TLabel::setCaption(const std::string& caption) {
    caption_ = caption;
    peer_->textChanged();
    autoSize();
}

void TLabel::autoSize() {
    // Calls setContentGeometry directly: a label's setWidth and setHeight lead back here and would
    // never end.
    setContentGeometry(bounds_.left, bounds_.top, textWidth(font_, caption_), lineHeight(font_));
}

// ---- TPanel --------------------------------------------------------------------------------

TPanel::TPanel(TForm* owner) : TControl(owner) {
    attach();
}

// ---- TButton -------------------------------------------------------------------------------

TButton::TButton(TForm* owner) : TControl(owner) {
    attach();
}

void TButton::setCaption(const std::string& caption) {
    caption_ = caption;
    peer_->textChanged();
}

// ---- TCheckBox -----------------------------------------------------------------------------

TCheckBox::TCheckBox(TForm* owner) : TControl(owner) {
    attach();
}

void TCheckBox::setCaption(const std::string& caption) {
    caption_ = caption;
    peer_->textChanged();
}

void TCheckBox::setChecked(bool checked) {
    if (checked == checked_) return;
    // The new state is stored before OnClick runs, so a handler that asks checked() sees it.
    checked_ = checked;
    peer_->textChanged();
    fire(OnClick);
}

// ---- TMemo ---------------------------------------------------------------------------------

TMemo::TMemo(TForm* owner) : TControl(owner) {
    // Written straight to the field, as setColor needs the peer that attach makes only afterwards.
    color_ = clWindow;
    attach();
}

void TMemo::setLines(const std::vector<std::string>& lines) {
    // An empty list becomes one empty line, so lines() has at least one entry. OnChange follows
    // even when the text is the same.
    lines_ = lines.empty() ? std::vector<std::string>{std::string()} : lines;
    peer_->textChanged();
    fire(OnChange);
}

void TMemo::setBorder(bool border) {
    border_ = border;
    peer_->textChanged();
}

bool TMemo::hasSelection() const {
    return peer_->hasSelection();
}

// ---- TEdit ---------------------------------------------------------------------------------

TEdit::TEdit(TForm* owner) : TControl(owner) {
    color_ = clWindow;
    attach();
    fitHeight();
}

void TEdit::setText(const std::string& text) {
    // Nothing is raised here; an edit field has no change event.
    text_ = text;
    peer_->textChanged();
}

// Runs at construction, on a new font and in place of setHeight. The width stays as set; a line
// height of 20 gives a field 28 high.
void TEdit::fitHeight() {
    // A framed single-line field is its text line plus a border of four pixels above and below.
    setContentGeometry(bounds_.left, bounds_.top, width(), lineHeight(font_) + 8);
}

bool TEdit::hasSelection() const {
    return peer_->hasSelection();
}

// ---- what the user did ---------------------------------------------------------------------

TSize ControlPeer::sizeFor(int) const {
    return {};
}

void ControlPeer::userTyped(TEdit& edit, const std::string& text) {
    // The text comes from the platform's control, so it is only stored and not sent back through
    // textChanged.
    edit.text_ = text;
}

void ControlPeer::userTypedLines(TMemo& memo, const std::vector<std::string>& lines) {
    // Keeps the same rule as setLines, at least one line, also when the user deletes everything.
    memo.lines_ = lines.empty() ? std::vector<std::string>{std::string()} : lines;
    memo.fire(memo.OnChange);
}

void ControlPeer::userToggled(TCheckBox& box, bool checked) {
    // A report of the state already stored raises no OnClick, so a change made by setChecked does
    // not count twice if the platform reports it back.
    if (checked == box.checked_) return;
    box.checked_ = checked;
    box.fire(box.OnClick);
}

} // namespace vcl
