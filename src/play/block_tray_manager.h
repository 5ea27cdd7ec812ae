#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "board/board_grid.h"
#include "board/fair_deal.h"
#include "board/piece_catalogue.h"
#include "board/tray_refill.h"
#include "board/weighted_pool.h"
#include "platform/core/random.h"
#include "platform/engine.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace platform {
class Node;
}

namespace Norvane::Kestrune {

class GamePlay;

// The tray of three pieces under the board: the catalogue and its weighted draw, the first fill
// of a game, the refill after a piece has left, the move of pieces between slots and the reset
// for a new game. Every change of the tray is recorded in the saved game.
// Methods in block_tray_manager.cpp.
class BlockTrayManager : public platform::Component {
  public:
    static platform::Handle<BlockTrayManager> instance;

    platform::Handle<platform::Node> blockContainer;
    std::vector<PieceTemplate> blockList;
    std::vector<int> ProbabilityPool;
    float blockTransitionTime = 0.5f;

    static constexpr std::string_view kTypeName = "BlockTrayManager";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;
    void onTemplateBuilt(platform::Node& templateRoot) override;
    void awake() override;
    void start() override;
    void onDestroy() override;

    // Handed down by the play screen before the tray starts: the controller whose refill policy
    // the tray follows and whose game a reset starts afresh.
    // Deals from the catalogue at `path` instead (before the tray starts); a missing one is
    // logged and the current one kept.
    void useCatalogue(const std::string& path);
    void attach(GamePlay& owner);

    void FillProbabilityPool();
    void startGame();
    void OnPlacingBlock();
    void swapObject(platform::Node* parentBlock, platform::Node* blockToTansit);
    void SpawnSuggetedBlocks();
    void ResetGame();
    platform::Routine UpdateBlocksInCurrentMoveData();

    template <class T>
    void ShuffleGenericList(std::vector<T>& list) {
        shuffleList(list, platform::Engine::get().random());
    }

    // Slot k (0 to 2), or nullptr.
    platform::Node* slot(int k) const;
    // The piece in slot k, or nullptr.
    platform::Node* pieceIn(int k) const;
    // The names of the pieces in the slots ("" for an empty slot).
    std::array<std::string, kTraySlots> trayNames() const;
    // The catalogue index of a template by exact name, or -1.
    int findTemplate(const std::string& name) const;
    // A weighted draw from the pool: a catalogue index, or -1 when the pool is empty.
    int drawTemplate();
    // Puts a piece of template `index` into `slot`: a pooled one of that name, or a new one.
    platform::Node* takePiece(int index, platform::Node& slot);
    // Slides the whole tray in from the right to its resting place.
    void slideTrayIn();
    // Writes the pieces of the slots into the saved game.
    void recordTray();
    // Dims every piece of the tray that fits nowhere on `grid` and shows the others in full, so
    // the player sees what is left (a dimmed piece can still go to the trash).
    void showWhichFit(const BoardGrid& grid);
    // Whether the last fill left the tray with no piece that fits (a dead deal); false before
    // the first fill and after a restore.
    bool lastDealHadNoPlacement() const { return lastDealDead_; }
    // Whether some fill of this game was drawn under the fair deal.
    bool dealtFairly() const { return dealtFairly_; }
    // Forgets both, for a new game or a game restored from the saved one.
    void forgetDeals() { lastDealDead_ = dealtFairly_ = false; }

  private:
    // The fair deal for the board as it stands, built when its cells change.
    const FairDeal* fairDeal();
    // Notes whether the tray as just dealt has a piece that fits.
    void noteDeal();
    // Removes a piece for good (it leaves its slot at once).
    void discardPiece(platform::Node& piece);

    std::string catalogue_ = "Board/Pieces";
    platform::Handle<GamePlay> owner_;
    float restX_ = 0.f;
    bool restKnown_ = false;
    std::optional<FairDeal> fair_;
    BoardBits fairCells_;
    bool lastDealDead_ = false;
    bool dealtFairly_ = false;
};

// Removes every "(Clone)" from a node name.
std::string withoutClone(std::string name);

}  // namespace Norvane::Kestrune
