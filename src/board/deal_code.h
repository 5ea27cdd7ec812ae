#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/game_mode.h"

namespace Norvane::Kestrune {

// One deal: the seed every tray of a game is drawn from, and the mode it is played in.
struct Deal {
    uint32_t seed = 0;
    GameMode mode = GameMode::classic;
    bool operator==(const Deal&) const = default;
};

// The 31 characters a code is written in: no 0, 1, I, L or O, which read alike.
inline constexpr std::string_view kDealAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr int kDealCodeLength = 8;

// Seven characters carry mode and seed, the eighth checks them: a single wrong character or
// two neighbours swapped never make another valid code.
std::string dealCode(const Deal& deal);

// The deal of a typed or pasted code. Case, spaces and dashes are forgiven; nothing when the
// length, a character or the check is wrong, with the reason in `why`.
std::optional<Deal> parseDealCode(std::string_view text, std::string& why);

// The classic deal of a local calendar date: the same on every machine for that date.
Deal dailyDeal(int year, int month, int day);

// A fresh seed for a game nobody asked a deal for.
uint32_t seedFrom(uint64_t randomBits);

}  // namespace Norvane::Kestrune
