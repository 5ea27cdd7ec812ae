#pragma once

#include <memory>
#include <string>

#include "platform/audio/music.h"
#include "platform/audio/pcm.h"

namespace platform {

// The sound output the game plays through: named one-shot clips that may overlap, and one
// streamed music track. Backends: SDL2_mixer on a real device, Web Audio in the browser
// (platform/web), or silence.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // False for the silent backend.
    virtual bool isReal() const = 0;
    // Keeps `pcm` under `name`, replacing a clip of the same name.
    virtual void loadClip(const std::string& name, Pcm pcm) = 0;
    // Plays a loaded clip once at `volume` (0-1) over whatever already plays.
    virtual void playClip(const std::string& name, float volume) = 0;
    // Plays `music` from its current position at `volume` (0-1), looping until stopped;
    // replaces any music already playing.
    virtual void startMusic(std::unique_ptr<MusicGenerator> music, float volume) = 0;
    virtual void stopMusic() = 0;
    virtual bool musicPlaying() const = 0;
    // Whether any one-shot clip is still sounding.
    virtual bool clipsPlaying() const { return false; }
    // Stops (or restarts) feeding the device, so a silent game costs no audio work.
    virtual void setOutputPaused(bool /*paused*/) {}
};

// The platform's device (SDL2_mixer; Web Audio in the browser build) when `wantReal` and one
// opens, otherwise the silent backend, with one log line saying why. Destroy the device before
// SDL_Quit.
std::unique_ptr<AudioDevice> openAudioDevice(bool wantReal);

// What each build's openAudioDevice does around its own backend: `openReal` (which gives the
// reason in `whyNot` when it fails) only when `wantReal`, the silent backend otherwise or when
// it fails, and one log line saying which ("playing through <playingAs>").
using RealAudioOpener = std::unique_ptr<AudioDevice> (*)(std::string& whyNot);
std::unique_ptr<AudioDevice> realOrSilentAudio(bool wantReal, RealAudioOpener openReal,
                                               const std::string& playingAs);

}  // namespace platform
