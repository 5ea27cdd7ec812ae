/*
 * Runs a scripted session of the game without a window: text commands, one to a line, drive the
 * engine's clock and input and print JSON results. A line goes from runAll to runLine, which
 * splits it and looks up a handler in a table filled at construction; a handler returns an empty
 * string for success or the error to print. Time moves only through advanceFrames and advanceTime,
 * so input handlers queue their events and then step a frame to let the game react. Quitting goes
 * through leave, whose flags end both the stepping loops and the reading of further lines.
 */
#include "platform/headless/driver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>

#include "platform/app/frame_policy.h"
#include "platform/core/journal.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/input/keys.h"
#include "platform/input/ui_dispatcher.h"
#include "platform/render/frame_capture.h"
#include "platform/render/painter.h"
#include "platform/render/stage.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/services/app_services.h"
#include "platform/time/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

// Runs of blanks count as one separator and there is no quoting, so an argument such as a node
// path cannot contain a space. A blank line gives an empty list.
std::vector<std::string> split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// The whole word must be a number: "12px" stops at the p and fails. strtof also accepts "inf" and
// "nan" and turns an overflow such as "1e50" into infinity, which the isfinite test rejects. `out`
// is written even on failure, so use it only after a true result.
bool parseFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && *end == 0 && std::isfinite(out);
}

// Driver output is one JSON line; text from the game or the script that is not valid UTF-8
// is shown with replacement characters instead of ending the run.
std::string jsonLine(const nlohmann::json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A node counts as visible only if it and its ancestors are active and none of them carries a
// group that is faded out. The walk starts at the node itself, so its own group is tested too.
bool visibleInHierarchy(const Node& n) {
    for (const Node* p = &n; p; p = p->parent()) {
        if (!p->activeSelf()) return false;
        if (auto* g = p->getComponent<CanvasGroup>())
            if (g->alpha <= 0.001f) return false;
    }
    return true;
}

// Walks screens topmost first (the last child of the canvas is drawn last, so it is on top).
void forEachTopmostFirst(Node& canvas, const std::function<bool(Node&)>& fn) {
    // Children are tried last to first and before their parent, because later siblings and
    // descendants lie on top. A true from `fn` unwinds the whole walk at once, and an inactive
    // node hides its subtree from it.
    std::function<bool(Node&)> walk = [&](Node& n) -> bool {
        if (!n.activeSelf()) return false;
        for (size_t i = n.children().size(); i-- > 0;)
            if (walk(*n.children()[i])) return true;
        return fn(n);
    };
    walk(canvas);
}

}  // namespace

Driver::Driver(Vec2 screenSize, FrameCapture& capture)
    : screenSize_(screenSize), capture_(capture) {
    installBuiltins();
}

// The built-ins are installed in the constructor, so adding a command under an existing name
// replaces it.
void Driver::addCommand(const std::string& name, Command command) {
    commands_[name] = std::move(command);
}

// Either the driver's own quit or one the game asked for counts; the stepping loops test this
// before each frame, so the rest of a long wait is dropped.
bool Driver::quitRequested() const {
    return quit_ || Engine::get().app().quitRequested();
}

void Driver::advanceFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested(); ++i) Engine::get().tick(kFrameSec);
}

// The request is rounded to the nearest frame first: if a frame were 0.02 s, a wait of 0.055 s
// would be 2.75 frames and end after 0.06 s. Less than half a frame advances nothing. Each pass
// then either ticks one frame or sleeps as the frame policy allows.
void Driver::advanceTime(double seconds) {
    Engine& e = Engine::get();
    // The end is counted in whole frames, as fixed stepping would reach it.
    const double end = e.clock().gameTimeSec() + std::lround(seconds / kFrameSec) * kFrameSec;
    while (!quitRequested()) {
        const double left = end - e.clock().gameTimeSec();
        if (left <= kTimeEpsilonSec) break;
        const FramePolicy::Rest rest = FramePolicy::afterFrame(e);
        // A wake time already due is a frame like any other.
        if (fixedStepping_ || !rest.sleep || (rest.forSec >= 0 && rest.forSec < kTimeEpsilonSec)) {
            // The last tick is cut to what is left, so that the clock lands on the computed end
            // and does not overshoot it after a sleep of uneven length.
            e.tick(std::min(kFrameSec, left));
            continue;
        }
        // A negative forSec means no wake time is set, so the rest of the wait is slept in one go.
        // Otherwise the sleep ends at the wake time or the end of the wait, whichever comes first,
        // and the loop asks the policy again.
        sleepFor(rest.forSec < 0 ? left : std::min(left, rest.forSec));
    }
}

