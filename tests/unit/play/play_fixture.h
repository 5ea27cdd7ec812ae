#pragma once

// A game booted headless and brought to a fresh play screen, with helpers that set up the board
// and the tray the way a test needs them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/cell_address.h"
#include "platform/core/journal.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/input/ui_dispatcher.h"
#include "platform/scene/node.h"
#include "platform/time/clock.h"
#include "platform/ui/image.h"
#include "play/block.h"
#include "play/block_manager.h"
#include "play/block_tray_manager.h"
#include "play/game_play.h"
#include "save/game_data_manager.h"
#include "save/saved_game_document.h"
#include "support/game_fixture.h"

namespace play_testing {

using nlohmann::json;
using Norvane::Kestrune::BlockManager;
using Norvane::Kestrune::BlockTrayManager;
using Norvane::Kestrune::CellAddress;
using Norvane::Kestrune::GameDataManager;
using Norvane::Kestrune::GamePlay;
using Norvane::Kestrune::SavedGameDocument;

// A stored game as the focus-loss save writes it, on a 10 x 10 board: built with the with...
// calls, then turned into its text.
class StoredGame {
  public:
    StoredGame& inMode(int modeId) {
        mode_ = modeId;
        return *this;
    }
    StoredGame& withScore(int score) {
        score_ = score;
        return *this;
    }
    // Cells shown with a piece colour and the sprite "cell03".
    StoredGame& withCells(std::vector<CellAddress> cells) {
        filled_ = std::move(cells);
        return *this;
    }
    StoredGame& withBomb(CellAddress cell, int number) {
        bombs_.push_back({cell, number});
        return *this;
    }
    StoredGame& withTime(int seconds) {
        timeSec_ = seconds;
        return *this;
    }
    StoredGame& withTray(std::vector<std::string> names) {
        tray_ = std::move(names);
        return *this;
    }

    std::string text() const {
        SavedGameDocument doc;
        doc.setTotalScore(score_);
        doc.setCurrentScore(score_);
        doc.setTimerValue(timeSec_);
        doc.setCurrentMode(mode_);
        for (size_t k = 0; k < tray_.size(); ++k)
            doc.setSuggestedObject(static_cast<int>(k) + 1, tray_[k]);
        // The play screen's empty-cell colour and sprite ("cell_empty", the last of 11).
        const Norvane::Kestrune::Rgba empty{20 / 255.f, 28 / 255.f, 71 / 255.f, 1};
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c) doc.createBlockElement(r, c, empty, 10);
        for (const CellAddress& a : filled_)
            doc.createBlockElement(a.row, a.column, {1, 0.5f, 0, 1}, 2);
        for (const auto& [a, number] : bombs_) doc.createBombElement(a.row, a.column, number);
        return doc.toText();
    }

  private:
    int mode_ = 0;
    int score_ = 120;
    std::vector<CellAddress> filled_;
    std::vector<std::pair<CellAddress, int>> bombs_;
    std::vector<std::string> tray_ = {"Dot", "Line2H", "Square2"};
    int timeSec_ = 95;
};

class PlayFixture : public testing_support::GameFixture {
  protected:
    // Opens the play screen from the main menu. With `tray`, the three slots start with these
    // pieces (taken as a stored game's tray would be); otherwise the tray is drawn.
    void startGame(const std::vector<std::string>& tray = {},
                   const std::string& button = "OnPlayClassicButtonPressed") {
        // Input opens once the start-up check has decided (0.2 s after start).
        if (platform::Engine::get().clock().gameTimeSec() < 0.25) ok("wait 0.25");
        auto& prefs = platform::Engine::get().prefs();
        // The first-play introductions are not what these tests are about.
        for (const char* key : {"Classic_playedBefore", "Timer_playedBefore", "Bomb_playedbefore",
                                "Hexa_playedBefore"})
            prefs.setInt(key, 1);
        if (!tray.empty())
            for (size_t k = 0; k < 3 && k < tray.size(); ++k)
                GameDataManager::instance->GameDoc.setSuggestedObject(static_cast<int>(k) + 1,
                                                                      tray[k]);
        ok("click " + button);
        ok("wait 0.6");
    }

