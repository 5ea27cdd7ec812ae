#pragma once

namespace Norvane::Kestrune {

// A screen component that reads the keys itself (the play screen: cursor, pieces, placing), so
// the menus' keyboard focus leaves its screen alone; it may also want the back key before the
// screen stack does (to put down a lifted piece). The stack asks the components of its
// topmost screen.
class ScreenKeys {
  public:
    virtual ~ScreenKeys() = default;
    // True when the press was used up here.
    virtual bool takeBackKey() = 0;
};

}  // namespace Norvane::Kestrune
