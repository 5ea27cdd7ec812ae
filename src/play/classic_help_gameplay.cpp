/*
 * Plays a two-step tutorial on the play screen: the player completes row 2, then column 2, while a
 * gliding hand shows the drag. awake deals the first set, and start schedules the lighting of the
 * cells and the hand. OnRowComplete sets off the second step, where ResetBlockContainer empties
 * the tray and delayed calls deal a new set and bring back the hand. OnColumnComplete leads to
 * helpComplete, which closes the screen and opens the next. horizontal() chooses the current
 * step's values, while HandAnimation goes by which help text is showing.
 */
#include "play/classic_help_gameplay.h"

#include "board/piece_scales.h"
#include "board/tray_refill.h"
#include "navigation/game_controller.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/node.h"
#include "platform/scene/node_moves.h"
#include "platform/templates/template_fields.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "play/block.h"
#include "play/block_manager.h"
#include "play/block_tray_manager.h"
#include "save/game_data_manager.h"

namespace Norvane::Kestrune {

using platform::Node;

namespace {

constexpr int kRowToFill = 2;
constexpr int kColumnToFill = 2;
constexpr platform::Color kLitCell{0.77f, 0.82f, 0.87f, 1.0f};
constexpr platform::Color kDimCell{0.77f, 0.82f, 0.87f, 0.3f};
// The delays must leave room for the glide: the first run ends at 1.0 + 2.5 = 3.5 seconds and
// repeats at 4.5, later ones end at 0.5 + 2.5 = 3.0 and repeat at 4.0, so the hand rests for a
// second on its target.
constexpr float kGlideSec = 2.5f;
constexpr float kFirstGlideDelaySec = 1.0f;
constexpr float kRepeatGlideDelaySec = 0.5f;
constexpr float kFirstRepeatSec = 4.5f;
constexpr float kRepeatSec = 4.0f;
constexpr float kSlideFromX = 50.f;

}  // namespace

void ClassicHelp_Gameplay::readFields(const platform::TemplateFields& f) {
    blockTransitionTime = f.getFloat("blockTransitionTime", blockTransitionTime);
}

BlockTrayManager* ClassicHelp_Gameplay::tray() const {
    return node().getComponent<BlockTrayManager>();
}

BlockManager* ClassicHelp_Gameplay::board() const {
    return node().getComponentInChildren<BlockManager>(true);
}

Node* ClassicHelp_Gameplay::content(const std::string& path) const {
    return node().find("GamePlay-Content/" + path);
}

void ClassicHelp_Gameplay::awake() {
    // The first set must be in the tray before the tray's own first fill, which then finds all
    // three slots taken and adds nothing; the tray sits beside this component and starts first.
    HelpContent = platform::Handle<Node>(content("Content"));
    if (BlockTrayManager* t = tray()) blockContainer = t->blockContainer;
    helpMode = "Horizontal";
    PlaceObject();
}

void ClassicHelp_Gameplay::start() {
    invoke("ChangeBlockColor", 0.1f, [this] { ChangeBlockColor(); });
    // Only txt-help1 starts visible. HandAnimation reads that text's active flag to tell the steps
    // apart, so it is state as well as looks.
    for (int i = 1; i <= 5; ++i) showText("txt-help" + std::to_string(i), i == 1);
    handImage = platform::Handle<Node>(content("img-hand"));
    if (Node* hand = handImage.get()) hand->setActive(false);
    if (!handImage)
        platform::logError("ClassicHelp_Gameplay: no hand at GamePlay-Content/img-hand");
    invoke("HandAnimation", 1.0f, [this] { HandAnimation(); });
}

void ClassicHelp_Gameplay::onDestroy() {
    // However the tutorial ends (finished, back key, or the game closing), nothing of its board
    // may live on: the next game starts from a blank document with no undo, and the tutorial's
    // rules end with its screen.
    GameDataManager* data = GameDataManager::instance.get();
    if (!data) return;
    data->isHelpRunning = 0;
    data->GameDoc.reset();
    data->lastMoveData.clear();
    data->currentMoveData.clear();
}

void ClassicHelp_Gameplay::showText(const std::string& name, bool shown) {
    Node* box = HelpContent.get();
    if (Node* text = box ? box->find(name) : nullptr) text->setActive(shown);
}

void ClassicHelp_Gameplay::setSlotPickable(int k, bool pickable) {
    BlockTrayManager* t = tray();
    Node* slot = t ? t->slot(k) : nullptr;
    if (auto* image = slot ? slot->getComponent<platform::Image>() : nullptr)
        image->raycastTarget = pickable;
}

// Acts on how many slots hold a piece. None means a new step: three catalogue entries go in and
// two slots are locked. Two means one piece has left: the others shift left, slot 2 is refilled
// and the locks open. Any other count changes nothing.
void ClassicHelp_Gameplay::PlaceObject() {
    BlockTrayManager* t = tray();
    if (!t) return;
    // The row step locks slots 1 and 2 and deals entries 0 to 2, so its piece to drag sits in slot
    // 0. The column step locks slots 1 and 0 and deals entries 2 to 4, so its piece sits in slot
    // 2.
    const int k = horizontal() ? 2 : 0;
    int filled = 0;
    for (int i = 0; i < kTraySlots; ++i) filled += t->pieceIn(i) ? 1 : 0;
    const int firstEntry = horizontal() ? 0 : 2;
    if (filled == 0) {
        if (t->blockList.size() < 5)
            platform::logError("ClassicHelp_Gameplay: the catalogue needs five entries");
        setSlotPickable(1, false);
        setSlotPickable(k, false);
        for (int i = 0; i < kTraySlots; ++i)
            if (Node* slot = t->slot(i)) t->takePiece(firstEntry + i, *slot);
        t->slideTrayIn();
        t->recordTray();
        return;
    }
    if (filled != 2) return;
    // Walked from the left because a shift passes the gap on: with slot 0 empty, the pieces of
    // slots 1 and 2 move to 0 and 1, and slot 2 then takes entry 2.
    for (int i = 0; i < kTraySlots; ++i) {
        if (t->pieceIn(i)) continue;
        if (i == 0) {
            swapObject(t->slot(0), t->pieceIn(1));
            swapObject(t->slot(1), t->pieceIn(2));
        } else if (i == 1) {
            swapObject(t->slot(1), t->pieceIn(2));
        } else if (Node* slot = t->slot(2)) {
            if (Node* piece = t->takePiece(2, *slot))
                tween(*piece).moveLocalXFrom(kSlideFromX, blockTransitionTime);
        }
    }
    setSlotPickable(1, true);
    setSlotPickable(k, true);
    t->recordTray();
}

void ClassicHelp_Gameplay::swapObject(Node* parentBlock, Node* blockToTansit) {
    if (BlockTrayManager* t = tray()) t->swapObject(parentBlock, blockToTansit);
}

void ClassicHelp_Gameplay::ChangeBlockColor() {
    BlockManager* board = this->board();
    if (board && !board->BlockList.empty()) {
        for (BlockData& cell : board->BlockList) {
            const bool lit =
                horizontal() ? cell.rowId == kRowToFill : cell.columnId == kColumnToFill;
            platform::Image* image = cell.block.get();
            if (!image) continue;
            image->color = lit ? kLitCell : kDimCell;
            // Colliders stay on only along the lit line, so a lookup by collider cannot land on a
            // dimmed cell.
            if (auto* box = image->node().getComponent<platform::BoxCollider2D>())
                box->setEnabled(lit);
        }
    }
    if (!horizontal())
        if (Node* marker = content("img-rect")) marker->rect().rotationDeg = 90.f;
}

void ClassicHelp_Gameplay::HandAnimation() {
    Node* hand = handImage.get();
    BlockTrayManager* t = tray();
    BlockManager* board = this->board();
    if (!hand || !t || !board) return;
    Node* text1 = HelpContent ? HelpContent->find("txt-help1") : nullptr;
    const bool firstStep = text1 && text1->activeSelf();
    // Both targets lie on the lit line: row 2, column 1 in the first step and row 1, column 2 in
    // the second. The pieces come from the slot PlaceObject leaves unlocked in that step.
    const BlockData* target = firstStep ? board->findBlock(2, 1) : board->findBlock(1, 2);
    Node* piece = t->pieceIn(firstStep ? 0 : 2);
    if (!target || !target->block || !piece) return;
    targetPosition = target->block->node().worldPosition();
    blockPosition = piece->worldPosition();
    // Held, a piece's reference point rides above the finger; the hand's fingertip ends where
    // the finger must be for that point to land on the target cell.
    if (Block* block = piece->getComponent<Block>()) {
        Node* box = block->container();
        Node* ref = block->ObjectDetails.ColliderObject.get();
        // The 0.01 takes canvas units to world units, as in cellUnder: an offset of 100 at a held
        // scale of 1 would shift the target by 1.
        if (box && ref)
            targetPosition = targetPosition - (box->localPosition() + ref->localPosition()) *
                                                  (kHeldPieceScale * 0.01f);
    }
    hand->setWorldPosition(blockPosition);
    hand->setActive(true);
    glide(kFirstGlideDelaySec);
    // One repetition cycle at a time: the next step's hand replaces the last step's cycle.
    cancelInvoke("RepeatHandAnimation");
    invoke("RepeatHandAnimation", kFirstRepeatSec, [this] { RepeatHandAnimation(); });
}

// Moves the hand from wherever it stands, so callers put it back on the piece first. Earlier
// tweens are stopped so that two glides do not pull on one hand.
void ClassicHelp_Gameplay::glide(float delaySec) {
    Node* hand = handImage.get();
    if (!hand) return;
    tween(*hand).stopAll();
    // One glide along both axes.
    platform::TweenGroup glide = tween(*hand).together();
    glide.moveX(targetPosition.x, kGlideSec).setDelay(delaySec).setEase(platform::Ease::Linear);
    glide.moveY(targetPosition.y, kGlideSec).setDelay(delaySec).setEase(platform::Ease::Linear);
}

// Schedules itself again even while the hand is hidden, but does not show it: after
// StophandAnimation the cycle runs on unseen until HandAnimation replaces it.
void ClassicHelp_Gameplay::RepeatHandAnimation() {
    if (Node* hand = handImage.get()) {
        hand->setWorldPosition(blockPosition);
        glide(kRepeatGlideDelaySec);
    }
    invoke("RepeatHandAnimation", kRepeatSec, [this] { RepeatHandAnimation(); });
}

void ClassicHelp_Gameplay::StophandAnimation() {
    Node* hand = handImage.get();
    if (!hand || !hand->activeSelf()) return;
    tween(*hand).stopAll();
    hand->setActive(false);
}

bool ClassicHelp_Gameplay::handVisible() const {
    const Node* hand = handImage.get();
    return hand && hand->activeInHierarchy();
}

void ClassicHelp_Gameplay::OnRowComplete() {
    // Besides changing the text, this switches HandAnimation to its second step.
    showText("txt-help1", false);
    showText("txt-help3", true);
    showText("txt-help2", true);
    helpMode = "Verticle";
    invoke("ResetBlockContainer", 1.0f, [this] { ResetBlockContainer(); });
}

void ClassicHelp_Gameplay::ResetBlockContainer() {
    ChangeBlockColor();
    if (BlockTrayManager* t = tray())
        for (int i = 0; i < kTraySlots; ++i)
            if (Node* piece = t->pieceIn(i)) {
                piece->setActive(false);
                piece->destroy();
            }
    // The order of the delays matters: PlaceObject deals a new set only into an empty tray, and
    // HandAnimation, at 1.0 second, needs the piece that set puts in slot 2.
    invoke("PlaceObject", 0.2f, [this] { PlaceObject(); });
    showText("txt-help3", false);
    showText("txt-help2", false);
    showText("txt-help4", true);
    invoke("HandAnimation", 1.0f, [this] { HandAnimation(); });
}

void ClassicHelp_Gameplay::OnColumnComplete() {
    showText("txt-help4", false);
    showText("txt-help5", true);
    if (Node* marker = content("img-rect")) marker->setActive(false);
    invoke("helpComplete", 1.0f, [this] { helpComplete(); });
}

void ClassicHelp_Gameplay::helpComplete() {
    GameController* gc = GameController::instance.get();
    if (gc) gc->OnCloseButtonPressed();
    // Cleared before the next screen is spawned, so that screen starts with the flag at 0 whether
    // or not onDestroy has run yet.
    if (GameDataManager* data = GameDataManager::instance.get()) data->isHelpRunning = 0;
    if (gc) gc->SpawnUIScreen("Classic_HelpIntro_3", true);
}

std::vector<int> ClassicHelp_Gameplay::pickableSlots() const {
    std::vector<int> slots;
    BlockTrayManager* t = tray();
    for (int i = 0; t && i < kTraySlots; ++i) {
        Node* slot = t->slot(i);
        auto* image = slot ? slot->getComponent<platform::Image>() : nullptr;
        // An unlocked slot without a piece is left out, as there is nothing in it to pick up.
        if (image && image->raycastTarget && t->pieceIn(i)) slots.push_back(i);
    }
    return slots;
}

std::string ClassicHelp_Gameplay::litLine() const {
    return horizontal() ? "row " + std::to_string(kRowToFill)
                        : "column " + std::to_string(kColumnToFill);
}

}  // namespace Norvane::Kestrune