// Passes a stretch in which no frame is due. With checking on, it also renders the scene at the
// start and just before the wake time; any difference means that something moved while the policy
// said nothing would, and is noted as a fault.
void Driver::sleepFor(double sec) {
    Engine& e = Engine::get();
    // Just before the wake time is as late as the window could look without anything due.
    constexpr double kBeforeWakeSec = 0.001;
    // The check splits the sleep in two, so one of 2 ms or less is taken whole.
    if (!checkSleeps_ || sec <= 2 * kBeforeWakeSec) {
        FramePolicy::wake(e, sec);
        FramePolicy::frameShown(e);
        return;
    }
    // Made on first use and kept for later checks. It renders at half the screen size to keep the
    // comparison cheaper, which is why the reported rectangles are doubled below.
    if (!sleepCapture_)
        sleepCapture_ = std::make_unique<FrameCapture>(
            screenSize_, static_cast<int>(screenSize_.x / 2), static_cast<int>(screenSize_.y / 2));
    sleepCapture_->render();
    // Held in its own Raster because the second render reuses the same capture.
    const Raster asleep = sleepCapture_->picture();
    const double from = e.clock().gameTimeSec();
    // A sleep of 0.5 s moves 0.499 s here and the last 0.001 s after the comparison, so the total
    // equals `sec` with or without checking.
    FramePolicy::wake(e, sec - kBeforeWakeSec);
    sleepCapture_->render();
    const Raster before = sleepCapture_->picture();
    if (asleep.pixels != before.pixels) {
        std::string where;
        for (const SDL_Rect& r : sleepCapture_->painter()->damage())
            where += " [" + std::to_string(r.x * 2) + "," + std::to_string(r.y * 2) + " " +
                     std::to_string(r.w * 2) + "x" + std::to_string(r.h * 2) + "]";
        char span[96];
        std::snprintf(span, sizeof span, "asleep from %.3f s to %.3f s, the frame changed:", from,
                      from + sec);
        // The fault is only collected; the run goes on.
        sleepFaults_.push_back(span + where);
    }
    FramePolicy::wake(e, kBeforeWakeSec);
    FramePolicy::frameShown(e);
}

// The same touch is fed to the key state and to the UI, as with moves and releases, so that game
// code reading touches and widgets agree. No frame is stepped here; callers do that. pressedAt_
// stays at the press point while pointer_ follows later moves.
void Driver::pressAt(Vec2 s) {
    pointer_ = s;
    pressedAt_ = s;
    Engine::get().keys().addTouch({0, s, Keys::TouchPhase::Began});
    Engine::get().ui().pointerDown(s);
}

void Driver::moveTo(Vec2 s) {
    pointer_ = s;
    Engine::get().keys().addTouch({0, s, Keys::TouchPhase::Moved});
    Engine::get().ui().pointerMove(s);
}

void Driver::releaseAt(Vec2 s) {
    pointer_ = s;
    Engine::get().keys().addTouch({0, s, Keys::TouchPhase::Ended});
    Engine::get().ui().pointerUp(s);
}

// Returns an empty string on success, else the error text with `out` left untouched. The point is
// the centre of the node's rectangle, in screen coordinates.
std::string Driver::screenPointOfNode(const std::string& path, Vec2& out) const {
    Node* canvas = findCanvas();
    if (!canvas) return "no UI root";
    Node* n = canvas->find(path);
    if (!n) return "no node at '" + path + "'";
    if (!n->activeInHierarchy()) return "node '" + path + "' is not active";
    out = Engine::get().ui().canvasToScreen(n->canvasRect().center());
    return "";
}

