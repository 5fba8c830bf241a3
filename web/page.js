// The page: the choice of saver, and the buttons that start it as the platform's desktop did (テスト: the
// saver over the whole page, full screen where the browser allows it; 設定: its configuration on a desktop
// in the page), and the settings file taken down or put in. One program runs at a time; while it runs the
// page waits, and when it ends the page is as it was.

import { ProgramRun } from './program.js';
import { MAX_UPLOAD_BYTES, readControlIni, writeControlIni } from './settings.js';

const $ = (id) => document.getElementById(id);
const panel = $('panel');
const status = $('status');
const elements = { stage: $('stage'), canvas: $('screen'), caption: $('caption'), keys: $('keys'), close: $('close') };
const controls = [$('saver'), $('test'), $('setup'), $('download'), $('upload')];

// ?clock=virtual: the test hook's virtual clock (window.w16test), never on otherwise.
const virtualClock = new URLSearchParams(location.search).get('clock') === 'virtual';

let running = null;
let pointer = null;  // the pointer's last known place, in client coordinates
let help = null;

const modules = {};
async function programModule(name) {
  if (!modules[name]) modules[name] = import(`./${name}.js`).then((m) => m.default);
  return modules[name];
}

function say(text) {
  status.textContent = text;
}

function report(line) {
  console.warn(line);
  say(line);
}

function setBusy(busy) {
  for (const c of controls) c.disabled = busy;
  document.body.dataset.running = busy ? running?.options.mode || 'busy' : '';
}

async function loadHelp() {
  if (help) return help;
  try {
    const response = await fetch('control.hlp');
    if (response.ok) help = new Uint8Array(await response.arrayBuffer());
  } catch {
    // The programs say themselves that help could not start.
  }
  return help;
}

async function start(mode) {
  if (running) return;
  const name = $('saver').value;
  const stage = elements.stage;
  stage.classList.toggle('saver', mode === 'saver');
  elements.caption.textContent = '';
  elements.canvas.style.cursor = 'default';
  stage.hidden = false;
  panel.inert = true;
  // Full screen needs the click that asked for it: the request goes first, the program after it has settled.
  let fullscreen = null;
  if (mode === 'saver' && stage.requestFullscreen) fullscreen = stage.requestFullscreen().catch(() => {});
  const ended = (status, why) => finish(run, status, why);
  const run = new ProgramRun(elements, { name, mode, virtualClock, cursor: pointer, report, ended });
  running = run;
  delete document.body.dataset.exit;
  setBusy(true);
  say('');
  try {
    const [createModule, helpBytes] = await Promise.all([programModule(name), loadHelp(), fullscreen]);
    await run.start(createModule, helpBytes);
  } catch (error) {
    console.error(error);
    run.end(-1, String(error));
  }
}

function finish(run, status, why) {
  if (running !== run) return;
  running = null;
  elements.stage.hidden = true;
  panel.inert = false;
  setBusy(false);
  if (why) say(`プログラムが異常終了しました: ${why}`);
  // The focus goes back to the button that started the program once full screen has been left, which
  // takes the focus with it.
  const back = () => {
    (run.options.mode === 'saver' ? $('test') : $('setup')).focus();
    document.body.dataset.exit = String(status);
  };
  if (document.fullscreenElement) {
    document.exitFullscreen().catch(() => {}).finally(back);
  } else {
    back();
  }
}

async function download() {
  setBusy(true);
  try {
    const bytes = await readControlIni();
    if (!bytes) {
      say('保存された設定はまだありません。');
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = 'control.ini';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    say(`control.ini (${bytes.length} バイト) をダウンロードしました。`);
  } catch (error) {
    say(`保存された設定を読めませんでした: ${error.message || error}`);
  } finally {
    setBusy(false);
  }
}

async function upload(file) {
  if (file.size > MAX_UPLOAD_BYTES) {
    say(`${file.name} は大きすぎます (${file.size} バイト、${MAX_UPLOAD_BYTES} バイトまで)。` +
      '設定は変わっていません。');
    return;
  }
  setBusy(true);
  say('');
  try {
    const bytes = new Uint8Array(await file.arrayBuffer());
    await writeControlIni(bytes);
    say(`${file.name} (${bytes.length} バイト) を control.ini として保存しました。`);
  } catch (error) {
    say(`control.ini を保存できませんでした: ${error.message || error}。` +
      '設定は変わっていません。');
  } finally {
    setBusy(false);
  }
}

// A program that ends throws its exit status out of the browser's wake-up of its last wait.
window.addEventListener('unhandledrejection', (e) => {
  if (e.reason && e.reason.name === 'ExitStatus') e.preventDefault();
});
document.addEventListener('pointermove', (e) => { pointer = { x: e.clientX, y: e.clientY }; }, true);
document.addEventListener('pointerdown', (e) => { pointer = { x: e.clientX, y: e.clientY }; }, true);

$('test').addEventListener('click', () => start('saver'));
$('setup').addEventListener('click', () => start('configure'));
$('download').addEventListener('click', () => download());
$('upload').addEventListener('click', () => $('upload-file').click());
$('upload-file').addEventListener('change', (e) => {
  const file = e.target.files[0];
  e.target.value = '';
  if (file) upload(file);
});

if (virtualClock) {
  window.w16test = {
    give: (ms) => running?.give(ms),
    idle: () => (running ? running.idle() : Promise.resolve()),
  };
}
document.body.dataset.ready = 'true';
