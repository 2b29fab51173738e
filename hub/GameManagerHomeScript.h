#pragma once
// The hub's game manager: which game the launch is for, the home video of that game, the
// flower's colour by game, and the scene and display name of a game through the scene list.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

class GameObject;
class ReadDataManagerScript;
class SceneManagerScript;
class CanvasManagerHomeScript;
class VideoClip;
class VideoPlayer;

class GameManagerHomeScript : public Component {
public:
    /// The game to launch.
    int numberGameToPlay = 1;
    /// The home panel's video of each game, by game number (position 0 is never asked for).
    std::vector<std::shared_ptr<VideoClip>> pnlHomeVideos;
    /// The home panel's video player; gets the clip of `numberGameToPlay`.
    VideoPlayer* videoPlayerHome = nullptr;
    SceneManagerScript* sceneManager = nullptr;
    CanvasManagerHomeScript* canvasManagerHome = nullptr;
    ReadDataManagerScript* readDataManager = nullptr;
    /// The flower whose animator carries the colour parameters.
    GameObject* flower = nullptr;
    /// Kept with the scene; nothing reads it.
    int totalPoints = 0;

    /// Takes the rolled game and gives the home video its clip.
    void Awake() override;
    /// Loads the scene of a game.
    void LoadGameScene(int numberGameToPlay);
    /// The display name of a game.
    std::string NameScene(int numberGameToPlay) const;
    /// Clears the colours, then sets the one of game `value` (none for an unknown game).
    void BtnTemporaleCambioGioco(int value);
    /// Clears "Anim00_Idle" and every colour parameter.
    void AllSetBoolFalse();
    /// The colour parameter of a game, or null when it has none.
    static const char* ColourOf(int gameId);
};
