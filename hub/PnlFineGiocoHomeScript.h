#pragma once
// The end-of-play panel: sends the play's result, then counts the credited points up with the rank
// and totals of the backend's answer. An unsent result stays in the local data folder until the
// backend has recorded or refused it (see PendingResults.h).
#include "backend/HubInterfaces.h"
#include "engine/core/Component.h"

class AudioSource;
class Button;
class GameManagerHomeScript;
class ReadDataManagerScript;
class Text;

class PnlFineGiocoHomeScript : public Component, public HubEndOfPlayPanel {
public:
    /// The score block, hidden until the backend has answered.
    GameObject* pnlPunteggioFinale = nullptr;
    /// The continue button.
    Button* btnPunteggioFinale = nullptr;
    /// Kept with the scene; nothing reads it.
    bool isHasBtn = false;
    /// The play's points as credited by the backend.
    int points = 0;
    /// The number shown in txtScore; the count moves it to points + its start value.
    int totalPoints = 0;
    Text* txtScore = nullptr;
    Text* txtTotalPoints = nullptr;
    Text* txtMargheriteVerdi = nullptr;
    Text* PosizioneClassifica = nullptr;
    GameObject* animMonete = nullptr;
    /// The counting sound (plays while its object is active).
    AudioSource* audio_ConteggioRisultato = nullptr;
    GameManagerHomeScript* gameManagerHome = nullptr;
    ReadDataManagerScript* readDataManager = nullptr;

    void Start() override;
    /// Sends the play's result when there is a play id.
    void ActivePnlPunteggioFinale();
    FrameTask ActivePnlPunteggioFinaleCoroutine() override;

private:
    /// Asserts that every part of the panel is wired.
    void CheckParts() const;
    FrameTask Count();
    FrameTask CountUp(int start, int final);

    /// The play this panel sent (0: none yet).
    int submittedId_ = 0;
};
