// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Looks at the browser's Rechnolo as a pupil would, in Debian's chromium without a screen: opens
// the page, runs the given steps of script in it and saves a picture after each. Talks to the
// browser over its debugging pipe, so that no package is needed.
//   node blick.mjs ADDRESS PICTURE.png [SCRIPT]...
//   node blick.mjs --seite WEBDIR MODULE.wasm FRAGMENT PICTURE.png [SCRIPT]...
// The second form serves the page's folder and the module itself, on a free port of 127.0.0.1
// for as long as it runs, and opens the page with the fragment ("" for none; "lehrkraft.html" and
// "lehrkraft.html#..." open the teacher's page, MODULE its module). Each SCRIPT is
// JavaScript run in the page (rechnolo.* and the document); its value is printed as JSON, and a
// picture follows each as PICTURE-1.png, PICTURE-2.png, ... PICTURE "-" takes none.
// --nur-eigene before either form fails unless every request went to the page's own origin
// (or to a data: URL). A SCRIPT "--offline" (second form only) waits for the service worker,
// stops serving and reloads the page: it fails unless the board opens again with every file
// from the worker; the SCRIPTs after it run in the reloaded page.
// --beruehrung WIDTHxHEIGHT before either form shows the page as a tablet would: a touch screen
// of that size. A SCRIPT "--tippe=EXPRESSION" then taps with a finger, in turn, the elements the
// expression gives (one or an array); it fails where one is missing or hidden. --fenster WIDTHxHEIGHT
// before either form shows the page in a window of that size, with a mouse.
// A SCRIPT "--taste=KEYS" presses keys as the keyboard does (trusted events, one after the
// other, separated by spaces): Tab, Umschalt+Tab, Enter, Leertaste, Escape, or one character.
// "--tasten-aus=EXPRESSION" presses the keys the expression, run in the page, names so.
// A SCRIPT "--installierbar" fails unless chromium would install the page to the home screen
// (manifest, icons, service worker).
// A SCRIPT "--neu" waits until the page, after a script that reloaded it, shows its board again.
// A SCRIPT "--druckansicht" shows the page with its print style sheet from then on; "--tabulator"
// presses Tab from the top of the page until the focus leaves it and prints the role and
// accessible name of each element reached, from the browser's accessibility tree.
// A SCRIPT "--drucke=FILE.pdf" prints the page as the browser's print dialog would, on the pages
// its print style asks for, into that file. A SCRIPT "--bediene=JSON" works the controls the JSON
// array names by their accessible names, as the browser computes them, one after the other:
// {"name": N, "wahl": OPTION} picks a list's option by its text, {"name": N, "tippe": TEXT} types
// into an emptied field and leaves it, {"name": N, "haken": true|false} ticks or unticks a box,
// {"name": N, "klick": true} presses a button; it fails where no control has the name.
import { writeFileSync } from 'node:fs';
import { chromiumStarten } from './chromium.mjs';
import { seiteAnbieten } from './seite.mjs';

