#pragma once
// The opening and closing animations of one hub panel: a zoom that unfolds the panel vertically
// with a small overshoot while it fades in, a delayed fade-out, a slide in from the right that
// pushes the previous panel back, a free scale animation (popups, the error panel) and the roll
// flower's closing zoom. Every step is a tween of rate speed ÷ nominal time.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CanvasGroup;

class AnimationPnlHomeScript : public Component {
public:
    float speed = 4;
    float timePositionScaleAlpha = 1.2f;
    float timeExtraScale = 0.9f;
    float timeHorizontal = 0.6f;
    float timeStartMovementHorizontalPnl = 0.2f;
    float timeButton = 0.9f;
    float timeDelayOpenPnl = 0.2f;
    Vector2 minScale{1, 0};
    Vector2 middleScale{1, 0.7f};
    Vector2 maxScale{1, 1};
    Vector2 extraScale{1, 1.05f};
    /// The panel's world (x, y) before its first frame: start and end of the zoom's position step.
    Vector2 posInitialPnl{0};
    Vector2 posFinalPnl{0};
    Vector2 posLeft{-1200, 0};
    /// Local x from which horizontal panels slide in.
    Vector2 posRight{1200, 0};
    GameObject* pnl = nullptr;
    CanvasGroup* alphaPnl = nullptr;
    /// The panel a horizontal opening pushes back (scene configuration).
    GameObject* pnlPrevious = nullptr;
    CanvasGroup* alphaPnlPrevious = nullptr;
    /// The panel waits off-screen at the right.
    bool isHorizontalMovement = false;
    /// Keep full opacity at start.
    bool isAlpha1 = false;
    /// A button that rises into place after a horizontal opening.
    bool isVerticalBtnMovement = false;
    GameObject* btnPnl = nullptr;
    Vector2 btnStartPos{0};
    Vector2 btnFinalPos{0};

    void Start() override;

    /// Zoom opening: activates the panel and unfolds, moves and fades it in.
    void BtnPnlOpenZoomOut();
    /// Closing: after 0.5 s holds, then fades the panel out and deactivates it.
    void BtnPnlCloseZoomOut();
    /// Scale tween of any panel from `a` to `b` over `time` ÷ speed seconds.
    void ScalePnlSpecial(GameObject* panel, Vector2 a, Vector2 b, float time);
    /// Horizontal opening that pushes back `pnlPrevious`.
    void BtnOpenPnlHorizontalType00();
    /// Horizontal opening that pushes back `previous`.
    void BtnOpenPnlHorizontalType00Home(GameObject* previous);
    /// The roll flower's closing zoom.
    void BtnFlowerAnimHome();

    /// True once the first-frame set-up has run (it runs early when an animation is asked for first).
    bool IsSetUp() const { return setUp_; }

private:
    void SetUp();
    void OpenHorizontal(GameObject* previous);
    FrameTask OpenScale();
    FrameTask OpenPosition();
    FrameTask OpenAlpha();
    FrameTask CloseSequence();
    FrameTask ClosePosition();
    FrameTask CloseAlpha();
    FrameTask HorizontalOpen(GameObject* previous);
    FrameTask HorizontalPrevious(GameObject* previous);
    FrameTask FlowerClose();
    float Rate(float nominal) const;
    void SetAlpha(float a);

    bool setUp_ = false;
};
