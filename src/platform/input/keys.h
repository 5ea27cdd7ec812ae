#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace platform {

// Keys that went down in the current frame, and the touches of the frame. The backends fill
// them before a frame and clear them after it.
class Keys {
  public:
    enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };
    struct Touch {
        int id = 0;
        Vec2 screenPos;
        TouchPhase phase = TouchPhase::Began;
    };

    void press(const std::string& name) { down_.insert(name); }
    // "escape" is the back key.
    bool wentDown(const std::string& name) const { return down_.count(name) > 0; }
    // Takes a press for itself (an overlay above every screen): nothing later in the frame
    // sees it.
    void consume(const std::string& name) { down_.erase(name); }
    void addTouch(Touch t) { touches_.push_back(t); }
    const std::vector<Touch>& touches() const { return touches_; }
    void endFrame() {
        down_.clear();
        touches_.clear();
    }

  private:
    std::set<std::string> down_;
    std::vector<Touch> touches_;
};

}  // namespace platform
