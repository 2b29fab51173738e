/*
 * Runs one play of the word game: it picks the word, has the board built, opens input after a
 * short wait and turns the verdict of a check into points, a life and the next step. NewGame is
 * both the way in and the way out, since it builds the next word's board or, once the words are
 * used up, ends the play. Input is gated by AcceptsInput, which reads the state, isCheckActive and
 * playOver_ set here.
 */
#include "games/g08/GameManager08Script.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "games/g08/CreateBoard08Script.h"
#include "games/g08/HorizontalLayout08Script.h"
#include "games/g08/PnlPunteggioFinale08Script.h"
#include "games/g08/PoolerManager08Script.h"
#include "games/g08/Timer08Script.h"
#include "games/g08/TxtPunteggio08Script.h"
#include "games/g08/Word08.h"
#include "host/ObjectStorageScript.h"

void GameManager08Script::Awake() {
    // Entry 0 must exist, because each branch below writes to it by index.
    if (wordsAPI.empty()) wordsAPI.emplace_back();
    const std::string& stored = ObjectStorageScript::word;
    if (stored.empty()) {
        Log(std::string("Nessuna parola ricevuta, si gioca \"") + kBuiltInWord08 + "\"");
        wordsAPI[0] = kBuiltInWord08;
    } else if (!SplitWord08(stored)) {
        // A word the tiles cannot spell (or none at all) could never be solved.
        Log(std::string("Parola non giocabile, si gioca \"") + kBuiltInWord08 + "\"");
        wordsAPI[0] = kBuiltInWord08;
    } else {
        wordsAPI[0] = stored;
    }
}

FrameTask GameManager08Script::StartSequence() {
    SetLives(3);
    SetPoints(pointsStart);
    NewGame();
    co_await WaitSeconds(Frame08::rules.startWait);
    // The board is already visible during the wait, but AcceptsInput refuses drags until the state
    // is play.
    state = GameState::play;
    GIOSTRA_ASSERT(timer08, "the word game's play manager has no timer");
    timer08->isPause = false;
}

void GameManager08Script::NewGame() {
    // With one word, the first call finds 0 < 1 and builds it; the call after the right word finds
    // 1 >= 1 and ends the play.
    if (guessedWordcounter >= static_cast<int>(wordsAPI.size())) {
        playOver_ = true;
        GameOver();
        return;
    }
    // Must precede the build: InstantiatePrefab empties its lists without destroying the objects
    // they held.
    ClearAll();
    GIOSTRA_ASSERT(createBoard08, "the word game's play manager has no board builder");
    createBoard08->CreateBoard(wordsAPI[guessedWordcounter]);
    isCheckActive = false;
    ++guessedWordcounter;
    play_.OnNewWord();
    ShowHelpButton(false);
}

void GameManager08Script::ClearAll() {
    GIOSTRA_ASSERT(horizontalLayout08, "the word game's play manager has no layout");
    horizontalLayout08->ClearAll();
}

void GameManager08Script::ResetLevel() {
    if (!AcceptsInput()) return;
    horizontalLayout08->ResetLevel();
}

void GameManager08Script::CheckAttemptCounter() {
    if (play_.CheckAttemptCounter()) {
        ShowHelpButton(true);
        audioManager08->PlayAudio(audioManager08->audioG1_04ComparsaSuggerimento);
    }
}

void GameManager08Script::Verdict(bool right) {
    // Taken before NewGame, whose OnNewWord call changes play_ for the next word.
    const int change = play_.Verdict(right, Points());
    if (right) {
        isCheckActive = true;
        NewGame();
        ShowHelpButton(false);
        SetLives(lives - 1);
    }
    InstantiateTxtPunteggioPrefab(change, !right);
    SetPoints(change);
    // Reached after the last word too; from here playOver_ is what keeps input closed.
    isCheckActive = false;
}

bool GameManager08Script::HelpGame() {
    if (!AcceptsInput()) return false;
    // A negative id means no tile was placed, so the button stays and no points are charged.
    if (horizontalLayout08->HelpGame() < 0) return false;
    ShowHelpButton(false);
    const int cost = play_.OnHelp(Points());
    SetPoints(cost);
    InstantiateTxtPunteggioPrefab(cost, true);
    Log("Help attivato, togliere punti e tempo?");
    return true;
}

void GameManager08Script::InstantiateTxtPunteggioPrefab(int points, bool isCorrect) {
    GIOSTRA_ASSERT(poolerManager08, "the word game's play manager has no text pool");
    GameObject* object = poolerManager08->GetRandomPrefab();
    auto* text = object->GetComponent<TxtPunteggio08Script>();
    GIOSTRA_ASSERT(text, "a pooled points text without its component");
    text->points = points;
    text->isEnemy = isCorrect;
    GIOSTRA_ASSERT(positionSpawnerTxtPunteggioPrefab, "the word game has no place for its points texts");
    object->transform().SetPosition(positionSpawnerTxtPunteggioPrefab->position());
    object->transform().SetRotation(Quaternion(1, 0, 0, 0));
    object->SetActive(true);
}

void GameManager08Script::ShowHelpButton(bool shown) {
    GIOSTRA_ASSERT(canvasManager08 && canvasManager08->btnIconHelp,
                   "the word game's display has no help button");
    canvasManager08->btnIconHelp->SetActive(shown);
}
