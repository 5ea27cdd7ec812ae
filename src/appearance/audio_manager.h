#pragma once

#include <string>

#include "appearance/bool_event.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace Norvane::Kestrune {

// The application-wide sound and music switches. Remembers them in the prefs (stored inverted:
// 0 means on), plays the button click and one-shot effects while sound is on, and announces
// every change of either switch.
class AudioManager : public platform::Component {
  public:
    static platform::Handle<AudioManager> _instance;
    static BoolEvent OnSoundStatusChangedEvent;
    static BoolEvent OnMusicStatusChangedEvent;

    bool isSoundEnabled = true;
    bool isMusicEnabled = true;
    std::string SFX_ButtonClick = "click";
    std::string SFX_BlockPlace;
    std::string SFX_GameOver;

    // The stored instance, or the first one in the scene when none is stored yet.
    static AudioManager* instance();

    static constexpr std::string_view kTypeName = "AudioManager";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;
    void awake() override;
    void onEnable() override;
    void onDestroy() override;

    void initAudioStatus();
    void ToggleSoundStatus(bool state);
    void ToggleMusicStatus(bool state);
    void PlayButtonClickSound();
    void PlayOneShotClip(const std::string& clip);
};

// Starts and stops the looping background track with the music switch.
class BackgroundMusic : public platform::Component {
  public:
    static constexpr std::string_view kTypeName = "BackgroundMusic";
    std::string_view typeName() const override { return kTypeName; }
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void AudioManager_OnMusicStatusChangedEvent(bool status);

  private:
    BoolEvent::Token subscription_ = 0;
};

}  // namespace Norvane::Kestrune
