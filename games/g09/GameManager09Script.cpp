/*
 * Runs the ring game's play from the countdown to the last pass. Start records the fish's places
 * and hands over to the frame; StartGame then opens the play and books the timed events that
 * launch bubbles and fish. Points and passes go through ScoreRules, which decides whether a change
 * counts, and the totals kept here are changed and shown only when it returns a value. The last
 * pass leads to GameOver.
 */
#include "games/g09/GameManager09Script.h"

#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Random.h"
#include "engine/format/Format.h"
#include "engine/scene/SpriteRenderer.h"
#include "games/g09/ImgAdvertising09Script.h"
#include "games/g09/Sponsor09Script.h"
#include "games/g09/PnlPunteggioFinale09Script.h"
#include "games/g09/Timer09Script.h"

namespace {
/// Seconds from the scene start to the play.
constexpr float kStartGameDelay = 7.0f;
/// Seconds from the play's start to the first tuna school and the first pufferfish.
constexpr float kPesciTonnoDelay = 8.0f, kPescePallaDelay = 12.0f;
}  // namespace

void GameManager09Script::Start() {
    GIOSTRA_ASSERT(pesciTonno && pescePalla && canvasManager09 && audioManager09,
                   "GameManager09Script: the scene is not wired");
    // Launches reuse these places, so they are taken before the fish are ever moved by this
    // manager.
    pesciTonnoStart = pesciTonno->transform().position();
    pescePallaStart = pescePalla->transform().position();
    ShowCounter();
    // The frame's start comes last, once the fish's places and the counter are ready.
    GameManagerXXScript::Start();
}

FrameTask GameManager09Script::StartSequence() {
    // Booked before the countdown is awaited, so the delay counts from here and not from the
    // countdown's end.
    CallLater("StartGame", kStartGameDelay, [this] { StartGame(); });
    co_await Countdown();
}

void GameManager09Script::StartGame() {
    if (canvasManager09->imgStartGame) canvasManager09->imgStartGame->SetActive(false);
    state = GameState::play;
    // The frame held the clock from the scene's start; the play's clock starts now.
    timer09->isPause = false;
    // The name must match the one InstantiateSponsorCoroutine cancels, or the repeating call would
    // go on.
    CallRepeating("InstantiateSponsorCoroutine", ring09::kSponsorFirst, ring09::kSponsorEvery,
                  [this] { InstantiateSponsorCoroutine(); });
    // Both delays count from the play's start, so the first launches come 15 and 19 s after this
    // sequence began.
    CallLater("PesciTonno", kPesciTonnoDelay, [this] { PesciTonno(); });
    CallLater("PescePalla", kPescePallaDelay, [this] { PescePalla(); });
}

void GameManager09Script::AddToTotalPoints(int amount) {
    const std::optional<int> total = ScoreRules().AddToTotal(totalPoints, amount, counterBasket);
    // No value means the change does not count, so total and display stay as they are.
    if (!total) return;
    totalPoints = *total;
    ShowPoints();
}

void GameManager09Script::CounterBasket() {
    const std::optional<int> count = ScoreRules().CountPass(counterBasket);
    if (!count) return;
    audioManager09->PlayAudioList(audioManager09->audioG1_02Perla);
    counterBasket = *count;
    ShowCounter();
    // Checked after the counter is shown, so the display already reads "10 / 10" when the game
    // ends.
    if (ScoreRules().IsLastPass(counterBasket)) GameOver();
}

void GameManager09Script::InstantiateSponsorCoroutine() {
    // The count goes to the rule and is not written elsewhere in this class, so any stepping of it
    // happens there.
    if (!ring09::SponsorCall(numberOfTimesGenerated)) {
        CancelCall("InstantiateSponsorCoroutine");
        return;
    }
    InstantiateSponsor();
}

void GameManager09Script::InstantiateSponsor() {
    GIOSTRA_ASSERT(sponsorPrefab, "GameManager09Script: no sponsor template");
    // Drawn in its own statement because C++ leaves the order of evaluating arguments open; two
    // draws inside one call could trade places.
    const float r = Random::Value();
    const ring09::SponsorStart start = ring09::SponsorStartFor(r, Random::Value());
    GameObject* bubble = scene()->Instantiate(sponsorPrefab);
    bubble->transform().SetPosition(start.position);
    bubble->transform().SetRotation(Quaternion(1, 0, 0, 0));
    auto* sponsor = bubble->GetComponent<Sponsor09Script>();
    GIOSTRA_ASSERT(sponsor, "GameManager09Script: the sponsor template has no Sponsor09Script");
    sponsor->gameManager08 = this;
    // Without an image slot or an advertising object the bubble keeps the template's sprite.
    if (sponsor->imgSponsor && imgAdvertising09) sponsor->imgSponsor->sprite = imgAdvertising09->imgAdvertising02;
    sponsor->AddLateralForce(start.force);
}

void GameManager09Script::PesciTonno() {
    // Working on a copy of the start keeps x and z the same for each launch; only the height is
    // drawn anew.
    Vector3 p = pesciTonnoStart;
    p.y = Random::Range(-1.0f, 2.5f);
    pesciTonno->transform().SetPosition(p);
    // Activated after it is placed, so the school does not appear at its old position first.
    pesciTonno->SetActive(true);
}

void GameManager09Script::PescePalla() {
    Vector3 p = pescePallaStart;
    // The two ranges leave the heights between 0.35 and 1.3 out.
    p.y = RandomInTwoRanges(-0.75f, 0.35f, 1.3f, 2.0f);
    pescePalla->transform().SetPosition(p);
    pescePalla->SetActive(true);
}

float GameManager09Script::RandomInTwoRanges(float min1, float max1, float min2, float max2) {
    // A separate statement fixes this as the first draw, the one that goes in as the pick.
    const float pick = Random::Value();
    return ring09::InTwoRanges(pick, Random::Value(), min1, max1, min2, max2);
}

void GameManager09Script::ShowPoints() {
    if (canvasManager09->txtPoints) canvasManager09->txtPoints->SetText(giostra::FormatNumber(totalPoints));
}

void GameManager09Script::ShowCounter() {
    if (canvasManager09->txtCounterBascket)
        canvasManager09->txtCounterBascket->SetText(std::to_string(counterBasket) + " / " +
                                                    std::to_string(maxCounterBasket));
}
