#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

class Painter;

// A component that draws into its node's rectangle and may catch pointer input.
class Graphic : public Component {
  public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // Draws with the accumulated alpha of the enclosing canvas groups.
    virtual void draw(Painter& painter, float alpha) = 0;
    void readFields(const TemplateFields& fields) override;
};

}  // namespace platform
