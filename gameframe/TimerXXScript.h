#pragma once
// The play timer of the frame, as a template over a game's frame descriptor F (see
// GameManagerXXScript.h): F::GameManager has `state`, F::CanvasManager has `txtTimer`, and
// F::rules gives the extra-points factor. A game's timer derives from TimerXXScript<F> and names
// its references after the game (`Timer07Script*& timer07 = timerXX;` in the play manager).
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"
#include "engine/format/Format.h"
#include "gameframe/FrameRules.h"
#include "gameframe/GameState.h"

template <class F>
class TimerXXScript : public Component {
public:
    using Timer = typename F::Timer;
    using GameManager = typename F::GameManager;
    using CanvasManager = typename F::CanvasManager;

    /// Length of a play, seconds.
    float time = 60;
    /// Time left, counting down from `time`.
    float timeToStart = 0;
    /// The timer has stopped for good in this play.
    bool isGameOver = false;
    /// The timer is held.
    bool isPause = false;
    GameManager* gameManagerXX = nullptr;
    CanvasManager* canvasManagerXX = nullptr;

    /// The one timer of the running scene (a second one destroys its own object).
    static inline WeakRef<Timer> instance;

    /// Extra points the time left is worth.
    float TimeToAddExtraPoints() const { return _timeToAddExtraPoints; }
    /// Stores 0 for any value ≤ 0 (and at most the game's cap where it has one).
    void SetTimeToAddExtraPoints(float value) {
        if (value <= 0) value = 0;
        if (F::rules.capExtraPoints && F::rules.maximumTotal > 0)
            value = std::min(value, static_cast<float>(F::rules.maximumTotal));
        _timeToAddExtraPoints = value;
    }

    void Awake() override {
        if (Timer* registered = instance.Get(); registered && registered != this) {
            // Not a frame of its own either: it must not touch the display before it goes.
            SetEnabled(false);
            GameObject::Destroy(gameObject());
            return;
        }
        instance = static_cast<Timer*>(this);
    }

    void Start() override {
        timeToStart = time;
        ShowTime(time);
    }

    void Update() override {
        if (!gameManagerXX) return;
        if (gameManagerXX->state == GameState::gameOver) {
            timeToStart = time;
            return;
        }
        if (gameManagerXX->state != GameState::play || isGameOver || isPause) return;
        timeToStart -= Time::deltaTime;
        UpdateLevelTimer();
        if (timeToStart <= 0) {
            timeToStart = 0;
            isGameOver = true;
            ShowTime(0);
            OnTimeChanged();
            OnTimeOut();
        }
    }

    /// Shows the time left and recomputes the extra points.
    void UpdateLevelTimer() {
        ShowTime(timeToStart);
        // Truncated toward zero, as the points a player sees must never round up.
        SetTimeToAddExtraPoints(std::trunc(timeToStart * 100.0f * F::rules.extraPointsFactor));
        OnTimeChanged();
    }
    void GameOver() { isGameOver = true; }
    void RestartTime() {
        ShowTime(time);
        _timeToAddExtraPoints = 0;
        timeToStart = time;
        OnTimeChanged();
    }
    /// Adds 0.01 … 0.1 s to the time left.
    void ExtraTime() { timeToStart += Random::Range(0.01f, 0.1f); }

protected:
    /// After every change of the time left (games keep derived values such as `playTime`).
    virtual void OnTimeChanged() {}
    /// Once, when the time runs out (the template does not end the play: the game's rules do).
    virtual void OnTimeOut() {}

    void ShowTime(float seconds) {
        if (canvasManagerXX && canvasManagerXX->txtTimer)
            canvasManagerXX->txtTimer->SetText(giostra::FormatTimeSpan(seconds));
    }

    float _timeToAddExtraPoints = 0;
};
