/*
 * Applies the dark or light look to single nodes. The base class reads the colour list, subscribes
 * to the theme event while enabled and calls apply for each change; the subclasses decide what
 * apply touches: a colour, a background, a sprite or which child is active. Lists put dark at
 * index 0 and light at 1, and one with fewer than two entries leaves the node as it is.
 */
#include "appearance/theme_handlers.h"

#include "appearance/theme_manager.h"
#include "platform/core/log.h"
#include "platform/render/stage.h"
#include "platform/scene/node.h"
#include "platform/templates/template_fields.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Norvane::Kestrune {

void ThemeHandlerBase::readFields(const platform::TemplateFields& f) {
    // Starts from empty, so reading again replaces the list, and a template without the key leaves
    // no colours to apply.
    ThemeColors.clear();
    if (const nlohmann::json* list = f.raw("ThemeColors")) {
        if (!list->is_array()) {
            f.complain("ThemeColors", "expected a list of colours");
            return;
        }
        for (auto& entry : *list) {
            platform::Color c;
            // A bad entry is reported and left out, so a pair with one bad colour ends up too
            // short and colorFor returns null.
            if (platform::parseColorValue(entry, c))
                ThemeColors.push_back(c);
            else
                f.complain("ThemeColors", "an entry is not a colour");
        }
    }
}

const platform::Color* ThemeHandlerBase::colorFor(bool isDarkTheme) const {
    if (ThemeColors.size() < 2) return nullptr;
    // Points into ThemeColors, so the result is good only until that list changes.
    return &ThemeColors[isDarkTheme ? 0 : 1];
}

bool ThemeHandlerBase::lookOnEnable() const {
    return ThemeManager::storedLook();
}

void ThemeHandlerBase::onEnable() {
    // The callback captures this, so the subscription has to be removed before the component goes
    // away.
    subscription_ = ThemeManager::OnThemeChangedEvent.add([this](bool dark) { apply(dark); });
    // Catches up with theme changes raised while the component was disabled and not listening.
    if (applyOnEnable_) apply(lookOnEnable());
}

void ThemeHandlerBase::onDisable() {
    ThemeManager::OnThemeChangedEvent.remove(subscription_);
    subscription_ = 0;
}

void ThemeHandlerBase::onDestroy() {
    if (subscription_) ThemeManager::OnThemeChangedEvent.remove(subscription_);
    subscription_ = 0;
}

void ThemeSpriteHandler::awake() {
    // Looked up once and kept as a handle; on a node without an image, apply does nothing.
    image = platform::Handle<platform::Image>(node().getComponent<platform::Image>());
}

void ThemeSpriteHandler::apply(bool isDarkTheme) {
    const platform::Color* c = colorFor(isDarkTheme);
    if (c && image) image->color = *c;
}

void ThemeTextHandler::awake() {
    text = platform::Handle<platform::Text>(node().getComponent<platform::Text>());
    apply(ThemeManager::currentIsDark());
}

bool ThemeTextHandler::lookOnEnable() const {
    // Follows the manager's live field instead of the prefs. The two can differ before the manager
    // has run initThemeStatus, while its field still holds the scene's value.
    return ThemeManager::currentIsDark();
}

void ThemeTextHandler::apply(bool isDarkTheme) {
    const platform::Color* c = colorFor(isDarkTheme);
    if (c && text) text->color = *c;
}

void ThemeCameraHandler::awake() {
    // Catches up only when created; enabling just subscribes.
    applyOnEnable_ = false;
    apply(ThemeManager::storedLook());
}

void ThemeCameraHandler::apply(bool isDarkTheme) {
    const platform::Color* c = colorFor(isDarkTheme);
    if (!c) return;
    if (auto* canvas = node().getComponent<platform::CanvasRoot>()) canvas->background = *c;
}

void ThemeSpriteSwap::readFields(const platform::TemplateFields& f) {
    ThemeHandlerBase::readFields(f);
    ThemeSprites = f.getStrings("ThemeSprites");
    if (ThemeSprites.size() < 2) f.complain("ThemeSprites", "needs a dark and a light sprite");
}

void ThemeSpriteSwap::apply(bool isDarkTheme) {
    if (ThemeSprites.size() < 2) return;
    if (auto* img = node().getComponent<platform::Image>())
        img->sprite = ThemeSprites[isDarkTheme ? 0 : 1];
}

void ThemeChildSwap::readFields(const platform::TemplateFields& f) {
    ThemeHandlerBase::readFields(f);
    ThemeChildren = f.getStrings("ThemeChildren");
    if (ThemeChildren.size() < 2) f.complain("ThemeChildren", "needs a dark and a light child");
}

void ThemeChildSwap::apply(bool isDarkTheme) {
    if (ThemeChildren.size() < 2) return;
    // For the light look, i = 0 gives true == false, which hides the dark child, and i = 1 gives
    // false == false, which shows the light one. A name that is not found is skipped.
    for (int i = 0; i < 2; ++i)
        if (platform::Node* child = node().find(ThemeChildren[static_cast<size_t>(i)]))
            child->setActive((i == 0) == isDarkTheme);
}

}  // namespace Norvane::Kestrune
