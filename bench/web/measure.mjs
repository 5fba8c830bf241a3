// What a saver costs in the web page: each saver in headless Chromium (Debian's, as the tests drive it), at
// each screen size, at its default settings (KUNURA with 20 figures). Prints a Markdown table:
//
//   page load ms         navigation to the page's load event (a fresh context: nothing cached)
//   first frame ms       from the click on テスト, made as soon as the page has loaded, to the first pixels the
//                        program sends the canvas (its performance mark); both the median of STARTS starts
//   CPU ms/s             over SECONDS_EACH seconds of a running saver, after 2 s to settle: the renderer
//                        process of the page (the program and the page's script), the GPU process, the
//                        browser process and all of Chromium's processes, from Chromium's own count
//                        (SystemInfo.getProcessInfo)
//   script ms/s          then, over 5 s more, from a sampled profile of the page's main thread: the time spent
//                        in the page's script and the program's WebAssembly, apart from Chromium's own work
//                        for the page (its style, layout, paint and compositing of the canvas)
//   wake-ups/s           the renderer's voluntary context switches (/proc/PID/status)
//   memory MB            the renderer's peak resident size at the end, and the sum of all processes' resident
//                        sizes (their shared pages counted in each)
//
// A first row gives the page alone, loaded and left without a program: the floor of the others.
//
//   node bench/web/measure.mjs [WxH ...]     (default 1280x720 1920x1080; out/web must be built)

import { readFileSync } from 'node:fs';

import { cp932, launch, openPage, start, uploadIni } from '../../tests/web/support.mjs';

const seconds = Number(process.env.SECONDS_EACH || 20);
const PROFILE_SECONDS = 5;
const starts = Number(process.env.STARTS || 5);
const sizes = process.argv.slice(2).length ? process.argv.slice(2) : ['1280x720', '1920x1080'];
// [ScreenSaver.Kunura] あたまかず=20
const KUNURA_20 = cp932('[ScreenSaver.Kunura]\r\n\\x82\\xa0\\x82\\xbd\\x82\\xdc\\x82\\xa9\\x82\\xb8=20\r\n');

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];

function procStatus(pid) {
  try {
    const text = readFileSync(`/proc/${pid}/status`, 'utf8');
    const field = (name) => Number((new RegExp(`^${name}:\\s+(\\d+)`, 'm').exec(text) || [])[1] || 0);
    return { switches: field('voluntary_ctxt_switches'), hwmKb: field('VmHWM'), rssKb: field('VmRSS') };
  } catch {
    return { switches: 0, hwmKb: 0, rssKb: 0 };
  }
}

async function processes(cdp) {
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  return processInfo;
}

async function prepare(site, program, width, height) {
  const page = await openPage(site, { width, height });
  if (program === 'kunura') await uploadIni(page, KUNURA_20);
  return page;
}

async function firstFrame(site, program, width, height) {
  const page = await prepare(site, program, width, height);
  await page.reload({ waitUntil: 'load' });
  const loaded = await page.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventEnd);
  const clicked = await page.evaluate(() => performance.now());
  await start(page, program, 'saver');
  await page.waitForFunction(() => performance.getEntriesByName('w16-first-frame').length === 1);
  const frame = await page.evaluate(() => performance.getEntriesByName('w16-first-frame')[0].startTime);
  await page.keyboard.press('Escape');
  await page.context().close();
  return { loaded, frame: frame - clicked };
}

