// The music worker's message side: the page posts {recipe, rate}; the worker answers with
// {recipe, rate, frames, loopStart, left, right} (the channels as transferred Float32Arrays) or
// {recipe, error}.
var kestruneRequests = [];
var kestruneReady = false;

function kestruneRender(request) {
  var length = lengthBytesUTF8(request.recipe) + 1;
  var text = _malloc(length);
  stringToUTF8(request.recipe, text, length);
  var result = _kestrune_music_render(text, request.rate);
  _free(text);
  if (!result) {
    postMessage({recipe: request.recipe, error: 'the music recipe gives silence'});
    return;
  }
  var at = result >> 2;
  var frames = HEAP32[at], loopStart = HEAP32[at + 1], rate = HEAP32[at + 2];
  var left = HEAPF32.slice(HEAP32[at + 3] >> 2, (HEAP32[at + 3] >> 2) + frames);
  var right = HEAPF32.slice(HEAP32[at + 4] >> 2, (HEAP32[at + 4] >> 2) + frames);
  postMessage({recipe: request.recipe, rate: rate, frames: frames, loopStart: loopStart,
               left: left, right: right}, [left.buffer, right.buffer]);
}

self.onmessage = function (event) {
  if (kestruneReady) kestruneRender(event.data); else kestruneRequests.push(event.data);
};

Module['onRuntimeInitialized'] = function () {
  kestruneReady = true;
  kestruneRequests.splice(0).forEach(kestruneRender);
};
