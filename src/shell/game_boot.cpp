/*
 * Brings the game up inside a running engine and reports its state to the driver. bootGame settles
 * the next game's deal, registers the component types, applies the access settings and only then
 * builds the starting scene, whose template names those types. describeGameState and extendDriver
 * gather what the play, records, services and other modules add for the driver.
 */
#include "shell/game_boot.h"

#include "appearance/access_settings.h"
#include "appearance/appearance_hooks.h"
#include "localization/localization_hooks.h"
#include "navigation/game_controller.h"
#include "navigation/input_manager.h"
#include "navigation/settings_content.h"
#include "navigation/settings_panel.h"
#include "navigation/window_transition.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/headless/driver.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/services/app_services.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_loader.h"
#include "platform/time/clock.h"
#include "platform/ui/register_ui.h"
#include "play/game_play.h"
#include "play/play_hooks.h"
#include "play/trash_rewards.h"
#include "records/records_hooks.h"
#include "services/services_hooks.h"
#include "services/share_hooks.h"
#include "shell/daily_screen.h"
#include "shell/date_time_manager.h"
#include "shell/deal_entry_screen.h"
#include "shell/deal_start.h"
#include "shell/delet_all_prefs.h"
#include "shell/game_resume.h"
#include "shell/intro_and_help_screen.h"
#include "shell/link_buttons.h"
#include "shell/main_screen.h"
#include "shell/quit_confirm_dialogs.h"
#include "shell/review_dailogue.h"
#include "shell/settings.h"

namespace Norvane::Kestrune {

// Must run before a template is instantiated, since the loader finds component types by name in
// this registry. A new component used by a template has to be added here or in one of the module
// functions called below.
void registerGameComponents() {
    auto& r = platform::ComponentRegistry::global();
    platform::registerEngineComponents(r);
    r.add<GameController>();
    r.add<InputManager>();
    r.add<MainScreen>();
    r.add<IntroAndHelpScreen>();
    r.add<QuitconfirmGame>();
    r.add<QuitconfirmPlay>();
    r.add<SettingsPanel>();
    r.add<SettingsContent>();
    r.add<Settings>();
    r.add<ReviewDailogue>();
    r.add<CommonDialog>();
    r.add<DealEntryScreen>();
    r.add<DailyScreen>();
    r.add<RateButton>();
    r.add<FacebookButton>();
    r.add<TwitterButton>();
    r.add<MoreGameButton>();
    r.add<DateTimeManager>();
    r.add<DeletAllPrefs>();
    r.add<WindowTransition>();
    registerAppearanceComponents(r);
    Norvane::Plus::registerShareComponents(r);
    registerPlayComponents(r);
    registerRecordsComponents(r);
    VantorEngine::Localization::registerLocalizationComponents(r);
    Norvane::Plus::registerServiceComponents(r);
    // Sets the hooks that resume a stored game and choose the play screen's board, so they are in
    // place before the starting scene exists.
    installResumeFlow();
}

void bootGame() {
    // Clears whatever GamePlay::nextGame held, so it comes before anything that could read or fill
    // it.
    takeStartDeal();
    registerGameComponents();
    connectTrashToRewardedAd();
    applyAccessSettings();
    auto& engine = platform::Engine::get();
    // Applies the settings again whenever the listener is called. The lambda captures nothing, so
    // it does not depend on this function's locals.
    engine.app().setAssistiveListener([] { applyAccessSettings(); });
    auto scene = platform::TemplateLoader(engine.resources()).instantiate("Scenes/Main");
    // On failure the engine is left with its components registered but no game scene.
    if (!scene) {
        platform::logError("the starting scene Scenes/Main could not be built; nothing to show");
        return;
    }
    // The template's top node is only a container: its children become the scene's roots.
    auto& root = engine.scene().root();
    // Detaching shortens the list being read, so the loop takes the front child again until none
    // is left instead of iterating. Each child passes straight from the container to the root.
    while (!scene->children().empty()) {
        platform::Node* child = scene->children().front().get();
        root.addChild(scene->detachChild(child));
    }
}

// Works without a GameController too: "stack" is then an empty array and "focus" is null. With a
// controller, "focus" is the path of the focused node, or null when nothing has the focus.
nlohmann::json describeGameState() {
    auto& engine = platform::Engine::get();
    nlohmann::json s = nlohmann::json::object();
    s["t"] = engine.clock().gameTimeSec();
    s["frame"] = engine.clock().frame();
    nlohmann::json stack = nlohmann::json::array();
    if (GameController::instance)
        for (auto& name : GameController::instance->stackNames()) stack.push_back(name);
    s["stack"] = stack;
    s["gate"] = InputManager::isTouchAvailable;
    s["mode"] = std::string(gameModeName(GamePlay::GamePlayMode));
    platform::Node* focus =
        GameController::instance ? GameController::instance->keyboardFocus() : nullptr;
    s["focus"] = focus ? nlohmann::json(focus->path()) : nlohmann::json(nullptr);
    // These functions write into the same object, so their keys must differ from those set above
    // and from one another's.
    describePlayState(s);
    VantorEngine::Localization::describeLocalizationState(s);
    describeAppearanceState(s);
    Norvane::Plus::describeShareState(s);
    return s;
}

// Each module adds its own commands to the one driver passed in.
void extendDriver(platform::Driver& driver) {
    extendDriverForPlay(driver);
    extendDriverForRecords(driver);
    Norvane::Plus::extendDriverForServices(driver);
}

}  // namespace Norvane::Kestrune
