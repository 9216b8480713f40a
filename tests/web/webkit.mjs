// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// blick.mjs in WebKit, the engine of Safari: Debian's WebKitGTK, driven by its WebKitWebDriver
// over the W3C WebDriver protocol with node's own fetch, in an Xvfb of its own.
//   node webkit.mjs [--fenster WxH]... ADDRESS PICTURE.png [SCRIPT]...
//   node webkit.mjs [--fenster WxH]... --seite WEBDIR MODULE.wasm FRAGMENT PICTURE.png [SCRIPT]...
// As blick.mjs: the second form serves the page itself; each SCRIPT is JavaScript run in the
// page, its value printed as JSON; PICTURE "-" takes none, else a picture of the opened page and
// one after each SCRIPT (PICTURE-1.png, ...). Each --fenster sets the window to that size
// first and takes the opened page's picture as PICTURE-WxH.png.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { seiteAnbieten } from './seite.mjs';

const args = process.argv.slice(2);
const sizes = [];
while (args[0] === '--fenster' && args.length >= 2) {
    const [w, h] = args[1].split('x').map(Number);
    sizes.push({ width: w, height: h });
    args.splice(0, 2);
}
let server = null;
let address;
if (args[0] === '--seite' && args.length >= 5) {
    const [, folder, module, fragment] = args.splice(0, 4);
    ({ server, address } = await seiteAnbieten(folder, module, fragment));
} else {
    address = args.shift();
}
const [picture, ...scripts] = args;
if (!address || !picture || sizes.some((s) => !(s.width > 0 && s.height > 0))) {
    process.stderr.write('usage: webkit.mjs [--fenster WxH]... ADDRESS PICTURE.png [SCRIPT]...\n' +
        '       webkit.mjs [--fenster WxH]... --seite WEBDIR MODULE.wasm FRAGMENT PICTURE.png [SCRIPT]...\n');
    process.exit(2);
}

const started = [];
const home = mkdtempSync(path.join(tmpdir(), 'webkit-'));
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// An X server of its own: it names its display on the pipe once it is ready.
async function startXvfb() {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1920x1200x24', '-nolisten', 'tcp'],
        { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    started.push(xvfb);
    let text = '';
    return new Promise((resolve, reject) => {
        xvfb.on('exit', () => reject(new Error('Xvfb endete vorzeitig')));
        xvfb.stdio[3].on('data', (chunk) => {
            text += chunk.toString();
            if (text.includes('\n')) resolve(`:${text.trim()}`);
        });
    });
}

function freePort() {
    return new Promise((resolve) => {
        const probe = createServer().listen(0, '127.0.0.1', () => {
            const { port } = probe.address();
            probe.close(() => resolve(port));
        });
    });
}

let base;
async function call(method, route, body) {
    const response = await fetch(base + route, { method,
        headers: body === undefined ? {} : { 'Content-Type': 'application/json; charset=utf-8' },
        body: body === undefined ? undefined : JSON.stringify(body) });
    const answer = await response.json();
    if (!response.ok) {
        throw new Error(`${method} ${route}: ${answer.value?.error}: ${answer.value?.message}`);
    }
    return answer.value;
}

let session = null;
try {
    const display = await startXvfb();
    const port = await freePort();
    // The browser's settings and caches stay in a folder of its own, not in the caller's home.
    const env = { ...process.env, DISPLAY: display, HOME: home, XDG_CACHE_HOME: home,
        XDG_CONFIG_HOME: home, XDG_DATA_HOME: home, WAYLAND_DISPLAY: '' };
    const driver = spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'],
        { env, stdio: ['ignore', 'ignore', 'inherit'] });
    started.push(driver);
    base = `http://127.0.0.1:${port}`;
    for (let i = 0; ; ++i) {
        try {
            await call('GET', '/status');
            break;
        } catch (error) {
            if (i >= 100 || driver.exitCode !== null) throw new Error(`WebKitWebDriver: ${error.message}`);
            await pause(100);
        }
    }
    const created = await call('POST', '/session', { capabilities: { alwaysMatch: {
        'webkitgtk:browserOptions': { args: ['--automation'] } } } });
    session = `/session/${created.sessionId}`;
    const run = (script) => call('POST', `${session}/execute/sync`, { script, args: [] });
    const rect = (size) => call('POST', `${session}/window/rect`, size);
    await rect(sizes[0] || { width: 1366, height: 768 });
    await call('POST', `${session}/url`, { url: address });
    // The module is loaded and started once the board has its first window (the teacher's page:
    // once the body says it is ready).
    let opened = false;
    // Up to a minute: WebKit starts slowly on a machine busy with other tests.
    for (let i = 0; i < 300 && !opened; ++i) {
        opened = await run('return document.querySelector(".form:not([hidden]), body[data-bereit]") !== null' +
            ' || document.getElementById("abgelehnt")?.hidden === false');
        if (!opened) await pause(200);
    }
    if (!opened) throw new Error('das Brett öffnet sich nicht');
    const save = async (file) => {
        if (picture === '-') return;
        // A frame for what the page laid out last.
        await call('POST', `${session}/execute/async`, { args: [],
            script: 'requestAnimationFrame(() => requestAnimationFrame(arguments[0]))' });
        writeFileSync(file, Buffer.from(await call('GET', `${session}/screenshot`), 'base64'));
        process.stdout.write(`${file}\n`);
    };
    for (const size of sizes) {
        await rect(size);
        await save(picture.replace(/\.png$/, `-${size.width}x${size.height}.png`));
    }
    if (sizes.length === 0) await save(picture);
    for (let i = 0; i < scripts.length; ++i) {
        const value = await run(`return (${scripts[i]});`);
        if (value !== undefined && value !== null) process.stdout.write(`${JSON.stringify(value)}\n`);
        await save(picture.replace(/\.png$/, `-${i + 1}.png`));
    }
} catch (error) {
    process.stderr.write(`webkit: ${error.message}\n`);
    process.exitCode = 1;
} finally {
    if (session) await call('DELETE', session).catch(() => {});
    if (server) server.closeAllConnections();
    if (server) server.close();
    for (const child of started.reverse()) {
        if (child.exitCode === null) {
            const gone = new Promise((resolve) => child.once('exit', resolve));
            child.kill();
            await gone;
        }
    }
    rmSync(home, { recursive: true, force: true });
}
