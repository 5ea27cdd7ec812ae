// The drop of a held piece on the trash.

#include "board/piece_scales.h"
#include "platform/scene/node.h"
#include "platform/scene/node_moves.h"
#include "play/block.h"
#include "play/block_tray_manager.h"
#include "play/extra_manager.h"
#include "play/game_play.h"
#include "play/particle_manager.h"
#include "play/play_sound.h"
#include "play/recover.h"
#include "save/game_data_manager.h"

namespace Norvane::Kestrune {

bool GamePlay::dropOnTrash() {
    ExtraManager* extra = ExtraManager::instance.get();
    platform::Node* piece = SelectedObject.get();
    if (!extra || !piece || !extra->takesPiece() || isGameEnding()) return false;
    Block* block = piece->getComponent<Block>();
    // The burst takes the colour of the piece's first cell.
    if (ParticleManager* particles = ParticleManager::Instance.get())
        if (platform::Node* container = block ? block->container() : nullptr)
            if (platform::Node* firstCell = firstLiveChild(*container)) {
                particles->isTrash = 1;
                particles->NewAnime(*firstCell);
                particles->isTrash = 0;
            }
    // Back to its tray size before it waits in the pool.
    piece->rect().scale = {kTrayPieceScale, kTrayPieceScale};
    if (block) block->ResetScaling();
    blockSelected = false;
    SelectedObject.reset();
    if (Recover* pools = Recover::Instance.get()) {
        pools->SetGameobjectInPool(*piece);
    } else {
        piece->setActive(false);
        piece->destroy();
    }
    if (BlockTrayManager* tray = BlockTrayManager::instance.get()) tray->OnPlacingBlock();
    extra->DrapTrash();
    PlayOneShotClip(SFX_BlockPlace);
    // Not a move, but a change a crash must not undo: the piece is gone and the tray refilled.
    if (GameDataManager* data = GameDataManager::instance.get()) data->storeLiveGame();
    // A drop is not a move and is not followed by the test for a way forward, except when it
    // leaves none at all: the trash is full, no video can empty it and nothing in the new tray
    // fits. The game would otherwise never end.
    if (!extra->takesPiece() && !extra->canBeEmptied() && !isGameEnding() &&
        anyTrayPieceFits() == false)
        startGameOver(GameEnd::noSpace);
    return true;
}

}  // namespace Norvane::Kestrune
