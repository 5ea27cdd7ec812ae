#pragma once

#include <string>

namespace Norvane::Plus {

// The reminders' title, texts and declared delays. The texts are looked up the first time the
// class is used in a run (the first trip to the background) in the language current then; a
// later change of language in the same run leaves them as they are.
class NotificationConfig {
  public:
    static inline std::string NoticeTitle;
    static constexpr int life_full_time = 4500;
    static inline std::string lift_full;
    static constexpr int next_day_time = 86400;
    static inline std::string next_day_text;
    static constexpr int day3_time = 259200;
    static inline std::string day3_text;
    static constexpr int day7_time = 604800;
    static inline std::string day7_text;

    // The class's first use in the run: fills the texts once.
    static void Use();
    // A new run begins (its starting scene is built): the next use looks the texts up again.
    static void BeginRun() { loaded_ = false; }

  private:
    static inline bool loaded_ = false;
};

}  // namespace Norvane::Plus
