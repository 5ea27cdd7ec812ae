// Bomb mode on the play controller: the calls of the move and the board, handed to BombMode.

#include "appearance/access_settings.h"
#include "appearance/motion.h"
#include "platform/engine.h"
#include "platform/resources/resources.h"
#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "play/block_manager.h"
#include "play/bomb_mode.h"
#include "play/game_play.h"
#include "play/particle_manager.h"
#include "play/play_sound.h"
#include "save/game_data_manager.h"

namespace Norvane::Kestrune {

namespace {

constexpr const char* kBombBadgePath = "GamePlay-Content/txt-Bomb";
constexpr const char* kBombTickClip = "bomb_tick";
constexpr const char* kBombExplodeClip = "bomb_explode";
constexpr const char* kExplosionTemplate = "Particles/Bomb_Explosion";
constexpr const char* kCalmExplosionTemplate = "Particles/Bomb_Explosion_Calm";
constexpr const char* kExplosionZonePath = "GamePlay-Content/ParticleZone";
constexpr float kShakeUnits = 22.f;
constexpr float kShakeSec = 0.6f;

}  // namespace

BombMode GamePlay::bombMode() {
    return BombMode({*this, bombPlacingDetails, BlockManager::instance.get(),
                     GameDataManager::instance.get(), node().find(kBombBadgePath), dynamiteImage,
                     dynamiteWarningImage, blockImage, blockColor, kBombTickClip});
}

void GamePlay::BombCounter() {
    // A game that is already ending counts no further: no second explosion, no new bombs.
    if (isGameEnding()) return;
    if (std::optional<CellAddress> at = bombMode().BombCounter(TotalMoves)) bombExploded(*at);
}

void GamePlay::bombExploded(CellAddress at) {
    PlayOneShotClip(kBombExplodeClip);
    playExplosion(at);
    // The board jolts with the blast and settles, unless the player asked for calm.
    if (platform::Node* content = node().find("GamePlay-Content"); content && !reducedMotion()) {
        tween(*content).stopAll();
        tween(*content)
            .moveLocalXFrom(content->localPosition().x + kShakeUnits, kShakeSec)
            .setEase(platform::Ease::OutElastic);
    }
    startGameOver(GameEnd::bomb);
}

void GamePlay::playExplosion(CellAddress at) {
    BlockManager* board = BlockManager::instance.get();
    BlockData* cell = board ? board->findBlock(at.row, at.column) : nullptr;
    platform::Node* zone = node().find(kExplosionZonePath);
    if (!cell || !cell->block || !zone) return;
    auto created = platform::TemplateLoader(platform::Engine::get().resources())
                       .instantiate(reducedMotion() ? kCalmExplosionTemplate : kExplosionTemplate);
    if (!created) return;
    platform::Node* burst = zone->addChild(std::move(created));
    burst->setCanvasPosition(cell->block->node().canvasPosition());
    if (auto* effect = burst->getComponent<ParticleAutoDestruction>()) effect->play();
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
    // A bomb only leaves the board here when its line is cleared in time.
    if (bombMode().removeBombAt(cell.rowId, cell.columnId)) ++tally_.bombsDefused;
}

}  // namespace Norvane::Kestrune
