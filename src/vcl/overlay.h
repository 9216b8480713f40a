// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A box of text lines laid over a form's other controls, as a tooltip or a popup note is: it
// shows only when asked, lies in front of every control of its form while it shows, takes no
// keyboard focus and no place in the tab order, and goes away on Escape or on a press of any
// mouse button anywhere else in its form (the platform hides it then). Typing meanwhile goes on
// into the focused control. Where it stands is its owner's choice; sizeFor tells how big the
// lines are in a given width.
#pragma once

#include "vcl/controls.h"

#include <string>
#include <vector>

namespace vcl {

class TOverlay : public TControl {
  public:
    explicit TOverlay(TForm* owner);
    ControlKind kind() const override { return ControlKind::Overlay; }
    // Like a label, it stands in no tab order.
    bool isWindowControl() const override { return false; }

    // The lines shown, each on its own line; a line too long for the width wraps at its blanks.
    // The line `marked` (0-based; none when negative) stands out on a highlight and underlined;
    // the owner says in its text too why it is marked, since a highlight alone is not seen by all.
    void setLines(const std::vector<std::string>& lines, int marked = -1);
    const std::vector<std::string>& lines() const { return lines_; }
    int markedLine() const { return marked_; }
    // The lines joined by line breaks.
    std::string text() const;

    // The size the lines take in the overlay's font when they may be at most maxWidth pixels
    // wide, the frame and the inner margin included.
    TSize sizeFor(int maxWidth) const;
    // The longest of the lines, in pixels, frame and margin included: the widest it gets.
    int naturalWidth() const;

    // Frame and the room between frame and text, in pixels on each side.
    static constexpr int frameWidth = 1;
    static constexpr int innerMargin = 6;

  private:
    std::vector<std::string> lines_;
    int marked_ = -1;
};

} // namespace vcl
