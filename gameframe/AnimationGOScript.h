#pragma once
// The scene's tween helper: linear scale, position and number tweens by the frame rule
// (progress grows by frame delta ÷ duration; the end value is written, the task ends on the next
// step). The first instance of a scene registers itself; a later one removes its own object.
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

class AnimationGOScript : public Component {
public:
    static inline WeakRef<AnimationGOScript> instance;

    void Awake() override;
    /// Tweens the object's local scale from (startX, startY) to (endX, endY), z = 0.
    void Scale(GameObject* object, float startScale_x, float startScale_y, float endScale_x, float endScale_y,
               float timeDurationScale);
    /// Tweens the object's world position from (startX, startY) to (endX, endY), z = 0.
    void Position(GameObject* object, float start_x, float start_y, float end_x, float end_y,
                  float timeDuration);
    /// Runs the tween on a number of its own (nothing visible changes).
    void Alpha(float number, float startNumber, float endNumber, float timeDuration);
    /// The number the last Alpha tween wrote.
    float alphaValue() const { return alpha_; }

private:
    FrameTask ScaleTask(WeakRef<GameObject> object, Vector2 from, Vector2 to, float duration);
    FrameTask PositionTask(WeakRef<GameObject> object, Vector2 from, Vector2 to, float duration);
    FrameTask AlphaTask(float from, float to, float duration);
    float alpha_ = 0;
};
