#pragma once

namespace Norvane::Plus {

// What a rewarded ad does to the trash of the play screen. The trash component implements it
// and registers with RAD::SetTrash while it lives; RAD reaches it through a handle.
class RewardedTrash {
  public:
    virtual ~RewardedTrash() = default;
    // A rewarded ad finished loading: the trash shows the video icon when it is full.
    virtual void Aniplay() = 0;
    // The reward was earned: the trash count goes to 0 and the gauge empties.
    virtual void EmptyTrashByReward() = 0;
};

}  // namespace Norvane::Plus
