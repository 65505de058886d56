// The page's half of the web backend, its input: pointer and key events,
// the controllers, and the page's own events (hidden, left, another tab's
// save, focus lost).
mergeInto(LibraryManager.library, {
  // Controllers tell of no button by events: the game reads them once a
  // turn. Only those the browser maps to the standard layout, whose buttons
  // it numbers alike for every make.
  sky_pads_read: function (ids, buttons, max) {
    var pads = [];
    try {
      pads = navigator.getGamepads ? navigator.getGamepads() : [];
    } catch (e) {}
    var n = 0;
    for (var i = 0; i < pads.length && n < max; i++) {
      var p = pads[i];
      if (!p || !p.connected || p.mapping !== 'standard') continue;
      var down = 0;
      for (var b = 0; b < p.buttons.length && b < 31; b++) if (p.buttons[b].pressed) down |= 1 << b;
      HEAP32[(ids >> 2) + n] = p.index;
      HEAP32[(buttons >> 2) + n] = down;
      n++;
    }
    return n;
  },
  sky_input_start__deps: ['$SKY', '$skyAudioUnlock'],
  sky_input_start: function () {
    SKY.context();
    var c = SKY.canvas;
    var firstTouch = true;
    function pixels(e) {
      var r = c.getBoundingClientRect();
      return [((e.clientX - r.left) * c.width) / r.width, ((e.clientY - r.top) * c.height) / r.height];
    }
    ['pointerup', 'touchend', 'click'].forEach(function (t) {
      window.addEventListener(t, skyAudioUnlock, true);
    });
    window.addEventListener('pointerdown', function (e) {
      if (e.pointerType === 'mouse') skyAudioUnlock();
    }, true);
    function send(kind, e) {
      var p = pixels(e);
      var id = e.pointerType === 'mouse' ? -1 : e.pointerId;
      Module._sky_web_pointer(kind, id, p[0], p[1]);
    }
    c.addEventListener('pointerdown', function (e) {
      e.preventDefault();
      if (e.pointerType === 'mouse' && e.button !== 0) return;
      if (e.pointerType !== 'mouse' && firstTouch) {
        firstTouch = false;
        var d = document.documentElement;
        if (!document.fullscreenElement && d.requestFullscreen) {
          d.requestFullscreen({ navigationUI: 'hide' })
            .then(function () {
              if (screen.orientation && screen.orientation.lock)
                return screen.orientation.lock('portrait');
            })
            .catch(function () {});
        }
      }
      try {
        c.setPointerCapture(e.pointerId);
      } catch (err) {}
      send(0, e);
    });
    c.addEventListener('pointermove', function (e) {
      send(1, e);
    });
    function up(e) {
      if (e.pointerType === 'mouse' && e.button !== 0 && e.type === 'pointerup') return;
      send(2, e);
    }
    c.addEventListener('pointerup', up);
    c.addEventListener('pointercancel', up);
    // touch-action: none keeps the browser's pans and zooms off the canvas;
    // these take the rest: menus, double-click zoom, Safari's pinch.
    ['gesturestart', 'dblclick', 'contextmenu'].forEach(function (t) {
      c.addEventListener(t, function (e) { e.preventDefault(); }, { passive: false });
    });
    function keyCode(e) {
      if (e.code && e.code.length === 4 && e.code.indexOf('Key') === 0) return e.code.charCodeAt(3) - 65;
      if (e.code === 'Space') return 26;
      if (e.code === 'Backspace') return 27;
      return -1;
    }
    window.addEventListener('keydown', function (e) {
      var k = keyCode(e);
      if (k < 0 || e.ctrlKey || e.metaKey || e.altKey) return;
      e.preventDefault();
      skyAudioUnlock();
      if (!e.repeat) Module._sky_web_key(k, 1);
    });
    window.addEventListener('keyup', function (e) {
      var k = keyCode(e);
      if (k >= 0) Module._sky_web_key(k, 0);
    });
    document.addEventListener('visibilitychange', function () {
      Module._sky_web_visible(document.hidden ? 0 : 1);
      // A phone's game ends by switching away or swiping the tab off: keep
      // what quitting would keep, now, while the page may still run.
      if (document.hidden) Module._sky_web_leaving();
    });
    window.addEventListener('pagehide', function () {
      Module._sky_web_leaving();
    });
    window.addEventListener('storage', function (e) {
      // Another tab saved: the title shows what is stored now.
      if (e.key === null || e.key.indexOf('skyzupo/') === 0) Module._sky_web_stored_elsewhere();
    });
    window.addEventListener('blur', function () {
      // Lets go of held keys and fingers whose releases will not come.
      Module._sky_web_visible(0);
      if (!document.hidden) Module._sky_web_visible(1);
    });
  },
});
