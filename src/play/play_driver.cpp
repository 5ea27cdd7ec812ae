// The driver commands of the play screen: drag, catalogue and doc.

#include <cstdlib>

#include "platform/engine.h"
#include "platform/headless/driver.h"
#include "platform/input/ui_dispatcher.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "play/block.h"
#include "play/block_manager.h"
#include "play/block_tray_manager.h"
#include "play/daily_challenge.h"
#include "play/game_launch.h"
#include "play/game_play.h"
#include "play/play_hooks.h"
#include "records/player_data_file.h"
#include "records/record_keeper.h"
#include "save/game_data_manager.h"

namespace Norvane::Kestrune {

using platform::Driver;
using platform::Node;
using platform::Vec2;

namespace {

// The pointer covers the way in four moves of one frame each, at 0.25, 0.5, 0.75 and 1 of the
// distance, so the game sees a drag under way rather than one jump.
constexpr int kDragSteps = 4;

// Accepts a whole decimal string from 0 to 1000000000 and leaves out untouched on failure. An
// overflowing number comes back from strtol as LONG_MAX or LONG_MIN, so the range test turns it
// away too, and the upper bound keeps the cast to int exact.
bool parseNumber(const std::string& s, int& out) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // The empty check matters because strtol gives 0 for no digits, with end at the terminator,
    // which would pass for a real 0.
    if (s.empty() || *end != 0 || v < 0 || v > 1000000000) return false;
    out = static_cast<int>(v);
    return true;
}

// The same parse with a ceiling of 100, for slots, rows and columns. The limit is coarse:
// dragCommand still holds the slot to 2, and dragTarget looks the cell up on the board.
bool parseIndex(const std::string& s, int& out) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != 0 || v < 0 || v > 100) return false;
    out = static_cast<int>(v);
    return true;
}

// Where the drag should end, in canvas units: a board cell's centre or the trash's.
std::string dragTarget(const Driver::Args& a, Vec2& target) {
    GamePlay* play = GamePlay::instance.get();
    if (a[1] == "trash") {
        Node* trash = play ? play->node().findDeep("TrashBtn") : nullptr;
        if (!trash || !trash->activeInHierarchy()) return "no trash on the play screen";
        target = trash->canvasRect().center();
        return "";
    }
    int row = 0, column = 0;
    if (a.size() < 3 || !parseIndex(a[1], row) || !parseIndex(a[2], column))
        return "usage: drag SLOT ROW COL [hold] | drag SLOT trash [hold]";
    BlockManager* board = BlockManager::instance.get();
    const BlockData* cell = board ? board->findBlock(row, column) : nullptr;
    if (!cell || !cell->block)
        return "the board has no cell " + std::to_string(row) + " " + std::to_string(column);
    target = cell->block->node().canvasRect().center();
    return "";
}

std::string dragCommand(Driver& driver, const Driver::Args& a) {
    const char* usage = "usage: drag SLOT ROW COL [hold] | drag SLOT trash [hold]";
    if (a.size() < 2) return usage;
    // The trash form takes two arguments and the cell form three, and hold adds one more: "0 trash
    // hold" has 3 = 2 + 1, "0 4 5 hold" has 4 = 3 + 1.
    const size_t plain = a[1] == "trash" ? 2 : 3;
    const bool hold = a.size() == plain + 1 && a.back() == "hold";
    if (a.size() != plain && !hold) return usage;
    int slotIndex = 0;
    BlockTrayManager* tray = BlockTrayManager::instance.get();
    if (!parseIndex(a[0], slotIndex) || slotIndex > 2) return usage;
    Node* slot = tray ? tray->slot(slotIndex) : nullptr;
    if (!slot) return "no tray on screen";
    Vec2 target;
    // The target is settled before the press, so a refused drag leaves the pointer untouched.
    if (auto e = dragTarget(a, target); !e.empty()) return e;

    auto& ui = platform::Engine::get().ui();
    const Vec2 pressCanvas = slot->canvasRect().center();
    driver.pressAt(ui.canvasToScreen(pressCanvas));
    // This frame lets the game handle the press; the pick-up state read below depends on it.
    driver.advanceFrames(1);
    // Once picked up, the piece's reference point sits at a fixed offset from the pointer.
    Vec2 offset{};
    GamePlay* play = GamePlay::instance.get();
    Vec2 ref;
    // If nothing was picked up the offset stays zero and the pointer heads for the target itself.
    if (play && play->blockSelected && play->SelectedObject && play->referencePoint(ref))
        offset = ref - play->SelectedObject->canvasPosition();
    // Aims the pointer so that the reference point, not the pointer, lands on the target: with
    // target (100, 200) and offset (-30, 40) the pointer goes to (130, 160).
    const Vec2 goal = target - offset;
    for (int i = 1; i <= kDragSteps; ++i) {
        const float k = static_cast<float>(i) / kDragSteps;
        driver.moveTo(ui.canvasToScreen(pressCanvas + (goal - pressCanvas) * k));
        driver.advanceFrames(1);
    }
    // With hold the pointer is still pressed when the command returns, which leaves the piece in
    // mid-drag.
    if (!hold) {
        driver.releaseAt(ui.canvasToScreen(goal));
        driver.advanceFrames(1);
    }
    return "";
}

