// The game card: its layout by plays available and game, and its two buttons — the scored start
// of a pending roll and the trial start with the neutral images, for every game id.
#include <gtest/gtest.h>

#include "backend/BundleImage.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "hub/ContentRowTemplates.h"
#include "tests/hub/lists/ListsWorld.h"

using namespace lists_test;
using S = ObjectStorageScript;

namespace {

// Builds a game card row in a scripted home world, runs its first frame, then presses its buttons
// or calls its start methods directly. The look of the card is read from its own objects. The
// effect of a start is read from the static session store, the recorded scene loads, the
// navigator's records and the log. The store is shared static state, so the launch tests fill it
// through SeedStore after the first frame and before the start, which lets a written field be told
// from an untouched one. The constant below exists for its initialiser, which registers the client
// resets.
const bool kGameCardTestsReset = (giostra::test::RegisterClientTestResets(), true);

const Color kGrey = Color::FromBytes(115, 115, 115);

// Holds one card with its world. The item is filled and the references are set in the constructor,
// but no frame has run when it returns, so a test can still change the item or read the untouched
// button positions before calling Start.
struct CardWorld {
    ListsWorld w;
    ContentPnlGiochiScript* card = nullptr;
    // The card receives this same shared object, not a copy, so changes made through cw.item
    // before Start reach it.
    std::shared_ptr<ItemScript> item = std::make_shared<ItemScript>();

    CardWorld(int idGame, int plays) {
        item->idGame = idGame;
        item->giocateDisponibili = plays;
        // The tags are there to prove that a name from the backend is shown as written and not
        // interpreted as markup.
        item->typeGame = "Corsa <i>robot</i>";
        item->txtGioca = "gioca";
        item->txtProva = "prova";
        item->background = "assets/assetbundles/giochi/01_sfondo.png";
        item->percentPoints = 70;
        // Make closes its build scope before returning, so the references below are set after the
        // row is built but before its first frame.
        card = w.Make(content_rows::GameCardRow)->GetComponent<ContentPnlGiochiScript>();
        card->itemTemp = item;
        card->sceneManager = &w.home.scenes;
        card->readDataManager = w.home.rdm;
        card->canvasManagerHome = &w.navigator;
    }
    void Start() { ListsWorld::Frames(1); }
};

// One image for the whole run, kept in a function static so that later calls return the same
// object and comparisons by identity work.
SpriteRef Sentinel() {
    static SpriteRef sentinel = MakeUiSprite(
        std::make_shared<giostra::Texture>(1, 1, std::vector<std::uint8_t>(4, 9), "prima"), "prima");
    return sentinel;
}

/// The asset path a session store image came from, "prima" while untouched, "" for no image.
std::string PathOf(const SpriteRef& sprite) {
    if (!sprite) return "";
    // The marker is recognised by identity before its path is used. The null check above must come
    // first because the path is read through the reference.
    return sprite == Sentinel() ? "prima" : sprite->path;
}

// Each value differs from what a start is expected to write where a change matters: play 99 must
// become 0 in a trial or 77 in the scored launch, and multiplier 2.5 must become 0 or 1.5.
void SeedStore() {
    S::logo = S::advetising01 = S::advetising02 = S::advetising03 = Sentinel();
    S::idGiocata = 99;
    S::moltiplicatorePunti = 2.5;
    S::idSponsor = 3;
    S::isProva = false;
}

}  // namespace

