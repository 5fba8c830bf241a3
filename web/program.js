// One run of a program in the page: its module, started with a command line as the platform's desktop started
// it, the canvas it draws on, and the page's input as reports for its display (w16/display/web/page.h, whose
// calls land in the `w16Page` object below). The program's waits are promises: the page wakes one when it
// has a report, when its time has come, or, with the virtual clock, when the test hook gives time.

import { fillSettings, keepSettings } from './settings.js';

// The kinds of report, as w16/display/web/page_report.h numbers them.
const KEY_DOWN = 1, KEY_UP = 2, TEXT = 3, MOTION = 4, BUTTON_DOWN = 5, BUTTON_UP = 6, WHEEL = 7, FOCUS = 8,
  CLOSE = 9;
const SHIFT = 1, CTRL = 2, ALT = 4;
// The most characters one report carries (the program takes at most 1024 bytes of text a report).
const TEXT_CHUNK = 256;
// The images of different sizes kept for the canvas's pieces: at most 64 KiB each.
const IMAGES_KEPT = 64;
// setTimeout takes no longer wait than this.
const LONGEST_TIMEOUT = 0x7fffffff;

// Where the help file lies, as an installation beside the programs has it (bin/ and share/w16/).
const PROGRAMS_DIR = '/w16/bin';
const HELP_DIR = '/w16/share/w16';

function modifiers(e) {
  return (e.shiftKey ? SHIFT : 0) | (e.ctrlKey ? CTRL : 0) | (e.altKey ? ALT : 0);
}

export class ProgramRun {
  // `elements`: stage, canvas, caption, keys (the text field that takes the keyboard), close;
  // `options`: name, mode ('saver' or 'configure'), virtualClock, cursor (the pointer in client coordinates,
  // or null), report(line), ended(status, why). The page's input is taken from the moment the run is made, so
  // that nothing typed while the program loads is lost.
  constructor(elements, options) {
    this.el = elements;
    this.options = options;
    this.reports = [];
    this.given = [];
    this.wake = null;
    this.blocked = false;
    this.idleWaiters = [];
    this.firstFrame = false;
    this.listeners = [];
    this.ctx = this.el.canvas.getContext('2d', { alpha: false });
    this.images = new Map();
    this.listen();
    this.el.keys.focus({ preventScroll: true });
  }

  // Starts the program's module (its factory `createModule`) with the help file's bytes (or null).
  async start(createModule, help) {
    const saver = this.options.mode === 'saver';
    await createModule({
      arguments: [saver ? '/s' : '/c'],
      w16Page: this.page(),
      preRun: [(Module) => this.prepare(Module, this.options.name, help)],
      print: (line) => console.log(line),
      // What the runtime says as it goes down after the end is for the console; the page says why it ended.
      printErr: (line) => (this.ended ? console.warn(line) : this.options.report(line)),
      onExit: (status) => this.end(status),
      onAbort: (what) => this.end(-1, what),
    });
  }

  // The file system the program finds: the settings folder, and the help file where an installation has it
  // beside the program.
  prepare(Module, name, help) {
    this.Module = Module;
    fillSettings(Module, this.options.report);
    const FS = Module.FS;
    FS.mkdirTree(PROGRAMS_DIR);
    FS.mkdirTree(HELP_DIR);
    FS.writeFile(`${PROGRAMS_DIR}/${name}`, '');
    FS.symlink(`${PROGRAMS_DIR}/${name}`, '/proc/self/exe');
    if (help) FS.writeFile(`${HELP_DIR}/control.hlp`, help);
  }

  end(status, why) {
    if (this.ended) return;
    this.ended = true;
    this.unlisten();
    if (this.wake) this.wake();
    this.options.ended(status, why);
  }

  // The program's side of each call of its display.
  page() {
    return {
      open: (saver) => this.open(saver),
      fill: (x, y, w, h, colour) => {
        this.ctx.fillStyle = `#${colour.toString(16).padStart(6, '0')}`;
        this.ctx.fillRect(x, y, w, h);
        this.frameShown();
      },
      put: (x, y, w, h, rgba) => {
        // A figure's pieces come in a few sizes, step after step: one image of each size serves them all. A
        // piece is at most a tile (128 x 128), and at most IMAGES_KEPT sizes are kept.
        const size = w * 65536 + h;
        let image = this.images.get(size);
        if (!image) {
          if (this.images.size >= IMAGES_KEPT) this.images.clear();
          this.images.set(size, (image = this.ctx.createImageData(w, h)));
        }
        image.data.set(rgba);
        this.ctx.putImageData(image, x, y);
        this.frameShown();
      },
      next: () => this.reports.shift() || null,
      wait: (timeout) => this.wait(timeout),
      takeTime: () => (this.given.length ? this.given.shift() : -1),
      cursor: (visible) => { this.el.canvas.style.cursor = visible ? 'default' : 'none'; },
      // With the input method off the field is a password field, where browsers let no input method in.
      ime: (on) => { this.el.keys.type = on ? 'text' : 'password'; },
      title: (text) => { this.el.caption.textContent = text; },
      keepSettings: () => keepSettings(this.Module),
    };
  }

  open(saver) {
    const canvas = this.el.canvas;
    let width, height, scale;
    if (saver) {
      width = Math.max(1, Math.floor(window.innerWidth));
      height = Math.max(1, Math.floor(window.innerHeight));
      scale = 1;
    } else {
      width = 640;
      height = 480;
      scale = desktopZoom(width, height);
    }
    canvas.width = width;
    canvas.height = height;
    canvas.style.width = `${width * scale}px`;
    canvas.style.height = `${height * scale}px`;
    this.scale = scale;
    let cursor = null;
    const at = this.options.cursor;
    if (at) {
      const r = canvas.getBoundingClientRect();
      const x = Math.floor(at.x - r.left), y = Math.floor(at.y - r.top);
      if (x >= 0 && y >= 0 && x < r.width && y < r.height) cursor = { x, y };
    }
    this.el.keys.focus({ preventScroll: true });
    return { width, height, scale, virtualClock: this.options.virtualClock, cursor };
  }

