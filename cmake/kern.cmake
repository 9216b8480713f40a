# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The core layers, listed once for both builds: CMakeLists.txt builds them natively with the
# rest of the program, wasm/CMakeLists.txt builds the plain ones for WebAssembly (wasm32-wasi).
# Paths are relative to src/.

get_filename_component(RECHNOLO_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# A layer is its own library with its sources listed; its include folder holds links to its own
# headers alone, so an include against the direction of the layers does not compile.
function(rechnolo_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "INTERFACE" "" "HEADERS;SOURCES;LINKS")
    set(root ${CMAKE_BINARY_DIR}/layers/${name})
    file(REMOVE_RECURSE ${root})
    foreach(header ${layer_HEADERS})
        get_filename_component(folder ${header} DIRECTORY)
        file(MAKE_DIRECTORY ${root}/${folder})
        file(CREATE_LINK ${RECHNOLO_SOURCE_ROOT}/src/${header} ${root}/${header} SYMBOLIC)
    endforeach()
    list(TRANSFORM layer_HEADERS PREPEND ${RECHNOLO_SOURCE_ROOT}/src/ OUTPUT_VARIABLE header_paths)
    list(TRANSFORM layer_SOURCES PREPEND ${RECHNOLO_SOURCE_ROOT}/src/ OUTPUT_VARIABLE source_paths)
    if(layer_INTERFACE)
        add_library(${name} INTERFACE ${header_paths})
        target_include_directories(${name} INTERFACE ${root})
        target_link_libraries(${name} INTERFACE ${layer_LINKS})
    else()
        add_library(${name} STATIC ${source_paths} ${header_paths})
        target_include_directories(${name} PUBLIC ${root})
        target_link_libraries(${name} PUBLIC ${layer_LINKS})
    endif()
endfunction()

# The rasteriser of the canvas's primitives.
set(rechnolo_kern_raster
    HEADERS raster/canvas.h raster/colour.h raster/raster.h raster/table.h
    SOURCES raster/canvas.cpp raster/raster.cpp)
# The run-time helpers: random draws, number text, rounding.
set(rechnolo_kern_runtime
    HEADERS runtime/runtime.h
    SOURCES runtime/runtime.cpp)
# The term engine (tasks/loesungsweg.h) lives in tasks/rechnung/, a file for each job; its own
# headers there are listed as sources, so no other layer can include them. Text is read through
# tasks/zeichen.h, for the whole core, with a table of character classes written by
# tools/zeichenklassen.cpp.
set(rechnolo_kern_tasks
    HEADERS tasks/blattsatz.h tasks/gezielt.h tasks/loesungsweg.h tasks/sheetcode.h tasks/stufen.h
            tasks/terms.h tasks/wegzeile.h tasks/zeichen.h
    SOURCES tasks/blattsatz.cpp tasks/gezielt.cpp tasks/sheetcode.cpp tasks/terms.cpp
            tasks/zeichen.cpp
            tasks/zeichenklassen.inc
            tasks/rechnung/baum.h tasks/rechnung/daten.h tasks/rechnung/diagnose.cpp
            tasks/rechnung/gesprochen.cpp tasks/rechnung/lesen.cpp tasks/rechnung/lesen.h
            tasks/rechnung/rechnen.h tasks/rechnung/rechnung.cpp tasks/rechnung/regeln.cpp
            tasks/rechnung/regeln.h tasks/rechnung/schritte.h tasks/rechnung/stellen.h
            tasks/rechnung/wegzeile.cpp tasks/rechnung/wo.cpp
    LINKS runtime)
# A pupil's result code (tasks/resultcode/) and the class overview read from a class's codes
# (tasks/klasse/), a file for each job; their own headers are listed as sources, as the engine's.
set(rechnolo_kern_klasse
    HEADERS tasks/klasse.h tasks/resultcode.h
    SOURCES tasks/klasse/auswerten.cpp tasks/klasse/ausgabe.cpp tasks/klasse/beispiel.cpp
            tasks/klasse/beispiel.h tasks/klasse/finden.cpp tasks/klasse/finden.h
            tasks/klasse/fund.cpp tasks/klasse/fund.h tasks/klasse/html.cpp
            tasks/klasse/regeln.cpp tasks/klasse/regeln.h
            tasks/resultcode/blattform.cpp tasks/resultcode/blattform.h
            tasks/resultcode/grosszahl.h tasks/resultcode/lesen.cpp tasks/resultcode/pruefung.cpp
            tasks/resultcode/pruefung.h tasks/resultcode/schreiben.cpp
    LINKS tasks runtime)
set(rechnolo_kern_check
    HEADERS check/answer.h
    SOURCES check/answer.cpp
    LINKS runtime)
# The reward ledger and the smiley painters; the completion screen, which ends in text, is
# painted by ui beside its caller.
set(rechnolo_kern_rewards
    HEADERS rewards/decorations.h rewards/ledger.h rewards/points.h rewards/slots.h
            rewards/smiley.h rewards/symbol.h
    SOURCES rewards/decorations.cpp rewards/ledger.cpp rewards/points.cpp rewards/smiley.cpp
            rewards/symbol.cpp
    LINKS runtime raster)

# Every core layer, lowest first.
set(RECHNOLO_KERN_LAYERS raster runtime tasks klasse check rewards)
# The core layers that are plain C++20 already: no Qt, no exceptions. They build for WebAssembly
# too, and the golden vectors and the side-by-side benchmark run their parts there. A layer
# joins with its name here, once it links no Qt.
set(RECHNOLO_KERN_PLAIN raster runtime tasks klasse check rewards)

# Defines one core layer. A plain one may link only plain layers, so that no Qt include folder
# reaches its compiles (an #include <QString> in it then fails), and it is compiled without
# exceptions, as the WebAssembly build must (Debian's wasi libc++abi has no __cxa_throw), so that a
# throw or try in it fails natively too.
function(rechnolo_kern_layer name)
    rechnolo_layer(${name} ${rechnolo_kern_${name}})
    if(name IN_LIST RECHNOLO_KERN_PLAIN)
        cmake_parse_arguments(kern "" "" "HEADERS;SOURCES;LINKS" ${rechnolo_kern_${name}})
        foreach(link ${kern_LINKS})
            if(NOT link IN_LIST RECHNOLO_KERN_PLAIN)
                message(FATAL_ERROR
                    "The plain core layer ${name} links ${link}, which is not plain")
            endif()
        endforeach()
        target_compile_options(${name} PRIVATE -fno-exceptions)
    endif()
endfunction()

# The layers the golden vectors (tests/kern/kern-vektoren.cpp) have vectors for. Natively every
# one of them is computed, for WebAssembly those that are plain; the file keeps them all, so a
# layer that becomes plain is checked against what it gave before.
set(RECHNOLO_KERN_VECTORS raster runtime tasks check klasse rewards)

# A program built from one file natively and for WebAssembly: it links the given core layers and
# learns which ones it has from RECHNOLO_KERN_<LAYER>. Without exceptions, as the layers.
function(rechnolo_kern_program target)
    foreach(layer ${ARGN})
        string(TOUPPER ${layer} upper)
        target_compile_definitions(${target} PRIVATE RECHNOLO_KERN_${upper})
    endforeach()
    target_link_libraries(${target} PRIVATE ${ARGN})
    # What the two programs share: tests/kern/kern-text.h.
    target_include_directories(${target} PRIVATE ${RECHNOLO_SOURCE_ROOT}/tests)
    target_compile_options(${target} PRIVATE -fno-exceptions)
endfunction()
