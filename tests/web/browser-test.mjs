// The page in a real browser: Debian's chromium, headless, driven through its
// DevTools protocol. It loads the page from a local server, taps the start
// button, plays a minute of the live room with taps, hides the tab for two
// hours of the time service's clock and shows it again (offline earnings),
// reloads and checks that the progress is still there, takes the save out of
// the browser's IndexedDB and checks it with agency-save. A screenshot is
// saved at every step. Any console error or uncaught exception fails the run.
//
//   node tests/web/browser-test.mjs --page build-web/page --save-tool build/bin/agency-save
//       [--out DIR] [--chromium PATH] [--goals]
//
// It prints the page's figures: the first visit's download, the seconds to
// an interactive title on the first and on a cached visit, and the frame
// times in the live room. With --goals (tools/web-measure) they are judged
// against the goals too: at most 40 MB, 3 s, and a frame's work within a
// 60 Hz frame.
//
// Exit status 0 when every check held, 1 when one failed, 77 when there is no
// built page or DevTools client (tools/web build was not run) and CI is not set.

import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../../tools/web-server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
};
const pageDir = path.resolve(option('--page', path.join(root, 'build-web', 'page')));
const saveTool = path.resolve(option('--save-tool', path.join(root, 'build', 'bin', 'agency-save')));
const outDir = path.resolve(option('--out', path.join(root, 'build', 'web-test')));
const judgeGoals = args.includes('--goals');
const chromium = option('--chromium', process.env.CHROMIUM || 'chromium');

// The design screen; the page letterboxes it into the tab.
const DESIGN = { w: 640, h: 1136 };
const TAB = { w: 450, h: 800 };

if (!existsSync(path.join(pageDir, 'agency.wasm'))) {
  console.log(`web test: no built page in ${pageDir} (tools/web build makes it)`);
  process.exit(process.env.CI === 'true' ? 1 : 77);
}
// The DevTools client comes from tests/web's lockfile (npm ci, which tools/web build runs).
let CDP;
try {
  CDP = (await import('chrome-remote-interface')).default;
} catch {
  console.log('web test: no chrome-remote-interface under tests/web (tools/web build installs it)');
  process.exit(process.env.CI === 'true' ? 1 : 77);
}
mkdirSync(outDir, { recursive: true });

const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok)
    failures.push(what);
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const server = await startServer({ root: pageDir, port: 0 });
const profile = mkdtempSync(path.join(os.tmpdir(), 'agency-web-profile-'));
const flags = [
  // Port 0: chromium picks a free one and writes it into the profile.
  '--headless=new', '--remote-debugging-port=0', '--remote-debugging-address=127.0.0.1',
  `--user-data-dir=${profile}`, `--window-size=${TAB.w},${TAB.h}`, '--no-first-run', '--no-default-browser-check',
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
  '--disable-features=Translate,MediaRouter', '--mute-audio', '--disable-gpu', '--enable-unsafe-swiftshader',
  // A hidden tab's timers keep their pace, so the test's own waits hold.
  '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
];
// Chromium's sandbox refuses to start as root; a player's browser keeps it.
if (process.getuid && process.getuid() === 0)
  flags.push('--no-sandbox');
const browser = spawn(chromium, [...flags, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'] });
let browserLog = '';
browser.stderr.on('data', (chunk) => { browserLog += chunk; });

let client;
let debugPort = 0;
async function connect() {
  const portFile = path.join(profile, 'DevToolsActivePort');
  for (let i = 0; i < 200; i++) {
    try {
      debugPort = Number(readFileSync(portFile, 'utf8').split('\n')[0]);
      const targets = await CDP.List({ host: '127.0.0.1', port: debugPort });
      const page = targets.find((t) => t.type === 'page');
      if (page)
        return page;
    } catch {
      // not listening yet
    }
    if (browser.exitCode !== null)
      break;
    await sleep(100);
  }
  throw new Error('chromium did not open its DevTools port:\n' + browserLog.slice(-2000));
}

// Drives one tab: its console and exceptions are watched, it is phone-shaped (portrait, touch).
async function attach(target) {
  client = await CDP({ host: '127.0.0.1', port: debugPort, target });
  const { Page, Runtime, Log, Network, Emulation } = client;
  Runtime.consoleAPICalled(({ type, args: values }) => {
    const text = values.map((v) => (v.value !== undefined ? String(v.value) : v.description || '')).join(' ');
    consoleLines.push(`${type}: ${text}`);
    if (type === 'error' || type === 'assert')
      consoleErrors.push(text);
  });
  Runtime.exceptionThrown(({ exceptionDetails }) => {
    consoleErrors.push('uncaught: ' + (exceptionDetails.exception?.description || exceptionDetails.text));
  });
  Log.entryAdded(({ entry }) => {
    consoleLines.push(`log ${entry.level}: ${entry.text}`);
    if (entry.level === 'error')
      consoleErrors.push(`${entry.source}: ${entry.text} ${entry.url || ''}`);
  });
  await Promise.all([Page.enable(), Runtime.enable(), Log.enable(), Network.enable()]);
  await Emulation.setDeviceMetricsOverride({ width: TAB.w, height: TAB.h, deviceScaleFactor: 1, mobile: true });
  await Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 2 });
}

