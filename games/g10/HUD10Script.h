#pragma once
// The level display: score, target, what remains, and the stars earned. Its score update is what
// turns the running score into the play's points (capped), except while a board with no move is
// being cleared: those clears show in the next update after it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "games/g10/Level10Rules.h"

class Text;
class Image;
class Level10Script;
class Grid10Script;

class HUD10Script : public Component {
public:
    Level10Script* level = nullptr;
    Text* txtRemainingText = nullptr;
    Text* txtRemainingSubText = nullptr;
    Text* txtTargetText = nullptr;
    Text* txtTargetSubText = nullptr;
    Text* txtScoreText = nullptr;
    std::vector<Image*> stars;
    Grid10Script* grid10 = nullptr;

    void Start() override;
    void SetScore(int score);
    void SetTarget(int target);
    void SetRemaining(int remaining);
    void SetRemaining(const std::string& remaining);
    void SetLevelType(LevelType type);
    void OnGameWin(int score);
    void OnGameLose(int score);
    /// The star level shown.
    int StarIdx() const { return starIdx; }

private:
    void ShowStars();
    int starIdx = 0;
};
