// The "play" and "gameover" members of the driver's state.

#include "board/timer_rules.h"
#include "navigation/game_controller.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "play/block_manager.h"
#include "play/block_tray_manager.h"
#include "play/classic_help_gameplay.h"
#include "play/coach_hint.h"
#include "play/daily_challenge.h"
#include "play/extra_manager.h"
#include "play/fair_deal_switch.h"
#include "play/game_over.h"
#include "play/game_play.h"
#include "play/play_hooks.h"
#include "play/time_bar.h"
#include "save/game_data_manager.h"

namespace Norvane::Kestrune {

namespace {

// A missing text and an empty one read alike, as "".
std::string textOf(const platform::Handle<platform::Text>& t) {
    return t ? t->text : "";
}

// One string per row, indexed by row and column id: '.' is an empty cell, '#' a filled one, '*' a
// bomb, and a space a position with no cell. A row with cells 0 to 3, the second filled and the
// last a bomb, starts ".#.*".
nlohmann::json boardRows(const GamePlay& play) {
    std::vector<std::string> rows(kBoardIndexSpace, std::string(kBoardIndexSpace, ' '));
    if (BlockManager* board = BlockManager::instance.get())
        for (const BlockData& b : board->BlockList)
            if (BoardGrid::inside(b.rowId, b.columnId))
                rows[static_cast<size_t>(b.rowId)][static_cast<size_t>(b.columnId)] =
                    b.isFilled ? '#' : '.';
    // Bombs are drawn last, so a bomb's '*' replaces the '#' or '.' of its cell.
    for (const BombModedetails& bomb : play.bombPlacingDetails)
        if (BoardGrid::inside(bomb.block.rowId, bomb.block.columnId))
            rows[static_cast<size_t>(bomb.block.rowId)][static_cast<size_t>(bomb.block.columnId)] =
                '*';
    return rows;
}

// The trash count the trash shows.
int trashCount() {
    ExtraManager* extra = ExtraManager::instance.get();
    return extra ? extra->trashNum : 0;
}

// The time bar of a timer game, or null in the other modes.
nlohmann::json timerState(const GamePlay& play) {
    if (GamePlay::GamePlayMode != GameMode::timer) return nullptr;
    const TimeBar* bar = play.timeBar();
    const float width = play.Timer ? play.Timer->rect().sizeDelta.x : 0.f;
    // Without a bar the state counts as stopped, and a stopped bar reads as neither running nor
    // paused.
    const TimeBar::State st = bar ? bar->state() : TimeBar::State::Stopped;
    // The colour follows from the bar's width, not from the timer value, so it is judged by what
    // is drawn.
    return {{"value", play.TimerValue},
            {"width", width},
            {"running", st == TimeBar::State::Running},
            {"paused", st == TimeBar::State::Paused},
            {"color", barIsRed(width) ? "red" : "green"}};
}

// No tray reads as false, the same as a tray whose pieces were not dealt fairly.
bool fairDealt() {
    const BlockTrayManager* tray = BlockTrayManager::instance.get();
    return tray && tray->dealtFairly();
}

// The coach's ghosts: null while none show.
nlohmann::json coachState(const GamePlay& play) {
    // The coach is looked up on the play screen's own node; a screen without one gives null, just
    // like a coach with nothing to show.
    const auto* coach = play.node().getComponent<CoachHint>();
    if (!coach || coach->shown().empty()) return nullptr;
    nlohmann::json moves = nlohmann::json::array();
    for (const CoachMove& m : coach->shown())
        moves.push_back({{"slot", m.slot},
                         {"row", m.anchor.row},
                         {"col", m.anchor.column},
                         {"order", m.order}});
    return moves;
}

nlohmann::json playState(GamePlay& play) {
    // The lists here start as arrays so that an empty one is written as [] and not as null.
    nlohmann::json tray = nlohmann::json::array();
    if (BlockTrayManager* t = BlockTrayManager::instance.get())
        for (const std::string& name : t->trayNames()) tray.push_back(name);
    nlohmann::json hint = nlohmann::json::array();
    // A hint block's cell is read back from its node's name; an empty handle or a name that does
    // not parse as a cell is left out.
    for (auto& h : play.hintColorBlocks)
        if (h)
            if (auto a = parseCellName(h->node().name())) hint.push_back({a->row, a->column});
    nlohmann::json bombs = nlohmann::json::array();
    for (const BombModedetails& bomb : play.bombPlacingDetails)
        bombs.push_back(
            {{"row", bomb.block.rowId}, {"col", bomb.block.columnId}, {"counter", bomb.counter}});
    std::string deal;
    // The code stays "" when there is no tray.
    if (BlockTrayManager* t = BlockTrayManager::instance.get()) deal = dealCode(t->deal());
    // Only a watched game has a playback: without one the member is left out, so the members
    // around it read as they always have.
    nlohmann::json replay = nullptr;
    if (play.watching()) {
        const GamePlay::Playback& p = play.playback();
        replay = {{"at", p.at},
                  {"of", p.of},
                  {"speed", p.speed},
                  {"paused", p.paused},
                  {"finished", p.finished},
                  {"broken", p.broken}};
    }
    std::string banner;
    // The reason text may still be set while its banner is hidden, so the text counts only when
    // the parent node's horizontal scale is above 0.001. A banner shrunk to 0 therefore reads as
    // "".
    if (play.txtGameOverReason)
        if (platform::Node* b = play.txtGameOverReason->node().parent();
            b && b->rect().scale.x > 0.001f)
            banner = play.txtGameOverReason->text;
    // Every member is present in each state, with null, "" or an empty list standing for nothing
    // to show, so a reader need not test for missing keys; replay, added below, is the exception.
    nlohmann::json out = {{"score", play.Score()},
                          {"best", play.BestScore()},
                          {"score_text", textOf(play.txtScore)},
                          {"best_text", textOf(play.txtBestScore)},
                          {"moves", play.gameMoves()},
                          {"combo", play.combo()},
                          {"board", boardRows(play)},
                          {"tray", tray},
                          {"selected", play.blockSelected},
                          {"lifted", play.liftedSlot()},
                          {"cursor", play.cursorCell() ? nlohmann::json{play.cursorCell()->row,
                                                                        play.cursorCell()->column}
                                                       : nlohmann::json(nullptr)},
                          {"hint", hint},
                          {"bombs", bombs},
                          {"undo", play.btnUndo && play.btnUndo->activeSelf()},
                          {"banner", banner},
                          {"trash", trashCount()},
                          {"timer", timerState(play)},
                          {"deal", deal},
                          {"fair", fairDealt()},
                          {"coach", coachState(play)}};
    if (!replay.is_null()) out["replay"] = replay;
    return out;
}

// What the tutorial shows the player: its step, the hand, the pieces that can be picked and the
// lit line.
nlohmann::json tutorialState(const GamePlay* play) {
    // The tutorial sits on the play screen's node, so no play screen means no tutorial either, and
    // both cases give null.
    auto* help = play ? play->node().getComponent<ClassicHelp_Gameplay>() : nullptr;
    if (!help) return nullptr;
    nlohmann::json pickable = nlohmann::json::array();
    for (int slot : help->pickableSlots()) pickable.push_back(slot);
    // An empty helpMode is written as a null step, which keeps "no step" apart from a step's name.
    return {
        {"step", help->helpMode.empty() ? nlohmann::json(nullptr) : nlohmann::json(help->helpMode)},
        {"hand_visible", help->handVisible()},
        {"pickable", pickable},
        {"lit", help->litLine()}};
}

}  // namespace

// Overwrites its own members on each call, so nothing from an earlier state lingers: without a
// play screen, play and tutorial become null rather than keep old values. The state passed in must
// be an object or null, as members are set by key.
void describePlayState(nlohmann::json& state) {
    GamePlay* play = GamePlay::instance.get();
    state["play"] = play ? playState(*play) : nlohmann::json(nullptr);
    state["tutorial"] = tutorialState(play);
    state["daily"] = describeDaily();
    state["gameover"] = nullptr;
    // A game-over screen counts while it is open; one that is closing has left the stack.
    if (GameController* gc = GameController::instance.get())
        for (auto& screen : gc->WindowStack)
            if (auto* over = screen ? screen->getComponent<GameOver>() : nullptr)
                state["gameover"] = {{"score", textOf(over->txtScore)},
                                     {"best", textOf(over->txtBestScore)},
                                     {"reason", textOf(over->txtGameOverReason)},
                                     {"verdict", textOf(over->txtDealVerdict)}};
    // Only this one key is written, so other settings already in the state are kept; the settings
    // object is created if it is not there yet.
    state["settings"]["fairDeal"] = FairDealSwitch::isOn();
}

}  // namespace Norvane::Kestrune
