// The page around the game: the game's arguments, the loading bar, the covers (loading, turn
// sideways, the end of a run) and the frame figures the tests read.
(function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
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
  const stats = { firstFrameMs: 0, frames: 0, totalMs: 0, maxMs: 0, intervalMs: 0, gameS: 0 };
  let lastFrameAt = 0;

  window.Module = {
    arguments: args,
    canvas: canvas,
    frameStats: stats,
    print: (text) => console.log(text),
    printErr: (text) => {
      lastError = text;
      console.error(text);
    },
    // The data packager reports "Downloading data... (loaded/total)".
    setStatus: (text) => {
      const m = /\(([0-9.]+)\/([0-9.]+)\)/.exec(text);
      if (m && Number(m[2]) > 0) $('progress').style.width = (100 * Number(m[1]) / Number(m[2])) + '%';
    },
    onRuntimeInitialized: () => {
      $('progress').style.width = '100%';
    },
    // After main: either the frames run from now on (run_frames says so) or the game stopped
    // before its first frame, with its reason on standard error.
    postRun: [() => {
      if (!Module.framesRunning) showMessage('Tapland could not start. ' + lastError);
    }],
    onFrame: (ms, gameS) => {
      stats.gameS = gameS;
      const now = performance.now();
      if (stats.frames === 0) {
        stats.firstFrameMs = now;
        $('loading').hidden = true;
        keepOffline();
      } else {
        stats.intervalMs += now - lastFrameAt;
      }
      lastFrameAt = now;
      stats.frames++;
      stats.totalMs += ms;
      if (ms > stats.maxMs) stats.maxMs = ms;
    },
    onGameEnded: () => showMessage('Bye bye!'),
    onAbort: (what) => showMessage('Tapland stopped: ' + what),
  };

  // The offline copy (sw.js): asked for once the game runs, so that its download does not hold
  // up the first one. Browsers allow it over HTTPS (and on the machine's own 127.0.0.1) only;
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
  canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault();
    showMessage('The screen was lost. Tap to play again.');
  });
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
  // A long press must not open the browser's menu over the game.
  document.addEventListener('contextmenu', (e) => e.preventDefault());
  // Installed and full screen, the browser may hold the game in landscape.
  document.addEventListener('pointerdown', () => {
    if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(() => {});
  }, { once: true });
  canvas.focus();
})();
