// The page as a visitor uses it, on the real clock: it loads cleanly, each saver shows its figures and ends
// on the platform's rules, a configuration stores into control.ini in the browser, one password guards both
// savers, and control.ini goes in and out byte for byte.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  PATIENCE_MS, canvas, cp932, difference, downloadIni, ended, give, headless, idle, inkedPixels, launch, openPage,
  running, start, storedIni, uploadIni,
} from './support.mjs';

let site;
before(async () => { site = await launch(); });
after(async () => { await site.close(); });

// Waits until the canvas shows something other than black.
async function figuresShow(page) {
  const until = Date.now() + PATIENCE_MS;
  while (Date.now() < until) {
    const inked = inkedPixels(await canvas(page));
    if (inked > 0) return inked;
    await page.waitForTimeout(100);
  }
  return 0;
}

// The page as it was before a program ran: the stage gone, the panel usable, full screen left.
async function pageAsItWas(page, focused) {
  assert.deepEqual(await page.evaluate(() => ({
    stage: document.getElementById('stage').hidden,
    inert: document.getElementById('panel').inert,
    disabled: [...document.querySelectorAll('#panel button, #panel select')].some((c) => c.disabled),
    fullscreen: document.fullscreenElement !== null,
    focus: document.activeElement.id,
  })), { stage: true, inert: false, disabled: false, fullscreen: false, focus: focused });
}

test('the page loads with no console error, offers both savers and fetches nothing from elsewhere', async () => {
  const page = await openPage(site);
  const requests = [];
  page.context().on('request', (r) => requests.push(r.url()));
  await page.reload();
  assert.deepEqual(await page.$$eval('#saver option', (o) => o.map((x) => [x.value, x.textContent])),
    [['tovara', 'トヴァラ'], ['kunura', 'クヌラ']]);
  await start(page, 'kunura', 'saver');
  await page.keyboard.press('x');
  assert.equal(await ended(page), 0);
  assert.deepEqual(page.errors, []);
  const origin = new URL(site.url()).origin;
  assert.ok(requests.length > 5, requests.join(' '));
  assert.deepEqual(requests.filter((u) => new URL(u).origin !== origin), []);
  await page.context().close();
});

