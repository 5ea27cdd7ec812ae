/*
 * Maps each way a game can end to its stored name and its reason text's key through one table,
 * searched in both directions.
 */
#include "records/game_end.h"

#include <array>

namespace Norvane::Kestrune {

namespace {

struct EndNames {
    GameEnd end;
    std::string_view name;
    std::string_view reasonKey;
};

constexpr std::array<EndNames, 3> kEnds = {{
    {GameEnd::noSpace, "no_space", "TipsNoPlace"},
    {GameEnd::bomb, "bomb", "TipsBombOver"},
    {GameEnd::time, "time", "TipsTimeOut"},
}};

}  // namespace

std::string_view gameEndName(GameEnd end) {
    for (const EndNames& e : kEnds)
        if (e.end == end) return e.name;
    // Reached only by a value outside the table, which is then named like noSpace; reading an
    // unknown name gives nothing instead.
    return "no_space";
}

std::optional<GameEnd> gameEndFromName(std::string_view name) {
    for (const EndNames& e : kEnds)
        if (e.name == name) return e.end;
    return std::nullopt;
}

std::string_view gameEndReasonKey(GameEnd end) {
    for (const EndNames& e : kEnds)
        if (e.end == end) return e.reasonKey;
    return "TipsNoPlace";
}

}  // namespace Norvane::Kestrune
