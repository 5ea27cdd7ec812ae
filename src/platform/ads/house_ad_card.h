#pragma once

#include <functional>
#include <string>

#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace platform {

class Button;
class Image;
class Node;
class Text;

// The house provider's full-screen card. An interstitial wakes its close button after a short
// countdown; a rewarded card runs a progress ring, grants the reward when the ring is full and
// then closes itself. Closing a rewarded card early grants nothing.
class HouseAdCard : public Component {
  public:
    enum class Kind { Interstitial, Rewarded };

    Kind kind = Kind::Interstitial;
    float closeAfterSec = 2.f;  // interstitial: the close button is asleep this long
    float watchSec = 5.f;       // rewarded: the ring runs this long
    float doneHoldSec = 1.2f;   // rewarded: the "done" face stays this long
    // Raised by the card, wired by the provider.
    std::function<void()> onEarned;
    std::function<void(bool earned)> onClosed;

    static constexpr std::string_view kTypeName = "HouseAdCard";
    std::string_view typeName() const override { return kTypeName; }
    // Template fields: "kind" ("interstitial"/"rewarded"), and the node paths "panel", "close",
    // "closeIcon", "countdown", "ring", "ringText", "watching", "done", "variants" (each card
    // names those it has).
    void readFields(const TemplateFields& fields) override;
    void start() override;
    void update(float dtSec) override;
    bool callHandler(std::string_view name) override;

    // The close button and the back key.
    void OnAdCloseButtonPressed();
    bool closable() const;
    bool earned() const { return earned_; }
    float elapsedSec() const { return elapsedSec_; }

  private:
    void refresh();
    void close();
    void pickVariant();

    Handle<Node> panel_, closeIcon_, countdownNode_, watching_, done_, variants_;
    Handle<Button> close_;
    Handle<Image> closeImage_, ring_;
    Handle<Text> countdown_, ringText_;
    float elapsedSec_ = 0.f;
    bool earned_ = false;
    bool closed_ = false;
};

// The house banner: a strip of the game's own tips and invitations, one after the other.
class HouseAdBanner : public Component {
  public:
    float rotateSec = 8.f;
    static constexpr std::string_view kTypeName = "HouseAdBanner";
    std::string_view typeName() const override { return kTypeName; }
    // Template field: "messages" (the node whose children are the tips).
    void readFields(const TemplateFields& fields) override;
    void start() override;
    void update(float dtSec) override;
    // The tip shown now (its index among the children).
    int current() const { return current_; }
    void showNext();

  private:
    void show(int index);
    Handle<Node> messages_;
    int current_ = -1;
    int shownInTurn_ = 0;  // tips shown since the banner came up
    float fadeSec_ = 0.f;  // since the tip came up; it fades in
};

}  // namespace platform
