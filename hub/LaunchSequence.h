#pragma once
// Pieces of the launch of a scored play from the hub that do not need the navigator: the game
// loading panel's bar, the play's values handed to the game scene through the session store, and
// which games skip the tutorial panel. CanvasManagerHomeScript runs the sequence with them.
#include <functional>
#include <string>
#include <vector>

#include "backend/GameMessages.h"
#include "engine/core/FrameTask.h"

class Button;
class GameObject;
class Image;
class Text;

namespace launch_sequence {

/// Scaled seconds the loading bar stands empty, then the seconds it takes to fill.
constexpr float kBarDelay = 2.5f;
constexpr float kBarFillSeconds = 5.0f;

/// The loading panel's bars (front and background copy), their labels, its button and the label
/// that covers the button while it is locked. Any may be missing from a panel.
struct LoadingBar {
    std::vector<Image*> bars;
    std::vector<Text*> labels;
    Button* button = nullptr;
    GameObject* lockedLabel = nullptr;
};

/// Locks the button, waits kBarDelay, writes `text()` on the labels, fills the bars over
/// kBarFillSeconds (clamped, one step a frame) and unlocks the button.
FrameTask FillLoadingBar(LoadingBar bar, std::function<std::string()> text);
/// The rolled play's id, multiplier and percentage, for the game scene and the result it sends.
void HandPlayToTheGame(const GameRollApiResponse& roll);
/// The quiz has no tutorial panel: its loading panel's button launches the game at once.
bool SkipsTutorial(int gameId);

}  // namespace launch_sequence
