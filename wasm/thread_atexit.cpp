// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Debian's wasi libc++abi lacks __cxa_thread_atexit, which a thread_local with a destructor
// registers itself with (the rasteriser's caches are such). A wasi command has one thread, so its
// thread_locals end with the program, as the static objects do.
extern "C" int __cxa_atexit(void (*destructor)(void*), void* object, void* dso);
extern "C" int __cxa_thread_atexit(void (*destructor)(void*), void* object, void* dso) {
    return __cxa_atexit(destructor, object, dso);
}
