/*
 * Shows the best games of one mode as a column of rows, with tabs to change the mode and a button
 * to the statistics. ShowMode does all the drawing: it remembers the mode and highlight, then
 * rebuilds the rows from the record keeper's book. Tabs go through tab(), and start() calls
 * ShowMode only when the opener has not chosen a mode. Button presses arrive by name through
 * callHandler and are dropped when acceptRecordsTap() says no.
 */
#include "records/leaderboard_screen.h"

#include "navigation/game_controller.h"
#include "platform/core/log.h"
#include "platform/scene/node.h"
#include "platform/templates/handlers.h"
#include "platform/templates/template_fields.h"
#include "platform/ui/image.h"
#include "records/record_keeper.h"
#include "records/records_layout.h"
#include "records/records_ui.h"
#include "records/statistics_screen.h"

namespace Norvane::Kestrune {

namespace {
// Rows run downwards from here: the first sits at 312, the second at 242 and the tenth at 312 - 9
// * 70 = -318.
constexpr float kFirstRowY = 312.f;
constexpr float kRowStep = 70.f;
// The three best places wear a medal.
constexpr const char* kMedals[] = {"rank_gold", "rank_silver", "rank_bronze"};
}  // namespace

void LeaderboardScreen::readFields(const platform::TemplateFields& f) {
    f.reference("rows", rows_, platform::PathFrom::TemplateRoot);
    f.reference("empty", empty_, platform::PathFrom::TemplateRoot);
    f.reference("tabs", tabs_, platform::PathFrom::TemplateRoot);
    rowTemplate_ = f.getString("rowTemplate", "Prefabs/Records/LeaderboardRow");
}

// The template names its handlers as text, so a new button needs an entry in this table as well as
// a method. The table is static and is built on the first call only.
bool LeaderboardScreen::callHandler(std::string_view name) {
    static const platform::HandlerTable<LeaderboardScreen> table = {
        {"OnCloseButtonPressed", &LeaderboardScreen::OnCloseButtonPressed},
        {"OnStatisticsButtonPressed", &LeaderboardScreen::OnStatisticsButtonPressed},
        {"OnTabClassicPressed", &LeaderboardScreen::OnTabClassicPressed},
        {"OnTabTimerPressed", &LeaderboardScreen::OnTabTimerPressed},
        {"OnTabHexaPressed", &LeaderboardScreen::OnTabHexaPressed},
        {"OnTabBombPressed", &LeaderboardScreen::OnTabBombPressed},
        {"OnTabPlusPressed", &LeaderboardScreen::OnTabPlusPressed},
    };
    return platform::callFromTable(*this, table, name);
}

// Mirroring for right-to-left languages happens here and not in ShowMode, which runs again on each
// tab change and would flip the children back.
void LeaderboardScreen::start() {
    if (rightToLeftUi()) {
        if (tabs_) mirrorChildren(*tabs_);
        if (platform::Node* header = node().find("Panel/Header")) mirrorChildren(*header);
    }
    // Opened without a choice: the mode of the latest game.
    if (!shown_)
        ShowMode(RecordKeeper::instance ? RecordKeeper::instance->lastPlayedMode()
                                        : GameMode::classic);
}

void LeaderboardScreen::ShowMode(GameMode mode, std::optional<uint64_t> highlight) {
    shown_ = true;
    mode_ = mode;
    highlight_ = highlight;
    selectTab(tabs_.get(), std::string(gameModeName(mode)));
    // Old rows go before the early return below, so changing to a mode without games does not
    // leave the previous mode's rows on screen.
    clearRows(rows_.get());
    const RecordKeeper* keeper = RecordKeeper::instance.get();
    // Without a record keeper the list counts as empty, and the empty notice is shown.
    const auto* top = keeper ? &keeper->book().leaderboard(mode) : nullptr;
    const bool none = !top || top->empty();
    if (empty_) empty_->setActive(none);
    if (none || !rows_) return;
    for (size_t i = 0; i < top->size(); ++i) {
        const FinishedGame& g = (*top)[i];
        platform::Node* row =
            addRow(*rows_, rowTemplate_, kFirstRowY - kRowStep * static_cast<float>(i));
        if (!row) return;
        setTextAt(*row, "Rank", std::to_string(i + 1));
        if (platform::Node* medal = row->find("Medal")) {
            // Rows below third place hide the medal. The i < 3 test on the sprite also keeps the
            // index inside kMedals, which has three entries.
            medal->setActive(i < 3);
            if (auto* image = medal->getComponent<platform::Image>(); image && i < 3)
                image->sprite = kMedals[i];
        }
        setTextAt(*row, "Score", std::to_string(g.score));
        setTextAt(*row, "Moves", std::to_string(g.moves));
        setTextAt(*row, "Date", dayOf(g.date));
        // Dealt fairly, and the coach's hints: marks beside the figures, only when they apply.
        if (platform::Node* fair = row->find("Fair")) fair->setActive(g.fair);
        if (platform::Node* hints = row->find("Hints")) {
            hints->setActive(g.hints > 0);
            setTextAt(*hints, "Count", std::to_string(g.hints));
        }
        // Games are matched by number, which is never reused, so another game with the same score
        // is not highlighted by mistake.
        if (highlight_ && g.number == *highlight_) {
            for (auto& c : row->components())
                if (c->typeName() == "ThemeSpriteSwap") c->setEnabled(false);
            if (auto* image = row->getComponent<platform::Image>()) image->sprite = "row_highlight";
            row->setName("LeaderboardRow_current");
        }
    }
}

void LeaderboardScreen::tab(GameMode mode) {
    if (!acceptRecordsTap()) return;
    // The highlight is passed along, since leaving it out would reset it to none. A finished game
    // stays marked when the player looks at another mode and comes back.
    ShowMode(mode, highlight_);
}

void LeaderboardScreen::OnTabClassicPressed() {
    tab(GameMode::classic);
}
void LeaderboardScreen::OnTabTimerPressed() {
    tab(GameMode::timer);
}
void LeaderboardScreen::OnTabHexaPressed() {
    tab(GameMode::hexa);
}
void LeaderboardScreen::OnTabBombPressed() {
    tab(GameMode::bomb);
}
void LeaderboardScreen::OnTabPlusPressed() {
    tab(GameMode::plus);
}

void LeaderboardScreen::OnCloseButtonPressed() {
    if (!acceptRecordsTap()) return;
    closeTopScreen();
}

// The statistics open on the mode shown here. Without a game controller, or when the spawned
// screen lacks the component, the mode is simply not passed on.
void LeaderboardScreen::OnStatisticsButtonPressed() {
    if (!acceptRecordsTap()) return;
    GameController* gc = GameController::instance.get();
    platform::Node* screen = gc ? gc->SpawnUIScreen("Statistics", true) : nullptr;
    if (auto* stats = screen ? screen->getComponent<StatisticsScreen>() : nullptr)
        stats->ShowMode(mode_);
}

}  // namespace Norvane::Kestrune
