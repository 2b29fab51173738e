#pragma once
// The exit confirmation panel of a game scene. The game's exit button opens it; 2.05 s later the
// play freezes (time scale 0) and its two buttons become usable: "yes" returns to the hub without
// the end-of-play steps (the session store keeps what it had), "no" closes it and the play goes on.
// The component must sit outside `pnlExitGame`, whose reopening would otherwise end its tasks.
#include "engine/ui/Selectable.h"
#include "gameframe/GameAudioPlayer.h"

// Its sounds play as the game's do (PlayAudio: activate, wait the clip, deactivate).
class PnlExitGameScript : public GameAudioPlayer {
public:
    /// The animated panel (a canvas group on it gives its opacity).
    GameObject* pnlAnimation = nullptr;
    /// The panel's root.
    GameObject* pnlExitGame = nullptr;
    /// Confirm ("yes, leave") and cancel.
    Button* btnEsci = nullptr;
    Button* btnNonEsci = nullptr;
    AudioSource* audioH_00AperturaPannello = nullptr;
    AudioSource* audioH_01AperturaTasto = nullptr;
    AudioSource* audioH_02ChiusuraTasto = nullptr;
    /// Set for 0.2 s after any of the panel's handlers.
    bool isBtnStartGamePressed = false;

    /// Seconds from opening until the play freezes and the buttons work (0.7 + 1 + 0.35).
    static constexpr float kOpenSeconds = 2.05f;

    void Start() override;
    /// The game's exit button: opens the panel unless it is open already.
    void BtnExitGame();
    /// Leaves the play for the hub.
    void BtnYes();
    /// Closes the panel; the play resumes.
    void BtnNo();

private:
    FrameTask Guard();
    FrameTask Open();
    FrameTask Yes();
    FrameTask No();
    FrameTask ClosePanel();
    void SetButtonsInteractable(bool value);
    void FoldButton();
};
