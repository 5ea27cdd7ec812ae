#pragma once

#include <memory>

#include "platform/app/options.h"

namespace platform {

class Engine;

// Builds the run's engine from the command line: prefs loaded from their file, the audio device
// (a real one only in a window), the data folder and the app services.
std::unique_ptr<Engine> createEngine(const Options& options);

}  // namespace platform
