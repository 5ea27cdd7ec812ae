#pragma once

#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "save/saved_game_document.h"
#include "save/stored_cell.h"

namespace Norvane::Kestrune {

// Owner of the saved game for the whole run: the live document that every move edits, the two
// undo snapshots, the resume flags, the start-up check that resumes a stored game, and the save
// when the application loses focus during a game.
class GameDataManager : public platform::Component {
  public:
    static platform::Handle<GameDataManager> instance;

    SavedGameDocument GameDoc;
    int isHelpRunning = 0;
    bool PlayFromLastStatus = false;
    std::string lastMoveData;
    std::string currentMoveData;
    bool ActivingLastSession = false;

    std::string_view typeName() const override { return "GameDataManager"; }
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDestroy() override;
    void onApplicationFocus(bool hasFocus) override;

    // The start-up check, 0.2 s after start: resumes the stored game when it is worth it
    // (opens the play screen in its mode), discards it when it is not, and leaves a stored text
    // that does not parse where it is.
    void CheckForLastStatus();
    // The review request at start-up, once the check has run: only when no game was resumed.
    void ShowInitialContent();

    // A blank document, no stored game ("GameData", "lastMoveData" deleted) and no snapshots.
    void ResetGameData();
    // Writes one cell, its sprite numbered by the play screen's cell sprite list.
    pugi::xml_node createBlockElement(int rowId, int columnId, const platform::Color& blockColor,
                                      const std::string& blockImage);
    pugi::xml_node createBombElement(int rowId, int columnId, int bomb);
    void removeBombNode(int rowId, int columnId);

    // What a reader of stored cells needs from the play screen: every colour an empty cell may
    // have been written with (the board's own and both theme colours) and the sprite count.
    static StoredCellRules storedCellRules();
    // True for the screens over which losing focus stores the game.
    static bool savesOnFocusLoss(std::string_view topScreenName);
    // Whether the start-up review request is offered: not after a resume, not once reviewed,
    // and only when the application was last opened on an earlier day.
    static bool offersReviewAtStart(bool activingLastSession, int hasReviewedApp,
                                    int lastOpenedDays);

    static Rgba toRgba(const platform::Color& c) { return {c.r, c.g, c.b, c.a}; }

  private:
    // Opens the play screen on the document just taken as GameDoc; false when it cannot.
    bool openResumedGame();
    // The text the focus-loss save stores: the live document, or, while a move is still
    // running, the position the move started from.
    std::string textToStore();
};

}  // namespace Norvane::Kestrune
