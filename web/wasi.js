// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the pupil's page (rechnolo.js) and the teacher's page (lehrkraft.js) share: a minimal WASI
// for a reactor module that only writes to the console (clocks and random numbers, no arguments,
// no environment, no files), and the loading of such a module from the page's folder.
'use strict';

// The WASI imports for the module whose memory speicher() gives; name goes into its messages.
function rechnoloWasi(speicher, name) {
    const decoder = new TextDecoder();
    const errnoBadf = 8;
    const errnoSpipe = 70;
    const output = { 1: '', 2: '' };
    return {
        fd_write(fd, iovs, count, written) {
            const view = new DataView(speicher().buffer);
            let total = 0;
            for (let i = 0; i < count; ++i) {
                const pointer = view.getUint32(iovs + 8 * i, true);
                const length = view.getUint32(iovs + 8 * i + 4, true);
                if (fd === 1 || fd === 2) {
                    output[fd] += decoder.decode(new Uint8Array(speicher().buffer, pointer, length));
                }
                total += length;
            }
            view.setUint32(written, total, true);
            if (fd !== 1 && fd !== 2) return errnoBadf;
            // A line at a time to the console.
            let end;
            while ((end = output[fd].indexOf('\n')) >= 0) {
                (fd === 1 ? console.log : console.error)(output[fd].slice(0, end));
                output[fd] = output[fd].slice(end + 1);
            }
            return 0;
        },
        fd_close: () => 0,
        fd_seek: () => errnoSpipe,
        random_get(pointer, length) {
            for (let at = 0; at < length; at += 65536) {
                crypto.getRandomValues(new Uint8Array(speicher().buffer, pointer + at,
                    Math.min(length - at, 65536)));
            }
            return 0;
        },
        clock_time_get(id, precision, result) {
            const nanoseconds = id === 0
                ? BigInt(Date.now()) * 1000000n
                : BigInt(Math.round(performance.now() * 1e6));
            new DataView(speicher().buffer).setBigUint64(result, nanoseconds, true);
            return 0;
        },
        environ_sizes_get(count, size) {
            const view = new DataView(speicher().buffer);
            view.setUint32(count, 0, true);
            view.setUint32(size, 0, true);
            return 0;
        },
        environ_get: () => 0,
        args_sizes_get(count, size) {
            const view = new DataView(speicher().buffer);
            view.setUint32(count, 0, true);
            view.setUint32(size, 0, true);
            return 0;
        },
        args_get: () => 0,
        proc_exit(code) {
            throw new Error(`${name}: proc_exit(${code})`);
        },
    };
}

// Loads and instantiates the module at adresse (a file of the page's folder, or a data: URL in
// the one-file page) with the page's own imports beside WASI; resolves to its exports, started.
async function rechnoloModul(adresse, eigene) {
    let wasm = null;
    const imports = { ...eigene,
        wasi_snapshot_preview1: rechnoloWasi(() => wasm.memory, adresse.split(/[;,]/)[0]) };
    let instance;
    try {
        ({ instance } = await WebAssembly.instantiateStreaming(fetch(adresse), imports));
    } catch (error) {
        // A server that does not call it application/wasm.
        const module = await WebAssembly.compile(await (await fetch(adresse)).arrayBuffer());
        instance = await WebAssembly.instantiate(module, imports);
    }
    wasm = instance.exports;
    wasm._initialize();
    return wasm;
}
