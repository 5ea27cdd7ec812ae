#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/services/share_facility.h"

namespace platform {

// The desktop's share facility. A Linux desktop has no share sheet, so sharing means putting
// the thing where the player can pass it on: the picture becomes a PNG in a "Kestrune" folder
// under the user's pictures folder, the text goes to the clipboard. A short toast says what
// happened; after a picture it offers to open the folder.
class DesktopShare : public ShareFacility {
  public:
    struct Config {
        // The folder the pictures go to (the XDG pictures folder + "/Kestrune" by default).
        std::filesystem::path folder;
        // Puts text on the clipboard; returns false when it could not. Default: SDL's.
        std::function<bool(const std::string&)> setClipboard;
        // Opens a folder in the file manager. Default: the app services' opener.
        std::function<void(const std::filesystem::path&)> openFolder;
        bool showToast = true;
    };
    DesktopShare();
    explicit DesktopShare(Config config);

    void sharePicture(const Raster& picture) override;
    void shareText(const std::string& text) override;
    const std::filesystem::path& folder() const { return config_.folder; }
    // The n-th name tried for a picture taken now: time-stamped, numbered from the second.
    std::filesystem::path pictureFile(int n) const;

  private:
    Config config_;
};

}  // namespace platform
