// The page around the game: the game's arguments, the loading bar, the covers (loading, turn
// sideways, the end of a run) and the frame figures the tests read.
(function () {
  'use strict';
  const $ = (id) => document.getElementById(id);

  // The canvas's resolution: the screen's own, up to 1.5 pixels per CSS pixel. Past that a phone
  // at 3 or a tablet at 2 would draw 2 to 4 times the pixels of each moving frame for a
  // sharpness nobody sees at a child's arm's length. (SDL reads the ratio from here; the page
  // keeps its own ratio for everything else.)
  const kMostPixelsPerCssPixel = 1.5;
  const ratio = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio');
  if (ratio && ratio.get && ratio.configurable) {
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true,
      get: () => Math.min(ratio.get.call(window) || 1, kMostPixelsPerCssPixel),
    });
  }
  const canvas = $('canvas');

  // Only these page parameters reach the game: ?trace adds the trace lines to the log, ?seed=N
  // makes a reproducible run, ?ads=fill|nofill|slow|off sets the simulated ad network (for
  // trying the ads out; scripted runs keep them off) and ?audience=children|general the ads'
  // audience. Without them (the plain page, the home-screen app) the game's own settings hold:
  // its audience is children, who get no ad at the start. The log always goes to the console.
  const params = new URLSearchParams(location.search);
  const args = ['--log', '-'];
  if (params.has('trace')) args.push('--trace');
  const passed = [['seed', '--seed', /^[0-9]{1,18}$/], ['ads', '--ads', /^(fill|nofill|slow|off)$/],
                  ['audience', '--ads-audience', /^(children|general)$/]];
  for (const [name, option, valid] of passed) {
    const value = params.get(name);
    if (value !== null && valid.test(value)) args.push(option, value);
  }

  let lastError = '';
  function showMessage(text) {
    $('loading').hidden = true;
    $('message-text').textContent = text;
    $('message').hidden = false;
  }
  $('again').addEventListener('click', () => location.reload());

  // Frame figures: when the first frame was drawn (ms since navigation), the time spent in
  // each frame's work and the game's clock after the latest frame, for the browser test and
  // for anyone curious (Module.frameStats).
  // A still screen runs no frames (the game rests, as on the desktop): rests counts them, and
  // gameNow() is the game's clock then too (it goes on with the wall's while nothing is drawn).
  // recent: the last frames' game time and work, [[s, ms], ...].
  const stats = { firstFrameMs: 0, frames: 0, totalMs: 0, maxMs: 0, intervalMs: 0, intervals: 0, gameS: 0, rests: 0, windowMaxMs: 0,
                  recent: [] };
  let lastFrameAt = 0;
  let resting = false;

  window.Module = {
    arguments: args,
    canvas: canvas,
    frameStats: stats,
    print: (text) => console.log(text),
    printErr: (text) => {
      lastError = text;
      console.error(text);
    },
    // The game's main waits for the content's first part.
    preRun: [() => {
      Module.addRunDependency('content-start');
      startPart().then(() => Module.removeRunDependency('content-start'),
                     (e) => showMessage('Tapland could not load: ' + e.message));
    }],
    // After main: either the frames run from now on (run_frames says so) or the game stopped
    // before its first frame, with its reason on standard error.
    postRun: [() => {
      if (!Module.framesRunning) showMessage('Tapland could not start. ' + lastError);
    }],
    onFrame: (ms, gameS) => {
      stats.gameS = gameS;
      const afterRest = resting;
      resting = false;
      const now = performance.now();
      if (stats.frames === 0) {
        stats.firstFrameMs = now;
        $('loading').hidden = true;
        fetchLaterParts();
      } else if (!afterRest) {
        stats.intervalMs += now - lastFrameAt;
        stats.intervals++;
      }
      lastFrameAt = now;
      stats.frames++;
      stats.totalMs += ms;
      if (ms > stats.maxMs) stats.maxMs = ms;
      if (ms > stats.windowMaxMs) stats.windowMaxMs = ms;
      stats.recent.push([gameS, ms]);
      if (stats.recent.length > 3600) stats.recent.splice(0, 1800);
    },
    onRest: () => {
      resting = true;
      stats.rests++;
    },
    gameNow: () => stats.gameS + (resting ? (performance.now() - lastFrameAt) / 1000 : 0),
    onGameEnded: () => showMessage('Bye bye!'),
    onAbort: (what) => showMessage('Tapland stopped: ' + what),
  };

  // The content comes in parts (scripts/web-content's content.json says which files lie where in
  // each): the first, with what the title shows and what the game reads at its start, before the
  // game's main; the menu's and then every activity's while the title plays, one after the other
  // so that each comes as fast as the network allows. Each file goes into /content as its part
  // arrives; the game draws a picture, or plays a sound, once its file is there, and meanwhile
  // (an activity opened before its part came) the page shows the loading cover.
  // Module.content says how far it is: loading, ready, or retrying (a part failed: no network).
  const fetchBytes = async (file, total, progress) => {
    const response = await fetch(file);
    if (!response.ok) throw new Error(`${file}: ${response.status} ${response.statusText}`);
    if (!response.body || !progress) return new Uint8Array(await response.arrayBuffer());
    const bytes = new Uint8Array(total);
    const reader = response.body.getReader();
    let at = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (at + value.length > total) throw new Error(`${file}: longer than its ${total} bytes`);
      bytes.set(value, at);
      at += value.length;
      progress(at / total);
    }
    if (at !== total) throw new Error(`${file}: ${at} of its ${total} bytes`);
    return bytes;
  };
  const showProgress = (share) => { $('progress').style.width = (100 * share) + '%'; };
  const contentIndex = fetch('content.json').then((r) => {
    if (!r.ok) throw new Error(`content.json: ${r.status} ${r.statusText}`);
    return r.json();
  });
  const firstBytes = contentIndex.then((index) => fetchBytes(index.parts[0].file, index.parts[0].bytes, showProgress));
  const writePart = (part, bytes) => {
    for (const [path, offset, size] of part.files) {
      const file = '/content/' + path;
      Module.FS.mkdirTree(file.slice(0, file.lastIndexOf('/')));
      Module.FS.writeFile(file, bytes.subarray(offset, offset + size));
    }
  };
  // Written when the runtime runs its pre-run steps (its file system is there then).
  const startPart = () => Promise.all([contentIndex, firstBytes]).then(([index, bytes]) => writePart(index.parts[0], bytes));
  Module.content = 'loading';
  let waiting = false;
  // (Module.waitedFor: the files the game waited for, and Module.partsAt: when each part after
  // the first was in, ms since navigation; for the curious and the tests.)
  Module.waitedFor = [];
  Module.partsAt = [];
  Module.onContentWaiting = (file) => {
    if (!Module.waitedFor.includes(file)) Module.waitedFor.push(file);
    if (waiting || Module.content === 'ready') return;
    waiting = true;
    showProgress(0);
    $('loading').hidden = false;
  };
  async function fetchLaterParts() {
    const index = await contentIndex;
    const later = index.parts.slice(1);
    const total = later.reduce((n, p) => n + p.bytes, 0);
    let done = 0;
    for (const part of later) {
      for (;;) {
        try {
          writePart(part, await fetchBytes(part.file, part.bytes, (share) => showProgress((done + share * part.bytes) / total)));
          break;
        } catch (e) {
          Module.content = 'retrying';
          console.warn('Tapland: ' + e.message + '; trying again in 5 s');
          await new Promise((r) => setTimeout(r, 5000));
        }
      }
      done += part.bytes;
      Module.partsAt.push(performance.now());
      Module.content = 'loading';
      // What waited for this part is drawn now (and, if more still waits, covered again).
      Module.contentCame = true;
      if (waiting) {
        waiting = false;
        $('loading').hidden = true;
      }
      wake();
    }
    Module.content = 'ready';
    keepOffline();
  }

  // The offline copy (sw.js): asked for once the game runs and all its content has come, so
  // that its download does not hold up the game's own. Browsers allow it over HTTPS (and on the machine's own 127.0.0.1) only;
  // Module.offline says how it stands: unavailable, installing, ready or failed.
  Module.offline = 'unavailable';
  function keepOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    Module.offline = 'installing';
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then((registration) => {
      const settle = (worker) => {
        if (!worker) return;
        const check = () => {
          // Installed: every file of the build is in its cache (it takes over at the next start).
          if (['installed', 'activating', 'activated'].includes(worker.state)) Module.offline = 'ready';
          else if (worker.state === 'redundant' && Module.offline === 'installing') Module.offline = 'failed';
        };
        worker.addEventListener('statechange', check);
        check();
      };
      settle(registration.installing || registration.waiting || registration.active);
      // A new build found: it is fetched beside this one, which plays on meanwhile.
      registration.addEventListener('updatefound', () => {
        Module.offline = 'installing';
        settle(registration.installing);
      });
    }, () => { Module.offline = 'failed'; });
  }

  window.addEventListener('error', (e) => {
    if (!Module.framesRunning) showMessage('Tapland could not start: ' + e.message);
  });
  // A lost graphics context (the browser's graphics restarted, or took the memory back): the
  // game plays on under the loading cover until the browser gives the context back, then
  // draws the screen anew where the child was. A context that does not come back within
  // 10 s leaves only starting again.
  let lostTimer = 0;
  canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault();  // asks for the context back
    $('progress').parentElement.hidden = true;
    $('loading').hidden = false;
    lostTimer = setTimeout(() => showMessage('The screen was lost. Tap to play again.'), 10000);
  });
  canvas.addEventListener('webglcontextrestored', () => {
    clearTimeout(lostTimer);
    if (!$('message').hidden) return;  // too late: the page offers to start again
    $('loading').hidden = true;
    Module.graphicsRestored = true;
    wake();
  });
  Module.onGraphicsFailed = () => showMessage('The screen was lost. Tap to play again.');
  // Browsers start sound only from a gesture they count as one: the end of a touch, a mouse
  // press, a key (not the start of a touch, which is all emscripten's own helper listens to).
  const resumeAudio = () => {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  };
  for (const type of ['touchend', 'pointerup', 'mousedown', 'keydown'])
    document.addEventListener(type, resumeAudio, { capture: true, passive: true });
  // A hidden page gets no frames, so the game stands still: its sound stops with it and comes
  // back with it (the browser allows that once the first gesture has started the sound).
  let heldBack = false;
  document.addEventListener('visibilitychange', () => {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (!ctx) return;
    if (document.hidden && ctx.state === 'running') {
      heldBack = true;
      ctx.suspend();
    } else if (!document.hidden && heldBack) {
      heldBack = false;
      ctx.resume();
    }
  });
  // What wakes a resting game: every input, and the page changing size or coming back.
  const wake = () => {
    if (Module._tapland_wake_frames) Module._tapland_wake_frames();
  };
  for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchmove',
                      'touchend', 'touchcancel', 'mousedown', 'mousemove', 'mouseup', 'wheel', 'keydown', 'keyup'])
    document.addEventListener(type, wake, { capture: true, passive: true });
  for (const type of ['resize', 'focus', 'blur', 'orientationchange'])
    window.addEventListener(type, wake, { passive: true });
  document.addEventListener('visibilitychange', wake);
  // A long press must not open the browser's menu over the game.
  document.addEventListener('contextmenu', (e) => e.preventDefault());
  // Installed and full screen, the browser may hold the game in landscape.
  document.addEventListener('pointerdown', () => {
    if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(() => {});
  }, { once: true });
  canvas.focus();
})();
