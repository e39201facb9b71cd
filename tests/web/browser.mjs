// Opens the web build in headless Chromium and plays a plan of touches on it, the way a child's
// finger would: the packed site is served from 127.0.0.1 by scripts/web-serve (as a host serves
// it: its headers, its compressed copies), touches go in through the DevTools protocol, and the
// game's log comes back from the browser's console.
//
//   node --experimental-websocket browser.mjs SITE_DIR OUT_DIR PLAN.json
//
// PLAN.json: {"width": W, "height": H, ["ratio": DEVICE_PIXEL_RATIO, "mobile": true,] "start": "the log line (after its time) to wait for",
//             "steps": [STEP, ...], "end": seconds, VISIT OPTIONS}
//   or {"width": W, "height": H, "visits": [VISIT, ...]}: one page load after another in the
//   same browser (its caches and its service worker kept), each VISIT {"start", "steps", "end"}
//   with these VISIT OPTIONS:
//     "offline": true       the server is stopped before this visit (it stays stopped)
//     "clear_http_cache": true   the browser's HTTP cache emptied first (as if its copies had
//                           all expired), the service worker's cache kept
//     "throttle": [MBIT_PER_S, LATENCY_MS]   the network slowed to that, for this visit, until
//                           its start line ("keep_throttle": true: to its end)
//     "wait_offline": true  at the end, wait (a minute at most) until the page's offline copy
//                           is installed, and record how it ended
//     "installable": true   at the end, record what the browser finds against installing the
//                           page ("installability_errors") and in its manifest ("manifest_errors")
//     "url": "PATH?QUERY"   the page to open (default index.html?trace&seed=1&ads=off)
//     "serve": "SITE_DIR"   the server (re)started on the same address with this site first
//     "via_blank": true     the browser leaves the page for about:blank first (no page of the
//                           site left open: a waiting service worker takes over)
//     "probe": "EXPR"       at the end, this JavaScript (awaited) is evaluated in the page and
//                           its value recorded as "probe"
// STEP: {"at": S, "tap": [X, Y]} | {"at": S, "drag": [X0, Y0, X1, Y1, SECONDS, HOLD]} (moves
//       about every 1/60 s, then holds still HOLD seconds before lifting) |
//       {"at": S, "context": "lose"|"restore"} (the WebGL context lost, or given back) |
//       {"at": S, "mark": NAME} ... {"at": S2, "measure": NAME} (the frames in between: count,
//       rate, work, the longest, canvas pixels; recorded under "measures" NAME) |
//       {"at": S, "screenshot": "NAME.png"} | {"at": S, "record": NAME, "eval": "EXPR"} (the
//       JavaScript's value, awaited, recorded under "records" NAME) | {"at": S, "audio": "NAME"} (the audio context's
//       state, recorded under NAME once it runs or after half a second) | {"at": S, "viewport": [W, H]} (the window resized, as a
//       tablet turned or a browser's bars gone)
// S are game seconds, like a driver script's: each step waits until the game's clock (which the
// page keeps after every frame) reaches S, however far a busy machine or a long frame has put
// it behind the wall's, or until the game has ended. Writes OUT_DIR/browser.log (the console,
// one line each, "error: " before console errors; browser-N.log for visit N from 1), the
// screenshots, and OUT_DIR/figures.json (the first visit's figures, and all under "visits").

import { spawn } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

const [siteDir, outDir, planFile] = process.argv.slice(2);
if (!siteDir || !outDir || !planFile) {
  console.error('usage: node --experimental-websocket browser.mjs SITE_DIR OUT_DIR PLAN.json');
  process.exit(2);
}
if (typeof WebSocket !== 'function') {
  console.error('browser.mjs: this node has no WebSocket (node 20 needs --experimental-websocket)');
  process.exit(2);
}
const plan = JSON.parse(readFileSync(planFile, 'utf8'));
const visits = plan.visits || [plan];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// --- the site, served from 127.0.0.1 on a free port, by the server scripts/web --serve runs
const serveScript = join(dirname(fileURLToPath(import.meta.url)), '../../scripts/web-serve');
let server = null;
async function startServer(dir, port) {
  server = spawn('python3', [serveScript, dir, '--port', String(port)], { stdio: ['ignore', 'pipe', 'pipe'] });
  let out = '';
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('web-serve did not start in 20 s:\n' + out)), 20000);
    const read = (d) => {
      out += d;
      const m = /^serving (http:\/\/127\.0\.0\.1:[0-9]+)\//m.exec(out);
      if (m) {
        clearTimeout(timer);
        resolve(m[1]);
      }
    };
    server.stdout.on('data', read);
    server.stderr.on('data', read);
    server.on('exit', (code) => reject(new Error(`web-serve exited (${code}):\n${out}`)));
  });
}
async function stopServer() {
  if (!server) return;
  const gone = new Promise((r) => server.once('exit', r));
  server.kill();
  server = null;
  await gone;
}
let origin;
try {
  origin = await startServer(siteDir, 0);
} catch (e) {
  console.error('browser.mjs: ' + e.message);
  process.exit(1);
}

