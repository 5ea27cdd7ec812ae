// The browser half of the web audio device. The browser's own audio engine mixes the clips and
// the music on its audio thread; this side only makes buffers once and starts and stops nodes.
// The context runs only after the player's first touch or key (browsers refuse sound before),
// while the tab is shown, and while the game has something to play.
mergeInto(LibraryManager.library, {
  $kestruneAudio: {
    ctx: null,
    clips: {},
    playing: [],    // {source, end}: the one-shots still sounding
    maxPlaying: 16, // past this the oldest gives way, as a small mixer's channels would
    unlocked: false,
    visible: true,
    paused: false,
    gestures: ['touchend', 'mousedown', 'pointerup', 'keydown'],
    music: {on: false, volume: 1, recipe: '', buffer: null, loopStart: 0, source: null,
            gain: null, worker: null, asked: '', wanted: ''},

    // Runs the context exactly when it may and should sound. The state changes only once the
    // browser has done it, so each change looks again: a tab hidden and shown at once ends
    // running.
    apply: function () {
      var a = kestruneAudio, ctx = a.ctx;
      if (!ctx || ctx.state === 'closed') return;
      var wish = function () { return a.unlocked && a.visible && !a.paused; };
      var run = wish();
      var again = function () { if (a.ctx === ctx && wish() !== run) a.apply(); };
      if (run && ctx.state !== 'running') ctx.resume().then(again, function () {});
      if (!run && ctx.state === 'running') ctx.suspend().then(again, function () {});
    },

    // Called inside the gesture's own handler, where browsers allow a context to start; started
    // once, later resumes need no gesture.
    unlock: function () {
      var a = kestruneAudio;
      if (a.unlocked || !a.ctx) return;
      a.unlocked = true;
      a.gestures.forEach(function (type) { document.removeEventListener(type, a.unlock, true); });
      if (a.visible) a.ctx.resume().then(a.apply, function () {});
    },

    stopMusic: function () {
      var m = kestruneAudio.music;
      if (m.source) { m.source.stop(); m.source.disconnect(); m.source = null; }
    },

    playMusic: function () {
      var a = kestruneAudio, m = a.music;
      a.stopMusic();
      if (!m.on || !m.buffer) return;
      if (!m.gain) { m.gain = a.ctx.createGain(); m.gain.connect(a.ctx.destination); }
      m.gain.gain.value = m.volume;
      var source = a.ctx.createBufferSource();
      source.buffer = m.buffer;
      // The opening plays once, then the rest of the buffer loops: it is the second pass of the
      // score, turned so that it starts where the opening hands over.
      source.loop = true;
      source.loopStart = m.loopStart;
      source.loopEnd = m.buffer.duration;
      source.connect(m.gain);
      source.start();
      m.source = source;
    },

    // The tune is synthesized once, whole, in a worker; the page gets both channels back.
    renderMusic: function (recipe) {
      var a = kestruneAudio, m = a.music;
      if (m.asked === recipe) return;
      if (m.worker) m.worker.terminate();
      m.asked = recipe;
      var worker;
      try {
        worker = new Worker('kestrune-music.js');
      } catch (e) {
        console.warn('kestrune: no music: ' + e);
        return;
      }
      m.worker = worker;
      worker.onmessage = function (event) {
        var d = event.data;
        worker.terminate();  // its memory is the size of the tune twice over
        if (m.worker === worker) m.worker = null;
        if (m.asked === d.recipe) m.asked = '';
        if (d.error) { console.warn('kestrune: no music: ' + d.error); return; }
        var buffer = a.ctx.createBuffer(2, d.frames, d.rate);
        buffer.copyToChannel(d.left, 0);
        buffer.copyToChannel(d.right, 1);
        m.buffer = buffer;
        m.recipe = d.recipe;
        m.loopStart = d.loopStart / d.rate;
        if (m.on && m.wanted === d.recipe) a.playMusic();
      };
      worker.onerror = function (event) {
        console.warn('kestrune: no music: the music worker failed: ' + (event.message || event));
        if (m.worker === worker) m.worker = null;
        m.asked = '';
      };
      worker.postMessage({recipe: recipe, rate: a.ctx.sampleRate});
    },
  },

  kestrune_web_audio_open__deps: ['$kestruneAudio'],
  kestrune_web_audio_open: function () {
    var a = kestruneAudio;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
      a.ctx = new Context();
    } catch (e) {
      return 0;
    }
    // A browser that lets the page sound at once (the player has been here before) needs no
    // gesture.
    a.unlocked = a.ctx.state === 'running';
    if (!a.unlocked) a.gestures.forEach(function (type) { document.addEventListener(type, a.unlock, true); });
    a.apply();
    return 1;
  },

  kestrune_web_audio_close__deps: ['$kestruneAudio'],
  kestrune_web_audio_close: function () {
    var a = kestruneAudio;
    if (!a.ctx) return;
    a.gestures.forEach(function (type) { document.removeEventListener(type, a.unlock, true); });
    if (a.music.worker) a.music.worker.terminate();
    a.ctx.close().catch(function () {});
    a.ctx = null;
    a.clips = {};
    a.playing = [];
    a.music = {on: false, volume: 1, recipe: '', buffer: null, loopStart: 0, source: null,
               gain: null, worker: null, asked: '', wanted: ''};
  },

  // Interleaved 16-bit samples become the browser's planar floats, once per clip.
  kestrune_web_audio_load_clip__deps: ['$kestruneAudio'],
  kestrune_web_audio_load_clip: function (name, samples, frames, channels, rate) {
    var a = kestruneAudio;
    if (!a.ctx) return 0;
    var buffer;
    try {
      buffer = a.ctx.createBuffer(channels, frames, rate);
    } catch (e) {
      return 0;
    }
    var base = samples >> 1;
    for (var c = 0; c < channels; ++c) {
      var out = buffer.getChannelData(c);
      for (var i = 0; i < frames; ++i) out[i] = HEAP16[base + i * channels + c] / 32768;
    }
    a.clips[UTF8ToString(name)] = buffer;
    return 1;
  },

  kestrune_web_audio_play_clip__deps: ['$kestruneAudio'],
  kestrune_web_audio_play_clip: function (name, volume) {
    var a = kestruneAudio, ctx = a.ctx;
    var buffer = ctx && a.clips[UTF8ToString(name)];
    if (!buffer) return 0;
    // Before the first touch the browser holds the sound back; a tap heard late would be wrong.
    if (!a.unlocked) return 1;
    var now = ctx.currentTime;
    a.playing = a.playing.filter(function (p) { return p.end > now; });
    if (a.playing.length >= a.maxPlaying) a.playing.shift().source.stop();
    var gain = ctx.createGain();
    gain.gain.value = volume;
    gain.connect(ctx.destination);
    var source = ctx.createBufferSource();
    source.buffer = buffer;
    source.connect(gain);
    source.onended = function () { gain.disconnect(); };
    source.start();
    a.playing.push({source: source, end: now + buffer.duration});
    return 1;
  },

  kestrune_web_audio_clips_playing__deps: ['$kestruneAudio'],
  kestrune_web_audio_clips_playing: function () {
    var a = kestruneAudio;
    if (!a.ctx) return 0;
    var now = a.ctx.currentTime;
    a.playing = a.playing.filter(function (p) { return p.end > now; });
    return a.playing.length > 0 ? 1 : 0;
  },

  kestrune_web_audio_start_music__deps: ['$kestruneAudio'],
  kestrune_web_audio_start_music: function (recipe, volume) {
    var a = kestruneAudio, m = a.music;
    if (!a.ctx) return;
    var text = UTF8ToString(recipe);
    m.on = true;
    m.wanted = text;
    m.volume = volume;
    if (m.buffer && m.recipe === text) {
      a.playMusic();  // the same tune, already rendered: from its start again
      return;
    }
    a.stopMusic();  // an older tune is silent while the new one renders
    a.renderMusic(text);
  },

  kestrune_web_audio_stop_music__deps: ['$kestruneAudio'],
  kestrune_web_audio_stop_music: function () {
    kestruneAudio.music.on = false;
    kestruneAudio.stopMusic();
  },

  kestrune_web_audio_set_paused__deps: ['$kestruneAudio'],
  kestrune_web_audio_set_paused: function (paused) {
    kestruneAudio.paused = !!paused;
    kestruneAudio.apply();
  },

  kestrune_web_audio_set_visible__deps: ['$kestruneAudio'],
  kestrune_web_audio_set_visible: function (visible) {
    kestruneAudio.visible = !!visible;
    kestruneAudio.apply();
  },
});
