#pragma once
// The tutorial panel that opens a snake play: three short animated hints (the fruit, the bomb,
// the gift box), each cut short by the forward button, then the play starts; the close button
// starts it at once.
#include "engine/core/Component.h"

class Animator;
class GameManager11Script;

class PnlTutorial11Script : public Component {
public:
    Animator* animSerpenteMela = nullptr;
    Animator* animTestoMela = nullptr;
    Animator* animSerpenteBomba = nullptr;
    Animator* animTestoBomba = nullptr;
    Animator* animSerpenteBonus = nullptr;
    Animator* animTestoBonus = nullptr;
    /// Presses of the forward button.
    int aKeyPressCount = 0;
    GameManager11Script* gameManager11 = nullptr;

    void Start() override;
    /// Runs the hints from the start.
    void StartAnimationPnlTutorial();
    /// The forward button.
    void BtnAvanti();
    /// The close button: the play starts now.
    void BtnAvanti_ChiudiPnlTutorial();

private:
    FrameTask Sequence();
    FrameTask Hint(Animator* caption, Animator* snake, int presses, float longest, float closeWait);
    TaskHandle sequence_;
};