// The handlers capture `this`, so the table belongs to this very object and would not work in a
// copy or after a move.
void Driver::installBuiltins() {
    auto needArgs = [](const Args& a, size_t n, const char* usage) -> std::string {
        return a.size() == n ? "" : std::string("usage: ") + usage;
    };
    commands_["wait"] = [this](const Args& a, std::ostream&) -> std::string {
        float s = 0;
        if (a.size() != 1 || !parseFloat(a[0], s) || s < 0) return "usage: wait SECONDS";
        // Caps a mistyped duration, which would otherwise keep the run busy for a very long time.
        if (s > kMaxFrames * kFrameSec)
            return "wait: at most " + std::to_string(static_cast<int>(kMaxFrames * kFrameSec)) +
                   " s at once";
        advanceTime(s);
        return "";
    };
    commands_["timing"] = [this](const Args& a, std::ostream&) -> std::string {
        if (a.size() != 1 || (a[0] != "fixed" && a[0] != "real")) return "usage: timing fixed|real";
        setFixedStepping(a[0] == "fixed");
        return "";
    };
    commands_["frames"] = [this](const Args& a, std::ostream&) -> std::string {
        float n = 0;
        if (a.size() != 1 || !parseFloat(a[0], n) || n < 0) return "usage: frames N";
        // Checked before the cast, so the value fits an int. A fraction is dropped: 2.9 runs two
        // frames.
        if (n > kMaxFrames) return "frames: at most " + std::to_string(kMaxFrames) + " at once";
        advanceFrames(static_cast<int>(n));
        return "";
    };
    // The name is captured as a bare pointer, so it must outlive the table; string literals do.
    auto pointerCommand = [this](const char* name, void (Driver::*fn)(Vec2)) {
        commands_[name] = [this, name, fn](const Args& a, std::ostream&) -> std::string {
            float x = 0, y = 0;
            if (a.size() != 2 || !parseFloat(a[0], x) || !parseFloat(a[1], y))
                return std::string("usage: ") + name + " X Y";
            (this->*fn)({x, y});
            advanceFrames(1);
            return "";
        };
    };
    pointerCommand("press", &Driver::pressAt);
    pointerCommand("move", &Driver::moveTo);
    commands_["release"] = [this](const Args& a, std::ostream&) -> std::string {
        // Without coordinates the release happens where the pointer last was, which ends a drag at
        // its final move.
        Vec2 p = pointer_;
        if (a.size() == 2) {
            if (!parseFloat(a[0], p.x) || !parseFloat(a[1], p.y)) return "usage: release [X Y]";
        } else if (!a.empty()) {
            return "usage: release [X Y]";
        }
        releaseAt(p);
        advanceFrames(1);
        return "";
    };
    commands_["click"] = [this, needArgs](const Args& a, std::ostream&) -> std::string {
        if (auto e = needArgs(a, 1, "click HANDLER"); !e.empty()) return e;
        Node* canvas = findCanvas();
        if (!canvas) return "no UI root";
        Button* found = nullptr;
        // Several buttons may share a handler, for example on stacked screens; the topmost visible
        // one is taken.
        forEachTopmostFirst(*canvas, [&](Node& n) {
            auto* b = n.getComponent<Button>();
            if (b && b->isActiveAndEnabled() && b->handles(a[0]) && visibleInHierarchy(n)) {
                found = b;
                return true;
            }
            return false;
        });
        if (!found) return "no active button bound to " + a[0];
        Vec2 centre = found->node().canvasRect().center();
        // Finding the button is not enough: a player could not press one lying under a popup. The
        // hit at its centre must lead up to this same button, so a hit on its label counts, while
        // a cover makes the command fail and name the covering node.
        Node* hit = Engine::get().ui().hitTest(centre);
        Button* under = hit ? hit->getComponentInParent<Button>() : nullptr;
        if (under != found)
            return "the button bound to " + a[0] + " is covered by " +
                   (hit ? hit->path() : "nothing");
        Vec2 s = Engine::get().ui().canvasToScreen(centre);
        // Press and release both happen before the frame is stepped, so the click is complete when
        // the game next updates.
        pressAt(s);
        releaseAt(s);
        advanceFrames(1);
        return "";
    };
    commands_["tap"] = [this, needArgs](const Args& a, std::ostream&) -> std::string {
        if (auto e = needArgs(a, 1, "tap PATH"); !e.empty()) return e;
        Vec2 s;
        if (auto e = screenPointOfNode(a[0], s); !e.empty()) return e;
        // Unlike click, this does not look for a covering node: the touch goes to whatever lies at
        // that point.
        pressAt(s);
        releaseAt(s);
        advanceFrames(1);
        return "";
    };
    commands_["locate"] = [needArgs](const Args& a, std::ostream& out) -> std::string {
        if (auto e = needArgs(a, 1, "locate PATH|NAME"); !e.empty()) return e;
        Node* canvas = findCanvas();
        if (!canvas) return "no UI root";
        // A path below the UI root, or the first node of that name anywhere.
        Node* n = a[0].find('/') != std::string::npos ? canvas->find(a[0]) : canvas->findDeep(a[0]);
        if (!n || !n->activeInHierarchy()) return "no active node '" + a[0] + "'";
        const Rect r = n->canvasRect();
        // Two opposite corners are converted, and the minimum and absolute difference taken below,
        // so the result is a top-left-style box even if the conversion flips an axis.
        const Vec2 p = Engine::get().ui().canvasToScreen({r.x, r.y});
        const Vec2 q = Engine::get().ui().canvasToScreen({r.x + r.w, r.y + r.h});
        out << jsonLine({{"x", std::min(p.x, q.x)},
                         {"y", std::min(p.y, q.y)},
                         {"w", std::abs(q.x - p.x)},
                         {"h", std::abs(q.y - p.y)}})
            << "\n";
        return "";
    };
    commands_["pointer"] = [this, needArgs](const Args& a, std::ostream& out) -> std::string {
        if (auto e = needArgs(a, 0, "pointer"); !e.empty()) return e;
        out << jsonLine({{"x", pointer_.x},
                         {"y", pointer_.y},
                         {"pressed_x", pressedAt_.x},
                         {"pressed_y", pressedAt_.y},
                         {"down", Engine::get().ui().pointerHeld()}})
            << "\n";
        return "";
    };
    commands_["key"] = [this, needArgs](const Args& a, std::ostream&) -> std::string {
        if (auto e = needArgs(a, 1, "key NAME"); !e.empty()) return e;
        Engine::get().keys().press(a[0]);
        advanceFrames(1);
        return "";
    };
    commands_["focus"] = [](const Args& a, std::ostream&) -> std::string {
        if (a.size() != 1 || (a[0] != "lost" && a[0] != "gained"))
            return "usage: focus lost|gained";
        journal().record("focus", {{"focus", a[0] == "gained"}});
        Engine::get().scene().broadcastFocus(a[0] == "gained");
        // Flushed after the broadcast, so that preferences written by the handlers are stored too.
        Engine::get().prefs().flush();
        return "";
    };
    commands_["pause"] = [](const Args& a, std::ostream&) -> std::string {
        if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return "usage: pause on|off";
        journal().record("pause", {{"paused", a[0] == "on"}});
        Engine::get().scene().broadcastPause(a[0] == "on");
        Engine::get().prefs().flush();
        return "";
    };
    commands_["quit"] = [this](const Args& a, std::ostream&) -> std::string {
        if (!a.empty()) return "usage: quit";
        leave();
        return "";
    };
    commands_["state"] = [this](const Args& a, std::ostream& out) -> std::string {
        if (!a.empty()) return "usage: state";
        // Without a provider the answer is an empty object, so a reader still gets its JSON line.
        nlohmann::json s = stateProvider_ ? stateProvider_() : nlohmann::json::object();
        out << jsonLine(s) << "\n";
        return "";
    };
    commands_["prefs"] = [](const Args& a, std::ostream& out) -> std::string {
        if (!a.empty()) return "usage: prefs";
        out << jsonLine(Engine::get().prefs().toJson()) << "\n";
        return "";
    };
    commands_["journal"] = [](const Args& a, std::ostream& out) -> std::string {
        if (!a.empty()) return "usage: journal";
        out << jsonLine(journal().take()) << "\n";
        return "";
    };
    commands_["texts"] = [](const Args& a, std::ostream& out) -> std::string {
        if (!a.empty()) return "usage: texts";
        Node* canvas = findCanvas();
        // Stays an empty array when there is no UI root, which is not an error here.
        nlohmann::json list = nlohmann::json::array();
        if (canvas) {
            // Screens topmost first; inside a screen, in reading (tree) order.
            for (size_t i = canvas->children().size(); i-- > 0;) {
                Node& screen = *canvas->children()[i];
                if (!screen.activeSelf()) continue;
                // The first path segment is cut off: "Root/Menu/Title" is listed as "Menu/Title",
                // the form that tap accepts. A path without a slash is kept whole, since npos + 1
                // wraps to 0.
                screen.visit([&](Node& n) {
                    auto* t = n.getComponent<Text>();
                    if (t && t->isActiveAndEnabled() && !t->text.empty() && t->color.a > 0.f &&
                        visibleInHierarchy(n))
                        list.push_back(
                            {{"path", n.path().substr(n.path().find('/') + 1)}, {"text", t->text}});
                });
            }
        }
        out << jsonLine(list) << "\n";
        return "";
    };
    commands_["screenshot"] = [this, needArgs](const Args& a, std::ostream&) -> std::string {
        if (a.size() == 2) {
            // At a window size: the screen scaled into it, as the window would show it.
            int w = 0, h = 0;
            // `tail` catches trailing characters: "540x960" converts three fields and passes,
            // "540x960p" converts four and "540x" only two, so both are refused.
            char x = 0, tail = 0;
            if (std::sscanf(a[1].c_str(), "%d%c%d%c", &w, &x, &h, &tail) != 3 || x != 'x' ||
                w < 64 || h < 64 || w > 8192 || h > 8192)
                return "screenshot FILE [WxH]: the size must be like 540x960 (64 to 8192)";
            // A capture just for this picture, so the size of the shared one is left alone.
            FrameCapture window(screenSize_, w, h);
            return window.savePng(a[0]);
        }
        if (auto e = needArgs(a, 1, "screenshot FILE [WxH]"); !e.empty()) return e;
        return capture_.savePng(a[0]);
    };
}

