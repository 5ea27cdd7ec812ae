#include "board/coach.h"

#include <algorithm>
#include <numeric>

namespace Norvane::Kestrune {

bool CoachEvaluation::betterThan(const CoachEvaluation& o) const {
    if (survives != o.survives) return survives;
    if (placed != o.placed) return placed > o.placed;
    if (defused != o.defused) return defused > o.defused;
    if (lines != o.lines) return lines > o.lines;
    if (room != o.room) return room > o.room;
    return holes < o.holes;
}

Coach::Coach(BoardLines lines, std::vector<WeightedShape> catalogue) : lines_(std::move(lines)) {
    for (const WeightedShape& s : catalogue) {
        shapes_.emplace_back(s.cells);
        weights_.push_back(std::max(0, s.weight));
    }
}

int Coach::room(const BoardBits& filled) const {
    int room = 0;
    for (size_t i = 0; i < shapes_.size(); ++i)
        if (weights_[i] > 0 && lines_.fitsAnywhere(filled, shapes_[i])) room += weights_[i];
    return room;
}

CoachAdvice Coach::advise(const CoachState& state) const {
    CoachSearch search(*this, state);
    while (!search.step(std::chrono::hours(1))) {
    }
    return search.advice();
}

size_t CoachSearch::BitsHash::operator()(const BoardBits& b) const {
    uint64_t h = 1469598103934665603ull;
    for (uint16_t r : b.rows) h = (h ^ r) * 1099511628211ull;
    return static_cast<size_t>(h);
}

CoachSearch::CoachSearch(const Coach& coach, const CoachState& state) : coach_(coach) {
    for (const CoachPiece& p : state.tray) {
        tray_.emplace_back(p.cells);
        slots_.push_back(p.slot);
    }
    for (int w : coach_.weights_) fullRoom_ += w;
    stack_.resize(tray_.size() + 1);
    Frame& root = stack_[0];
    root.filled = coach_.lines_.filledOf(state.grid);
    root.remaining = (1u << tray_.size()) - 1u;
    // The bomb of lowest countdown gets the highest bit; equal countdowns go in board order.
    std::vector<size_t> byCountdown(state.bombs.size());
    std::iota(byCountdown.begin(), byCountdown.end(), size_t{0});
    std::stable_sort(byCountdown.begin(), byCountdown.end(), [&](size_t a, size_t b) {
        return state.bombs[a].countdown < state.bombs[b].countdown;
    });
    root.bombs.resize(state.bombs.size());
    for (size_t rank = 0; rank < byCountdown.size(); ++rank) {
        const CoachBomb& b = state.bombs[byCountdown[rank]];
        const size_t shift = byCountdown.size() - 1 - rank;
        root.bombs[byCountdown[rank]] = {b.cell, b.countdown, shift < 32 ? 1u << shift : 0u};
    }
    if (nextPiece(root))
        depth_ = 1;
    else
        finish(root.filled, root.soFar, nullptr);
}

bool CoachSearch::nextPiece(Frame& frame) {
    for (int i = frame.piece + 1; i < static_cast<int>(tray_.size()); ++i) {
        if (!(frame.remaining >> i & 1u)) continue;
        // Two pieces of one shape give the same sequences: the first of them stands for both.
        bool twin = false;
        for (int j = 0; j < i && !twin; ++j)
            twin = (frame.remaining >> j & 1u) &&
                   tray_[static_cast<size_t>(j)].cells == tray_[static_cast<size_t>(i)].cells;
        if (twin) continue;
        coach_.lines_.placements(frame.filled, tray_[static_cast<size_t>(i)], frame.anchors);
        if (frame.anchors.empty()) continue;
        frame.piece = i;
        frame.next = 0;
        return true;
    }
    frame.anchors.clear();
    return false;
}

void CoachSearch::descend() {
    Frame& top = stack_[depth_ - 1];
    Frame& child = stack_[depth_];
    const CellAddress anchor = top.anchors[top.next++];
    const size_t piece = static_cast<size_t>(top.piece);
    child.filled = top.filled;
    child.filled |= tray_[piece].at(anchor);
    int lineCount = 0;
    const BoardBits cleared = coach_.lines_.completedLines(child.filled, lineCount);
    // Two moves in a row that clear nothing give the same board in either order (neither can
    // clear anything when made first): only the order with the lower tray index first is tried.
    if (lineCount == 0 && depth_ >= 2 && top.move.lines == 0 &&
        top.piece < stack_[depth_ - 2].piece)
        return;
    child.filled.remove(cleared);
    child.soFar = top.soFar;
    ++child.soFar.placed;
    child.soFar.lines += lineCount;
    child.remaining = top.remaining & ~(1u << piece);
    child.move = {slots_[piece], anchor, child.soFar.placed, lineCount};
    // The board counts its bombs down after every move, in order, and stops at the first to
    // reach zero: that one goes off.
    child.bombs.clear();
    for (const Bomb& b : top.bombs) {
        if (cleared.test(b.cell.row, b.cell.column)) {
            child.soFar.defused |= b.bit;
            continue;
        }
        child.bombs.push_back(b);
    }
    for (Bomb& b : child.bombs)
        if (--b.countdown == 0) {
            child.soFar.survives = false;
            break;
        }
    child.piece = -1;
    if (child.soFar.survives && child.remaining && nextPiece(child))
        ++depth_;
    else
        finish(child.filled, child.soFar, &child.move);
}

void CoachSearch::finish(const BoardBits& filled, const CoachEvaluation& soFar,
                         const CoachMove* last) {
    ++evaluated_;
    if (haveBest_) {
        // Room and holes weigh last: a sequence behind on what comes before them cannot win,
        // and one level with the best cannot beat full room and no holes. Either way the
        // costly count of room is spared.
        const CoachEvaluation& b = best_.evaluation;
        CoachEvaluation head = soFar;
        head.room = b.room;
        head.holes = b.holes;
        if (!head.betterThan(b) && (head != b || (b.room == fullRoom_ && b.holes == 0))) return;
    }
    CoachEvaluation e = soFar;
    auto memo = leafMemo_.find(filled);
    if (memo == leafMemo_.end())
        memo = leafMemo_
                   .emplace(filled,
                            std::pair{coach_.room(filled), coach_.lines_.isolatedHoles(filled)})
                   .first;
    e.room = memo->second.first;
    e.holes = memo->second.second;
    if (haveBest_ && !e.betterThan(best_.evaluation)) return;
    haveBest_ = true;
    best_.evaluation = e;
    best_.moves.clear();
    if (!last) return;
    for (size_t i = 1; i < depth_; ++i) best_.moves.push_back(stack_[i].move);
    best_.moves.push_back(*last);
}

bool CoachSearch::step(std::chrono::steady_clock::duration budget) {
    const auto deadline = std::chrono::steady_clock::now() + budget;
    unsigned work = 0;
    while (depth_ > 0) {
        // Reading the clock costs about as much as a placement: look every few.
        if (++work % 8 == 0 && std::chrono::steady_clock::now() >= deadline) return false;
        Frame& top = stack_[depth_ - 1];
        if (top.next < top.anchors.size())
            descend();
        else if (!nextPiece(top))
            --depth_;
    }
    return true;
}

}  // namespace Norvane::Kestrune
