// The page around the game: loading (the title's pack first, the rest behind it), the canvas's
// layout in every orientation, the house banner, the grown-up gate, messages, the browser's
// Back, downloads and sharing, screen-reader announcements, the service worker and the goodbye.
// The game calls window.glimmerlyPage; tests and the curious read the game through
// window.glimmerly. What the build is made of (self.glimmerlyBuild) is written before this by
// publish.js.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const build = self.glimmerlyBuild;
  // The game's shape: 3:4 up to the tallest phones (9:21); a taller or wider stage leaves room
  // around it.
  const kWidest = 3 / 4;
  const kTallest = 9 / 21;
  const kAssetDir = '/assets/';
  // The banner's strip under the game, kept whether it shows or not (CSS pixels).
  const kBannerStrip = 56;
  // The largest drawing buffer the engine makes (twice the 768 × 1024 design grid).
  const kLargestBuffer = { width: 1536, height: 2048 };
  let started = false;
  let ended = false;
  let restIn = false;
  // Every asset path the game opened, and those it asked for before they were in.
  const opened = new Set();
  const missing = [];

  // ---- Layout -------------------------------------------------------------------------------

  const touchDevice = () => window.matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
  const landscape = () => window.innerWidth > window.innerHeight;
  // A tablet (600 CSS pixels or more both ways) plays in landscape too, the game in the middle of
  // the page's backdrop; a phone held sideways is asked to turn upright.
  const kTabletSide = 600;
  const heldSideways = () => touchDevice() && landscape() && window.innerHeight < kTabletSide;
  // While it is, the stage is hidden under the turn-upright picture (glimmerly.css), so that the
  // canvas's upright size never shows as a layout shift.
  const markSideways = () => document.documentElement.classList.toggle('sideways', heldSideways());
  markSideways();

  // The largest box of the game's shape inside w × h.
  function fitShape(w, h) {
    const shape = Math.min(kWidest, Math.max(kTallest, w / h));
    return w / h > shape ? { width: h * shape, height: h } : { width: w, height: w / shape };
  }

  // Before the start: the canvas's CSS size, from which the engine makes its drawing buffer (the
  // style sheet gives the same box at the first paint). A phone held sideways gets the box of its
  // upright stage, where it will be played.
  function sizeBeforeStart() {
    const canvas = $('canvas');
    const stage = $('stage').getBoundingClientRect();
    let w = stage.width, h = stage.height;
    if (heldSideways()) {
      // Turned upright, the sides' insets and the top and bottom's change places with the axes.
      w = window.innerHeight - (window.innerWidth - stage.width);
      h = window.innerWidth - (window.innerHeight - stage.height);
    }
    const box = fitShape(Math.max(1, w), Math.max(1, h));
    canvas.style.width = Math.floor(box.width) + 'px';
    canvas.style.height = Math.floor(box.height) + 'px';
  }

  // After the start the buffer is fixed: it is shown at the largest size that fits the stage,
  // keeping its shape, and the input follows the canvas's box. A phone held sideways is asked to
  // turn upright.
  function layout() {
    const canvas = $('canvas');
    markSideways();
    $('turn').hidden = ended || !heldSideways();
    if (!started || !canvas.width || !canvas.height) return;
    const stage = $('stage').getBoundingClientRect();
    const scale = Math.min(stage.width / canvas.width, stage.height / canvas.height);
    canvas.style.width = (canvas.width * scale) + 'px';
    canvas.style.height = (canvas.height * scale) + 'px';
  }

  // ---- Dialogs, focus and keys --------------------------------------------------------------

  // The open dialogs, the last shown on top: only it takes the focus, Tab and Escape; those under
  // it wait, inert, until it closes. (A question and a message can open in one frame: a share and
  // a save pressed together.)
  const shown = [];
  const topDialog = () => shown[shown.length - 1];

  function focusSafe(id) {
    const safe = $(id).querySelector('button.safe');
    if (safe) safe.focus();
  }

  // Shows a dialog with the focus on its safe button ("Not now", "OK"): a child pressing Enter
  // answers nothing, and no answer looks picked out. The game behind it is inert until it closes.
  function showDialog(id) {
    const at = shown.indexOf(id);
    if (at >= 0) shown.splice(at, 1);
    for (const other of shown) $(other).inert = true;
    shown.push(id);
    // Last in the page, so drawn over every other dialog.
    document.body.appendChild($(id));
    $(id).inert = false;
    $(id).hidden = false;
    $('stage').inert = true;
    $('banner').inert = true;
    focusSafe(id);
  }

  function hideDialog(id) {
    const at = shown.indexOf(id);
    if (at >= 0) shown.splice(at, 1);
    $(id).hidden = true;
    $(id).inert = false;
    const top = topDialog();
    if (top) {
      $(top).inert = false;
      focusSafe(top);
    } else {
      $('stage').inert = false;
      $('banner').inert = false;
    }
  }

  function answerGate(index) {
    hideDialog('gate');
    Module._glimmerly_gate_answer(index);
  }

  // The game's own question (home, exit), drawn on the canvas: the game tells its words and its
  // answers' boxes (canvas pixels from the bottom-left) while it is shown, null once it has gone.
  // Its answers are laid over their pictures for the keyboard and screen readers; the game's
  // canvas stays live under them.
  let gameQuestion = null;
  let screenWords = '';
  function placeGameQuestion() {
    if (!gameQuestion) return;
    const canvas = $('canvas');
    const r = canvas.getBoundingClientRect();
    const sx = r.width / (canvas.width || 1), sy = r.height / (canvas.height || 1);
    $('game-question').querySelectorAll('button').forEach((b, i) => {
      const answer = gameQuestion.answers[i];
      const [x, y, w, h] = answer.box;
      b.textContent = answer.words;
      b.style.left = (r.left + x * sx) + 'px';
      b.style.top = (r.top + (canvas.height - y - h) * sy) + 'px';
      b.style.width = (w * sx) + 'px';
      b.style.height = (h * sy) + 'px';
    });
  }
  window.addEventListener('resize', placeGameQuestion);
  document.addEventListener('click', (e) => {
    const answer = e.target.closest && e.target.closest('#game-question button');
    if (answer && gameQuestion) Module._glimmerly_question_answer(Number(answer.dataset.answer));
  });

  // Closes the dialog on top as its safe button would ("Not now", "OK"), or else the game's own
  // question as its "No" or "Not now" would; false when none is open.
  function closeTopDialog() {
    const top = topDialog();
    if (top === 'gate') answerGate(-1);
    else if (top) hideDialog(top);
    else if (gameQuestion) Module._glimmerly_question_answer(0);
    return Boolean(top || gameQuestion);
  }

  // Escape closes an open dialog ("Not now" for the gate, "No" or "Not now" for the game's own
  // question) and stays the page's: neither its
  // press nor its release reaches the game, which would take it for the Back key. Tab keeps the
  // focus inside an open dialog; with none open, the keys reach nothing but the game (which
  // takes only Back).
  let swallowEscapeUp = false;
  window.addEventListener('keydown', (e) => {
    const top = topDialog();
    const keysGo = top ? $(top) : gameQuestion ? $('game-question') : null;
    if (e.key === 'Tab') {
      const buttons = keysGo ? [...keysGo.querySelectorAll('button')].filter((b) => !b.hidden) : [];
      e.preventDefault();
      if (!buttons.length) return;
      const at = buttons.indexOf(document.activeElement);
      buttons[(at + (e.shiftKey ? buttons.length - 1 : 1) + buttons.length) % buttons.length].focus();
      return;
    }
    if (e.key !== 'Escape' || !closeTopDialog()) return;
    swallowEscapeUp = true;
    e.preventDefault();
    e.stopImmediatePropagation();
  }, { capture: true });
  window.addEventListener('keyup', (e) => {
    if (e.key !== 'Escape' || !swallowEscapeUp) return;
    swallowEscapeUp = false;
    e.preventDefault();
    e.stopImmediatePropagation();
  }, { capture: true });
  // A dialog keeps the focus: a click beside its buttons does not hand it to the page behind.
  document.addEventListener('focusin', (e) => {
    const top = topDialog();
    if (top && !$(top).contains(e.target)) focusSafe(top);
  });

  // ---- The browser's Back -------------------------------------------------------------------

  // One history entry of our own: the browser's Back (and the back gesture) comes back to the
  // page as popstate, which asks the game's own question instead of leaving; the entry is put
  // back at once. Browsers count an entry only when the page has been touched since, so it is
  // (re)made on the child's gestures.
  let guarded = false;
  function guard() {
    if (guarded || ended || !started) return;
    history.pushState({ glimmerly: true }, '');
    guarded = true;
  }
  for (const type of ['pointerdown', 'keydown', 'touchend']) window.addEventListener(type, guard, { capture: true });
  window.addEventListener('popstate', () => {
    guarded = false;
    if (ended) return;
    guard();
    if (!closeTopDialog() && started) Module._glimmerly_back();
  });

  // ---- Loading ------------------------------------------------------------------------------

  const progress = { loaded: new Map(), total: 0 };
  function showProgress() {
    let loaded = 0;
    for (const v of progress.loaded.values()) loaded += v;
    const percent = progress.total ? Math.min(100, Math.round(100 * loaded / progress.total)) : 0;
    if (!$('loading-bar')) return;
    $('loading-bar').style.width = percent + '%';
    $('loading-progress').setAttribute('aria-valuenow', String(percent));
  }

  // Failed downloads wait here for the retry button.
  const retries = [];
  function offerRetry(again, where) {
    retries.push(again);
    // A failure before the page is parsed is shown once it is.
    if (!$('loading-retry')) {
      retries.pop();
      document.addEventListener('DOMContentLoaded', () => offerRetry(again, where));
      return;
    }
    if (where === 'loading') {
      $('loading-text').textContent = 'Glimmerly could not finish downloading. Check the connection and try again.';
      $('loading-retry').hidden = false;
      $('loading-retry').focus();
    } else {
      $('waiting-text').textContent = 'The next screens could not be downloaded.';
      $('waiting-retry').hidden = false;
      $('waiting').hidden = false;
    }
  }
  function retry() {
    $('loading-retry').hidden = true;
    $('waiting-retry').hidden = true;
    $('loading-text').textContent = 'Loading…';
    $('waiting-text').textContent = 'Getting the next screens ready…';
    if (restIn) $('waiting').hidden = true;
    for (const again of retries.splice(0)) again();
  }

  // Whether `bytes` are those published under `sha256` (hex). Where the browser has no digest (a
  // page not served securely), the size alone is checked.
  async function matchesHash(bytes, sha256, size) {
    if (bytes.length !== size) return false;
    if (!self.crypto || !crypto.subtle) return true;
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    return [...digest].map((b) => b.toString(16).padStart(2, '0')).join('') === sha256;
  }

  // The bytes at `url`, with progress; a failure offers the retry and tries again when asked,
  // so the promise resolves once the bytes are in. A pack (`pack`: its size and hash) that arrives
  // other than published (cut short, a captive portal's page) is fetched again past the HTTP
  // cache, so that neither the game nor a cache ever keeps it; when that fails too, the retry.
  function download(url, key, where, pack) {
    return new Promise((resolve) => {
      let reload = false;
      const attempt = () => {
        fetch(url, reload ? { cache: 'reload' } : {}).then(async (response) => {
          if (!response.ok) throw new Error('status ' + response.status);
          const reader = response.body.getReader();
          const parts = [];
          let length = 0;
          for (;;) {
            const { done, value } = await reader.read();
            if (done) break;
            parts.push(value);
            length += value.length;
            progress.loaded.set(key, length);
            if (where === 'loading') showProgress();
            else showWaiting(length);
          }
          const bytes = new Uint8Array(length);
          let at = 0;
          for (const p of parts) { bytes.set(p, at); at += p.length; }
          if (pack && !(await matchesHash(bytes, pack.sha256, pack.size))) {
            throw Object.assign(new Error('its content is not the one published'), { wrong: true });
          }
          return bytes;
        }).then(resolve, (error) => {
          console.warn('Failed to download \'' + url + '\': ' + error.message + '.');
          progress.loaded.set(key, 0);
          const again = error.wrong && !reload;
          reload = true;
          if (again) attempt();
          else offerRetry(attempt, where);
        });
      };
      attempt();
    });
  }

  // The engine's script: a failed load offers the retry like any download.
  function loadScript(url) {
    const attempt = () => {
      const script = document.createElement('script');
      script.src = url;
      script.onerror = () => { script.remove(); console.warn('Failed to download \'' + url + '\': the script did not load.'); offerRetry(attempt, 'loading'); };
      document.head.appendChild(script);
    };
    attempt();
  }

  // A pack's files into the game's asset folder. A sound shipped compressed ("X.wav.mp3") is
  // also found under the name the game asks for ("X.wav"); the browser decodes it by content.
  let writing = false;
  function writePack(pack, bytes) {
    writing = true;
    try {
      for (const [name, offset, size] of pack.files) {
        const file = kAssetDir + name;
        Module.FS.mkdirTree(file.slice(0, file.lastIndexOf('/')));
        Module.FS.writeFile(file, bytes.subarray(offset, offset + size));
        if (name.endsWith('.wav.mp3')) {
          const asked = file.slice(0, -'.mp3'.length);
          if (Module.FS.analyzePath(asked).exists) Module.FS.unlink(asked);
          Module.FS.symlink(file, asked);
          // The title's music, waited for by the audio device since the title asked for it.
          if (Module.soundsComing.delete(asked) && Module.glimmerlyAudio) {
            Module.glimmerlyAudio.decode(asked, bytes.slice(offset, offset + size).buffer);
          }
        }
      }
    } finally {
      writing = false;
    }
  }

  // Until the rest is in, a touch or click on the game waits: the small loader shows and the
  // press is kept (the first of them, where it was), so no screen opens before its pictures are
  // there and the child need not tap again: it reaches the game as a tap once they are.
  let heldPress = null;
  function holdPress(e) {
    if (restIn || !started) return;
    e.preventDefault();
    e.stopPropagation();
    const at = e.changedTouches ? e.changedTouches[0] : e;
    if (!heldPress && (!e.changedTouches || e.touches.length === 1)) heldPress = { clientX: at.clientX, clientY: at.clientY };
    $('waiting').hidden = false;
  }
  function playHeldPress() {
    const press = heldPress;
    heldPress = null;
    if (!press || ended) return;
    const init = { ...press, button: 0, bubbles: true, cancelable: true, view: window };
    $('canvas').dispatchEvent(new MouseEvent('mousedown', { ...init, buttons: 1 }));
    $('canvas').dispatchEvent(new MouseEvent('mouseup', { ...init, buttons: 0 }));
  }

  const restPacks = () => build.packs.filter((p) => p.name !== 'title');
  function showWaiting() {
    let loaded = 0;
    for (const p of restPacks()) loaded += progress.loaded.get(p.url) || 0;
    const total = restPacks().reduce((s, p) => s + p.size, 0);
    const percent = total ? Math.min(100, Math.round(100 * loaded / total)) : 100;
    $('waiting-bar').style.width = percent + '%';
    $('waiting-progress').setAttribute('aria-valuenow', String(percent));
  }

  // The packs after the title, one after the other (the music first): each is written as soon as
  // it is in.
  function loadRest() {
    restPacks().reduce((before, pack) => before.then(() => download(pack.url, pack.url, 'waiting', pack))
      .then((bytes) => writePack(pack, bytes)), Promise.resolve())
      .then(() => {
        restIn = true;
        // From here a press on the title plays: the mark the benchmark reads.
        performance.mark('glimmerly-playable');
        $('waiting').hidden = true;
        playHeldPress();
        // Everything has been fetched once: the worker keeps it for the next visit and offline.
        if ('serviceWorker' in navigator) {
          navigator.serviceWorker.register('sw.js?set=' + encodeURIComponent(pictureSet.folder)).catch((error) =>
            console.warn('Failed to register the service worker \'sw.js\': ' + error.message + '.'));
        }
      });
  }

  // ---- The picture set ------------------------------------------------------------------------

  // The drawing buffer the engine will make, from the window before the page is laid out: the
  // game's shape in the window less the banner's strip (upright on a touch device), times the
  // device pixel ratio, within the largest buffer.
  function expectedBuffer() {
    let w = window.innerWidth, h = window.innerHeight - kBannerStrip;
    if (heldSideways()) [w, h] = [window.innerHeight, window.innerWidth - kBannerStrip];
    const box = fitShape(Math.max(1, w), Math.max(1, h));
    const ratio = window.devicePixelRatio || 1;
    const bw = Math.floor(box.width) * ratio, bh = Math.floor(box.height) * ratio;
    const fit = Math.min(1, kLargestBuffer.width / bw, kLargestBuffer.height / bh);
    return { width: bw * fit, height: bh * fit };
  }

  // The set the engine would choose for that buffer: nearest the grid's scale by ratio (on a
  // tie the larger), as the engine's texture cache does. Only that set's packs are fetched; they
  // name it alone, so the engine takes it whatever the buffer turns out to be.
  function chooseSet() {
    const b = expectedBuffer();
    const scale = Math.min(b.width / 768, b.height / 1024);
    const distance = (k) => Math.abs(Math.log(k / scale));
    return [...build.sets].sort((a, c) => distance(a.scale) - distance(c.scale) || c.scale - a.scale)[0];
  }
  const pictureSet = chooseSet();
  build.packs = pictureSet.packs;

  // ---- What the game calls ------------------------------------------------------------------

  function two(n) { return String(n).padStart(2, '0'); }

  // "Glimmerly-2026-12-24-141502.jpg", local time, like the desktop's copies.
  function photoName() {
    const d = new Date();
    return 'Glimmerly-' + d.getFullYear() + '-' + two(d.getMonth() + 1) + '-' + two(d.getDate()) + '-' +
        two(d.getHours()) + two(d.getMinutes()) + two(d.getSeconds()) + '.jpg';
  }

  // True once the browser has the bytes for its download (it tells the page nothing after that).
  function downloadFile(bytes, name) {
    let url = null;
    try {
      url = URL.createObjectURL(new Blob([bytes], { type: 'image/jpeg' }));
      const a = document.createElement('a');
      a.href = url;
      a.download = name;
      a.rel = 'noopener';
      document.body.appendChild(a);
      a.click();
      a.remove();
    } catch (error) {
      console.warn('Failed to download \'' + name + '\': ' + error.message + '.');
      if (url) URL.revokeObjectURL(url);
      return false;
    }
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    return true;
  }

  // What a screen reader hears for each screen (the class of the screen's first layer).
  const screenNames = {
    Splash: 'Title. Tap play to start.',
    LevelSelect: 'Choose a girl.',
    Spa: 'The spa.',
    Makeup: 'Makeup.',
    Dressup: 'Dress-up.',
    LastScreen: 'The photo. Save it or share it.',
  };

  window.glimmerlyPage = {
    showBanner(show) {
      $('banner').classList.toggle('on', !!show);
      $('banner').querySelector('.words').hidden = !show;
    },
    openLink(link) {
      window.open(link, '_blank', 'noopener,noreferrer');
    },
    downloadPhoto(bytes) {
      return downloadFile(bytes, photoName());
    },
    sharePhoto(bytes) {
      const name = photoName();
      const file = new File([bytes], name, { type: 'image/jpeg' });
      if (navigator.canShare && navigator.canShare({ files: [file] })) {
        // A cancelled share is the grown-up's choice, not a failure.
        navigator.share({ files: [file], title: 'Glimmerly' }).catch(() => {});
      } else {
        downloadFile(bytes, name);
      }
    },
    askGrownUp(question, answers) {
      $('gate-question').textContent = question;
      const labels = answers.split('\n');
      $('gate-answers').querySelectorAll('button').forEach((b, i) => { b.textContent = labels[i] || ''; });
      showDialog('gate');
    },
    showMessage(message, title) {
      $('message-title').textContent = title;
      $('message-text').textContent = message;
      showDialog('message');
    },
    screenChanged(screen) {
      screenWords = screenNames[screen] || 'Glimmerly.';
      if (gameQuestion) return;
      $('canvas').setAttribute('aria-label', 'Glimmerly: ' + screenWords);
      $('announce').textContent = screenWords;
    },
    gameQuestion(json) {
      const opening = !gameQuestion && json;
      const box = $('game-question');
      gameQuestion = json ? JSON.parse(json) : null;
      if (!gameQuestion) {
        if (box.contains(document.activeElement)) document.activeElement.blur();
        box.hidden = true;
        $('canvas').setAttribute('aria-label', 'Glimmerly: ' + screenWords);
        return;
      }
      placeGameQuestion();
      if (!opening) return;
      $('game-question-words').textContent = gameQuestion.words;
      const answers = gameQuestion.answers.map((a) => a.words).join(' or ');
      $('canvas').setAttribute('aria-label', 'Glimmerly: ' + gameQuestion.words);
      $('announce').textContent = gameQuestion.words + ' ' + answers + '.';
      box.hidden = false;
      // As the page's own dialogs: the focus on the safe answer.
      focusSafe('game-question');
    },
    ready() {
      // The title's first frame is on the canvas: the mark page-speed tools and the tests read.
      performance.mark('glimmerly-first-frame');
      started = true;
      document.documentElement.classList.add('fonts');
      $('loading').hidden = true;
      layout();
      loadRest();
    },
    cannotStart() {
      $('loading-text').textContent = 'Glimmerly needs a browser with WebGL to play.';
      $('loading-progress').hidden = true;
    },
    goodbye() {
      ended = true;
      $('stage').hidden = true;
      $('banner').hidden = true;
      if (shown.includes('gate')) hideDialog('gate');
      gameQuestion = null;
      $('game-question').hidden = true;
      $('turn').hidden = true;
      $('waiting').hidden = true;
      $('goodbye').hidden = false;
    },
  };

  window.glimmerly = {
    // The running scene graph (engine pixels, origin bottom-left), or null once the game has ended.
    dump() {
      const text = started && !ended ? Module.UTF8ToString(Module._glimmerly_dump()) : '';
      return text ? JSON.parse(text) : null;
    },
    // Every node of the running scene, depth first, or [] once the game has ended.
    nodes() {
      const dump = this.dump();
      const out = [];
      const visit = (n) => { out.push(n); (n.children || []).forEach(visit); };
      if (dump) visit(dump.scene);
      return out;
    },
    // The audio device's state: context, unlocked, music {path, playing}, effects.
    audio() {
      return Module.glimmerlyAudio ? Module.glimmerlyAudio.state() : null;
    },
    // Frame-time figures since the start, one line.
    frameStats() {
      return started ? Module.UTF8ToString(Module._glimmerly_frame_stats()) : '';
    },
    // The canvas's drawing buffer size.
    size() {
      return [$('canvas').width, $('canvas').height];
    },
    // The picture set downloaded: its scale and folder ("." for 1x).
    pictureSet() {
      return { scale: pictureSet.scale, folder: pictureSet.folder };
    },
    // Whether every pack is in.
    loaded() {
      return restIn;
    },
    // The asset paths the game opened, and those it asked for before they were in.
    files() {
      return { opened: [...opened].sort(), missing: [...missing] };
    },
  };

  document.addEventListener('DOMContentLoaded', () => {
    // The engine cannot rebuild its textures on a new context: a lost one is said, not hidden.
    $('canvas').addEventListener('webglcontextlost', () => {
      window.glimmerlyPage.showMessage('The browser stopped drawing the game. Reload the page to play on.', 'Glimmerly');
    });
    $('gate-answers').querySelectorAll('button').forEach((b) => {
      b.addEventListener('click', () => answerGate(Number(b.dataset.answer)));
    });
    $('gate-close').addEventListener('click', () => answerGate(-1));
    $('message-ok').addEventListener('click', () => hideDialog('message'));
    $('loading-retry').addEventListener('click', retry);
    $('waiting-retry').addEventListener('click', retry);
    for (const type of ['touchstart', 'mousedown']) $('stage').addEventListener(type, holdPress, { capture: true, passive: false });
    // Laid out from now on, once the elements it moves are there (a resize can come while this
    // script runs in the page's head).
    window.addEventListener('resize', layout);
    window.addEventListener('orientationchange', layout);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', layout);
    layout();
    sizeBeforeStart();
    showProgress();
    pageReady();
  });

  // The wasm, the title's pack and the engine's script at once, as soon as this script runs; the
  // game starts when the title's files are in its asset folder and the page is laid out.
  let pageReady;
  const laidOut = new Promise((resolve) => { pageReady = resolve; });
  const title = build.packs.find((p) => p.name === 'title');
  progress.total = build.wasmSize + title.size;
  const wasm = download(build.wasm, build.wasm, 'loading');
  const titleBytes = download(title.url, title.url, 'loading', title);
  window.Module = {
    // The assets are the engine's to decode; the browser need not decode every picture at load.
    noImageDecoding: true,
    noAudioDecoding: true,
    locateFile(name) { return name.endsWith('.wasm') ? build.wasm : name; },
    instantiateWasm(imports, done) {
      wasm.then((bytes) => WebAssembly.instantiate(bytes, imports)).then(
        (result) => { performance.mark('glimmerly-wasm-ready'); done(result.instance, result.module); },
        (error) => console.error('Failed to start the game \'' + build.wasm + '\': ' + error.message + '.'));
      return {};
    },
    preRun: [() => {
      Module.addRunDependency('glimmerly-title');
      // Each open of a packed asset is noted, and one made before its pack is in.
      const packed = new Set(build.packs.flatMap((p) => p.files.map((f) => kAssetDir + f[0].replace(/\.wav\.mp3$/, '.wav'))));
      const open = Module.FS.open;
      Module.FS.open = function (path) {
        const asset = !writing && typeof path === 'string' && packed.has(path);
        if (asset && !Module.FS.analyzePath(path).exists) missing.push(path.slice(kAssetDir.length));
        const stream = open.apply(this, arguments);
        if (asset) opened.add(path.slice(kAssetDir.length));
        return stream;
      };
      Promise.all([titleBytes, laidOut]).then(([bytes]) => {
        writePack(title, bytes);
        // The title's music comes just after its first frame: until then its name is an empty
        // placeholder that the audio device knows to wait for.
        for (const pack of build.packs.filter((p) => p.name === 'music')) {
          writing = true;
          for (const [name] of pack.files) {
            const asked = kAssetDir + name.replace(/\.mp3$/, '');
            Module.FS.writeFile(asked, new Uint8Array(0));
            Module.soundsComing.add(asked);
          }
          writing = false;
        }
        performance.mark('glimmerly-title-in');
        Module.removeRunDependency('glimmerly-title');
      });
    }],
    printErr(text) { console.warn(text); },
    soundsComing: new Set(),
  };
  loadScript(build.engine);
})();
