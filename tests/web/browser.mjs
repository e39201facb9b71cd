// Opens the web build in headless Chromium and plays a plan of touches on it, the way a child's
// finger would: the page is served from 127.0.0.1, touches go in through the DevTools protocol,
// and the game's log comes back from the browser's console.
//
//   node --experimental-websocket browser.mjs PAGE_DIR OUT_DIR PLAN.json
//
// PLAN.json: {"width": W, "height": H, "start": "the log line (after its time) to wait for",
//             "steps": [STEP, ...], "end": seconds}
// STEP: {"at": S, "tap": [X, Y]} | {"at": S, "drag": [X0, Y0, X1, Y1, SECONDS, HOLD]} (moves
//       about every 1/60 s, then holds still HOLD seconds before lifting) |
//       {"at": S, "screenshot": "NAME.png"} | {"at": S, "audio": "NAME"} (the audio context's
//       state, recorded under NAME once it runs or after half a second) | {"at": S, "viewport": [W, H]} (the window resized, as a
//       tablet turned or a browser's bars gone)
// S are game seconds, like a driver script's: each step waits until the game's clock (which the
// page keeps after every frame) reaches S, however far a busy machine or a long frame has put
// it behind the wall's, or until the game has ended. Writes OUT_DIR/browser.log (the console,
// one line each, "error: " before console errors), the screenshots, and OUT_DIR/figures.json.

import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { readFileSync, writeFileSync, createReadStream, statSync } from 'node:fs';
import { join, extname, normalize } from 'node:path';

const [pageDir, outDir, planFile] = process.argv.slice(2);
if (!pageDir || !outDir || !planFile) {
  console.error('usage: node --experimental-websocket browser.mjs PAGE_DIR OUT_DIR PLAN.json');
  process.exit(2);
}
if (typeof WebSocket !== 'function') {
  console.error('browser.mjs: this node has no WebSocket (node 20 needs --experimental-websocket)');
  process.exit(2);
}
const plan = JSON.parse(readFileSync(planFile, 'utf8'));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// --- the page, served from 127.0.0.1 on a free port
const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};
const server = createServer((req, res) => {
  const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
  const file = join(pageDir, path === '/' ? 'index.html' : path);
  try {
    if (!statSync(file).isFile()) throw new Error('not a file');
  } catch {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
  createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const pageUrl = `http://127.0.0.1:${server.address().port}/index.html?trace&seed=1&ads=off`;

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
  server.close();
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

// --- the console: every line with its time since navigation
const log = [];
let navigatedAt = 0;  // epoch ms of the navigation's start (performance.timeOrigin)
let startSeen = null;  // {wallMs, epochMs} when the plan's start line arrived
listeners.push((msg) => {
  if (msg.method !== 'Runtime.consoleAPICalled') return;
  const text = msg.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
  const prefix = msg.params.type === 'error' ? 'error: ' : '';
  for (const line of text.split('\n')) {
    log.push({ text: prefix + line, epochMs: msg.params.timestamp });
    if (!startSeen && line.endsWith('] ' + plan.start)) startSeen = { wallMs: Date.now(), epochMs: msg.params.timestamp };
  }
});
listeners.push((msg) => {
  if (msg.method === 'Runtime.exceptionThrown') {
    log.push({ text: 'error: ' + msg.params.exceptionDetails.text + ' ' +
      (msg.params.exceptionDetails.exception?.description ?? ''), epochMs: Date.now() });
  }
});

const figures = { audio: {} };
try {
  await call('Runtime.enable');
  await call('Page.enable');
  const viewport = (width, height) =>
    call('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
  await viewport(plan.width, plan.height);
  await call('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await call('Page.navigate', { url: pageUrl });

  // Wait for the plan's start line (the menu), a minute at most.
  const waitUntil = Date.now() + 60000;
  while (!startSeen && Date.now() < waitUntil) await sleep(20);
  navigatedAt = await evaluate('performance.timeOrigin');
  if (!startSeen) throw new Error(`"${plan.start}" never appeared in the console`);
  figures.start_ms = startSeen.epochMs - navigatedAt;

  const touch = (type, x, y) => call('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
  });
  const gameReaches = async (at) => {
    for (;;) {
      const [gameS, ended] = await evaluate(`[Module.frameStats.gameS, !document.getElementById('message').hidden]`);
      if (gameS >= at || ended) return;
      await sleep(Math.max(4, Math.min(100, (at - gameS) * 1000 - 20)));
    }
  };
  for (const step of plan.steps) {
    await gameReaches(step.at);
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
    } else if (step.viewport) {
      await viewport(...step.viewport);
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
  await gameReaches(plan.end);

  figures.message = await evaluate(`document.getElementById('message').hidden ? ''
    : document.getElementById('message-text').textContent`);
  // Frame figures: the first frame and the work per frame.
  figures.canvas = await evaluate(`(() => { const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, css_width: c.clientWidth, css_height: c.clientHeight,
             ratio: devicePixelRatio }; })()`);
  const stats = await evaluate('Module.frameStats');
  figures.first_frame_ms = stats.firstFrameMs;
  figures.frames = stats.frames;
  figures.frame_work_mean_ms = stats.frames ? stats.totalMs / stats.frames : 0;
  figures.frame_work_max_ms = stats.maxMs;
  figures.frame_interval_mean_ms = stats.frames > 1 ? stats.intervalMs / (stats.frames - 1) : 0;
} catch (e) {
  console.error('browser.mjs: ' + e.message);
  done(1);
}

writeFileSync(join(outDir, 'browser.log'), log.map((l) => l.text).join('\n') + '\n');
writeFileSync(join(outDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
if (exitCode === 0) done(0);
process.exit(exitCode);
