// The list builder: what it clears, the order and placement of the rows, what each row kind is
// handed, and the rankings (podium, team backgrounds, the signed-in user's marked row).
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/ContentPnlClassificaScript.h"
#include "hub/ContentPnlContenutiSpecialiScript.h"
#include "hub/ContentRowTemplates.h"
#include "hub/ContentTextImageScript.h"
#include "hub/PnlContenutoSpecialeScript.h"
#include "tests/hub/lists/ListsWorld.h"

using namespace lists_test;

namespace {

// Fills the display's list slots with a template and items each, calls CreateDisplay and reads the
// built rows back from the column's children. The rows exist as soon as that call returns, but the
// ranking tests run two frames before they read what the rows show. The display keeps the
// addresses of the lists, so each list must stay alive and in place while the display uses it.
// Rankings also need a flag that selects the personal or the team treatment, set before the build.
// Images are told apart by identity, using small marker sprites.
const bool kListDisplayTestsReset = (giostra::test::RegisterClientTestResets(), true);

std::shared_ptr<ItemScript> Item(std::string title = {}) {
    auto item = std::make_shared<ItemScript>();
    item->title = std::move(title);
    return item;
}

/// A plain row named `name` (a row component and nothing else).
Template PlainRow(std::string name) {
    // The name is captured by value because the returned builder runs later, after this function's
    // argument is gone.
    return [name](Scene& s, GameObject* parent) {
        GameObject* row = s.CreateObject(name, parent);
        row->UseTransform<RectTransform>();
        // This component is what makes the object a row: Rows finds children by it, and the
        // display's clearing depends on its presence.
        row->AddComponent<InventoryRowScript>();
        return row;
    };
}

// Each call makes a new sprite, so a test must keep the returned reference and compare with that,
// not with a second marker of the same name.
SpriteRef Marker(const std::string& name) {
    return MakeUiSprite(std::make_shared<giostra::Texture>(1, 1, std::vector<std::uint8_t>(4, 255), name),
                        name);
}

// A missing label gives a text of its own, so it fails a comparison with "" instead of passing as
// an empty label or crashing.
std::string Text_(Text* text) {
    return text ? text->text() : "<none>";
}

/// The item lists of a personal ranking (they outlive the rows built from them).
struct RankingLists {
    // The caller owns both lists because the display still points at them after PersonalRanking
    // returns.
    InventoryObjectsSOScript rows, podium;
};

/// A personal ranking of `items` built with the podium and `row` templates; the rows after a frame.
std::vector<ContentPnlClassificaScript*> PersonalRanking(
    ListsWorld& w, InventoryObjectsDisplayScript* display, RankingLists& lists, Template row,
    const std::vector<std::shared_ptr<ItemScript>>& items) {
    // These names refer to the caller's two lists, so the assignments below fill them in place and
    // the addresses handed to the display stay valid.
    auto& [rows, podium] = lists;
    rows = List(w.MakeTemplate(std::move(row)), items);
    // The podium list brings a template but no items. Its users come from the first entries of the
    // main list.
    podium = List(w.MakeTemplate(content_rows::PodiumRow), {});
    display->invT05_PnlClassifica = &rows;
    display->invT051_PnlClassificaPPrimi3Posti = &podium;
    // Set before the build, since CreateDisplay decides there whether the first three users share
    // a podium row.
    display->isPnlClassificaPersonale = true;
    display->CreateDisplay();
    ListsWorld::Frames(2);
    return Rows<ContentPnlClassificaScript>(display);
}

}  // namespace

