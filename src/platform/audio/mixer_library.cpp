/*
 * Loads SDL2_mixer at run time and hands out its functions as a table of pointers. The first
 * mixerLibrary() call builds one static Loaded, whose constructor opens the library and looks up
 * each function by name; later calls reuse that result, success or failure. An empty whyNot is
 * what marks success.
 */
#include "platform/audio/mixer_library.h"

#include <SDL.h>

namespace platform {

namespace {

constexpr const char* kLibraryFile = "libSDL2_mixer-2.0.so.0";

template <typename Function>
bool find(void* library, const char* name, Function& out, std::string& missing) {
    out = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    // Keeps the first name that fails, so the reason stays the same however many lookups fail
    // after it.
    if (!out && missing.empty()) missing = name;
    return out != nullptr;
}

struct Loaded {
    MixerLibrary functions;
    std::string whyNot;  // empty when loaded

    Loaded() {
        void* library = SDL_LoadObject(kLibraryFile);
        if (!library) {
            whyNot = std::string("cannot load ") + kLibraryFile + ": " + SDL_GetError();
            return;
        }
        std::string missing;
        MixerLibrary& f = functions;
        find(library, "Mix_OpenAudioDevice", f.openAudioDevice, missing);
        find(library, "Mix_AllocateChannels", f.allocateChannels, missing);
        find(library, "Mix_CloseAudio", f.closeAudio, missing);
        find(library, "Mix_QuickLoad_RAW", f.quickLoadRaw, missing);
        find(library, "Mix_FreeChunk", f.freeChunk, missing);
        find(library, "Mix_HookMusic", f.hookMusic, missing);
        find(library, "Mix_GroupAvailable", f.groupAvailable, missing);
        find(library, "Mix_GroupOldest", f.groupOldest, missing);
        find(library, "Mix_Volume", f.volume, missing);
        find(library, "Mix_PlayChannelTimed", f.playChannelTimed, missing);
        find(library, "Mix_HaltChannel", f.haltChannel, missing);
        find(library, "Mix_Playing", f.playing, missing);
        if (!missing.empty()) {
            whyNot = std::string(kLibraryFile) + " lacks " + missing;
            // Pointers already found now lead into an unloaded library; whyNot is set, so
            // mixerLibrary() never hands the table out.
            SDL_UnloadObject(library);
        }
        // Otherwise it stays loaded for the rest of the run.
    }
};

}  // namespace

const MixerLibrary* mixerLibrary(std::string& whyNot) {
    // A function-local static is built once even when threads race here, and a failed load is not
    // tried again.
    static const Loaded loaded;
    if (!loaded.whyNot.empty()) {
        whyNot = loaded.whyNot;
        return nullptr;
    }
    return &loaded.functions;
}

}  // namespace platform
