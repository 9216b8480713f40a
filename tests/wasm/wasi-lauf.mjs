// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs a WASI command module under node, as ctest runs a native program: the module's stdout and
// stderr are the process's, its exit code is the process's.
//   node wasi-lauf.mjs [--lesen FOLDER]... MODULE.wasm [ARGUMENT]...
// Each --lesen FOLDER is opened to the module under its own absolute path, for reading only, so
// the module's arguments name files as the host does.

// node:wasi warns that it is experimental on every start; the warning is no news to a test log.
process.removeAllListeners('warning');
const { WASI } = await import('node:wasi');
const { readFile } = await import('node:fs/promises');
const path = await import('node:path');

const args = process.argv.slice(2);
const folders = [];
while (args[0] === '--lesen' && args.length >= 2) {
    folders.push(path.resolve(args[1]));
    args.splice(0, 2);
}
if (args.length === 0) {
    process.stderr.write('usage: wasi-lauf.mjs [--lesen FOLDER]... MODULE.wasm [ARGUMENT]...\n');
    process.exit(2);
}

const preopens = Object.fromEntries(folders.map((folder) => [folder, folder]));
const wasi = new WASI({ version: 'preview1', args, env: {}, preopens, returnOnExit: true });
const imports = wasi.getImportObject();

// node:wasi grants every right on a preopened folder. The calls that change a file or a folder
// are refused here instead (ERRNO_ROFS), as are opens that create, truncate or may write.
const calls = imports.wasi_snapshot_preview1;
const readOnlyFileSystem = 69;
for (const name of ['path_create_directory', 'path_filestat_set_times', 'path_link',
    'path_remove_directory', 'path_rename', 'path_symlink', 'path_unlink_file', 'fd_allocate',
    'fd_filestat_set_size', 'fd_filestat_set_times']) {
    calls[name] = () => readOnlyFileSystem;
}
const open = calls.path_open;
const creat = 1, trunc = 8;
// The rights fd_write, fd_allocate and fd_filestat_set_size.
const writing = (1n << 6n) | (1n << 8n) | (1n << 22n);
calls.path_open = (fd, dirflags, path, pathLength, oflags, base, inheriting, fdflags, opened) => {
    if ((oflags & (creat | trunc)) !== 0 || (BigInt(base) & writing) !== 0n) {
        return readOnlyFileSystem;
    }
    return open(fd, dirflags, path, pathLength, oflags, base, BigInt(inheriting) & ~writing,
        fdflags, opened);
};

const module = await WebAssembly.compile(await readFile(args[0]));
const instance = await WebAssembly.instantiate(module, imports);
process.exitCode = wasi.start(instance);
