/*
 * Turns the ball's trigger contacts into points. Start takes the sounds from the manager, and
 * OnTriggerEnter sorts each pickup by its tag; both take methods pay, play a sound and switch the
 * pickup off.
 */
#include "games/g04/Ball04Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "games/g04/AudioManager04Script.h"
#include "games/g04/Game04.h"

void Ball04Script::Start() {
    GIOSTRA_ASSERT(gameManager04 && gameManager04->audioManager04, "the ball knows its manager and sounds");
    audioManager04 = gameManager04->audioManager04;
}

void Ball04Script::OnTriggerEnter(const Contact& contact) {
    // A coin or diamond is worth something once: it goes as it is taken.
    if (!contact.other || !contact.other->activeSelf()) return;
    if (contact.otherTag == "Coin") TakeCoin(*contact.other);
    else if (contact.otherTag == "Diamond") TakeDiamond(*contact.other);
}

void Ball04Script::TakeCoin(GameObject& coin) {
    gameManager04->AddToTotalPoints(kCoinPoints04);
    audioManager04->PlayAudioList(audioManager04->audioG1_01Coin);
    // Switching the coin off makes the activeSelf check in OnTriggerEnter drop a second contact,
    // so the coin pays only once.
    coin.SetActive(false);
}

void Ball04Script::TakeDiamond(GameObject& diamond) {
    gameManager04->AddToTotalPoints(kDiamondPoints04);
    audioManager04->PlayAudio(audioManager04->audioG1_03Diamante);
    diamond.SetActive(false);
    gameManager04->DiamondEffect(diamond.transform().position());
}
