// The content filler's rules: what each filling copies, what it keeps, and the shared list.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/ObjectStorageScript.h"
#include "hub/CanvasManagerHomeScript.h"
#include "hub/ScriptableObjectsManagerScript.h"
#include "tests/hub/HubWorld.h"

using hubtest::HubWorld;

namespace {
// Replaces the five per-game lists together, so index i means the same game in each of them and a
// shorter second call leaves no tail from the first. Name and powered-by text both get the game's
// name, and the plays left are id % 3: game 7 gets 1, game 3 gets 0, game 5 gets 2.
void SetGames(ReadDataManagerScript& r, const std::vector<std::pair<int, std::string>>& games) {
    r.idGioco_101PnlGiochi.clear();
    r.txtNomeGioco_101PnlGiochi.clear();
    r.txtPowerdBy_101PnlGiochi.clear();
    r.txtNumGiocateDisponibili_101PnlGiochi.clear();
    r.percentPoints.clear();
    for (const auto& [id, name] : games) {
        r.idGioco_101PnlGiochi.push_back(id);
        r.txtNomeGioco_101PnlGiochi.push_back(name);
        r.txtPowerdBy_101PnlGiochi.push_back(name);
        r.txtNumGiocateDisponibili_101PnlGiochi.push_back(id % 3);
        r.percentPoints.push_back(100);
    }
}
}  // namespace

TEST(ContentFiller, AGamesFillingWithFewerGamesKeepsTheExtraCards) {
    HubWorld hub(false);
    ScriptableObjectsManagerScript& f = *hub.filler;
    ReadDataManagerScript& r = *hub.rdm;
    r.txtBtnGioca_101PnlGiochi = "GIOCA";
    r.txtTitle_101PnlGiochi = "I giochi";
    // Three games write cards 0 to 2. The second call below hands over one game, so only card 0 is
    // written again and cards 1 and 2 must still show games 3 and 11.
    SetGames(r, {{7, "Bolle"}, {3, "Barattoli"}, {11, "Serpente"}});
    f.ModifySO_101PnlGiochi();
    EXPECT_EQ(f.title_101PnlGiochi->title, "I giochi");
    SetGames(r, {{5, "Labirinto"}});
    f.ModifySO_101PnlGiochi();
    EXPECT_EQ(f.item_101PnlGiochi[0]->idGame, 5);
    EXPECT_EQ(f.item_101PnlGiochi[0]->typeGame, "Labirinto");
    // 5 % 3 = 2 from SetGames. Game 7 had left 1 on this card, so the value proves the count was
    // rewritten along with the name.
    EXPECT_EQ(f.item_101PnlGiochi[0]->giocateDisponibili, 2);
    EXPECT_EQ(f.item_101PnlGiochi[1]->idGame, 3) << "kept from the first filling";
    EXPECT_EQ(f.item_101PnlGiochi[1]->typeGame, "Barattoli");
    EXPECT_EQ(f.item_101PnlGiochi[2]->poweredByPnlGiochi, "Serpente");
    EXPECT_EQ(f.item_101PnlGiochi[2]->txtGioca, "GIOCA");
    EXPECT_EQ(f.item_101PnlGiochi[3]->idGame, 0) << "never filled";

    // The cards are assets: a new hub load finds them as they were left.
    HubWorld again(false);
    EXPECT_EQ(again.filler->item_101PnlGiochi[1]->typeGame, "Barattoli");
}

