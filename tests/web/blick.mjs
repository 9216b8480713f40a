// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Looks at the browser's Rechnolo as a pupil would, in Debian's chromium without a screen: opens
// the page, runs the given steps of script in it and saves a picture after each. Talks to the
// browser over its debugging pipe, so that no package is needed.
//   node blick.mjs ADDRESS PICTURE.png [SCRIPT]...
//   node blick.mjs --seite WEBDIR MODULE.wasm FRAGMENT PICTURE.png [SCRIPT]...
// The second form serves the page's folder and the module itself, on a free port of 127.0.0.1
// for as long as it runs, and opens the page with the fragment ("" for none). Each SCRIPT is
// JavaScript run in the page (rechnolo.* and the document); its value is printed as JSON, and a
// picture follows each as PICTURE-1.png, PICTURE-2.png, ... PICTURE "-" takes none.
// --nur-eigene before either form fails unless every request went to the page's own origin
// (or to a data: URL). A SCRIPT "--offline" (second form only) waits for the service worker,
// stops serving and reloads the page: it fails unless the board opens again with every file
// from the worker; the SCRIPTs after it run in the reloaded page.
// --beruehrung WIDTHxHEIGHT before either form shows the page as a tablet would: a touch screen
// of that size. A SCRIPT "--tippe=EXPRESSION" then taps with a finger, in turn, the elements the
// expression gives (one or an array); it fails where one is missing or hidden.
import { spawn } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { seiteAnbieten } from './seite.mjs';

