#pragma once

#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace platform {
class Node;
class Slider;
}  // namespace platform

namespace Norvane::Kestrune {

// The trash of the play screen: it takes two unwanted pieces, shows how full it is on a
// two-step gauge, and is emptied by watching a rewarded advertisement once it is full.
class ExtraManager : public platform::Component {
  public:
    static platform::Handle<ExtraManager> instance;

    // How the trash reaches the rewarded advertisement. The advertising layer installs its own;
    // until it does, no advertisement is ever ready and a full trash stays full.
    struct RewardedVideo {
        std::function<bool()> isLoaded;
        std::function<void()> ShowRewardBasedVideo;
    };
    static RewardedVideo rewardedVideo;

    // The counts: empty, one piece thrown away, full.
    static constexpr int kEmpty = 0;
    static constexpr int kStep = 5;
    static constexpr int kFull = 10;

    platform::Handle<platform::Slider> trash;
    int trashNum = kEmpty;
    // Set while the game on screen is over: the trash keeps its count, as the finished game
    // left it, until the next game.
    bool finished = false;
    platform::Handle<platform::Node> trashImg;
    platform::Handle<platform::Node> trashvideoImg;

    static constexpr std::string_view kTypeName = "ExtraManager";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;
    void awake() override;
    void start() override;
    void onDestroy() override;
    bool callHandler(std::string_view name) override;

    // The gauge shows Num / 10; the icons follow.
    void SetSlider(int Num);
    // The advertisement icon while the trash is full and an advertisement is ready, else the
    // trash icon.
    void Aniplay();
    // One more piece in the trash: the count, the saved game and the gauge.
    void DrapTrash();
    // The trash button: a full trash asks for the rewarded advertisement.
    void TrashClear();
    // Whether the trash takes a piece now.
    bool takesPiece() const { return trashNum <= kFull - 1; }
    // Whether a rewarded video is ready to empty the trash.
    static bool canBeEmptied() { return rewardedVideo.isLoaded && rewardedVideo.isLoaded(); }
    // The reward of the advertisement: the trash is empty again, in the saved game too.
    void EmptyForReward();
    // A stored count read back: anything but 0, 5 or 10 is taken down to the step below it.
    static int storedCount(int stored);

  private:
    void showGauge();
    std::string gaugeFillPath_;
    platform::Color halfColor_{1.f, 0.77f, 0.3f, 1.f};
    platform::Color fullColor_{1.f, 0.36f, 0.36f, 1.f};
};

}  // namespace Norvane::Kestrune