test('each saver covers the page full screen and its first frames show its figures', async () => {
  for (const program of ['tovara', 'kunura']) {
    const page = await openPage(site, { width: 800, height: 600 });
    await start(page, program, 'saver');
    assert.ok(await figuresShow(page) > 0, `${program}: figures`);
    assert.deepEqual(await page.evaluate(() => [document.fullscreenElement?.id, document.getElementById('screen').width,
      document.getElementById('screen').style.cursor]), ['stage', 800, 'none']);
    assert.ok(await page.evaluate(() => performance.getEntriesByName('w16-first-frame').length === 1));
    // Full screen left as the browser leaves it on Esc: the saver runs on over the page, to its own end.
    await page.evaluate(() => document.exitFullscreen());
    await page.waitForTimeout(300);
    assert.equal(await running(page), 'saver');
    assert.equal(await page.evaluate(() => document.getElementById('stage').hidden), false);
    await page.keyboard.press('x');
    assert.equal(await ended(page), 0);
    await pageAsItWas(page, 'test');
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
});

test('a running saver ends on a key, a button, the wheel or a move of more than 3 pixels, not on less', async () => {
  const endings = {
    'a key': (page) => page.keyboard.press('Shift'),
    'a button': (page) => page.mouse.click(400, 300, { button: 'right' }),
    'the wheel': (page) => page.mouse.wheel(0, 100),
    'a move of 2 across and 2 down': (page, x, y) => page.mouse.move(x + 2, y + 2),
  };
  for (const [ending, act] of Object.entries(endings)) {
    const page = await openPage(site, { width: 800, height: 600 });
    await start(page, 'tovara', 'saver');
    const box = await page.locator('#test').boundingBox();
    const x = Math.floor(box.x + box.width / 2), y = Math.floor(box.y + box.height / 2);
    // Where the pointer clicked テスト is where the saver counts from: 1 across and 2 down is 3, no move.
    await page.mouse.move(x + 1, y + 2);
    await page.waitForTimeout(400);
    assert.equal(await running(page), 'saver', `${ending}: a move of 3 pixels leaves it running`);
    await act(page, x, y);
    assert.equal(await ended(page), 0, ending);
    await pageAsItWas(page, 'test');
    await page.context().close();
  }
});

test('the configuration\'s desktop shows at the largest whole zoom within nine tenths of the page', async () => {
  for (const [width, height, zoom] of [[1280, 1000, 1], [1600, 1200, 2], [2560, 1600, 3], [700, 500, 1]]) {
    const page = await openPage(site, { width, height });
    await start(page, 'tovara', 'configure');
    await page.waitForFunction(() => performance.getEntriesByName('w16-first-frame').length === 1);
    assert.deepEqual(await page.evaluate(() => {
      const c = document.getElementById('screen');
      return [c.width, c.height, c.style.width, c.style.height];
    }), [640, 480, `${640 * zoom}px`, `${480 * zoom}px`], `${width} x ${height}`);
    await page.keyboard.press('Escape');
    assert.equal(await ended(page), 1);
    await page.context().close();
  }
});

test("a configuration's typed value and OK are in control.ini after a reload; its close box stores none", async () => {
  const page = await openPage(site);
  assert.equal(await downloadIni(page), null, 'nothing stored yet');
  assert.match(await page.textContent('#status'), /保存された設定はまだありません/);
  await start(page, 'kunura', 'configure');
  await page.waitForTimeout(300);
  // The first field, the interval, comes up selected: typing replaces it. Alt+A goes to the count of figures.
  await page.keyboard.type('350');
  await page.keyboard.press('Alt+KeyA');
  await page.keyboard.type('7');
  await page.keyboard.press('Enter');
  assert.equal(await ended(page), 1);
  await pageAsItWas(page, 'setup');
  await page.reload();
  const ini = (await downloadIni(page)).toString('latin1');
  assert.match(ini, /^\[ScreenSaver\.Kunura\]$/m);
  assert.ok(ini.includes(cp932('\\x83\\x58\\x83\\x73\\x81\\x5b\\x83\\x68=350').toString('latin1')), ini);
  assert.ok(ini.includes(cp932('\\x82\\xa0\\x82\\xbd\\x82\\xdc\\x82\\xa9\\x82\\xb8=7').toString('latin1')), ini);
  // The desktop's close box ends a configuration as Cancel does: nothing stored.
  await start(page, 'kunura', 'configure');
  await page.keyboard.type('999');
  await page.click('#close');
  assert.equal(await ended(page), 1);
  assert.equal((await downloadIni(page)).toString('latin1'), ini);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("a password set in TOVARA's configuration guards KUNURA", async () => {
  const page = await openPage(site, { width: 800, height: 600 });
  // TOVARA: protection on (Alt+R), the change-password dialog (Alt+S), the new password twice, OK, OK.
  await start(page, 'tovara', 'configure');
  await page.waitForTimeout(300);
  await page.keyboard.press('Alt+KeyR');
  await page.keyboard.press('Alt+KeyS');
  await page.waitForTimeout(300);
  await page.keyboard.type('kiyome');
  await page.keyboard.press('Tab');
  await page.keyboard.type('kiyome');
  await page.keyboard.press('Enter');
  await page.waitForTimeout(300);
  await page.keyboard.press('Enter');
  assert.equal(await ended(page), 1);
  // KUNURA: its own protection on.
  await start(page, 'kunura', 'configure');
  await page.waitForTimeout(300);
  await page.keyboard.press('Alt+KeyR');
  await page.keyboard.press('Enter');
  assert.equal(await ended(page), 1);
  await start(page, 'kunura', 'saver');
  for (const [typed, ends] of [['tovara', false], ['KIYOME', true]]) {
    await page.keyboard.press('Space');
    await page.waitForTimeout(300);
    await page.keyboard.type(typed);
    await page.keyboard.press('Enter');
    if (ends) break;
    await page.waitForTimeout(300);
    await page.keyboard.press('Enter');  // the notice
    await page.waitForTimeout(300);
    assert.equal(await running(page), 'saver', 'a wrong password leaves it running');
  }
  assert.equal(await ended(page), 0, 'the password, in any letter case, ends it');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('Japanese typed through the input method reaches the message in code page 932', async () => {
  const page = await openPage(site);
  await start(page, 'tovara', 'configure');
  await page.waitForTimeout(300);
  await page.keyboard.press('Alt+KeyD');  // the message on, the focus to its field
  await page.keyboard.press('Tab');
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.imeSetComposition', { text: 'きよめ', selectionStart: 3, selectionEnd: 3 });
  await cdp.send('Input.insertText', { text: '清め' });
  await page.waitForTimeout(200);
  await page.keyboard.press('Enter');
  assert.equal(await ended(page), 1);
  const ini = (await downloadIni(page)).toString('latin1');
  // 伝言文=清め, 伝言機能=1
  assert.ok(ini.includes(cp932('\\x93\\x60\\x8c\\xbe\\x95\\xb6=\\x90\\xb4\\x82\\xdf').toString('latin1')), ini);
  assert.ok(ini.includes(cp932('\\x93\\x60\\x8c\\xbe\\x8b\\x40\\x94\\x5c=1').toString('latin1')), ini);
  await page.context().close();
});

// A control.ini written on the desktop, with its own sections, comments and line endings, and damaged ones.
const FILES = {
  'a desktop file': cp932('; mine\r\n[Other]\r\nkey=value\r\n\r\n[ScreenSaver.Tovara]\r\n' +
    '\\x83\\x58\\x83\\x73\\x81\\x5b\\x83\\x68=500\r\nPWProtected=0\r\n'),
  'NUL bytes and no last line end':
    Buffer.from('[ScreenSaver.Tovara]\0\n\0\0x=\0\n[ScreenSaver.Kunura\n\xff\xfe', 'latin1'),
  'bytes that are no text at all': Buffer.from(Array.from({ length: 3000 }, (_, i) => (i * 37 + 11) % 256)),
};

test('control.ini goes up and down byte for byte; a damaged one gets the defaults and keeps its bytes', async () => {
  for (const [what, bytes] of Object.entries(FILES)) {
    const page = await openPage(site, { query: '?clock=virtual', width: 800, height: 600 });
    assert.match(await uploadIni(page, bytes), /control\.ini として保存しました/, what);
    assert.deepEqual(await downloadIni(page), bytes, `${what}: down as it went up`);
    await start(page, 'tovara', 'configure');
    await idle(page);
    await give(page, 500);
    const shown = await canvas(page);
    // The configuration shows what the desktop's program shows with the same file.
    const native = headless('tovara', ['/c'], ['wait 500', 'capture shown', 'quit'], { ini: bytes });
    assert.equal(difference(shown, native.captures.shown), null, what);
    await page.keyboard.press('Escape');
    await idle(page);
    assert.equal(await ended(page), 1);
    await page.reload();
    assert.deepEqual(await downloadIni(page), bytes, `${what}: kept through a configuration and a reload`);
    await page.context().close();
  }
  // The damaged files show the defaults, as no file at all does.
  const none = headless('tovara', ['/c'], ['wait 500', 'capture shown', 'quit']);
  const damaged = headless('tovara', ['/c'], ['wait 500', 'capture shown', 'quit'],
    { ini: FILES['bytes that are no text at all'] });
  assert.equal(difference(none.captures.shown, damaged.captures.shown), null);
});

test('a store the browser refuses fails as a failed write does on the desktop; OK stores once taken', async () => {
  const page = await openPage(site, { query: '?clock=virtual', width: 640, height: 480 });
  await uploadIni(page, FILES['a desktop file']);
  await start(page, 'tovara', 'configure');
  await idle(page);
  await give(page, 500);
  // From now on the browser refuses to store anything, as it does when its quota is used up.
  await page.evaluate(() => {
    window.put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = () => { throw new DOMException('the quota is used up', 'QuotaExceededError'); };
  });
  await page.keyboard.press('Enter');
  await idle(page);
  await give(page, 300);
  const refused = await canvas(page);
  const native = headless('tovara', ['/c'], ['wait 500', 'key RETURN', 'wait 300', 'capture refused', 'quit'],
    { ini: FILES['a desktop file'], env: { W16_FAIL: 'WritePrivateProfileString' } });
  assert.equal(difference(refused, native.captures.refused), null, 'the box that says the settings were not stored');
  assert.equal(await running(page), 'configure', 'the dialog stays');
  await page.evaluate(() => { IDBObjectStore.prototype.put = window.put; });
  assert.deepEqual(await storedIni(page), FILES['a desktop file'], 'the stored file is as it was');
  await page.keyboard.press('Enter');  // the box
  await idle(page);
  await page.keyboard.press('Enter');  // OK again
  assert.equal(await ended(page), 1);
  const ini = (await downloadIni(page)).toString('latin1');
  assert.ok(ini.startsWith(FILES['a desktop file'].toString('latin1').split('[ScreenSaver.Tovara]')[0]), ini);
  assert.match(ini, /PWProtected=0/);
  assert.ok(ini.includes(cp932('\\x93\\x60\\x8c\\xbe\\x8b\\x40\\x94\\x5c=0').toString('latin1')), ini);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a program that cannot be loaded is said so, and the page is as it was', async () => {
  const page = await openPage(site);
  await page.route('**/kunura.wasm', (route) => route.fulfill({ status: 404, body: 'gone' }));
  await page.selectOption('#saver', 'kunura');
  await page.click('#test');
  assert.equal(await ended(page), -1);
  assert.match(await page.textContent('#status'), /プログラムが異常終了しました/);
  await pageAsItWas(page, 'test');
  await page.context().close();
});

test('a file too large to be a control.ini is refused and the stored one stays', async () => {
  const page = await openPage(site);
  await uploadIni(page, FILES['a desktop file']);
  const status = await uploadIni(page, Buffer.alloc(16 * 1024 * 1024 + 1, 0x41), 'huge.ini');
  assert.match(status, /huge\.ini は大きすぎます/);
  assert.deepEqual(await downloadIni(page), FILES['a desktop file']);
  await page.context().close();
});
