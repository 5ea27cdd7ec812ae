/*
 * Connects the records to the application: one function makes the component types available to
 * templates, the other adds a driver command that prints the keeper's description as one line of
 * JSON.
 */
#include "records/records_hooks.h"

#include "platform/headless/driver.h"
#include "platform/templates/component_registry.h"
#include "records/about_screen.h"
#include "records/achievement_toast.h"
#include "records/achievements_screen.h"
#include "records/leaderboard_screen.h"
#include "records/record_keeper.h"
#include "records/score_chart_view.h"
#include "records/statistics_screen.h"

namespace Norvane::Kestrune {

void registerRecordsComponents(platform::ComponentRegistry& r) {
    r.add<RecordKeeper>();
    r.add<AchievementToast>();
    r.add<LeaderboardScreen>();
    r.add<StatisticsScreen>();
    r.add<AchievementsScreen>();
    r.add<AboutScreen>();
    r.add<ScoreChart>();
}

void extendDriverForRecords(platform::Driver& driver) {
    driver.addCommand("records",
                      [](const platform::Driver::Args& a, std::ostream& out) -> std::string {
                          if (!a.empty()) return "usage: records";
                          // Looked up on each call, since the keeper need not exist when the
                          // command is added. A problem comes back as the returned text, success
                          // as an empty one.
                          RecordKeeper* keeper = RecordKeeper::instance.get();
                          if (!keeper) return "no records (no RecordKeeper)";
                          out << keeper->describe().dump() << "\n";
                          return "";
                      });
}

}  // namespace Norvane::Kestrune
