#pragma once

#include "platform/scene/component.h"

namespace platform {

// Fades a whole subtree and can make it ignore pointer input.
class CanvasGroup : public Component {
  public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    static constexpr std::string_view kTypeName = "CanvasGroup";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const TemplateFields& fields) override;
};

}  // namespace platform