TEST(GameCard, LayoutByPlaysAvailableAndGame) {
    struct Case {
        int idGame, plays;
        bool playShown, trialShown, trialCentred;
    };
    // Games 6 and 8 hide the trial button whatever the plays. Game 8 with 0 plays shows neither
    // button, yet its hidden trial button is still centred and greyed.
    for (const Case c : {Case{1, 3, true, true, false}, Case{1, 0, false, true, true},
                         Case{6, 2, true, false, false}, Case{8, 0, false, false, true}}) {
        SCOPED_TRACE("game " + std::to_string(c.idGame) + ", plays " + std::to_string(c.plays));
        CardWorld cw(c.idGame, c.plays);
        ContentPnlGiochiScript& card = *cw.card;
        // Copied before the first frame, because the layout may move the trial button and the
        // checks need both starting places.
        const Vector3 playAt = card.btnGioca->localPosition, trialAt = card.btnProva->localPosition;
        cw.Start();
        // The midpoint is computed in all four cases, even when the trial button stays put.
        // Buttons at x 100 and 300 would give 200.
        EXPECT_FLOAT_EQ(card.posBtn00, (playAt.x + trialAt.x) * 0.5f);
        EXPECT_EQ(card.btnGioca->gameObject()->activeSelf(), c.playShown);
        EXPECT_EQ(card.btnProva->gameObject()->activeSelf(), c.trialShown);
        const Vector3 trialNow = card.btnProva->localPosition;
        if (c.trialCentred) {
            EXPECT_FLOAT_EQ(trialNow.x, card.posBtn00);
            // The centred button takes its height from the play button, not from its own earlier
            // place.
            EXPECT_FLOAT_EQ(trialNow.y, playAt.y);
            EXPECT_EQ(card.btnProva->gameObject()->GetComponent<Image>()->color, kGrey);
        } else {
            EXPECT_FLOAT_EQ(trialNow.x, trialAt.x);
        }

        // PlainText is the text left after markup is handled, so finding the tags still in it
        // shows they were not applied.
        EXPECT_EQ(card.txtTypeGame->PlainText(), "Corsa <i>robot</i>")
            << "the backend's name shows literally";
        EXPECT_EQ(card.txtTypeGame->font, "marvin");
        EXPECT_EQ(card.txtTypeGame->fontSize(), 70);
        EXPECT_EQ(card.txtGiocateDisponibili->text(), std::to_string(c.plays));
        EXPECT_EQ(card.txtGiocateDisponibili->font, "Roboto-Bold");
        EXPECT_EQ(card.txtGiocateDisponibili->fontSize(), 47);
        EXPECT_EQ(card.txtGioca->text(), "GIOCA");
        EXPECT_EQ(card.txtGioca->color, Color::FromBytes(238, 101, 4));
        EXPECT_EQ(card.txtProva->text(), "PROVA");
        EXPECT_EQ(card.txtProva->fontSize(), 47);
        // The label's colour follows the plays, not the button's visibility: game 6 with 2 plays
        // keeps white on a hidden button, game 1 with 0 plays turns grey on a visible one.
        const Color expected = c.plays > 0 ? Color::White() : kGrey;
        EXPECT_EQ(card.txtProva->color, expected);
        if (c.plays <= 0) {
            for (Text* t : {card.txtTypeGame, card.txtGiocateDisponibiliTxt, card.txtGiocateDisponibili})
                EXPECT_EQ(t->color, kGrey);
        }
        // The assertion stops the test before the next line reads through a null sprite.
        ASSERT_NE(card.imgBackground->sprite, nullptr);
        EXPECT_EQ(card.imgBackground->sprite->path, "assets/assetbundles/giochi/01_sfondo.png");
    }
}

