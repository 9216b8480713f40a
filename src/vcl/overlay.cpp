// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/overlay.h"

#include "vcl/peer.h"

namespace vcl {

TOverlay::TOverlay(TForm* owner) : TControl(owner) {
    color_ = clWindow;
    visible_ = false;
    attach();
}

void TOverlay::setLines(const std::vector<std::string>& lines, int marked) {
    lines_ = lines;
    // An index outside the new lines marks none: of three lines, 2 stays and 3 becomes -1.
    marked_ = marked >= 0 && marked < int(lines.size()) ? marked : -1;
    // Comes last, since the peer reads the new state from the overlay.
    peer_->textChanged();
}

std::string TOverlay::text() const {
    std::string all;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // No break follows the last line; no lines and one empty line both give an empty string.
        if (i > 0) all += '\n';
        all += lines_[i];
    }
    return all;
}

TSize TOverlay::sizeFor(int maxWidth) const {
    return peer_->sizeFor(maxWidth);
}

int TOverlay::naturalWidth() const {
    return peer_->naturalWidth();
}

} // namespace vcl
