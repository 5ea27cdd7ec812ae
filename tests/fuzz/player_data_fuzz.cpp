// Fuzz target for the readers of shared and imported data: a replay's steps, a deal code, the
// daily scores and a whole player-data file merged into stored prefs. Any bytes must read as
// refused or as data that writes and reads back the same, and an import must never drop a game
// that was already here.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "board/deal_code.h"
#include "board/replay_log.h"
#include "records/daily_book.h"
#include "records/data_transfer.h"
#include "records/record_book.h"

using namespace Norvane::Kestrune;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    if (auto log = ReplayLog::decode(text, why)) {
        auto again = ReplayLog::decode(log->encode(), why);
        if (!again || !(*again == *log)) std::abort();
    }
    if (auto deal = parseDealCode(text, why))
        if (parseDealCode(dealCode(*deal), why) != deal) std::abort();
    std::vector<std::string> problems;
    const DailyBook days = DailyBook::read(text, problems);
    if (!(DailyBook::read(days.write(), problems) == days)) std::abort();

    RecordBook book;
    FinishedGame g;
    g.score = 10;
    g.date = "2027-01-01T10:00:00";
    book.add(g);
    const StoredRecords s = book.write();
    nlohmann::json prefs = {{kRecordedGamesKey, s.games}, {kRecordTotalsKey, s.totals}};
    const nlohmann::json in = nlohmann::json::parse(text, nullptr, false);
    if (!in.is_discarded()) {
        importPlayerData(in, prefs);
        const RecordBook after =
            RecordBook::read({prefs.value(kRecordedGamesKey, std::string()),
                              prefs.value(kRecordTotalsKey, std::string()),
                              prefs.value(kRecordAchievementsKey, std::string())},
                             problems);
        if (after.games().empty() || after.games().front().date != g.date) std::abort();
    }
    return 0;
}
