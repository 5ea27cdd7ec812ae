#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine.h"
#include "platform/scene/component.h"
#include "platform/scene/node.h"

namespace testing_support {

// A bare engine (in-memory prefs, no sound, the real data folder) for engine-level tests.
class EngineFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Advances the manual clock by `frames` frames of 1/60 s.
    void frames(int count);
    // A new active node under the scene root.
    platform::Node* spawn(const std::string& name);

    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace testing_support
