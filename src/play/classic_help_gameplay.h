#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace platform {
class Node;
}

namespace Norvane::Kestrune {

class BlockManager;
class BlockTrayManager;

// The guided first classic game on the tutorial screen "GamePlay_help". Two steps: fill the lit
// row 2, then the lit column 2. Everywhere else the board is dimmed and takes no piece; the tray
// gets a scripted set of pieces (catalogue entries 0-2, then 2-4, every refill entry 2), only
// the first piece can be picked until one is placed, and a hand glides from that piece to where
// it belongs. When the column is cleared the screen closes and the last introduction follows.
class ClassicHelp_Gameplay : public platform::Component {
  public:
    std::string helpMode;
    float blockTransitionTime = 0.5f;
    platform::Handle<platform::Node> blockContainer;
    platform::Handle<platform::Node> HelpContent;
    platform::Handle<platform::Node> handImage;
    platform::Vec2 targetPosition{};  // world units
    platform::Vec2 blockPosition{};   // world units

    static constexpr std::string_view kTypeName = "ClassicHelp_Gameplay";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;
    void awake() override;
    void start() override;
    void onDestroy() override;

    // Gives the tray its scripted pieces: a new set when it is empty, else closes the gap a
    // placed piece left and brings a new copy of entry 2 into the last slot.
    void PlaceObject();
    // Lights the line of the step and dims every other cell (its collider off).
    void ChangeBlockColor();
    // Shows the hand on the step's piece and starts its glide and its repetition.
    void HandAnimation();
    void RepeatHandAnimation();
    // Hides the hand for the rest of the step (called on every drag step).
    void StophandAnimation();
    void OnRowComplete();
    void ResetBlockContainer();
    void OnColumnComplete();
    void helpComplete();
    void swapObject(platform::Node* parentBlock, platform::Node* blockToTansit);

    // The step as the driver shows it: true while the hand is shown.
    bool handVisible() const;
    // Tray slots whose pieces can be picked now.
    std::vector<int> pickableSlots() const;
    // The lit line: "row 2" or "column 2".
    std::string litLine() const;

  private:
    // The tray and the board of this screen.
    BlockTrayManager* tray() const;
    BlockManager* board() const;
    platform::Node* content(const std::string& path) const;
    void showText(const std::string& name, bool shown);
    // Lets a touch on slot k reach the play rules, or not.
    void setSlotPickable(int k, bool pickable);
    // Starts one glide of the hand from blockPosition to the target after `delaySec`.
    void glide(float delaySec);
    bool horizontal() const { return helpMode == "Horizontal"; }
};

}  // namespace Norvane::Kestrune
