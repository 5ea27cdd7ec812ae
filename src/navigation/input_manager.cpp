/*
 * Keeps a shared flag and the engine's UI switch in step, so both tell whether taps count.
 * canInput and DisableTouchForDelay close the gate through shut, which starts a routine that opens
 * it again through EnableTouch after the delay. The per-frame update runs beside this and forwards
 * raw touches and the back key to the static callbacks without looking at the flag.
 */
#include "navigation/input_manager.h"

#include "appearance/sound_settings.h"
#include "platform/engine.h"
#include "platform/input/keys.h"
#include "platform/input/ui_dispatcher.h"
#include "platform/scene/node.h"
#include "platform/services/audio.h"
#include "platform/templates/template_fields.h"

namespace Norvane::Kestrune {

platform::Handle<InputManager> InputManager::instance;
bool InputManager::isTouchAvailable = true;
std::function<void(platform::Vec2)> InputManager::OnTouchDownEvent;
std::function<void(platform::Vec2)> InputManager::OnTouchUpEvent;
std::function<void()> InputManager::OnBackButtonPressedEvent;

void InputManager::readFields(const platform::TemplateFields& f) {
    ClickSound = f.getString("clickSound", ClickSound);
}

void InputManager::awake() {
    // A second copy removes its own node and leaves the gate as the first one set it.
    if (instance && instance.get() != this) {
        node().destroy();
        return;
    }
    instance = platform::Handle<InputManager>(this);
    isTouchAvailable = true;
    platform::Engine::get().ui().setEnabled(true);
}

void InputManager::onDestroy() {
    // The duplicate removed in awake must not clear the live instance's handle.
    if (instance.get() == this) instance.reset();
}

void InputManager::update(float) {
    auto& keys = platform::Engine::get().keys();
    for (auto& t : keys.touches()) {
        bool ended = t.phase == platform::Keys::TouchPhase::Ended ||
                     t.phase == platform::Keys::TouchPhase::Cancelled;
        if (ended) {
            if (OnTouchUpEvent) OnTouchUpEvent(t.screenPos);
        } else if (OnTouchDownEvent) {
            OnTouchDownEvent(t.screenPos);
        }
    }
    if (keys.wentDown("escape") && OnBackButtonPressedEvent) OnBackButtonPressedEvent();
}

void InputManager::shut(float delay) {
    isTouchAvailable = false;
    platform::Engine::get().ui().setEnabled(false);
    // Dropping the pending routine makes the latest delay win: two 0.5 s shuts made 0.3 s apart
    // reopen at 0.8 s, not 0.5 s.
    stopRoutine("EnbaleTouchAfterDelay");
    startRoutine("EnbaleTouchAfterDelay", EnbaleTouchAfterDelay(delay));
}

bool InputManager::canInput(float delay, bool disableOnAvailable) {
    // Read before shut clears the flag, so the caller that closes the gate still gets true.
    bool was = isTouchAvailable;
    if (was && disableOnAvailable) shut(delay);
    return was;
}

void InputManager::DisableTouchForDelay(float delay) {
    shut(delay);
}

void InputManager::EnableTouch() {
    isTouchAvailable = true;
    platform::Engine::get().ui().setEnabled(true);
}

platform::Routine InputManager::EnbaleTouchAfterDelay(float delay) {
    co_await platform::WaitSeconds{delay};
    EnableTouch();
}

void InputManager::AddButtonTouchEffect() {
    if (SoundSettings::soundEnabled()) platform::Engine::get().audio().playClip(ClickSound);
}

}  // namespace Norvane::Kestrune
