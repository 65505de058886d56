//# allFunctionsCalledOnLoad
// Loads the program, the font and the art, then the game: its first frame
// needs only the title's images. `?seed=N` holds the game still
// for tests (they step frames by hand). Registers the service worker so the
// game starts offline once loaded. (The first line asks the browser to
// compile all of it while it arrives: it all runs at load.)
(function () {
  'use strict';
  var params = new URLSearchParams(location.search);
  var seed = params.has('seed') ? Number(params.get('seed')) : -1;
  var note = document.getElementById('note');
  var loadingScreen = document.getElementById('loading');
  var bar = document.querySelector('#bar span');
  // The build names each file after its contents and writes its size here.
  var files = /*@FILES*/{ program: 'skyzupo_web.js', wasm: 'skyzupo_web.wasm', font: 'font.woff2' }/*@*/;
  var sizes = /*@SIZES*/{}/*@*/;
  // And the art's SVG documents, a few drawings each: each document's file,
  // its size and its images' places in it, [name, y, width, height, whether
  // it hides all behind it].
  var documents = /*@ART*/[]/*@*/;

  function say(text, retry) {
    note.firstChild.textContent = text;
    document.getElementById('retry').style.display = retry ? 'block' : 'none';
    note.style.display = 'block';
  }
  document.getElementById('retry').addEventListener('click', function () { location.reload(); });

  // The bar counts the bytes read of the program, the title's art and the
  // font, drawn at most once an animation frame: the page is busy reading then.
  var got = {}, drawing = false;
  function counted(role, n) {
    got[role] = (got[role] || 0) + n;
    if (drawing) return;
    drawing = true;
    requestAnimationFrame(function () {
      drawing = false;
      var all = 0, have = 0;
      Object.keys(sizes).forEach(function (r) {
        all += sizes[r] || 0;
        have += Math.min(got[r] || 0, sizes[r] || 0);
      });
      if (all <= 0) return;
      bar.style.transform = 'scaleX(' + (have / all).toFixed(3) + ')';
      bar.parentNode.setAttribute('aria-valuenow', Math.round((100 * have) / all));
    });
  }

  // A file of the site, read as it arrives; a failed or cut-off read rejects.
  function get(role, type) {
    return fetch(files[role]).then(function (r) {
      if (!r.ok) throw new Error('cannot load ' + files[role] + ' (HTTP ' + r.status + ')');
      var headers = { 'content-type': type };
      if (!r.body || !r.body.getReader) {
        return r.arrayBuffer().then(function (b) {
          counted(role, b.byteLength);
          return new Response(b, { headers: headers });
        });
      }
      var reader = r.body.getReader();
      return new Response(new ReadableStream({
        pull: function (c) {
          return reader.read().then(function (d) {
            if (d.done) return c.close();
            counted(role, d.value.byteLength);
            c.enqueue(d.value);
          });
        },
        cancel: function (why) { return reader.cancel(why); },
      }), { headers: headers });
    }).catch(function (e) {
      throw new Error('cannot load ' + files[role] + ': ' + e.message);
    });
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

  // What the title shows, read first so that its first frame waits for no
  // more; the rest are read after that frame. A name missing here only makes
  // the first frame wait for the rest (the backend never shows a frame with
  // an image that is not read yet). What it draws off the screen or under
  // its opaque backdrop need not be here. The build puts these together in
  // the first documents.
  var firstImages = ['ar', 'beta', 'bigzupo0', 'bigzupo1', 'bigzupo2', 'bigzupo2blue',
    'bigzupo2green', 'bigzupo2red', 'bigzupo2yellow', 'bigzupo3', 'bigzupo4', 'bigzupo4blue',
    'bigzupo4green', 'bigzupo4red', 'bigzupo4yellow', 'bt01', 'bt02', 'bt03', 'bt04', 'bt05',
    'bt06', 'bt07', 'bt08', 'bt09', 'bt10', 'bt11', 'bt_neutro', 'btstart', 'cadeado', 'direitos',
    'fundo', 'fundo_mossworks', 'fundoslider', 'howto', 'htp', 'mira', 'mossworks', 'ombro',
    'pvp_plate', 'tampa', 'taphere', 'xp_plate'];
  var art = {};

  // The browser reads each document as it comes; the title's count on the bar.
  function read(documents, counting) {
    return Promise.all(documents.map(function (d) {
      return new Promise(function (resolve, reject) {
        var img = new Image();
        img.onload = function () {
          if (counting) counted('art', d.size);
          d.names.forEach(function (n) { art[n].image = img; });
          // Rasters made while it was read are drawn now.
          if (window.skyArtArrived) window.skyArtArrived();
          resolve();
        };
        img.onerror = function () { reject(new Error('cannot load ' + d.file + ' (the images ' + d.names.join(', ') + ')')); };
        img.src = d.file;
      });
    }));
  }

  // Every image is known by name at once (the game checks it has them all);
  // the title's are read once `before` resolves, the rest once `later` does.
  function loadArt(before, later) {
    var firstDocuments = [], restDocuments = [];
    documents.forEach(function (d) {
      var names = d[2].map(function (p) {
        art[p[0]] = { image: null, x: 0, y: p[1], width: p[2], height: p[3], opaque: p[4], blank: p[5] };
        return p[0];
      });
      var first = names.some(function (n) { return firstImages.indexOf(n) >= 0; });
      (first ? firstDocuments : restDocuments).push({ file: d[0], size: d[1], names: names });
    });
    sizes.art = firstDocuments.reduce(function (n, d) { return n + d.size; }, 0);
    window.skyArt = art;
    var title = Promise.resolve(before).then(function () { return read(firstDocuments, true); }).then(function () { performance.mark('sky-art-title'); });
    var all = Promise.all([title, later]).then(function () {
      window.skyReadingRest = true;
      return read(restDocuments, false);
    })
      .then(function () {
        window.skyArtDone = true;
        if (window.skyArtArrived) window.skyArtArrived();
        performance.mark('sky-art');
      });
    return { title: title, all: all };
  }

  // The program's script, by a tag: the browser reads it as it arrives (a
  // fetch of it would be read only once whole). Its bytes count when in.
  function script(role) {
    return new Promise(function (resolve, reject) {
      var s = document.createElement('script');
      s.src = files[role];
      s.onload = function () {
        counted(role, sizes[role] || 0);
        resolve();
      };
      s.onerror = function () { reject(new Error('cannot load ' + files[role])); };
      document.body.appendChild(s);
    });
  }

  // The program's code compiles while it arrives, beside everything else.
  var code = get('wasm', 'application/wasm').then(function (r) {
    return WebAssembly.compileStreaming ? WebAssembly.compileStreaming(r) :
      r.arrayBuffer().then(function (b) { return WebAssembly.compile(b); });
  });
  var starting = false;
  var ready = new Promise(function (resolve) {
    window.Module = {
      onRuntimeInitialized: resolve,
      printErr: function (t) { console.error(t); },
      instantiateWasm: function (imports, receive) {
        code.then(function (m) { return WebAssembly.instantiate(m, imports).then(function (i) { receive(i, m); }); })
          .catch(fail);
        return {};
      },
      onAbort: function (what) { if (!starting) fail(new Error('the program stopped: ' + what)); },
    };
  });
  code.catch(fail);

  // For tests: `?seed=N&art=held` starts before any image is read and reads
  // them when the test calls skyReadArt(); `art=title` reads the title's
  // first and starts, and reads the rest when the test calls skyReadArt().
  var holding = seed >= 0 ? params.get('art') : null;
  var hold = holding === 'held' || holding === 'title' ?
    new Promise(function (resolve) { window.skyReadArt = resolve; }) : null;
  var started;
  var afterStart = new Promise(function (resolve) { started = resolve; });
  var loading = Promise.resolve(holding === 'title' ? loadArt(null, hold) :
    loadArt(hold, seed >= 0 ? null : afterStart));

  var failed = false;
  function fail(e) {
    if (failed) return;
    failed = true;
    console.error('skyzupo: ' + e.message);
    say('The game could not load. Check the connection and try again.', true);
  }
  loading.then(function (l) { return l.all; }).catch(fail);

  Promise.all([
    // The program first: its code compiles while the art is read.
    script('program').then(function () { return ready; })
      .then(function () { performance.mark('sky-program'); }),
    // Held for tests, the game starts with every image read (its frames are
    // stepped by hand at once), unless the test holds some back. Otherwise
    // the title's images are enough.
    loading.then(function (l) { return holding === 'held' ? null : seed >= 0 && !hold ? l.all : l.title; }),
    document.fonts.load('20px SkyzupoFont').then(function (faces) {
      if (!faces.length) throw new Error('cannot load ' + files.font);
      counted('font', sizes.font || 0);
      performance.mark('sky-font');
    }),
  ]).then(function () {
    if (failed) return;
    starting = true;
    Module._sky_web_start(seed);
    performance.mark('sky-started');
    // The rest of the art is read once the first frame has had its turn.
    requestAnimationFrame(function () { setTimeout(started, 0); });
    // When the first frame is on screen, for the load-time figure.
    (function first() {
      if (window.skyShown > 0 || seed >= 0) {
        window.skyFirstFrame = performance.now();
        loadingScreen.style.display = 'none';
      } else requestAnimationFrame(first);
    })();
  }).catch(fail);

  // The worker fetches every file again to keep them: once the game runs
  // with all its art, so that it takes nothing from the start.
  if ('serviceWorker' in navigator && seed < 0) {
    loading.then(function (l) { return l.all; }).then(function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.warn('skyzupo: no offline play: ' + e.message);
      });
    }, function () {}); // a failed load says so already
  }
})();