TEST(ListDisplay, ClearsOnlyContainersHoldingRowsAndKeepsTheLoadingBar) {
    ListsWorld w;
    InventoryObjectsDisplayScript* display = w.Display();
    GameObject* column = display->gameObject();
    // The decoration is added before any row exists. The first build leaves it alone, but the
    // second finds rows in the column and then clears it along with them.
    w.scene->CreateObject("Decorazione", column);
    InventoryObjectsSOScript rows = List(w.MakeTemplate(PlainRow("riga")), {Item(), Item()});
    display->invT02_PnlLeTueGiocate = &rows;

    display->CreateDisplay();
    ListsWorld::Frames(1);
    EXPECT_NE(column->FindDeep("Decorazione"), nullptr) << "children without a row component are not cleared";
    EXPECT_EQ(Rows<InventoryRowScript>(display).size(), 2u);

    // Added after the first build, so it stands beside real rows when the second build clears the
    // column.
    w.scene->CreateObject("ImgLoadingBarBG", column);
    display->CreateDisplay();
    // A frame lets the queued destruction finish before the column is searched again.
    ListsWorld::Frames(1);
    EXPECT_EQ(Rows<InventoryRowScript>(display).size(), 2u) << "the old rows went, two new ones came";
    EXPECT_EQ(column->FindDeep("Decorazione"), nullptr);
    EXPECT_NE(column->FindDeep("ImgLoadingBarBG"), nullptr)
        << "the loading bar's background is never destroyed";
}

TEST(ListDisplay, BuildsTheListsInOrderAtTheDisplaysPositionWithTheirItems) {
    ListsWorld w;
    InventoryObjectsDisplayScript* display = w.Display();
    // A position other than the origin, so the placement check below cannot pass merely because
    // everything is zero.
    RectTransform::Of(display->gameObject())->SetAnchoredPosition({30, 40});
    auto first = Item("a");
    InventoryObjectsSOScript lists[8];
    // The slots are listed in the reverse of the expected order, so the order found must come from
    // the display and not from the order of assignment.
    InventoryObjectsSOScript** slots[8] = {&display->invT06_PnlTutorial,
                                           &display->invT05_PnlClassifica,
                                           &display->invT04_PnlAssistenzaDomanda,
                                           &display->invT041_PnlAssistenzaTitolo,
                                           &display->invT03_PnlContenutiSpeciali,
                                           &display->invT02_PnlLeTueGiocate,
                                           &display->invT01_PnlGiochi,
                                           &display->invT00_TextImage};
    const char* names[8] = {"t06", "t05", "t04", "t041", "t03", "t02", "t01", "t00"};
    for (int i = 0; i < 8; ++i) {
        // Index 7 is the invT00 list, which is built first, so the known item must turn up in the
        // front row.
        lists[i] = List(w.MakeTemplate(PlainRow(names[i])), {i == 7 ? first : Item()});
        *slots[i] = &lists[i];
    }
    display->CreateDisplay();
    // Read with no frame in between: the rows are already children of the column when
    // CreateDisplay returns.
    std::vector<std::string> order;
    for (auto* row : Rows<InventoryRowScript>(display)) order.push_back(row->gameObject()->name);
    // The invT041 row comes before the invT04 row, so the order is not simply that of the numbers.
    EXPECT_EQ(order, (std::vector<std::string>{"t00", "t01", "t02", "t03", "t041", "t04", "t05", "t06"}));

    InventoryRowScript* row = Rows<InventoryRowScript>(display).front();
    EXPECT_EQ(row->itemTemp, first);
    // The row points at the very list it was built from, not at a copy.
    EXPECT_EQ(row->typeInventory, &lists[7]);
    EXPECT_EQ(row->inventoryParent, display->gameObject());
    const Vector3 world = display->transform().position();
    EXPECT_EQ(row->transform().localPosition, world) << "its local position is the display's world position";
}

