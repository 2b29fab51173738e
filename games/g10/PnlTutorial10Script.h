#pragma once
// The tutorial panel that opens a match-three play: two short animated hints, each skippable with
// the forward button, then the play starts; the close button starts it at once.
#include "engine/core/Component.h"

class Animator;
class GameManager10Script;

class PnlTutorial10Script : public Component {
public:
    Animator* animNumeroMosseDisponibili = nullptr;
    Animator* animTestoNumeroMosseDisponibili = nullptr;
    Animator* animTestoMosse = nullptr;
    Animator* animMosse = nullptr;
    int aKeyPressCount = 0;
    GameManager10Script* gameManager10 = nullptr;

    void Start() override;
    /// Restarts the tutorial sequence.
    void StartAnimationPnlTutorial();
    /// The forward button.
    void BtnAvanti();
    /// The close button: the play starts now.
    void BtnAvanti_ChiudiPnlTutorial();

private:
    FrameTask Sequence();
    TaskHandle sequence_;
    bool started_ = false;
};
