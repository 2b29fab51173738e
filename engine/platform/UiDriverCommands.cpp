/*
 * Registers the commands with which a script operates the user interface and reads its state back.
 * Touch commands turn an object's path into a screen point, inject touch phases into Input and run
 * a headless frame after each, so the game meets every phase in a frame of its own. What the
 * finger would hit is worked out before the first touch is injected, because the frames that
 * follow may change the screen. Commands that read a text, image or control only resolve the
 * object and look at a component, without running a frame.
 */
#include "engine/platform/UiDriverCommands.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {
// Shared by all touch commands, so a release on a later line ends the touch that a press began.
constexpr int kFinger = 0;

std::string NoObject(const std::string& path) { return "error: no object at path \"" + path + "\""; }

// Beyond consuming the whole text, the value must be finite: strtod also accepts "nan" and "inf",
// which would end up in touch positions and step counts.
bool ParseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

/// Where a scripted finger lands on an object, or an error answer.
std::string TouchPoint(const std::string& path, Vector2& point, GameObject*& object) {
    // An empty return means success; the point is meant for use only then.
    object = AutomationDriver::Resolve(path);
    if (!object) return NoObject(path);
    // Resolve also finds inactive objects by their full path, so this has to be tested here.
    if (!object->activeInHierarchy()) return "error: \"" + path + "\" is not active";
    if (!ScreenCenterOf(object, point)) return "error: \"" + path + "\" is not a user-interface object";
    return "";
}

// The walk starts at the object itself, so an object counts as its own ancestor.
bool IsSelfOrAncestor(const GameObject* maybeAncestor, const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent())
        if (o == maybeAncestor) return true;
    return false;
}

/// "ok", or an error when the finger at `point` lands on something else than `object`.
std::string LandingAnswer(GameObject* object, Vector2 point) {
    EventSystem* events = EventSystem::current();
    // Without a current event system nothing can take the touch, which gives the same answer as an
    // empty spot.
    GameObject* top = events ? events->RaycastTop(point) : nullptr;
    if (!top) return "error: nothing under \"" + object->Path() + "\" takes the touch";
    // Both directions count as a hit: the path may name a button whose label is on top, or the
    // label while the button takes the touch. A sibling that covers the object is an error.
    if (!IsSelfOrAncestor(object, top) && !IsSelfOrAncestor(top, object))
        return "error: the touch on \"" + object->Path() + "\" lands on \"" + top->Path() + "\"";
    return "ok";
}

// Keeps an answer on one line: a line break becomes a backslash and an 'n', and '\r' is dropped.
std::string OneLine(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out += c;
    }
    return out;
}
}  // namespace