    BlockManager& board() { return *BlockManager::instance; }
    BlockTrayManager& tray() { return *BlockTrayManager::instance; }
    GamePlay& play() { return *GamePlay::instance; }

    // Fills cells as a placement would (look, flag and saved game).
    void fill(const std::vector<CellAddress>& cells, const std::string& sprite = "cell03") {
        for (const CellAddress& a : cells) {
            auto* cell = board().findBlock(a.row, a.column);
            ASSERT_NE(cell, nullptr) << a.row << "," << a.column;
            cell->isFilled = true;
            cell->block->sprite = sprite;
            cell->block->color = {1, 1, 1, 1};
            GameDataManager::instance->createBlockElement(a.row, a.column, {1, 1, 1, 1}, sprite,
                                                          play().blockSprite);
        }
    }
    // Fills every cell of the 10 x 10 board whose character in `rows` is '#'.
    void fillPicture(const std::vector<std::string>& rows) {
        std::vector<CellAddress> cells;
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int c = 0; c < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++c)
                if (rows[static_cast<size_t>(r)][static_cast<size_t>(c)] == '#')
                    cells.push_back({r, c});
        fill(cells);
    }
    // The next start of the application on the same prefs, once its start-up check has run.
    // The first game over of a run shows the interstitial card above the game-over screen; its
    // close button wakes after two seconds.
    // A 10 x 10 picture with every other cell filled, like a chessboard: (0, 0) is free, so a
    // dot fits there and, once it is placed, no piece of two cells or more fits anywhere.
    static std::vector<std::string> checkerboard() {
        std::vector<std::string> rows;
        for (int r = 0; r < 10; ++r) {
            std::string row;
            for (int c = 0; c < 10; ++c) row += (r + c) % 2 ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
    void closeInterstitial() {
        ok("wait 2");
        ok("click OnAdCloseButtonPressed");
    }
    void restart(platform::Options options = {}) {
        platform::Engine::get().prefs().flush();
        boot(options);
        ok("wait 0.5");
    }
    // Stores texts under prefs keys, as an earlier run would have left them.
    void store(const std::string& key, const std::string& text) {
        platform::Engine::get().prefs().setString(key, text);
        platform::Engine::get().prefs().flush();
    }
    json playState() { return state()["play"]; }
    std::string boardRow(int r) {
        return playState()["board"][static_cast<size_t>(r)].get<std::string>();
    }

    // The screen point that puts the held piece's reference point on the centre of a cell,
    // shifted by `up` canvas units.
    std::string pointerFor(int row, int column, float up = 0.f) {
        platform::Vec2 ref;
        EXPECT_TRUE(play().referencePoint(ref));
        const platform::Vec2 offset = ref - play().SelectedObject->canvasPosition();
        platform::Vec2 target =
            board().findBlock(row, column)->block->node().canvasRect().center() - offset;
        target.y += up;
        platform::Vec2 s = platform::Engine::get().ui().canvasToScreen(target);
        return std::to_string(s.x) + " " + std::to_string(s.y);
    }
    // A point on the tray plate, away from the board and its cells.
    std::string offBoardPoint() { return "360 1230"; }

    // The sounds played since the last call.
    std::vector<std::string> sounds() {
        std::vector<std::string> names;
        for (auto& e : platform::journal().take())
            if (e.value("kind", "") == "sound")
                names.push_back(e.value("clip", e.value("name", "")));
        return names;
    }
    static int countPrefix(const std::vector<std::string>& names, const std::string& prefix) {
        int n = 0;
        for (auto& s : names) n += s.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

}  // namespace play_testing