// Both lists start as arrays so that without a tray or a board they print as [] rather than null.
// Each cell is a [row, column] pair.
nlohmann::json catalogueJson() {
    nlohmann::json pieces = nlohmann::json::array();
    if (BlockTrayManager* tray = BlockTrayManager::instance.get())
        for (const PieceTemplate& t : tray->blockList) {
            nlohmann::json cells = nlohmann::json::array();
            for (const BlockShapeDetails& d : t.cells) cells.push_back({d.rowID, d.columnId});
            pieces.push_back({{"name", t.name}, {"weight", t.weight}, {"cells", cells}});
        }
    nlohmann::json cells = nlohmann::json::array();
    if (BlockManager* board = BlockManager::instance.get())
        for (const BlockData& b : board->BlockList) cells.push_back({b.rowId, b.columnId});
    return {{"pieces", pieces}, {"cells", cells}};
}

std::string dealCommand(const Driver::Args& a) {
    if (a.size() != 1) return "usage: deal CODE";
    std::string why;
    const std::optional<Deal> deal = parseDealCode(a[0], why);
    if (!deal) return "not a deal code: " + why;
    playDeal(*deal);
    return "";
}

std::string watchCommand(const Driver::Args& a) {
    int number = 0;
    if (a.size() != 1 || !parseNumber(a[0], number)) return "usage: watch GAME_NUMBER";
    RecordKeeper* keeper = RecordKeeper::instance.get();
    if (!keeper) return "no records (no RecordKeeper)";
    for (const FinishedGame& g : keeper->book().games())
        if (g.number == static_cast<uint64_t>(number)) {
            std::string why;
            if (!watchGame(g, why)) return "game " + a[0] + " cannot be watched: " + why;
            return "";
        }
    return "no game " + a[0] + " in the records";
}

// The viewer's controls: speed N, pause, step, leave.
std::string replayCommand(const Driver::Args& a) {
    GamePlay* play = GamePlay::instance.get();
    if (!play || !play->watching()) return "no game is being watched";
    if (a.size() == 2 && a[0] == "speed") {
        int speed = 0;
        // 0, 3 and whatever parseNumber refuses end in the usage text, so setReplaySpeed receives
        // 1, 2 or 4 alone.
        if (!parseNumber(a[1], speed) || (speed != 1 && speed != 2 && speed != 4))
            return "usage: replay speed 1|2|4";
        play->setReplaySpeed(speed);
    } else if (a.size() == 1 && a[0] == "pause") {
        play->toggleReplayPause();
    } else if (a.size() == 1 && a[0] == "step") {
        play->stepReplay();
    } else if (a.size() == 1 && a[0] == "leave") {
        leaveWatchedGame();
    } else {
        return "usage: replay speed 1|2|4 | replay pause | replay step | replay leave";
    }
    return "";
}

std::string dataCommand(const Driver::Args& a, bool exporting) {
    if (a.size() != 1) return exporting ? "usage: export FILE" : "usage: import FILE";
    auto& prefs = platform::Engine::get().prefs();
    std::string why;
    if (exporting) {
        if (!exportPlayerDataTo(a[0], prefs, why)) return "cannot export to " + a[0] + ": " + why;
        return "";
    }
    const std::optional<ImportReport> report = importPlayerDataFrom(a[0], prefs, why);
    if (!report) return "cannot import " + a[0] + ": " + why;
    // An import can be read and still be rejected; its summary is then returned as the error and
    // the keeper is not reloaded.
    if (report->rejected) return report->summary();
    if (RecordKeeper* keeper = RecordKeeper::instance.get()) keeper->reload();
    return "";
}

}  // namespace

// Every command here answers with an empty string on success and a message on failure; catalogue
// and doc write their data to the stream.
void extendDriverForPlay(Driver& driver) {
    driver.addCommand("deal", [](const Driver::Args& a, std::ostream&) { return dealCommand(a); });
    driver.addCommand("watch",
                      [](const Driver::Args& a, std::ostream&) { return watchCommand(a); });
    driver.addCommand("replay",
                      [](const Driver::Args& a, std::ostream&) { return replayCommand(a); });
    driver.addCommand("daily", [](const Driver::Args& a, std::ostream&) -> std::string {
        if (!a.empty()) return "usage: daily";
        playTodaysChallenge();
        return "";
    });
    driver.addCommand("export",
                      [](const Driver::Args& a, std::ostream&) { return dataCommand(a, true); });
    driver.addCommand("import",
                      [](const Driver::Args& a, std::ostream&) { return dataCommand(a, false); });
    // drag needs the driver itself, to move the pointer and run frames. The lambda holds a
    // reference, so the driver has to outlive this command.
    driver.addCommand(
        "drag", [&driver](const Driver::Args& a, std::ostream&) { return dragCommand(driver, a); });
    driver.addCommand("catalogue", [](const Driver::Args& a, std::ostream& out) -> std::string {
        if (!a.empty()) return "usage: catalogue";
        out << catalogueJson().dump() << "\n";
        return "";
    });
    driver.addCommand("doc", [](const Driver::Args& a, std::ostream& out) -> std::string {
        if (!a.empty()) return "usage: doc";
        GameDataManager* data = GameDataManager::instance.get();
        if (!data) return "no saved-game document (no GameDataManager)";
        // Dumping the text as a JSON string escapes its line breaks, so the whole document comes
        // out on one line.
        out << nlohmann::json(data->GameDoc.toText()).dump() << "\n";
        return "";
    });
}

}  // namespace Norvane::Kestrune
