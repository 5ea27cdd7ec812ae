#pragma once

#include <optional>

namespace Norvane::Kestrune {

// What the records need of the running game beyond its score and moves: lines cleared, the
// largest clear, bombs cleared away, seconds left when a clear emptied the board, and the time
// played (the game time since it began, less the time it stood paused).
struct GameTally {
    // Every settled move of the game, across resumes (the bomb rules count their own).
    int moves = 0;
    int linesCleared = 0;
    int largestClear = 0;
    int bombsDefused = 0;
    int boardClearedSecLeft = -1;
    double startedSec = 0.0;
    double pausedSec = 0.0;
    std::optional<double> pausedSince;

    void reset(double nowSec) {
        *this = GameTally{};
        startedSec = nowSec;
    }
    void noteClear(int lines) {
        linesCleared += lines;
        if (lines > largestClear) largestClear = lines;
    }
    void notePause(bool paused, double nowSec) {
        if (paused && !pausedSince) pausedSince = nowSec;
        if (!paused && pausedSince) {
            pausedSec += nowSec - *pausedSince;
            pausedSince.reset();
        }
    }
    // Takes up a stored game's tally: its play time as if it had begun that long ago.
    void resume(int storedMoves, int lines, int largest, double playedSoFarSec, double nowSec) {
        reset(nowSec - playedSoFarSec);
        moves = storedMoves;
        linesCleared = lines;
        largestClear = largest;
    }
    double playedSec(double nowSec) const {
        const double paused = pausedSec + (pausedSince ? nowSec - *pausedSince : 0.0);
        const double played = nowSec - startedSec - paused;
        return played > 0.0 ? played : 0.0;
    }
};

}  // namespace Norvane::Kestrune
