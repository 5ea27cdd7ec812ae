/*
 * Builds one row per achievement from the static table and the keeper's record book, then writes
 * the count of unlocked ones. start goes straight to Refresh, which rebuilds the whole list from
 * the book as it stands and so can be called again. The book is only read here.
 */
#include "records/achievements_screen.h"

#include "platform/core/log.h"
#include "platform/scene/node.h"
#include "platform/templates/handlers.h"
#include "platform/templates/template_fields.h"
#include "platform/ui/image.h"
#include "records/achievements.h"
#include "records/record_keeper.h"
#include "records/records_layout.h"
#include "records/records_ui.h"

namespace Norvane::Kestrune {

namespace {
// The first row sits at 446 and each next one 74 lower: 446, 372, 298.
constexpr float kFirstRowY = 446.f;
constexpr float kRowStep = 74.f;
// A locked badge is a quiet grey, readable on both panels.
constexpr const char* kLockedBadge = "#8C9BD680";
}  // namespace

void AchievementsScreen::readFields(const platform::TemplateFields& f) {
    f.reference("rows", rows_, platform::PathFrom::TemplateRoot);
    f.reference("count", count_, platform::PathFrom::TemplateRoot);
    rowTemplate_ = f.getString("rowTemplate", "Prefabs/Records/AchievementRow");
}

bool AchievementsScreen::callHandler(std::string_view name) {
    static const platform::HandlerTable<AchievementsScreen> table = {
        {"OnCloseButtonPressed", &AchievementsScreen::OnCloseButtonPressed},
    };
    return platform::callFromTable(*this, table, name);
}

void AchievementsScreen::start() {
    Refresh();
}

void AchievementsScreen::Refresh() {
    // Old rows go first; otherwise a second Refresh would add its rows on top of them.
    clearRows(rows_.get());
    if (!rows_) return;
    // Stands in when there is no keeper, so the screen still lists everything, all locked. It is
    // static because `book` may refer to it for the rest of the method.
    static const RecordBook kEmpty;
    const RecordBook& book = RecordKeeper::instance ? RecordKeeper::instance->book() : kEmpty;
    int unlocked = 0, index = 0;
    for (const Achievement& a : achievementList()) {
        auto it = book.unlocked().find(a.id);
        const bool open = it != book.unlocked().end();
        unlocked += open ? 1 : 0;
        platform::Node* row =
            addRow(*rows_, rowTemplate_, kFirstRowY - kRowStep * static_cast<float>(index++));
        if (!row) break;
        // The id makes each row's name distinct, for example "Achievement_first_clear".
        row->setName(std::string("Achievement_") + a.id);
        // The badge and its glyph are looked up separately, and a row template lacking either one
        // still gets the rest of its content.
        if (platform::Node* badge = row->find("Badge"))
            if (auto* image = badge->getComponent<platform::Image>())
                image->color = colorOf(open ? a.color : kLockedBadge);
        if (platform::Node* glyph = row->find("Badge/Glyph"))
            if (auto* image = glyph->getComponent<platform::Image>()) {
                image->sprite = a.glyph;
                image->color = colorOf(open ? "#FFFFFF" : "#FFFFFFA0");
            }
        setActiveAt(*row, "Lock", !open);
        setTextAt(*row, "Name", localized(a.nameKey));
        setTextAt(*row, "Condition", localized(a.textKey));
        // `it` may be read only when the achievement is unlocked; for a locked one it is the end
        // iterator, hence the choice on `open`.
        setTextAt(*row, "State", open ? dayOf(it->second) : localized("TxtLocked"));
    }
    if (count_)
        setTextAt(*count_, "",
                  localizedWith("TxtAchCount", {std::to_string(unlocked),
                                                std::to_string(achievementList().size())}));
}

void AchievementsScreen::OnCloseButtonPressed() {
    if (!acceptRecordsTap()) return;
    closeTopScreen();
}

}  // namespace Norvane::Kestrune
