/*
 * Keeps the game's screens as a stack of node handles, the last entry being the one on top, and
 * opens, closes and replaces them. Screens are built from templates, hung under the UI canvas and
 * then pushed; the back key, close buttons and full replacements work from the top down. What
 * closing means is decided by the node's name, so the names are part of the logic. Handles go
 * empty when a node is destroyed elsewhere, so empty entries are dropped or skipped before the top
 * is used. One live controller does the work, reached through a shared handle.
 */
#include "navigation/game_controller.h"

#include <algorithm>

#include "localization/trans_manager.h"
#include "navigation/extention_methods.h"
#include "navigation/input_manager.h"
#include "navigation/screen_keys.h"
#include "navigation/settings_panel.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/input/keys.h"
#include "platform/input/ui_dispatcher.h"
#include "platform/resources/resources.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/services/app_services.h"
#include "platform/templates/template_fields.h"
#include "platform/templates/template_loader.h"

namespace Norvane::Kestrune {

using platform::Engine;
using platform::Handle;
using platform::Node;

Handle<GameController> GameController::instance;
// May be left unset; SpawnUIScreen then builds its templates with an empty set of swaps.
std::function<platform::TemplateLoader::Swaps(const std::string&)> GameController::templateSwaps;

const platform::HandlerTable<GameController>& GameController::handlers() {
    static const platform::HandlerTable<GameController> table = {
        {"OnBackButtonPressed", &GameController::OnBackButtonPressed},
        {"OnCloseButtonPressed", &GameController::OnCloseButtonPressed},
        {"RestartGamePlay", &GameController::RestartGamePlay},
    };
    return table;
}

bool GameController::callHandler(std::string_view name) {
    return platform::callFromTable(*this, handlers(), name);
}

void GameController::readFields(const platform::TemplateFields& f) {
    f.reference("canvas", UICanvas, platform::PathFrom::TemplateRoot, "Canvas");
}

// The first controller to wake keeps the role. A later one destroys its own node and leaves the
// shared handle alone.
void GameController::awake() {
    if (instance && instance.get() != this) {
        node().destroy();
        return;
    }
    instance = Handle<GameController>(this);
}

// A duplicate is destroyed too, so the handle is cleared only by the controller it points to;
// otherwise a duplicate's end would cut off the live one.
void GameController::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void GameController::start() {
    // A duplicate may still get here before its node is gone; without this check it would count
    // the launch a second time.
    if (instance.get() != this) return;
    UpdateLaunchFrequency();
    Engine::get().app().setTargetFrameRate(60);
}

void GameController::update(float) {
    if (instance.get() != this) return;
    // Menus and dialogs by keyboard; a screen that reads its own keys keeps them.
    if (Node* canvas = UICanvas.get()) {
        // The focus is cleared, not just left idle, so no menu selection lingers while the top
        // screen handles the keys itself. While touch is off, the focus is neither moved nor
        // cleared.
        if (screenReadsKeys()) {
            focus_.clear();
        } else if (InputManager::isTouchAvailable) {
            focus_.update(Engine::get().keys(), *canvas);
        }
    }
    // The back key counts only when the gate lets it through; a refused press is not queued.
    if (Engine::get().keys().wentDown("escape") && InputManager::instance &&
        InputManager::instance->canInput(0.5f, true)) {
        // The language popup is drawn above every screen, so it is what the back key closes;
        // then the screen on top may want it for itself.
        if (!closeLanguagePopup() && !topScreenTakesBackKey()) OnBackButtonPressed();
    }
}

Node* GameController::topScreen() {
    dropEmptyEntries();
    return WindowStack.empty() ? nullptr : WindowStack.back().get();
}

// Looks at the components of the top screen's own node, not at those of its children.
bool GameController::screenReadsKeys() {
    Node* top = topScreen();
    if (!top) return false;
    for (const auto& c : top->components())
        if (dynamic_cast<ScreenKeys*>(c.get())) return true;
    return false;
}

// Asks the key-reading components in order and stops at the first that uses the press, so later
// ones don't see it.
bool GameController::topScreenTakesBackKey() {
    Node* top = topScreen();
    if (!top) return false;
    for (const auto& c : top->components())
        if (auto* taker = dynamic_cast<ScreenKeys*>(c.get()); taker && taker->takeBackKey())
            return true;
    return false;
}

// Returns true only when the popup was showing, which tells update() that the back press is used
// up. A missing picker or panel counts as closed.
bool GameController::closeLanguagePopup() {
    Norvane::Plus::TransManager* picker = Norvane::Plus::TransManager::instance.get();
    if (!picker || !picker->TransUI || !picker->TransUI->activeSelf()) return false;
    picker->UIHide();
    return true;
}

// Leaves `screen` as the top entry. If it isn't on the stack, no screen is closed, since the loop
// would otherwise run past the bottom; the language popup is closed in both cases.
void GameController::closeScreensAbove(Node& screen) {
    dropEmptyEntries();
    const bool onStack = std::any_of(WindowStack.begin(), WindowStack.end(),
                                     [&](const Handle<Node>& h) { return h.get() == &screen; });
    if (onStack) {
        while (WindowStack.back().get() != &screen) {
            Node* top = WindowStack.back().get();
            // The entry is taken off by hand because the node may live on, either playing its
            // closing animation or as a settings panel that only folds, so its handle would not
            // empty by itself.
            WindowStack.pop_back();
            closeWindow(*top);
        }
    }
    closeLanguagePopup();
}

// Doesn't touch the stack: the caller removes the entry.
void GameController::closeWindow(Node& window) {
    const std::string& name = window.name();
    if (name == "Settings-Screen-Main" || name == "Settings-Screen-GamePlay") {
        // A settings panel folds up and stays in its screen.
        if (auto* panel = window.getComponent<SettingsPanel>()) panel->CloseMenu();
    } else {
        removeWindow(window);
    }
}

// Returns the new screen, or nullptr on failure. The checks and the build come before any change
// to the stack, so a failed call leaves the open screens as they were.
Node* GameController::SpawnUIScreen(const std::string& name, bool doAddToStack) {
    const std::string path = "UIScreens/" + name;
    Node* canvas = UICanvas.get();
    // A missing template changes nothing: the screen on top stays where it is.
    if (!Engine::get().resources().exists(path) || !canvas) {
        platform::logError("SpawnUIScreen: no screen template " + path +
                           (canvas ? "" : " (no UI root)"));
        return nullptr;
    }
    auto created = platform::TemplateLoader(
                       Engine::get().resources(),
                       templateSwaps ? templateSwaps(name) : platform::TemplateLoader::Swaps{})
                       .instantiate(path);
    if (!created) {
        platform::logError("SpawnUIScreen: the screen template " + path + " could not be built");
        return nullptr;
    }
    dropEmptyEntries();
    // A play screen takes the place of the top screen instead of covering it: [MainScreen] becomes
    // [GamePlay], not [MainScreen, GamePlay]. The old screen is destroyed directly, without its
    // closing animation.
    if (name == "GamePlay" && !WindowStack.empty()) {
        Node* top = WindowStack.back().get();
        WindowStack.pop_back();
        if (top) top->destroy();
    }
    // The stack code compares node names, so the screen must carry the requested name whatever its
    // template's root is called.
    created->setName(name);
    // Stays inactive until it is placed, sized and handed to the opening hook, and only then is
    // switched on.
    created->setActive(false);
    Node* screen = canvas->addChild(std::move(created));
    screen->setLocalPosition({0, 0});
    screen->rect().z = 0;
    screen->rect().scale = {1, 1};
    screen->rect().sizeDelta = {0, 0};
    ExtentionMethods::OnWindowLoad(*screen);
    screen->setActive(true);
    if (doAddToStack) pushScreen(*screen);
    return screen;
}

Node* GameController::SpawnPrefab(const std::string& name, bool doAddToStack) {
    auto created =
        platform::TemplateLoader(Engine::get().resources()).instantiate("Prefabs/GamePlay/" + name);
    if (!created) return nullptr;
    // No parent: it lives at the top of the scene.
    Node* n = Engine::get().scene().root().addChild(std::move(created));
    if (doAddToStack) PushWindow(n);
    return n;
}

Node* GameController::SpawnPrefabFromResources(const std::string& path) {
    auto created = platform::TemplateLoader(Engine::get().resources()).instantiate(path);
    if (!created) return nullptr;
    std::string n = created->name();
    // Removes each "(Clone)", seven characters long, wherever it stands: "Board(Clone)(Clone)"
    // becomes "Board".
    for (size_t p; (p = n.find("(Clone)")) != std::string::npos;) n.erase(p, 7);
    created->setName(n);
    return Engine::get().scene().root().addChild(std::move(created));
}

// A window already on the stack keeps its place; it is not moved to the top.
void GameController::PushWindow(Node* window) {
    if (!window) return;
    bool present = std::any_of(WindowStack.begin(), WindowStack.end(),
                               [&](const Handle<Node>& h) { return h.get() == window; });
    if (!present) pushScreen(*window);
}

void GameController::pushScreen(Node& window) {
    WindowStack.emplace_back(&window);
    // A screen now covers whatever the pointer was holding (a tray piece mid-drag): the press is
    // called off rather than released under the screen.
    Engine::get().ui().cancelPress();
}

// Only takes the entry off. The node stays in the scene, and closing it is up to the caller.
Node* GameController::PopWindow() {
    dropEmptyEntries();
    if (WindowStack.empty()) return nullptr;
    Node* top = WindowStack.back().get();
    platform::logError(top->name() + "  pop");
    WindowStack.pop_back();
    return top;
}

// Being const, it steps over empty entries instead of erasing them as dropEmptyEntries does.
Node* GameController::PeekWindow() const {
    for (auto it = WindowStack.rbegin(); it != WindowStack.rend(); ++it)
        if (Node* n = it->get()) return n;
    return nullptr;
}

// The node can outlive this call while its closing animation runs, so callers must not wait for
// the handle to empty before dropping the entry.
void GameController::removeWindow(Node& window) {
    if (!ExtentionMethods::OnWindowRemove(window)) window.destroy();
}

void GameController::dropEmptyEntries() {
    // A screen destroyed behind the stack's back leaves an empty entry; it owns nothing.
    WindowStack.erase(std::remove_if(WindowStack.begin(), WindowStack.end(),
                                     [](const Handle<Node>& h) { return !h; }),
                      WindowStack.end());
}

// Chooses by the top screen's name. The main and play screens aren't closed but get a confirmation
// screen on top; a second press then finds that screen on top and closes it through the last
// branch.
void GameController::OnBackButtonPressed() {
    dropEmptyEntries();
    auto* gate = InputManager::instance.get();
    if (WindowStack.empty()) {
        if (gate) gate->DisableTouchForDelay(0.5f);
        return;
    }
    Node* top = WindowStack.back().get();
    const std::string name = top->name();
    if (name == "MainScreen") {
        SpawnUIScreen("Quit-Confirm-Game", true);
    } else if (name == "GamePlay") {
        SpawnUIScreen("Quit-Confirm-Play", true);
    } else if (name == "GameOver") {
        // Leaves the finished game as well: [GamePlay, GameOver] loses both entries, then
        // MainScreen is spawned, giving [MainScreen].
        removeWindow(*top);
        WindowStack.pop_back();
        if (!WindowStack.empty()) {
            if (Node* play = WindowStack.back().get()) play->destroy();
            WindowStack.pop_back();
        }
        SpawnUIScreen("MainScreen", true);
    } else {
        closeWindow(*top);
        WindowStack.pop_back();
        // Input is held off for half a second so that a quick second press doesn't also close the
        // screen below.
        if (gate) gate->DisableTouchForDelay(0.5f);
    }
}

void GameController::OnCloseButtonPressed() {
    OnBackButtonPressed();
}

void GameController::replaceAllWith(const std::string& next,
                                    std::function<void(platform::Node&)> opened) {
    dropEmptyEntries();
    std::vector<Handle<Node>> leaving;
    // A bottom screen other than a play screen stays until the new one replaces it, so the
    // stack is never empty meanwhile; a play screen has to be gone first (its singletons).
    const bool keepBottom = !WindowStack.empty() && WindowStack.front()->name() != "GamePlay";
    // Works from the top down. [GamePlay, GameOver] empties completely and both nodes are waited
    // for; [MainScreen, Settings-Screen-Main] keeps MainScreen. Settings panels only fold and are
    // not destroyed here, so they must stay out of `leaving`, or the wait could go on without end.
    while (WindowStack.size() > (keepBottom ? 1u : 0u)) {
        Node* top = WindowStack.back().get();
        WindowStack.pop_back();
        const std::string& name = top->name();
        if (name == "Settings-Screen-Main" || name == "Settings-Screen-GamePlay") {
            closeWindow(*top);
        } else {
            leaving.emplace_back(top);
            top->destroy();
        }
    }
    closeLanguagePopup();
    openOnceGone(next, std::move(leaving), std::move(opened));
}

// Checks again through a zero-delay call until each handle in `leaving` is empty. The list, name
// and callback are captured by value because the lambda runs after this call has returned.
void GameController::openOnceGone(const std::string& next, std::vector<Handle<Node>> leaving,
                                  std::function<void(platform::Node&)> opened) {
    // The screens go at the end of a frame; their singletons must be gone before the new
    // screen wakes, so this waits for them frame by frame.
    invoke("replaceAllWith", 0.f, [this, next, leaving, opened] {
        for (const Handle<Node>& h : leaving)
            if (h) {
                openOnceGone(next, leaving, opened);
                return;
            }
        // The kept bottom screen goes as the new one comes (the play screen replaces it).
        dropEmptyEntries();
        // GamePlay is left out because SpawnUIScreen removes the old top itself, once the new
        // screen has been built.
        if (next != "GamePlay")
            while (!WindowStack.empty()) {
                Node* old = WindowStack.back().get();
                WindowStack.pop_back();
                old->destroy();
            }
        // The callback runs with the screen already active and on the stack, and is skipped when
        // the spawn fails.
        if (Node* screen = SpawnUIScreen(next, true); screen && opened) opened(*screen);
    });
}

// With [GamePlay, GameOver] the game-over screen is closed and GamePlay is on top again. No new
// round is started here.
void GameController::RestartGamePlay() {
    dropEmptyEntries();
    if (WindowStack.empty()) return;
    Node* top = WindowStack.back().get();
    if (top->name() == "GameOver") removeWindow(*top);
    WindowStack.pop_back();
}

// The first launch stores 0 + 1 = 1. Saving at once keeps the count even if the run ends abruptly.
void GameController::UpdateLaunchFrequency() {
    auto& prefs = Engine::get().prefs();
    prefs.setInt("LaunchCount", prefs.getInt("LaunchCount", 0) + 1);
    prefs.save();
}

int GameController::getLaunchCount() const {
    // The default is 1, not 0, so a read before start() has counted the very first launch still
    // gives 1.
    return Engine::get().prefs().getInt("LaunchCount", 1);
}

bool GameController::isInternetAvailable() const {
    return Engine::get().app().isInternetReachable();
}

// Names run from bottom to top, with empty entries left out, so the result can be shorter than the
// stack.
std::vector<std::string> GameController::stackNames() const {
    std::vector<std::string> names;
    for (auto& h : WindowStack)
        if (h) names.push_back(h->name());
    return names;
}

}  // namespace Norvane::Kestrune
