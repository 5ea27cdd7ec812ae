#pragma once

#include <string>

#include "localization/key_value.h"
#include "platform/scene/component.h"

namespace VantorEngine::Localization {

// A keyed sound: Play() plays the current language's clip for `key` once.
class LocalizedAudio : public platform::Component {
  public:
    std::string key;
    AudioClipName clip;  // the clip last looked up

    static constexpr std::string_view kTypeName = "LocalizedAudio";
    std::string_view typeName() const override { return kTypeName; }
    // Template field: "key".
    void readFields(const platform::TemplateFields& fields) override;
    // Buttons may bind "Play".
    bool callHandler(std::string_view name) override;
    void Play();
};

}  // namespace VantorEngine::Localization
