// What the music costs the audio thread per device buffer (1024 frames, ~23 ms): synthesized
// live, as it was for its first two passes, and played from the recording made at build time.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/audio/music.h"
#include "platform/audio/music_loop.h"
#include "platform/audio/music_recording.h"
#include "platform/core/json_reader.h"
#include "platform/core/log.h"

namespace {

// The file is read and parsed on the first call only. Callers make that call in their set-up, so
// disk and parser time stay out of the measured loop.
const nlohmann::json& gameMusic() {
    static const nlohmann::json recipe = [] {
        std::ifstream in(std::string(KESTRUNE_DATA_DIR) + "/sounds.json", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        auto read = platform::readJson(text);
        // Without a parsed value the recipe is a null JSON value, and that result is kept for the
        // rest of the run too.
        return read.value ? (*read.value)["music"] : nlohmann::json();
    }();
    return recipe;
}

void renderBuffers(benchmark::State& state, platform::MusicLoop& music) {
    const int frames = static_cast<int>(state.range(0));
    // Two samples per frame, so 1024 frames need 2048 values. Allocated once and reused, to keep
    // allocation out of the timing.
    std::vector<int16_t> buffer(static_cast<std::size_t>(frames) * 2);
    for (auto _ : state) {
        music.render(buffer.data(), frames);
        benchmark::DoNotOptimize(buffer.data());
    }
    // Counts frames as items: a reported rate above 44100 items per second is faster than real
    // time.
    state.SetItemsProcessed(state.iterations() * frames);
}

void BM_MusicBufferLive(benchmark::State& state) {
    platform::setLogEchoToStderr(false);
    platform::MusicLoop music(std::make_unique<platform::MusicGenerator>(gameMusic(), 44100));
    renderBuffers(state, music);
}
BENCHMARK(BM_MusicBufferLive)->Arg(1024)->Unit(benchmark::kMicrosecond);

void BM_MusicBufferPrerendered(benchmark::State& state) {
    platform::setLogEchoToStderr(false);
    auto tune = std::make_unique<platform::MusicGenerator>(gameMusic(), 44100);
    // The recording is made from the same recipe and rate, before the tune is moved into the loop.
    tune->setRecording(platform::recordMusic(gameMusic(), 44100));
    platform::MusicLoop music(std::move(tune));
    // Stops the run rather than report a figure under this name when no recording is in use.
    if (!music.prerendered()) {
        state.SkipWithError("no recording");
        return;
    }
    renderBuffers(state, music);
}
BENCHMARK(BM_MusicBufferPrerendered)->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);

}  // namespace
