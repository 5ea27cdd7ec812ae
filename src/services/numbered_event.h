#pragma once

#include <string>

namespace Norvane::Plus {

// The shape the three numbered events share: the name is the prefix and the running number
// (Start0, Start1, ...), the parameter carries the same name, and the counter is stored after
// the event was logged. A refused event is reported to the label service under the fall-back
// id; its count is then not stored, but `eventTimes` has moved on, so the next event takes the
// next number and stores the higher count.
struct NumberedEvent {
    const char* prefix;
    const char* counterKey;
    double parameterValue;
};

inline constexpr NumberedEvent kStartEvent{"Start", "Startimes",
                                           static_cast<double>(0.1f)};  // 0.10000000149011612
inline constexpr NumberedEvent kInterstitialEvent{"IAdsShow", "IAdsShowTimes", 1.0};
inline constexpr NumberedEvent kRewardEvent{"RAdsShow", "RAdsShowTimes", 1.0};

// Sends one numbered event; `eventTimes` is the sender's own count.
void sendNumberedEvent(const NumberedEvent& kind, int& eventTimes);

}  // namespace Norvane::Plus
