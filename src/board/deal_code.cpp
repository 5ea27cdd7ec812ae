/*
 * Packs a seed and a mode into one number, writes it in base 31 with a check character behind it,
 * and reads typed text back by undoing the same steps. Digits are indices into kDealAlphabet, so
 * both directions depend on its order. A daily deal skips the text and hashes the date straight
 * into a seed.
 */
#include "board/deal_code.h"

#include <array>

namespace Norvane::Kestrune {

namespace {

constexpr uint64_t kBase = kDealAlphabet.size();
constexpr int kPayloadChars = kDealCodeLength - 1;
// Mode values must stay below this, or they would spill into the seed on unpacking. Another value
// here would make codes already written decode to different deals.
constexpr uint64_t kModes = 5;

uint64_t mix64(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Weights 1..7 are distinct and nonzero modulo the prime 31, so the sum changes under any
// single substitution and under any swap of two different neighbours.
int checkDigit(const std::array<int, kPayloadChars>& digits) {
    int sum = 0;
    for (int i = 0; i < kPayloadChars; ++i) sum += (i + 1) * digits[static_cast<size_t>(i)];
    return sum % static_cast<int>(kBase);
}

int digitOf(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const size_t at = kDealAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string dealCode(const Deal& deal) {
    // 31^7 is about 2^34.7: room for a 32-bit seed times five modes.
    uint64_t value = static_cast<uint64_t>(deal.seed) * kModes + static_cast<uint64_t>(deal.mode);
    std::array<int, kPayloadChars> digits{};
    // Filled from the back, so the most significant digit comes first, as parseDealCode reads
    // them. Seed 1 with a mode of value 0 packs to 5; the check sum is 7 * 5 = 35, 35 % 31 = 4,
    // and the code reads 22222276.
    for (int i = kPayloadChars - 1; i >= 0; --i) {
        digits[static_cast<size_t>(i)] = static_cast<int>(value % kBase);
        value /= kBase;
    }
    std::string code;
    for (int d : digits) code += kDealAlphabet[static_cast<size_t>(d)];
    code += kDealAlphabet[static_cast<size_t>(checkDigit(digits))];
    return code;
}

std::optional<Deal> parseDealCode(std::string_view text, std::string& why) {
    std::array<int, kDealCodeLength> digits{};
    int count = 0;
    for (char c : text) {
        if (c == ' ' || c == '-' || c == '\t' || c == '\n' || c == '\r') continue;
        const int d = digitOf(c);
        if (d < 0) {
            why = "a deal code has no character '" + std::string(1, c) + "'";
            return std::nullopt;
        }
        // Tested before the store, so a ninth character cannot write past the array.
        if (count == kDealCodeLength) {
            why = "a deal code has 8 characters";
            return std::nullopt;
        }
        digits[static_cast<size_t>(count++)] = d;
    }
    if (count != kDealCodeLength) {
        why = "a deal code has 8 characters";
        return std::nullopt;
    }
    std::array<int, kPayloadChars> payload{};
    uint64_t value = 0;
    for (int i = 0; i < kPayloadChars; ++i) {
        payload[static_cast<size_t>(i)] = digits[static_cast<size_t>(i)];
        value = value * kBase + static_cast<uint64_t>(digits[static_cast<size_t>(i)]);
    }
    if (checkDigit(payload) != digits[kPayloadChars]) {
        why = "the deal code's check character does not match (a typing error?)";
        return std::nullopt;
    }
    // Seven digits reach 27512614110, and a fifth of that exceeds 32 bits, so a matching check
    // character does not yet prove that the seed fits.
    const uint64_t seed = value / kModes;
    if (seed > UINT32_MAX) {
        why = "the deal code is out of range";
        return std::nullopt;
    }
    return Deal{static_cast<uint32_t>(seed), static_cast<GameMode>(value % kModes)};
}

Deal dailyDeal(int year, int month, int day) {
    // Plain arithmetic on the date, so every machine and build agrees.
    const auto key = static_cast<uint64_t>(year) * 10000 + static_cast<uint64_t>(month) * 100 +
                     static_cast<uint64_t>(day);
    // 7 March 2024 gives the key 20240307. Changing the constant or the mixing would change the
    // deals that dates give.
    return Deal{seedFrom(mix64(key ^ 0x4461696C79ull)), GameMode::classic};
}

uint32_t seedFrom(uint64_t randomBits) {
    // Folds the high half into the low one, so the upper 32 bits still count after the cast.
    return static_cast<uint32_t>(randomBits ^ (randomBits >> 32));
}

}  // namespace Norvane::Kestrune
