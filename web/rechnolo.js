// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's side of Rechnolo: loads rechnolo-web.wasm (the pupil's window on the form library's
// browser backend, src/vcl/web) through wasi.js, makes the HTML elements the module asks for, and
// hands the pupil's clicks, typing and keys back to it. After every call into the module the changed part
// of each canvas is copied onto the page (flush). The address's fragment chooses the settings:
// #blatt=CODE, #gezielt, #loesungsweg, joined by "&".
'use strict';

(() => {
    const modulDatei = 'rechnolo-web.wasm';
    const tafel = document.getElementById('tafel');
    const tasten = document.getElementById('tasten');
    const ziffern = document.getElementById('ziffern');
    const ansage = document.getElementById('ansage');
    const abgelehnt = document.getElementById('abgelehnt');
    const ende = document.getElementById('ende');
    const encoder = new TextEncoder();
    const decoder = new TextDecoder();

    let wasm = null; // the module's exports
    let mainForm = 0;
    let factor = 1;
    const forms = new Map(); // id -> { layer, canvas, context, width, height, left, top }
    const controls = new Map(); // id -> { element, focusable, kind, form, caption }
    const idOf = new WeakMap(); // focusable element -> control id

    // vcl::ControlKind's order.
    const Kind = { Label: 0, Panel: 1, Button: 2, CheckBox: 3, Memo: 4, Edit: 5, Overlay: 6 };

    // Measures the faces the page sets text in.
    const measure = document.createElement('canvas').getContext('2d');

    const bytes = () => new Uint8Array(wasm.memory.buffer);
    const text = (pointer, length) =>
        length > 0 ? decoder.decode(bytes().subarray(pointer, pointer + length)) : '';
    const css = (rgb) => '#' + (rgb & 0xFFFFFF).toString(16).padStart(6, '0');

    // The desktop's faces by the names the program asks for; the table the module measures with
    // is theirs.
    function family(face) {
        return face.toLowerCase() === 'arial black'
            ? '"DejaVu Sans", sans-serif'
            : '"Liberation Sans", "DejaVu Sans", sans-serif';
    }
    function weight(face, style) {
        if (face.toLowerCase() === 'arial black') return 900;
        return style & 1 ? 700 : 400;
    }
    function font(face, size, style) {
        return `${style & 2 ? 'italic ' : ''}${weight(face, style)} ${size}px ${family(face)}`;
    }

    // The trace's first step is the module's to take before the first thing it is handed
    // (spur_oeffnen), once the board shows.
    let spurOffen = false;
    function spurOeffnen() {
        if (!spurOffen) return;
        spurOffen = false;
        wasm.spur_oeffnen();
    }

    // Calls into the module, then shows what the canvases changed.
    function call(name, ...args) {
        spurOeffnen();
        const result = wasm[name](...args);
        wasm.flush();
        return result;
    }
    // The same with a UTF-8 string as the last argument, as (pointer, length).
    function callWithText(name, args, value) {
        const encoded = encoder.encode(value);
        const pointer = wasm.alloc(encoded.length);
        bytes().set(encoded, pointer);
        try {
            return call(name, ...args, pointer, encoded.length);
        } finally {
            wasm.free(pointer);
        }
    }

    function formOf(element) {
        const layer = element && element.closest ? element.closest('.form') : null;
        return layer ? Number(layer.dataset.form) : 0;
    }
    function controlOf(element) {
        for (let e = element; e && e !== tafel; e = e.parentElement) {
            if (idOf.has(e)) return idOf.get(e);
        }
        return 0;
    }

    // ---- the board's scale ---------------------------------------------------------------------

    function fit() {
        const main = forms.get(mainForm);
        if (!main) return;
        // The key bar keeps its own room below the board.
        const bar = tasten.hidden ? 0 : tasten.offsetHeight;
        let width = window.innerWidth;
        let height = window.innerHeight - bar;
        // So does the number pad: beside the board or below it, whichever leaves it larger.
        ziffern.hidden = !(padInUse && wasm && abgelehnt.hidden && ende.hidden);
        if (!ziffern.hidden) {
            ziffern.style.bottom = bar + 'px';
            ziffern.className = 'rechts';
            ziffern.style.top = '0';
            const beside = ziffern.offsetWidth;
            ziffern.className = 'unten';
            ziffern.style.top = '';
            const below = ziffern.offsetHeight;
            if (Math.min((width - beside) / main.width, height / main.height) >=
                Math.min(width / main.width, (height - below) / main.height)) {
                ziffern.className = 'rechts';
                ziffern.style.top = '0';
                width -= beside;
            } else {
                height -= below;
            }
        }
        factor = Math.min(width / main.width, height / main.height);
        if (!(factor > 0)) factor = 1;
        tafel.style.width = main.width + 'px';
        tafel.style.height = main.height + 'px';
        tafel.style.transform = `scale(${factor})`;
        tafel.style.left = Math.max(0, (width - main.width * factor) / 2) + 'px';
        tafel.style.top = Math.max(0, (height - main.height * factor) / 2) + 'px';
    }

    function placeForm(id) {
        const f = forms.get(id);
        const main = forms.get(mainForm);
        if (id === mainForm || !main) return;
        // Where it lies on the desktop, relative to the main window.
        f.layer.style.left = (f.left - main.left) + 'px';
        f.layer.style.top = (f.top - main.top) + 'px';
    }

    // ---- what the module asks of the page (vcl/web) --------------------------------------------

    const rechnolo = {
        form_new(id, isMain) {
            const layer = document.createElement('div');
            layer.className = 'form';
            layer.dataset.form = id;
            layer.tabIndex = -1;
            layer.hidden = true;
            const canvas = document.createElement('canvas');
            canvas.setAttribute('aria-hidden', 'true');
            layer.append(canvas);
            if (isMain && !mainForm) {
                mainForm = id;
            } else {
                layer.classList.add('neben');
                layer.setAttribute('role', 'dialog');
            }
            forms.set(id, { layer, canvas, context: canvas.getContext('2d'), width: 0, height: 0,
                left: 0, top: 0, kept: 0 });
            layer.addEventListener('focusin', (event) => {
                forms.get(id).kept = idOf.get(event.target) || 0;
            });
            layer.addEventListener('pointerdown', (event) => {
                call('pointer', id, controlOf(event.target));
            });
            tafel.append(layer);
        },
        form_delete(id) {
            const f = forms.get(id);
            if (f) f.layer.remove();
            forms.delete(id);
            // The next form made is the main one again.
            if (id === mainForm) mainForm = 0;
        },
        form_size(id, width, height) {
            const f = forms.get(id);
            f.width = width;
            f.height = height;
            f.layer.style.width = width + 'px';
            f.layer.style.height = height + 'px';
            if (id === mainForm) fit();
        },
        form_position(id, left, top) {
            const f = forms.get(id);
            f.left = left;
            f.top = top;
            for (const other of forms.keys()) placeForm(other);
        },
        form_canvas(id, width, height) {
            const f = forms.get(id);
            f.canvas.width = width;
            f.canvas.height = height;
            f.canvas.style.width = width + 'px';
            f.canvas.style.height = height + 'px';
            // A new canvas is transparent, and the window's colour shows through, as the module
            // counts on. Filled with it behind whatever is drawn by then, once the page is idle:
            // the canvas gets its pixels before the first smiley rather than with it, and not in
            // the way of the board's first picture.
            const later = window.requestIdleCallback || ((fill) => setTimeout(fill, 50));
            later(() => {
                const c = f.context;
                c.save();
                c.globalCompositeOperation = 'destination-over';
                c.fillStyle = f.layer.style.background || '#f0f0f0';
                c.fillRect(0, 0, f.canvas.width, f.canvas.height);
                c.restore();
            }, { timeout: 1000 });
        },
        form_color(id, rgb) {
            forms.get(id).layer.style.background = css(rgb);
        },
        form_caption(id, pointer, length) {
            const caption = text(pointer, length);
            if (id === mainForm) {
                if (caption) document.title = caption;
            } else if (caption) {
                forms.get(id).layer.setAttribute('aria-label', caption);
            }
        },
        form_visible(id, visible) {
            forms.get(id).layer.hidden = !visible;
        },
        form_focus(id) {
            const f = forms.get(id);
            if (f && f.layer.contains(document.activeElement)) f.layer.focus({ preventScroll: true });
        },
        form_paint(id, pointer, x, y, width, height) {
            // The bytes R, G, B, A as the module laid them out.
            const data = new Uint8ClampedArray(wasm.memory.buffer, pointer, width * height * 4);
            forms.get(id).context.putImageData(new ImageData(data, width, height), x, y);
        },
        form_text(id, x, y, face, faceLength, size, style, rgb, lineHeight, baseline, pointer, length) {
            const context = forms.get(id).context;
            context.font = font(text(face, faceLength), size, style);
            context.fillStyle = css(rgb);
            context.textBaseline = 'alphabetic';
            context.fillText(text(pointer, length), x, y + baseline);
        },
        focused(id) {
            const active = document.activeElement;
            const own = formOf(active);
            if (own === id) return idOf.get(active) || 0;
            // While another window has the focus, this one keeps the control it had, as a
            // desktop window does.
            const f = forms.get(id);
            const kept = f && own && controls.get(f.kept);
            return kept && kept.focusable.isConnected && kept.focusable.checkVisibility()
                ? f.kept : 0;
        },
        announce(pointer, length) {
            // Emptied first, so that the same message twice is read twice.
            const message = text(pointer, length);
            ansage.textContent = '';
            window.setTimeout(() => { ansage.textContent = message; }, 100);
        },
        scale() {
            return factor;
        },
        control_new(id, form, kind) {
            let element;
            let focusable = null;
            let caption = null;
            switch (kind) {
            case Kind.Button:
                element = document.createElement('button');
                element.type = 'button';
                element.addEventListener('click', () => call('click', id));
                focusable = element;
                break;
            case Kind.CheckBox: {
                element = document.createElement('div');
                element.className = 'checkbox';
                const box = document.createElement('input');
                box.type = 'checkbox';
                box.addEventListener('change', () => call('toggle', id, box.checked ? 1 : 0));
                caption = document.createElement('span');
                caption.setAttribute('aria-hidden', 'true');
                element.append(box, caption);
                focusable = box;
                break;
            }
            case Kind.Memo:
                element = document.createElement('textarea');
                element.spellcheck = false;
                element.addEventListener('input', () => callWithText('input', [id], element.value));
                focusable = element;
                break;
            case Kind.Edit:
                element = document.createElement('input');
                element.type = 'text';
                element.autocomplete = 'off';
                element.spellcheck = false;
                // With the page's pad in use, no system keyboard over the board.
                if (padInUse) element.inputMode = 'none';
                element.addEventListener('input', () => callWithText('input', [id], element.value));
                focusable = element;
                break;
            case Kind.Overlay:
                element = document.createElement('div');
                element.className = 'overlay';
                element.setAttribute('role', 'note');
                break;
            case Kind.Panel:
                element = document.createElement('div');
                element.className = 'panel';
                break;
            default:
                element = document.createElement('div');
                element.className = 'label';
                element.addEventListener('click', () => call('click', id));
                element.addEventListener('mouseenter', () => call('hover', id, 1));
                element.addEventListener('mouseleave', () => call('hover', id, 0));
                break;
            }
            idOf.set(element, id);
            if (focusable) idOf.set(focusable, id);
            controls.set(id, { element, focusable, kind, form, caption });
            forms.get(form).layer.append(element);
        },
        control_delete(id) {
            const c = controls.get(id);
            if (c) c.element.remove();
            controls.delete(id);
        },
        control_bounds(id, left, top, width, height) {
            const style = controls.get(id).element.style;
            style.left = left + 'px';
            style.top = top + 'px';
            style.width = width + 'px';
            style.height = height + 'px';
        },
        control_visible(id, visible) {
            controls.get(id).element.hidden = !visible;
        },
        control_font(id, face, faceLength, size, style, rgb, lineHeight, baseline) {
            const c = controls.get(id);
            const s = c.element.style;
            const shown = font(text(face, faceLength), size, style);
            s.font = shown;
            s.lineHeight = lineHeight + 'px';
            s.textDecoration = style & 4 ? 'underline' : '';
            s.color = css(rgb);
            if (c.kind === Kind.Label) {
                // The line box centres the face's own height; the desktop puts the baseline where
                // the requested face has it, whichever face stands in.
                measure.font = shown;
                const m = measure.measureText('Hg');
                const ascent = m.fontBoundingBoxAscent;
                const descent = m.fontBoundingBoxDescent;
                const shift = ascent >= 0 && descent >= 0
                    ? Math.round(baseline - ((lineHeight - ascent - descent) / 2 + ascent)) : 0;
                s.transform = shift ? `translateY(${shift}px)` : '';
            }
        },
        control_color(id, rgb) {
            const c = controls.get(id);
            c.element.style.backgroundColor = css(rgb);
        },
        control_text(id, pointer, length, extra) {
            const c = controls.get(id);
            const value = text(pointer, length);
            switch (c.kind) {
            case Kind.CheckBox:
                c.caption.textContent = value;
                c.focusable.checked = extra !== 0;
                break;
            case Kind.Memo:
                c.element.classList.toggle('ohne-rahmen', extra === 0);
            // falls through
            case Kind.Edit:
                // Set only when it differs, so that typing keeps its place in the text.
                if (c.element.value !== value) c.element.value = value;
                break;
            case Kind.Overlay: {
                c.element.replaceChildren(...value.split('\n').map((line, index) => {
                    const div = document.createElement('div');
                    div.textContent = line;
                    if (index === extra) div.className = 'markiert';
                    return div;
                }));
                break;
            }
            case Kind.Panel:
                break;
            default:
                c.element.textContent = value;
                break;
            }
        },
        control_names(id, name, nameLength, description, descriptionLength) {
            const c = controls.get(id);
            const target = c.focusable || c.element;
            const n = text(name, nameLength);
            const d = text(description, descriptionLength);
            if (n) target.setAttribute('aria-label', n);
            else target.removeAttribute('aria-label');
            if (d) target.setAttribute('aria-description', d);
            else target.removeAttribute('aria-description');
        },
        control_tab(id, index) {
            const c = controls.get(id);
            // Only where it changes: the module sets the whole order after every change, and each
            // write costs the page work even with the same value.
            if (c && c.focusable && c.focusable.tabIndex !== index) c.focusable.tabIndex = index;
        },
        control_focus(id) {
            const c = controls.get(id);
            if (c && c.focusable) c.focusable.focus({ preventScroll: true });
        },
        control_selection(id) {
            const e = controls.get(id).focusable;
            return e && e.selectionStart !== e.selectionEnd ? 1 : 0;
        },
        clipboard_set(pointer, length) {
            copy(text(pointer, length));
        },
        // The pupil's hands of a scripted pupil (vcl::ControlPeer::press and type,
        // vcl::FormPeer::key): through the elements, so that the listeners above act as they do
        // for a finger or a keyboard.
        control_press(id) {
            const c = controls.get(id);
            if (!c) return;
            const target = c.kind === Kind.CheckBox ? c.focusable : c.element;
            // A finger comes down before the click.
            target.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true }));
            target.click();
        },
        control_type(id, pointer, length) {
            const c = controls.get(id);
            if (!c || !c.focusable || (c.kind !== Kind.Edit && c.kind !== Kind.Memo)) return;
            c.focusable.value = text(pointer, length);
            c.focusable.dispatchEvent(new Event('input', { bubbles: true }));
        },
        form_key(form, code, shift) {
            const key = keyName(code, shift);
            if (!key) return;
            const target = document.activeElement || document.body;
            target.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true,
                shiftKey: (shift & 1) !== 0, altKey: (shift & 2) !== 0, ctrlKey: (shift & 4) !== 0 }));
        },
        // What the element shows, read from the page.
        control_shown(id) {
            const c = controls.get(id);
            if (!c) return 0;
            return (c.element.hidden ? 0 : 1) |
                (c.kind === Kind.CheckBox && c.focusable.checked ? 2 : 0);
        },
        control_shown_text(id, pointer, capacity) {
            const c = controls.get(id);
            if (!c) return 0;
            let value;
            switch (c.kind) {
            case Kind.CheckBox: value = c.caption.textContent; break;
            case Kind.Memo:
            case Kind.Edit: value = c.element.value; break;
            case Kind.Overlay:
                value = Array.from(c.element.children, (line) => line.textContent).join('\n');
                break;
            case Kind.Panel: value = ''; break;
            default: value = c.element.textContent; break;
            }
            const encoded = encoder.encode(value);
            bytes().set(encoded.subarray(0, Math.min(capacity, encoded.length)), pointer);
            return encoded.length;
        },
        // "Ende" closes the desktop's window; a page cannot close itself, so it says that the
        // program has ended and offers a new start, with the same address.
        quit() {
            tafel.hidden = true;
            tasten.hidden = true;
            ziffern.hidden = true;
            ende.hidden = false;
            ende.querySelector('button').focus();
        },
        refuse(pointer, length) {
            abgelehnt.textContent = text(pointer, length);
            abgelehnt.hidden = false;
            tafel.hidden = true;
        },
    };

    function copy(value) {
        const fallback = () => {
            const area = document.createElement('textarea');
            area.value = value;
            area.className = 'nur-vorlesen';
            area.setAttribute('aria-hidden', 'true');
            const back = document.activeElement;
            document.body.append(area);
            area.select();
            try {
                document.execCommand('copy');
            } finally {
                area.remove();
                if (back && back.focus) back.focus({ preventScroll: true });
            }
        };
        if (navigator.clipboard && navigator.clipboard.writeText) {
            navigator.clipboard.writeText(value).catch(fallback);
        } else {
            fallback();
        }
    }

    // ---- the pupil's keys ------------------------------------------------------------------------

    // The desktop's key codes for the keys the program previews; other keys stay the browser's.
    function keyCode(event) {
        const f = /^F([0-9]{1,2})$/.exec(event.key);
        if (f) {
            const n = Number(f[1]);
            // F11 is the browser's full screen.
            return n >= 1 && n <= 12 && n !== 11 ? 0x6F + n : 0;
        }
        if (event.key === 'Escape') return 0x1B;
        if (event.key === 'Enter') return 0x0D;
        if (event.ctrlKey && /^[a-z]$/i.test(event.key)) return event.key.toUpperCase().charCodeAt(0);
        return 0;
    }

    // The key of a desktop key code, as keyCode reads it back.
    function keyName(code, shift) {
        if (code >= 0x70 && code <= 0x7B) return 'F' + (code - 0x6F);
        if (code === 0x1B) return 'Escape';
        if (code === 0x0D) return 'Enter';
        if (shift & 4 && code >= 0x41 && code <= 0x5A) return String.fromCharCode(code + 0x20);
        return '';
    }

    function activeForm() {
        const own = formOf(document.activeElement);
        if (own && !forms.get(own).layer.hidden) return own;
        // The topmost window that shows.
        let top = 0;
        for (const [id, f] of forms) {
            if (!f.layer.hidden && (top === 0 || id !== mainForm)) top = id;
        }
        return top;
    }

    document.addEventListener('keydown', (event) => {
        if (!wasm || event.isComposing) return;
        const code = keyCode(event);
        if (!code) return;
        const form = activeForm();
        if (!form) return;
        const shift = (event.shiftKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.ctrlKey ? 4 : 0);
        if (call('key', form, code, shift)) event.preventDefault();
    });

    window.addEventListener('resize', fit);
    document.addEventListener('fullscreenchange', fit);

    // The key bar: each button is its key, sent to the window as the keyboard's would be. A press
    // leaves the keyboard focus where it was (on the open row's field, say), as a key does.
    for (const button of tasten.querySelectorAll('button')) {
        button.addEventListener('mousedown', (event) => event.preventDefault());
        button.addEventListener('click', () => {
            if (button.hasAttribute('data-vollbild')) {
                if (document.fullscreenElement) document.exitFullscreen?.();
                else document.documentElement.requestFullscreen?.().catch(() => {});
                return;
            }
            const form = activeForm();
            if (wasm && form) call('key', form, Number(button.dataset.taste), 0);
        });
    }
    // Full screen only where the browser offers it (not on an iPhone).
    if (!document.fullscreenEnabled) tasten.querySelector('[data-vollbild]').hidden = true;

    // ---- the number pad on a touch screen ---------------------------------------------------------

    // In use from the first touch, or from the start where the pointer is a finger; a mouse or a
    // hardware keyboard's digits put it away again, and typing is the keyboard's as before.
    let padInUse = window.matchMedia('(pointer: coarse)').matches;
    let lastField = null; // the text field the pad types into when a pad button took the focus

    function usePad(on) {
        if (on === padInUse) return;
        padInUse = on;
        for (const c of controls.values()) {
            if (c.kind !== Kind.Edit) continue;
            if (on) c.element.inputMode = 'none';
            else c.element.removeAttribute('inputmode');
        }
        fit();
    }
    window.addEventListener('pointerdown', (event) => {
        if (event.pointerType === 'touch') usePad(true);
        else if (event.pointerType === 'mouse' && event.isTrusted) usePad(false);
    }, true);
    document.addEventListener('keydown', (event) => {
        if (event.isTrusted && /^[0-9-]$/.test(event.key)) usePad(false);
    }, true);
    tafel.addEventListener('focusin', (event) => {
        if (event.target.matches('input[type="text"]')) lastField = event.target;
    });

    // The field a pad press types into: the focused one, else the one that had the focus last.
    function padField() {
        const active = document.activeElement;
        if (active && active.matches && active.matches('input[type="text"]') &&
            tafel.contains(active)) return active;
        return lastField && lastField.isConnected && lastField.checkVisibility() ? lastField : null;
    }

    function padPress(button) {
        const field = padField();
        if (!field || !wasm) return;
        field.focus({ preventScroll: true });
        if (button.hasAttribute('data-tastatur')) {
            // A sheet's code has letters, which the pad has not: this field takes the system
            // keyboard until it loses the focus.
            field.inputMode = 'text';
            // Focused anew, so that the system opens its keyboard for it.
            field.blur();
            field.focus({ preventScroll: true });
            field.addEventListener('blur', () => {
                if (padInUse) field.inputMode = 'none';
            }, { once: true });
            return;
        }
        if (button.hasAttribute('data-fertig')) {
            // The program's "fertig" where the field's window shows it, else Enter, as the
            // sheet's code field takes its code.
            const form = formOf(field);
            for (const c of controls.values()) {
                if (c.kind === Kind.Button && c.form === form && c.element.textContent === 'fertig' &&
                    c.element.checkVisibility()) {
                    c.element.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true }));
                    c.element.click();
                    return;
                }
            }
            field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true,
                cancelable: true }));
            return;
        }
        // Typed as the keyboard would: the module hears of it through the field's listener.
        field.value = button.hasAttribute('data-loeschen')
            ? field.value.slice(0, -1) : field.value + button.dataset.zeichen;
        field.dispatchEvent(new Event('input', { bubbles: true }));
    }

    ende.querySelector('button').addEventListener('click', () => window.location.reload());

    for (const button of ziffern.querySelectorAll('button')) {
        // The focus stays on the field, so that a press neither moves it nor opens a keyboard.
        button.addEventListener('pointerdown', (event) => event.preventDefault());
        button.addEventListener('mousedown', (event) => event.preventDefault());
        button.addEventListener('click', () => padPress(button));
    }
    window.matchMedia('(pointer: coarse)').addEventListener?.('change', (event) => {
        if (event.matches) usePad(true);
    });

    // ---- start -----------------------------------------------------------------------------------

    async function load() {
        // The module comes and compiles while the faces load; nothing in it runs before they are.
        const modul = rechnoloModul(modulDatei, { rechnolo });
        // The canvases draw only in faces that are loaded.
        if (document.fonts) {
            await Promise.all(['400 16px "Liberation Sans"', '700 16px "Liberation Sans"',
                '900 16px "DejaVu Sans"'].map((f) => document.fonts.load(f).catch(() => [])));
        }
        wasm = await modul;
        callWithText('start', [], window.location.hash.replace(/^#/, ''));
        spurOffen = true;
        // After the frame that shows the board, when the page is idle.
        const spaeter = window.requestIdleCallback || ((f) => setTimeout(f, 50));
        requestAnimationFrame(() => spaeter(spurOeffnen, { timeout: 1000 }));
        // A refused address shows its sentence alone.
        tasten.hidden = !abgelehnt.hidden;
        fit();
    }

    // For tests in the browser: a step of the trace, and the trace so far.
    window.rechnolo = {
        schritt(name) {
            callWithText('schritt', [], name);
        },
        spur() {
            const pointer = wasm.spur();
            return text(pointer, wasm.spur_laenge());
        },
        // For tests only, nowhere on the page: a scripted pupil (pupil/skripte.h) in place of the
        // page's windows, and its trace; "" for a name no script has.
        skript(name) {
            const pointer = callWithText('skript', [], name);
            return text(pointer, wasm.spur_laenge());
        },
    };

    load().catch((error) => console.error(error));

    // Offline after the first visit; not from a file, where there is no worker.
    if ('serviceWorker' in navigator && window.location.protocol !== 'file:') {
        navigator.serviceWorker.register('sw.js').catch(() => {});
    }
})();