TEST(ListDisplay, HandsEachRowKindItsReferences) {
    ListsWorld w;
    InventoryObjectsDisplayScript* display = w.Display();
    GameObject* loadingPanel = w.scene->CreateObject("pnlCaricamentoGioco", w.canvas);
    PnlContenutoSpecialeScript* detail =
        w.scene->CreateObject("pnlContenutoSpeciale", w.canvas)->AddComponent<PnlContenutoSpecialeScript>();
    display->pnlCaricamentoGioco = loadingPanel;
    display->pnlContenutoSpeciale = detail;
    // The text blocks and the tutorial use the same row template, so any difference in their
    // references comes from the slot they were placed in.
    InventoryObjectsSOScript blocks = List(w.MakeTemplate(content_rows::TextImageRow), {Item("x")});
    InventoryObjectsSOScript tutorial = List(w.MakeTemplate(content_rows::TextImageRow), {Item("y")});
    InventoryObjectsSOScript games = List(w.MakeTemplate(content_rows::GameCardRow), {Item()});
    InventoryObjectsSOScript specials = List(w.MakeTemplate(content_rows::SpecialContentCard), {Item()});
    display->invT00_TextImage = &blocks;
    display->invT06_PnlTutorial = &tutorial;
    display->invT01_PnlGiochi = &games;
    display->invT03_PnlContenutiSpeciali = &specials;
    display->CreateDisplay();

    const auto texts = Rows<ContentTextImageScript>(display);
    // The size is asserted before indexing. The invT00 row is built before the invT06 row, so
    // index 0 is the block and index 1 the tutorial page.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->pnlCaricamentoGioco, loadingPanel);
    EXPECT_EQ(texts[0]->readDataManager, w.home.rdm);
    EXPECT_EQ(texts[1]->pnlCaricamentoGioco, nullptr) << "tutorial pages get only their item";
    EXPECT_EQ(texts[1]->readDataManager, nullptr);
    // Using at() turns a missing card into an exception instead of undefined behaviour.
    auto* card = Rows<ContentPnlGiochiScript>(display).at(0);
    EXPECT_EQ(card->sceneManager, &w.home.scenes);
    EXPECT_EQ(card->readDataManager, w.home.rdm);
    EXPECT_EQ(card->canvasManagerHome, &w.navigator);
    auto* special = Rows<ContentPnlContenutiSpecialiScript>(display).at(0);
    EXPECT_EQ(special->pnlContenutoSpeciale, detail);
    EXPECT_EQ(special->readDataManager, w.home.rdm);
}

// ---------------------------------------------------------------- personal ranking

TEST(PersonalRanking, ThePodiumShowsEveryPlaceThatHasAUserAndOneRowFollowsPerLaterUser) {
    struct Case {
        int users;
        int laterRows;
    };
    // No users build no row at all, not even an empty podium. One to three users give the podium
    // alone, and five give the podium plus rows for the fourth and fifth.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 0}, Case{3, 0}, Case{5, 2}}) {
        SCOPED_TRACE("users " + std::to_string(c.users));
        ListsWorld w;
        InventoryObjectsDisplayScript* display = w.Display();
        std::vector<std::shared_ptr<ItemScript>> items;
        for (int i = 0; i < c.users; ++i) {
            auto item = Item();
            // Already in capitals, so the comparison below holds whether or not the label
            // upper-cases it.
            item->inizialiNomeClassificaP = "NOME" + std::to_string(i + 1);
            item->puntiTotaliClassificaP = std::to_string(100 - i);
            // Each user has a picture, so a place without one on the podium can only mean that
            // nobody holds it.
            item->immagineClassificaP = "assets/assetbundles/squadre/nord.png";
            items.push_back(item);
        }
        RankingLists lists;
        const auto built = PersonalRanking(w, display, lists, content_rows::PersonalRankingRow, items);
        if (c.users == 0) {
            EXPECT_TRUE(built.empty());
            EXPECT_EQ(display->contentTemp, nullptr);
            continue;
        }
        // The podium counts as one row: five users give 1 + 2 = 3. The assertion also protects the
        // access to built[0].
        ASSERT_EQ(built.size(), 1u + c.laterRows);
        ContentPnlClassificaScript* top = built[0];
        // The display's reference stays on the podium even after later rows have been built.
        EXPECT_EQ(top->gameObject(), display->contentTemp);
        EXPECT_TRUE(top->isClassificaPersonalePrimi3Posti);
        // The zero-based index of the last place held: 0 for one user, 1 for two, and 2 for three
        // or five.
        EXPECT_EQ(top->numberPositionUser, std::min(c.users, 3) - 1);
        Text* names[3] = {top->txtNomeUtenteClassificaP_1Posto, top->txtNomeUtenteClassificaP_2Posto,
                          top->txtNomeUtenteClassificaP_3Posto};
        Text* points[3] = {top->txtPuntiTotaliClassificaP_1Posto, top->txtPuntiTotaliClassificaP_2Posto,
                           top->txtPuntiTotaliClassificaP_3Posto};
        Image* images[3] = {top->immagineSquadraClassificaP_1Posto, top->immagineSquadraClassificaP_2Posto,
                            top->immagineSquadraClassificaP_3Posto};
        for (int place = 0; place < 3; ++place) {
            SCOPED_TRACE("place " + std::to_string(place + 1));
            // With two users, places 0 and 1 are held, while place 2 must show empty texts and a
            // switched-off image without a sprite.
            const bool held = place < c.users;
            EXPECT_EQ(Text_(names[place]), held ? "NOME" + std::to_string(place + 1) : "");
            EXPECT_EQ(Text_(points[place]), held ? std::to_string(100 - place) : "");
            EXPECT_EQ(images[place]->gameObject()->activeSelf(), held);
            EXPECT_EQ(images[place]->sprite != nullptr, held);
        }
        for (int k = 0; k < c.laterRows; ++k)
            EXPECT_FALSE(built[1 + k]->isClassificaPersonalePrimi3Posti)
                << "from the fourth user on: ordinary rows";
    }
}

