#include "records/achievement_toast.h"

#include "localization/lumo_localization.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/templates/template_fields.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "records/achievements.h"
#include "records/records_ui.h"

namespace Norvane::Kestrune {

namespace {
// How far above its place the toast starts and ends: out of sight above the top edge.
constexpr float kHiddenLift = 240.f;
}  // namespace

void AchievementToast::readFields(const platform::TemplateFields& f) {
    badgePath_ = f.getString("badge", "");
    glyphPath_ = f.getString("glyph", "");
    namePath_ = f.getString("name", "");
}

void AchievementToast::resolveReferences(platform::Node& root) {
    auto image = [&](const std::string& p) {
        platform::Node* n = p.empty() ? nullptr : root.find(p);
        return platform::Handle<platform::Image>(n ? n->getComponent<platform::Image>() : nullptr);
    };
    badge_ = image(badgePath_);
    glyph_ = image(glyphPath_);
    platform::Node* n = namePath_.empty() ? nullptr : root.find(namePath_);
    name_ = platform::Handle<platform::Text>(n ? n->getComponent<platform::Text>() : nullptr);
}

void AchievementToast::show(const Achievement& a) {
    if (badge_) badge_->color = colorOf(a.color);
    if (glyph_) glyph_->sprite = a.glyph;
    if (name_) name_->setText(VantorEngine::Localization::LumoLocalization::GetValueOf(a.nameKey));
    auto& tweens = platform::Engine::get().tweens();
    platform::Node& self = node();
    const float restY = self.localPosition().y;
    tweens.moveLocalYFrom(self, restY + kHiddenLift, kInSec)
        .setEase(platform::Ease::OutBack)
        .setUnscaledTime(true);
    invoke("Leave", kInSec + kStaySec, [this, restY] {
        platform::Engine::get()
            .tweens()
            .moveLocalY(node(), restY + kHiddenLift, kOutSec)
            .setEase(platform::Ease::InBack)
            .setUnscaledTime(true);
    });
    invoke("Gone", kShownSec, [this] { node().destroy(); });
}

}  // namespace Norvane::Kestrune
