/*
 * Fills a calendar page from the daily book and turns button names into a month change, a game
 * start or a close. Once readFields has bound the template's nodes, start pushes the window,
 * mirrors the layout if the texts run right to left, and shows the current month. From then on the
 * arrows reach showMonth through callHandler; it redraws the whole page and leaves month_ as the
 * base for the next step.
 */
#include "shell/daily_screen.h"

#include "appearance/sound_settings.h"
#include "navigation/game_controller.h"
#include "navigation/input_manager.h"
#include "platform/scene/node.h"
#include "platform/templates/template_fields.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "play/daily_challenge.h"
#include "play/localized_text.h"
#include "records/record_keeper.h"
#include "records/records_layout.h"

namespace Norvane::Kestrune {

namespace {

// Without an InputManager, or while its gate is closed, the tap is dropped; the click sounds only
// for a tap that will act.
bool acceptTap() {
    if (!InputManager::instance || !InputManager::instance->canInput(0.3f, true)) return false;
    SoundSettings::PlayButtonClickSound();
    return true;
}

void setText(platform::Text* text, const std::string& value) {
    if (text) text->setText(value);
}

// Counts in whole months so that the year rolls over by itself: January 2025 with step -1 gives
// index 24299, which splits into year 2024 and remainder 11, so December 2024. The day comes out
// as 1, as showMonth needs.
LocalDate monthAfter(LocalDate m, int step) {
    int index = m.year * 12 + (m.month - 1) + step;
    return {index / 12, index % 12 + 1, 1};
}

}  // namespace

void DailyScreen::readFields(const platform::TemplateFields& f) {
    f.reference("days", days, platform::PathFrom::TemplateRoot);
    f.reference("txtMonth", txtMonth, platform::PathFrom::TemplateRoot);
    f.reference("txtStreak", txtStreak, platform::PathFrom::TemplateRoot);
    f.reference("txtBest", txtBest, platform::PathFrom::TemplateRoot);
    f.reference("txtToday", txtToday, platform::PathFrom::TemplateRoot);
    f.reference("txtPlayLabel", txtPlayLabel, platform::PathFrom::TemplateRoot);
}

void DailyScreen::start() {
    if (GameController* gc = GameController::instance.get()) gc->PushWindow(&node());
    if (rightToLeftUi())
        if (platform::Node* panel = node().find("Panel")) {
            mirrorChildren(*panel);
            if (platform::Node* grid = days.get()) mirrorChildren(*grid);
            // The arrows point the way the months run, which now is leftwards.
            if (platform::Node* n = panel->find("BtnPrev/Label"))
                if (auto* t = n->getComponent<platform::Text>()) t->setText(">");
            // The labels alone change: this button still leads to the later month.
            if (platform::Node* n = panel->find("BtnNext/Label"))
                if (auto* t = n->getComponent<platform::Text>()) t->setText("<");
        }
    const DailyChallenge today = todaysChallenge();
    showMonth({today.date.year, today.date.month, 1});
}

// A known name returns true even when its tap was refused; false means that the name is not
// handled here.
bool DailyScreen::callHandler(std::string_view name) {
    if (name == "OnDailyPlayPressed") {
        if (acceptTap()) playTodaysChallenge();
    } else if (name == "OnDailyPreviousPressed") {
        if (acceptTap()) showMonth(monthAfter(month_, -1));
    } else if (name == "OnDailyNextPressed") {
        if (acceptTap()) showMonth(monthAfter(month_, 1));
    } else if (name == "OnCloseButtonPressed") {
        if (acceptTap())
            if (GameController* gc = GameController::instance.get()) gc->OnBackButtonPressed();
    } else {
        return false;
    }
    return true;
}

// The month must come with day 1, because the cell dates count up from it. Streak, best day and
// today's line do not depend on the month shown, but are refreshed here as well.
void DailyScreen::showMonth(LocalDate month) {
    month_ = month;
    const DailyChallenge today = todaysChallenge();
    const RecordKeeper* keeper = RecordKeeper::instance.get();
    // Stands in when there is no keeper, so the page still draws, without scores. It must live as
    // long as the reference below.
    const DailyBook none;
    const DailyBook& book = keeper ? keeper->dailies() : none;

    setText(txtMonth.get(), formatLocalDate(month).substr(0, 7));
    setText(txtStreak.get(), localizedFormat("TxtDailyStreak", {std::to_string(today.streak)}));
    const auto best = book.bestDay();
    setText(
        txtBest.get(),
        best ? localizedFormat("TxtDailyBest", {std::to_string(best->second), best->first}) : "");
    const std::string todayText = formatLocalDate(today.date);
    const auto todayScore = book.scoreOn(todayText);
    setText(txtToday.get(), todayText + "  " + dealCode(today.deal) +
                                (todayScore ? "  " + std::to_string(*todayScore) : ""));
    setText(txtPlayLabel.get(), localizedText(today.played ? "BtnDailyPractice" : "BtnDailyPlay"));

    platform::Node* grid = days.get();
    if (!grid) return;
    // The difference of the two is the month's length. For April, next is first + 30: cell 29
    // shows day 30, and cell 30 reaches next and is hidden with the rest.
    const long first = daysFromEpoch(month);
    const long next = daysFromEpoch(monthAfter(month, 1));
    for (int i = 0; i < kCells && i < static_cast<int>(grid->children().size()); ++i) {
        platform::Node& cell = *grid->children()[static_cast<size_t>(i)];
        const long day = first + i;
        const bool inMonth = day < next;
        cell.setActive(inMonth);
        if (!inMonth) continue;
        const std::string date = formatLocalDate(dateFromEpochDays(day));
        const auto score = book.scoreOn(date);
        if (platform::Node* n = cell.find("Day"))
            if (auto* t = n->getComponent<platform::Text>()) t->setText(std::to_string(i + 1));
        if (platform::Node* n = cell.find("Score"))
            if (auto* t = n->getComponent<platform::Text>())
                t->setText(score ? std::to_string(*score) : "");
        // Today is tested first, so it keeps its own sprite even once it has a score.
        if (auto* image = cell.getComponent<platform::Image>())
            image->sprite = date == todayText ? "button_primary"
                            : score           ? "button_secondary"
                                              : "panel_dark";
    }
}

}  // namespace Norvane::Kestrune
