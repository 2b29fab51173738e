#pragma once
// Touches, mouse, keys and the acceleration vector, as the frame sees them.
// Input is injected (by the windowed platform, the automation driver or a test) and takes effect
// at the start of the next frame; "down/up this frame" flags and the Began/Ended phases last
// exactly one frame. A press and release injected between the same two frames are spread over two
// frames, so a quick tap is never lost. The mouse acts as the first touch: button 0 is touch 0,
// and GetMouseButton(0) / mousePosition follow the first touch when there are touches.
// Positions are screen pixels, origin bottom-left, y up.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0};
    /// Movement since the previous frame.
    Vector2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    /// Finger id of the touch that mouse button 0 drives.
    static constexpr int kMouseTouchId = 0;

    // Reading (this frame's state).
    static int touchCount();
    /// The touch at `index` in the order the fingers went down; a default Touch when out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    /// The touch with this finger id, or null.
    static const Touch* FindTouch(int fingerId);
    /// Held this frame (button 0: any touch is down).
    static bool GetMouseButton(int button);
    /// Went down this frame (button 0: the first touch began).
    static bool GetMouseButtonDown(int button);
    /// Went up this frame (button 0: the last touch ended).
    static bool GetMouseButtonUp(int button);
    /// The first touch's position while there are touches, else the mouse's last position.
    static Vector2 mousePosition();
    /// Held this frame; names are case-insensitive ("space", "left", "a", "escape").
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    /// True while any key or mouse button is held.
    static bool anyKey();
    /// Acceleration in g (portrait phone flat on a table: (0, 0, -1)).
    static Vector3 acceleration();

    // Injection (effective from the next frame).
    /// A touch event: Began adds the finger, Moved moves it, Ended/Cancelled lift it.
    static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
    /// A mouse button goes down or up at the current mouse position.
    static void InjectMouseButton(int button, bool down);
    /// The mouse moves (moves touch 0 while button 0 is held).
    static void InjectMousePosition(Vector2 position);
    /// A key goes down or up.
    static void InjectKey(std::string_view name, bool down);
    /// Sets the acceleration vector at once (kept until changed).
    static void SetAcceleration(Vector3 value);

    /// Applies the injected events of the frame that has started; idempotent within a frame.
    /// Registered as a BeforeFrame hook by Install(); reads call it too, so state is never stale.
    static void Advance();
    /// Registers the BeforeFrame hook (once per Engine lifetime; Engine::Reset drops hooks).
    static void Install();
    /// Forgets every touch, key, button, queued event and the acceleration.
    static void Reset();
};
