#pragma once

#include <string>

#include "platform/gfx/raster.h"

namespace platform {

// The words the desktop's share facility shows in its toast. The game hands them over in the
// player's language; the defaults serve until it does.
struct ShareTexts {
    std::string pictureSaved = "Picture saved";
    std::string textCopied = "Copied to the clipboard";
    std::string openFolder = "Open folder";
    // A browser with neither a share sheet nor a clipboard shows the text to copy by hand.
    std::string copyThis = "Copy this text to share it";
    std::string close = "Close";
};

// What the game asks of the platform's share facility: hand over a picture or a text and
// return at once. Failures are the facility's own business (logged), never the game's.
class ShareFacility {
  public:
    virtual ~ShareFacility() = default;
    // Shares a picture as a PNG. An empty picture is refused with a log line.
    virtual void sharePicture(const Raster& picture) = 0;
    virtual void shareText(const std::string& text) = 0;
    void setTexts(ShareTexts texts) { texts_ = std::move(texts); }
    // The address the game itself is played at, when it is a page that can be shared (the
    // browser build's); empty where the game is installed, which shares its store page.
    virtual std::string ownAddress() const { return ownAddress_; }
    void setOwnAddress(std::string address) { ownAddress_ = std::move(address); }
    const ShareTexts& texts() const { return texts_; }

  protected:
    // The refusal of an empty picture, alike for every backend.
    static bool refuseEmpty(const Raster& picture);
    ShareTexts texts_;
    std::string ownAddress_;
};

// The headless run's share facility: records each share in the journal ("share") and keeps
// the last picture and text, so a test can look at what was shared. Nothing leaves the run.
class RecordedShare : public ShareFacility {
  public:
    void sharePicture(const Raster& picture) override;
    void shareText(const std::string& text) override;
    const Raster& lastPicture() const { return lastPicture_; }
    const std::string& lastText() const { return lastText_; }

  private:
    Raster lastPicture_;
    std::string lastText_;
};

}  // namespace platform