TEST(ContentFiller, NineAssistanceQuestionsFillSevenEntries) {
    HubWorld hub(false);
    ReadDataManagerScript& r = *hub.rdm;
    r.txtTitolo_106PnlAssistenza = "Assistenza";
    r.txtBtn_106PnlAssistenza = "Scrivici";
    // Counting from 1 puts question n at index n - 1, so the last of the seven entries, index 6,
    // must hold question 7. Questions 8 and 9 are dropped: unlike the team ranking, this list does
    // not grow to fit its data.
    for (int i = 1; i <= 9; ++i) {
        r.txtTitle_106PnlAssistenza.push_back("Domanda " + std::to_string(i));
        r.txtDescription_106PnlAssistenza.push_back("Risposta " + std::to_string(i));
    }
    hub.filler->ModifySO_106PnlAssistenza();
    // The sizes are asserted, not just expected, because index 6 is read below and a shorter list
    // would be read past its end.
    ASSERT_EQ(hub.filler->txtTitle_106PnlAssistenza.size(), 7u);
    ASSERT_EQ(hub.filler->txtDescription_106PnlAssistenza.size(), 7u);
    EXPECT_EQ(hub.filler->txtTitle_106PnlAssistenza[6]->domanda, "Domanda 7");
    EXPECT_EQ(hub.filler->txtDescription_106PnlAssistenza[6]->descrizioneDomanda, "Risposta 7");
    EXPECT_EQ(hub.filler->title_106PnlAssistenza->titolo, "Assistenza");
    EXPECT_EQ(hub.filler->button_106PnlAssistenza->text(), "Scrivici");
}

// Runs the same filling with the first-access flag on and off, each time in a new hub. The home
// must take its new text in both passes, while the privacy, commitment, coupon and tutorial panels
// must take theirs only when the flag is on.
TEST(ContentFiller, AfterAPlayTheFirstAccessPanelsAreNotRefilled) {
    for (const bool firstTime : {true, false}) {
        SCOPED_TRACE(firstTime);
        HubWorld hub(false);
        // The start-up has to clear the flag first. The new texts are put in only after that and a
        // further 1.2 seconds, so that the filling being judged is the one started by hand below.
        hub.RunUntil([&] { return !ObjectStorageScript::isFirstTimePnlHome; });
        hub.Advance(1.2);
        ReadDataManagerScript& r = *hub.rdm;
        r.txtTitle_00PnlPrivacy = "Privacy nuova";
        r.txtTitle_011PnlImpegnoBrivo = "Impegno nuovo";
        r.txtTitle_02PnlCouponIntro = "Coupon nuovo";
        r.txtImage_100PnlTutorial[0] = "assets/assetbundles/tutorial/pagina1.png";
        r.txtNomeUtente_03PnlHome = "Bruno";
        // The flag is static and the wait above needs it to be false, so it can be set for this
        // pass only after that wait.
        ObjectStorageScript::isFirstTimePnlHome = firstTime;
        // No frame is advanced between this call and the checks, so the panels must already be
        // filled when StartTask returns.
        hub.nav->StartTask(hub.filler->LoadPanelAndShowPage());
        EXPECT_EQ(hub.filler->txtNomeUtente_03PnlHome->text(), "Bruno") << "the home is always refilled";
        // Comparing the match with firstTime covers both passes in one line: with true the title
        // must be the new one, with false it must be anything else.
        EXPECT_EQ(hub.filler->txtTitle_00PnlPrivacy->title == "Privacy nuova", firstTime);
        EXPECT_EQ(hub.nav->txtTitoloImpegnoBrivo->text() == "Impegno nuovo", firstTime);
        EXPECT_EQ(hub.filler->txtTitle_02PnlCouponIntro->title == "Coupon nuovo", firstTime);
        EXPECT_EQ(hub.filler->txtImage_100PnlTutorial[0]->title == "assets/assetbundles/tutorial/pagina1.png",
                  firstTime);
    }
}

