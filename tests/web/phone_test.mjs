// The page in Debian's chromium, as a phone would show it: at each phone size it loads the
// page, claims the calendar, goes to a round with taps, picks a card, runs, jumps and fires with
// the on-screen controls, hides the page, reloads and finds the save kept. Then one autoplayed
// round measures the frame rate. Any console error, page error or blank canvas fails it; the
// times are figures against their budgets.
//   node tests/web/phone_test.mjs [build-web] [captures folder]
// Prints the figures (download size, load times, frame rate) and "N passed, N failed".
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const root = path.resolve(process.argv[2] || 'build-web');
const captures = path.resolve(process.argv[3] || 'out/web');
const roundSeconds = Number(process.env.STICKDUEL_FPS_SECONDS || 60);
fs.mkdirSync(captures, { recursive: true });

const phones = [
  { name: '844x390@3', viewport: { width: 844, height: 390 }, deviceScaleFactor: 3 },
  { name: '740x360@2', viewport: { width: 740, height: 360 }, deviceScaleFactor: 2 },
];
const budgets = { downloadGzipBytes: 5 * 1000 * 1000, loadMs: 3000, fps: 55 };

// ---------------------------------------------------------------- a static server, gzip as a host would send it

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const gzipped = new Map();
let sentBytes = 0;
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
  const file = path.join(root, name);
  if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404);
    res.end();
    return;
  }
  if (!gzipped.has(file)) gzipped.set(file, zlib.gzipSync(fs.readFileSync(file), { level: 9 }));
  const body = gzipped.get(file);
  sentBytes += body.length;
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Content-Encoding': 'gzip',
    'Content-Length': body.length, 'Cache-Control': 'no-store' });
  res.end(body);
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const base = `http://127.0.0.1:${server.address().port}/index.html`;

// ---------------------------------------------------------------- checks

let passed = 0, failed = 0;
const figures = {};
function check(ok, what) {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  return ok;
}

// Times depend on the machine and what else it runs: they are reported against their budgets,
// never failed on (the download size, which does not vary, is a check).
const budgetLines = [];
function budget(met, what) {
  budgetLines.push(`budget ${met ? 'met   ' : 'missed'} ${what}`);
}

// A PNG screenshot's pixels (8-bit RGB or RGBA, not interlaced: what chromium writes).
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[data[9]];
      if (data[8] !== 8 || !channels || data[12] !== 0) throw new Error('unexpected PNG format');
    } else if (type === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? out[y * stride + x - channels] : 0, b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * stride + x] = v & 255;
    }
  }
  return { width, height, channels, pixels: out };
}

// Distinct colours on a 40x20 grid of samples: a blank or one-colour canvas has one or two.
function colours(png) {
  const seen = new Set();
  for (let gy = 0; gy < 20; gy++)
    for (let gx = 0; gx < 40; gx++) {
      const x = Math.floor(((gx + 0.5) * png.width) / 40), y = Math.floor(((gy + 0.5) * png.height) / 20);
      const i = (y * png.width + x) * png.channels;
      seen.add((png.pixels[i] << 16) | (png.pixels[i + 1] << 8) | png.pixels[i + 2]);
    }
  return seen.size;
}

// ---------------------------------------------------------------- the game's state, and touches

const probe = (page) => page.evaluate(() => (window.Module && Module.calledRun ? JSON.parse(Module.UTF8ToString(Module._stickduel_probe())) : {}));
const widget = (state, suffix) => (state.widgets || []).find((w) => w.path.endsWith(suffix) && w.enabled);
const human = (state) => ((state.match || {}).fighters || []).find((f) => !f.AI);

async function waitFor(page, what, test, timeoutMs = 30000) {
  const start = Date.now();
  for (;;) {
    const state = await probe(page);
    const found = test(state);
    if (found) return found;
    if (Date.now() - start > timeoutMs) throw new Error(`timed out waiting for ${what} (scene "${state.scene}")`);
    await page.waitForTimeout(50);
  }
}

class Finger {
  constructor(page) {
    this.page = page;
  }
  async init() {
    this.cdp = await this.page.context().newCDPSession(this.page);
  }
  centre(w) {
    return { x: w.page[0] + w.page[2] / 2, y: w.page[1] + w.page[3] / 2 };
  }
  async down(w) {
    const p = this.centre(w);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: p.x, y: p.y, id: 1 }] });
  }
  async up() {
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  async tap(w, holdMs = 80) {
    await this.down(w);
    await this.page.waitForTimeout(holdMs);
    await this.up();
  }
}

async function capture(page, name) {
  const file = path.join(captures, `${name}.png`);
  const shot = await page.screenshot({ path: file });
  const n = colours(decodePng(shot));
  check(n > 8, `${name}: the canvas shows a picture (${n} colours sampled)`);
}

