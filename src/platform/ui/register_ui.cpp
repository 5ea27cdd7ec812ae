/*
 * Adds the engine's component types to the registry, one add<T>() call per type. The two layout
 * groups are defined here because they differ from LayoutGroup only in the direction their
 * constructor sets and the type name they report. A new engine component needs its own line in
 * registerEngineComponents.
 */
#include "platform/ui/register_ui.h"

#include "platform/ads/house_ad_card.h"
#include "platform/physics/box_collider.h"
#include "platform/render/stage.h"
#include "platform/templates/component_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/icon_label.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace platform {

namespace {
class VerticalLayoutGroup : public LayoutGroup {
  public:
    static constexpr std::string_view kTypeName = "VerticalLayoutGroup";
    VerticalLayoutGroup() { vertical = true; }
    std::string_view typeName() const override { return kTypeName; }
};
class HorizontalLayoutGroup : public LayoutGroup {
  public:
    static constexpr std::string_view kTypeName = "HorizontalLayoutGroup";
    // Needed because LayoutGroup starts out vertical; layout() itself is inherited.
    HorizontalLayoutGroup() { vertical = false; }
    std::string_view typeName() const override { return kTypeName; }
};
}  // namespace

void registerEngineComponents(ComponentRegistry& r) {
    r.add<Image>();
    r.add<RawImage>();
    r.add<Text>();
    r.add<IconLabel>();
    r.add<Button>();
    r.add<Slider>();
    r.add<CanvasGroup>();
    r.add<VerticalLayoutGroup>();
    r.add<HorizontalLayoutGroup>();
    r.add<BoxCollider2D>();
    r.add<CanvasRoot>();
    r.add<HouseAdCard>();
    r.add<HouseAdBanner>();
}

}  // namespace platform
