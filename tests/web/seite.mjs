// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Serves the page's folder and the module on a free port of 127.0.0.1, so that the browser tests
// need no web server besides node: every name is looked up in the folder by its last part only.
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.woff2': 'font/woff2',
    '.png': 'image/png', '.txt': 'text/plain; charset=utf-8',
    '.webmanifest': 'application/manifest+json' };

// Resolves to the listening server and the page's address with the fragment ("" for none). A
// fragment that begins with a page's name (lehrkraft.html, lehrkraft.html#auswerten) opens that
// page of the folder instead of index.html. The module is served under its own name.
export async function seiteAnbieten(folder, module, fragment = '') {
    const server = createServer((request, response) => {
        const name = new URL(request.url, 'http://127.0.0.1').pathname.replace(/^\/$/, '/index.html');
        const file = path.basename(name) === path.basename(module) ? module
            : path.join(folder, path.basename(name));
        try {
            const body = readFileSync(file);
            response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
            response.end(body);
        } catch {
            response.writeHead(404);
            response.end();
        }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const page = /^[\w-]+\.html(#|$)/.test(fragment) ? fragment : fragment ? '#' + fragment : '';
    const address = `http://127.0.0.1:${server.address().port}/${page}`;
    return { server, address };
}
