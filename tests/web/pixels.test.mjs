// The canvas with the page's virtual clock (?clock=virtual) against the headless display's capture of the
// same program after the same time and input, byte for byte: the same system code, the same platform layer,
// the same pixels. Each step is given to both: time (`wait`), a key or typed text (through Chromium's own
// input events on the page; a script's on the headless display), and a look (`capture`).

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  canvas, cp932, difference, ended, give, headless, idle, inkedPixels, keepLook, launch, openPage, start, uploadIni,
} from './support.mjs';

let site;
before(async () => { site = await launch(); });
after(async () => { await site.close(); });

const WIDTH = 640;
const HEIGHT = 480;

// [ScreenSaver.Tovara] 伝言機能=1: the message between the lanes.
const TOVARA_MESSAGE = cp932('[ScreenSaver.Tovara]\r\n\\x93\\x60\\x8c\\xbe\\x8b\\x40\\x94\\x5c=1\r\n');
// [ScreenSaver.Kunura] あたまかず=20
const KUNURA_20 = cp932('[ScreenSaver.Kunura]\r\n\\x82\\xa0\\x82\\xbd\\x82\\xdc\\x82\\xa9\\x82\\xb8=20\r\n');
// A protected TOVARA with the password "password" stored ([スクリーン セーバー] パスワード=, encoded).
const TOVARA_PROTECTED = cp932('[ScreenSaver.Tovara]\r\nPWProtected=1\r\n' +
  '[\\x83\\x58\\x83\\x4E\\x83\\x8A\\x81\\x5B\\x83\\x93\\x20\\x83\\x5A\\x81\\x5B\\x83\\x6F\\x81\\x5B]\r\n' +
  '\\x83\\x70\\x83\\x58\\x83\\x8F\\x81\\x5B\\x83\\x68=\\xC2\\x41\\x59\\x58\\x53\\x4F\\x52\\xD1\r\n');

// Runs `steps` on the page and headless; every look must match. Steps: { wait: ms }, { key: [page, script] },
// { type: text }, { look: name }. Answers the program's exit status on the page, after `end` (a final step
// that ends it, or none: the page's close).
function whitePixels(image, top, bottom) {
  let n = 0;
  for (let i = top * image.width * 4; i < bottom * image.width * 4; i += 4) {
    if (image.rgba[i] === 255 && image.rgba[i + 1] === 255 && image.rgba[i + 2] === 255) ++n;
  }
  return n;
}

async function compare(program, mode, ini, steps) {
  const page = await openPage(site, { query: '?clock=virtual', width: WIDTH, height: HEIGHT });
  if (ini) await uploadIni(page, ini);
  await start(page, program, mode);
  await idle(page);
  const looks = [];
  for (const step of steps) {
    if (step.wait !== undefined) {
      await give(page, step.wait);
    } else if (step.key) {
      await page.keyboard.press(step.key[0]);
      await idle(page);
    } else if (step.type) {
      await page.keyboard.type(step.type);
      await idle(page);
    } else if (step.look) {
      looks.push({ name: step.look, image: await canvas(page) });
    }
  }
  const script = steps.map((s) => (s.wait !== undefined ? `wait ${s.wait}` : s.key ? `key ${s.key[1]}`
    : s.type ? `type ${s.type}` : `capture ${s.look}`));
  const native = headless(program, [mode === 'saver' ? '/s' : '/c'], [...script, 'quit'],
    { screen: `${WIDTH}x${HEIGHT}`, ini });
  assert.equal(native.stderr, '', 'the headless run says nothing');
  for (const { name, image } of looks) {
    keepLook(`${program}-${mode}-${name}`, image);
    assert.equal(difference(image, native.captures[name]), null, `${program} ${mode}: ${name}`);
  }
  assert.deepEqual(page.errors, []);
  return { page, looks };
}

test('TOVARA with its message, after 69 steps and after 128, the message in another gap', async () => {
  const { page, looks } = await compare('tovara', 'saver', TOVARA_MESSAGE,
    [{ wait: 69 * 200 }, { look: 'early' }, { wait: 59 * 200 }, { look: 'later' }]);
  // The message's gaps are centred on the lines at one to four fifths of the height, between the lanes.
  const gapsShowing = (image) => [1, 2, 3, 4].filter((k) => {
    const centre = (k * HEIGHT) / 5;
    return whitePixels(image, centre - 8, centre + 8) > 100;
  });
  assert.deepEqual(gapsShowing(looks[0].image), [3]);
  assert.deepEqual(gapsShowing(looks[1].image), [1]);
  await page.keyboard.press('Space');
  assert.equal(await ended(page), 0);
});

test('KUNURA with 20 figures, after 25 steps and after 80', async () => {
  const { page, looks } = await compare('kunura', 'saver', KUNURA_20,
    [{ wait: 25 * 200 }, { look: 'early' }, { wait: 55 * 200 }, { look: 'later' }]);
  assert.ok(inkedPixels(looks[1].image) > 1000, 'the figures show');
  await page.keyboard.press('Space');
  assert.equal(await ended(page), 0);
});

test('the configuration dialogs, as they come up and with a value typed', async () => {
  for (const program of ['tovara', 'kunura']) {
    const { page, looks } = await compare(program, 'configure', null,
      [{ wait: 500 }, { look: 'shown' }, { type: '75' }, { key: ['Tab', 'TAB'] }, { wait: 300 }, { look: 'typed' }]);
    assert.notEqual(difference(looks[0].image, looks[1].image), null, 'the typed value shows');
    await page.keyboard.press('Escape');
    assert.equal(await ended(page), 1);
  }
});

test('a protected saver: the prompt, a wrong password and its notice, then the right one', async () => {
  const { page, looks } = await compare('tovara', 'saver', TOVARA_PROTECTED, [
    { wait: 1000 }, { key: ['KeyA', 'A'] }, { wait: 100 }, { look: 'prompt' },
    { type: 'wrong' }, { key: ['Enter', 'RETURN'] }, { wait: 100 }, { look: 'notice' },
    { key: ['Enter', 'RETURN'] }, { wait: 400 }, { look: 'again' },
    { key: ['Space', 'SPACE'] }, { type: 'PassWord' }, { wait: 100 }, { look: 'typed' },
  ]);
  const look = (name) => looks.find((l) => l.name === name).image;
  assert.notEqual(difference(look('prompt'), look('notice')), null, 'the notice shows over the prompt');
  assert.notEqual(difference(look('again'), look('notice')), null, 'both have gone');
  assert.equal(await page.evaluate(() => document.body.dataset.running), 'saver', 'the saver runs on');
  await page.keyboard.press('Enter');
  assert.equal(await ended(page), 0, 'the right password ends it');
});

test('help in the change-password dialog', async () => {
  // Alt+R protects, Alt+S opens the change-password dialog, F1 its help from control.hlp beside it.
  const { page } = await compare('tovara', 'configure', null, [
    { wait: 300 }, { key: ['Alt+KeyR', 'alt+R'] }, { key: ['Alt+KeyS', 'alt+S'] }, { wait: 300 },
    { key: ['F1', 'F1'] }, { wait: 300 }, { look: 'help' },
  ]);
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
  assert.equal(await ended(page), 1);
});

