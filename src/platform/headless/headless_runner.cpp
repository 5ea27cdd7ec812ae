/*
 * Runs the game without a window, feeding driver commands from the script file or, when no script
 * is named, from standard input. The game's hooks add their state and commands before the first
 * frame is run and the first line is read. The result is the exit code: 2 for an unreadable
 * script, 1 when a command failed, 0 otherwise.
 */
#include <SDL.h>

#include <fstream>
#include <iostream>

#include "platform/app/engine_factory.h"
#include "platform/app/runners.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/headless/driver.h"
#include "platform/render/frame_capture.h"
#include "platform/render/stage.h"

namespace platform {

int runHeadless(const Options& options, const GameHooks& hooks) {
    std::ifstream file;
    if (!options.script.empty()) {
        file.open(options.script);
        if (!file) {
            std::cerr << "kestrune: cannot read the script " << options.script << "\n";
            return 2;
        }
    }
    SDL_Init(0);
    int failures = 0;
    {
        // This block ends before SDL_Quit so that the capture's renderer and surface are released
        // while SDL is still up.
        auto engine = createEngine(options);
        if (hooks.boot) hooks.boot();
        applyScreenMapping(options.screenSize);
        FrameCapture capture(options.screenSize);
        Driver driver(options.screenSize, capture);
        if (hooks.state) driver.setStateProvider(hooks.state);
        if (hooks.extendDriver) hooks.extendDriver(driver);
        // The first frame: components start, as they would before the window first shows.
        driver.advanceFrames(1);
        failures = driver.runAll(options.script.empty() ? std::cin : file, std::cout);
    }
    SDL_Quit();
    return failures > 0 ? 1 : 0;
}

}  // namespace platform
