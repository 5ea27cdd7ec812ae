#pragma once

namespace Norvane::Kestrune {

// A screen component that may want the back key before the screen stack does (the play screen
// puts down a lifted piece first). The stack asks the components of its topmost screen.
class BackKeyTaker {
  public:
    virtual ~BackKeyTaker() = default;
    // True when the press was used up here.
    virtual bool takeBackKey() = 0;
};

}  // namespace Norvane::Kestrune
