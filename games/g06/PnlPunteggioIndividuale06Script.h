#pragma once
// The per-ball panel: it holds the clock, shows the ball's points and its slot's multiplier,
// counts points × multiplier into the running total, then shows the next-ball button, or after
// the third ball opens the final panel 1 s later.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class GameManager06Script;

class PnlPunteggioIndividuale06Script : public Component {
public:
    /// The panel's object.
    GameObject* pnlPunteggioIndivuiduale = nullptr;
    /// Its next-ball button.
    Button* btnPunteggioIndividuale = nullptr;
    /// Not used.
    bool isHasBtn = false;
    /// The ball's points.
    int points = 0;
    /// The running total over all balls (may be below 0).
    int totalPoints = 0;
    /// The slot's multiplier.
    int multiplier = 1;
    Text* txtScore = nullptr;
    Text* txtMoltiplicatore = nullptr;
    Text* txtTotalPoints = nullptr;
    /// Coins animation: (re)activating it starts the animation.
    GameObject* animMonete = nullptr;
    /// The counting sound: it sounds while its object is active.
    AudioSource* audio_ConteggioRisultato = nullptr;
    GameManager06Script* gameManager06 = nullptr;

    void Start() override;
    /// Shows the per-ball panel and counts the ball into the total.
    void ActivePnlPunteggioFinale();
    /// Hides the panel and its button.
    void Hide();

private:
    FrameTask Count();
};
