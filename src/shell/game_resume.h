#pragma once

#include "save/game_data_manager.h"

namespace Norvane::Kestrune {

// The start-up resume of a stored game. The saved game's manager owns the document and the
// flags; opening the play screen and the review request belong up here with the screens.

// Hands the two steps below to GameDataManager, which runs them 0.2 s after it starts.
void installResumeFlow();
// Resumes the stored game when it is worth it (opens the play screen in its mode), discards it
// when it is not, and leaves a stored text that does not parse where it is.
void checkForLastStatus(GameDataManager& data);
// Whether the start-up review request is offered: not after a resume, not once reviewed, and
// only when the application was last opened on an earlier day.
bool offersReviewAtStart(bool activingLastSession, int hasReviewedApp, int lastOpenedDays);
// The review request at start-up, once the check has run: only when no game was resumed.
void showInitialContent(GameDataManager& data);

}  // namespace Norvane::Kestrune
