#pragma once

#include <string>
#include <vector>

#include "platform/ui/graphic.h"

namespace Norvane::Kestrune {

// Shows the score chart over its node's rectangle, painted by the game at the pixel size it is
// shown at, in the colours of the current theme; painted again only when the scores, the size
// or the theme change.
class ScoreChart : public platform::Graphic {
  public:
    ScoreChart() { raycastTarget = false; }
    static constexpr std::string_view kTypeName = "ScoreChart";
    std::string_view typeName() const override { return kTypeName; }
    void draw(platform::Painter& painter, float alpha) override;

    void setScores(std::vector<int> scores);
    const std::vector<int>& scores() const { return scores_; }

  private:
    std::vector<int> scores_;
};

}  // namespace Norvane::Kestrune
