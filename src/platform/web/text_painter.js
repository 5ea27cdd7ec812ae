// The browser half of the web text painter: Canvas 2D measures and draws, Intl.Segmenter
// finds the places where lines may break.
mergeInto(LibraryManager.library, {
  $kestruneText: {
    context: null,
    // The font and direction the context is set to: setting them again costs a font lookup.
    font: null,
    rtl: null,
    // Measurements by font, direction and text: fitting a text measures the same pieces at
    // each size it tries, and painting a text lays it out again.
    // (Both made on first use: this object is written into the build as text.)
    measured: null,
    segmenters: null,
    get: function () {
      if (!kestruneText.context) {
        var canvas = document.createElement('canvas');
        canvas.width = canvas.height = 1;
        kestruneText.context = canvas.getContext('2d', {willReadFrequently: true});
      }
      return kestruneText.context;
    },
    measures: function () {
      if (!kestruneText.measured) {
        kestruneText.measured = new Map();
        // A font that arrives later measures differently from the one that stood in for it.
        if (document.fonts) document.fonts.addEventListener('loadingdone', function () {
          kestruneText.measured.clear();
        });
      }
      return kestruneText.measured;
    },
    setUp: function (ctx, font, rtl) {
      if (font === kestruneText.font && rtl === kestruneText.rtl) return;
      ctx.font = font;
      ctx.direction = rtl ? 'rtl' : 'ltr';
      ctx.textAlign = 'left';
      ctx.textBaseline = 'alphabetic';
      kestruneText.font = font;
      kestruneText.rtl = rtl;
    },
    segmenter: function (lang, chars) {
      var key = (chars ? 'g:' : 'w:') + lang;
      if (!kestruneText.segmenters) kestruneText.segmenters = new Map();
      var segmenter = kestruneText.segmenters.get(key);
      if (segmenter) return segmenter;
      var options = {granularity: chars ? 'grapheme' : 'word'};
      try {
        segmenter = new Intl.Segmenter(lang, options);
      } catch (e) {
        segmenter = new Intl.Segmenter(undefined, options);
      }
      kestruneText.segmenters.set(key, segmenter);
      return segmenter;
    },
  },

  kestrune_text_measure__deps: ['$kestruneText'],
  kestrune_text_measure: function (text, font, rtl, out) {
    var s = UTF8ToString(text), f = UTF8ToString(font);
    var key = (rtl ? 'r' : 'l') + f + '\n' + s;
    var measured = kestruneText.measures();
    var values = measured.get(key);
    if (!values) {
      var ctx = kestruneText.get();
      kestruneText.setUp(ctx, f, rtl);
      var m = ctx.measureText(s);
      values = [m.width, m.actualBoundingBoxLeft, m.actualBoundingBoxRight,
                m.actualBoundingBoxAscent, m.actualBoundingBoxDescent,
                m.fontBoundingBoxAscent, m.fontBoundingBoxDescent];
      // A bound on the memory it takes; the screens' texts fit many times over.
      if (measured.size >= 8192) measured.clear();
      measured.set(key, values);
    }
    for (var i = 0; i < values.length; ++i) HEAPF64[(out >> 3) + i] = values[i] || 0;
  },

  // After white space, and between two pieces of scripts written without spaces (Thai, CJK),
  // unless punctuation is next to the break; with chars, at every grapheme boundary.
  kestrune_text_breaks__deps: ['$kestruneText'],
  kestrune_text_breaks: function (text, lang, chars, out, cap) {
    var s = UTF8ToString(text);
    var segmenter = kestruneText.segmenter(UTF8ToString(lang), chars);
    var pieces = Array.from(segmenter.segment(s));
    var latin = /[\u0000-\u024F]/;
    var space = /\s/;
    var punct = /[\p{P}\p{S}]/u;
    var count = 0, bytes = 0;
    for (var i = 0; i < pieces.length; ++i) {
      var piece = pieces[i].segment;
      if (i > 0 && count < cap) {
        var prev = pieces[i - 1].segment;
        var last = prev[prev.length - 1], first = piece[0];
        var allowed = chars || space.test(last) ||
            (!latin.test(last) && !latin.test(first) && !space.test(first) &&
             !punct.test(first) && !punct.test(last));
        if (allowed) HEAP32[(out >> 2) + count++] = bytes;
      }
      bytes += lengthBytesUTF8(piece);
    }
    return count;
  },

  kestrune_text_paint__deps: ['$kestruneText'],
  kestrune_text_paint: function (joined, font, rtl, xy, w, h, out) {
    var ctx = kestruneText.get();
    var canvas = ctx.canvas;
    if (canvas.width < w || canvas.height < h) {
      // Resizing resets the context's state; setUp below sets it again.
      canvas.width = Math.max(canvas.width, w);
      canvas.height = Math.max(canvas.height, h);
      kestruneText.font = null;
    }
    ctx.clearRect(0, 0, w, h);
    kestruneText.setUp(ctx, UTF8ToString(font), rtl);
    ctx.fillStyle = '#fff';
    var lines = UTF8ToString(joined).split('\n');
    for (var i = 0; i < lines.length; ++i)
      ctx.fillText(lines[i], HEAPF64[(xy >> 3) + 2 * i], HEAPF64[(xy >> 3) + 2 * i + 1]);
    var data = ctx.getImageData(0, 0, w, h).data;
    for (var p = 0, n = w * h; p < n; ++p) HEAPU8[out + p] = data[4 * p + 3];
  },
});