async function newPage(browser, phone, errors) {
  const context = await browser.newContext({ viewport: phone.viewport, deviceScaleFactor: phone.deviceScaleFactor,
    isMobile: true, hasTouch: true });
  const page = await context.newPage();
  page.on('console', (msg) => {
    if (msg.type() === 'error') errors.push(`console: ${msg.text()}`);
  });
  page.on('pageerror', (err) => errors.push(`page error: ${err.message}`));
  return { context, page };
}

async function phoneRun(browser, phone) {
  const errors = [];
  const { context, page } = await newPage(browser, phone, errors);
  const finger = new Finger(page);
  await finger.init();
  const tag = phone.name;
  try {
    sentBytes = 0;
    await page.goto(`${base}?date=2026-12-24&seed=3`);
    const firstFrameMs = await page.evaluate(async () => {
      while (!(window.Module && Module.stickduelPage && Module.stickduelPage.startedAt)) await new Promise((r) => setTimeout(r, 10));
      return Module.stickduelPage.startedAt;
    });
    const claim = await waitFor(page, 'the calendar', (s) => widget(s, 'PanelDailyReward/ClaimButton'));
    const menuMs = await page.evaluate(() => performance.now());
    figures[`${tag} downloaded (gzip bytes)`] = sentBytes;
    figures[`${tag} game running (ms)`] = Math.round(firstFrameMs);
    figures[`${tag} calendar up (ms)`] = Math.round(menuMs);
    check(sentBytes <= budgets.downloadGzipBytes, `${tag}: downloads ${(sentBytes / 1e6).toFixed(2)} MB gzip (budget 5 MB)`);
    budget(firstFrameMs <= budgets.loadMs, `${tag}: the game runs ${Math.round(firstFrameMs)} ms after the address is opened (budget ${budgets.loadMs} ms)`);
    budget(menuMs <= budgets.loadMs, `${tag}: the calendar takes taps ${Math.round(menuMs)} ms after it (budget ${budgets.loadMs} ms; the game's own loading screen is about 2.9 s of it)`);
    await capture(page, `${tag}-1-calendar`);

    const audioState = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    const silentBefore = await audioState();
    await finger.tap(claim);
    await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running', null, { timeout: 3000 }).catch(() => {});
    // Headless chromium lets sound start without a gesture whatever the flags say, so only the
    // state after the tap is checked here.
    check((await audioState()) === 'running', `${tag}: sound plays after the first tap (${silentBefore} -> ${await audioState()})`);
    const claimed = await waitFor(page, 'the claimed reward', (s) => (s.store && s.store['DailyReward'] && String(s.store['DailyReward'].value).startsWith('2026:12:24') ? s : null));
    const gold = claimed.store['金币'].value;
    check(gold > 0, `${tag}: the calendar's gold was claimed (${gold})`);
    // The prize shows a while, then goes by itself: a slow frame may let it go before it is tapped.
    const prize = await waitFor(page, 'the prize or the menu', (s) => widget(s, 'PanelDailyReward/RewardPanel/ContinueButton') || widget(s, 'PanelMenu/PlayButton'));
    if (prize.path.endsWith('ContinueButton')) await finger.tap(prize);
    const menu = await waitFor(page, 'the menu', (s) => widget(s, 'PanelMenu/PlayButton'));
    await page.waitForTimeout(400);
    await capture(page, `${tag}-2-menu`);

    await finger.tap(menu);
    await finger.tap(await waitFor(page, 'the loadout', (s) => widget(s, 'PanelCharacter/PlayButton')));
    await waitFor(page, 'the round', (s) => s.scene === 'game');
    const pick = await waitFor(page, 'the card pick', (s) => widget(s, 'PanelSelectCard/Cards/Card0/PickButton'));
    await page.waitForTimeout(300);
    await capture(page, `${tag}-3-cardpick`);
    await finger.tap(pick);
    await finger.tap(await waitFor(page, 'the continue button', (s) => widget(s, 'PanelSelectCard/ContinueButton')));

    // The on-screen controls: run right, jump, fire.
    const right = await waitFor(page, 'the controls', (s) => human(s) && human(s).isPlaying && widget(s, '/Right') && s);
    const before = human(right);
    await finger.down(widget(right, '/Right'));
    await page.waitForTimeout(700);
    await finger.up();
    const ran = human(await probe(page));
    check(ran && ran.position[0] > before.position[0] + 0.5, `${tag}: Right ran the fighter from x=${before.position[0].toFixed(2)} to ${ran && ran.position[0].toFixed(2)}`);
    const standing = await waitFor(page, 'the fighter standing', (s) => (human(s) && human(s).isGrounded ? s : null), 5000);
    const y0 = human(standing).position[1];
    await finger.down(widget(standing, '/Jump'));
    let top = y0;
    for (let i = 0; i < 8; i++) {
      await page.waitForTimeout(40);
      const h = human(await probe(page));
      if (h) top = Math.max(top, h.position[1]);
    }
    await finger.up();
    check(top > y0 + 0.3, `${tag}: Jump lifted the fighter from y=${y0.toFixed(2)} to ${top.toFixed(2)}`);
    const armed = await probe(page);
    const ammo0 = (human(armed).weapon || {}).ammo;
    await finger.tap(widget(armed, '/Attack'), 150);
    await page.waitForTimeout(100);
    const ammo1 = (human(await probe(page)).weapon || {}).ammo;
    check(ammo1 < ammo0, `${tag}: Attack fired (ammo ${ammo0} -> ${ammo1})`);
    await capture(page, `${tag}-4-round`);

    // Hidden: the save is handed to IndexedDB at once.
    const persisted = await page.evaluate(() => Module.stickduelPage.persisted);
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.waitForFunction((n) => Module.stickduelPage.persisted > n, persisted, { timeout: 5000 }).catch(() => {});
    check((await page.evaluate(() => Module.stickduelPage.persisted)) > persisted, `${tag}: hiding the page kept the save`);
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'suspended', null, { timeout: 3000 }).catch(() => {});
    check((await audioState()) === 'suspended', `${tag}: hiding the page stops the sound`);
    const hiddenAt = (await probe(page)).time;
    await page.waitForTimeout(500);
    const hiddenLater = (await probe(page)).time;
    check(hiddenLater === hiddenAt, `${tag}: the game stands still while the page is hidden (${hiddenAt} -> ${hiddenLater})`);

    await page.reload();
    const reloaded = await waitFor(page, 'the menu after a reload', (s) => (s.scene === 'menu' && widget(s, 'PanelMenu/PlayButton') ? s : null));
    check(String(reloaded.store['DailyReward'].value).startsWith('2026:12:24') && reloaded.store['金币'].value === gold,
      `${tag}: after a reload the claim is kept (gold ${reloaded.store['金币'].value})`);
    check(!widget(reloaded, 'PanelDailyReward/ClaimButton'), `${tag}: after a reload the calendar is not offered again`);
    await capture(page, `${tag}-5-reloaded`);
  } catch (err) {
    check(false, `${tag}: ${err.message}`);
    await page.screenshot({ path: path.join(captures, `${tag}-failed.png`) }).catch(() => {});
  }
  check(errors.length === 0, `${tag}: no console or page errors${errors.length ? ':\n  ' + errors.join('\n  ') : ''}`);
  await context.close().catch(() => {});
}

