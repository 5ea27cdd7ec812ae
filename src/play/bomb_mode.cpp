/*
 * Runs the bombs on the live board: counts them down after a move, explodes or defuses them, and
 * draws the cells for new ones. BombCounter drives a move: it updates counters, badges, tiles and
 * the saved game, then either sweeps the bombs off or goes on to PlaceBomb, which hands the chosen
 * cells to putBombOn. The bomb list handed in through Parts is the shared state. Board, saved game
 * and badge template may be null, and the steps that need them are then skipped.
 */
#include "play/bomb_mode.h"

#include <algorithm>

#include "board/bomb_rules.h"
#include "board/deal_draws.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "play/block_manager.h"
#include "play/block_tray_manager.h"
#include "play/bomb_badge.h"
#include "play/play_sound.h"
#include "save/game_data_manager.h"

namespace Norvane::Kestrune {

using platform::Node;

namespace {

Node* cellNode(const BlockData& cell) {
    platform::Image* image = cell.block.get();
    return image ? &image->node() : nullptr;
}

}  // namespace

std::optional<CellAddress> BombMode::BombCounter(int totalMoves) {
    if (p_.bombs.empty()) {
        PlaceBomb(totalMoves);
        return std::nullopt;
    }
    // The countdown works on a copy of the counters in the order of the bomb list, so the index it
    // returns also names a bomb.
    std::vector<int> counters;
    counters.reserve(p_.bombs.size());
    for (const BombModedetails& bomb : p_.bombs) counters.push_back(bomb.counter);
    const std::optional<size_t> exploded = countDownBombs(counters);
    // Only the bombs the walk reached were counted; the rest keep their countdown.
    const size_t counted = exploded ? *exploded + 1 : p_.bombs.size();
    bool warned = false;
    // With three bombs and an explosion at index 1, counted is 2, and the third bomb keeps its
    // counter, badge and saved entry.
    for (size_t i = 0; i < counted; ++i) {
        BombModedetails& bomb = p_.bombs[i];
        bomb.counter = counters[i];
        // The saved game keeps the countdown as it stands, so leaving and coming back does
        // not wind the bombs back.
        if (p_.data)
            p_.data->createBombElement(bomb.block.rowId, bomb.block.columnId, bomb.counter);
        Node* cell = cellNode(bomb.block);
        if (!cell || !BombBadge::has(*cell)) continue;
        BombBadge::show(*cell, bomb.counter);
        if (platform::Image* image = bomb.block.block.get())
            image->sprite = bombImage(bomb.counter);
        if (isBombWarning(bomb.counter)) {
            BombBadge::pulse(p_.owner, *cell);
            warned = true;
        }
    }
    if (exploded) {
        const BlockData& cell = p_.bombs[*exploded].block;
        // Copied out before explode(), which clears the list that `cell` refers into.
        const CellAddress at{cell.rowId, cell.columnId};
        explode();
        return at;
    }
    if (warned) PlayOneShotClip(p_.tickClip);
    // Comes after the countdown, so a new bomb does not lose a move on the turn it appears.
    PlaceBomb(totalMoves);
    return std::nullopt;
}

// Finds the cells through the board instead of the bombs' own image handles and changes only those
// that carry a badge. The saved game is not written here.
void BombMode::explode() {
    for (BombModedetails& bomb : p_.bombs) {
        BlockData* cell =
            p_.board ? p_.board->findBlock(bomb.block.rowId, bomb.block.columnId) : nullptr;
        platform::Image* image = cell ? cell->block.get() : nullptr;
        if (!image || !BombBadge::has(image->node())) continue;
        // The cells stay filled: only the bombs leave them.
        image->sprite = p_.blockImage;
        image->color = p_.blockColor;
        BombBadge::remove(p_.owner, image->node());
    }
    p_.bombs.clear();
}

const std::string& BombMode::bombImage(int counter) const {
    return isBombWarning(counter) && !p_.dynamiteWarningImage.empty() ? p_.dynamiteWarningImage
                                                                      : p_.dynamiteImage;
}

void BombMode::PlaceBomb(int totalMoves) {
    const int count = bombsToPlace(totalMoves, static_cast<int>(p_.bombs.size()));
    if (count == 0 || !p_.board) return;
    // Drawn from the deal, so a deal's bombs land alike on alike boards, and a replay's land
    // where they did.
    const BlockTrayManager* tray = BlockTrayManager::instance.get();
    platform::Random random(tray
                                ? dealSideSeed(tray->deal().seed, static_cast<uint32_t>(totalMoves))
                                : platform::Engine::get().random().engine()());
    // Cells and bombs are gathered afresh on each pass, so a second pick sees the bomb the first
    // one listed.
    for (int n = 0; n < count; ++n) {
        std::vector<BombCandidateCell> cells;
        cells.reserve(p_.board->BlockList.size());
        for (const BlockData& b : p_.board->BlockList)
            cells.push_back({{b.rowId, b.columnId}, b.isFilled});
        std::vector<CellAddress> bombs;
        for (const BombModedetails& bomb : p_.bombs)
            bombs.push_back({bomb.block.rowId, bomb.block.columnId});
        const std::vector<size_t> candidates = bombCandidates(cells, bombs);
        if (candidates.empty()) return;
        // Candidates index `cells`, which was filled in BlockList order, so a pick indexes
        // BlockList as well. The cell is drawn before the countdown; swapping the two draws would
        // change the bombs a seed yields.
        const size_t pick =
            candidates[static_cast<size_t>(random.range(0, static_cast<int>(candidates.size())))];
        const int countdown = drawCountdown(random);
        const BlockData& cell = p_.board->BlockList[pick];
        putBombOn(cell, countdown);
        if (p_.data) p_.data->createBombElement(cell.rowId, cell.columnId, countdown);
    }
}

// A cell without a live image gets no list entry. Saving is left to the caller.
void BombMode::putBombOn(const BlockData& cell, int countdown) {
    platform::Image* image = cell.block.get();
    if (!image) return;
    image->sprite = bombImage(countdown);
    image->color = {1.f, 1.f, 1.f, 1.f};
    if (p_.badge) {
        BombBadge::attach(image->node(), *p_.badge, countdown);
    } else {
        platform::logWarning("BombMode: no bomb badge; the bomb on " + image->node().name() +
                             " shows no countdown");
    }
    p_.bombs.emplace_back(BlockData(cell.blockId, cell.rowId, cell.columnId, true, image),
                          countdown);
}

bool BombMode::removeBombAt(int rowId, int columnId) {
    auto at = [&](const BombModedetails& b) {
        return b.block.rowId == rowId && b.block.columnId == columnId;
    };
    // The look is restored first, while the entry that holds the image is still in the list.
    for (const BombModedetails& bomb : p_.bombs)
        if (at(bomb))
            if (platform::Image* image = bomb.block.block.get()) {
                image->sprite = p_.blockImage;
                image->color = p_.blockColor;
                BombBadge::remove(p_.owner, image->node());
            }
    const auto before = p_.bombs.size();
    p_.bombs.erase(std::remove_if(p_.bombs.begin(), p_.bombs.end(), at), p_.bombs.end());
    // An unchanged size means no entry matched, and the saved game is left alone.
    if (p_.bombs.size() == before) return false;
    if (p_.data) p_.data->removeBombNode(rowId, columnId);
    return true;
}

// Works through the bombs' own image handles, so unlike explode it needs no board and also
// restores a bomb that has no badge.
void BombMode::clearBombs() {
    for (BombModedetails& bomb : p_.bombs)
        if (platform::Image* image = bomb.block.block.get()) {
            BombBadge::remove(p_.owner, image->node());
            image->sprite = p_.blockImage;
            image->color = p_.blockColor;
        }
    p_.bombs.clear();
}

}  // namespace Norvane::Kestrune
