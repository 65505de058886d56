// Loads the art and the font, then the game. `?seed=N` holds the game still
// for tests (they step frames by hand). Registers the service worker so the
// game starts offline once loaded.
(function () {
  'use strict';
  var params = new URLSearchParams(location.search);
  var seed = params.has('seed') ? Number(params.get('seed')) : -1;
  var note = document.getElementById('note');

  function say(text) {
    note.textContent = text;
    note.style.display = 'block';
  }

  window.skyEnded = function (status) {
    if (status !== 0) {
      say('The game could not start. Reload the page to try again.');
      return;
    }
    // The records are already saved: a tap starts again.
    say('Tap to play again');
    document.addEventListener('pointerdown', function () { location.reload(); }, { once: true });
  };

  function loadArt() {
    var names = Object.keys(window.skyArtText || {});
    var art = {};
    return Promise.all(names.map(function (name) {
      var img = new Image();
      img.src = URL.createObjectURL(new Blob([window.skyArtText[name]], { type: 'image/svg+xml' }));
      art[name] = img;
      return img.decode();
    })).then(function () { window.skyArt = art; });
  }

  function script(src) {
    return new Promise(function (resolve, reject) {
      var s = document.createElement('script');
      s.src = src;
      s.onload = resolve;
      s.onerror = function () { reject(new Error('cannot load ' + src)); };
      document.body.appendChild(s);
    });
  }

  var ready = new Promise(function (resolve) {
    window.Module = {
      onRuntimeInitialized: resolve,
      printErr: function (t) { console.error(t); },
    };
  });

  Promise.all([
    script('art.js').then(loadArt),
    document.fonts.load('20px SkyzupoFont'),
    script('skyzupo_web.js').then(function () { return ready; }),
  ]).then(function () {
    Module._sky_web_start(seed);
    // When the first frame is on screen, for the load-time figure.
    (function first() {
      if (Module._sky_web_frames() > 0 || seed >= 0) window.skyFirstFrame = performance.now();
      else requestAnimationFrame(first);
    })();
  }).catch(function (e) {
    console.error('skyzupo: ' + e.message);
    say('The game could not load. Check the connection and reload.');
  });

  if ('serviceWorker' in navigator && seed < 0) {
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('skyzupo: no offline play: ' + e.message);
    });
  }
})();
