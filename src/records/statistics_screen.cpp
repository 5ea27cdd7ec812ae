/*
 * Fills one screen with figures and a score chart taken from the record book, for one game mode or
 * for all together. New figures arrive through ShowMode: a tab passes another mode, the fair
 * filter flips filter_ and passes the mode already shown, and start() asks for all modes if
 * nothing was shown before it. ShowMode computes everything afresh from the book, so between calls
 * the screen keeps just the mode, the filter and whether it has shown anything.
 */
#include "records/statistics_screen.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/node.h"
#include "platform/templates/handlers.h"
#include "platform/templates/template_fields.h"
#include "platform/ui/image.h"
#include "records/record_keeper.h"
#include "records/record_statistics.h"
#include "records/records_layout.h"
#include "records/records_ui.h"
#include "records/score_chart.h"
#include "records/score_chart_view.h"

namespace Norvane::Kestrune {

void StatisticsScreen::readFields(const platform::TemplateFields& f) {
    // Paths below the screen's root.
    const auto fromRoot = platform::PathFrom::TemplateRoot;
    f.reference("tabs", tabs_, fromRoot);
    f.reference("tiles", tiles_, fromRoot);
    f.reference("chart", chart_, fromRoot);
    f.reference("chartBest", chartBest_, fromRoot);
    f.reference("chartEmpty", chartEmpty_, fromRoot);
    f.reference("dealRow", dealRow_, fromRoot);
}

bool StatisticsScreen::callHandler(std::string_view name) {
    // Built once and shared by all instances, since it holds member pointers and no object.
    // Handlers are found by text, so a renamed method still answers to the string given here.
    static const platform::HandlerTable<StatisticsScreen> table = {
        {"OnCloseButtonPressed", &StatisticsScreen::OnCloseButtonPressed},
        {"OnTabAllPressed", &StatisticsScreen::OnTabAllPressed},
        {"OnTabClassicPressed", &StatisticsScreen::OnTabClassicPressed},
        {"OnTabTimerPressed", &StatisticsScreen::OnTabTimerPressed},
        {"OnTabHexaPressed", &StatisticsScreen::OnTabHexaPressed},
        {"OnTabBombPressed", &StatisticsScreen::OnTabBombPressed},
        {"OnTabPlusPressed", &StatisticsScreen::OnTabPlusPressed},
        {"OnFairFilterPressed", &StatisticsScreen::OnFairFilterPressed},
    };
    return platform::callFromTable(*this, table, name);
}

void StatisticsScreen::start() {
    // Done here and not in ShowMode, which runs again on every accepted tap: mirroring a second
    // time would put the sides back.
    if (rightToLeftUi()) {
        if (tabs_) mirrorChildren(*tabs_);
        if (tiles_) mirrorChildren(*tiles_);
        if (dealRow_) mirrorChildren(*dealRow_);
    }
    // ShowMode may already have been called for one mode before start() runs; shown_ keeps that
    // choice from being replaced by all modes.
    if (!shown_) ShowMode(std::nullopt);
}

void StatisticsScreen::ShowMode(std::optional<GameMode> mode) {
    shown_ = true;
    mode_ = mode;
    selectTab(tabs_.get(), mode ? std::string(gameModeName(*mode)) : "all");
    // Without a record keeper the same path runs on an empty book. It is static because `book` is
    // a reference and needs an object that outlives the expression.
    static const RecordBook kEmpty;
    const RecordBook& book = RecordKeeper::instance ? RecordKeeper::instance->book() : kEmpty;
    const RecordStatistics s = statisticsOf(book, mode, filter_);
    if (platform::Node* tiles = tiles_.get()) {
        setTextAt(*tiles, "Games/Value", std::to_string(s.games));
        setTextAt(*tiles, "Best/Value", std::to_string(s.best));
        setTextAt(*tiles, "Average/Value", figureText(s.average));
        setTextAt(*tiles, "Median/Value", figureText(s.median));
        setTextAt(*tiles, "Lines/Value", std::to_string(s.totalLines));
        setTextAt(*tiles, "BestClear/Value", std::to_string(s.bestClear));
        setTextAt(*tiles, "PlayTime/Value", clockText(s.playSec));
        setTextAt(*tiles, "Streak/Value", std::to_string(s.currentStreak));
        setTextAt(*tiles, "BestStreak/Value", std::to_string(s.bestStreak));
    }
    if (platform::Node* row = dealRow_.get()) {
        setTextAt(*row, "DeadDeals/Value", figureText(s.deadDealPercent) + " %");
        if (platform::Node* filter = row->find("FairFilter"))
            if (auto* image = filter->getComponent<platform::Image>())
                image->sprite = filter_ == DealFilter::fairOnly ? "tab_selected" : "tab_idle";
    }
    std::vector<int> recent = recentScores(book, mode, kChartGames, filter_);
    // Looked up while the scores are still in book order, as the index means nothing after the
    // reversal below. With {10, 25, 40} best is 2 and the label shows 40; after reversing,
    // recent[2] would be 10.
    const int best = bestScoreIndex(recent);
    if (chartEmpty_) chartEmpty_->setActive(recent.empty());
    if (platform::Node* label = chartBest_.get()) {
        label->setActive(best >= 0);
        if (best >= 0)
            setTextAt(*label, "", localizedWith("TxtBestNum", {std::to_string(recent[best])}));
    }
    // Time runs the way the language reads.
    if (rightToLeftUi()) std::reverse(recent.begin(), recent.end());
    // Hands the vector over, so this has to stay the last use of `recent`.
    if (chart_) chart_->setScores(std::move(recent));
}

void StatisticsScreen::tab(std::optional<GameMode> mode) {
    if (!acceptRecordsTap()) return;
    ShowMode(mode);
}

void StatisticsScreen::OnTabAllPressed() {
    tab(std::nullopt);
}
void StatisticsScreen::OnTabClassicPressed() {
    tab(GameMode::classic);
}
void StatisticsScreen::OnTabTimerPressed() {
    tab(GameMode::timer);
}
void StatisticsScreen::OnTabHexaPressed() {
    tab(GameMode::hexa);
}
void StatisticsScreen::OnTabBombPressed() {
    tab(GameMode::bomb);
}
void StatisticsScreen::OnTabPlusPressed() {
    tab(GameMode::plus);
}

void StatisticsScreen::OnFairFilterPressed() {
    if (!acceptRecordsTap()) return;
    // Passing mode_ on keeps the chosen tab, and the filter stays in force for tabs chosen later.
    filter_ = filter_ == DealFilter::all ? DealFilter::fairOnly : DealFilter::all;
    ShowMode(mode_);
}

void StatisticsScreen::OnCloseButtonPressed() {
    if (!acceptRecordsTap()) return;
    closeTopScreen();
}

}  // namespace Norvane::Kestrune