TEST(ContentFiller, CreateScriptableObjectRefillsEveryListFromTheSameFreshItems) {
    HubWorld hub(false);
    ScriptableObjectsManagerScript& f = *hub.filler;
    // Adds one entry to the empty-state list, which makes two with the slot it already had. The
    // cut back to one slot, checked further down, relies on this.
    f.AddItemsTemp(f.invT00_PnlLeTueGiocate, "Nessuna giocata");
    ASSERT_EQ(f.invT00_PnlLeTueGiocate->containerSO.size(), 2u);
    EXPECT_EQ(f.itemsTemp[0]->title, "Nessuna giocata");
    // Builds three new items, puts them in the five lists below and trims the empty-state list.
    f.CreateScriptableObject(3);
    ASSERT_EQ(f.myItemsList.size(), 3u);
    for (InventoryObjectsSOScript* list :
         {f.invT02_PnlLeTueGiocate, f.invT1071_PnlClassificaSquadre, f.invT1072_PnlClassificaPersonale,
          f.invT105_PnlContenutiSpeciali, f.invT106_PnlAssistenza}) {
        ASSERT_EQ(list->containerSO.size(), 3u);
        // This compares pointers, so the lists must share the very items of myItemsList. Equal
        // copies would fail.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(list->containerSO[i].item, f.myItemsList[i]);
    }
    EXPECT_EQ(f.invT00_PnlLeTueGiocate->containerSO.size(), 1u)
        << "the empty state keeps only its first slot";
    // A smaller count after a larger one shows that refilling replaces the contents: the list ends
    // with 1 item, not 3 + 1 = 4.
    f.CreateScriptableObject(1);
    EXPECT_EQ(f.invT106_PnlAssistenza->containerSO.size(), 1u);
    EXPECT_NE(f.invT106_PnlAssistenza->containerSO[0].item, nullptr);

    // With one list unset, the filling must log the error and carry on. The count of 2 differs
    // from the 1 left by the previous call, so a list that was not refilled would show.
    f.invT106_PnlAssistenza = nullptr;
    f.CreateScriptableObject(2);
    EXPECT_TRUE(LogSink::Contains(
        "L'inventario o la lista degli oggetti è null. Assicurati di assegnare i riferimenti corretti."));
    EXPECT_EQ(f.invT02_PnlLeTueGiocate->containerSO.size(), 2u) << "the other lists are still refilled";
    f.AddItemsTemp(nullptr, "niente");  // nothing to fill
}

TEST(ContentFiller, HomeFillingShowsThePendingBadgeAndTheFlagsFromTheBundle) {
    HubWorld hub(false);
    ScriptableObjectsManagerScript& f = *hub.filler;
    ReadDataManagerScript& r = *hub.rdm;
    // A reference into the shared sign-in answer, so each change made through it is what the next
    // home filling reads.
    auto& signIn = *ObjectStorageScript::responseUsersAuthApi;
    r.numeroGiocatePending_03PnlHome = "2";
    r.imgBandiere_03PnlHome = "assets/assetbundles/sponsor/logo.png";
    signIn.userGame.numPending = 2;
    f.ModifySO_03PnlHome();
    EXPECT_TRUE(f.numeroGiocatePending->activeSelf());
    EXPECT_EQ(f.numeroGiocatePending_03PnlHome->text(), "2");
    ASSERT_TRUE(f.imgbandiere_03PnlHome->gameObject()->activeSelf());
    ASSERT_NE(f.imgbandiere_03PnlHome->sprite, nullptr);
    // The loaded sprite is also kept in the temporary field, and both must point to the same
    // object.
    EXPECT_EQ(f.spriteBandiereTemp_03PnlHome, f.imgbandiere_03PnlHome->sprite);

    // The second filling reverses both inputs: no pending plays, and an image path that cannot be
    // found. The flags react by hiding, but the badge switched on by the first filling stays on.
    signIn.userGame.numPending = 0;
    r.imgBandiere_03PnlHome = "assets/assetbundles/manca.png";
    f.ModifySO_03PnlHome();
    EXPECT_TRUE(f.numeroGiocatePending->activeSelf()) << "the home filling never hides the badge";
    EXPECT_FALSE(f.imgbandiere_03PnlHome->gameObject()->activeSelf())
        << "no such image: the flags stay hidden";

    // Team-change texts only when the sign-in says the team changed.
    r.txtCambioSquadra_03PnlHome = "Sei passato alla squadra Lazio";
    // The text is already there for this filling and does not change before the next one. Only
    // isNewTeam differs between the two, so it alone decides whether the text is shown.
    f.ModifySO_03PnlHome();
    EXPECT_EQ(f.txtCambioSquadra_03PnlHome->text(), "");
    signIn.userGame.isNewTeam = true;
    f.ModifySO_03PnlHome();
    EXPECT_EQ(f.txtCambioSquadra_03PnlHome->text(), "Sei passato alla squadra Lazio");
}

