/*
 * Picks the home video for the game that the backend rolled, passes scene requests on to the scene
 * list and colours the flower through animator flags. Awake reads the roll's response, so that
 * must have arrived by then. The colour flags are meant to be on one at a time, which is why they
 * are cleared before one is set.
 */
#include "hub/GameManagerHomeScript.h"

#include "backend/ReadDataManagerScript.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/video/VideoPlayer.h"
#include "hub/CanvasManagerHomeScript.h"
#include "hub/SceneManagerScript.h"
#include "hub/Wired.h"

namespace {
// Two separate checks, so that the message tells a missing flower from one without an animator.
Animator& FlowerAnimator(GameObject* flower) {
    return Wired(Wired(flower, "the game manager has no flower").GetComponent<Animator>(),
                 "the game manager's flower has no animator");
}
}  // namespace

void GameManagerHomeScript::Awake() {
    numberGameToPlay = Wired(readDataManager, "the game manager has no request component")
                           .responseGameRollApi.userPlayed.gameId;
    VideoPlayer& player = Wired(videoPlayerHome, "the game manager has no home video player");
    // The game number comes from the backend: one the list has no place for is a failure to show,
    // not an index to follow.
    if (numberGameToPlay < 0 || static_cast<size_t>(numberGameToPlay) >= pnlHomeVideos.size()) {
        LogError("Video della home non disponibile per il gioco " + std::to_string(numberGameToPlay));
        Wired(canvasManagerHome, "the game manager has no navigator").ActivePnlErrorAPI();
        return;
    }
    player.clip = pnlHomeVideos[static_cast<size_t>(numberGameToPlay)];
}

void GameManagerHomeScript::LoadGameScene(int n) {
    Wired(sceneManager, "the game manager has no scene list").LoadScene(n);
}

std::string GameManagerHomeScript::NameScene(int n) const {
    return Wired(sceneManager, "the game manager has no scene list").DisplayName(n);
}

// Several games share a colour, so the game cannot be worked out from the flag.
const char* GameManagerHomeScript::ColourOf(int gameId) {
    switch (gameId) {
        case 1: case 9: case 10: return "Anim01_Grigio";
        case 2: case 8: return "Anim02_Giallo";
        case 3: case 11: return "Anim05_Verde";
        case 4: return "Anim06_Azzurro";
        case 5: case 7: case 12: return "Anim04_Viola";
        case 6: return "Anim03_Rosso";
        default: return nullptr;
    }
}

void GameManagerHomeScript::AllSetBoolFalse() {
    Animator& animator = FlowerAnimator(flower);
    // Must name every flag that ColourOf can return; one left out would stay on beside the next
    // colour.
    for (const char* parameter : {"Anim00_Idle", "Anim01_Grigio", "Anim02_Giallo", "Anim05_Verde",
                                  "Anim06_Azzurro", "Anim04_Viola", "Anim03_Rosso"})
        animator.SetBool(parameter, false);
}

void GameManagerHomeScript::BtnTemporaleCambioGioco(int value) {
    AllSetBoolFalse();
    // For a number without a colour, such as 0, the flower is left with all flags off, the idle
    // one included.
    if (const char* colour = ColourOf(value)) FlowerAnimator(flower).SetBool(colour, true);
}
