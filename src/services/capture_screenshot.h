#pragma once

#include <string>

#include "platform/scene/component.h"

namespace Norvane::Kestrune {

// A development aid: the C key saves the screen at twice its resolution as IMG<n>.PNG in the
// game's data folder (beside its prefs), numbering on from run to run.
class CaptureScreenshot : public platform::Component {
  public:
    static constexpr const char* CaptureIndexKey = "captureIndex";
    int captureIndex = 0;

    static constexpr std::string_view kTypeName = "CaptureScreenshot";
    std::string_view typeName() const override { return kTypeName; }
    void start() override;
    void update(float dtSec) override;
    // The file the next capture goes to.
    std::string nextFile() const;
};

}  // namespace Norvane::Kestrune
