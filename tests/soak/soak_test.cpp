// Plays many seeded games with random actions, legal and not, through the driver, restarting the
// game on the same prefs now and then, and checks after every step what must always hold.
// KESTRUNE_SOAK_GAMES and KESTRUNE_SOAK_ACTIONS (actions per game) make the run longer; the
// default is a short run for the suite. KESTRUNE_SOAK_SEED picks the first seed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "board/game_mode.h"
#include "navigation/game_controller.h"
#include "platform/core/journal.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/input/pointer_events.h"
#include "platform/render/stage.h"
#include "platform/scene/component.h"
#include "platform/scene/node.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "play/block_manager.h"
#include "play/game_play.h"
#include "play/game_tally.h"
#include "records/record_book.h"
#include "save/game_data_manager.h"
#include "save/saved_game_check.h"
#include "save/saved_game_document.h"
#include "save/stored_cell.h"
#include "support/game_fixture.h"

namespace {

using nlohmann::json;
using namespace Norvane::Kestrune;

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

bool visible(const platform::Node& n) {
    for (const platform::Node* p = &n; p; p = p->parent()) {
        if (!p->activeSelf()) return false;
        if (auto* g = p->getComponent<platform::CanvasGroup>())
            if (g->alpha <= 0.001f) return false;
    }
    return true;
}

// Something on screen that takes a tap, with the name of what it does.
struct Target {
    std::string path;
    std::string what;
};

std::vector<Target> tapTargets() {
    std::vector<Target> out;
    platform::Node* canvas = platform::findCanvas();
    if (!canvas) return out;
    canvas->visit([&](platform::Node& n) {
        if (&n == canvas || !visible(n)) return;
        for (auto& c : n.components()) {
            if (!c->enabled()) continue;
            std::string what;
            if (auto* b = dynamic_cast<platform::Button*>(c.get()))
                what = b->onClick.empty() ? "button" : b->onClick;
            else if (dynamic_cast<platform::PointerClickHandler*>(c.get()))
                what = std::string(c->typeName());
            else
                continue;
            const std::string p = n.path();
            out.push_back({p.substr(p.find('/') + 1), what});
            return;
        }
    });
    return out;
}

constexpr const char* kLanguageList = "TranslationManager/Popup/Panel/List";

bool isPlayScreen(const std::string& name) {
    return name == "GamePlay" || name == "GamePlay_hex";
}

// Actions that may lower the score: they undo a move or start another game.
bool mayLowerScore(const std::string& action) {
    for (const char* word : {"Undo", "Retry", "Restart", "Yes", "Home", "OnPlay", "Ok", "Skip",
                             "help", "Intro", "boot"})
        if (action.find(word) != std::string::npos) return true;
    return false;
}

// The whole game under random play: one fresh prefs file per seeded game, restarted on it now
// and then, with the invariants checked after every action.
class Soak : public testing_support::GameFixture {
  protected:
    void SetUp() override {
        autoBoot_ = false;
        GameFixture::SetUp();
    }

    void start(uint64_t seed) {
        platform::Options o;
        o.seed = seed;
        // The device language of this start: scripts of every direction and shape, and one the
        // game does not know.
        static const char* const languages[] = {"English", "Arabic", "Thai",   "Japanese",
                                                "Russian", "Tamil",  "Klingon"};
        o.language = languages[seed % std::size(languages)];
        boot(o);
        platform::journal().take();
        lastPlay_ = nullptr;
    }

    // One driver line; a refused command is fine (the soak tries illegal things on purpose).
    void act(const std::string& line) {
        note(line);
        run(line);
    }
    void note(const std::string& line) {
        trail_.push_back(line);
        if (trail_.size() > 40) trail_.erase(trail_.begin());
    }

    // A step may do nothing (no target on screen), so the trail can still be empty.
    std::string lastAction() const { return trail_.empty() ? "" : trail_.back(); }

    std::string where() const {
        std::ostringstream s;
        s << "seed " << seed_ << ", step " << step_ << "; last actions:";
        for (auto& a : trail_) s << "\n  " << a;
        return s.str();
    }

