// The steps of a game: noted as they are played, and played back on this screen when watched.

#include <algorithm>
#include <cmath>

#include "board/board_rules.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/resources/resources.h"
#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"
#include "platform/time/clock.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "play/block.h"
#include "play/block_manager.h"
#include "play/block_tray_manager.h"
#include "play/game_play.h"
#include "play/localized_text.h"
#include "play/replay_bar.h"

namespace Norvane::Kestrune {

using platform::Node;

namespace {

// A long think is shortened to this when watched: the board does not change meanwhile.
constexpr double kLongestPauseSec = 3.0;
// The playback checks pause, step and speed this often while it waits.
constexpr double kWaitSliceSec = 0.05;

}  // namespace

void GamePlay::showReplayBar() {
    if (Node* timer = node().findDeep("TimerPanel")) timer->setActive(false);
    Node* content = node().find("GamePlay-Content");
    auto bar = platform::TemplateLoader(platform::Engine::get().resources())
                   .instantiate("Prefabs/GamePlay/ReplayBar");
    if (!content || !bar) {
        platform::logError("Replay: no controls to show on the play screen");
        return;
    }
    Node* shown = content->addChild(std::move(bar));
    if (auto* controls = shown->getComponent<ReplayBar>()) controls->attach(*this);
}

// A watched game notes nothing, so the steps that the playback performs are not added to steps_
// again.
void GamePlay::noteStep(ReplayStep::Kind kind, int slot, int row, int column) {
    if (watching()) return;
    const double played = tally_.playedSec(platform::Engine::get().clock().gameTimeSec());
    // The gap since the last step is kept in quarter seconds, off by at most an eighth. With 12.6
    // s played and the last step at 10.0, 2.6 * 4 = 10.4 rounds to 10 quarters, watched as 2.5 s.
    // Paused time is not in it, since playedSec leaves it out.
    const int quarters = static_cast<int>(std::lround((played - lastStepSec_) * 4.0));
    lastStepSec_ = played;
    steps_.add({kind, slot, row, column, quarters});
}

void GamePlay::setReplaySpeed(int speed) {
    // playReplay divides by the speed, so a zero must never get in; another value leaves the
    // present speed as it was.
    if (speed == 1 || speed == 2 || speed == 4) playback_.speed = speed;
}

void GamePlay::toggleReplayPause() {
    playback_.paused = !playback_.paused;
}

void GamePlay::stepReplay() {
    // A step shows the next move at once and then holds.
    playback_.paused = true;
    // This flag ends the wait in playReplay even while paused. Being a flag and not a count, two
    // presses before it is cleared give one step.
    playback_.stepOnce = true;
}

// Performs one step through the game's own undo, trash and placing code. On false, `why` holds the
// reason and no piece is left held. A placement is only started here: the caller must wait for
// moveInProgress to end before the next step.
bool GamePlay::performStep(const ReplayStep& step, std::string& why) {
    BlockTrayManager* tray = BlockTrayManager::instance.get();
    BlockManager* board = BlockManager::instance.get();
    if (!tray || !board) {
        why = "the play screen has no board or tray";
        return false;
    }
    if (step.kind == ReplayStep::Kind::undo) {
        if (!canUndo()) {
            why = "there is no move to undo";
            return false;
        }
        undoMove();
        return true;
    }
    // Slots count from 0, the messages from 1: slot 0 is reported as "tray slot 1".
    Node* piece = tray->pieceIn(step.slot);
    Block* block = piece ? piece->getComponent<Block>() : nullptr;
    if (!block) {
        why = "tray slot " + std::to_string(step.slot + 1) + " is empty";
        return false;
    }
    // dropOnTrash takes its piece from SelectedObject, so the piece is picked up first, as if by
    // hand. Each refusal below lets go of it again, because canUndo refuses while blockSelected is
    // set.
    blockSelected = true;
    SelectedObject = platform::Handle<Node>(piece);
    if (step.kind == ReplayStep::Kind::trash) {
        if (dropOnTrash()) return true;
        blockSelected = false;
        SelectedObject.reset();
        why = "the trash is full";
        return false;
    }
    const BlockData* cell = board->findBlock(step.row, step.column);
    Node* target = cell && cell->block ? &cell->block->node() : nullptr;
    // The fit is tested against the grid as it stands now, so a step that does not belong to this
    // deal is reported instead of placed.
    if (!target ||
        !pieceFits(board->grid(), {step.row, step.column}, block->ObjectDetails.objectBlocksids)) {
        blockSelected = false;
        SelectedObject.reset();
        why = "the piece of slot " + std::to_string(step.slot + 1) + " does not fit at row " +
              std::to_string(step.row) + ", column " + std::to_string(step.column);
        return false;
    }
    startRoutine(PlaceObject(platform::Handle<Node>(target)));
    return true;
}

void GamePlay::replayBroken(const std::string& why) {
    playback_.broken = why;
    // `at` counts from 0, so at 4 of 20 steps the log says step 5 of 20.
    platform::logWarning("Replay stopped at step " + std::to_string(playback_.at + 1) + " of " +
                         std::to_string(playback_.of) + ": it does not match its deal (" + why +
                         ")");
    if (platform::Text* text = txtGameOverReason.get()) {
        text->setText(localizedText("ReplayBroken"));
        if (Node* banner = text->node().parent()) banner->rect().scale = {1.f, 1.f};
    }
}

platform::Routine GamePlay::playReplay() {
    // The routine holds its own copy, so the reference to a step stays valid across the waits
    // below. With nothing to watch the list is empty and the loop is passed over.
    const std::vector<ReplayStep> steps = watch_ ? watch_->steps() : std::vector<ReplayStep>{};
    playback_.of = steps.size();
    // The first tray arrives a moment after the screen opens.
    co_await platform::WaitUntil{[] {
        BlockTrayManager* tray = BlockTrayManager::instance.get();
        return tray && (tray->pieceIn(0) || tray->pieceIn(1) || tray->pieceIn(2));
    }};
    for (playback_.at = 0; playback_.at < steps.size(); ++playback_.at) {
        const ReplayStep& step = steps[playback_.at];
        // 10 quarters wait 2.5 s; 40 quarters would be 10 s and are cut to 3.
        double left = std::min(step.quarters / 4.0, kLongestPauseSec);
        // A pause holds here even when no time is left; a single step leaves at once, whatever is
        // left.
        while (!playback_.stepOnce && (playback_.paused || left > 0.0)) {
            if (playback_.paused) {
                co_await platform::WaitUntil{
                    [this] { return !playback_.paused || playback_.stepOnce; }};
                continue;
            }
            // `left` and `slice` count recorded seconds, the wait real ones. At speed 4 a slice of
            // 0.2 s takes 0.05 s, so a 3 s think passes in 0.75 s. A change of speed takes effect
            // from the next slice.
            const double slice = std::min(left, kWaitSliceSec * playback_.speed);
            co_await platform::WaitSeconds{slice / playback_.speed};
            left -= slice;
        }
        // Cleared before the step runs, so a press during the move counts for the next step.
        playback_.stepOnce = false;
        co_await platform::WaitUntil{[this] { return !moveInProgress(); }};
        std::string why;
        if (!performStep(step, why)) {
            replayBroken(why);
            co_return;
        }
        // The next step starts from the settled board, as it did when it was played.
        co_await platform::WaitUntil{[this] { return !moveInProgress(); }};
    }
    playback_.finished = true;
    platform::logInfo("Replay watched to its end: score " + std::to_string(Score()));
}

}  // namespace Norvane::Kestrune
