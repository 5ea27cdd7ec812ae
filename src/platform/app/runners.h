#pragma once

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/app/options.h"

namespace platform {

class Driver;

// What the game plugs into a run: building its starting scene, the driver commands it adds and
// the state it reports.
struct GameHooks {
    std::function<void()> boot;
    std::function<void(Driver&)> extendDriver;
    std::function<nlohmann::json()> state;
};

// Runs without a window on a manual clock, reading driver commands. Returns the exit status.
int runHeadless(const Options& options, const GameHooks& hooks);
// Runs in a desktop window until the player quits. Returns the exit status.
int runWindow(const Options& options, const GameHooks& hooks);
// Starts the game in a browser page (WebAssembly builds): returns once the page's frame loop
// is set up; the browser runs the game from then on.
int runWeb(const Options& options, const GameHooks& hooks);

}  // namespace platform
