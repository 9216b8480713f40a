// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/application.h"

#include "vcl/peer.h"

namespace vcl {

namespace {
// Set only while Run is inside the platform's loop, so that the static mainFormClosed can end it
// without an application object. At other times it is null and closing ends nothing.
ApplicationPeer* running = nullptr;
} // namespace

TApplication::TApplication(int& argc, char** argv) : peer_(newPeer(*this, argc, argv)) {}

// Members die in reverse order, peer_ before forms_, so the forms have to be destroyed here by
// hand.
TApplication::~TApplication() {
    // The forms go before the platform.
    destroyForms();
}

void TApplication::destroyForms() {
    // Popping from the back fixes the order, which clear() does not promise.
    while (!forms_.empty())
        forms_.pop_back();
}

void TApplication::Initialize() {
    peer_->initialize();
}

TForm* TApplication::MainForm() const {
    return forms_.empty() ? nullptr : forms_.front().get();
}

int TApplication::Run() {
    TForm* main = MainForm();
    // Without a form no loop starts, as nothing could close to end it.
    if (!main) return 0;
    main->Show();
    running = peer_.get();
    const int status = peer_->run();
    running = nullptr;
    return status;
}

void TApplication::ProcessMessages() {
    peer_->processEvents();
}

void TApplication::mainFormClosed() {
    if (running) running->quit();
}

} // namespace vcl