TEST(PersonalRanking, ShowsTheListBuildersLinesAndMarksTheSignedInUsersRowFromTheFourthOn) {
    ListsWorld w;  // signed in as user 41
    // User 41 is listed at places 1 and 5 to separate the podium from the marked rows. Points are
    // strings, so "1.500" must reach the label with its separator unchanged.
    auto parsed = giostra::FromJson<GameGetUsersRankingApiResponse>(R"({"ranking":[
        {"order":"1","user":{"id":41,"name":"Anna","points":"1.500"},"team":{"url3":"assets/assetbundles/squadre/nord.png"}},
        {"order":"2","user":{"id":7,"name":"Bruno","points":"1.200"},"team":{"url3":""}},
        {"order":"3","user":{"id":8,"name":"Carla","points":"900"},"team":{"url3":""}},
        {"order":"4","user":{"id":9,"name":"Dario","points":"850"},"team":{"url3":""}},
        {"order":"5","user":{"id":41,"name":"Anna","points":"800"},"team":{"url3":""}},
        {"order":"6","user":{"id":10,"name":"Elisa","points":"10"},"team":{"url3":""}}]})");
    // The error is read only when the assertion fails, so a successful parse never touches it.
    ASSERT_TRUE(parsed.Ok()) << parsed.error->Describe();
    // The answer must be stored before the next call, which builds the item list from it.
    w.home.rdm->responseGameGetUsersRankingApi = parsed.value;
    w.home.rdm->CreateScriptableObjectListClassificaUtenti();

    const SpriteRef plain = Marker("riga"), mine = Marker("mia");
    // Wraps the real row builder to plant two known sprites before the row's first frame. The
    // sprites are captured by reference, so they must outlive the build.
    Template personal = [&](Scene& s, GameObject* p) {
        GameObject* row = content_rows::PersonalRankingRow(s, p);
        auto* r = row->GetComponent<ContentPnlClassificaScript>();
        r->imgBackgroundClassificaP->sprite = plain;
        r->spriteBackgroundClassificaP = {mine};
        return row;
    };
    InventoryObjectsDisplayScript* display = w.Display();
    RankingLists lists;
    // The items come from the home world's filler, where the list builder above has put them, so
    // the test covers the way from the parsed answer to the label.
    const auto built = PersonalRanking(w, display, lists, personal, w.home.filler.myItemsList);
    ASSERT_EQ(built.size(), 4u);
    // The font tag is in capitals too, so the upper-casing covers the whole string and not just
    // the name.
    EXPECT_EQ(Text_(built[0]->txtNomeUtenteClassificaP_1Posto), "<FONT=\"ROBOTO-BOLD SDF\">ANNA</FONT>");
    EXPECT_EQ(Text_(built[0]->txtPuntiTotaliClassificaP_1Posto), "1.500");
    EXPECT_NE(built[0]->immagineSquadraClassificaP_1Posto->sprite, nullptr);
    EXPECT_EQ(Text_(built[0]->txtNomeUtenteClassificaP_3Posto), "<FONT=\"ROBOTO-BOLD SDF\">CARLA</FONT>");
    // From the fourth user on, place and name share the position label, separated by two spaces,
    // and the name label stays empty.
    EXPECT_EQ(Text_(built[1]->txtPosizioneClassificaP), "4  <FONT=\"ROBOTO-BOLD SDF\">DARIO</FONT>");
    EXPECT_EQ(Text_(built[1]->txtNomeUtenteClassificaP), "");
    EXPECT_EQ(Text_(built[1]->txtPuntiTotaliClassificaP), "850");
    // The tag is gone from the plain text, so here it is applied as markup and not displayed.
    EXPECT_EQ(built[1]->txtPosizioneClassificaP->PlainText(), "4  DARIO");

    // User 41 holds places 1 and 5: only the row of the fifth place is marked.
    EXPECT_EQ(built[1]->imgBackgroundClassificaP->sprite, plain);
    // With the podium at index 0, place p from the fourth on is at index p - 3, so the fifth place
    // is index 2.
    EXPECT_EQ(built[2]->imgBackgroundClassificaP->sprite, mine);
    EXPECT_EQ(built[3]->imgBackgroundClassificaP->sprite, plain);
}

