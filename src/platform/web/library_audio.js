// The page's half of the web backend, its sound: effects made by the program
// into WebAudio buffers, played once a gesture has let the page sound.
mergeInto(LibraryManager.library, {
  sky_audio_rate__deps: ['$SKY'],
  sky_audio_rate: function () {
    // The effects are made at a rate of our own, before any context: a
    // browser lets one be made or resumed only in a gesture, and plays a
    // buffer of another rate resampled.
    var A = window.AudioContext || window.webkitAudioContext;
    if (!A || typeof AudioBuffer !== 'function') return 0;
    SKY.rate = 48000;
    return SKY.rate;
  },

  sky_audio_add__deps: ['$SKY'],
  sky_audio_add: function (name, samples, count) {
    SKY.context();
    if (!SKY.rate || count <= 0) return -1;
    var buf;
    try {
      buf = new AudioBuffer({ length: count, numberOfChannels: 1, sampleRate: SKY.rate });
    } catch (e) {
      return -1;
    }
    var ch = buf.getChannelData(0);
    var p = samples >> 1;
    for (var i = 0; i < count; i++) ch[i] = HEAP16[p + i] / 32768;
    SKY.sounds.push(buf);
    return SKY.sounds.length - 1;
  },

  sky_audio_play__deps: ['$SKY'],
  sky_audio_play: function (id) {
    var a = SKY.audio;
    // Until a gesture unlocks it, the page may not sound.
    if (!a || a.state !== 'running' || !SKY.sounds[id]) return;
    var s = a.createBufferSource();
    s.buffer = SKY.sounds[id];
    s.connect(a.destination);
    s.start();
  },

  // Sound starts only in an event that browsers count as a gesture (a
  // touch's end, a click, a key, a mouse button); asked at any other, they
  // only log a warning. One that refuses is asked again at the next, until
  // the context runs.
  $skyAudioUnlock__deps: ['$SKY'],
  $skyAudioUnlock: function () {
    var a = SKY.audio;
    if (!SKY.rate || (a && a.state === 'running')) return;
    if (!a) {
      var A = window.AudioContext || window.webkitAudioContext;
      try {
        a = SKY.audio = new A();
      } catch (e) {
        SKY.rate = 0;
        return;
      }
    }
    if (a.state !== 'running') a.resume().catch(function () {});
  },
});
