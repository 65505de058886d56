// The page's half of the web backend, its canvas: canvas 2D drawing, SVG
// rasters and text in the game's web font. The page (web/page.js) has loaded
// the font and the art's text before the program starts; the images
// (`skyArt`, by name) are still being read then.
// A frame's drawing is kept (library_frame.js) and done once the animation
// frame's game frames have run. Until all images are read (`skyArtDone`), it
// is done only once every image it shows is read, and no new frame runs while
// one waits: the first frame needs only the images it shows (not those off
// the canvas or wholly under opaque ones), and no frame is ever shown with
// an image missing.
// SKY, defined here, holds the state of every part of the backend: the
// sound's too (library_audio.js).
mergeInto(LibraryManager.library, {
  $SKY: {
    canvas: null,
    ctx: null,
    rasters: null,
    tinted: null, // raster id and colour -> tinted copy, least recently used first
    tintedPixels: 0,
    reader: null, // a one-pixel canvas the colour picker reads through
    framing: false, // a frame's drawing is being kept
    pending: false, // a kept frame waits for the end of the animation frame
    needs: null, // the rasters the kept frame waits for
    unfilled: null, // rasters made before their image was read: id -> art
    held: false, // a frame waits for its images
    audio: null, // made in the first gesture that lets it sound
    rate: 0,
    sounds: null,
    font: 'SkyzupoFont',
    // The font's own metrics per em: what the desktop's renderer places lines by.
    ascent: 0.881,
    lineSkip: 1.115,
    context: function () {
      if (!SKY.ctx) {
        // Built here: the library's objects are written out as plain text.
        SKY.tinted = new Map();
        SKY.rasters = [];
        SKY.names = []; // each raster's image
        SKY.sounds = [];
        SKY.unfilled = new Map();
        window.skyArtArrived = SKY.fill;
        SKY.canvas = document.getElementById('game');
        SKY.ctx = SKY.canvas.getContext('2d', { alpha: false });
      }
      return SKY.ctx;
    },
    // Draws the kept frame.
    flush: function () {
      SKY.pending = false;
      SKY.held = false;
      SKY.shown();
      SKYFRAME.paint(SKY.ctx, SKY.canvas.width, SKY.canvas.height);
    },
    // At the end of the animation frame, once its game frames have run.
    later: function () {
      if (SKY.pending) return;
      SKY.pending = true;
      queueMicrotask(function () {
        if (SKY.pending) SKY.flush();
      });
    },
    shown: function () {
      // For tests: whether the first frame had to wait for images past the title's.
      if (!window.skyShown) window.skyFirstWaited = !!window.skyReadingRest;
      window.skyShown = (window.skyShown || 0) + 1;
    },
    // Whether the kept frame shows a picture not read yet: one off the
    // canvas or wholly under opaque ones is not shown, and need not be.
    waiting: function () {
      var ops = SKYFRAME.ops, covers = [];
      for (var i = 0; i < ops.length; i++) if (ops[i].cover) covers.push(i);
      return SKY.needs.some(function (n) {
        return SKY.unfilled.has(n[1]) && !SKYFRAME.hidden(ops, covers, n[0], ops[n[0]].box);
      });
    },
    // A raster's picture. An image whose drawing fills its box with opaque
    // paint hides what is under it from its first frame on: the first frame
    // need not read what it covers.
    rasterise: function (id, a) {
      var c = SKY.rasters[id];
      c.getContext('2d').drawImage(a.image, a.x, a.y, a.width, a.height, 0, 0, c.width, c.height);
      if (a.opaque) SKYFRAME.opaqueAlready(id, c);
    },
    // Images have been read: their early rasters are drawn, and a frame
    // that waited for them is done.
    fill: function () {
      SKY.unfilled.forEach(function (a, id) {
        if (!a.image) return;
        SKY.unfilled.delete(id);
        SKY.rasterise(id, a);
        SKYFRAME.whole = true; // drawn before with nothing in it
      });
      if (SKY.held && !SKY.waiting()) SKY.flush();
    },
    rgba: function (r, g, b, a) {
      return 'rgba(' + r + ',' + g + ',' + b + ',' + a / 255 + ')';
    },
    // The tinted copies together hold at most this many screens of pixels:
    // a drag over the colour picker makes a new colour every frame.
    tintScreens: 3,
    // A raster multiplied by a colour, alpha kept: the desktop's colour mod.
    tint: function (id, r, g, b) {
      var key = id + ':' + r + ',' + g + ',' + b;
      var t = SKY.tinted.get(key);
      if (t) {
        SKY.tinted.delete(key);
        SKY.tinted.set(key, t);
        return t;
      }
      var src = SKY.rasters[id];
      var budget = SKY.tintScreens * SKY.canvas.width * SKY.canvas.height;
      var spare = null;
      // The oldest go first; one of the same size is drawn over, not remade.
      while (SKY.tinted.size && SKY.tintedPixels + src.width * src.height > budget) {
        var oldest = SKY.tinted.keys().next().value;
        var o = SKY.tinted.get(oldest);
        SKY.forget(oldest);
        if (!spare && o.width === src.width && o.height === src.height) spare = o;
        else SKY.release(o);
      }
      t = spare || document.createElement('canvas');
      t.width = src.width; // also clears a reused one
      t.height = src.height;
      var c = t.getContext('2d');
      c.drawImage(src, 0, 0);
      c.globalCompositeOperation = 'multiply';
      c.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
      c.fillRect(0, 0, t.width, t.height);
      c.globalCompositeOperation = 'destination-in';
      c.drawImage(src, 0, 0);
      SKY.tinted.set(key, t);
      SKY.tintedPixels += t.width * t.height;
      return t;
    },
    forget: function (key) {
      var t = SKY.tinted.get(key);
      SKY.tinted.delete(key);
      SKY.tintedPixels -= t.width * t.height;
      return t;
    },
    // Whether an image's drawing is nothing but empty groups (the build
    // says): it draws no pixel, and the game neither rasterises nor draws it.
    blank: function (name) {
      var a = (window.skyArt || {})[name];
      return !!(a && a.blank);
    },
    // A canvas's pixels are let go of now, not whenever it is collected.
    release: function (t) {
      t.width = 0;
      t.height = 0;
    },
    // The tints of a raster that is gone.
    untint: function (id) {
      var prefix = id + ':';
      Array.from(SKY.tinted.keys()).forEach(function (k) {
        if (k.indexOf(prefix) === 0) SKY.release(SKY.forget(k));
      });
    },
  },


  sky_canvas_size__deps: ['$SKY', '$SKYFRAME'],
  sky_canvas_size: function (w, h) {
    SKY.context();
    var c = SKY.canvas;
    var dpr = window.devicePixelRatio || 1;
    var pw = Math.max(1, Math.round(c.clientWidth * dpr));
    var ph = Math.max(1, Math.round(c.clientHeight * dpr));
    if (c.width !== pw || c.height !== ph) {
      c.width = pw;
      c.height = ph;
      SKYFRAME.whole = true;
    }
    HEAP32[w >> 2] = pw;
    HEAP32[h >> 2] = ph;
  },

  sky_canvas_begin__deps: ['$SKY', '$SKYFRAME'],
  sky_canvas_begin: function () {
    SKY.context();
    // A frame that waited, or was not drawn yet, and is followed by another
    // is never shown.
    SKY.framing = true;
    SKY.pending = false;
    SKY.needs = [];
    SKY.held = false;
    SKYFRAME.start();
    var w = SKY.canvas.width, h = SKY.canvas.height;
    SKYFRAME.add('clear', [0, 0, w, h], null, function (ctx) {
      ctx.fillStyle = '#000';
      ctx.fillRect(0, 0, w, h);
    });
  },

  sky_canvas_end__deps: ['$SKY'],
  sky_canvas_end: function () {
    SKY.framing = false;
    if (!window.skyArtDone && SKY.waiting()) SKY.held = true;
    else SKY.later();
  },

  sky_canvas_held__deps: ['$SKY'],
  sky_canvas_held: function () {
    return SKY.held ? 1 : 0;
  },

  sky_canvas_clip__deps: ['$SKY', '$SKYFRAME'],
  sky_canvas_clip: function (x, y, w, h) {
    SKY.context();
    SKYFRAME.setClip(x, y, w, h);
  },

  sky_image_exists: function (name) {
    return (window.skyArt || {})[UTF8ToString(name)] ? 1 : 0;
  },

  sky_image_ready: function (name) {
    var a = (window.skyArt || {})[UTF8ToString(name)];
    return a && a.image ? 1 : 0;
  },

  // Whether the image's drawing has nothing in it (a hit box's stand-in):
  // such a raster would only take memory and a blend of empty pixels.
  sky_image_blank__deps: ['$SKY'],
  sky_image_blank: function (name) {
    return SKY.blank(UTF8ToString(name)) ? 1 : 0;
  },

  sky_image_raster__deps: ['$SKY', '$SKYFRAME'],
  sky_image_raster: function (name, w, h) {
    name = UTF8ToString(name);
    var a = (window.skyArt || {})[name];
    if (!a) return -1;
    var c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    SKY.rasters.push(c);
    SKY.names.push(name);
    var id = SKY.rasters.length - 1;
    if (a.image) SKY.rasterise(id, a);
    else SKY.unfilled.set(id, a);
    return id;
  },

  sky_image_free__deps: ['$SKY'],
  sky_image_free: function (id) {
    SKY.rasters[id] = null;
    SKY.unfilled.delete(id);
    SKY.untint(id);
  },

  // A raster whose every drawing lies under opaque pictures lets go of its
  // pixels and keeps its id, standing in as one transparent pixel; once a
  // drawing of it shows again it is filled anew, before the frame is drawn.
  sky_image_empty__deps: ['$SKY', '$SKYFRAME'],
  sky_image_empty: function (id) {
    var c = SKY.rasters[id];
    if (!c) return;
    SKY.untint(id);
    SKY.unfilled.delete(id);
    SKY.release(c);
    var e = document.createElement('canvas');
    e.width = e.height = 1;
    SKY.rasters[id] = e;
    SKYFRAME.looks[id] = null; // hides nothing now
  },

  sky_image_fill__deps: ['$SKY', '$SKYFRAME'],
  sky_image_fill: function (id, w, h) {
    var a = (window.skyArt || {})[SKY.names[id]];
    if (!a || !SKY.rasters[id]) return;
    var c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    SKY.rasters[id] = c;
    SKYFRAME.looks[id] = undefined; // looked at again
    if (a.image) SKY.rasterise(id, a);
    else SKY.unfilled.set(id, a);
  },

  // Looks at the next rows of a raster waiting to be known opaque or not,
  // now: a slow phone drawing its frames may have no idle time for it.
  sky_image_look__deps: ['$SKYFRAME'],
  sky_image_look: function (id) {
    var checks = SKYFRAME.checks;
    for (var i = 0; i < checks.length; i++) {
      if (checks[i].id !== id) continue;
      if (SKYFRAME.rows(checks[i])) checks.splice(i, 1);
      return 1;
    }
    return 0;
  },

  sky_image_look_later__deps: ['$SKY', '$SKYFRAME'],
  sky_image_look_later: function (id) {
    var c = SKY.rasters[id];
    if (c && c.width && !SKY.unfilled.has(id)) SKYFRAME.look(id, c);
  },

  // The last drawing kept this frame: its index (-1 if none), and in `out`
  // its box and the box it hides (NaN when it hides nothing).
  sky_frame_last__deps: ['$SKYFRAME'],
  sky_frame_last: function (out) {
    var ops = SKYFRAME.ops, o = ops[ops.length - 1], p = out >> 3;
    if (!o) return -1;
    for (var i = 0; i < 4; i++) {
      HEAPF64[p + i] = o.box[i];
      HEAPF64[p + 4 + i] = o.cover ? o.cover[i] : NaN;
    }
    return ops.length - 1;
  },

  sky_draw_image__deps: ['$SKY', '$SKYFRAME'],
  sky_draw_image: function (id, sx, sy, sw, sh, l, t, w, h, cx, cy, angle, fx, fy, r, g, b, a) {
    SKY.context();
    var straight = !fx && !fy && angle > -1e-9 && angle < 1e-9;
    var box = straight ? [l, t, l + w, t + h] : SKYFRAME.turned(l, t, w, h, cx, cy, angle, 1);
    var cover = null;
    if (straight && a === 255 && sx === 0 && sy === 0 && sw === w && sh === h && l === Math.round(l) &&
        t === Math.round(t) && !SKY.unfilled.has(id)) {
      var o = SKYFRAME.look(id, SKY.rasters[id]);
      if (o) cover = [l, t, l + Math.min(o[0], w), t + Math.min(o[1], h)];
    }
    var key = ['i', id, sx, sy, sw, sh, l, t, w, h, cx, cy, angle, fx, fy, r, g, b, a].join();
    var at = SKYFRAME.ops.length;
    SKYFRAME.add(key, box, cover, function (ctx) {
      var src = r === 255 && g === 255 && b === 255 ? SKY.rasters[id] : SKY.tint(id, r, g, b);
      ctx.globalAlpha = a / 255;
      if (straight) {
        ctx.drawImage(src, sx, sy, sw, sh, l, t, w, h);
      } else {
        // Mirrored within its box, then turned about the drawing point.
        ctx.save();
        ctx.translate(cx, cy);
        ctx.rotate((-angle * Math.PI) / 180);
        ctx.translate(l - cx + w / 2, t - cy + h / 2);
        ctx.scale(fx ? -1 : 1, fy ? -1 : 1);
        ctx.drawImage(src, sx, sy, sw, sh, -w / 2, -h / 2, w, h);
        ctx.restore();
      }
      ctx.globalAlpha = 1;
    });
    if (SKYFRAME.ops.length > at) SKY.needs.push([at, id]);
  },

  sky_text_measure__deps: ['$SKY'],
  sky_text_measure: function (text, px, outW, outH) {
    var ctx = SKY.context();
    ctx.font = px + 'px ' + SKY.font;
    var lines = UTF8ToString(text).split('\n');
    var w = 0;
    for (var i = 0; i < lines.length; i++) w = Math.max(w, ctx.measureText(lines[i]).width);
    HEAPF64[outW >> 3] = Math.ceil(w);
    HEAPF64[outH >> 3] = lines.length * Math.ceil(SKY.lineSkip * px);
  },

  sky_draw_text__deps: ['$SKY', '$SKYFRAME'],
  sky_draw_text: function (text, px, align, tw, th, left, top, width, height, cx, cy, angle, r, g, b, a) {
    SKY.context();
    var s = UTF8ToString(text), lines = s.split('\n');
    // Glyphs may reach past the measured box.
    var m = Math.ceil(px / 4) + 2, k = tw > 0 ? width / tw : 1;
    var box = SKYFRAME.turned(left - m * k, top - m * k, width + 2 * m * k, height + 2 * m * k, cx, cy, angle, 1);
    var key = ['t', s, px, align, tw, th, left, top, width, height, cx, cy, angle, r, g, b, a].join();
    SKYFRAME.add(key, box, null, function () {
      var ctx = SKY.ctx;
      ctx.font = px + 'px ' + SKY.font;
      ctx.textBaseline = 'alphabetic';
      ctx.textAlign = align === 0 ? 'left' : align === 1 ? 'center' : 'right';
      ctx.fillStyle = SKY.rgba(r, g, b, a);
      var straight = angle > -1e-9 && angle < 1e-9 && width === tw && height === th;
      if (!straight) {
        // Set at its own size about its box's centre, then scaled into the
        // box and turned about the drawing point, as an image is.
        ctx.save();
        ctx.translate(cx, cy);
        ctx.rotate((-angle * Math.PI) / 180);
        ctx.translate(left - cx + width / 2, top - cy + height / 2);
        ctx.scale(width / tw, height / th);
        left = -tw / 2;
        top = -th / 2;
      }
      var x = align === 0 ? left : align === 1 ? left + tw / 2 : left + tw;
      var skip = Math.ceil(SKY.lineSkip * px);
      var base = top + Math.ceil(SKY.ascent * px);
      for (var i = 0; i < lines.length; i++) ctx.fillText(lines[i], x, base + i * skip);
      if (!straight) ctx.restore();
    });
  },

  sky_fill_quad__deps: ['$SKY', '$SKYFRAME'],
  sky_fill_quad: function (xy, r, g, b, a) {
    SKY.context();
    var p = xy >> 3;
    // Read now: the memory is the caller's.
    var q = Array.prototype.slice.call(HEAPF64.subarray(p, p + 8));
    var box = [Math.min(q[0], q[2], q[4], q[6]), Math.min(q[1], q[3], q[5], q[7]),
      Math.max(q[0], q[2], q[4], q[6]), Math.max(q[1], q[3], q[5], q[7])];
    SKYFRAME.add(['q', q, r, g, b, a].join(), box, null, function () {
      var ctx = SKY.ctx;
      ctx.fillStyle = SKY.rgba(r, g, b, a);
      ctx.beginPath();
      ctx.moveTo(q[0], q[1]);
      for (var i = 1; i < 4; i++) ctx.lineTo(q[2 * i], q[2 * i + 1]);
      ctx.closePath();
      ctx.fill();
    });
  },

  sky_fill_ring__deps: ['$SKY', '$SKYFRAME'],
  sky_fill_ring: function (x, y, ox, oy, ix, iy, a) {
    SKY.context();
    var box = [x - ox, y - oy, x + ox, y + oy];
    SKYFRAME.add(['r', x, y, ox, oy, ix, iy, a].join(), box, null, function () {
      var ctx = SKY.ctx;
      ctx.fillStyle = SKY.rgba(255, 255, 255, a);
      ctx.beginPath();
      ctx.ellipse(x, y, ox, oy, 0, 0, 2 * Math.PI);
      ctx.ellipse(x, y, Math.max(0, ix), Math.max(0, iy), 0, 0, 2 * Math.PI, true);
      ctx.fill('evenodd');
    });
  },

  sky_read_pixel__deps: ['$SKY', '$SKYFRAME'],
  sky_read_pixel: function (x, y) {
    // The game reads what it drew: the kept drawing is done first (only
    // the colour panel reads, long after the art is in); the rest of the
    // frame is drawn over it at its end.
    if (SKY.framing || SKY.pending) {
      var kept = SKYFRAME.ops;
      SKYFRAME.paint(SKY.ctx, SKY.canvas.width, SKY.canvas.height);
      if (SKY.framing) SKYFRAME.ops = kept.slice();
      SKY.pending = false;
    }
    SKY.context();
    // Read through a small canvas made for reading: reading the screen's
    // own would make the browser keep it off the graphics card.
    if (!SKY.reader) {
      var r = document.createElement('canvas');
      r.width = r.height = 1;
      SKY.reader = r.getContext('2d', { willReadFrequently: true });
    }
    SKY.reader.clearRect(0, 0, 1, 1);
    SKY.reader.drawImage(SKY.canvas, x, y, 1, 1, 0, 0, 1, 1);
    var d = SKY.reader.getImageData(0, 0, 1, 1).data;
    return (d[0] << 16) | (d[1] << 8) | d[2];
  },
});