// Returns false only for a failed or unknown command. The error is printed as a JSON line like
// other output, and the stream is flushed each time so that a program talking to the driver over a
// pipe sees the answer before it sends more.
bool Driver::runLine(const std::string& rawLine, std::ostream& out) {
    // A # starts a comment anywhere in the line, even inside a word. Without one, find gives npos
    // and the whole line is kept.
    std::string line = rawLine.substr(0, rawLine.find('#'));
    Args words = split(line);
    if (words.empty()) return true;
    std::string name = words[0];
    words.erase(words.begin());
    auto it = commands_.find(name);
    std::string error =
        it == commands_.end() ? "unknown command '" + name + "'" : it->second(words, out);
    if (!error.empty()) {
        out << jsonLine(nlohmann::json{{"error", error}}) << "\n";
        out.flush();
        return false;
    }
    out.flush();
    return true;
}

// Remembers the state as well as announcing it; leave relies on it to avoid a second loss of
// focus.
void Driver::setFocus(bool hasFocus) {
    hasFocus_ = hasFocus;
    journal().record("focus", {{"focus", hasFocus}});
    Engine::get().scene().broadcastFocus(hasFocus);
    Engine::get().prefs().flush();
}

void Driver::leave() {
    if (left_) return;
    // Set before the broadcasts, so a handler that leads back here returns at once and the quit is
    // announced a single time.
    left_ = true;
    // As on a phone and in the window: focus goes first, then the application quits, so what
    // the game saves on focus loss is stored.
    if (hasFocus_) setFocus(false);
    Engine::get().scene().broadcastQuit();
    Engine::get().prefs().flush();
    // Set last, after the game has been told and its preferences flushed.
    quit_ = true;
}

// A failing line is counted and the script goes on; the count is the result. The quit test comes
// before getline, so no line is consumed after a quit.
int Driver::runAll(std::istream& in, std::ostream& out) {
    int failures = 0;
    std::string text;
    while (!quitRequested() && std::getline(in, text))
        if (!runLine(text, out)) ++failures;
    // A quit the game asked for itself ends the run the same way.
    if (Engine::get().app().quitRequested()) leave();
    return failures;
}

}  // namespace platform
