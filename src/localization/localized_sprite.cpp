/*
 * Binds a key to the image on the same node and keeps the picture in step with the current
 * language. On start a component finds its image, makes sure the catalogue is live, schedules its
 * first refresh and enters the static registry. A change of language then walks that registry and
 * sets each live image again.
 */
#include "localization/localized_sprite.h"

#include <algorithm>

#include "localization/debug_log.h"
#include "localization/lumo_localization.h"
#include "platform/scene/node.h"
#include "platform/templates/template_fields.h"
#include "platform/time/routine.h"
#include "platform/ui/image.h"

namespace VantorEngine::Localization {

std::vector<platform::Handle<LocalizedSprite>> LocalizedSprite::LocalizedSprites;

namespace {

platform::Routine refreshWhenInitialized(platform::Handle<LocalizedSprite> self) {
    // The component may be destroyed during the wait, so the routine holds a handle and checks it
    // afterwards.
    co_await platform::WaitUntil{[] { return LumoLocalization::IsInitialized(); }};
    if (LocalizedSprite* s = self.get()) s->_OnLanguageChanged();
}

}  // namespace

void LocalizedSprite::readFields(const platform::TemplateFields& f) {
    key = f.getString("key", key);
    const int t = f.getInt("widgetType", static_cast<int>(type));
    // Any other number is reported and leaves the type as it was.
    if (t == 0 || t == 1)
        type = static_cast<SpriteComponentType>(t);
    else
        f.complain("widgetType", "expected 0 (UI image) or 1 (sprite renderer)");
}

void LocalizedSprite::start() {
    if (type == SpriteComponentType::UIImage) {
        image = platform::Handle<platform::Image>(node().getComponent<platform::Image>());
        if (!image) {
            Debug::LogError("LocalizedSprite '" + key + "' at " + node().path() +
                            ": the node has no UI image (Image)");
            return;
        }
    } else {
        Debug::LogError("LocalizedSprite '" + key + "' at " + node().path() +
                        ": the node has no sprite renderer");
        return;
    }
    // This call can itself change the language, but this component is not registered yet and would
    // miss that refresh; the routine supplies its first picture. If loading fails, the component
    // is still registered below and a later change of language reaches it.
    if (LumoLocalization::LoadIfNotInScene())
        startRoutine(refreshWhenInitialized(platform::Handle<LocalizedSprite>(this)));
    platform::Handle<LocalizedSprite> self(this);
    // Entries of destroyed widgets go first, so the registry stays as long as the live screens.
    LocalizedSprites.erase(std::remove_if(LocalizedSprites.begin(), LocalizedSprites.end(),
                                          [](const auto& h) { return !h; }),
                           LocalizedSprites.end());
    if (std::find(LocalizedSprites.begin(), LocalizedSprites.end(), self) == LocalizedSprites.end())
        LocalizedSprites.push_back(self);
}

void LocalizedSprite::OnLanguageChanged() {
    // The walk uses a copy because start() erases from and appends to the registry, which would
    // invalidate the iterators if a component started meanwhile.
    const auto registered = LocalizedSprites;
    for (auto& handle : registered)
        if (LocalizedSprite* s = handle.get()) s->_OnLanguageChanged();
}

void LocalizedSprite::_OnLanguageChanged() {
    if (platform::Image* target = image.get()) target->sprite = LumoLocalization::GetSprite(key);
}

}  // namespace VantorEngine::Localization
