/*
 * Wires ExtraManager and RAD together through callbacks, so that neither has to call the other
 * directly.
 */
#include "play/trash_rewards.h"

#include "play/extra_manager.h"
#include "services/rad.h"

namespace Norvane::Kestrune {

using Norvane::Plus::RAD;

void connectTrashToRewardedAd() {
    ExtraManager::rewardedVideo = {[] { return RAD::RADs && RAD::RADs->isRewardedAdLoaded(); },
                                   [] {
                                       // Looked up again rather than kept from the availability
                                       // check, since the two callbacks run separately and RAD may
                                       // be gone by then.
                                       if (RAD* ad = RAD::RADs.get()) ad->ShowRewardBasedVideo();
                                   }};
    RAD::OnRewardedAdLoaded = [] {
        if (ExtraManager* trash = ExtraManager::instance.get()) trash->Aniplay();
    };
    RAD::OnTrashEmptiedByReward = [] {
        if (ExtraManager* trash = ExtraManager::instance.get()) trash->EmptyForReward();
    };
}

}  // namespace Norvane::Kestrune
