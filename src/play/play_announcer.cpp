/*
 * Turns play events into localized sentences for the platform's announcer and short buzzes for the
 * motor. The vibration setting silences the buzzes alone; sentences go out whatever it says.
 */
#include "play/play_announcer.h"

#include "appearance/access_settings.h"
#include "platform/engine.h"
#include "platform/services/app_services.h"
#include "play/localized_text.h"

namespace Norvane::Kestrune::playAnnouncer {

namespace {

void say(const std::string& text) {
    platform::Engine::get().app().announce(text);
}

void buzz(int ms) {
    if (accessSetting(AccessSetting::Vibration)) platform::Engine::get().app().vibrate(ms);
}

}  // namespace

void scoreAfterMove(int score) {
    say(localizedFormat("TxtSayScore", {std::to_string(score)}));
}

void linesCleared(int lines) {
    say(localizedFormat("TxtSayLines", {std::to_string(lines)}));
    buzz(kVibrateClearMs);
}

void pieceDropped() {
    buzz(kVibrateDropMs);
}

void pieceSelected(int slot) {
    // Slots count from 0 in code but from 1 in speech: slot 0 is announced as 1.
    say(localizedFormat("TxtSayPiece", {std::to_string(slot + 1)}));
}

void cursorAt(CellAddress cell) {
    // Counted from 1, as a player reads the board.
    say(localizedFormat("TxtSayCell",
                        {std::to_string(cell.row + 1), std::to_string(cell.column + 1)}));
}

void gameOver(const std::string& reason) {
    const std::string over = localizedText("TxtGameOver");
    // Without a reason the text stands alone, so no stray ". " trails it.
    say(reason.empty() ? over : over + ". " + reason);
}

}  // namespace Norvane::Kestrune::playAnnouncer