const consoleErrors = [];
const consoleLines = [];
let shot = 0;

async function status() {
  const { result } = await client.Runtime.evaluate({
    expression: 'window.agency ? JSON.stringify(window.agency.status()) : "{}"', returnByValue: true });
  return JSON.parse(result.value || '{}');
}

async function waitFor(what, test, seconds) {
  const until = Date.now() + seconds * 1000;
  let last = {};
  while (Date.now() < until) {
    last = await status();
    if (test(last))
      return last;
    await sleep(100);
  }
  throw new Error(`${what}: not within ${seconds} s; the page said ${JSON.stringify(last)}`);
}

async function screenshot(name) {
  const { data } = await client.Page.captureScreenshot({ format: 'png' });
  const file = path.join(outDir, `${String(++shot).padStart(2, '0')}-${name}.png`);
  writeFileSync(file, Buffer.from(data, 'base64'));
  console.log(`screenshot: ${file}`);
}

// Design coordinates to the tab's CSS pixels, through the same letterbox as the game's.
function toTab(x, y) {
  const scale = Math.min(TAB.w / DESIGN.w, TAB.h / DESIGN.h);
  const left = Math.floor((TAB.w - DESIGN.w * scale) / 2);
  const top = Math.floor((TAB.h - DESIGN.h * scale) / 2);
  return { x: left + x * scale, y: top + y * scale };
}

async function tap(x, y) {
  const p = toTab(x, y);
  const point = [{ x: p.x, y: p.y, id: 1 }];
  await client.Input.dispatchTouchEvent({ type: 'touchStart', touchPoints: point });
  await sleep(50);
  await client.Input.dispatchTouchEvent({ type: 'touchEnd', touchPoints: [] });
}

async function click(x, y) {
  const p = toTab(x, y);
  const at = { x: p.x, y: p.y, button: 'left', clickCount: 1 };
  await client.Input.dispatchMouseEvent({ type: 'mousePressed', ...at });
  await sleep(50);
  await client.Input.dispatchMouseEvent({ type: 'mouseReleased', ...at });
}

// A hidden tab as a player makes one: another tab comes to the front, then this one again.
let otherTab = null;
async function setHidden(hidden) {
  if (hidden) {
    const { targetId } = await client.Target.createTarget({ url: 'about:blank' });
    otherTab = targetId;
    await client.Target.activateTarget({ targetId });
  } else if (otherTab) {
    await client.Target.closeTarget({ targetId: otherTab });
    otherTab = null;
    const { targetInfos } = await client.Target.getTargets();
    const self = targetInfos.find((t) => t.type === 'page' && t.url.includes('index.html'));
    if (self)
      await client.Target.activateTarget({ targetId: self.targetId });
  }
}

async function visibility() {
  const { result } = await client.Runtime.evaluate({ expression: 'document.visibilityState', returnByValue: true });
  return result.value;
}

// The save as IndexedDB holds it (what a new visit would read), base64.
async function saveFromStorage() {
  const { result, exceptionDetails } = await client.Runtime.evaluate({
    awaitPromise: true,
    returnByValue: true,
    expression: `new Promise((resolve, reject) => {
      const open = indexedDB.open('/data');
      open.onerror = () => reject(String(open.error));
      open.onsuccess = () => {
        const db = open.result;
        const get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get('/data/save.bytes');
        get.onerror = () => reject(String(get.error));
        get.onsuccess = () => {
          const entry = get.result;
          if (!entry || !entry.contents) return resolve('');
          let text = '';
          const bytes = new Uint8Array(entry.contents);
          for (let i = 0; i < bytes.length; i += 0x8000)
            text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
          resolve(btoa(text));
        };
      };
    })`,
  });
  if (exceptionDetails)
    throw new Error('reading IndexedDB: ' + JSON.stringify(exceptionDetails));
  return Buffer.from(result.value || '', 'base64');
}

