/*
 * Converts one finished game to its stored JSON object and back. Reading is strict: fields are
 * checked one after another, the first failure fills `why` and ends the read, and no partly read
 * game is returned. The small readers share that contract, returning false with the reason set and
 * leaving the output untouched. Fields that older records lack are optional and keep their
 * defaults.
 */
#include "records/finished_game.h"

#include <cmath>
#include <limits>

namespace Norvane::Kestrune {

namespace {

// One year, 31,536,000 seconds, is the longest duration a record may claim.
constexpr double kLongestGameSec = 60.0 * 60.0 * 24.0 * 365.0;

// The value is fetched as 64 bits and range-checked before it is narrowed, so 3000000000 is
// refused instead of wrapping. A number written as 3.0 is refused too, since JSON reads it as a
// fraction.
bool readCount(const nlohmann::json& v, const char* key, int& out, std::string& why) {
    auto it = v.find(key);
    if (it == v.end() || !it->is_number_integer()) {
        why = std::string("'") + key + "' is missing or not a whole number";
        return false;
    }
    const auto n = it->get<int64_t>();
    if (n < 0 || n > std::numeric_limits<int>::max()) {
        why = std::string("'") + key + "' is out of range";
        return false;
    }
    out = static_cast<int>(n);
    return true;
}

bool readText(const nlohmann::json& v, const char* key, std::string& out, std::string& why) {
    auto it = v.find(key);
    if (it == v.end() || !it->is_string()) {
        why = std::string("'") + key + "' is missing or not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// "YYYY-MM-DDTHH:MM:SS" with digits where digits belong.
bool isStoredDate(const std::string& s) {
    // In the shape, 'd' stands for any digit and other characters must match exactly. sizeof
    // counts the closing zero, hence the minus 1, which leaves 19 characters.
    static const char kShape[] = "dddd-dd-ddTdd:dd:dd";
    if (s.size() != sizeof(kShape) - 1) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool digit = s[i] >= '0' && s[i] <= '9';
        if (kShape[i] == 'd' ? !digit : s[i] != kShape[i]) return false;
    }
    return true;
}

}  // namespace

// The duration is stored to a tenth of a second: 83.46 becomes 834.6, rounds to 835 and is written
// as 83.5. A game read back can therefore differ from the one in memory under operator==, which
// compares every field.
nlohmann::json finishedGameToJson(const FinishedGame& g) {
    return {{"n", g.number},
            {"mode", std::string(gameModeName(g.mode))},
            {"score", g.score},
            {"moves", g.moves},
            {"lines", g.linesCleared},
            {"largest", g.largestClear},
            {"sec", std::round(g.durationSec * 10.0) / 10.0},
            {"date", g.date},
            {"end", std::string(gameEndName(g.end))},
            {"fair", g.fair},
            {"dead_deal", g.deadDeal},
            {"hints", g.hints}};
}

std::optional<FinishedGame> finishedGameFromJson(const nlohmann::json& v, std::string& why) {
    if (!v.is_object()) {
        why = "not an object";
        return std::nullopt;
    }
    FinishedGame g;
    auto n = v.find("n");
    // The sign is tested on a signed value first, because reading -1 straight into the unsigned
    // number would give a huge one.
    if (n == v.end() || !n->is_number_integer() || n->get<int64_t>() <= 0) {
        why = "'n' is missing or not a number above 0";
        return std::nullopt;
    }
    g.number = n->get<uint64_t>();
    std::string mode, end;
    if (!readText(v, "mode", mode, why) || !readText(v, "end", end, why) ||
        !readText(v, "date", g.date, why))
        return std::nullopt;
    // Names are stored instead of enum values, so both must be looked up, and an unknown one fails
    // the whole record.
    auto knownMode = gameModeFromName(mode);
    auto knownEnd = gameEndFromName(end);
    if (!knownMode || !knownEnd) {
        why = "unknown mode '" + mode + "' or end '" + end + "'";
        return std::nullopt;
    }
    g.mode = *knownMode;
    g.end = *knownEnd;
    if (!isStoredDate(g.date)) {
        why = "'date' is not of the form YYYY-MM-DDTHH:MM:SS";
        return std::nullopt;
    }
    if (!readCount(v, "score", g.score, why) || !readCount(v, "moves", g.moves, why) ||
        !readCount(v, "lines", g.linesCleared, why) ||
        !readCount(v, "largest", g.largestClear, why))
        return std::nullopt;
    // Whole and fractional numbers are both accepted here, so 90 and 90.5 each pass. The type test
    // comes first because get<double>() throws on other types.
    auto sec = v.find("sec");
    if (sec == v.end() || !sec->is_number() || !std::isfinite(sec->get<double>()) ||
        sec->get<double>() < 0.0 || sec->get<double>() > kLongestGameSec) {
        why = "'sec' is missing or out of range";
        return std::nullopt;
    }
    g.durationSec = sec->get<double>();
    // Each key is paired with a pointer to its field in g. A missing key leaves the field false,
    // while one of the wrong type fails the record.
    for (auto [key, flag] : {std::pair{"fair", &g.fair}, std::pair{"dead_deal", &g.deadDeal}}) {
        auto it = v.find(key);
        if (it == v.end()) continue;
        if (!it->is_boolean()) {
            why = std::string("'") + key + "' is not true or false";
            return std::nullopt;
        }
        *flag = it->get<bool>();
    }
    // Absence is tested first because readCount treats a missing key as an error.
    if (v.contains("hints") && !readCount(v, "hints", g.hints, why)) return std::nullopt;
    // The largest clear is one move's share of all cleared lines, so 3 against a total of 2 cannot
    // come from a real game.
    if (g.largestClear > g.linesCleared) {
        why = "'largest' is more than 'lines'";
        return std::nullopt;
    }
    return g;
}

}  // namespace Norvane::Kestrune
