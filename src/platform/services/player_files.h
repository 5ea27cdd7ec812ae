#pragma once

#include <functional>
#include <string>

namespace platform {

// How the player's data file leaves the game and comes back where there is no folder to write
// to: the browser downloads it and uploads one the player picks, and says whether it keeps the
// site's storage. Set by the browser's backend; empty on the desktop, which uses a folder.
struct PlayerFiles {
    // Offers `text` as a download named `name`.
    std::function<void(const std::string& name, const std::string& text)> download;
    // Asks the player for a file; `done` gets its text once chosen (never, if cancelled).
    std::function<void(std::function<void(const std::string&)> done)> upload;
    // Asks the browser to keep the site's storage (once is enough).
    std::function<void()> askToKeep;
    // 1 when the browser keeps the storage, 0 when it may clear it, -1 not known yet.
    std::function<int()> kept;
};

PlayerFiles& playerFiles();

}  // namespace platform