// ---------------------------------------------------------------- team ranking

TEST(TeamRanking, TopThreeGetTheirBackgroundsAndLaterRowsTheirPosition) {
    ListsWorld w;
    InventoryObjectsDisplayScript* display = w.Display();
    // One background for each of the first three places, and a fourth shared by the rows after
    // them.
    const std::vector<SpriteRef> backgrounds = {Marker("oro"), Marker("argento"), Marker("bronzo"),
                                                Marker("riga")};
    Template team = [&](Scene& s, GameObject* p) {
        GameObject* row = content_rows::TeamRankingRow(s, p);
        row->GetComponent<ContentPnlClassificaScript>()->spriteBackground = backgrounds;
        return row;
    };
    std::vector<std::shared_ptr<ItemScript>> items;
    // The second name combines an accent with markup, to test upper-casing and literal display
    // together.
    const char* names[5] = {"Nord", "città <b>alta</b>", "Sud", "Est", "Ovest"};
    for (int i = 0; i < 5; ++i) {
        auto item = Item();
        item->regioneClassificaS = names[i];
        item->posizioneRegioneClassificaS = std::to_string(i + 1);
        item->handleClassificaS = 0.2f * static_cast<float>(i);
        // An empty path must leave the image without a sprite, so just the first row is expected
        // to have one.
        item->immagineSquadraS = i == 0 ? "assets/assetbundles/squadre/nord.png" : "";
        items.push_back(item);
    }
    InventoryObjectsSOScript rows = List(w.MakeTemplate(team), items);
    display->invT05_PnlClassifica = &rows;
    // The podium slot is left unset: in a team ranking each team has a row of its own, the first
    // three included.
    display->isPnlClassificaSquadre = true;
    display->CreateDisplay();
    ListsWorld::Frames(2);

    const auto built = Rows<ContentPnlClassificaScript>(display);
    ASSERT_EQ(built.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_TRUE(built[i]->isClassificaSquadre);
        // The index is capped at 3, so rows 3 and 4 both take the last background.
        EXPECT_EQ(built[i]->imgBackground->sprite, backgrounds[std::min(i, 3)]);
        // The position label is hidden for the first three rows, but its text is still written, as
        // the next check shows.
        EXPECT_EQ(built[i]->txtPosizioneRegioneClassificaS->gameObject()->activeSelf(), i >= 3);
        EXPECT_EQ(built[i]->txtPosizioneRegioneClassificaS->text(), std::to_string(i + 1));
        EXPECT_FLOAT_EQ(built[i]->handleClassificaS->fillAmount(), 0.2f * static_cast<float>(i));
        EXPECT_EQ(built[i]->immagineSquadraS->sprite != nullptr, i == 0);
        // Rows after the third keep 0, the same value as the first place, so this number alone
        // does not identify the leader.
        EXPECT_EQ(built[i]->numberPositionUser, i < 3 ? i : 0);
    }
    EXPECT_EQ(built[0]->txtRegioneClassificaS->text(), "NORD");
    // The tags are upper-cased and still present in the plain text, so they are displayed and not
    // applied. Turning à into À needs upper-casing that goes beyond ASCII.
    EXPECT_EQ(built[1]->txtRegioneClassificaS->PlainText(), "CITTÀ <B>ALTA</B>")
        << "a backend name shows literally, upper-cased, accents included";
}
