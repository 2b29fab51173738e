/*
 * Counts a tap, shows and sounds its outcome, locks the button and passes the result to the play
 * manager.
 */
#include "games/g03/Answer03Script.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "games/g03/AudioManager03Script.h"
#include "games/g03/GameManager03Script.h"

void Answer03Script::Answer() {
    if (!gameManager03) return;
    // Must precede Result, which picks the points by this count: 1 gives 44000, 2 gives 20000.
    gameManager03->index += 1;
    if (auto* image = GetComponent<Image>()) image->color = isCorrect ? colorCorrect : colorWrong;
    if (AudioManager03Script* audio = gameManager03->audioManager03)
        audio->PlayAudio(isCorrect ? audio->audioG1_02RispostaCorretta : audio->audioG1_03RispostaErrata);
    if (auto* button = GetComponent<Button>()) button->SetInteractable(false);
    gameManager03->Result(isCorrect);
}
