#pragma once
// The tutorial panel that opens a play: the fruits to grab, then the stones to leave, each hint
// shortened by the forward button; then the play starts. The close button starts it at once.
#include "engine/core/Component.h"

class Animator;
class GameManager12Script;

class PnlTutorial12Script : public Component {
public:
    GameManager12Script* gameManager12 = nullptr;

    /// The four hint animators (fruits, their text, stones, their text).
    void SetAnimators(Animator* frutti, Animator* testoFrutti, Animator* ostacoli, Animator* testoOstacoli);

    void Start() override;
    /// The forward button: the hint on screen ends early.
    void BtnAvanti();
    /// The close button: the play starts now and the panel goes.
    void BtnAvanti_ChiudiPnlTutorial();

    /// Times the forward button was pressed.
    int KeyPressCount() const { return aKeyPressCount; }
    /// Longest wait on a hint before it ends by itself, seconds.
    static constexpr float kHintWait = 2.5f;

private:
    FrameTask Sequence();

    Animator* animFrutti = nullptr;
    Animator* animTestoFrutti = nullptr;
    Animator* animOstacoli = nullptr;
    Animator* animTestoOstacoli = nullptr;
    int aKeyPressCount = 0;
};