async function loadPage(url) {
  const began = Date.now();
  await client.Page.navigate({ url });
  const ready = await waitFor('the title takes taps', (s) => s.interactive || s.failed, 60);
  if (ready.failed)
    throw new Error('the game did not start: ' + ready.failed);
  return (Date.now() - began) / 1000;
}

let exitCode = 0;
try {
  await attach(await connect());

  const pageUrl = `${server.url}index.html?time=/time`;

  // First visit: everything downloads.
  const firstBytes = server.stats.bytesSent;
  const firstSeconds = await loadPage(pageUrl);
  const firstDownload = server.stats.bytesSent - firstBytes;
  console.log(`first visit: title interactive after ${firstSeconds.toFixed(2)} s, ${(firstDownload / 1e6).toFixed(1)} MB sent`);
  await sleep(500);
  await screenshot('title');
  let s = await status();
  check(!s.loadedSave, 'a first visit starts a new game');

  // The start button (开始游戏), then the live room's tab in the bottom bar. Browsers hold
  // sound back until the first tap; then it plays.
  const sound = async () => (await client.Runtime.evaluate({ returnByValue: true,
    expression: 'Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"' })).result.value;
  const soundBefore = await sound();
  await tap(320, 868);
  await sleep(2000);
  const soundAfter = await sound();
  check(soundBefore !== 'running' && soundAfter === 'running',
    `the sound starts with the first tap (${soundBefore} -> ${soundAfter})`);
  await screenshot('office');
  await click(70, 1075);
  await sleep(2000);
  await screenshot('live-room');

  // A minute of the live room: taps over the danmaku lanes, clear of the buttons.
  const began = Date.now();
  let taps = 0;
  while (Date.now() - began < 60000) {
    const i = taps++;
    await tap(120 + ((i * 53) % 360), 380 + ((i * 37) % 300));
    await sleep(150);
  }
  await screenshot('after-a-minute');
  const played = await status();
  console.log(`after a minute: ${JSON.stringify(played)}`);
  check(played.frames > 1000, `the game ran on the browser's frames (${played.frames} frames)`);

  // A minute of play moved the game's wall-clock timers on (a new game starts them full).
  check(played.shopRefreshLeft < 1800 - 50 && played.danmakuRefreshLeft < 600 - 50,
    `a minute of play counted the refresh timers down (shop ${played.shopRefreshLeft} s, live room ${played.danmakuRefreshLeft} s)`);

  // Away for about two hours of the time service's clock, then back: the offline step runs
  // again for the time away and moves every timer on by it.
  const AWAY = 7000;
  await setHidden(true);
  await sleep(300);
  check(await visibility() === 'hidden', 'the tab is hidden behind another one');
  const hidden = await waitFor('the hidden tab saved', (x) => x.savesWritten > played.savesWritten, 10);
  await fetch(`${server.url}time/advance?seconds=${AWAY}`, { method: 'POST' });
  await setHidden(false);
  await sleep(300);
  check(await visibility() === 'visible', 'the tab is shown again');
  const back = await waitFor('the offline step ran again', (x) => x.absences >= 1 && x.offlineDone, 20);
  await sleep(1000);
  await screenshot('back-after-two-hours');
  console.log(`back after two hours: ${JSON.stringify(back)}`);
  const mod = (a, n) => ((a % n) + n) % n;
  // The shop's timer after `away` seconds: what was left, less the time away, within its period.
  const expectedShop = mod(hidden.shopRefreshLeft - AWAY, 1800);
  check(Math.abs(back.shopRefreshLeft - expectedShop) <= 15,
    `the shop timer moved on by the time away (${hidden.shopRefreshLeft} s -> ${back.shopRefreshLeft} s, about ${expectedShop} s expected)`);
  check(back.views >= hidden.views, 'nothing was lost while away');

  // The progress reaches IndexedDB, then a reload reads it back.
  const before = await waitFor('the last save is in the browser storage',
    (x) => x.persisted > 0 && !x.persisting && x.savesWritten === back.savesWritten, 20);
  const savedBytes = await saveFromStorage();
  check(savedBytes.length > 1000, `IndexedDB holds the save (${savedBytes.length} bytes)`);

  const cachedBytes = server.stats.bytesSent;
  const cachedSeconds = await loadPage(pageUrl);
  const cachedDownload = server.stats.bytesSent - cachedBytes;
  console.log(`cached visit: title interactive after ${cachedSeconds.toFixed(2)} s, ${(cachedDownload / 1e3).toFixed(1)} kB sent`);
  await sleep(500);
  await screenshot('reloaded-title');
  s = await status();
  check(s.loadedSave, 'the reloaded page loaded the save');
  check(s.views >= before.views && s.subscribers >= before.subscribers && s.exp >= before.exp,
    `the currencies are still there after the reload (views ${before.views} -> ${s.views})`);
  check(s.shopRefreshLeft <= before.shopRefreshLeft && s.shopRefreshLeft >= before.shopRefreshLeft - 30,
    `the timers go on from the saved ones after the reload (shop ${before.shopRefreshLeft} s -> ${s.shopRefreshLeft} s)`);
  await tap(320, 868);
  await sleep(2000);
  await screenshot('reloaded-office');

  // The save from the browser's storage passes the save tool's check.
  const checkSave = async (name) => {
    const saveFile = path.join(outDir, `${name}.bytes`);
    writeFileSync(saveFile, await saveFromStorage());
    const checked = spawnSync(saveTool, ['check', saveFile, '--tables', path.join(root, 'content', 'tables')],
      { encoding: 'utf8' });
    console.log((checked.stdout || '') + (checked.stderr || ''));
    return checked.status === 0;
  };
  check(await checkSave('save-from-browser'), 'agency-save check passes the save taken out of IndexedDB');

  // The tab dies while a save is being handed to IndexedDB: the next visit finds a whole save,
  // the one before or the new one.
  await client.Runtime.evaluate({ expression: 'Module._agency_web_hidden(); window.agency.persist();' });
  // The crashed tab never answers the crash itself.
  client.Page.crash().catch(() => {});
  await sleep(1000);
  await client.close().catch(() => {});
  const fresh = await CDP.New({ host: '127.0.0.1', port: debugPort, url: 'about:blank' });
  await attach(fresh);
  await loadPage(pageUrl);
  s = await status();
  await screenshot('after-a-crash-mid-save');
  check(s.loadedSave && !s.failed, 'a tab that died mid-save leaves a save the next visit loads');
  check(await checkSave('save-after-crash'), 'agency-save check passes the save left by the tab that died');

  const frames = `live room frames: work ${played.frameWorkMsAvg.toFixed(2)} ms on average, ` +
    `${played.frameWorkMsWorst.toFixed(2)} ms at worst, ${played.frameGapMsAvg.toFixed(2)} ms between frames ` +
    `(renderer ${played.renderer})`;
  console.log(`figures: first visit ${(firstDownload / 1e6).toFixed(1)} MB, ${firstSeconds.toFixed(2)} s to the title; ` +
    `cached visit ${(cachedDownload / 1e3).toFixed(1)} kB, ${cachedSeconds.toFixed(2)} s; ${frames}`);
  if (judgeGoals) {
    check(firstDownload <= 40e6, `goal: the first visit downloads at most 40 MB (${(firstDownload / 1e6).toFixed(1)} MB)`);
    check(cachedSeconds <= 3, `goal: a cached visit's title takes taps within 3 s (${cachedSeconds.toFixed(2)} s)`);
    check(played.frameWorkMsAvg <= 1000 / 60, `goal: a live room frame's work fits a 60 Hz frame (${played.frameWorkMsAvg.toFixed(2)} ms)`);
  }
} catch (error) {
  console.log(`FAILED: ${error.stack || error}`);
  failures.push(String(error));
} finally {
  writeFileSync(path.join(outDir, 'console.txt'), consoleLines.join('\n') + '\n');
  check(consoleErrors.length === 0, `no console error (${consoleErrors.length}: ${consoleErrors.slice(0, 5).join(' | ')})`);
  if (client)
    await client.close().catch(() => {});
  browser.kill('SIGTERM');
  await new Promise((resolve) => (browser.exitCode !== null ? resolve() : browser.once('exit', resolve)));
  await server.close();
  try {
    rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  } catch {
    // a browser helper still closing; the folder is in the system's temporary space
  }
  exitCode = failures.length ? 1 : 0;
  console.log(`${failures.length === 0 ? 'web test passed' : 'web test FAILED: ' + failures.join('; ')}`);
}
process.exit(exitCode);
