#include "platform/ui/register_ui.h"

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
    VerticalLayoutGroup() { vertical = true; }
};
class HorizontalLayoutGroup : public LayoutGroup {
  public:
    HorizontalLayoutGroup() { vertical = false; }
};
}  // namespace

void registerEngineComponents(ComponentRegistry& r) {
    r.add<Image>("Image");
    r.add<RawImage>("RawImage");
    r.add<Text>("Text");
    r.add<IconLabel>("IconLabel");
    r.add<Button>("Button");
    r.add<Slider>("Slider");
    r.add<CanvasGroup>("CanvasGroup");
    r.add<VerticalLayoutGroup>("VerticalLayoutGroup");
    r.add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.add<BoxCollider2D>("BoxCollider2D");
    r.add<CanvasRoot>("CanvasRoot");
}

}  // namespace platform
