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
    document.addEventListener('pointerup', function () { location.reload(); }, { once: true });
  };

  // The SVGs go to the browser a few to a document: each document costs a
  // parse, each image a raster of its document's area, so a handful of small
  // documents is quicker than one large one or one per image.
  var perDocument = 8;

  function loadArt() {
    var names = Object.keys(window.skyArtText || {});
    var art = {};
    var documents = [];
    for (var at = 0; at < names.length; at += perDocument) {
      var parts = [], y = 0, width = 0;
      names.slice(at, at + perDocument).forEach(function (name) {
        var text = window.skyArtText[name];
        var box = text.match(/viewBox="([^"]+)"/)[1].trim().split(/[\s,]+/).map(Number);
        // Ids are made unique per image, so no two drawings share a gradient.
        var inner = text.replace(/^[\s\S]*?<svg[^>]*>/, '').replace(/<\/svg>\s*$/, '')
          .replace(/id="/g, 'id="' + name + '_').replace(/url\(#/g, 'url(#' + name + '_')
          .replace(/href="#/g, 'href="#' + name + '_');
        parts.push('<svg x="0" y="' + y + '" width="' + box[2] + '" height="' + box[3] +
          '" viewBox="' + box.join(' ') + '">' + inner + '</svg>');
        art[name] = { image: null, x: 0, y: y, width: box[2], height: box[3] };
        y += Math.ceil(box[3]) + 2;
        width = Math.max(width, box[2]);
      });
      var svg = '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="' +
        width + '" height="' + y + '" viewBox="0 0 ' + width + ' ' + y + '">' + parts.join('') + '</svg>';
      documents.push({ svg: svg, names: names.slice(at, at + perDocument) });
    }
    return Promise.all(documents.map(function (d) {
      return new Promise(function (resolve, reject) {
        var img = new Image();
        img.onload = function () {
          d.names.forEach(function (n) { art[n].image = img; });
          resolve();
        };
        img.onerror = function () { reject(new Error('cannot read the images ' + d.names.join(', '))); };
        img.src = URL.createObjectURL(new Blob([d.svg], { type: 'image/svg+xml' }));
      });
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
    // The program first: its code compiles while the art is read.
    script('skyzupo_web.js').then(function () { return ready; })
      .then(function () { performance.mark('sky-program'); }),
    script('art.js').then(loadArt).then(function () { performance.mark('sky-art'); }),
    document.fonts.load('20px SkyzupoFont').then(function () { performance.mark('sky-font'); }),
  ]).then(function () {
    Module._sky_web_start(seed);
    performance.mark('sky-started');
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
