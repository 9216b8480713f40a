# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The plain layers above the core, listed once for both builds: CMakeLists.txt builds them
# natively with the desktop backend beside them, wasm/CMakeLists.txt builds them for WebAssembly.
# Read after cmake/kern.cmake and its layers. Paths are relative to src/.

# The form library: its interface (vcl/*.h) is plain C++ and names no platform; vcl/forms.h says
# how a backend joins it. Each backend compiles the interface's own code with its peers, so that
# a program has exactly the one platform it links: vcl_qt (the desktop's Qt Widgets) or
# vcl_headless (the tests' recorder). What a backend provides is vcl/peer.h, which the program's
# handlers never see.
rechnolo_layer(vcl INTERFACE
    HEADERS vcl/application.h vcl/canvas.h vcl/clipbrd.h vcl/controls.h vcl/forms.h
            vcl/graphics.h vcl/overlay.h vcl/table.h
    LINKS raster)
rechnolo_layer(vcl_peer INTERFACE
    HEADERS vcl/peer.h
    LINKS vcl)
set(rechnolo_vcl_sources vcl/application.cpp vcl/canvas.cpp vcl/controls.cpp vcl/forms.cpp
    vcl/overlay.cpp)
rechnolo_layer(vcl_headless
    HEADERS vcl/headless/headless.h vcl/headless/masse.h
    SOURCES ${rechnolo_vcl_sources}
            vcl/headless/headless.cpp vcl/headless/masse.cpp vcl/headless/masse.inc
    LINKS vcl_peer raster)
# The shared state: plain integers that the handlers read and write; a layer of its own below
# ui, so that ui and pupil can read it.
rechnolo_layer(state INTERFACE
    HEADERS state/state.h)
rechnolo_layer(ui
    HEADERS ui/blatt.h ui/einstellungen.h ui/ergebnisfeld.h ui/form1.h ui/form2.h ui/helfer.h
            ui/loesungsweg.h ui/readout.h ui/rows.h ui/uebung.h
    SOURCES ui/allehelfer.cpp ui/bilder.cpp ui/blatt.cpp ui/endsmailie.cpp ui/ergebnisfeld.cpp
            ui/fertig.cpp ui/form1.cpp ui/form2.cpp ui/helfer.cpp ui/loesungsweg.cpp ui/readout.cpp
            ui/uebung.cpp ui/zeile.cpp
    LINKS tasks klasse check rewards state runtime vcl)
# A pupil's hands on the main window and the trace of what it shows, for the tests, the soak and
# window-pictures; through the peers, so the same on every backend.
rechnolo_layer(pupil
    HEADERS pupil/pupil.h pupil/skripte.h pupil/spur.h
    SOURCES pupil/pupil.cpp pupil/skripte.cpp pupil/spur.cpp
    LINKS ui state runtime vcl_peer)

# The layers below the platform's backends and the program's, plain C++20 as the core: they may
# link only plain layers, so that no Qt include folder reaches their compiles (an
# #include <QString> in one of them fails), and they compile without exceptions, as the core.
set(RECHNOLO_PLAIN ${RECHNOLO_KERN_PLAIN} vcl vcl_peer vcl_headless state ui pupil)
foreach(layer vcl vcl_peer vcl_headless state ui pupil)
    get_target_property(type ${layer} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(links ${layer} INTERFACE_LINK_LIBRARIES)
    else()
        get_target_property(links ${layer} LINK_LIBRARIES)
        target_compile_options(${layer} PRIVATE -fno-exceptions)
    endif()
    foreach(link ${links})
        if(link AND NOT link IN_LIST RECHNOLO_PLAIN)
            message(FATAL_ERROR "The plain layer ${layer} links ${link}, which is not plain")
        endif()
    endforeach()
endforeach()