// With `program` null: the page alone, loaded and left with no program running, the floor of the others.
async function running(site, program, width, height) {
  const page = program ? await prepare(site, program, width, height) : await openPage(site, { width, height });
  const cdp = await site.browser.newBrowserCDPSession();
  if (program) await start(page, program, 'saver');
  await page.waitForTimeout(2000);
  const renderers = (await processes(cdp)).filter((p) => p.type === 'renderer').map((p) => p.id);
  const before = await processes(cdp);
  const switchesBefore = renderers.reduce((n, pid) => n + procStatus(pid).switches, 0);
  await page.waitForTimeout(seconds * 1000);
  const after = await processes(cdp);
  const switchesAfter = renderers.reduce((n, pid) => n + procStatus(pid).switches, 0);
  const cpu = (type) => {
    let ms = 0;
    for (const p of after) {
      if (type && p.type !== type) continue;
      const b = before.find((q) => q.id === p.id);
      ms += (p.cpuTime - (b ? b.cpuTime : 0)) * 1000;
    }
    return ms / seconds;
  };
  // Then, not counted above, a sampled profile of the page's main thread: the time in the page's script and
  // the program itself, apart from Chromium's own work for the page (style, layout, paint) and idleness.
  const profiler = await page.context().newCDPSession(page);
  await profiler.send('Profiler.enable');
  await profiler.send('Profiler.setSamplingInterval', { interval: 200 });
  await profiler.send('Profiler.start');
  await page.waitForTimeout(PROFILE_SECONDS * 1000);
  const { profile } = await profiler.send('Profiler.stop');
  const nodes = new Map(profile.nodes.map((n) => [n.id, n.callFrame.functionName]));
  let scriptUs = 0;
  profile.samples.forEach((id, i) => {
    const name = nodes.get(id);
    const chromiums = ['(idle)', '(program)', '(garbage collector)', '(root)'];
    if (!chromiums.includes(name)) scriptUs += profile.timeDeltas[i] || 0;
  });
  await profiler.detach();
  const result = {
    script: scriptUs / 1000 / PROFILE_SECONDS,
    renderer: cpu('renderer'), gpu: cpu('GPU'), browser: cpu('browser'), all: cpu(null),
    wakeups: (switchesAfter - switchesBefore) / seconds,
    peakMb: Math.max(...renderers.map((pid) => procStatus(pid).hwmKb)) / 1024,
    allMb: after.reduce((n, p) => n + procStatus(p.id).rssKb, 0) / 1024,
  };
  if (program) await page.keyboard.press('Escape');
  await cdp.detach();
  await page.context().close();
  return result;
}

const site = await launch();
const rows = [];
for (const size of sizes) {
  const [width, height] = size.split('x').map(Number);
  console.error(`measure.mjs: the page alone at ${size}: ${seconds} s`);
  const floor = await running(site, null, width, height);
  rows.push(`| the page, no program running | ${width} × ${height} | - | - | ${floor.renderer.toFixed(2)} | ` +
    `${floor.script.toFixed(2)} | ` +
    `${floor.gpu.toFixed(2)} | ${floor.browser.toFixed(2)} | ${floor.all.toFixed(2)} | ${floor.wakeups.toFixed(1)} | ` +
    `${floor.peakMb.toFixed(1)} | ${floor.allMb.toFixed(1)} |`);
  for (const program of ['tovara', 'kunura']) {
    console.error(`measure.mjs: ${program} at ${size}: ${starts} starts, then ${seconds} s running`);
    const frames = [];
    for (let i = 0; i < starts; ++i) frames.push(await firstFrame(site, program, width, height));
    const r = await running(site, program, width, height);
    rows.push(`| \`${program} /s\`${program === 'kunura' ? ', 20 figures' : ''} | ${width} × ${height} | ` +
      `${median(frames.map((f) => f.loaded)).toFixed(0)} | ${median(frames.map((f) => f.frame)).toFixed(0)} | ` +
      `${r.renderer.toFixed(2)} | ${r.script.toFixed(2)} | ${r.gpu.toFixed(2)} | ${r.browser.toFixed(2)} | ` +
      `${r.all.toFixed(2)} | ` +
      `${r.wakeups.toFixed(1)} | ${r.peakMb.toFixed(1)} | ${r.allMb.toFixed(1)} |`);
  }
}
await site.close();
const load = readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
console.log(`\nThe savers in headless Chromium, ${seconds} s each (load average ${load}):\n`);
console.log('| program | screen | page load ms | first frame ms | renderer CPU ms/s | script ms/s | GPU ms/s | ' +
  'browser ms/s | all CPU ms/s | wake-ups/s | renderer peak MB | all MB |');
console.log('| --- | --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |');
for (const row of rows) console.log(row);
