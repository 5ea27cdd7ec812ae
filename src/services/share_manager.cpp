/*
 * Passes the game-over picture or a text with a link to the platform's share facility, and logs a
 * label event for each. awake reads the store link's parts from the deployment settings, and
 * templates reach the two share operations by name through callHandler. Each operation hands over
 * the translated toast texts first, then shares, then reports.
 */
#include "services/share_manager.h"

#include "localization/r3.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/resources/resources.h"
#include "platform/services/app_services.h"
#include "platform/services/share_facility.h"
#include "platform/templates/handlers.h"
#include "records/record_keeper.h"
#include "records/records_ui.h"
#include "services/label_analytics_manager.h"
#include "services/take_shot.h"

namespace Norvane::Plus {
namespace {
using VantorEngine::Localization::LumoString;
using VantorEngine::Localization::R3;

// A missing file, a missing key and a value that is not a string all end the same way: an error in
// the log and an empty string, which leaves that part out of the store link.
std::string setting(const char* key) {
    const nlohmann::json* settings =
        platform::Engine::get().resources().json("Settings/Deployment");
    if (settings && settings->is_object()) {
        auto it = settings->find(key);
        if (it != settings->end() && it->is_string()) return it->get<std::string>();
    }
    platform::logError(std::string("Settings/Deployment: no setting '") + key + "'");
    return "";
}
}  // namespace

void ShareManager::awake() {
    url = setting("shareUrl");
    AppID = setting("appId");
}

bool ShareManager::callHandler(std::string_view name) {
    static const platform::HandlerTable<ShareManager> table = {
        {"ShareImg", &ShareManager::ShareImg},
        {"ShareString", &ShareManager::ShareString},
    };
    return platform::callFromTable(*this, table, name);
}

// Called before every share rather than once, so a language changed during the run reaches the
// next toast.
void ShareManager::handOverTexts() {
    platform::ShareTexts texts;
    // The desktop's toast speaks the player's language; a missing key keeps its default.
    auto text = [](const char* key, const std::string& fallback) {
        std::string value = LumoString{key}.str();
        return value.empty() ? fallback : value;
    };
    texts.pictureSaved = text("TxtPictureSaved", texts.pictureSaved);
    texts.textCopied = text("TxtTextCopied", texts.textCopied);
    texts.openFolder = text("BtnOpenFolder", texts.openFolder);
    texts.copyThis = text("TxtCopyThis", texts.copyThis);
    texts.close = text("BtnClose", texts.close);
    platform::Engine::get().app().share().setTexts(texts);
}

void ShareManager::ShareImg() {
    TakeShot* shot = TakeShot::Instance();
    image = shot ? shot->GetScreenshotTexture() : platform::Raster{};
    handOverTexts();
    // Before any game over the picture is empty: the facility refuses it in its own log.
    platform::Engine::get().app().share().sharePicture(image);
    // Sent whatever the facility did with the picture, so the event counts taps, not completed
    // shares.
    LabelAnalyticsManager::Event("button", "ShareImg");
}

// An empty own address means the game does not run as a page, and the text then carries the store
// link instead.
std::string ShareManager::shareText() const {
    // A page shares itself, with the score of the game just played when there is one.
    const std::string page = platform::Engine::get().app().share().ownAddress();
    if (page.empty())
        return R3::strings::ShareMsg.str() + "  " + url + AppID + "&utm_source=sharestring";
    // Stays empty when there is no keeper, no recorded number or no game with that number, and the
    // plain ShareMsg is used. If the last number is 8 and game 8 scored 1200, the message carries
    // 1200. A score of 0 still counts, since the test below asks whether a score was found, not
    // whether it is above zero.
    std::optional<int> score;
    if (const Kestrune::RecordKeeper* keeper = Kestrune::RecordKeeper::instance.get())
        if (const std::optional<uint64_t> last = keeper->lastRecordedNumber())
            for (const Kestrune::FinishedGame& game : keeper->book().games())
                if (game.number == *last) score = game.score;
    const std::string message =
        score ? Kestrune::localizedWith("ShareScore", {std::to_string(*score)})
              : R3::strings::ShareMsg.str();
    return message + "  " + page;
}

void ShareManager::ShareString() {
    handOverTexts();
    platform::Engine::get().app().share().shareText(shareText());
    LabelAnalyticsManager::Event("button", "ShareString");
}

}  // namespace Norvane::Plus
