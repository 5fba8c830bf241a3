// What the tests of the web page share: the site served on 127.0.0.1, Debian's Chromium driven by Playwright
// (never a browser of Playwright's own), a page that counts its console errors, the programs started from
// the page as a visitor starts them, the canvas read back, control.ini taken down and put in through the
// page's own buttons, and the same program run natively on the headless display, whose captures the canvas
// is compared with.

import { spawnSync } from 'node:child_process';
import { accessSync, constants, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serve } from '../../web/serve.mjs';

export const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const SITE = process.env.W16_WEB_SITE || join(ROOT, 'out/web');
// The native build whose programs give the headless captures (scripts/test builds build/debug first).
export const NATIVE = process.env.W16_NATIVE_BUILD || join(ROOT, 'build/debug');
// Generous bounds: a loaded machine slows Chromium, never the virtual clock.
export const PATIENCE_MS = 30000;

// The machine's network is closed and the tests need none of Chromium's own services.
const CHROMIUM_FLAGS = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--disable-quic'];

function chromiumPath() {
  if (process.env.W16_CHROMIUM) return process.env.W16_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      try {
        accessSync(join(dir, name), constants.X_OK);
        return join(dir, name);
      } catch {
        // not here
      }
    }
  }
  throw new Error('no chromium on the PATH (Debian package chromium; or set W16_CHROMIUM)');
}

export async function launch() {
  const server = await serve(SITE);
  const browser = await chromium.launch({ executablePath: chromiumPath(), args: CHROMIUM_FLAGS });
  return {
    browser,
    url: (query = '') => `http://127.0.0.1:${server.address().port}/${query}`,
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
    },
  };
}

// A page of a context of its own (its own IndexedDB), loaded, with its console errors and uncaught errors
// collected in page.errors.
export async function openPage(site, { query = '', width = 1280, height = 1000 } = {}) {
  const context = await site.browser.newContext({ viewport: { width, height }, acceptDownloads: true });
  const page = await context.newPage();
  page.setDefaultTimeout(PATIENCE_MS);
  page.errors = [];
  page.on('console', (m) => { if (m.type() === 'error') page.errors.push(m.text()); });
  page.on('pageerror', (e) => page.errors.push(String(e)));
  await page.goto(site.url(query));
  await page.waitForFunction(() => document.body.dataset.ready === 'true');
  return page;
}

// Starts `name` ('tovara', 'kunura') from the page: mode 'saver' (テスト) or 'configure' (設定).
export async function start(page, name, mode) {
  await page.selectOption('#saver', name);
  await page.click(mode === 'saver' ? '#test' : '#setup');
  await page.waitForFunction((m) => document.body.dataset.running === m, mode);
}

export async function running(page) {
  return page.evaluate(() => document.body.dataset.running);
}

// Waits for the running program to end and the page to be back; the program's exit status.
export async function ended(page) {
  await page.waitForFunction(() => document.body.dataset.running === '' && document.body.dataset.exit !== undefined);
  return Number(await page.evaluate(() => document.body.dataset.exit));
}

// With the virtual clock (?clock=virtual): lets `ms` pass, and waits until the program waits for more.
export async function give(page, ms) {
  await page.evaluate(async (t) => {
    window.w16test.give(t);
    await window.w16test.idle();
  }, ms);
}

export async function idle(page) {
  await page.evaluate(() => window.w16test.idle());
}

// The canvas's pixels: { width, height, rgba }.
export async function canvas(page) {
  const { width, height, data } = await page.evaluate(() => {
    const c = document.getElementById('screen');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode(...d.subarray(i, i + 0x8000));
    return { width: c.width, height: c.height, data: btoa(s) };
  });
  return { width, height, rgba: Buffer.from(data, 'base64') };
}

// With W16_WEB_LOOKS=DIR set, writes the picture to DIR/NAME.ppm, for looking at what a test compared.
export function keepLook(name, image) {
  const dir = process.env.W16_WEB_LOOKS;
  if (!dir) return;
  const rgb = Buffer.alloc(image.width * image.height * 3);
  for (let i = 0, o = 0; i < image.rgba.length; i += 4, o += 3) image.rgba.copy(rgb, o, i, i + 3);
  writeFileSync(join(dir, `${name.replace(/[^\w-]/g, '_')}.ppm`),
    Buffer.concat([Buffer.from(`P6\n${image.width} ${image.height}\n255\n`), rgb]));
}

// How many pixels of the picture are not black.
export function inkedPixels(image) {
  let n = 0;
  for (let i = 0; i < image.rgba.length; i += 4) if (image.rgba[i] | image.rgba[i + 1] | image.rgba[i + 2]) ++n;
  return n;
}