const args = process.argv.slice(2);
let ownOnly = false;
let touch = null;
let windowSize = null;
for (;;) {
    if (args[0] === '--nur-eigene') {
        ownOnly = true;
        args.shift();
    } else if (args[0] === '--beruehrung' && /^[0-9]+x[0-9]+$/.test(args[1] ?? '')) {
        const [width, height] = args[1].split('x').map(Number);
        touch = { width, height };
        args.splice(0, 2);
    } else if (args[0] === '--fenster' && /^[0-9]+x[0-9]+$/.test(args[1] ?? '')) {
        const [width, height] = args[1].split('x').map(Number);
        windowSize = { width, height };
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

const browser = chromiumStarten();
const { command, events } = browser;
const settle = () => new Promise((resolve) => setTimeout(resolve, 500));

try {
    const { targetId } = await command('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await command('Target.attachToTarget', { targetId, flatten: true });
    const page = (method, params) => command(method, params, sessionId);
    await page('Runtime.enable');
    await page('Page.enable');
    await page('Network.enable');
    if (windowSize) {
        await page('Emulation.setDeviceMetricsOverride', { width: windowSize.width,
            height: windowSize.height, deviceScaleFactor: 1, mobile: false });
    }
    if (touch) {
        await page('Emulation.setDeviceMetricsOverride', { width: touch.width, height: touch.height,
            deviceScaleFactor: 1, mobile: true });
        await page('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
        await page('Emulation.setEmitTouchEventsForMouse', { enabled: true, configuration: 'mobile' });
    }
    // The module is loaded and started once the board has its first window (the teacher's page:
    // once the body says it is ready).
    const opened = async () => {
        for (let i = 0; i < 100; ++i) {
            // A page that is being replaced has no context to ask for a moment.
            const { result } = await page('Runtime.evaluate', {
                expression: 'document.querySelector(".form:not([hidden]), body[data-bereit]") !== null || document.getElementById("abgelehnt")?.hidden === false',
                returnByValue: true }).catch(() => ({ result: {} }));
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
        if (scripts[i].startsWith('--drucke=')) {
            const { data } = await page('Page.printToPDF', { preferCSSPageSize: true,
                printBackground: true });
            writeFileSync(scripts[i].slice('--drucke='.length), Buffer.from(data, 'base64'));
            continue;
        }
        if (scripts[i].startsWith('--bediene=')) {
            if (!await operate(page, JSON.parse(scripts[i].slice('--bediene='.length)))) failed = true;
            await save(picture.replace(/\.png$/, `-${i + 1}.png`));
            continue;
        }
        if (scripts[i] === '--tabulator') {
            const reached = await tabWalk(page);
            if (!reached) failed = true;
            else process.stdout.write(`${JSON.stringify(reached)}\n`);
            continue;
        }
        if (scripts[i] === '--druckansicht') {
            // The page as printed: its print style sheet, for the pictures that follow.
            await page('Emulation.setEmulatedMedia', { media: 'print' });
            await save(picture.replace(/\.png$/, `-${i + 1}.png`));
            continue;
        }
        if (scripts[i].startsWith('--taste=') || scripts[i].startsWith('--tasten-aus=')) {
            let names = scripts[i].slice(scripts[i].indexOf('=') + 1);
            if (scripts[i].startsWith('--tasten-aus=')) {
                const { result, exceptionDetails } = await page('Runtime.evaluate', {
                    expression: names, returnByValue: true });
                if (exceptionDetails || typeof result.value !== 'string') {
                    process.stderr.write(`tasten-aus: keine Tasten aus ${names}\n`);
                    failed = true;
                    continue;
                }
                names = result.value;
            }
            for (const name of names.split(' ')) {
                if (!await press(page, name)) failed = true;
            }
            continue;
        }
        if (scripts[i] === '--installierbar') {
            const { installabilityErrors } = await page('Page.getInstallabilityErrors');
            for (const e of installabilityErrors) {
                process.stderr.write(`nicht installierbar: ${e.errorId} ${JSON.stringify(e.errorArguments)}\n`);
                failed = true;
            }
            if (installabilityErrors.length === 0) process.stdout.write('installierbar\n');
            continue;
        }
        if (scripts[i] === '--neu') {
            await settle();
            if (!await opened()) {
                process.stderr.write('neu: das Brett öffnet sich nicht wieder\n');
                failed = true;
            }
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
    browser.beenden();
    if (server) server.closeAllConnections();
    if (server) server.close();
}

// Presses Tab from the top of the page until the focus leaves it, and gives what each press
// reached as the browser's accessibility tree has it: "ROLE: NAME".
async function tabWalk(page) {
    // The walk starts before the page's first element (not where a fragment pointed).
    await page('Runtime.evaluate', { expression: `(() => {
        const start = document.createElement('span');
        start.tabIndex = -1;
        document.body.prepend(start);
        start.focus();
        start.addEventListener('blur', () => start.remove());
    })()` });
    const reached = [];
    for (let i = 0; i < 100; ++i) {
        for (const type of ['keyDown', 'keyUp']) {
            await page('Input.dispatchKeyEvent', { type, key: 'Tab', code: 'Tab',
                windowsVirtualKeyCode: 9 });
        }
        const { result } = await page('Runtime.evaluate', {
            expression: 'document.activeElement === document.body ? null : document.activeElement' });
        if (!result.objectId) return reached;
        const { node } = await page('DOM.describeNode', { objectId: result.objectId });
        const { nodes } = await page('Accessibility.getPartialAXTree', {
            backendNodeId: node.backendNodeId, fetchRelatives: false });
        const ax = nodes[0] || {};
        reached.push(`${ax.role?.value ?? '?'}: ${ax.name?.value ?? ''}`);
    }
    process.stderr.write('tabulator: der Fokus verlässt die Seite nicht\n');
    return null;
}

async function press(page, name) {
    // The DevTools protocol's description of a key, by its name here.
    const keys = {
        Tab: { key: 'Tab', code: 'Tab', windowsVirtualKeyCode: 9 },
        'Umschalt+Tab': { key: 'Tab', code: 'Tab', windowsVirtualKeyCode: 9, modifiers: 8 },
        Enter: { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, text: '\r' },
        Leertaste: { key: ' ', code: 'Space', windowsVirtualKeyCode: 32, text: ' ' },
        Escape: { key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 },
    };
    let key = keys[name];
    if (!key && [...name].length === 1) {
        key = { key: name, text: name,
            windowsVirtualKeyCode: name === '-' ? 189 : name.toUpperCase().charCodeAt(0) };
    }
    if (!key) {
        process.stderr.write(`taste: unbekannt: ${name}\n`);
        return false;
    }
    await page('Input.dispatchKeyEvent', { type: 'keyDown', ...key });
    const { text, ...up } = key;
    await page('Input.dispatchKeyEvent', { type: 'keyUp', ...up });
    return true;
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
    // The old page still shows until the new one has loaded; only then is it looked at.
    for (let i = 0; i < 300 && !events.slice(from).some((e) => e.method === 'Page.loadEventFired'); ++i) {
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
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

// The controls with this accessible name, as the browser's accessibility tree has them.
async function byName(page, name) {
    const { result } = await page('Runtime.evaluate', { expression: 'document' });
    const { nodes } = await page('Accessibility.queryAXTree', { objectId: result.objectId,
        accessibleName: name });
    return nodes.filter((n) => !n.ignored && n.backendDOMNodeId &&
        !['StaticText', 'InlineTextBox', 'LabelText', 'generic'].includes(n.role?.value));
}

async function operate(page, steps) {
    for (const step of steps) {
        const found = await byName(page, step.name);
        if (found.length !== 1) {
            process.stderr.write(`bediene: ${found.length} Bedienelemente heißen »${step.name}«\n`);
            return false;
        }
        const { object } = await page('DOM.resolveNode', { backendNodeId: found[0].backendDOMNodeId });
        const on = async (declaration, ...values) => {
            const { exceptionDetails } = await page('Runtime.callFunctionOn', {
                objectId: object.objectId, functionDeclaration: declaration, userGesture: true,
                awaitPromise: true, arguments: values.map((value) => ({ value })) });
            if (exceptionDetails) {
                process.stderr.write(`bediene ${step.name}: ${exceptionDetails.exception?.description}\n`);
                return false;
            }
            return true;
        };
        let good;
        if ('wahl' in step) {
            good = await on(`function (text) {
                const option = [...this.options].find((o) => o.text === text);
                if (!option) throw new Error('keine Wahl ' + text);
                this.focus();
                this.value = option.value;
                this.dispatchEvent(new Event('input', { bubbles: true }));
                this.dispatchEvent(new Event('change', { bubbles: true }));
            }`, step.wahl);
        } else if ('tippe' in step) {
            good = await on('function () { this.focus(); this.select(); }');
            if (good) await page('Input.insertText', { text: String(step.tippe) });
            good = good && await on('function () { this.blur(); }');
        } else if ('haken' in step) {
            good = await on('function (an) { if (this.checked !== an) this.click(); }', step.haken);
        } else {
            good = await on('function () { this.click(); }');
        }
        if (!good) return false;
    }
    // What the page does on the next frame after a change is done.
    await page('Runtime.evaluate', { awaitPromise: true,
        expression: 'new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))' });
    return true;
}