void RegisterUiDriverCommands() {
    static bool done = false;
    if (done) return;
    done = true;
    using Args = std::vector<std::string>;

    AutomationDriver::RegisterCommand({"tap", "tap PATH", 0, [](const std::string& path, const Args&) {
        Vector2 p;
        GameObject* o = nullptr;
        if (std::string err = TouchPoint(path, p, o); !err.empty()) return err;
        // An error here does not stop the tap: the touch is injected all the same, and the answer
        // reports what it landed on.
        const std::string answer = LandingAnswer(o, p);
        Input::InjectTouch(kFinger, TouchPhase::Began, p);
        HeadlessLoop::RunFrames(1);
        Input::InjectTouch(kFinger, TouchPhase::Ended, p);
        HeadlessLoop::RunFrames(1);
        return answer;
    }});
    // Leaves the finger down, so frames run by later commands count as holding it until a release.
    AutomationDriver::RegisterCommand({"press", "press PATH", 0, [](const std::string& path, const Args&) {
        Vector2 p;
        GameObject* o = nullptr;
        if (std::string err = TouchPoint(path, p, o); !err.empty()) return err;
        const std::string answer = LandingAnswer(o, p);
        Input::InjectTouch(kFinger, TouchPhase::Began, p);
        HeadlessLoop::RunFrames(1);
        return answer;
    }});
    // The finger lifts at the centre of the object named here, which need not be the one pressed.
    // What lies on top is not checked.
    AutomationDriver::RegisterCommand({"release", "release PATH", 0, [](const std::string& path, const Args&) {
        Vector2 p;
        GameObject* o = nullptr;
        if (std::string err = TouchPoint(path, p, o); !err.empty()) return err;
        Input::InjectTouch(kFinger, TouchPhase::Ended, p);
        HeadlessLoop::RunFrames(1);
        // Spelled as std::string because the return type is deduced: each return in the lambda
        // must have the same type, and a bare literal would not compile.
        return std::string("ok");
    }});
    AutomationDriver::RegisterCommand(
        {"drag", "drag PATH DX DY SECONDS", 3, [](const std::string& path, const Args& a) {
             double dx = 0, dy = 0, seconds = 0;
             // Indexing a[0] to a[2] relies on the 3 registered above: Execute answers with the
             // usage when it cannot fill that many words.
             if (!ParseNumber(a[0], dx) || !ParseNumber(a[1], dy) || !ParseNumber(a[2], seconds) || seconds < 0)
                 return std::string("error: usage: drag PATH DX DY SECONDS");
             Vector2 start;
             GameObject* o = nullptr;
             if (std::string err = TouchPoint(path, start, o); !err.empty()) return err;
             const std::string answer = LandingAnswer(o, start);
             // DX and DY are in reference-canvas pixels (1080 wide), like every layout value.
             const float scale = static_cast<float>(Screen::width) / 1080.0f;
             // Both axes use the scale taken from the width. On a screen 540 wide the scale is
             // 0.5, so a DX of 200 moves the finger 100 pixels.
             const Vector2 delta(static_cast<float>(dx) * scale, static_cast<float>(dy) * scale);
             Input::InjectTouch(kFinger, TouchPhase::Began, start);
             HeadlessLoop::RunFrames(1);
             // One move per frame: 0.5 s at 1/60 s gives 30. Zero seconds still gives one, so the
             // finger always reports a move before it lifts.
             const long long steps = std::max<long long>(1, std::llround(seconds / HeadlessLoop::frameStep));
             for (long long i = 1; i <= steps; ++i) {
                 // Each point is computed from the start, not from the one before, so rounding
                 // does not add up and the last step lands on the full distance.
                 Input::InjectTouch(kFinger, TouchPhase::Moved, start + delta * (static_cast<float>(i) / steps));
                 HeadlessLoop::RunFrames(1);
             }
             Input::InjectTouch(kFinger, TouchPhase::Ended, start + delta);
             HeadlessLoop::RunFrames(1);
             return answer;
         }});
    AutomationDriver::RegisterCommand({"key", "key NAME", 0, [](const std::string& name, const Args&) {
        if (name.empty()) return std::string("error: usage: key NAME");
        // Down and up get a frame each, so code that polls keys once per frame can see the key
        // held.
        Input::InjectKey(name, true);
        HeadlessLoop::RunFrames(1);
        Input::InjectKey(name, false);
        HeadlessLoop::RunFrames(1);
        return std::string("ok");
    }});
    // X is the first argument and Y and Z are the trailing words. No frame is run: the value is
    // there for the frames that later commands run.
    AutomationDriver::RegisterCommand({"tilt", "tilt X Y Z", 2, [](const std::string& first, const Args& a) {
        double x = 0, y = 0, z = 0;
        if (!ParseNumber(first, x) || !ParseNumber(a[0], y) || !ParseNumber(a[1], z))
            return std::string("error: usage: tilt X Y Z");
        Input::SetAcceleration({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
        return std::string("ok");
    }});
    AutomationDriver::RegisterCommand({"text", "text PATH", 0, [](const std::string& path, const Args&) {
        GameObject* o = AutomationDriver::Resolve(path);
        if (!o) return NoObject(path);
        Text* text = o->GetComponent<Text>();
        if (!text) return "error: \"" + path + "\" has no text";
        return OneLine(text->text());
    }});
    AutomationDriver::RegisterCommand({"image", "image PATH", 0, [](const std::string& path, const Args&) {
        GameObject* o = AutomationDriver::Resolve(path);
        if (!o) return NoObject(path);
        Image* image = o->GetComponent<Image>();
        if (!image) return "error: \"" + path + "\" has no image";
        // A missing or invalid sprite is a normal answer, not an error, so a script can check that
        // an image is blank.
        if (!image->sprite || !image->sprite->IsValid()) return std::string("none");
        // The path is preferred, and a sprite without one is reported by its name.
        return image->sprite->path.empty() ? image->sprite->name : image->sprite->path;
    }});
    AutomationDriver::RegisterCommand({"interactable", "interactable PATH", 0, [](const std::string& path, const Args&) {
        GameObject* o = AutomationDriver::Resolve(path);
        if (!o) return NoObject(path);
        Selectable* s = o->GetComponent<Selectable>();
        if (!s) return "error: \"" + path + "\" is not a button or control";
        return std::string(s->IsInteractable() ? "true" : "false");
    }});
}
