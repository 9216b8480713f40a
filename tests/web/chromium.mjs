// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Debian's chromium without a screen, spoken to over its debugging pipe (the DevTools protocol),
// so that the browser tests and benchmarks need no package: start it, open pages, and use a
// page as a pupil does, finding controls by their role and accessible name, pressing them with
// the mouse and typing with the keyboard.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

// The browser; `command(method, params, sessionId)` resolves to the result, every event lands
// in `events`. `beenden()` ends it and removes its profile.
export function chromiumStarten(extra = []) {
    const profile = mkdtempSync(path.join(tmpdir(), 'blick-'));
    const browser = spawn('chromium', ['--headless', '--no-sandbox', '--disable-gpu',
        '--disable-background-networking', '--disable-component-update', '--no-first-run',
        `--user-data-dir=${profile}`, '--window-size=1366,768', ...extra,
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
    function beenden() {
        browser.kill();
        // The profile goes once the browser has let go of it.
        const weg = () => {
            try {
                rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
            } catch {
                // What a helper process still wrote there stays in the temporary folder.
            }
        };
        if (browser.exitCode !== null || browser.signalCode !== null) weg();
        else browser.once('exit', weg);
    }
    return { command, events, beenden };
}

export const warten = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A new tab, in front, loaded from the address; `page(method, params)` speaks to it alone.
// `vorher` is a script run in the page before its own.
export async function seiteOeffnen(browser, url = 'about:blank', vorher = null) {
    const { targetId } = await browser.command('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await browser.command('Target.attachToTarget', { targetId, flatten: true });
    const page = (method, params) => browser.command(method, params, sessionId);
    page.targetId = targetId;
    page.schliessen = () => browser.command('Target.closeTarget', { targetId });
    await page('Page.enable');
    await page('Page.bringToFront');
    // Without it a tab of a browser without a screen never has the focus, which a copy needs.
    await page('Emulation.setFocusEmulationEnabled', { enabled: true });
    if (vorher) await page('Page.addScriptToEvaluateOnNewDocument', { source: vorher });
    await page('Page.navigate', { url });
    // The accessibility tree of a document still loading does not answer.
    for (;;) {
        const { result } = await page('Runtime.evaluate', { returnByValue: true,
            expression: 'document.readyState === "complete" && location.href !== "about:blank"' });
        if (result.value) return page;
        await warten(20);
    }
}

// The value of an expression in the page; a thrown error is thrown here.
export async function auswerten(page, expression) {
    const { result, exceptionDetails } = await page('Runtime.evaluate', { expression,
        returnByValue: true, awaitPromise: true });
    if (exceptionDetails) {
        throw new Error(exceptionDetails.exception?.description ?? exceptionDetails.text);
    }
    return result.value;
}

// The middle of the control with this role and accessible name that a pupil sees, from the
// page's accessibility tree; null while there is none.
export async function finden(page, role, name) {
    const { root } = await page('DOM.getDocument', { depth: 0 });
    const { nodes } = await Promise.race([page('Accessibility.queryAXTree', {
        backendNodeId: root.backendNodeId, accessibleName: name, role }),
    warten(2000).then(() => ({ nodes: [] }))]);
    for (const node of nodes) {
        if (node.ignored || !node.backendDOMNodeId) continue;
        let quads;
        try {
            ({ quads } = await page('DOM.getContentQuads', { backendNodeId: node.backendDOMNodeId }));
        } catch {
            continue; // not laid out
        }
        if (!quads.length) continue;
        const q = quads[0];
        return { x: (q[0] + q[2] + q[4] + q[6]) / 4, y: (q[1] + q[3] + q[5] + q[7]) / 4 };
    }
    return null;
}

// Waits up to `ms` for the control, as a pupil waits for it to show.
export async function erwarten(page, role, name, ms = 10000) {
    for (const ende = Date.now() + ms; ;) {
        const stelle = await finden(page, role, name);
        if (stelle) return stelle;
        if (Date.now() > ende) throw new Error(`kein ${role} „${name}“ zu sehen`);
        await warten(50);
    }
}

// A left click with the mouse at the point.
export async function klicken(page, { x, y }) {
    await page('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
    await page('Input.dispatchMouseEvent', { type: 'mousePressed', x, y, button: 'left', clickCount: 1 });
    await page('Input.dispatchMouseEvent', { type: 'mouseReleased', x, y, button: 'left', clickCount: 1 });
}

// Presses the control with this role and name.
export async function druecken(page, role, name) {
    await klicken(page, await erwarten(page, role, name));
}

// Types the text key by key into whatever has the focus.
export async function tippen(page, text) {
    for (const zeichen of text) {
        const code = /[0-9]/.test(zeichen) ? `Digit${zeichen}` : zeichen === '-' ? 'Minus' : '';
        await page('Input.dispatchKeyEvent', { type: 'keyDown', key: zeichen, code, text: zeichen });
        await page('Input.dispatchKeyEvent', { type: 'keyUp', key: zeichen, code });
    }
}

// Ctrl+V: the browser's own paste into whatever has the focus.
export async function einfuegen(page) {
    const taste = { key: 'v', code: 'KeyV', windowsVirtualKeyCode: 86, modifiers: 2 };
    await page('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...taste, commands: ['paste'] });
    await page('Input.dispatchKeyEvent', { type: 'keyUp', ...taste });
}