const args = process.argv.slice(2);
let ownOnly = false;
let touch = null;
for (;;) {
    if (args[0] === '--nur-eigene') {
        ownOnly = true;
        args.shift();
    } else if (args[0] === '--beruehrung' && /^[0-9]+x[0-9]+$/.test(args[1] ?? '')) {
        const [width, height] = args[1].split('x').map(Number);
        touch = { width, height };
        args.splice(0, 2);
    } else {
        break;
    }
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
if (!address || !picture) {
    process.stderr.write('usage: blick.mjs ADDRESS PICTURE.png [SCRIPT]...\n' +
        '       blick.mjs --seite WEBDIR MODULE.wasm FRAGMENT PICTURE.png [SCRIPT]...\n');
    process.exit(2);
}

const browser = spawn('chromium', ['--headless', '--no-sandbox', '--disable-gpu',
    '--disable-background-networking', '--disable-component-update', '--no-first-run',
    `--user-data-dir=${mkdtempSync(path.join(tmpdir(), 'blick-'))}`, '--window-size=1366,768',
    '--remote-debugging-pipe', 'about:blank'], { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });
const send = browser.stdio[3];
const receive = browser.stdio[4];

let next = 1;
const waiting = new Map();
const events = [];
let buffer = '';
receive.on('data', (chunk) => {
    buffer += chunk.toString('utf8');
    let end;
    while ((end = buffer.indexOf('\0')) >= 0) {
        const message = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        if (message.id && waiting.has(message.id)) {
            waiting.get(message.id)(message);
            waiting.delete(message.id);
        } else if (message.method) {
            events.push(message);
        }
    }
});
function command(method, params = {}, sessionId = undefined) {
    const id = next++;
    send.write(JSON.stringify({ id, method, params, sessionId }) + '\0');
    return new Promise((resolve, reject) => waiting.set(id, (m) =>
        m.error ? reject(new Error(`${method}: ${m.error.message}`)) : resolve(m.result)));
}
const settle = () => new Promise((resolve) => setTimeout(resolve, 500));

try {
    const { targetId } = await command('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await command('Target.attachToTarget', { targetId, flatten: true });
    const page = (method, params) => command(method, params, sessionId);
    await page('Runtime.enable');
    await page('Page.enable');
    await page('Network.enable');
    if (touch) {
        await page('Emulation.setDeviceMetricsOverride', { width: touch.width, height: touch.height,
            deviceScaleFactor: 1, mobile: true });
        await page('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
        await page('Emulation.setEmitTouchEventsForMouse', { enabled: true, configuration: 'mobile' });
    }
    // The module is loaded and started once the board has its first window.
    const opened = async () => {
        for (let i = 0; i < 100; ++i) {
            const { result } = await page('Runtime.evaluate', {
                expression: 'document.querySelector(".form:not([hidden])") !== null || !document.getElementById("abgelehnt").hidden',
                returnByValue: true });
            if (result.value) return true;
            await settle();
        }
        return false;
    };
    await page('Page.navigate', { url: address });
    await opened();
    if (picture !== '-') await settle();
    const save = async (file) => {
        if (picture === '-') return;
        const { data } = await page('Page.captureScreenshot', { format: 'png' });
        writeFileSync(file, Buffer.from(data, 'base64'));
        process.stdout.write(`${file}\n`);
    };
    await save(picture);
    let failed = false;
    for (let i = 0; i < scripts.length; ++i) {
        if (scripts[i] === '--offline') {
            if (!server || !await offline(page, opened)) failed = true;
            await save(picture.replace(/\.png$/, `-${i + 1}.png`));
            continue;
        }
        if (scripts[i].startsWith('--tippe=')) {
            if (!await tap(page, scripts[i].slice('--tippe='.length))) failed = true;
            await save(picture.replace(/\.png$/, `-${i + 1}.png`));
            continue;
        }
        const { result, exceptionDetails } = await page('Runtime.evaluate', {
            expression: scripts[i], returnByValue: true, awaitPromise: true, userGesture: true });
        if (exceptionDetails) {
            process.stderr.write(`${exceptionDetails.exception?.description}\n`);
            failed = true;
        }
        else if (result.value !== undefined) process.stdout.write(`${JSON.stringify(result.value)}\n`);
        if (picture !== '-') await settle();
        await save(picture.replace(/\.png$/, `-${i + 1}.png`));
    }
    for (const e of events) {
        if (e.method === 'Runtime.consoleAPICalled' || e.method === 'Runtime.exceptionThrown') {
            process.stderr.write(`${JSON.stringify(e.params).slice(0, 400)}\n`);
        }
    }
    if (ownOnly) {
        const origin = new URL(address).origin;
        for (const e of events) {
            if (e.method !== 'Network.requestWillBeSent') continue;
            const url = new URL(e.params.request.url);
            // A page from a file has only itself.
            if (url.protocol === 'data:' || (url.origin === origin && origin !== 'null')
                || url.href.split('#')[0] === address.split('#')[0]) continue;
            process.stderr.write(`fremde Anfrage: ${url.href.slice(0, 200)}\n`);
            failed = true;
        }
    }
    if (failed) process.exitCode = 1;
} finally {
    browser.kill();
    if (server) server.closeAllConnections();
    if (server) server.close();
}

// A finger on the middle of each element the expression gives, one after the other.
async function tap(page, expression) {
    const { result, exceptionDetails } = await page('Runtime.evaluate', { returnByValue: true,
        expression: `[${expression}].flat().map((e) => {
            if (!e || !e.checkVisibility()) return null;
            const r = e.getBoundingClientRect();
            return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
        })` });
    if (exceptionDetails) {
        process.stderr.write(`${exceptionDetails.exception?.description}\n`);
        return false;
    }
    for (const point of result.value) {
        if (!point) {
            process.stderr.write(`tippe: nichts zu sehen in ${expression}\n`);
            return false;
        }
        await page('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
        await page('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        // The tap's click comes after the finger has left.
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
    return true;
}

// After a first visit: the worker has kept the files, the server is gone, the page opens again.
async function offline(page, opened) {
    const { exceptionDetails } = await page('Runtime.evaluate', { awaitPromise: true,
        expression: `Promise.race([navigator.serviceWorker.ready,
            new Promise((_, reject) => setTimeout(() => reject(new Error('kein Service Worker')), 30000))])
            .then(() => true)` });
    if (exceptionDetails) {
        process.stderr.write(`${exceptionDetails.exception?.description}\n`);
        return false;
    }
    await new Promise((resolve) => server.close(resolve) && server.closeAllConnections());
    const from = events.length;
    await page('Page.reload', { ignoreCache: false });
    let good = await opened();
    if (!good) process.stderr.write('offline: das Brett öffnet sich nicht\n');
    let responses = 0;
    for (const e of events.slice(from)) {
        if (e.method === 'Network.responseReceived' && e.params.response.url.startsWith('http')) {
            ++responses;
            if (!e.params.response.fromServiceWorker) {
                process.stderr.write(`offline: nicht vom Service Worker: ${e.params.response.url}\n`);
                good = false;
            }
        } else if (e.method === 'Network.loadingFailed') {
            process.stderr.write(`offline: ${e.params.errorText}\n`);
            good = false;
        }
    }
    // An empty reload would agree with anything.
    if (responses === 0) {
        process.stderr.write('offline: keine Antwort nach dem Neuladen\n');
        good = false;
    }
    return good;
}
