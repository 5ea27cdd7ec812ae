#pragma once

namespace Norvane::Kestrune {

// Joins the trash of the play screen and the rewarded advertisement: a full trash asks RAD to
// show its ad and offers it only while one is loaded; a loaded ad refreshes the trash's icon
// and the earned reward empties the trash. Each side is looked up when it is needed, so either
// may come and go.
void connectTrashToRewardedAd();

}  // namespace Norvane::Kestrune
