// Fuzz target for the music recording reader: any bytes as music.kmus go through decoding
// (against the fingerprint they claim, so the checks past it are reached) and, when accepted,
// are played through from several places, as the audio thread would.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/music_recording.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::setLogEchoToStderr(false);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    uint64_t claimed = 0;
    for (std::size_t i = 0; i < 8 && 12 + i < size; ++i)
        claimed |= static_cast<uint64_t>(data[12 + i]) << (8 * i);
    std::string whyNot;
    const auto recording = platform::decodeMusicRecording(bytes, claimed, whyNot);
    if (!recording) return 0;
    std::vector<int16_t> out(2 * 4096);
    for (const platform::AdpcmStereo* part : {&recording->intro, &recording->loop}) {
        platform::AdpcmStereo::Cursor cursor;
        const int64_t frames = std::min<int64_t>(part->frames(), 1 << 16);
        for (int64_t at = 0; at < frames; at += 4096) part->read(cursor, at, out.data(), 4096);
        part->read(cursor, part->frames() - 1, out.data(), 4096);  // past the end: silence
    }
    return 0;
}
