/*
 * Plays the clip that the current language assigns to a key. The key comes from the template, and
 * Play can be called directly or by handler name.
 */
#include "localization/localized_audio.h"

#include "localization/debug_log.h"
#include "localization/lumo_localization.h"
#include "platform/engine.h"
#include "platform/services/audio.h"
#include "platform/templates/handlers.h"
#include "platform/templates/template_fields.h"

namespace VantorEngine::Localization {

void LocalizedAudio::readFields(const platform::TemplateFields& f) {
    key = f.getString("key", key);
}

bool LocalizedAudio::callHandler(std::string_view name) {
    // The table is built once, on the first call, and shared by all instances.
    static const platform::HandlerTable<LocalizedAudio> table = {{"Play", &LocalizedAudio::Play}};
    return platform::callFromTable(*this, table, name);
}

void LocalizedAudio::Play() {
    if (key.empty()) {
        Debug::LogWarning("This audio key is null");
        return;
    }
    // Looked up again on each play, so a change of language takes effect the next time; a failed
    // lookup also clears the earlier clip.
    clip = LumoLocalization::GetAudio(key);
    if (clip.empty()) {
        Debug::LogWarning("There is not localized audio with the  key" + key);
        return;
    }
    // Clips are not positioned: a one-shot at the origin is what every clip is.
    platform::Engine::get().audio().playClip(clip);
}

}  // namespace VantorEngine::Localization
