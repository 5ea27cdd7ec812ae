#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "save/saved_game_document.h"
#include "save/stored_cell.h"

namespace Norvane::Kestrune {

class GameDataManager;

// What the focus-loss save needs from the game on screen. The play controller hands itself to
// the manager while it lives, so the saved game never reaches up into the play screen.
class LiveGame {
  public:
    virtual ~LiveGame() = default;
    // True while a move is still placing, clearing or refilling.
    virtual bool moveInProgress() const = 0;
    // Writes the header values that only the focus-loss save stores (best score, mode, timer).
    virtual void writeFocusHeaders(SavedGameDocument& doc) const = 0;
    // True once the game's game over has begun: it is finished, and never stored to resume.
    virtual bool gameOverBegun() const = 0;
};

// The start-up steps that open screens belong to the shell above this floor; it installs them
// when the game's components are registered.
struct ResumeFlow {
    std::function<void(GameDataManager&)> CheckForLastStatus;
    std::function<void(GameDataManager&)> ShowInitialContent;
};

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

    static constexpr std::string_view kTypeName = "GameDataManager";
    std::string_view typeName() const override { return kTypeName; }
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDestroy() override;
    void onApplicationFocus(bool hasFocus) override;

    static ResumeFlow resumeFlow;

    // The start-up check, 0.2 s after start: resumes the stored game when it is worth it
    // (opens the play screen in its mode), discards it when it is not, and leaves a stored text
    // that does not parse where it is. Runs the shell's installed step.
    void CheckForLastStatus();
    // The review request at start-up, once the check has run: only when no game was resumed.
    void ShowInitialContent();

    // The game the focus-loss save stores; `game` must also be a LiveGame. Replaces any other.
    void attachLiveGame(platform::Component& game);

    // A blank document, no stored game ("GameData", "lastMoveData" deleted) and no snapshots.
    void ResetGameData();
    // Deletes the stored game ("GameData", "lastMoveData") and leaves the live one as it is:
    // a game whose game over has begun is no longer one to resume.
    void discardStoredGame();
    // A move has settled (placed, cleared, refilled, scored): the undo snapshots rotate to the
    // live document, which is also stored as the focus-loss save stores it, so that a crash
    // loses at most the move in flight. Nothing is stored once the game over has begun.
    void moveSettled();
    // The game changed outside a move (an undo, a drop on the trash): it is stored as it now
    // stands, with the undo target it has, so that a crash does not bring the change back.
    void storeLiveGame();
    // Writes one cell, its sprite numbered by the caller's cell sprite list.
    pugi::xml_node createBlockElement(int rowId, int columnId, const platform::Color& blockColor,
                                      const std::string& blockImage,
                                      const std::vector<std::string>& blockSprite);
    pugi::xml_node createBombElement(int rowId, int columnId, int bomb);
    void removeBombNode(int rowId, int columnId);

    // True for the screens over which losing focus stores the game.
    static bool savesOnFocusLoss(std::string_view topScreenName);

    static Rgba toRgba(const platform::Color& c) { return {c.r, c.g, c.b, c.a}; }

  private:
    LiveGame* liveGame() const;
    // The text the focus-loss save stores: the live document, or, while a move is still
    // running, the position the move started from.
    std::string textToStore(const LiveGame& game);
    // Whether the game on screen is one to store: a live game that is not over, on one of the
    // screens the focus-loss save stores from, and not the tutorial.
    bool storesLiveGame() const;
    // Writes the stored game's two keys.
    void storeGame(const std::string& gameText);

    platform::Handle<platform::Component> liveGame_;
};

}  // namespace Norvane::Kestrune