// One autoplayed round: requestAnimationFrame intervals over roundSeconds.
async function frameRate(browser, phone) {
  const errors = [];
  const { context, page } = await newPage(browser, phone, errors);
  try {
    await page.goto(`${base}?autoplay=1&seed=3&date=2026-12-24`);
    await waitFor(page, 'the autoplayed round', (s) => s.scene === 'game' && human(s) && human(s).isPlaying, 60000);
    const r = await page.evaluate(async (seconds) => {
      const times = [];
      await new Promise((done) => {
        const step = (t) => {
          times.push(t);
          if (t - times[0] < seconds * 1000) requestAnimationFrame(step);
          else done();
        };
        requestAnimationFrame(step);
      });
      const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
      return { fps: (gaps.length * 1000) / (times[times.length - 1] - times[0]), p95: gaps[Math.floor(gaps.length * 0.95)], worst: gaps[gaps.length - 1] };
    }, roundSeconds);
    figures[`${phone.name} autoplay fps over ${roundSeconds} s`] = Number(r.fps.toFixed(1));
    figures[`${phone.name} autoplay 95th percentile frame (ms)`] = Number(r.p95.toFixed(1));
    figures[`${phone.name} autoplay worst frame (ms)`] = Number(r.worst.toFixed(1));
    budget(r.fps >= budgets.fps, `${phone.name}: autoplayed round at ${r.fps.toFixed(1)} frames a second (budget >= ${budgets.fps})`);
    await capture(page, `${phone.name}-6-autoplay`);
  } catch (err) {
    check(false, `${phone.name} autoplay: ${err.message}`);
  }
  check(errors.length === 0, `${phone.name} autoplay: no console or page errors${errors.length ? ':\n  ' + errors.join('\n  ') : ''}`);
  await context.close().catch(() => {});
}

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--ignore-gpu-blocklist', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
});
try {
  for (const phone of phones) await phoneRun(browser, phone);
  await frameRate(browser, phones[0]);
} finally {
  await browser.close();
  server.close();
}
for (const [k, v] of Object.entries(figures)) console.log(`figure: ${k}: ${v}`);
for (const line of budgetLines) console.log(line);
fs.writeFileSync(path.join(captures, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
