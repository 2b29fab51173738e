/*
 * Queues injected touch, mouse and key events and turns them into per-frame state that callers
 * poll. Queries and injections first go through Advance, which catches the state up with
 * Time::frameCount: a new frame clears the one-frame edges, then applies the queue, so an event
 * injected during one frame shows in the next at the earliest. Mouse button 0 has no state of its
 * own: pressing it makes a touch with the mouse's finger id, and reading it asks whether any touch
 * is held.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {
enum class EventKind { Touch, MouseMove, MouseButton, Key };

// Which fields count depends on the kind: phase for touches, down for buttons and keys, key for
// keys alone.
struct Event {
    EventKind kind = EventKind::Touch;
    int id = 0;  // finger id or mouse button
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0};
    bool down = false;
    std::string key;

    // Events of one target are applied in order; a target that already changed state this frame
    // holds its later events back to the next frame.
    std::string Target() const {
        // Finger 3 gives "t3", button 1 gives "b1". Mouse moves share the target of the mouse's
        // own touch, so a move cannot overtake a press or lift that is still waiting.
        switch (kind) {
            case EventKind::Touch:
            // Appended, not "t" + …: g++ 12 at -O2 reports a false overlap (-Wrestrict) for
            // a literal prepended to a temporary string.
            case EventKind::MouseMove:
                return std::string("t").append(std::to_string(kind == EventKind::Touch ? id : Input::kMouseTouchId));
            case EventKind::MouseButton: return std::string("b").append(std::to_string(id));
            case EventKind::Key: return "k" + key;
        }
        return {};
    }
};

constexpr int kButtons = 3;

struct State {
    // In order of arrival; the front one, the oldest still listed, sets the mouse position.
    std::vector<Touch> touches;
    std::set<std::string, std::less<>> keysHeld, keysDown, keysUp;
    bool buttonHeld[kButtons] = {}, buttonDown[kButtons] = {}, buttonUp[kButtons] = {};
    bool touchHeldPrev = false;  // button 0 mirrors "any touch held"; this is last frame's value
    Vector2 mousePos{0};
    Vector2 lastInjectedMouse{0};  // where a button press injected now happens
    Vector3 accel{0, 0, -1};
    std::vector<Event> queue;
    // The last frame this state was brought up to.
    long long frame = 0;
    // 0 while no hook is installed.
    int hookId = 0;
};

State& S() {
    static State state;
    return state;
}

// Key names are stored and looked up through this, so "Space" and "space" are the same key.
std::string Lower(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A lifted touch stays listed for the frame in which it ended, then Roll removes it.
bool Lifted(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Cancelled; }

bool AnyTouchHeld() {
    for (const Touch& t : S().touches)
        if (!Lifted(t.phase)) return true;
    return false;
}

Touch* Find(int fingerId) {
    for (Touch& t : S().touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// Starts a frame. It must run before that frame's events are applied, since touchHeldPrev has to
// describe the end of the frame before.
void Roll() {
    State& s = S();
    s.touchHeldPrev = AnyTouchHeld();
    std::erase_if(s.touches, [](const Touch& t) { return Lifted(t.phase); });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0);
    }
    s.keysDown.clear();
    s.keysUp.clear();
    for (int b = 0; b < kButtons; ++b) s.buttonDown[b] = s.buttonUp[b] = false;
}

// Applies one event; false when it must wait for the next frame.
bool Apply(const Event& e, std::unordered_set<std::string>& changed) {
    State& s = S();
    const std::string target = e.Target();
    // Only presses and lifts enter this set, so one target can take many moves in a single frame.
    const bool changedThisFrame = changed.count(target) > 0;
    switch (e.kind) {
        case EventKind::MouseMove: {
            s.mousePos = e.position;
            Touch* t = Find(Input::kMouseTouchId);
            if (t && !Lifted(t->phase)) {
                // Deltas add up within a frame: moves from x = 10 to 12 and then 15 give 5.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                // Began is left alone, so a press that also moves in its first frame is still seen
                // as a press.
                if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            }
            return true;
        }
        case EventKind::Touch: {
            Touch* t = Find(e.id);
            const bool lift = Lifted(e.phase);
            if (!t) {
                if (lift) return true;  // nothing to lift
                // A Moved or Stationary event for an unknown finger also starts a touch, and the
                // phase is set to Began whatever the event said.
                s.touches.push_back({e.id, e.position, Vector2(0), TouchPhase::Began});
                changed.insert(target);
                return true;
            }
            if (Lifted(t->phase)) return false;  // lifted this frame: a new press starts next frame
            if (lift) {
                // A press and lift injected together in frame 10 show as Began in 11 and Ended in
                // 12, and the touch is gone in 13.
                if (changedThisFrame) return false;  // began this frame: keep Began visible for one frame
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                t->phase = e.phase;
                changed.insert(target);
                return true;
            }
            // Moved (or Began/Stationary on a finger already down): a move.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            // An event that leaves the finger where it was keeps it Stationary.
            if (t->phase == TouchPhase::Stationary && t->deltaPosition != Vector2(0)) t->phase = TouchPhase::Moved;
            return true;
        }
        case EventKind::MouseButton: {
            if (e.id < 0 || e.id >= kButtons) return true;
            // A repeated press or release is dropped here and makes no new edge.
            if (s.buttonHeld[e.id] == e.down) return true;
            if (changedThisFrame) return false;
            s.buttonHeld[e.id] = e.down;
            (e.down ? s.buttonDown : s.buttonUp)[e.id] = true;
            changed.insert(target);
            return true;
        }
        case EventKind::Key: {
            const bool held = s.keysHeld.count(e.key) > 0;
            // Key repeats end here, so keysDown marks only the change from up to down.
            if (held == e.down) return true;
            if (changedThisFrame) return false;
            if (e.down) {
                s.keysHeld.insert(e.key);
                s.keysDown.insert(e.key);
            } else {
                s.keysHeld.erase(e.key);
                s.keysUp.insert(e.key);
            }
            changed.insert(target);
            return true;
        }
    }
    return true;
}

// Events run in arrival order, and a target that must wait does not delay the others. If key "a"
// is pressed, released and pressed again in one frame, the first press applies now, the release
// next frame and the second press the frame after.
void ApplyQueue() {
    State& s = S();
    std::unordered_set<std::string> changed, held;
    std::vector<Event> later;
    for (const Event& e : s.queue) {
        const std::string target = e.Target();
        if (held.count(target) || !Apply(e, changed)) {
            held.insert(target);  // keep this target's events in order
            later.push_back(e);
        }
    }
    s.queue = std::move(later);
    // A copy is kept so that the mouse position stays where the last touch was once the list is
    // empty.
    if (!s.touches.empty()) s.mousePos = s.touches.front().position;
}

Event MakeEvent(EventKind kind) {
    Event e;
    e.kind = kind;
    return e;
}

void Queue(Event e) {
    // Catches up before queueing. Otherwise the next query could apply the event within the
    // current frame, and the result would depend on whether someone had polled earlier.
    Input::Advance();
    S().queue.push_back(std::move(e));
}
}  // namespace

void Input::Advance() {
    State& s = S();
    const long long f = Time::frameCount;
    // State changes at most once per frame count, so callers in the same frame see the same
    // touches and edges.
    if (f == s.frame) return;
    if (f < s.frame) {
        // The clock was reset (a fresh run): nothing held carries over; queued input still applies.
        auto queue = std::move(s.queue);
        // Kept across the reset, or Install could no longer remove the hook it added.
        const int hook = s.hookId;
        s = State{};
        s.queue = std::move(queue);
        s.hookId = hook;
        s.frame = f;
        if (f == 0) return;
        // One step back, so the loop below runs once and applies the queued input to frame f.
        s.frame = f - 1;
    }
    // Missed frames are replayed one by one while events wait, so a held-back lift still gets a
    // frame of its own.
    while (s.frame < f) {
        ++s.frame;
        Roll();
        ApplyQueue();
        // With no events left, one Roll gives the same state as many, so the rest are skipped. A
        // press applied in frame 5 and first read in frame 9 shows as held, not as newly down.
        if (s.queue.empty() && s.frame < f) {
            // Frames nobody looked at: what happened earlier has settled by now.
            Roll();
            s.frame = f;
        }
    }
}

void Input::Install() {
    State& s = S();
    // A second call replaces the hook instead of adding another.
    if (s.hookId) Engine::RemoveHook(s.hookId);
    s.hookId = Engine::AddHook(FramePhase::BeforeFrame, [] { Input::Advance(); });
}

// Drops queued events as well, unlike the clock reset in Advance; the installed hook stays.
void Input::Reset() {
    State& s = S();
    const int hook = s.hookId;
    s = State{};
    s.hookId = hook;
    s.frame = Time::frameCount;
}

int Input::touchCount() {
    Advance();
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    Advance();
    const auto& t = S().touches;
    // An index out of range gives a default Touch, so callers need not check the count first.
    if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
    return t[index];
}

const std::vector<Touch>& Input::touches() {
    Advance();
    return S().touches;
}

// Points into the live list, so do not keep it past the current frame: a later Advance may add or
// remove touches. Null when the finger is not listed.
const Touch* Input::FindTouch(int fingerId) {
    Advance();
    return Find(fingerId);
}

bool Input::GetMouseButton(int button) {
    Advance();
    if (button == 0) return AnyTouchHeld();
    return button > 0 && button < kButtons && S().buttonHeld[button];
}

bool Input::GetMouseButtonDown(int button) {
    Advance();
    // Compares all touches together: a second finger landing while the first is held makes no new
    // press, and the release comes only when the last finger lifts.
    if (button == 0) return AnyTouchHeld() && !S().touchHeldPrev;
    return button > 0 && button < kButtons && S().buttonDown[button];
}

bool Input::GetMouseButtonUp(int button) {
    Advance();
    if (button == 0) return !AnyTouchHeld() && S().touchHeldPrev;
    return button > 0 && button < kButtons && S().buttonUp[button];
}

Vector2 Input::mousePosition() {
    Advance();
    return S().touches.empty() ? S().mousePos : S().touches.front().position;
}

bool Input::GetKey(std::string_view name) {
    Advance();
    return S().keysHeld.count(Lower(name)) > 0;
}

bool Input::GetKeyDown(std::string_view name) {
    Advance();
    return S().keysDown.count(Lower(name)) > 0;
}

bool Input::GetKeyUp(std::string_view name) {
    Advance();
    return S().keysUp.count(Lower(name)) > 0;
}

bool Input::anyKey() {
    Advance();
    const State& s = S();
    return !s.keysHeld.empty() || AnyTouchHeld() || s.buttonHeld[1] || s.buttonHeld[2];
}

Vector3 Input::acceleration() {
    Advance();
    return S().accel;
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    Event e = MakeEvent(EventKind::Touch);
    e.id = fingerId;
    e.phase = phase;
    e.position = position;
    Queue(std::move(e));
}

void Input::InjectMouseButton(int button, bool down) {
    if (button == 0) {
        // Uses the position recorded at injection time, because mousePos does not change until the
        // queued move is applied.
        InjectTouch(kMouseTouchId, down ? TouchPhase::Began : TouchPhase::Ended, S().lastInjectedMouse);
        return;
    }
    Event e = MakeEvent(EventKind::MouseButton);
    e.id = button;
    e.down = down;
    Queue(std::move(e));
}

void Input::InjectMousePosition(Vector2 position) {
    // Recorded at once, so a button press injected right after this lands here.
    S().lastInjectedMouse = position;
    Event e = MakeEvent(EventKind::MouseMove);
    e.position = position;
    Queue(std::move(e));
}

void Input::InjectKey(std::string_view name, bool down) {
    Event e = MakeEvent(EventKind::Key);
    e.key = Lower(name);
    e.down = down;
    Queue(std::move(e));
}

void Input::SetAcceleration(Vector3 value) {
    // The value is not queued and shows at once. Advancing first keeps a pending clock reset from
    // wiping it at the next query.
    Advance();
    S().accel = value;
}
