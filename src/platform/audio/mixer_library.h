#pragma once

#include <SDL_mixer.h>

#include <string>

namespace platform {

// The SDL_mixer functions the desktop plays through. The library is loaded when the audio
// first opens, after the first frame, instead of with every start (it brings a dozen codec
// libraries along). The browser plays through Web Audio instead.
struct MixerLibrary {
    decltype(&Mix_OpenAudioDevice) openAudioDevice = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_HookMusic) hookMusic = nullptr;
    decltype(&Mix_GroupAvailable) groupAvailable = nullptr;
    decltype(&Mix_GroupOldest) groupOldest = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
};

// The library, loaded on the first call; nullptr, with the reason in `whyNot`, when it cannot
// be loaded.
const MixerLibrary* mixerLibrary(std::string& whyNot);

}  // namespace platform