    void randomAction() {
        std::uniform_int_distribution<int> pick(0, 99);
        const int r = pick(rng_);
        auto rnd = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); };
        // In a game, half the actions play it, so that games also reach their end.
        const bool playOn = GamePlay::instance && rnd(0, 1) == 0;
        if (playOn || r < 15) {
            // A drag that keeps looking for a cell where the piece goes, so games reach their end.
            const std::string slot = std::to_string(rnd(0, 2));
            for (int tries = 0; tries < 12; ++tries) {
                GamePlay* play = GamePlay::instance.get();
                if (!play) break;
                const int moves = play->TotalMoves;
                act("drag " + slot + " " + std::to_string(rnd(0, 9)) + " " +
                    std::to_string(rnd(0, 9)));
                if (GamePlay::instance.get() != play || play->TotalMoves != moves) break;
            }
        } else if (r < 30) {
            // Mostly on the board, sometimes just off it.
            act("drag " + std::to_string(rnd(0, 3)) + " " + std::to_string(rnd(-1, 10)) + " " +
                std::to_string(rnd(-1, 10)) + (rnd(0, 9) == 0 ? " hold" : ""));
        } else if (r < 33) {
            act("drag " + std::to_string(rnd(0, 2)) + " trash" + (rnd(0, 4) == 0 ? " hold" : ""));
        } else if (r < 55) {
            std::vector<Target> targets = tapTargets();
            if (!targets.empty()) {
                const Target& t = targets[static_cast<size_t>(rnd(0, int(targets.size()) - 1))];
                act("tap " + t.path + " # " + t.what);
            }
        } else if (r < 63) {
            act("key escape");
        } else if (r < 66) {
            act(rnd(0, 1) ? "focus lost" : "focus gained");
        } else if (r < 69) {
            act(rnd(0, 1) ? "pause on" : "pause off");
        } else if (r < 71) {
            // A language from the picker's list, when the picker is open.
            platform::Node* canvas = platform::findCanvas();
            platform::Node* list = canvas ? canvas->find(kLanguageList) : nullptr;
            if (list && list->activeInHierarchy() && !list->children().empty()) {
                const auto& items = list->children();
                act(std::string("tap ") + kLanguageList + "/" +
                    items[static_cast<size_t>(rnd(0, int(items.size()) - 1))]->name());
            }
        } else if (r < 72) {
            act("press " + std::to_string(rnd(-20, 740)) + " " + std::to_string(rnd(-20, 1300)));
        } else if (r < 75) {
            act("move " + std::to_string(rnd(0, 720)) + " " + std::to_string(rnd(0, 1280)));
        } else if (r < 78) {
            act("release");
        } else if (r < 92) {
            act("frames " + std::to_string(rnd(1, 40)));
        } else if (r < 99) {
            act("wait " + std::to_string(rnd(1, 30) / 10.0));
        } else {
            restart();
        }
    }

    // Leaves the game as closing the window would and starts it again on the same prefs; a
    // stored game worth resuming must come back as it was stored, and nothing else may.
    void restart() {
        act("quit");
        ++stats_["restarts"];
        const std::string stored = platform::Engine::get().prefs().getString("GameData", "");
        const bool ended = gameEnded_;
        shutdown();
        note("boot");
        start(seed_ * 1000 + static_cast<uint64_t>(step_));
        run("wait 1.5");
        std::optional<SavedGameDocument> doc =
            stored.empty() ? std::nullopt : SavedGameDocument::parse(stored);
        const bool resumable = doc && checkSavedGame(*doc).worthResuming();
        const json s = state();
        if (!resumable) {
            EXPECT_TRUE(s["play"].is_null())
                << "no game was stored, yet one is on screen; " << where();
            return;
        }
        ++stats_["resumes"];
        EXPECT_FALSE(ended) << "a finished game was stored as resumable; " << where();
        ASSERT_FALSE(s["play"].is_null()) << "the stored game did not come back; " << where();
        EXPECT_EQ(
            s["mode"],
            std::string(gameModeName(gameModeFromStoredNumber(doc->currentMode().value_or(-1)))))
            << where();
        EXPECT_EQ(s["play"]["score"], doc->currentScore().value_or(-1)) << where();
        expectBoardMatches(s, *doc, "the resumed board differs from the stored one");
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(s["play"]["tray"][static_cast<size_t>(k - 1)], doc->suggestedObject(k))
                << "tray slot " << k << "; " << where();
        // Its moves and its time so far come back with it.
        if (const std::optional<StoredProgress> progress = doc->progress(); progress) {
            EXPECT_EQ(s["play"]["moves"], progress->moves) << where();
            if (GamePlay* play = GamePlay::instance.get()) {
                const GameSummary now = play->currentSummary();
                EXPECT_EQ(now.linesCleared, progress->lines) << where();
                EXPECT_EQ(now.largestClear, progress->largestClear) << where();
                // Resumed 0.2 s into the 1.5 s waited since the start.
                EXPECT_GE(now.durationSec, progress->playTenths / 10.0) << where();
                EXPECT_LE(now.durationSec, progress->playTenths / 10.0 + 1.5) << where();
            }
        }
    }

    // The records: numbers unique, rising and never fewer (across restarts too); totals and top
    // ten as the listed games give them while the list holds every game of a mode.
    void checkRecords(const json& records) {
        const json& games = records["games"];
        uint64_t previous = 0;
        std::map<std::string, std::vector<json>> byMode;
        for (const json& g : games) {
            const uint64_t n = g["n"].get<uint64_t>();
            if (n <= previous)
                ADD_FAILURE() << "record " << n << " follows " << previous << "; " << where();
            previous = n;
            byMode[g["mode"].get<std::string>()].push_back(g);
        }
        if (previous < lastNumber_)
            ADD_FAILURE() << "the last record number fell from " << lastNumber_ << " to "
                          << previous << "; " << where();
        lastNumber_ = previous;
        long long all = 0;
        for (const auto& [mode, totals] : records["totals"].items()) {
            all += totals["games"].get<long long>();
            const std::vector<json>& listed = byMode[mode];
            if (static_cast<long long>(listed.size()) != totals["games"].get<long long>()) {
                if (games.size() < RecordBook::kKeptGames)
                    ADD_FAILURE() << mode << ": " << totals["games"] << " games counted, "
                                  << listed.size() << " listed; " << where();
                continue;
            }
            long long score = 0, lines = 0;
            int best = 0, bestClear = 0;
            for (const json& g : listed) {
                score += g["score"].get<long long>();
                lines += g["lines"].get<long long>();
                best = std::max(best, g["score"].get<int>());
                bestClear = std::max(bestClear, g["largest"].get<int>());
            }
            EXPECT_EQ(totals["score"].get<long long>(), score) << mode << "; " << where();
            EXPECT_EQ(totals["lines"].get<long long>(), lines) << mode << "; " << where();
            EXPECT_EQ(totals["best"].get<int>(), best) << mode << "; " << where();
            EXPECT_EQ(totals["best_clear"].get<int>(), bestClear) << mode << "; " << where();
            std::vector<json> top = listed;
            std::stable_sort(top.begin(), top.end(), [](const json& a, const json& b) {
                return a["score"].get<int>() > b["score"].get<int>();
            });
            if (top.size() > RecordBook::kTopSize) top.resize(RecordBook::kTopSize);
            const json& shown = records["leaderboard"][mode];
            EXPECT_EQ(shown.size(), top.size()) << mode << "; " << where();
            for (size_t k = 0; k < top.size() && k < shown.size(); ++k)
                EXPECT_EQ(shown[k]["n"], top[k]["n"]) << mode << " place " << k << "; " << where();
        }
        recordedGames_ = all;
    }

    // A finished game: recorded once as its game over begins, with the score and mode on
    // screen, and unchanged from then on, whatever the player tries.
    void checkFinishedGame(const json& s, GamePlay* play, const json& records) {
        const bool ending = play && play->isGameEnding();
        if (!ending) {
            frozen_ = nullptr;
            recordsBefore_ = recordedGames_;
            return;
        }
        if (play != lastPlay_ && frozen_.is_null()) ++stats_["ended as they opened"];
        json now = {{"board", s["play"]["board"]}, {"tray", s["play"]["tray"]},
                    {"score", s["play"]["score"]}, {"trash", s["play"]["trash"]},
                    {"moves", s["play"]["moves"]}, {"bombs", s["play"]["bombs"]}};
        if (frozen_.is_null()) {
            frozen_ = now;
            ++stats_["finished games"];
            const bool counts = s["tutorial"].is_null();
            const long long expected = recordsBefore_ + (counts ? 1 : 0);
            if (recordedGames_ != expected)
                ADD_FAILURE() << "the game over made " << recordedGames_ - recordsBefore_
                              << " records; " << where();
            if (counts && !records["games"].empty()) {
                const json& last = records["games"].back();
                EXPECT_EQ(last["score"], s["play"]["score"]) << where();
                EXPECT_EQ(last["mode"], s["mode"]) << where();
                EXPECT_EQ(last["moves"], s["play"]["moves"]) << where();
            }
            recordsBefore_ = recordedGames_;
            return;
        }
        if (now != frozen_)
            ADD_FAILURE() << "the finished game changed: " << frozen_.dump() << " -> " << now.dump()
                          << "; " << where();
        if (recordedGames_ != recordsBefore_)
            ADD_FAILURE() << "a finished game was recorded again; " << where();
        if (!s["gameover"].is_null()) {
            EXPECT_EQ(s["gameover"]["score"], s["play"]["score"].dump()) << where();
        }
    }

    void expectBoardMatches(const json& s, const SavedGameDocument& doc, const char* what) {
        BlockManager* board = BlockManager::instance.get();
        if (!board) return;
        const StoredCellRules rules = board->storedCellRules();
        for (const BlockData& b : board->BlockList) {
            const StoredCell cell = readCell(doc, b.rowId, b.columnId, rules);
            const char want = cell.isFilled ? (cell.bombCountdown ? '*' : '#') : '.';
            const char have = s["play"]["board"][static_cast<size_t>(b.rowId)]
                                  .get<std::string>()[static_cast<size_t>(b.columnId)];
            if (want != have) {
                ADD_FAILURE() << what << " at " << b.rowId << "," << b.columnId << ": board '"
                              << have << "', document '" << want << "'; " << where();
                return;
            }
        }
    }

    void checkInvariants() {
        const json log = platform::journal().take();
        for (const json& e : log)
            if (e.value("kind", "") == "log" && e.value("level", "") == "error")
                ADD_FAILURE() << "error line: " << e.value("message", "") << "; " << where();

        const json s = state();
        if (trace_) {
            GamePlay* p = GamePlay::instance.get();
            std::cout << step_ << " " << lastAction() << " -> " << s["stack"].dump() << " "
                      << (s["play"].is_null() ? "" : s["play"]["score"].dump()) << " "
                      << (p && p->isGameEnding() ? "ending" : "") << "\n";
        }
        const json& stack = s["stack"];
        EXPECT_FALSE(stack.empty()) << "the screen stack is empty; " << where();
        int plays = 0;
        for (const json& name : stack) plays += isPlayScreen(name.get<std::string>()) ? 1 : 0;
        EXPECT_LE(plays, 1) << "two play screens on the stack " << stack.dump() << "; " << where();

        GamePlay* play = GamePlay::instance.get();
        const json records = query("records");
        checkRecords(records);
        // A new screen (a resumed game may end as it opens) starts from the last step's count.
        if (play != lastPlay_) {
            frozen_ = nullptr;
            recordsBefore_ = previousRecorded_;
        }
        if (!s["play"].is_null()) checkFinishedGame(s, play, records);
        previousRecorded_ = recordedGames_;
        const bool over = !s["gameover"].is_null() ||
                          (!s["play"].is_null() && !s["play"]["banner"].get<std::string>().empty());
        // A new screen, or a new game on this one (Retry), is a game that has not ended.
        if (play != lastPlay_ || (play && !play->isGameEnding())) gameEnded_ = false;
        if (over && !gameEnded_) ++stats_["game overs"];
        if (over) gameEnded_ = true;
        if (!s["play"].is_null() && play != lastPlay_)
            ++stats_["games " + s["mode"].get<std::string>()];
        if (!s["tutorial"].is_null()) ++stats_["tutorial steps"];
        if (lastAction().rfind(std::string("tap ") + kLanguageList, 0) == 0)
            ++stats_["language taps"];
        // Before that the store may still hold a save from earlier in the game.
        if (over && lastAction() == "focus lost") {
            const std::string stored = platform::Engine::get().prefs().getString("GameData", "");
            auto doc = stored.empty() ? std::nullopt : SavedGameDocument::parse(stored);
            EXPECT_FALSE(doc && checkSavedGame(*doc).worthResuming())
                << "a finished game is stored as resumable; " << where();
        }
        if (!s["play"].is_null() && play && s["tutorial"].is_null() && !play->moveInProgress() &&
            !play->isGameEnding()) {
            if (GameDataManager* data = GameDataManager::instance.get()) {
                expectBoardMatches(s, data->GameDoc, "the board differs from the document");
            }
            const int score = s["play"]["score"].get<int>();
            if (play == lastPlay_ && score < lastScore_ && !mayLowerScore(lastAction()))
                ADD_FAILURE() << "the score fell from " << lastScore_ << " to " << score << "; "
                              << where();
            lastScore_ = score;
        }
        lastPlay_ = play;
    }

    void soak(uint64_t seed, int actions) {
        seed_ = seed;
        rng_.seed(static_cast<std::mt19937::result_type>(seed));
        trail_.clear();
        temp_ = std::make_unique<testing_support::TempDir>();  // first play: fresh prefs
        lastNumber_ = 0;
        recordedGames_ = recordsBefore_ = previousRecorded_ = 0;
        frozen_ = nullptr;
        start(seed);
        // A game stops at its first fault; the other games still run.
        const ::testing::TestResult* result =
            ::testing::UnitTest::GetInstance()->current_test_info()->result();
        const int faultsBefore = result->total_part_count();
        for (step_ = 0; step_ < actions; ++step_) {
            randomAction();
            if (driver_->quitRequested()) restart();
            checkInvariants();
            if (result->total_part_count() > faultsBefore) return;
        }
    }

    std::mt19937 rng_;
    uint64_t seed_ = 0;
    int step_ = 0;
    std::vector<std::string> trail_;
    GamePlay* lastPlay_ = nullptr;
    int lastScore_ = 0;
    bool gameEnded_ = false;
    // The finished game as its game over began, and the records counted before it.
    json frozen_;
    long long recordedGames_ = 0;
    long long recordsBefore_ = 0;
    long long previousRecorded_ = 0;
    uint64_t lastNumber_ = 0;
    std::map<std::string, int> stats_;
    const bool trace_ = envInt("KESTRUNE_SOAK_TRACE", 0) != 0;
};

TEST_F(Soak, RandomPlayKeepsTheGameWhole) {
    const int games = envInt("KESTRUNE_SOAK_GAMES", 2);
    const int actions = envInt("KESTRUNE_SOAK_ACTIONS", 120);
    const int first = envInt("KESTRUNE_SOAK_SEED", 1);
    for (int g = 0; g < games; ++g) soak(static_cast<uint64_t>(first + g), actions);
    std::ostringstream summary;
    for (auto& [what, n] : stats_) summary << " " << what << "=" << n;
    std::cout << "soak: " << games << " games x " << actions << " actions:" << summary.str()
              << "\n";
}

}  // namespace
