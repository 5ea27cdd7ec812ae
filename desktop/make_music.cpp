// Build-time tool: renders the background music of a sounds.json ahead of time into a
// recording the game plays instead of synthesizing (see MusicRecording).
//   make_music SOUNDS_JSON OUT_FILE
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "platform/audio/music_recording.h"
#include "platform/audio/sdl_mixer_audio.h"
#include "platform/core/json_reader.h"

// Exits with 2 for a wrong argument count and 1 for a failure in reading, rendering or writing.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_music SOUNDS_JSON OUT_FILE\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    // The extra parentheses around the first iterator stop the line from being parsed as a
    // function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    platform::JsonReadResult read = platform::readJson(text);
    // Stream-buffer iterators leave the stream's state alone, so !in here means the file did not
    // open. The later tests rely on short-circuiting: value is dereferenced after it is known to
    // exist.
    if (!in || !read.value || !read.value->is_object() || !read.value->contains("music")) {
        std::cerr << "make_music: " << argv[1] << ": no \"music\" recipe\n";
        return 1;
    }
    // Refers into read, which must stay alive until the fingerprint has been taken.
    const nlohmann::json& recipe = (*read.value)["music"];
    const int rate = platform::SdlMixerAudio::kSampleRate;
    const auto recording = platform::recordMusic(recipe, rate);
    if (!recording) {
        std::cerr << "make_music: the music recipe gives silence\n";
        return 1;
    }
    const std::filesystem::path out = argv[2];
    std::error_code ec;
    // The error code is not looked at here, since a folder that is still missing makes the write
    // below fail.
    std::filesystem::create_directories(out.parent_path(), ec);
    const auto partial = out.string() + ".part";
    {
        // The inner block closes the stream, flushing its buffer, before the rename gives the
        // recording its final name.
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file << platform::encodeMusicRecording(*recording,
                                               platform::musicFingerprint(recipe, rate));
        if (!file) {
            std::cerr << "make_music: cannot write " << partial << "\n";
            return 1;
        }
    }
    std::filesystem::rename(partial, out, ec);
    if (ec) {
        std::cerr << "make_music: cannot write " << out.string() << ": " << ec.message() << "\n";
        return 1;
    }
    std::cout << "make_music: " << out.string() << ": " << recording->introFrames << " + "
              << recording->loopFrames << " frames at " << rate << " Hz\n";
    return 0;
}