TEST(ContentFiller, RankingsCreditsAndCommitmentFillings) {
    HubWorld hub(false);
    ScriptableObjectsManagerScript& f = *hub.filler;
    ReadDataManagerScript& r = *hub.rdm;
    r.txtNomeGiocatore_1072PnlClassificaPersonale = {"Luca", "", "Sara"};
    r.order_1072PnlClassificaPersonale = {"1", "2", "3"};
    r.txtPuntiOttenuti_1072PnlClassificaPersonale = {"900", "800", "700"};
    // A marker in the row whose name is empty. If the filling wrote the empty name instead of
    // skipping the row, the marker would be gone.
    f.item_1072PnlClassificaPersonale[1]->inizialiNomeClassificaP = "prima";
    f.ModifySO_1072PnlClassificaPersonale();
    EXPECT_EQ(f.item_1072PnlClassificaPersonale[0]->inizialiNomeClassificaP, "Luca");
    EXPECT_EQ(f.item_1072PnlClassificaPersonale[1]->inizialiNomeClassificaP, "prima")
        << "a row without a name is skipped";
    EXPECT_EQ(f.item_1072PnlClassificaPersonale[2]->puntiTotaliClassificaP, "700");

    // Taken before the filling, because the filling makes the list longer. The loop below runs up
    // to and including this number, which gives one team more than there are rows: with four rows,
    // five teams.
    const size_t configured = f.item_1071PnlClassificaSquadre.size();
    for (size_t i = 0; i <= configured; ++i) {
        r.txtNomeRegione_1071PnlClassificaSquadre.push_back("Squadra " + std::to_string(i));
        r.order_1071PnlClassificaSquadre.push_back(std::to_string(i + 1));
        r.puntiTotaliRegione_1071PnlClassificaSquadre.push_back("10");
    }
    f.ModifySO_1071PnlClassificaSquadre();
    ASSERT_EQ(f.item_1071PnlClassificaSquadre.size(), configured + 1)
        << "more teams than rows: rows are added";
    // Index configured is the added row. Positions were stored as i + 1, so it must carry
    // configured + 1, which shows that the new row is filled as well as created.
    EXPECT_EQ(f.item_1071PnlClassificaSquadre[configured]->posizioneRegioneClassificaS,
              std::to_string(configured + 1));

    r.puntiMargheriteVerdi_103PnlPuntiMargheriteVerdi = "12";
    r.abstractMargheriteVerdi_103PnlPuntiMargheriteVerdi = "più margherite, più città verdi";
    f.ModifySO_103PnlPuntiMargheriteVerdi();
    EXPECT_EQ(hub.nav->txtPuntiPuntiMargheriteVerdi->text(), "12 PT.");
    // The accented letters must be raised too, ù to Ù and à to À, so an upper-casing that handles
    // only ASCII would fail here.
    EXPECT_EQ(hub.nav->txtSottotitoloPuntiMargheriteVerdi->text(), "PIÙ MARGHERITE, PIÙ CITTÀ VERDI");

    // Clears the sprites first, so a sprite found after the filling can only have been put there
    // by it.
    hub.nav->imageImpegnoBrivo->sprite = f.imgbandiere_03PnlHome->sprite = nullptr;
    r.image_011PnlImpegnoBrivo = "assets/assetbundles/sponsor/url2.png";
    f.ModifySO_011PnlImpegnoBrivo();
    EXPECT_NE(hub.nav->imageImpegnoBrivo->sprite, nullptr);
    EXPECT_TRUE(LogSink::Contains("image_011PnlImpegnoBrivo di ModifySO_011PnlImpegnoBrivo"));
    // The sprite from the previous filling is still in place here, so the check shows that a
    // failed load clears the old image instead of leaving it up.
    r.image_011PnlImpegnoBrivo = "assets/assetbundles/manca.png";
    f.ModifySO_011PnlImpegnoBrivo();
    EXPECT_EQ(hub.nav->imageImpegnoBrivo->sprite, nullptr) << "a missing image shows no image";
}
