/*
 * Acts as the catch zone for knocked-down cans. A can entering the trigger is sorted by its point
 * value into one of three rewards, applied through the play manager with its sound, and is then
 * handed to the child-movement checker whatever its kind.
 */
#include "games/g05/BaseColliderPoints05Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "games/g05/CheckChildMovement05Script.h"
#include "games/g05/Cylinder05Script.h"
#include "games/g05/GameManager05Script.h"

using knockdown05::CanKind;

void BaseColliderPoints05Script::OnTriggerEnter(const Contact& contact) {
    if (contact.otherTag != "Obstacle" || !contact.other) return;
    GIOSTRA_ASSERT(gameManager05 && checkChildMovement05, "the catch zone is not wired");
    auto* can = contact.other->GetComponent<Cylinder05Script>();
    GIOSTRA_ASSERT(can, "a body tagged Obstacle is not a can");
    AudioManager05Script& audio = *gameManager05->audioManager05;
    switch (knockdown05::KindOfCan(can->point)) {
        case CanKind::ExtraThrow:
            gameManager05->AddLives(gameManager05->lives + 1);
            audio.PlayAudio(audio.audioG1_05CadutaBarattoloBonus);
            gameManager05->PnlLancioExtraBersaglio();
            break;
        case CanKind::Multiplier:
            // A flag, not a count: another such can while it is set adds nothing. Neither special
            // kind adds its point value to the total here.
            gameManager05->isMultiplier = true;
            gameManager05->canvasManager05->imgHitMultiplier->SetActive(true);
            audio.PlayAudio(audio.audioG1_05CadutaBarattoloBonus);
            break;
        case CanKind::Points:
            gameManager05->AddToTotalPoints(can->point);
            audio.PlayAudioList(audio.audioG1_06CadutaBarattoloSemplice);
            break;
    }
    // Kept after the switch, which still reads the can's point value.
    checkChildMovement05->RemoveCan(contact.other);
}
