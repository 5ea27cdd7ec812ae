#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/cell_address.h"
#include "board/deal_code.h"
#include "board/game_mode.h"
#include "board/replay_log.h"
#include "board/row_column_data.h"
#include "board/tray_refill.h"
#include "navigation/screen_keys.h"
#include "platform/core/math.h"
#include "platform/input/pointer_events.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"
#include "platform/time/routine_handle.h"
#include "play/block_shape.h"
#include "play/board_marks.h"
#include "play/board_navigation.h"
#include "play/bomb_mode_details.h"
#include "play/game_tally.h"
#include "play/line_preview.h"
#include "play/move_queue.h"
#include "play/score_keeper.h"
#include "records/game_end.h"
#include "save/game_data_manager.h"
#include "services/share_card.h"

namespace platform {
class Image;
class Node;
class Text;
}  // namespace platform

namespace Norvane::Kestrune {

class Block;
class BombMode;
struct BoardLook;
class MoveTicket;
class TimeBar;

// The screen of the guided first classic game.
inline constexpr std::string_view kTutorialScreen = "GamePlay_help";

// The play controller of the play screen: the state of the running game, the press, drag and
// release of tray pieces with the drop hint, placement with line clearing and scoring, the test
// that ends the game when no piece fits, and the undo button. It hands its board and tray what
// they need when it wakes; the score lives in its ScoreKeeper, the move order in its MoveQueue.
// Methods in game_play.cpp (fields, start, settings and theme hooks, new game),
// game_play_input.cpp (press, drag, hint, release), game_play_move.cpp (placement, clearing,
// awards), game_play_over.cpp (the end of a game), game_play_undo.cpp (the undo button),
// game_play_bombs.cpp (bomb mode, handed to BombMode), game_play_timer.cpp (timer mode, run by the
// panel's TimeBar) and game_play_trash.cpp (the drop on the trash).
class GamePlay : public platform::Component,
                 public platform::PointerDownHandler,
                 public platform::PointerUpHandler,
                 public platform::DragHandler,
                 public ScreenKeys,
                 public LiveGame {
  public:
    static platform::Handle<GamePlay> instance;

    platform::Handle<platform::Text> txtScore;
    platform::Handle<platform::Text> txtBestScore;
    platform::Handle<platform::Text> txtGameOverReason;
    platform::Handle<platform::Node> sampleBlock;
    platform::Handle<platform::Node> settingsPanel;
    bool blockSelected = false;
    platform::Handle<platform::Node> SelectedObject;
    platform::Handle<platform::Node> LastCheckedBlock;
    platform::Color blockColor{0.77f, 0.82f, 0.87f, 1.f};
    std::vector<platform::Handle<platform::Image>> hintColorBlocks;
    // The rings over the lines the carried piece would complete.
    LinePreview linePreview;
    // The mode of the game on (or about to be on) the play screen; set by whoever starts it.
    static GameMode GamePlayMode;
    // What the next play screen is to show, set by whoever opens it and taken by the screen:
    // a deal asked for (by code, the daily challenge or a replay), the daily challenge's local
    // date, and the steps of a finished game to watch instead of playing.
    struct NextGame {
        std::optional<Deal> deal;
        std::string dailyDate;
        std::optional<ReplayLog> watch;
    };
    static NextGame nextGame;
    std::string SFX_BlockPlace;
    std::string SFX_GameOver;
    std::vector<std::string> SFX_blast;
    std::vector<std::string> SFX_SingleLine;
    std::vector<std::string> SFX_DoubleLine;
    std::vector<std::string> SFX_MultiLine;
    std::vector<BombModedetails> bombPlacingDetails;
    int TotalMoves = 0;
    std::string dynamiteImage;
    // The bomb cell in the last two moves of its countdown.
    std::string dynamiteWarningImage;
    std::string blockImage;
    std::vector<std::string> blockSprite;
    std::vector<RowColumnData> column1List;
    std::vector<RowColumnData> column2List;
    platform::Handle<platform::Node> Timer;
    platform::Handle<platform::Image> BarImage;
    int TimerValue = 180;
    int TotalTimerValue = 180;
    bool isGamePaused = false;
    std::vector<platform::Color> ThemeColors;
    platform::Handle<platform::Node> btnUndo;
    UpcomingBlockFillMode upcomingBlockFillMode = UpcomingBlockFillMode::AddNewOnAllEmpty;
    int layerMask = 1;
    // The pickup sound, and the template the animated copies of cleared cells are made from.
    std::string SFX_BlockPickup;
    std::string sampleBlockTemplate;

    static constexpr std::string_view kTypeName = "GamePlay";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;
    void awake() override;
    void start() override;
    // Holds the timer while an ad card covers the game.
    void update(float dtSec) override;
    void onDisable() override;
    void onDestroy() override;
    bool callHandler(std::string_view name) override;

    // --- the score: read here, set and added to only through the keeper
    int Score() const { return score_.score(); }
    int BestScore() const { return score_.best(); }
    ScoreKeeper& scoreKeeper() { return score_; }
    // Consecutive moves that cleared, shown as a combo (display only).
    int combo() const { return combo_; }
    // What the shared card of this game shows.
    Norvane::Plus::ShareCardFacts shareCardFacts() const;

    // --- input
    void onPointerDown(const platform::PointerEvent& e) override;
    void onBeginDrag(const platform::PointerEvent& e) override;
    void onDrag(const platform::PointerEvent& e) override;
    void onEndDrag(const platform::PointerEvent&) override {}
    void onPointerUp(const platform::PointerEvent& e) override;

    // --- play without a drag (game_play_pick.cpp)
    // Lifts the piece of tray slot k as the selected piece; false when there is none to pick.
    // Picked by a key, its hint shows at the cursor at once; by a tap, it waits for a cell.
    bool liftSlot(int k, bool byKey = false);
    // Puts the lifted piece back down in its slot; nothing is selected after.
    void putDownLifted();
    // The slot of the lifted piece, or -1.
    int liftedSlot() const;
    // The tray slot holding this piece, or -1.
    int slotOf(const platform::Node* piece) const;
    // The cell the taps and keys point at, where the hint of a lifted piece shows.
    std::optional<CellAddress> cursorCell() const { return cursor_; }
    // Points at a cell: the cursor ring moves there, with the drop hint of a lifted piece.
    void pointAt(CellAddress cell);
    // Places the lifted piece at the cursor; false when it does not fit there.
    bool placeAtCursor();
    // The back key puts a lifted piece down before it opens anything.
    bool takeBackKey() override;

    void CheckForHintBlocks(platform::Node* BlockToCheck);
    void ResetBlockColor();
    bool CheckForEmptyBlocks(platform::Node* BlockToCheck);
    void EnableSettingsMenu();
    void DisableSettingsMenu();
    void OnThemeChangedEvent(bool isDarkTheme);

    // --- the move
    platform::Routine PlaceObject(platform::Handle<platform::Node> BlockToCheck);
    platform::Routine CheckForRowColumn();
    // The count-up of an award (the keeper's; awards start it through the keeper).
    platform::Routine UpdateScore(int ScoreToUpdate) { return score_.countUp(ScoreToUpdate); }
    void CompletedOnhelp(const std::string& Completed);
    void SaveBoardData();
    // True from a piece's release on the board until its move has cleared, refilled and taken
    // the undo snapshot, and while further released pieces wait their turn.
    bool moveInProgress() const override { return !moves_.empty(); }
    // The best score, mode and timer that the focus-loss save writes.
    void writeFocusHeaders(SavedGameDocument& doc) const override;
    bool gameOverBegun() const override { return isGameEnding(); }

    // --- replays (game_play_replay.cpp)
    // True while the screen plays back a finished game: nothing the player does reaches the
    // board, and nothing of it is stored or recorded.
    bool watching() const { return watch_.has_value(); }
    bool readOnly() const override { return watching(); }
    // The steps this game has taken so far.
    const ReplayLog& steps() const { return steps_; }
    // The playback: where it is, of how many steps, its speed (1, 2 or 4) and pause.
    struct Playback {
        size_t at = 0;
        size_t of = 0;
        int speed = 1;
        bool paused = false;
        bool stepOnce = false;
        // Set when a step could not be carried out: the replay stopped there.
        std::string broken;
        bool finished = false;
    };
    const Playback& playback() const { return playback_; }
    void setReplaySpeed(int speed);
    void toggleReplayPause();
    void stepReplay();
    // The daily challenge's date when this game is the day's challenge, else "".
    const std::string& dailyDate() const { return dailyDate_; }

    // --- undo
    // The undo button: undoes the last move on the board, then clicks.
    void OnUndoButtonPressed();
    // Whether an undo may act now: the button is shown, no move is running, no piece is held and
    // the game is not ending. Logs why not.
    bool canUndo() const;
    // Undoes the last move on the board, then clicks; the button's press once canUndo() agrees.
    void undoMove();
    // Bomb games and the tutorial have no undo.
    bool offersUndo() const;

    // --- the end of a game
    void CheckForRestObjectPlacing();
    // Whether a piece of the tray fits anywhere; nothing when the tray holds no piece.
    std::optional<bool> anyTrayPieceFits();
    // Dims the tray's pieces that fit nowhere on the board.
    void showWhichPiecesFit();
    platform::Routine LoadGameOver(std::string reason);
    // True from the start of the game-over sequence until the game-over screen is up.
    bool gameOverRunning() const { return gameOver_.running(); }
    // Starts the game-over sequence for any cause, once per game: the game is recorded and
    // nothing changes it from here; the reason banner with the cause's text, then the
    // game-over screen.
    void startGameOver(GameEnd end);
    // What this game has done so far, for the records.
    GameSummary currentSummary() const;
    // The game-over line for a board with no room: whether the last tray was dealt with no
    // possible placement, or the board filled up under a tray that could have been placed.
    std::string dealVerdict() const;

    // --- bomb mode (the rules live in BombMode)
    void BombCounter();
    void PlaceBomb();
    // Shows a bomb on a board cell (bomb sprite, white, a copy of the bomb badge with the
    // countdown) and adds it to bombPlacingDetails.
    void putBombOn(const BlockData& cell, int countdown);
    // Takes every bomb off the board (badges, look) and empties bombPlacingDetails.
    void clearBombs();

    // --- timer mode (the bar runs on the timer panel's TimeBar)
    void SetTimer(int timerToIncrease);
    void RestartTimer(int _timerValue);
    void resettime();
    void TogglePauseGame(bool paused);
    void BarProgress(float progress);
    void OnBarCompelete();
    // The running bar of the timer panel, or nullptr outside a play screen that has one.
    TimeBar* timeBar() const;

    // True once the game has started to end (reason banner, game-over screen) until a new game
    // begins on this screen.
    bool isGameEnding() const;

    // The part of the tray's new-game reset that belongs to the play controller: score, move
    // count, bombs and timer.
    void resetForNewGame();
    // The held piece thrown into the trash, when the trash takes it: the tray refills, the
    // trash fills one step; not a move. False when the trash is full.
    bool dropOnTrash();
    // The settled moves of this game, across resumes.
    int gameMoves() const { return tally_.moves; }
    // The shape of the selected piece, or nullptr.
    Block* selectedBlock() const;
    // The screen point (canvas units) the selected piece's reference point is at.
    bool referencePoint(platform::Vec2& canvas) const;

  private:
    friend class MoveTicket;
    void tapBoard(platform::Vec2 canvasPos);
    // The keyboard's and the pads' play keys of this frame (game_play_pick.cpp).
    void readPlayKeys();
    bool acceptsKeys() const;
    void moveCursor(CursorStep step);
    // How the board shows and writes an empty cell, from this screen's fields.
    BoardLook boardLook() const;

    void followPointer(const platform::PointerEvent& e);
    void returnSelectedToSlot();
    // Puts a tray piece back in its slot, gliding from where it is.
    void returnToSlot(platform::Node& piece);
    // The board record a cell node stands for, or nullptr.
    BlockData* recordOf(platform::Node* cell);
    void emptyCell(BlockData& cell);
    void removeBombAt(const BlockData& cell);
    BombMode bombMode();
    // The explosion of a bomb: its bang and blast at its cell, the board's jolt, and the game
    // over with the bomb's reason.
    void bombExploded(CellAddress at);
    void playExplosion(CellAddress at);
    // In timer mode: the bar's image, the panel shown, the bar started.
    void setUpTimer();
    void stopTimer();
    void animateClearedCell(const BlockData& cell);
    // Ends this game's pending game over, if any: the routine stops and the banner is put away.
    void endGameOver();
    // Hands the finished game to the records as its game over begins (not in the tutorial);
    // the number it was recorded under, if it was.
    std::optional<uint64_t> recordFinishedGame();
    bool countsForRecords() const;

    // Notes a step of the player's for the replay, timed by the played time.
    void noteStep(ReplayStep::Kind kind, int slot, int row = 0, int column = 0);
    platform::Routine playReplay();
    // Puts the playback's controls where the time bar would be.
    void showReplayBar();
    // Carries out one step of a watched game; false (with the reason in `why`) when the board
    // or the tray does not allow it.
    bool performStep(const ReplayStep& step, std::string& why);
    void replayBroken(const std::string& why);

    GameTally tally_;
    // Consecutive moves that cleared a line, for the combo count on screen; the score ignores it.
    int combo_ = 0;
    // The tally when the running move began: what a save taken mid-move stores with the
    // position the move started from.
    GameTally tallyAtMoveStart_;
    // The number the finished game was recorded under when its game over began.
    std::optional<uint64_t> recorded_;
    GameEnd endingAs_ = GameEnd::noSpace;
    ReplayLog steps_;
    double lastStepSec_ = 0.0;
    std::optional<ReplayLog> watch_;
    Playback playback_;
    std::string dailyDate_;

    // The screen opened on a stored game: once board and tray are back, it may be over already.
    bool resumed_ = false;
    ScoreKeeper score_{*this};
    MoveQueue moves_;
    platform::RoutineHandle gameOver_;
    // The bar has turned red and its warning has sounded.
    bool redWarned_ = false;
    // An ad card covers the game: the timer waits as under the settings.
    bool coveredByCard_ = false;
    // The bar runs only while nothing covers the game.
    void applyTimerPause();
    // Set when this game's game over begins; a new game on the screen clears it.
    bool gameEnding_ = false;

    // The selected piece was picked by a tap or a key and waits in its slot for a cell.
    bool lifted_ = false;
    // The press in progress began on a tray piece, and it has turned into a drag.
    bool pressOnPiece_ = false;
    bool dragged_ = false;
    // The press picked up the piece that was already lifted (a second tap puts it down).
    bool pressOnLifted_ = false;
    std::optional<CellAddress> cursor_;
    BoardMarks marks_;
};

}  // namespace Norvane::Kestrune
