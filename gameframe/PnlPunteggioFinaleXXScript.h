#pragma once
// The final score panel of the frame, as a template over a game's frame descriptor (see
// GameManagerXXScript.h): it counts the play's points and then the extra points for the time
// left into its total, writes the total into the session store and loads the home hub.
// F::GameManager has `totalPoints`; F::Timer has `timeToStart` and TimeToAddExtraPoints.
#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/format/Format.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gameframe/FrameRules.h"
#include "gameframe/FrameTweens.h"
#include "gameframe/PlayResult.h"

template <class F>
class PnlPunteggioFinaleXXScript : public Component {
public:
    using GameManager = typename F::GameManager;
    using Timer = typename F::Timer;

    /// The panel's object, hidden until the play ends.
    GameObject* pnlPunteggioFinale = nullptr;
    /// A button on the panel, made interactable at the end when `isHasBtn`.
    Button* btnPunteggioFinale = nullptr;
    bool isHasBtn = false;
    /// The play's points as they move into the total.
    int points = 0;
    /// The total as it counts up (see TotalPoints).
    int totalPoints = 0;
    Text* txtScore = nullptr;
    /// The time left, then the extra points as a time span of that many seconds.
    Text* txtTimerCountDown = nullptr;
    Text* txtTotalPoints = nullptr;
    /// Coins animation: (re)activating it starts the animation.
    GameObject* animMonete = nullptr;
    /// The counting sound: it sounds while its object is active.
    AudioSource* audio_ConteggioRisultato = nullptr;
    GameManager* gameManagerXX = nullptr;
    Timer* timerXX = nullptr;

    int TotalPoints() const { return totalPoints; }
    /// Clamped to 0 … the game's maximum (only floored at 0 for a game without one).
    void SetTotalPoints(int value) {
        totalPoints = F::rules.maximumTotal > 0 ? std::clamp(value, 0, F::rules.maximumTotal) : std::max(0, value);
    }

    void Start() override {
        if (pnlPunteggioFinale) pnlPunteggioFinale->SetActive(false);
    }

    /// Shows the panel and runs the final score sequence (once per play).
    void ActivePnlPunteggioFinale() {
        if (sequenceStarted_) return;
        sequenceStarted_ = true;
        if (pnlPunteggioFinale) pnlPunteggioFinale->SetActive(true);
        points = gameManagerXX ? gameManagerXX->totalPoints : 0;
        SetText(txtScore, giostra::FormatNumber(points));
        SetText(txtTimerCountDown, giostra::FormatTimeSpan(timerXX ? timerXX->timeToStart : 0));
        StartTask(FinalScoreSequence());
    }

protected:
    virtual FrameTask FinalScoreSequence() {
        co_await WaitSeconds(F::rules.panelWait);

        // The play's points into the total.
        const int p = points;
        int t = TotalPoints();
        if (p != 0) SetActive(animMonete, true);
        StartTask(CountPoints(t, t + p, 2, [this](int v) { WriteTotal(v); }));
        StartTask(CountPoints(p, 0, 2, [this](int v) {
            points = v;
            SetText(txtScore, giostra::FormatNumber(v));
        }));
        if (p != 0) {
            SetActive(SoundObject(), true);
            co_await WaitSeconds(F::rules.pointsWait);
        } else {
            co_await NextFrame();
        }

        // The extra points for the time left: their count-down carries the play to its end.
        t = TotalPoints();
        const int e = timerXX ? static_cast<int>(timerXX->TimeToAddExtraPoints()) : 0;
        if (e != 0) {
            Restart(animMonete);
            Restart(SoundObject());
        }
        StartTask(CountPoints(t, t + e, 2, [this](int v) { WriteTotal(v); }));
        StartTask(ExtraPointsCountDown(e));
        co_await WaitSeconds(F::rules.extraWait);
        SetActive(SoundObject(), false);
    }

    FrameTask ExtraPointsCountDown(int e) {
        co_await CountPoints(e, 0, 2, [this](int v) {
            if (timerXX) timerXX->SetTimeToAddExtraPoints(static_cast<float>(v));
            SetText(txtTimerCountDown,
                    giostra::FormatTimeSpan(timerXX ? timerXX->TimeToAddExtraPoints() : v));
        });
        co_await EndOfPlay();
    }

    /// After the last count: the button, the stored total and the hub. Games with an extra stage
    /// (a multiplier) override it.
    virtual FrameTask EndOfPlay() {
        if (isHasBtn && btnPunteggioFinale) btnPunteggioFinale->SetInteractable(true);
        co_await WaitSeconds(F::rules.storeWait);
        StorePlayPoints(TotalPoints());
        co_await WaitSeconds(F::rules.loadWait);
        LoadHub();
    }

    void WriteTotal(int v) {
        SetTotalPoints(v);
        SetText(txtTotalPoints, giostra::FormatNumber(TotalPoints()));
    }
    GameObject* SoundObject() const {
        return audio_ConteggioRisultato ? audio_ConteggioRisultato->gameObject() : nullptr;
    }
    static void SetText(Text* text, std::string value) {
        if (text) text->SetText(std::move(value));
    }
    static void SetActive(GameObject* o, bool active) {
        if (o) o->SetActive(active);
    }
    static void Restart(GameObject* o) {
        SetActive(o, false);
        SetActive(o, true);
    }

private:
    bool sequenceStarted_ = false;
};
