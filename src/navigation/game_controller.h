#pragma once

#include <functional>
#include <string>
#include <vector>

#include "navigation/keyboard_focus.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/templates/handlers.h"
#include "platform/templates/template_loader.h"

namespace platform {
class Node;
}

namespace Norvane::Kestrune {

// The spine of the application: counts launches, creates screens from their templates, keeps
// the stack of open screens and dispatches the back key by the name of the screen on top.
class GameController : public platform::Component {
  public:
    static platform::Handle<GameController> instance;

    platform::Handle<platform::Node> UICanvas;
    std::vector<platform::Handle<platform::Node>> WindowStack;

    static constexpr std::string_view kTypeName = "GameController";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;
    void awake() override;
    void start() override;
    void update(float dtSec) override;
    void onDestroy() override;
    bool callHandler(std::string_view name) override;

    // Which nested templates a screen is built with in place of its own (the play screen's board
    // for the mode about to be played); installed by the shell, empty by default.
    static std::function<platform::TemplateLoader::Swaps(const std::string& screen)> templateSwaps;

    // Creates "UIScreens/<name>" under the UI root (replacing the top screen for "GamePlay").
    // Returns nullptr, with a log line, when the template is missing.
    platform::Node* SpawnUIScreen(const std::string& name, bool doAddToStack);
    platform::Node* SpawnPrefab(const std::string& name, bool doAddToStack);
    platform::Node* SpawnPrefabFromResources(const std::string& path);
    void PushWindow(platform::Node* window);
    // The screen on top of the stack, or nullptr.
    platform::Node* topScreen();
    // The control the menus' keyboard focus rests on, or nullptr.
    platform::Node* keyboardFocus() const { return focus_.focused(); }
    platform::Node* PopWindow();
    platform::Node* PeekWindow() const;
    void OnBackButtonPressed();
    // Closes every screen above `screen` on the stack, topmost first, as the back key closes
    // each (a settings panel folds up, a dialog animates away), and the language popup.
    void closeScreensAbove(platform::Node& screen);
    void OnCloseButtonPressed();
    // Takes every screen off the stack at once (none closes with a transition), then, on the
    // next frame once they are gone, opens `next`: the way to a screen from anywhere.
    void replaceAllWith(const std::string& next, std::function<void(platform::Node&)> opened = {});
    void RestartGamePlay();
    void UpdateLaunchFrequency();
    int getLaunchCount() const;
    bool isInternetAvailable() const;

    // The names of the open screens, bottom first (for the driver and tests).
    std::vector<std::string> stackNames() const;

  private:
    bool topScreenTakesBackKey();
    bool screenReadsKeys();
    KeyboardFocus focus_;
    // Runs the screen's closing transition, or destroys it at once when it has none.
    static void removeWindow(platform::Node& window);
    // Closes one screen taken off the stack: a settings panel folds up, any other is removed.
    static void closeWindow(platform::Node& window);
    // Hides the language popup when it is open; true when it was.
    static bool closeLanguagePopup();
    // Puts a screen on top of the stack.
    void pushScreen(platform::Node& window);
    void dropEmptyEntries();
    void openOnceGone(const std::string& next,
                      std::vector<platform::Handle<platform::Node>> leaving,
                      std::function<void(platform::Node&)> opened);
    static const platform::HandlerTable<GameController>& handlers();
};

}  // namespace Norvane::Kestrune
