// The browser's music worker: synthesizes the background tune with the same recipe and synth
// the desktop build records at build time, on a worker thread, so the page neither downloads a
// recording nor synthesizes on its main thread. music_worker.js talks to the page.
#include <emscripten.h>

#include <cstdint>

#include "platform/audio/music_recording.h"
#include "platform/core/json_reader.h"
#include "platform/core/log.h"

namespace {

// One render per worker (the page ends the worker once it has the tune), so the result lives
// as long as the worker.
platform::LoopingMusicBuffer gMusic;
int32_t gResult[5];

}  // namespace

// {frames, loop start (frames), sample rate, left and right channels' addresses} of the buffer
// that plays the opening once and then loops (see loopingMusicBuffer); nullptr when the recipe
// does not parse or gives silence.
extern "C" EMSCRIPTEN_KEEPALIVE const int32_t* kestrune_music_render(const char* recipeText,
                                                                     int sampleRate) {
    platform::JsonReadResult read = platform::readJson(recipeText ? recipeText : "");
    if (!read.value) {
        platform::logError("music worker: the recipe does not parse: " + read.error);
        return nullptr;
    }
    const auto passes = platform::renderMusicPasses(*read.value, sampleRate);
    if (!passes) return nullptr;
    gMusic = platform::loopingMusicBuffer(*passes);
    gResult[0] = static_cast<int32_t>(gMusic.left.size());
    gResult[1] = static_cast<int32_t>(gMusic.loopStart);
    gResult[2] = gMusic.sampleRate;
    gResult[3] = static_cast<int32_t>(reinterpret_cast<intptr_t>(gMusic.left.data()));
    gResult[4] = static_cast<int32_t>(reinterpret_cast<intptr_t>(gMusic.right.data()));
    return gResult;
}
