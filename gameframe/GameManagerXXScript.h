#pragma once
// The play manager of the frame, as a template over a game's frame descriptor.
//
// A game's copy of the frame is declared by a descriptor that names the game's own classes and
// states its differences as a FrameRules constant, and by thin classes that derive from the
// templates and give the references the game's names:
//
//   struct Frame07 {
//       using GameManager = GameManager07Script;
//       using Timer = Timer07Script;
//       using CanvasManager = CanvasManager07Script;
//       using PnlPunteggioFinale = PnlPunteggioFinale07Script;
//       using AudioManager = AudioManager07Script;
//       static constexpr FrameRules rules{.extraPointsFactor = 4, .runsCountdown = false,
//                                         .startWait = 2.5f, .confettiWait = 1.5f};
//   };
//   class GameManager07Script : public GameManagerXXScript<Frame07> {
//   public:
//       Timer07Script*& timer07 = timerXX;  // the game's name for the shared reference
//       ...
//   };
//
// Sequences a game changes beyond the rules (its own start, an extra game-over step) are
// virtual FrameTask members it overrides.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameframe/FrameRules.h"
#include "gameframe/FrameTweens.h"
#include "gameframe/GameState.h"

template <class F>
class GameManagerXXScript : public Component {
public:
    using AudioManager = typename F::AudioManager;
    using Timer = typename F::Timer;
    using PnlPunteggioFinale = typename F::PnlPunteggioFinale;
    using CanvasManager = typename F::CanvasManager;

    GameState state = GameState::pause;
    /// Lives left; the display shows 0 to 3.
    int lives = 0;
    /// Points of this play so far, never below 0.
    int totalPoints = 0;
    AudioManager* audioManagerXX = nullptr;
    Timer* timerXX = nullptr;
    PnlPunteggioFinale* pnlPunteggioFinaleXX = nullptr;
    CanvasManager* canvasManagerXX = nullptr;

    void Start() override {
        if (timerXX) timerXX->isPause = true;
        state = GameState::pause;
        StartTask(StartSequence());
    }

    /// Stores the lives and shows them: image L−1 held and image L lost, right while lives go
    /// down one at a time; a value outside 0 … 3 changes no image. Games whose display of what is
    /// left differs (throws, balls) override it.
    virtual void SetLives(int _lives) {
        lives = _lives;
        if (_lives < 0 || _lives > 3 || !canvasManagerXX) return;
        const auto& images = canvasManagerXX->imgLives;
        const auto& sprites = canvasManagerXX->imgTypeLives;
        auto show = [&](int image, int sprite) {
            if (image < static_cast<int>(images.size()) && images[image] &&
                sprite < static_cast<int>(sprites.size()))
                images[image]->sprite = sprites[sprite];
        };
        if (_lives > 0) show(_lives - 1, 0);
        if (_lives < 3) show(_lives, 1);
    }

    /// Adds `_points` (may be negative), never below 0 (nor above the maximum total where the
    /// game's rules cap the play's points), and shows the sum.
    void SetPoints(int _points) {
        const long long sum = static_cast<long long>(totalPoints) + _points;
        long long top = F::rules.capPoints && F::rules.maximumTotal > 0 ? F::rules.maximumTotal : INT32_MAX;
        totalPoints = static_cast<int>(std::clamp<long long>(sum, 0, top));
        ShowPoints();
    }

    /// Starts the game-over sequence (the game's rules call it when the play ends). However many
    /// end conditions meet, the sequence runs once per play.
    void GameOver() {
        if (gameOverStarted_) return;
        gameOverStarted_ = true;
        StartTask(GameOverSequence());
    }
    /// The game-over sequence has started in this play.
    bool IsGameOverStarted() const { return gameOverStarted_; }
    /// Starts the start countdown on its own.
    void Coundown() { StartTask(Countdown()); }

protected:
    /// The number the start countdown counts down from.
    int timeToStart = 3;

    virtual FrameTask StartSequence() {
        SetLives(3);
        if (F::rules.runsCountdown) StartTask(Countdown());
        co_await WaitSeconds(F::rules.startWait);
        state = GameState::play;
        if (timerXX) timerXX->isPause = false;
    }

    virtual FrameTask GameOverSequence() {
        if (audioManagerXX) audioManagerXX->StartFadeOutSottofondo();
        co_await WaitSeconds(F::rules.fadeOutWait);
        if (audioManagerXX) audioManagerXX->PlayAudio(audioManagerXX->audioG1_01Vittoria);
        state = GameState::pause;
        if (timerXX) timerXX->isGameOver = true;
        OnPlayStopped();
        co_await WaitSeconds(F::rules.victoryWait);
        if (canvasManagerXX && canvasManagerXX->pnlConfetti) canvasManagerXX->pnlConfetti->SetActive(true);
        co_await WaitSeconds(F::rules.confettiWait);
        if (pnlPunteggioFinaleXX) pnlPunteggioFinaleXX->ActivePnlPunteggioFinale();
    }

    /// In the game-over sequence, once the clock has stopped (games stop their spawners here).
    virtual void OnPlayStopped() {}

    /// Shows `totalPoints` on the display as a plain number (a game with its own format overrides it).
    virtual void ShowPoints() {
        if (canvasManagerXX && canvasManagerXX->txtPoints)
            canvasManagerXX->txtPoints->SetText(std::to_string(totalPoints));
    }

    /// The start countdown ("3", "2", "1", "Vai !"); a game with a countdown of its own (a picture)
    /// overrides it, so that Coundown() runs that one.
    virtual FrameTask Countdown() {
        co_await WaitSeconds(2.0f);
        Text* display = canvasManagerXX ? canvasManagerXX->txtTimeToStartDisplay : nullptr;
        while (timeToStart > 0) {
            if (display) {
                display->SetText(std::to_string(timeToStart));
                StartTask(PopIn(display));
            }
            co_await WaitSeconds(1.2f);
            --timeToStart;
        }
        if (display) {
            display->SetText("Vai !");
            StartTask(PopIn(display));
        }
    }

    FrameTask PopIn(Text* display) { co_await ScaleStep(display->transform(), Vector2(0), Vector2(1), 1.0f); }

private:
    bool gameOverStarted_ = false;
};