// control.ini as the page downloads it; null when it says none is stored.
export async function downloadIni(page) {
  const download = page.waitForEvent('download', { timeout: 5000 }).catch(() => null);
  await page.click('#download');
  const file = await download;
  await page.waitForFunction(() => !document.getElementById('download').disabled);
  return file ? readFileSync(await file.path()) : null;
}

// control.ini as the browser holds it now, read through the page's own module (while a program runs, when the
// page's buttons are not usable); null when none is stored.
export async function storedIni(page) {
  const data = await page.evaluate(async () => {
    const bytes = await (await import('./settings.js')).readControlIni();
    return bytes ? btoa(Array.from(bytes, (b) => String.fromCharCode(b)).join('')) : null;
  });
  return data === null ? null : Buffer.from(data, 'base64');
}

export async function uploadIni(page, bytes, name = 'control.ini') {
  await page.setInputFiles('#upload-file', { name, mimeType: 'application/octet-stream', buffer: Buffer.from(bytes) });
  await page.waitForFunction(() => !document.getElementById('upload').disabled &&
    document.getElementById('status').textContent !== '');
  return page.textContent('#status');
}

// A 24-bit BMP of the headless display's capture as { width, height, rgba }.
export function readBmp(bytes) {
  const offset = bytes.readUInt32LE(10);
  const width = bytes.readInt32LE(18);
  const height = bytes.readInt32LE(22);
  if (bytes.readUInt16LE(28) !== 24 || height <= 0) throw new Error('not a bottom-up 24-bit BMP');
  const stride = Math.ceil((width * 3) / 4) * 4;
  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y) {
    const row = offset + (height - 1 - y) * stride;
    for (let x = 0; x < width; ++x) {
      const o = (y * width + x) * 4;
      rgba[o] = bytes[row + x * 3 + 2];
      rgba[o + 1] = bytes[row + x * 3 + 1];
      rgba[o + 2] = bytes[row + x * 3];
      rgba[o + 3] = 0xff;
    }
  }
  return { width, height, rgba };
}

// The pixels at which two pictures differ, and the first of them; null when they are the same byte for byte.
export function difference(a, b) {
  if (a.width !== b.width || a.height !== b.height) return `sizes ${a.width}x${a.height} and ${b.width}x${b.height}`;
  let count = 0;
  let first = null;
  for (let i = 0; i < a.rgba.length; i += 4) {
    if (a.rgba.readUInt32BE(i) !== b.rgba.readUInt32BE(i)) {
      if (!first) first = { x: (i / 4) % a.width, y: Math.floor(i / 4 / a.width) };
      ++count;
    }
  }
  return count ? `${count} pixels differ, the first at ${first.x},${first.y}` : null;
}

// Runs `program` (tovara, kunura) natively on the headless display with `args`, the script's `lines` (each
// "capture NAME" writes NAME.bmp), `ini` as control.ini and `env` added to its environment; answers the
// captures by name, the exit status and what it said on stderr.
export function headless(program, args, lines, { screen = '640x480', ini = null, env = {} } = {}) {
  const folder = mkdtempSync(join(tmpdir(), 'w16-web-headless-'));
  try {
    if (ini) writeFileSync(join(folder, 'control.ini'), ini);
    const names = [];
    const script = lines.map((line) => {
      const m = /^capture (\S+)$/.exec(line);
      if (!m) return line;
      names.push(m[1]);
      return `capture ${join(folder, `${m[1]}.bmp`)}`;
    });
    writeFileSync(join(folder, 'script'), `${script.join('\n')}\n`);
    const binary = join(NATIVE, 'savers', program, program);
    const result = spawnSync(binary, args, {
      env: { PATH: process.env.PATH, HOME: folder, W16_DISPLAY: 'headless', W16_SCREEN: screen, W16_WINDIR: folder,
        W16_SCRIPT: join(folder, 'script'), XDG_RUNTIME_DIR: folder, ...env },
      timeout: PATIENCE_MS,
      encoding: 'utf8',
    });
    if (result.error) throw result.error;
    const captures = {};
    for (const name of names) captures[name] = readBmp(readFileSync(join(folder, `${name}.bmp`)));
    return { status: result.status, stderr: result.stderr, captures };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// control.ini's text in code page 932, from lines written in ASCII and \xHH escapes of the code page's bytes.
export function cp932(text) {
  return Buffer.from(text.replace(/\\x([0-9A-Fa-f]{2})/g, (_, h) => String.fromCharCode(parseInt(h, 16))), 'latin1');
}
