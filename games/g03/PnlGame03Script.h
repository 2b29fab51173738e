#pragma once
// The quiz's start: the logo, the question, the timer and the three answers appear one after
// another; 1.77 s after the scene starts the clock runs and the answers can be tapped.
#include "engine/core/Component.h"

class GameManager03Script;

class PnlGame03Script : public Component {
public:
    GameObject* pnlLogo03 = nullptr;
    GameObject* timer03 = nullptr;
    GameObject* pnlQuestion = nullptr;
    GameObject* btnAnswer01_03 = nullptr;
    GameObject* btnAnswer02_03 = nullptr;
    GameObject* btnAnswer03_03 = nullptr;
    GameManager03Script* gameManager03 = nullptr;

    /// Seconds from the scene start to the released clock (0.5 + 0.15 + 0.07 + 3 × 0.35).
    static constexpr float kStartSeconds = 1.77f;

    void Start() override;

private:
    FrameTask StartSequence();
};
