/*
 * Keeps a count that moves in steps of 5 from 0 to 10 and mirrors it to the game document, the
 * gauge and the icons. Throwing a piece away raises the count; a press on the full trash only
 * requests the video, and the count falls when EmptyForReward is called. SetSlider is the common
 * end of each change, refreshing bar, colour and icons together.
 */
#include "play/extra_manager.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/node.h"
#include "platform/templates/handlers.h"
#include "platform/templates/template_fields.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "save/game_data_manager.h"

namespace Norvane::Kestrune {

platform::Handle<ExtraManager> ExtraManager::instance;
ExtraManager::RewardedVideo ExtraManager::rewardedVideo;

void ExtraManager::readFields(const platform::TemplateFields& f) {
    // Paths below the play screen's root, where the trash's component sits.
    f.reference("trash", trash, platform::PathFrom::TemplateRoot);
    f.reference("trashImg", trashImg, platform::PathFrom::TemplateRoot);
    f.reference("trashvideoImg", trashvideoImg, platform::PathFrom::TemplateRoot);
    gaugeFillPath_ = f.getString("gaugeFill", gaugeFillPath_);
    halfColor_ = f.getColor("halfColor", halfColor_);
    fullColor_ = f.getColor("fullColor", fullColor_);
}

void ExtraManager::awake() {
    instance = platform::Handle<ExtraManager>(this);
}

void ExtraManager::onDestroy() {
    // The slot is cleared only if it still points here, so an instance that registered later keeps
    // it.
    if (instance.get() == this) instance.reset();
}

void ExtraManager::start() {
    SetSlider(trashNum);
}

bool ExtraManager::callHandler(std::string_view name) {
    static const platform::HandlerTable<ExtraManager> table = {
        {"TrashClear", &ExtraManager::TrashClear},
    };
    return platform::callFromTable(*this, table, name);
}

int ExtraManager::storedCount(int stored) {
    // Clamping comes first, then integer division drops the remainder: 7 gives 7 / 5 * 5 = 5, 12
    // gives 10 and -3 gives 0.
    const int count = std::clamp(stored, kEmpty, kFull) / kStep * kStep;
    if (count != stored)
        platform::logWarning("ExtraManager: a stored trash count of " + std::to_string(stored) +
                             " is read as " + std::to_string(count));
    return count;
}

void ExtraManager::SetSlider(int Num) {
    // The count of 10 maps to a slider value of 1, so one piece shows as 0.5.
    if (platform::Slider* slider = trash.get()) slider->setValue(static_cast<float>(Num) / 10.f);
    showGauge();
    Aniplay();
}

void ExtraManager::showGauge() {
    platform::Slider* slider = trash.get();
    platform::Node* fill =
        slider && !gaugeFillPath_.empty() ? slider->node().find(gaugeFillPath_) : nullptr;
    if (auto* image = fill ? fill->getComponent<platform::Image>() : nullptr)
        image->color = trashNum >= kFull ? fullColor_ : halfColor_;
}

void ExtraManager::Aniplay() {
    // Exactly one of the two icons is active. Readiness is sampled here, so the icons change with
    // it only when this runs again.
    const bool offer = trashNum == kFull && canBeEmptied();
    if (platform::Node* icon = trashImg.get()) icon->setActive(!offer);
    if (platform::Node* video = trashvideoImg.get()) video->setActive(offer);
}

void ExtraManager::DrapTrash() {
    // There is no upper check here: callers ask takesPiece first, because the tests for a full
    // trash compare with exactly 10.
    trashNum += kStep;
    if (GameDataManager* data = GameDataManager::instance.get())
        data->GameDoc.setTrashNum(trashNum);
    SetSlider(trashNum);
}

void ExtraManager::TrashClear() {
    if (trashNum != kFull || finished) return;
    if (canBeEmptied() && rewardedVideo.ShowRewardBasedVideo) {
        rewardedVideo.ShowRewardBasedVideo();
        return;
    }
    platform::logInfo("Reward based video ad is not ready yet");
}

void ExtraManager::EmptyForReward() {
    // Tested again although TrashClear did so, since the game may end between the request and the
    // reward.
    if (finished) {
        platform::logInfo("ExtraManager: the game is over; the trash stays as it was");
        return;
    }
    trashNum = kEmpty;
    if (GameDataManager* data = GameDataManager::instance.get()) {
        // The document is changed before storeLiveGame so that the stored game has the emptied
        // trash.
        data->GameDoc.setTrashNum(0);
        data->storeLiveGame();
    }
    SetSlider(kEmpty);
}

}  // namespace Norvane::Kestrune
