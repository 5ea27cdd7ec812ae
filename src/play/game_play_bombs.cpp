// Bomb mode on the play controller: the calls of the move and the board, handed to BombMode.

#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/tween/tween.h"
#include "play/block_manager.h"
#include "play/bomb_mode.h"
#include "play/game_play.h"
#include "play/play_sound.h"
#include "save/game_data_manager.h"

namespace Norvane::Kestrune {

namespace {

constexpr const char* kBombBadgePath = "GamePlay-Content/txt-Bomb";
constexpr const char* kBombTickClip = "bomb_tick";
constexpr const char* kBombExplodeClip = "bomb_explode";
constexpr float kShakeUnits = 22.f;
constexpr float kShakeSec = 0.6f;

}  // namespace

BombMode GamePlay::bombMode() {
    return BombMode({bombPlacingDetails, BlockManager::instance.get(),
                     GameDataManager::instance.get(), node().find(kBombBadgePath), dynamiteImage,
                     dynamiteWarningImage, blockImage, blockColor, kBombTickClip});
}

void GamePlay::BombCounter() {
    // A game that is already ending counts no further: no second explosion, no new bombs.
    if (isGameEnding()) return;
    if (bombMode().BombCounter(TotalMoves)) bombExploded();
}

void GamePlay::bombExploded() {
    PlayOneShotClip(kBombExplodeClip);
    // The board jolts with the blast and settles.
    if (platform::Node* content = node().find("GamePlay-Content")) {
        auto& tweens = platform::Engine::get().tweens();
        tweens.stopAll(*content);
        tweens.moveLocalXFrom(*content, content->localPosition().x + kShakeUnits, kShakeSec)
            .setEase(platform::Ease::OutElastic);
    }
    startGameOver("TipsBombOver");
}

void GamePlay::PlaceBomb() {
    bombMode().PlaceBomb(TotalMoves);
}

void GamePlay::putBombOn(const BlockData& cell, int countdown) {
    bombMode().putBombOn(cell, countdown);
}

void GamePlay::clearBombs() {
    bombMode().clearBombs();
}

void GamePlay::removeBombAt(const BlockData& cell) {
    bombMode().removeBombAt(cell.rowId, cell.columnId);
}

}  // namespace Norvane::Kestrune
