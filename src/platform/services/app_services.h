#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/math.h"

namespace platform {

class Assistive;
class ShareFacility;
class NotificationFacility;

// A local calendar date and time.
struct LocalDateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    // "YYYY-MM-DDTHH:MM:SS"
    std::string iso() const;
    // A real date and time written exactly as iso() writes it; nullopt for anything else
    // (February 30th, second 60, trailing text).
    static std::optional<LocalDateTime> parse(const std::string& text);
};

// Whether a link may go to the browser: http or https, a host, and printable ASCII only.
bool isOpenableWebAddress(const std::string& url);

// What the device offers the game: frame rate, links, quitting, reachability, language, local
// time and the screen. Calls that reach outside the game are recorded in the journal.
class AppServices {
  public:
    struct Config {
        bool headless = true;
        std::string language;              // --lang (English name); empty: from the environment
        std::optional<LocalDateTime> now;  // --now; empty: the system clock
        Vec2 screenSize{720, 1280};
        bool networkReachable = true;
        std::optional<uint64_t> seed;  // --seed: the installation id is drawn from it too
    };
    explicit AppServices(Config config);
    virtual ~AppServices();

    void setTargetFrameRate(int fps);
    int targetFrameRate() const { return targetFps_; }

    // Opens an http or https address with a host in the browser (no shell involved); anything else
    // is refused and logged. Returns whether the address was accepted.
    bool openUrl(const std::string& url);
    // Opens a folder of ours (a shared picture's) in the file manager, without a shell.
    void openFolder(const std::string& folder);
    void quit();
    bool quitRequested() const { return quitRequested_; }
    // A page that could not leave (nothing to go back to) plays on.
    void stayAfterQuit() { quitRequested_ = false; }

    bool isInternetReachable() const { return config_.networkReachable; }
    // The device language as an English name ("French"), or "English" when unknown.
    std::string deviceLanguage() const;
    // A random identifier of this installation, made on first use and kept in the prefs
    // ("DeviceUniqueId"). Never a hardware or account identifier.
    std::string deviceUniqueId() const;
    // Local date and time: --now plus the game time elapsed, or the system clock.
    LocalDateTime now() const;
    Vec2 screenSize() const { return config_.screenSize; }
    bool headless() const { return config_.headless; }

    // The share sheet and the local reminders: the desktop's real facilities in a window, the
    // journal's in a headless run. A test may hand in its own.
    ShareFacility& share() { return *share_; }
    NotificationFacility& notifications() { return *notifications_; }
    void setShare(std::unique_ptr<ShareFacility> share);
    void setNotifications(std::unique_ptr<NotificationFacility> notifications);
    // Vibration, screen-reader announcements and the reduced-motion wish of the device.
    bool canVibrate() const;
    void vibrate(int ms);
    void announce(const std::string& text);
    bool prefersReducedMotion() const;
    // A platform that learns what the device offers only after start-up hands it in late; the
    // listener (the game's settings) then applies what changed.
    void setAssistive(std::unique_ptr<Assistive> assistive);
    void setAssistiveListener(std::function<void()> listener) {
        assistiveListener_ = std::move(listener);
    }

    // The platform reports a new screen size (a turned phone, a resized browser page).
    void setScreenSize(Vec2 size) { config_.screenSize = size; }

    // What the page around the game shows: the theme's colour behind the notch, the home bar and
    // the bars beside the screen, and whether the screen must stay on (a game against the
    // clock). Only a browser page has anything to do.
    virtual void showLook(bool /*dark*/) {}
    virtual void keepScreenOn(bool /*on*/) {}
    // Where the player could find one of the game's files; empty where it is no file of theirs
    // (a page keeps it in the browser's storage).
    virtual std::string shownPath(const std::string& file) const { return file; }
    // Whether the browser offers to install the page as an app just now, and the offer taken
    // up (its own dialog asks the player). Nothing to install elsewhere.
    virtual bool installOffered() const { return false; }
    virtual void install() {}

    // The language name for an ISO code like "fr" or "pt_BR" (empty when unknown).
    static std::string languageForCode(const std::string& code);

  protected:
    // Starts the platform's opener for an accepted address (the headless run opens nothing).
    virtual void launchOpener(const std::string& url);

  private:
    Config config_;
    int targetFps_ = 60;
    bool quitRequested_ = false;
    std::unique_ptr<ShareFacility> share_;
    std::unique_ptr<NotificationFacility> notifications_;
    std::unique_ptr<Assistive> assistive_;
    std::function<void()> assistiveListener_;
};

}  // namespace platform