TEST(GameCard, TrialLoadsTheNeutralImagesOfItsGameAndItsSceneWithoutAPlay) {
    struct Case {
        int idGame;
        const char* logo;
        const char* ad1;
        const char* ad2;
        const char* ad3;
    };
    // PathOf returns this word for the seeded marker, so an entry holding it means the trial must
    // leave that image slot alone.
    const char* kept = "prima";
    // Game 6 is absent because its trial fetches a question first and has its own test below.
    const Case cases[] = {
        {1, "assets/assetbundles/drone/spazio_neutro.png",
         "assets/assetbundles/gioco_giostra/spazio_no_sponsor.png",
         "assets/assetbundles/gioco_giostra/spazio_no_sponsor.png",
         "assets/assetbundles/gioco_giostra/spazio_no_sponsor.png"},
        {2, "assets/assetbundles/drone/spazio_neutro.png", "assets/assetbundles/tiro_arco/no_sponsor.png",
         kept, kept},
        {3, "assets/assetbundles/tiro_bersaglio/muro/spazio_neutro.png",
         "assets/assetbundles/tiro_bersaglio/texture/texture_bersaglio_neutra.png",
         "assets/assetbundles/tiro_bersaglio/muro/spazio_neutro.png", kept},
        {4, "assets/assetbundles/muro/no_sponsor.png", kept, kept, kept},
        {5, "assets/assetbundles/labirinto/no_sponsor.png", kept, kept, kept},
        {7, "assets/assetbundles/anello/no_sponsor.png",
         "assets/assetbundles/anello/prodotto/prodotto_logo_no_sponsor.png", kept, kept},
        {8, "assets/assetbundles/anello/no_sponsor.png", kept, kept, kept},
        {9, "assets/assetbundles/anello/no_sponsor.png",
         "assets/assetbundles/anello/prodotto/prodotto_logo_no_sponsor.png",
         "assets/assetbundles/anello/texture/texture_anello_emilia_romagna.jpg", kept},
        {10, "assets/assetbundles/candy/no_sponsor.png", kept, kept, kept},
        {11, "assets/assetbundles/snake/no_sponsor.png", kept, kept, kept},
        {12, "assets/assetbundles/affetta/no_sponsor.png", kept, kept, kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("game " + std::to_string(c.idGame));
        CardWorld cw(c.idGame, 1);
        cw.Start();
        // Seeding follows the first frame, so anything found changed later comes from the trial
        // start alone.
        SeedStore();
        // Without this, lines logged for an earlier game in the loop could satisfy or spoil the
        // log checks.
        LogSink::Clear();
        if (c.idGame == 8)
            cw.card->StartTrialPlay();  // its trial button is hidden; the start itself still knows the game
        else
            cw.card->buttonProva->Press();
        EXPECT_TRUE(S::isProva);
        EXPECT_EQ(S::idGiocata, 0);
        EXPECT_EQ(S::moltiplicatorePunti, 0);
        EXPECT_EQ(S::percentPoints, 70);
        EXPECT_EQ(PathOf(S::logo), c.logo);
        EXPECT_EQ(PathOf(S::advetising01), c.ad1);
        EXPECT_EQ(PathOf(S::advetising02), c.ad2);
        EXPECT_EQ(PathOf(S::advetising03), c.ad3);
        EXPECT_EQ(S::idSponsor, 3) << "a trial names no sponsor";
        // The scene index equals the game id, and the comparison with a one-element list also
        // rules out a second load.
        EXPECT_EQ(cw.w.home.scenes.loaded, std::vector<int>{c.idGame});
        EXPECT_TRUE(LogSink::Contains("IdGame: " + std::to_string(c.idGame)));
        EXPECT_EQ(LogSink::Contains("Cambiare path Corretto"), c.idGame >= 10);
        EXPECT_TRUE(cw.w.navigator.launches.empty()) << "no loading or tutorial panel";
    }
}

TEST(GameCard, TrialOfAGameOutsideTheSceneListShowsTheErrorPanelAndChangesNothing) {
    // The table above covers ids up to 12, so 0 and 13 sit just outside its two ends. The id must
    // be checked before anything is stored, since the seeded values have to survive.
    for (int idGame : {0, 13, -2, 40}) {
        SCOPED_TRACE("game " + std::to_string(idGame));
        CardWorld cw(idGame, 1);
        cw.Start();
        SeedStore();
        cw.card->buttonProva->Press();
        EXPECT_EQ(cw.w.navigator.errorPanels, 1);
        EXPECT_TRUE(cw.w.home.scenes.loaded.empty());
        EXPECT_FALSE(S::isProva);
        EXPECT_EQ(S::idGiocata, 99);
        EXPECT_EQ(S::logo, Sentinel());
        EXPECT_TRUE(LogSink::Contains("IdGame fuori dalla lista delle scene: " + std::to_string(idGame)));
    }
}

TEST(GameCard, QuizTrialFetchesTheDemoQuestionAndThenLoadsTheQuiz) {
    CardWorld cw(6, 1);
    // The answer is scripted before the start, so it is ready when the card sends its request.
    cw.w.home.Answer(
        "game/games/getQuizDemo", 200,
        R"({"id":1,"typeId":1,"imageUrl":"","description":"Domanda?","answer_1":"a","answer_2":"b",)"
        R"("answer_3":"c","success":2})");
    cw.Start();
    SeedStore();
    // Called directly because the trial button of game 6 is hidden.
    cw.card->StartTrialPlay();
    // No frame has run since the call, so the trial flag and play id are set at once, while the
    // scene load waits for the answer.
    EXPECT_TRUE(S::isProva);
    EXPECT_EQ(S::idGiocata, 0);
    EXPECT_EQ(S::logo, Sentinel()) << "the quiz has no neutral images";
    ASSERT_TRUE(giostra::test::RunFramesUntil([&] { return !cw.w.home.scenes.loaded.empty(); }));
    EXPECT_EQ(cw.w.home.scenes.loaded, std::vector<int>{6});
    EXPECT_EQ(cw.w.home.Sent("game/games/getQuizDemo").size(), 1u);
    EXPECT_EQ(S::question, "Domanda?");
}

TEST(GameCard, PlayStartsTheScoredLaunchWithTheCardsPendingRoll) {
    CardWorld cw(1, 2);
    ItemScript& item = *cw.item;
    item.idGiocataDaFare = 77;
    // Larger than 2147483647, the signed 32-bit maximum, so a seed squeezed into a signed int on
    // the way would not compare equal.
    item.seedGiocataDaFare = 4000000000;
    item.moltiplicatorePunti = 1.5;
    item.percentPoints = 80;
    item.logo = "assets/assetbundles/sponsor/logo.png";
    // The second advertising path stays empty, to show that its slot keeps the seeded image.
    item.advetising01 = "assets/assetbundles/sponsor/elemento1.png";
    item.idSponsor = 5;
    cw.Start();
    SeedStore();
    cw.card->buttonGioca->Press();

    EXPECT_TRUE(cw.w.navigator.loadingVisible);
    EXPECT_EQ(S::idGiocata, 77);
    EXPECT_EQ(S::playSeed, 4000000000) << "the pending play's seed, for a replayable game's record";
    EXPECT_EQ(S::moltiplicatorePunti, 1.5);
    EXPECT_EQ(S::percentPoints, 80);
    EXPECT_FALSE(S::isProva);
    EXPECT_EQ(PathOf(S::logo), "assets/assetbundles/sponsor/logo.png");
    EXPECT_EQ(PathOf(S::advetising01), "assets/assetbundles/sponsor/elemento1.png");
    EXPECT_EQ(PathOf(S::advetising02), "prima") << "an empty path loads nothing";
    EXPECT_TRUE(LogSink::Contains("Carico: assets/assetbundles/sponsor/logo.png"));
    EXPECT_EQ(S::idSponsor, 5);
    EXPECT_TRUE(LogSink::Contains("responseGameRollApi.sponsor.id: 5"));
    // The start also copies the card's values into the stored roll answer, with the multiplier
    // going into the game's points.
    EXPECT_EQ(cw.w.home.rdm->responseGameRollApi.userPlayed.id, 77);
    EXPECT_EQ(cw.w.home.rdm->responseGameRollApi.game.points, 1.5);
    // The launch hands the play to the game from the roll's answer: the card's play, not the last roll's.
    EXPECT_EQ(cw.w.home.rdm->responseGameRollApi.userPlayed.seed, 4000000000);
    EXPECT_EQ(cw.w.home.rdm->responseGameRollApi.game.percentPoints, 80);
    EXPECT_EQ(cw.w.navigator.launches, std::vector<bool>{false}) << "on to the game loading panel";
    // The card stops at the navigator step and loads no scene itself, unlike a trial.
    EXPECT_TRUE(cw.w.home.scenes.loaded.empty());
}

TEST(GameCard, PlayOfTheQuizOrTheWordGameFetchesItsContentInsteadOfSponsorImages) {
    struct Case {
        int idGame;
        const char* endpoint;
    };
    for (const Case c : {Case{6, "game/games/getQuiz"}, Case{8, "game/games/getParole"}}) {
        SCOPED_TRACE(c.endpoint);
        CardWorld cw(c.idGame, 1);
        cw.item->idGiocataDaFare = 31;
        // A valid sponsor image is supplied on purpose: the logo slot must stay untouched even
        // though there is something to load.
        cw.item->logo = "assets/assetbundles/sponsor/logo.png";
        // An empty object is enough, because the checks concern the request and the launch, not
        // the content.
        cw.w.home.Answer(c.endpoint, 200, "{}");
        cw.Start();
        SeedStore();
        cw.card->StartScoredPlay();
        EXPECT_EQ(S::logo, Sentinel());
        // The request goes out over later frames, and waiting for it also makes front() below
        // valid.
        ASSERT_TRUE(giostra::test::RunFramesUntil([&] { return !cw.w.home.Sent(c.endpoint).empty(); }));
        EXPECT_EQ(cw.w.home.Sent(c.endpoint).front().body, R"({"id":31})");
        EXPECT_EQ(cw.w.navigator.launches, std::vector<bool>{false});
    }
}