// --- Chromium, headless, software WebGL
const chromium = spawn(process.env.CHROMIUM || 'chromium', [
  '--headless=new', '--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
  '--remote-debugging-port=0', `--user-data-dir=${join(outDir, 'profile')}`, '--no-first-run',
  '--no-default-browser-check', `--window-size=${plan.width},${plan.height}`, 'about:blank',
], { stdio: ['ignore', 'ignore', 'pipe'] });
let chromiumErr = '';
const devtools = await new Promise((resolve, reject) => {
  const timer = setTimeout(() => reject(new Error('chromium did not start its DevTools in 30 s:\n' + chromiumErr)), 30000);
  chromium.stderr.on('data', (d) => {
    chromiumErr += d;
    const m = /DevTools listening on (ws:\/\/\S+)/.exec(chromiumErr);
    if (m) {
      clearTimeout(timer);
      resolve(m[1]);
    }
  });
  chromium.on('exit', (code) => reject(new Error(`chromium exited (${code}):\n${chromiumErr}`)));
});

let exitCode = 0;
function done(code) {
  exitCode = code;
  chromium.kill();
  stopServer();
}

// --- the DevTools protocol over one WebSocket: calls by id, events by name
const port = new URL(devtools).port;
const targets = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
const page = targets.find((t) => t.type === 'page');
const ws = new WebSocket(page.webSocketDebuggerUrl);
await new Promise((r, j) => { ws.onopen = r; ws.onerror = () => j(new Error('cannot reach the page over DevTools')); });
let nextId = 1;
const pending = new Map();
const listeners = [];
ws.onmessage = (m) => {
  const msg = JSON.parse(m.data);
  if (msg.id && pending.has(msg.id)) {
    const { resolve, reject, method } = pending.get(msg.id);
    pending.delete(msg.id);
    if (msg.error) reject(new Error(`${method}: ${msg.error.message}`));
    else resolve(msg.result);
  } else if (msg.method) {
    for (const l of listeners) l(msg);
  }
};
const call = (method, params = {}) => new Promise((resolve, reject) => {
  const id = nextId++;
  pending.set(id, { resolve, reject, method });
  ws.send(JSON.stringify({ id, method, params }));
});
const evaluate = async (expr) => {
  const r = await call('Runtime.evaluate', { expression: expr, returnByValue: true, awaitPromise: true });
  if (r.exceptionDetails) throw new Error(`${expr}: ${r.exceptionDetails.text}`);
  return r.result.value;
};

// --- the console: every line with its time since navigation (per visit)
let log = [];
let navigatedAt = 0;  // epoch ms of the navigation's start (performance.timeOrigin)
let startSeen = null;  // {wallMs, epochMs} when the visit's start line arrived
let visit = visits[0];
listeners.push((msg) => {
  if (msg.method !== 'Runtime.consoleAPICalled') return;
  const text = msg.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
  const prefix = msg.params.type === 'error' ? 'error: ' : '';
  for (const line of text.split('\n')) {
    log.push({ text: prefix + line, epochMs: msg.params.timestamp });
    if (!startSeen && line.endsWith('] ' + visit.start)) startSeen = { wallMs: Date.now(), epochMs: msg.params.timestamp };
  }
});
listeners.push((msg) => {
  if (msg.method === 'Runtime.exceptionThrown') {
    log.push({ text: 'error: ' + msg.params.exceptionDetails.text + ' ' +
      (msg.params.exceptionDetails.exception?.description ?? ''), epochMs: Date.now() });
  }
});
// A page that cannot load at all (no network, no offline copy) says so here.
let loadFailure = '';
listeners.push((msg) => {
  if (msg.method === 'Network.loadingFailed' && msg.params.type === 'Document') loadFailure = msg.params.errorText;
});

