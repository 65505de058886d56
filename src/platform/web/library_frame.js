// A frame's drawing kept as a list and drawn once the animation frame's
// game frames have run: of a catch-up burst only the last is drawn, and only
// where it differs from what the canvas shows. Rasterising the canvas is
// most of a frame's time on the page's thread, and most of the screen is
// the same from one frame to the next on the title and the panels.
// An operation is the same as the last drawn frame's when its key is (what,
// where, how, under which clip) and it comes in the same order among the
// others; the boxes of those that came, went or changed are drawn again,
// each from the clear up, under a clip to whole pixels. Within them a
// drawing wholly hidden by later opaque pictures is left out.
mergeInto(LibraryManager.library, {
  $SKYFRAME: {
    ops: [], // {key, box: [x0, y0, x1, y1] in pixels, clip: box or null, cover: box or null, draw}
    last: null, // the operations on the canvas
    clip: null,
    whole: true, // the next drawing redraws everything
    // raster id -> the box of its opaque pixels ([w, h] from its corner),
    // null, or undefined if not looked at yet
    looks: [],
    checks: [],
    checking: false,
    scratch: null,
    drawn: 0, // pixels drawn again, for the figures
    frames: 0,

    start: function () {
      SKYFRAME.ops = [];
      SKYFRAME.clip = null;
    },
    setClip: function (x, y, w, h) {
      SKYFRAME.clip = [x, y, x + w, y + h];
    },
    // An operation whose pixels lie within `box` (x0, y0, x1, y1, in pixels).
    add: function (key, box, cover, draw) {
      var c = SKYFRAME.clip;
      var b = [Math.floor(box[0]) - 1, Math.floor(box[1]) - 1, Math.ceil(box[2]) + 1, Math.ceil(box[3]) + 1];
      if (c) b = SKYFRAME.meet(b, c);
      if (!b) return;
      if (cover && c) cover = SKYFRAME.meet(cover, c);
      SKYFRAME.ops.push({ key: (c ? c.join(',') : '-') + '|' + key, box: b, clip: c, cover: cover || null, draw: draw });
    },
    // A box turned by `angle` degrees (anticlockwise on screen) about (cx, cy).
    turned: function (l, t, w, h, cx, cy, angle, margin) {
      var a = (-angle * Math.PI) / 180, cos = Math.cos(a), sin = Math.sin(a);
      var mx = l + w / 2 - cx, my = t + h / 2 - cy;
      var x = cx + mx * cos - my * sin, y = cy + mx * sin + my * cos;
      var ex = (Math.abs(cos) * w + Math.abs(sin) * h) / 2 + margin;
      var ey = (Math.abs(sin) * w + Math.abs(cos) * h) / 2 + margin;
      return [x - ex, y - ey, x + ex, y + ey];
    },
    meet: function (a, b) {
      var x0 = Math.max(a[0], b[0]), y0 = Math.max(a[1], b[1]);
      var x1 = Math.min(a[2], b[2]), y1 = Math.min(a[3], b[3]);
      return x1 > x0 && y1 > y0 ? [x0, y0, x1, y1] : null;
    },
    // What of `r` is left outside `c`, in up to four boxes.
    cut: function (r, c, out) {
      if (!SKYFRAME.meet(r, c)) {
        out.push(r);
        return;
      }
      if (c[1] > r[1]) out.push([r[0], r[1], r[2], c[1]]);
      if (c[3] < r[3]) out.push([r[0], c[3], r[2], r[3]]);
      var y0 = Math.max(r[1], c[1]), y1 = Math.min(r[3], c[3]);
      if (c[0] > r[0]) out.push([r[0], y0, c[0], y1]);
      if (c[2] < r[2]) out.push([c[2], y0, r[2], y1]);
    },
    // Whether the opaque pictures drawn after operation `i` hide `b` wholly.
    hidden: function (ops, covers, i, b) {
      var parts = [b];
      for (var k = 0; k < covers.length; k++) {
        if (covers[k] <= i) continue;
        var c = ops[covers[k]].cover, next = [];
        for (var p = 0; p < parts.length; p++) SKYFRAME.cut(parts[p], c, next);
        parts = next;
        if (!parts.length) return true;
        if (parts.length > 16) return false;
      }
      return false;
    },
    // The boxes where this frame differs from the last drawn one.
    changes: function (last, ops) {
      var at = new Map(), next = new Map(), used = new Uint8Array(last.length), out = [], prev = -1;
      for (var i = 0; i < last.length; i++) {
        var l = at.get(last[i].key);
        if (!l) at.set(last[i].key, (l = []));
        l.push(i);
      }
      for (var j = 0; j < ops.length; j++) {
        var key = ops[j].key, list = at.get(key), found = -1;
        if (list) {
          var p = next.get(key) || 0;
          while (p < list.length && list[p] <= prev) p++;
          if (p < list.length) found = list[p++];
          next.set(key, p);
        }
        if (found < 0) out.push(ops[j].box);
        else {
          used[found] = 1;
          prev = found;
        }
      }
      for (var k = 0; k < last.length; k++) if (!used[k]) out.push(last[k].box);
      return out;
    },
    // Overlapping or near boxes become one, until none overlap.
    merged: function (boxes, width, height) {
      var out = boxes.map(function (b) {
        return [Math.max(0, b[0]), Math.max(0, b[1]), Math.min(width, b[2]), Math.min(height, b[3])];
      }).filter(function (b) { return b[2] > b[0] && b[3] > b[1]; });
      for (var again = true; again;) {
        again = false;
        for (var i = 0; i < out.length && !again; i++)
          for (var j = i + 1; j < out.length; j++) {
            var a = out[i], b = out[j];
            if (a[0] > b[2] + 8 || b[0] > a[2] + 8 || a[1] > b[3] + 8 || b[1] > a[3] + 8) continue;
            out[i] = [Math.min(a[0], b[0]), Math.min(a[1], b[1]), Math.max(a[2], b[2]), Math.max(a[3], b[3])];
            out.splice(j, 1);
            again = true;
            break;
          }
      }
      return out;
    },
    // Draws the kept frame on the canvas.
    paint: function (ctx, width, height) {
      var ops = SKYFRAME.ops, boxes;
      // `skyDrawWhole`, for tests: every frame is drawn whole.
      if (SKYFRAME.whole || !SKYFRAME.last || window.skyDrawWhole) boxes = [[0, 0, width, height]];
      else boxes = SKYFRAME.merged(SKYFRAME.changes(SKYFRAME.last, ops), width, height);
      SKYFRAME.whole = false;
      var covers = [];
      for (var i = 0; i < ops.length; i++) if (ops[i].cover) covers.push(i);
      for (var r = 0; r < boxes.length; r++) {
        var box = boxes[r], now = null;
        SKYFRAME.drawn += (box[2] - box[0]) * (box[3] - box[1]);
        ctx.save();
        for (var k = 0; k < ops.length; k++) {
          var o = ops[k], b = SKYFRAME.meet(o.box, box);
          if (!b || SKYFRAME.hidden(ops, covers, k, b)) continue;
          var clip = o.clip ? SKYFRAME.meet(o.clip, box) : box;
          if (!clip) continue;
          if (!now || now.join() !== clip.join()) {
            ctx.restore();
            ctx.save();
            ctx.beginPath();
            ctx.rect(clip[0], clip[1], clip[2] - clip[0], clip[3] - clip[1]);
            ctx.clip();
            ctx.setTransform(1, 0, 0, 1, 0, 0);
            ctx.globalAlpha = 1;
            ctx.imageSmoothingEnabled = true;
            now = clip;
          }
          o.draw(ctx);
        }
        ctx.restore();
      }
      SKYFRAME.frames++;
      SKYFRAME.last = ops;
      SKYFRAME.ops = [];
    },
    // Where a raster is opaque, looked at when the page is idle: until then
    // it hides nothing. Small ones are not worth it.
    look: function (id, raster) {
      var o = SKYFRAME.looks[id];
      if (o !== undefined) return o;
      SKYFRAME.looks[id] = null;
      if (raster.width * raster.height < 65536) return null;
      SKYFRAME.inspect(id, raster);
      return null;
    },
    // A raster its drawing says is opaque: it hides what is under it at
    // once, and is looked at (and sealed) when the page is idle all the same.
    opaqueAlready: function (id, raster) {
      SKYFRAME.looks[id] = [raster.width, raster.height];
      SKYFRAME.inspect(id, raster);
    },
    inspect: function (id, raster) {
      SKYFRAME.checks.push({ id: id, raster: raster, y: 0, lastCol: true, lastRow: true });
      SKYFRAME.idle();
    },
    idle: function () {
      if (SKYFRAME.checking || !SKYFRAME.checks.length) return;
      SKYFRAME.checking = true;
      (window.requestIdleCallback || setTimeout)(SKYFRAME.check);
    },
    // Looks at a few rows at a time, while the page is idle: a whole
    // backdrop at once would be a long task on a slow phone.
    check: function (deadline) {
      SKYFRAME.checking = false;
      var start = performance.now();
      do {
        var job = SKYFRAME.checks[0];
        if (!job) return;
        if (SKYFRAME.rows(job)) SKYFRAME.checks.shift();
      } while (performance.now() - start < 3 && deadline && deadline.timeRemaining && deadline.timeRemaining() > 4);
      SKYFRAME.idle();
    },
    // The next rows of a raster; true once it is done with.
    rows: function (job) {
      var c = job.raster, w = c.width, h = c.height;
      if (!(w > 1 && h > 1) || SKY.rasters[job.id] !== c) return true;
      var n = Math.min(h - job.y, Math.max(1, Math.floor(65536 / w)));
      // Read through a canvas made for reading: many reads of the raster
      // itself would make the browser keep it where reading is quick.
      var d = SKYFRAME.read(c, 0, job.y, w, n).data;
      // A drawing that fills its box may leave its last column and row
      // half covered, where its edge falls between pixels.
      for (var r = 0; r < n; r++) {
        var y = job.y + r;
        for (var x = 0; x < w; x++) {
          if (d[(r * w + x) * 4 + 3] === 255) continue;
          if (x === w - 1) job.lastCol = false;
          else if (y === h - 1) job.lastRow = false;
          else return SKYFRAME.notOpaque(job.id);
        }
      }
      job.y += n;
      if (job.y < h) return false;
      SKYFRAME.seal(job.id, c);
      return true;
    },
    // Not opaque after all: if it was taken to be, it hides nothing from now on.
    notOpaque: function (id) {
      if (SKYFRAME.looks[id]) {
        SKYFRAME.looks[id] = null;
        SKYFRAME.whole = true;
      }
      return true;
    },
    read: function (c, x, y, w, h) {
      var k = SKYFRAME.scratch || (SKYFRAME.scratch = document.createElement('canvas'));
      if (k.width !== w || k.height !== h) {
        k.width = w;
        k.height = h;
      }
      var kc = k.getContext('2d', { willReadFrequently: true });
      kc.clearRect(0, 0, w, h);
      kc.drawImage(c, x, y, w, h, 0, 0, w, h);
      return kc.getImageData(0, 0, w, h);
    },
    // Sealed where it is half covered, as the desktop does (laid edge to
    // edge, such pictures would show seams), on a canvas without alpha: an
    // opaque picture is copied, not blended.
    seal: function (id, c) {
      var w = c.width, h = c.height;
      var sealed = document.createElement('canvas');
      sealed.width = w;
      sealed.height = h;
      var s = sealed.getContext('2d', { alpha: false });
      s.drawImage(c, 0, 0);
      [[0, h - 1, w, 1], [w - 1, 0, 1, h]].forEach(function (e) {
        var px = SKYFRAME.read(c, e[0], e[1], e[2], e[3]);
        for (var i = 3; i < px.data.length; i += 4) px.data[i] = 255;
        s.putImageData(px, e[0], e[1]);
      });
      SKY.release(c);
      SKY.rasters[id] = sealed;
      SKY.untint(id); // made from the unsealed one
      SKYFRAME.looks[id] = [w, h];
      SKYFRAME.whole = true;
    },
  },
});
