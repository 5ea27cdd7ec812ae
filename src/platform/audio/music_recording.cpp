/*
 * Renders the tune ahead of time as an opening plus a seamless loop, and stores it as bytes.
 * renderMusicPasses() synthesizes two passes and finds where they stop differing; recordMusic()
 * packs them into coded blocks, while loopingMusicBuffer() lays them out as float samples with a
 * loop point. encodeMusicRecording() and decodeMusicRecording() share one byte layout and have to
 * change together. loadMusicRecording() returns null for a file that is absent or refused.
 */
#include "platform/audio/music_recording.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/audio/music.h"
#include "platform/core/log.h"

namespace platform {
namespace {

constexpr char kMagic[4] = {'K', 'M', 'U', 'S'};
// Part of both the header and the fingerprint, so raising it makes existing recordings be refused.
constexpr uint32_t kVersion = 1;
// Magic, version, rate, fingerprint, opening frames and loop frames, at offsets 0, 4, 8, 12, 20
// and 28; the coded blocks start at 36.
constexpr std::size_t kHeaderBytes = 4 + 4 + 4 + 8 + 8 + 8;
// Ten minutes at the highest rate: anything longer is not our music.
constexpr int64_t kMaxFrames = int64_t{192000} * 600;
// Below this the two passes count as the same (the tails are under the 16-bit noise floor).
constexpr int kSameWithin = 2;

// Low byte first whatever the machine's own order: 258 in 4 bytes is 02 01 00 00.
void putBytes(std::string& out, uint64_t value, int count) {
    for (int i = 0; i < count; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Does no bounds check: the caller makes sure that at + count lies within the input.
uint64_t getBytes(std::string_view in, std::size_t at, int count) {
    uint64_t value = 0;
    for (int i = 0; i < count; ++i)
        value |= static_cast<uint64_t>(static_cast<uint8_t>(in[at + i])) << (8 * i);
    return value;
}

}  // namespace

// A change of recipe, rate, version or block length gives another hash, so an old recording no
// longer matches. Reordering keys in the recipe does not, since nlohmann::json keeps object keys
// sorted.
uint64_t musicFingerprint(const nlohmann::json& recipe, int sampleRate) {
    // FNV-1a: stable across builds and machines, unlike std::hash.
    const std::string text = recipe.dump() + "@" + std::to_string(sampleRate) + "#" +
                             std::to_string(kVersion) + "/" +
                             std::to_string(AdpcmStereo::kBlockFrames);
    uint64_t hash = 1469598103934665603ull;
    for (char c : text) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::unique_ptr<MusicPasses> renderMusicPasses(const nlohmann::json& recipe, int sampleRate) {
    MusicGenerator live(recipe, sampleRate);
    if (live.silent() || live.loopFrames() <= 0) return nullptr;
    auto passes = std::make_unique<MusicPasses>();
    passes->sampleRate = live.sampleRate();
    passes->loopFrames = live.loopFrames();
    passes->first.resize(static_cast<std::size_t>(passes->loopFrames) * 2);
    passes->second.resize(passes->first.size());
    live.render(passes->first.data(), static_cast<int>(passes->loopFrames));
    // Comes from the same generator, so it starts with the first pass's voices and tails still
    // sounding, as later passes do.
    live.render(passes->second.data(), static_cast<int>(passes->loopFrames));
    // Searches backward for the last sample where the passes differ by more than kSameWithin; the
    // opening ends just after its frame. If that is sample 2001, the right channel of frame 1000,
    // the opening is 1001 frames long.
    for (std::size_t i = passes->first.size(); i-- > 0;) {
        if (std::abs(passes->first[i] - passes->second[i]) > kSameWithin) {
            passes->openingFrames = static_cast<int64_t>(i / 2) + 1;
            break;
        }
    }
    return passes;
}

// Joins first-pass frames up to the opening's end, the rest of the second pass, then the second
// pass's own beginning. With a loop of 1000 and an opening of 200 that makes 1200 frames: jumping
// from the end back to loopStart 200 goes from second-pass frame 199 to second-pass frame 200, so
// there is no seam.
LoopingMusicBuffer loopingMusicBuffer(const MusicPasses& passes) {
    const int64_t loop = passes.loopFrames;
    const int64_t opening = passes.openingFrames;
    LoopingMusicBuffer out;
    out.sampleRate = passes.sampleRate;
    out.loopStart = opening;
    out.left.resize(static_cast<std::size_t>(loop + opening));
    out.right.resize(out.left.size());
    // Splits interleaved samples into two channels and scales them to [-1, 1).
    const auto put = [&out](int64_t at, const std::vector<int16_t>& pass, int64_t from,
                            int64_t count) {
        for (int64_t i = 0; i < count; ++i) {
            const auto source = static_cast<std::size_t>(from + i) * 2;
            out.left[static_cast<std::size_t>(at + i)] = pass[source] / 32768.0f;
            out.right[static_cast<std::size_t>(at + i)] = pass[source + 1] / 32768.0f;
        }
    };
    put(0, passes.first, 0, opening);
    // From here on the passes differ by at most kSameWithin, so changing from one to the other
    // does not click.
    put(opening, passes.second, opening, loop - opening);
    put(loop, passes.second, 0, opening);
    return out;
}

std::unique_ptr<MusicRecording> recordMusic(const nlohmann::json& recipe, int sampleRate) {
    const auto passes = renderMusicPasses(recipe, sampleRate);
    if (!passes) return nullptr;
    const int64_t loop = passes->loopFrames;
    auto recording = std::make_unique<MusicRecording>();
    recording->sampleRate = passes->sampleRate;
    recording->loopFrames = loop;
    // Whole blocks, so the join falls where a loop block starts exact.
    const int64_t block = AdpcmStereo::kBlockFrames;
    // Rounds up to a block: an opening of 1500 becomes (1500 + 1023) / 1024 * 1024 = 2048. Where
    // that would pass the loop's end, the whole first pass is the opening.
    recording->introFrames = std::min(loop, (passes->openingFrames + block - 1) / block * block);
    recording->intro = AdpcmStereo(recording->introFrames);
    recording->intro.append(passes->first.data(), static_cast<int>(recording->introFrames));
    recording->loop = AdpcmStereo(loop);
    // Stored whole although playback first enters it at introFrames, because later passes play it
    // from frame 0.
    recording->loop.append(passes->second.data(), static_cast<int>(loop));
    return recording;
}

std::string encodeMusicRecording(const MusicRecording& recording, uint64_t fingerprint) {
    std::string out(kMagic, sizeof kMagic);
    putBytes(out, kVersion, 4);
    putBytes(out, static_cast<uint64_t>(recording.sampleRate), 4);
    putBytes(out, fingerprint, 8);
    putBytes(out, static_cast<uint64_t>(recording.introFrames), 8);
    putBytes(out, static_cast<uint64_t>(recording.loopFrames), 8);
    // The parts' lengths are not written: decoding works them out from the frame counts, and
    // expects the opening first.
    for (const AdpcmStereo* part : {&recording.intro, &recording.loop}) {
        const std::vector<uint8_t>& bytes = part->encoded();
        out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    return out;
}

std::unique_ptr<MusicRecording> decodeMusicRecording(std::string_view bytes, uint64_t fingerprint,
                                                     std::string& whyNot) {
    // The size is tested first, so the comparison and the header reads below stay within the
    // input.
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        whyNot = "not a music recording";
        return nullptr;
    }
    if (getBytes(bytes, 4, 4) != kVersion) {
        whyNot = "a recording of another version";
        return nullptr;
    }
    const auto rate = static_cast<int64_t>(getBytes(bytes, 8, 4));
    const uint64_t stored = getBytes(bytes, 12, 8);
    const auto intro = static_cast<int64_t>(getBytes(bytes, 20, 8));
    const auto loop = static_cast<int64_t>(getBytes(bytes, 28, 8));
    if (stored != fingerprint) {
        whyNot = "recorded from another recipe or rate";
        return nullptr;
    }
    // A stored count too large for int64_t turns negative in the cast and is refused here. The
    // upper limit also keeps the counts small enough for int.
    if (rate < 8000 || rate > 192000 || loop <= 0 || loop > kMaxFrames || intro < 0 ||
        intro > loop) {
        whyNot = "its header is out of range";
        return nullptr;
    }
    const std::size_t introBytes = AdpcmStereo::encodedBytes(intro);
    const std::size_t loopBytes = AdpcmStereo::encodedBytes(loop);
    // An exact match is required, so the two ranges copied below lie inside the input and extra
    // bytes at the end are refused.
    if (bytes.size() != kHeaderBytes + introBytes + loopBytes) {
        whyNot = "its length does not match its header";
        return nullptr;
    }
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data()) + kHeaderBytes;
    auto introPart = AdpcmStereo::fromEncoded(intro, {data, data + introBytes});
    auto loopPart =
        AdpcmStereo::fromEncoded(loop, {data + introBytes, data + introBytes + loopBytes});
    if (!introPart || !loopPart) {
        whyNot = "its blocks do not fit";
        return nullptr;
    }
    auto recording = std::make_unique<MusicRecording>();
    recording->sampleRate = static_cast<int>(rate);
    recording->loopFrames = loop;
    recording->introFrames = intro;
    recording->intro = std::move(*introPart);
    recording->loop = std::move(*loopPart);
    return recording;
}

std::unique_ptr<MusicRecording> loadMusicRecording(const std::filesystem::path& file,
                                                   uint64_t fingerprint) {
    // Opened at the end, so that tellg() gives the file's size.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;  // not built: the music is recorded while it plays instead
    // In one read: a byte at a time costs milliseconds on the main thread for 2.4 MB.
    const std::streamoff size = in.tellg();
    // tellg() returns -1 on failure; without the clamp that would become an enormous allocation.
    std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(size, 0)), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!in) bytes.clear();  // a short read is refused as damaged below
    std::string whyNot;
    auto recording = decodeMusicRecording(bytes, fingerprint, whyNot);
    if (!recording)
        logWarning("sounds: " + file.string() + ": " + whyNot + "; the music plays live instead");
    return recording;
}

}  // namespace platform
