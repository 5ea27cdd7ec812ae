/*
 * Dresses the toast for one achievement: the badge takes its colour, the glyph its sprite and the
 * name the localized text of its key.
 */
#include "records/achievement_toast.h"

#include "localization/lumo_localization.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/templates/template_fields.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "records/achievements.h"
#include "records/records_ui.h"

namespace Norvane::Kestrune {

void AchievementToast::readFields(const platform::TemplateFields& f) {
    f.reference("badge", badge_, platform::PathFrom::TemplateRoot);
    f.reference("glyph", glyph_, platform::PathFrom::TemplateRoot);
    f.reference("name", name_, platform::PathFrom::TemplateRoot);
}

// readFields has to run first. A reference that found nothing is skipped, and the others are still
// filled.
void AchievementToast::show(const Achievement& a) {
    if (badge_) badge_->color = colorOf(a.color);
    if (glyph_) glyph_->sprite = a.glyph;
    if (name_) name_->setText(VantorEngine::Localization::LumoLocalization::GetValueOf(a.nameKey));
}

}  // namespace Norvane::Kestrune