  frameShown() {
    if (this.firstFrame) return;
    this.firstFrame = true;
    performance.mark('w16-first-frame');
  }

  push(report) {
    if (this.ended) return;
    this.reports.push({ kind: 0, modifiers: 0, x: 0, y: 0, button: 0, dx: 0, dy: 0, letter: 0, text: '',
      time: performance.now(), ...report });
    this.rouse();
  }

  rouse() {
    const wake = this.wake;
    this.wake = null;
    this.blocked = false;
    if (wake) wake();
  }

  wait(timeout) {
    if (this.reports.length || this.given.length || this.ended) return Promise.resolve();
    return new Promise((resolve) => {
      let timer = null;
      this.wake = () => {
        if (timer !== null) clearTimeout(timer);
        resolve();
      };
      if (timeout >= 0) {
        timer = setTimeout(() => this.rouse(), Math.min(timeout, LONGEST_TIMEOUT));
      } else {
        this.blocked = true;
        while (this.idleWaiters.length) this.idleWaiters.shift()();
      }
    });
  }

  // The test hook of the virtual clock: time given, and a promise that the program has used it and waits.
  give(ms) {
    this.given.push(ms);
    this.rouse();
  }

  idle() {
    return new Promise((resolve) => {
      if (this.blocked) resolve();
      else this.idleWaiters.push(resolve);
    });
  }

  close() {
    this.push({ kind: CLOSE });
  }

  text(text) {
    const characters = Array.from(text);
    for (let i = 0; i < characters.length; i += TEXT_CHUNK) {
      this.push({ kind: TEXT, text: characters.slice(i, i + TEXT_CHUNK).join('') });
    }
  }

  // The pointer in the canvas's CSS pixels (the program divides by the zoom).
  at(e) {
    const r = this.el.canvas.getBoundingClientRect();
    return { x: Math.floor(e.clientX - r.left), y: Math.floor(e.clientY - r.top) };
  }

  on(target, type, handler, options) {
    target.addEventListener(type, handler, options);
    this.listeners.push([target, type, handler, options]);
  }

  unlisten() {
    for (const [target, type, handler, options] of this.listeners) target.removeEventListener(type, handler, options);
    this.listeners = [];
  }

  listen() {
    const { keys, canvas, stage, close } = this.el;
    this.on(keys, 'keydown', (e) => {
      // The input method's own keys compose text; what it commits comes as text.
      if (e.isComposing || e.keyCode === 229) return;
      const letter = [...e.key].length === 1 ? e.key.codePointAt(0) : 0;
      this.push({ kind: KEY_DOWN, modifiers: modifiers(e), text: e.code, letter });
      // A key that types a character into the field lets it; every other key is the program's alone.
      const types = letter && !e.ctrlKey && !e.altKey && !e.metaKey && keys.type === 'text';
      if (!types) e.preventDefault();
    });
    this.on(keys, 'keyup', (e) => {
      if (e.isComposing || e.keyCode === 229) return;
      const letter = [...e.key].length === 1 ? e.key.codePointAt(0) : 0;
      this.push({ kind: KEY_UP, modifiers: modifiers(e), text: e.code, letter });
      e.preventDefault();
    });
    this.on(keys, 'input', (e) => {
      if (!e.isComposing && e.inputType === 'insertText' && e.data) this.text(e.data);
      if (!e.isComposing) keys.value = '';
    });
    this.on(keys, 'compositionend', (e) => {
      if (e.data) this.text(e.data);
      keys.value = '';
    });
    this.on(canvas, 'pointermove', (e) => {
      const p = this.at(e);
      this.push({ kind: MOTION, modifiers: modifiers(e), x: p.x, y: p.y });
    });
    this.on(canvas, 'pointerdown', (e) => {
      const p = this.at(e);
      this.push({ kind: BUTTON_DOWN, modifiers: modifiers(e), x: p.x, y: p.y, button: e.button });
      canvas.setPointerCapture(e.pointerId);
      e.preventDefault();
      keys.focus({ preventScroll: true });
    });
    this.on(canvas, 'pointerup', (e) => {
      const p = this.at(e);
      this.push({ kind: BUTTON_UP, modifiers: modifiers(e), x: p.x, y: p.y, button: e.button });
    });
    this.on(canvas, 'contextmenu', (e) => e.preventDefault());
    this.on(canvas, 'wheel', (e) => {
      this.push({ kind: WHEEL, modifiers: modifiers(e), dx: Math.sign(e.deltaX), dy: Math.sign(e.deltaY) });
      e.preventDefault();
    }, { passive: false });
    // A click beside the desktop keeps the keyboard with the program, which is modal over the page.
    this.on(stage, 'pointerdown', (e) => {
      if (e.target === stage) {
        e.preventDefault();
        keys.focus({ preventScroll: true });
      }
    });
    this.on(close, 'click', () => this.close());
    this.on(window, 'blur', () => this.push({ kind: FOCUS, x: 0 }));
    this.on(window, 'focus', () => this.push({ kind: FOCUS, x: 1 }));
  }
}

// The largest whole zoom, 1 to 8, at which the desktop takes at most nine tenths of the page each way, as a
// desktop's window takes of the screen.
export function desktopZoom(width, height) {
  let zoom = 1;
  while (zoom < 8 && width * (zoom + 1) <= window.innerWidth * 0.9 && height * (zoom + 1) <= window.innerHeight * 0.9) {
    ++zoom;
  }
  return zoom;
}
