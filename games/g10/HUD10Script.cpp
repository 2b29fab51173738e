/*
 * Passes the level's score, target and remaining count to the on-screen texts and, through the
 * grid's game manager, to the canvas and the play's points. A score update hands over the points
 * first, then works out the star level that decides which star images are enabled. The end of a
 * level, won or lost, becomes the manager's GameOver. Links are tested before use, so an unset one
 * skips what depends on it.
 */
#include "games/g10/HUD10Script.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/g10/GameManager10Script.h"
#include "games/g10/Grid10Script.h"
#include "games/g10/Level10Script.h"
#include "games/g10/PnlPunteggioFinale10Script.h"
#include "games/g10/Timer10Script.h"

namespace {
void Show(Text* text, const std::string& value) {
    if (text) text->SetText(value);
}
}  // namespace

void HUD10Script::Start() {
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetEnabled(static_cast<int>(i) == starIdx);
}

void HUD10Script::SetScore(int score) {
    if (grid10 && !grid10->isPossibleMoves) return;
    Show(txtScoreText, std::to_string(score));
    GameManager10Script* manager = grid10 ? grid10->gameManager10 : nullptr;
    if (manager) {
        // Must come before the canvas text, which shows totalPoints as the manager holds it after
        // this call rather than the score passed in.
        manager->SetTotalPoints(score);
        if (manager->canvasManager10)
            Show(manager->canvasManager10->txtPoints, std::to_string(manager->totalPoints));
    }
    starIdx = level ? StarLevel(score, level->score1Star, level->score2Star, level->score3Star) : 0;
    ShowStars();
}

void HUD10Script::ShowStars() {
    // Cumulative, unlike Start: at star level 2 entries 0, 1 and 2 are on, and entry 0 stays on
    // even at level 0.
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetEnabled(static_cast<int>(i) <= starIdx);
}

void HUD10Script::SetTarget(int target) {
    Show(txtTargetText, std::to_string(target));
}

void HUD10Script::SetRemaining(int remaining) {
    SetRemaining(std::to_string(remaining));
}

void HUD10Script::SetRemaining(const std::string& remaining) {
    Show(txtRemainingText, remaining);
    GameManager10Script* manager = grid10 ? grid10->gameManager10 : nullptr;
    if (manager && manager->canvasManager10) Show(manager->canvasManager10->txtMosseRestanti, remaining);
}

void HUD10Script::SetLevelType(LevelType type) {
    switch (type) {
        case LevelType::Timer:
            Show(txtRemainingSubText, "time remaining");
            Show(txtTargetSubText, "target score");
            break;
        case LevelType::Obstacle:
            Show(txtRemainingSubText, "moves remaining");
            Show(txtTargetSubText, "bubble remaining");
            break;
        case LevelType::Moves:
            Show(txtRemainingSubText, "moves remaining");
            Show(txtTargetSubText, "target score");
            break;
    }
}

void HUD10Script::OnGameWin(int) {
    if (grid10 && grid10->gameManager10) grid10->gameManager10->GameOver();
}

void HUD10Script::OnGameLose(int) {
    if (grid10 && grid10->gameManager10) grid10->gameManager10->GameOver();
}
