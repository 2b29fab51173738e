#include "hub/PnlFineGiocoHomeScript.h"

#include <algorithm>
#include <cmath>

#include "backend/ReadDataManagerScript.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "host/ObjectStorageScript.h"
#include "hub/AudioManagerHomeScript.h"
#include "hub/PendingResults.h"
#include "hub/RowText.h"
#include "hub/Wired.h"

void PnlFineGiocoHomeScript::CheckParts() const {
    Wired(pnlPunteggioFinale, "the end-of-play panel has no score block");
    Wired(txtScore, "the end-of-play panel has no score text");
    Wired(txtTotalPoints, "the end-of-play panel has no total points text");
    Wired(txtMargheriteVerdi, "the end-of-play panel has no credits text");
    Wired(PosizioneClassifica, "the end-of-play panel has no rank text");
    Wired(animMonete, "the end-of-play panel has no coins animation");
    Wired(audio_ConteggioRisultato, "the end-of-play panel has no counting sound");
    Wired(readDataManager, "the end-of-play panel has no request component");
    Wired(btnPunteggioFinale, "the end-of-play panel has no continue button");
}

void PnlFineGiocoHomeScript::Start() {
    // Every part is a wiring fact of the panel: a miswired one stops before its first frame
    // instead of counting a score nobody sees.
    CheckParts();
    btnPunteggioFinale->SetInteractable(false);
}

void PnlFineGiocoHomeScript::ActivePnlPunteggioFinale() {
    const int id = ObjectStorageScript::idGiocata;
    if (id == 0) return;
    const int played = ObjectStorageScript::puntiPartitaAttuale;
    // Kept before sending: unless the backend records or refuses it, the next hub start sends it
    // again.
    pending_results::Keep({id, played, ObjectStorageScript::playLog});
    submittedId_ = id;
    if (!readDataManager) return;
    readDataManager->onSetResultEnded = pending_results::Settle;
    StartTask(readDataManager->GameSetResultApiCoroutine(id, played, ObjectStorageScript::playLog));
}

FrameTask PnlFineGiocoHomeScript::ActivePnlPunteggioFinaleCoroutine() {
    // The request component starts this for every recorded result, also for an older one resent
    // at this start (repeated after a token refresh, it may come back while this play is shown):
    // only this panel's own play is counted up.
    CheckParts();
    const int answered = readDataManager->responseGameSetResultApi.userPlayed.id;
    if (submittedId_ == 0 || (answered != 0 && answered != submittedId_)) co_return;
    co_await NextFrame();
    pnlPunteggioFinale->SetActive(true);
    const GameSetResultApiResponse& answer = readDataManager->responseGameSetResultApi;
    points = answer.userPlayed.points;
    PosizioneClassifica->SetText(row_text::Literal(answer.rank));
    txtTotalPoints->SetText(row_text::Literal(answer.pointsTotal));
    txtMargheriteVerdi->SetText(row_text::Literal(answer.creditsTotal));
    StartTask(Count());
}

FrameTask PnlFineGiocoHomeScript::Count() {
    int final = 0;
    co_await WaitSeconds(2.0f);
    final = points + totalPoints;
    GameObject* countingSound = audio_ConteggioRisultato->gameObject();
    if (final != totalPoints) animMonete->SetActive(true);
    StartTask(CountUp(totalPoints, final));
    if (points != 0) {
        countingSound->SetActive(true);
        co_await WaitSeconds(1.2f);
    } else {
        co_await NextFrame();
    }
    if (totalPoints != final) {
        animMonete->SetActive(false);
        countingSound->SetActive(false);
        animMonete->SetActive(true);
        countingSound->SetActive(true);
    }
    btnPunteggioFinale->gameObject()->SetActive(true);
    if (AudioManagerHomeScript* audio = AudioManagerHomeScript::instance)
        audio->PlayAudio(audio->audioH_00AperturaTasto);
    countingSound->SetActive(false);
    co_await WaitSeconds(1.3f);
    btnPunteggioFinale->SetInteractable(true);
}

FrameTask PnlFineGiocoHomeScript::CountUp(int start, int final) {
    // A nominal two seconds counted at four times the speed: the count lasts half a second.
    constexpr float kNominal = 2.0f;
    float progress = 0;
    while (true) {
        progress += Time::deltaTime * 4.0f / kNominal;
        const float blend = std::clamp(progress, 0.0f, 1.0f);
        totalPoints = static_cast<int>(start + static_cast<double>(final - start) * blend);
        txtScore->SetText(giostra::FormatNumber(static_cast<long long>(totalPoints)));
        if (progress >= 1) {
            ObjectStorageScript::puntiPartitaAttuale = 0;
            break;
        }
        co_await NextFrame();
    }
}