const results = [];
const touch = (type, x, y) => call('Input.dispatchTouchEvent', {
  type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
});
const viewport = (width, height, ratio = 1, mobile = false) =>
  call('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: ratio, mobile });
// Each step waits until the game's clock reaches its time, or the game has ended.
const gameReaches = async (at) => {
  for (;;) {
    const [gameS, ended] = await evaluate(`[Module.gameNow(), !document.getElementById('message').hidden]`);
    if (gameS >= at || ended) return;
    await sleep(Math.max(4, Math.min(100, (at - gameS) * 1000 - 20)));
  }
};

const marks = {};
async function runStep(step, figures) {
  if (step.tap) {
    await touch('touchStart', ...step.tap);
    await sleep(50);
    await touch('touchEnd');
  } else if (step.drag) {
    const [x0, y0, x1, y1, seconds, hold = 0] = step.drag;
    // The finger's position follows the wall clock, however long each event takes to send.
    const began = Date.now();
    await touch('touchStart', x0, y0);
    for (;;) {
      await sleep(1000 / 60);
      const f = Math.min(1, (Date.now() - began) / (seconds * 1000));
      await touch('touchMove', x0 + (x1 - x0) * f, y0 + (y1 - y0) * f);
      if (f >= 1) break;
    }
    await sleep(hold * 1000);
    await touch('touchEnd');
  } else if (step.screenshot) {
    const shot = await call('Page.captureScreenshot', { format: 'png' });
    writeFileSync(join(outDir, step.screenshot), Buffer.from(shot.data, 'base64'));
  } else if (step.record) {
    figures.records[step.record] = await evaluate(step.eval);
  } else if (step.viewport) {
    await viewport(...step.viewport);
  } else if (step.context === 'lose') {
    // The graphics context lost, as a browser does when its graphics restart.
    figures.context = await evaluate(`(() => {
      const gl = GLctx;
      window.testLoseContext = gl.getExtension('WEBGL_lose_context');
      window.testLoseContext.loseContext();
      return { lost: gl.isContextLost() };
    })()`);
    await sleep(100);
    figures.context.cover_while_lost = await evaluate(`!document.getElementById('loading').hidden`);
  } else if (step.context === 'restore') {
    figures.context.restored = await evaluate(`(async () => {
      window.testLoseContext.restoreContext();
      for (let i = 0; i < 100 && !document.getElementById('loading').hidden; i++) await new Promise((r) => setTimeout(r, 20));
      return document.getElementById('loading').hidden && !GLctx.isContextLost();
    })()`);
  } else if (step.mark || step.measure) {
    // The frames between a mark and its measure (wall clock): how many, their work, the longest.
    const now = await evaluate(`(() => { const s = Module.frameStats, c = document.getElementById('canvas');
      const r = { frames: s.frames, work: s.totalMs, rests: s.rests, max: s.windowMaxMs, pixels: c.width * c.height };
      s.windowMaxMs = 0;
      return r; })()`);
    now.at = Date.now();
    if (step.mark) {
      marks[step.mark] = now;
    } else {
      const before = marks[step.measure];
      if (!before) throw new Error(`measure "${step.measure}" without its mark`);
      const wall = (now.at - before.at) / 1000, frames = now.frames - before.frames;
      figures.measures[step.measure] = {
        seconds: wall, frames, fps: frames / wall, rests: now.rests - before.rests,
        work_ms_mean: frames ? (now.work - before.work) / frames : 0, work_ms_max: now.max,
        canvas_pixels: now.pixels, megapixels_per_s: now.pixels * frames / wall / 1e6,
      };
    }
  } else if (step.audio) {
    // A resume the touch asked for settles a little later on a busy machine: the state is
    // read once it runs, or after half a second of waiting for it.
    figures.audio[step.audio] = await evaluate(`(async () => {
      const ctx = Module.SDL2 && Module.SDL2.audioContext;
      if (!ctx) return 'none';
      for (let i = 0; i < 25 && ctx.state !== 'running'; i++) await new Promise((r) => setTimeout(r, 20));
      return ctx.state;
    })()`);
  }
}

async function runVisit(v) {
  const figures = { audio: {}, measures: {}, records: {} };
  visit = v;
  log = [];
  startSeen = null;
  loadFailure = '';
  if (v.offline) await stopServer();
  if (v.serve) {
    await stopServer();
    await startServer(v.serve, new URL(origin).port);
  }
  if (v.via_blank) {
    await call('Page.navigate', { url: 'about:blank' });
    await sleep(500);
  }
  if (v.clear_http_cache) await call('Network.clearBrowserCache');
  const [mbit, latency] = v.throttle || [0, 0];
  await call('Network.emulateNetworkConditions', {
    offline: false, latency: latency || 0,
    downloadThroughput: mbit ? mbit * 1e6 / 8 : -1, uploadThroughput: mbit ? mbit * 1e6 / 8 : -1,
  });
  await call('Page.navigate', { url: `${origin}/${v.url || 'index.html?trace&seed=1&ads=off'}` });

  // Wait for the visit's start line (the menu), a minute at most (two when throttled).
  const waitUntil = Date.now() + (v.throttle ? 120000 : 60000);
  while (!startSeen && !loadFailure && Date.now() < waitUntil) await sleep(20);
  if (loadFailure) throw new Error(`the page did not load: ${loadFailure}`);
  navigatedAt = await evaluate('performance.timeOrigin');
  if (!startSeen) throw new Error(`"${v.start}" never appeared in the console`);
  figures.start_ms = startSeen.epochMs - navigatedAt;
  // The network as fast as it goes again for the touches.
  if (v.throttle && !v.keep_throttle) await call('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

  for (const step of v.steps || []) {
    await gameReaches(step.at);
    await runStep(step, figures);
  }
  await gameReaches(v.end);

  if (v.wait_offline) {
    const until = Date.now() + 60000;
    let state = '';
    while (Date.now() < until && (state = await evaluate('Module.offline')) === 'installing') await sleep(100);
    figures.offline = state;
  }
  if (v.installable) {
    // What the browser says stands in the way of installing the page, and of its manifest.
    figures.installability_errors = (await call('Page.getInstallabilityErrors')).installabilityErrors
      .map((e) => e.errorId + (e.errorArguments.length ? ' ' + JSON.stringify(e.errorArguments) : ''));
    const manifest = await call('Page.getAppManifest');
    figures.manifest_errors = manifest.errors.map((e) => `${e.line}:${e.column} ${e.message}`);
  }
  if (v.probe) figures.probe = await evaluate(v.probe);
  figures.message = await evaluate(`document.getElementById('message').hidden ? ''
    : document.getElementById('message-text').textContent`);
  figures.controlled = await evaluate('!!(navigator.serviceWorker && navigator.serviceWorker.controller)');
  // Frame figures: the first frame and the work per frame.
  figures.canvas = await evaluate(`(() => { const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, css_width: c.clientWidth, css_height: c.clientHeight,
             ratio: devicePixelRatio }; })()`);
  const stats = await evaluate('Module.frameStats');
  figures.first_frame_ms = stats.firstFrameMs;
  figures.frames = stats.frames;
  figures.frame_work_mean_ms = stats.frames ? stats.totalMs / stats.frames : 0;
  figures.frame_work_max_ms = stats.maxMs;
  figures.frame_interval_mean_ms = stats.intervals ? stats.intervalMs / stats.intervals : 0;
  figures.rests = stats.rests;
  // What came over the network for this page, as the page saw it (its own files only).
  figures.transferred_bytes = await evaluate(`performance.getEntriesByType('resource')
    .concat(performance.getEntriesByType('navigation')).reduce((n, e) => n + (e.transferSize || 0), 0)`);
  return figures;
}

try {
  await call('Runtime.enable');
  await call('Page.enable');
  await call('Network.enable');
  await viewport(plan.width, plan.height, plan.ratio || 1, !!plan.mobile);
  await call('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  for (const [i, v] of visits.entries()) {
    try {
      results.push(await runVisit(v));
    } finally {
      writeFileSync(join(outDir, i === 0 ? 'browser.log' : `browser-${i}.log`), log.map((l) => l.text).join('\n') + '\n');
    }
  }
} catch (e) {
  console.error(`browser.mjs: visit ${results.length + 1}: ${e.message}`);
  done(1);
}

writeFileSync(join(outDir, 'figures.json'), JSON.stringify({ ...(results[0] || {}), visits: results }, null, 2) + '\n');
if (exitCode === 0) done(0);
process.exit(exitCode);
