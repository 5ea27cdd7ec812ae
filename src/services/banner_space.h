#pragma once

#include "platform/scene/component.h"

namespace Norvane::Plus {

// Keeps the bottom of a layout free for the banner: on a screen tall enough for one, the node
// it sits on (a footer tip, say) hides itself when it starts; elsewhere it stays.
class BannerSpace : public platform::Component {
  public:
    static constexpr std::string_view kTypeName = "BannerSpace";
    std::string_view typeName() const override { return kTypeName; }
    void start() override;
};

}  // namespace Norvane::Plus
