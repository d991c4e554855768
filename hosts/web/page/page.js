// The page around the game: loading, the canvas's layout, the house banner, the grown-up gate,
// messages, downloads and sharing, and the goodbye. The game calls window.glimmerlyPage; tests
// and the curious read the game through window.glimmerly.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  let started = false;

  // The canvas's drawing buffer is fixed when the game starts; afterwards it is shown as large as
  // fits the stage, keeping its shape, so the banner's strip never covers the game.
  function layout() {
    const canvas = $('canvas');
    if (!started || !canvas.width || !canvas.height) return;
    const stage = $('stage').getBoundingClientRect();
    const scale = Math.min(stage.width / canvas.width, stage.height / canvas.height);
    canvas.style.width = (canvas.width * scale) + 'px';
    canvas.style.height = (canvas.height * scale) + 'px';
  }
  window.addEventListener('resize', layout);

  // Shows a dialog with the focus on its safe button ("Not now", "OK"): a child pressing Enter
  // answers nothing, and no answer looks picked out.
  function showDialog(id) {
    $(id).hidden = false;
    const safe = $(id).querySelector('button.safe');
    if (safe) safe.focus();
  }

  function two(n) { return String(n).padStart(2, '0'); }

  // "Glimmerly-2026-12-24-141502.jpg", local time, like the desktop's copies.
  function photoName() {
    const d = new Date();
    return 'Glimmerly-' + d.getFullYear() + '-' + two(d.getMonth() + 1) + '-' + two(d.getDate()) + '-' +
        two(d.getHours()) + two(d.getMinutes()) + two(d.getSeconds()) + '.jpg';
  }

  function download(bytes, name) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'image/jpeg' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    a.rel = 'noopener';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  function answerGate(index) {
    $('gate').hidden = true;
    Module._glimmerly_gate_answer(index);
  }

  window.glimmerlyPage = {
    showBanner(show) {
      document.body.classList.toggle('banner', !!show);
      $('banner').hidden = !show;
      layout();
    },
    openLink(link) {
      window.open(link, '_blank', 'noopener,noreferrer');
    },
    downloadPhoto(bytes) {
      download(bytes, photoName());
    },
    sharePhoto(bytes) {
      const name = photoName();
      const file = new File([bytes], name, { type: 'image/jpeg' });
      if (navigator.canShare && navigator.canShare({ files: [file] })) {
        // A cancelled share is the grown-up's choice, not a failure.
        navigator.share({ files: [file], title: 'Glimmerly' }).catch(() => {});
      } else {
        download(bytes, name);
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
    ready() {
      performance.mark('glimmerly-first-frame');
      started = true;
      $('loading').hidden = true;
      layout();
    },
    cannotStart() {
      $('loading-text').textContent = 'Glimmerly needs a browser with WebGL to play.';
      $('loading-bar').parentElement.hidden = true;
    },
    goodbye() {
      $('stage').hidden = true;
      $('banner').hidden = true;
      $('gate').hidden = true;
      $('goodbye').hidden = false;
    },
  };

  window.glimmerly = {
    // The running scene graph (engine pixels, origin bottom-left), or null once the game has ended.
    dump() {
      const text = started ? Module.UTF8ToString(Module._glimmerly_dump()) : '';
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
  };

  // Escape closes an open dialog ("Not now" for the gate) and stays the page's: neither its
  // press nor its release reaches the game, which would take it for the Back key.
  let swallowEscapeUp = false;
  window.addEventListener('keydown', (e) => {
    if (e.key !== 'Escape') return;
    if (!$('gate').hidden) answerGate(-1);
    else if (!$('message').hidden) $('message').hidden = true;
    else return;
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

  document.addEventListener('DOMContentLoaded', () => {
    // The engine cannot rebuild its textures on a new context: a lost one is said, not hidden.
    $('canvas').addEventListener('webglcontextlost', () => {
      window.glimmerlyPage.showMessage('The browser stopped drawing the game. Reload the page to play on.', 'Glimmerly');
    });
    $('gate-answers').querySelectorAll('button').forEach((b) => {
      b.addEventListener('click', () => answerGate(Number(b.dataset.answer)));
    });
    $('gate-close').addEventListener('click', () => answerGate(-1));
    $('message-ok').addEventListener('click', () => { $('message').hidden = true; });
  });

  window.Module = {
    // The assets are the engine's to decode; the browser need not decode every picture at load.
    noImageDecoding: true,
    noAudioDecoding: true,
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) $('loading-bar').style.width = (100 * Number(m[1]) / Number(m[2])) + '%';
    },
    printErr(text) { console.warn(text); },
  };
})();
