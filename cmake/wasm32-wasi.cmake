# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# WebAssembly (wasm32-wasi) with Debian's clang 14, its wasi libc and libc++ (clang-14, wasi-libc,
# libc++-14-dev-wasm32, libc++abi-14-dev-wasm32, libclang-rt-14-dev-wasm32) and wasm-ld from lld.
# Not Emscripten: Debian's is 3.1.6 and some 800 MB, and it wraps every module in JavaScript glue;
# these packages are small, and a WASI command runs under node:wasi or any WASI runtime as it is.
# clang finds the wasi headers and libraries in /usr by itself (the sysroot is /).
# CMake knows no WASI platform; Generic is a bare target without shared libraries.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_SYSTEM_VERSION 1)
set(triple wasm32-wasi)

find_program(RECHNOLO_WASM_CLANG NAMES clang++-14 clang++ REQUIRED)
set(CMAKE_CXX_COMPILER ${RECHNOLO_WASM_CLANG})
set(CMAKE_CXX_COMPILER_TARGET ${triple})
set(CMAKE_EXECUTABLE_SUFFIX .wasm)

# Debian's wasi libc++abi is built without exceptions: it has no __cxa_throw, so everything built
# here is compiled without them (the core returns its errors as values).
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions")
set(CMAKE_CXX_FLAGS_RELEASE_INIT "-O2 -DNDEBUG")
# clang links with wasm-ld (lld); the modules carry no debug sections.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,--strip-debug")

# Nothing from the build machine: headers and libraries only from the wasi sysroot.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
