#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/object.h"
#include "platform/time/routine_handle.h"
#include "platform/tween/node_tweens.h"

namespace platform {

class Node;
class Routine;
class TemplateFields;

// Behaviour attached to a node. The scene calls the hooks below; a component never outlives
// its node, and its delayed calls, routines and tweens die with it: it is their front door.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    Node& node() const { return *node_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on a node that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    // The registered type name ("Image", "GameController", ...), for logs and handler lookup.
    virtual std::string_view typeName() const { return "Component"; }

    // --- lifecycle, in the order the scene calls them
    virtual void awake() {}     // once, when the node first becomes active
    virtual void onEnable() {}  // each time it becomes enabled and active
    virtual void start() {}     // once, before the first update
    virtual void update(float /*dtSec*/) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationFocus(bool /*hasFocus*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

    // Reads this type's fields from a template, node references included
    // (TemplateFields::reference); the default reads none.
    virtual void readFields(const TemplateFields& /*fields*/) {}
    // Called once the whole template instance exists and its references are bound, before any
    // of it comes to life: for what needs the finished tree.
    virtual void onTemplateBuilt(Node& /*templateRoot*/) {}
    // Runs the button handler `name` if this type has it (see HandlerTable).
    virtual bool callHandler(std::string_view /*name*/) { return false; }

    // --- delayed calls by name (game time); cancelled when this component is destroyed
    void invoke(std::string name, float delaySec, std::function<void()> fn);
    void cancelInvoke(std::string_view name);

    // --- routines; they run until done, stopped, or this component is destroyed
    // Starts a routine: it runs at once up to its first wait. Keep the handle to ask after it
    // or stop it.
    RoutineHandle startRoutine(Routine routine);
    // The same under a name, for a routine that is stopped by its name.
    RoutineHandle startRoutine(std::string name, Routine routine);
    void stopRoutine(std::string_view name);
    bool isRoutineRunning(std::string_view name) const;

    // --- tweens of this component's node, or of another node, bound to this component: a tween
    // ends without its callbacks once its node or this component is gone
    NodeTweens tween();
    NodeTweens tween(Node& target);

  private:
    friend class Node;
    friend class Scene;
    void attachTo(Node* node) { node_ = node; }

    Node* node_ = nullptr;
    bool enabled_ = true;
    // Where the scene is with this component's lifecycle calls.
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;
};

}  // namespace platform
