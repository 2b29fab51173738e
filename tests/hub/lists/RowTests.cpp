// The other rows: your-plays days, FAQ entries, special content cards and detail elements,
// text-and-image blocks (including the game loading panel's big and small layouts), and the size
// fits that give the rows their heights.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/assets/DataFolders.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "hub/ContentLeTueGiocateScript.h"
#include "hub/ContentPnlAssistenzaScript.h"
#include "hub/ContentPnlContenutiSpecialiScript.h"
#include "hub/ContentPnlContenutoSpecialeScript.h"
#include "hub/ContentRowTemplates.h"
#include "hub/ContentTextImageScript.h"
#include "hub/PnlContenutoSpecialeScript.h"
#include "hub/RowText.h"
#include "tests/hub/lists/ListsWorld.h"

using namespace lists_test;

namespace {

// The comma expression calls RegisterClientTestResets while this file's globals are initialised
// and then leaves true in the constant. Globals of one file are initialised in order, so the call
// comes before the test cases below register themselves.
const bool kRowTestsReset = (giostra::test::RegisterClientTestResets(), true);

// Builds the row and gives it its item before a frame has run. That order matters: the row reads
// itemTemp in its Start, which the caller triggers afterwards with Frames(1). The built object
// must carry a Row component, since the result of GetComponent is used without a null check.
template <typename Row>
Row* MakeRow(ListsWorld& w, GameObject* (*build)(Scene&, GameObject*), std::shared_ptr<ItemScript> item) {
    auto* row = w.Make(build)->GetComponent<Row>();
    row->itemTemp = std::move(item);
    return row;
}

// FaqRow takes a third argument that the two-parameter function pointer of MakeRow cannot carry,
// so this wrapper fixes it to false for a question with its answer.
GameObject* FaqEntry(Scene& s, GameObject* p) {
    return content_rows::FaqRow(s, p, false);
}
// The same adapter with true, which yields the heading row styled through txtTitolo.
GameObject* FaqTitle(Scene& s, GameObject* p) {
    return content_rows::FaqRow(s, p, true);
}

// Measures the rectangle of the object that owns the component, so a row, a label and an image can
// be compared with the same call.
float Height(const Component* c) {
    return RectTransform::Of(c->gameObject())->height();
}

}  // namespace

// ---------------------------------------------------------------- your plays

TEST(PlaysDay, WritesTheDateTheEntriesAndAPointsLinePerEntry) {
    // The two lists run in parallel: the points at an index belong to the entry at that index. The
    // middle pair is the awkward one, a name that contains markup and a points string that is
    // empty.
    ListsWorld w;
    auto item = std::make_shared<ItemScript>();
    item->data = "12 marzo";
    item->listaDettagliGiocate = std::make_unique<std::vector<std::string>>(
        std::vector<std::string>{"Corsa", "COUPON <b>sconto</b> 5%", "Quiz"});
    item->listaDettagliGiocatePunti =
        std::make_unique<std::vector<std::string>>(std::vector<std::string>{"120", "", "1.250"});
    auto* row = MakeRow<ContentLeTueGiocateScript>(w, content_rows::PlaysDayRow, item);
    // One frame is enough for Start to write the texts; the timed size fit is not needed here.
    ListsWorld::Frames(1);

    EXPECT_EQ(row->txtData->text(), "12 marzo");
    EXPECT_EQ(row->txtData->font, "Roboto-Regular");
    EXPECT_EQ(row->txtData->fontSize(), 55);
    // Each entry becomes a bullet, its name inside an indent tag and a line break, with one margin
    // tag around the whole list. The coupon's name passes through row_text::Literal, so its own
    // tags are shown instead of obeyed, while the tags added by the row still take effect.
    EXPECT_EQ(row->txtListaDettagliGiocate->text(),
              "<margin-left=0.5em>•<indent=1em>Corsa</indent>\n•<indent=1em>" +
                  row_text::Literal("COUPON <b>sconto</b> 5%") +
                  "</indent>\n•<indent=1em>Quiz</indent>\n</margin>");
    // PlainText drops the layout tags but must keep the coupon's b tags as characters, which is
    // why the bullet stands directly before COUPON here.
    EXPECT_NE(row->txtListaDettagliGiocate->PlainText().find("•COUPON <b>sconto</b> 5%\n"), std::string::npos)
        << "a coupon's name shows as the backend wrote it";
    // "120" gives "120 PT." and a line break, the empty string gives only the line break, and
    // "1.250" gives "1.250 PT.". Without the blank line, the third entry's points would move up
    // beside the coupon.
    EXPECT_EQ(row->txtListaDettagliGiocatePunti->text(),
              "<margin-right=0.5em>120 PT.\n\n1.250 PT.\n</margin>")
        << "an entry without points keeps an empty line";
    // The logged text is the list's name followed directly by its size, here 3.
    EXPECT_TRUE(LogSink::Contains("listaDettagliGiocate3"));
    EXPECT_TRUE(LogSink::Contains("listaDettagliGiocatePunti3"));
}

TEST(PlaysDay, AnEmptyStateDayWritesOnlyWhatItHas) {
    // Both list pointers stay null in this case, which differs from a list that exists and holds
    // nothing.
    ListsWorld w;
    auto item = std::make_shared<ItemScript>();  // no entries: the lists were never made
    item->data = "Oggi";
    auto* row = MakeRow<ContentLeTueGiocateScript>(w, content_rows::PlaysDayRow, item);
    // The label is filled before Start on purpose. If the row wrote an empty string for a missing
    // list, "resta" would vanish; its survival shows that the write was skipped.
    row->txtListaDettagliGiocate->SetText("resta");
    ListsWorld::Frames(1);
    EXPECT_EQ(row->txtData->text(), "Oggi");
    EXPECT_EQ(row->txtListaDettagliGiocate->text(), "resta");
    // A null list is not reported as a list of size 0 either, so the logging must sit behind the
    // same null check as the writing.
    EXPECT_FALSE(LogSink::Contains("listaDettagliGiocate0"));
}

// ---------------------------------------------------------------- size fit

TEST(SizeFit, ARowTakesTheHeightOfItsVisibleDescendantsAfterFiftyMilliseconds) {
    // The clock is stepped around the 0.05 s mark: one frame and 0.03 s stay below it, and a
    // further 0.04 s passes it. Longer first steps would make the "not before" check meaningless.
    ListsWorld w;
    auto item = std::make_shared<ItemScript>();
    item->typeInventory = TypeInventory::SubTitleBold_Center;
    // The explicit line break yields two lines whatever the width of the label, so the expected
    // height does not hang on word wrapping.
    item->title = "Due righe\ndi testo";
    auto* block = MakeRow<ContentTextImageScript>(w, content_rows::TextImageRow, item);
    // Taken before the first frame, so it holds the height that the template gave the row.
    const float before = Height(block);
    ListsWorld::Frames(1);  // Start: the text is written, the image hidden
    ListsWorld::RunFor(0.03);
    EXPECT_EQ(Height(block), before) << "not before 0.05 s";
    ListsWorld::RunFor(0.04);
    const float textHeight = Height(block->text);
    // 52 is the font size of this kind of text, so two lines must exceed 104 units once line
    // spacing is included.
    EXPECT_GT(textHeight, 52 * 2) << "the label grew to its two lines";
    // The image lies in the same row but is inactive, so the sum over visible descendants comes
    // down to the text alone.
    EXPECT_FLOAT_EQ(block->totalHeight, textHeight) << "the hidden image does not count";
    EXPECT_FLOAT_EQ(Height(block), textHeight);
}

// Two delayed steps are checked in turn: the row's height after about 0.07 s, and the positions of
// its children after a further 0.25 s.
TEST(SizeFit, ADayOfPlaysAddsItsMarginsAndCentresItsChildren) {
    ListsWorld w;
    auto item = std::make_shared<ItemScript>();
    item->data = "Ieri";
    item->listaDettagliGiocate =
        std::make_unique<std::vector<std::string>>(std::vector<std::string>{"Corsa", "Quiz"});
    item->listaDettagliGiocatePunti =
        std::make_unique<std::vector<std::string>>(std::vector<std::string>{"10", "20"});
    auto* row = MakeRow<ContentLeTueGiocateScript>(w, content_rows::PlaysDayRow, item);
    ListsWorld::Frames(1);
    ListsWorld::RunFor(0.07);
    // The row's height is the date plus the entries plus offsetTopBottomY. The points label is
    // left out of the sum because it shares its lines with the entries.
    const float date = Height(row->txtData), entries = Height(row->txtListaDettagliGiocate);
    EXPECT_FLOAT_EQ(Height(row), date + entries + row->offsetTopBottomY)
        << "the points column lies beside the entries and takes no height";
    ListsWorld::RunFor(0.25);
    // total = date + 5 + entries, from +total/2 down.
    const float total = date + row->offsetVertical + entries;
    EXPECT_NEAR(row->txtData->transform().localPosition.y, total * 0.5f - date * 0.5f, 0.01f);
    EXPECT_NEAR(row->txtListaDettagliGiocate->transform().localPosition.y,
                total * 0.5f - date - row->offsetVertical - entries * 0.5f, 0.01f);
    // Read after the children were placed, so this is the state in which the row leaves its layout
    // group.
    EXPECT_TRUE(row->verticalLayoutGroup->IsEnabled());
}

// ---------------------------------------------------------------- FAQ

TEST(FaqEntry, FoldsAfterAMomentAndTogglesBetweenItsTwoLooks) {
    // Follows one entry through open, folded, open and folded again. The first fold comes from a
    // timer, the later changes from the two buttons.
    ListsWorld w;
    auto item = std::make_shared<ItemScript>();
    item->domanda = "Come si gioca?";
    // The answer carries markup so that the PlainText check can tell literal text from an obeyed
    // colour tag.
    item->descrizioneDomanda = "Gira la <color=red>ruota</color>.";
    auto* row = MakeRow<ContentPnlAssistenzaScript>(w, FaqEntry, item);
    ListsWorld::Frames(1);
    EXPECT_EQ(row->txtDomanda->text(), "Come si gioca?");
    EXPECT_EQ(row->txtDomanda->font, "Roboto-Bold");
    EXPECT_EQ(row->txtDomanda->fontSize(), 45);
    EXPECT_EQ(row->txtDescrizioneDomanda->PlainText(), "Gira la <color=red>ruota</color>.");
    EXPECT_EQ(row->txtDescrizioneDomanda->fontSize(), 42);
    EXPECT_TRUE(row->content->activeSelf()) << "open until it folds at 0.2 s";
    // Just past the 0.2 s at which the entry folds by itself.
    ListsWorld::RunFor(0.21);

    // What differs between the two looks follows from the open flag, apart from the question's
    // colour, which is named separately.
    struct Look {
        bool open;
        const char* question;
    };
    // Open shows the shrink button, the top and bottom images and the big orange centre; folded
    // shows the expand button and the small grey centre. The answer's colour is white in both
    // looks, so toggling must not touch it.
    auto check = [&](const Look& look) {
        EXPECT_EQ(row->content->activeSelf(), look.open);
        EXPECT_EQ(row->btnShrink->activeSelf(), look.open);
        EXPECT_EQ(row->btnExpand->activeSelf(), !look.open);
        EXPECT_EQ(row->imgTop->gameObject()->activeSelf(), look.open);
        EXPECT_EQ(row->imgBottom->gameObject()->activeSelf(), look.open);
        EXPECT_EQ(row->imgCenter->sprite, look.open ? row->bgBigArancione : row->bgSmallGrigio);
        EXPECT_EQ(row->txtDomanda->color, row_text::Hex(look.question));
        EXPECT_EQ(row->txtDescrizioneDomanda->color, Color::White());
    };
    check({false, "#F58E03"});
    // Kept as the reference for both later comparisons: opening must exceed it, and closing must
    // return to exactly this height.
    const float folded = Height(row);
    // No frame runs between a press and the checks that follow it, so the button handler itself
    // must switch the look and refit the height. Moving that work to a later frame would fail
    // here.
    row->btnExpand->GetComponent<Button>()->Press();
    check({true, "#FFFFFF"});
    EXPECT_GT(Height(row), folded) << "the answer takes room again";
    row->btnShrink->GetComponent<Button>()->Press();
    check({false, "#F58E03"});
    EXPECT_FLOAT_EQ(Height(row), folded);
}

TEST(FaqEntry, TheTitleIsStyledAndEveryRowLinesUpWithItsParentAfterHalfASecond) {
    // The parent is a column placed 120 units off the canvas centre. A row that merely jumped to
    // the canvas origin would therefore not count as lined up.
    ListsWorld w;
    GameObject* column = w.scene->CreateObject("Colonna", w.canvas);
    column->UseTransform<RectTransform>().Setup(Vector2(0.5f), Vector2(0.5f), Vector2(0.5f), {120, 0},
                                                {1000, 1000});
    auto item = std::make_shared<ItemScript>();
    item->titolo = "Assistenza";
    // MakeRow is bypassed because the row has to hang under the column; the lambda ignores the
    // parent that Make offers and passes its own.
    auto* row = w.Make([&](Scene& s, GameObject*) {
                     return FaqTitle(s, column);
                 })->GetComponent<ContentPnlAssistenzaScript>();
    row->itemTemp = item;
    // Pushes the row 300 units sideways, so that the check before the half second has a real
    // offset to find.
    row->transform().SetPosition(row->transform().position() + Vector3(300, 0, 0));
    ListsWorld::Frames(1);
    EXPECT_EQ(row->txtTitolo->text(), "Assistenza");
    EXPECT_EQ(row->txtTitolo->font, "marvin");
    EXPECT_EQ(row->txtTitolo->fontSize(), 75);
    EXPECT_EQ(row->txtTitolo->color, row_text::Hex("#ff9541"));
    EXPECT_EQ(row->txtTitolo->lineSpacing, -35);
    EXPECT_EQ(row->txtTitolo->wordSpacing, -25);
    // One frame plus 0.45 s is still short of the half second, and the next 0.1 s crosses it. Only
    // the x coordinate is compared, since rows below one another differ in y.
    ListsWorld::RunFor(0.45);
    EXPECT_NE(row->transform().position().x, column->transform().position().x);
    ListsWorld::RunFor(0.1);
    EXPECT_FLOAT_EQ(row->transform().position().x, column->transform().position().x);
}

// ---------------------------------------------------------------- special contents

struct DetailPanel {
    // These pointers refer to components inside the scene of the ListsWorld and own nothing, so a
    // DetailPanel must not outlive the world it was made in.
    PnlContenutoSpecialeScript* panel = nullptr;
    std::vector<ContentPnlContenutoSpecialeScript*> elements;
};

// Builds the smallest tree in which the panel can find its page by child position. The order of
// the CreateObject calls is therefore part of the setup, not a matter of taste.
DetailPanel MakeDetailPanel(ListsWorld& w) {
    DetailPanel d;
    w.Make([&](Scene& s, GameObject* canvas) {
        GameObject* root = s.CreateObject("pnlContenutoSpeciale", canvas);
        root->UseTransform<RectTransform>();
        d.panel = root->AddComponent<PnlContenutoSpecialeScript>();
        d.panel->navigator = &w.navigator;
        // The page is the first child of the second child of the panel's first child.
        GameObject* first = s.CreateObject("Header", root);
        // Created after Header, so that Header remains the first child of the root.
        d.panel->txtPoweredBy = s.CreateObject("txtPoweredBy", root)->AddComponent<Text>();
        // Takes the first place under Header, which makes Scroll the second child, where the page
        // is expected.
        s.CreateObject("Decoro", first);
        GameObject* view = s.CreateObject("Scroll", first);
        GameObject* page = s.CreateObject("Pagina", view);
        page->UseTransform<RectTransform>();
        // This order fixes the indexes that the tests below rely on: elements[0] is the title,
        // elements[1] the image and elements[2] the running text.
        for (const char* type : {"TitleBold_Center", "Image", "TextRegular_Center"})
            d.elements.push_back(content_rows::SpecialContentElement(s, page, type)
                                     ->GetComponent<ContentPnlContenutoSpecialeScript>());
        // The panel ends up inactive, so a test that later finds it active knows that the code
        // under test opened it.
        root->SetActive(false);
        return root;
    });
    return d;
}

// The item has a list image but no cover path. The card must load the first and clear its
// reference to the second, while the texts are kept both in labels and as plain strings for the
// detail page.
TEST(SpecialContentCard, KeepsTheContentAndForgetsTheImagesItHasNone) {
    ListsWorld w;
    auto item = std::make_shared<ItemScript>();
    item->idContenuti = 42;
    item->groupId = 1;
    item->titoloContenuti = "Il <b>mare</b>";
    item->descrizioneContenuti = "Descrizione";
    item->poweredBy = "Offerto da Sponsor";
    item->imageContenuti = "assets/assetbundles/contenuti/01_lista.png";
    item->buttonContenuti = "Scopri";
    auto* card = MakeRow<ContentPnlContenutiSpecialiScript>(w, content_rows::SpecialContentCard, item);
    ListsWorld::Frames(1);
    EXPECT_EQ(card->idContenuti, 42);
    EXPECT_EQ(card->groupId, 1);
    EXPECT_EQ(card->txtTitoloContenuti->PlainText(), "Il <b>mare</b>");
    EXPECT_EQ(card->txtTitoloContenuti->fontSize(), 62);
    EXPECT_EQ(card->txtTitoloContenuti->font, "Roboto-Bold");
    // The stored string keeps the title as it arrived, without the escaping that its label needs.
    EXPECT_EQ(card->titoloContenuti, "Il <b>mare</b>");
    EXPECT_EQ(card->poweredBy, "Offerto da Sponsor");
    EXPECT_EQ(card->descrizioneContenuti, "Descrizione");
    EXPECT_EQ(card->tastoContenuti->text(), "Scopri");
    // Guards the next line, which goes through the image to its sprite.
    ASSERT_NE(card->imgContenuti, nullptr);
    EXPECT_EQ(card->imgContenuti->sprite->path, "assets/assetbundles/contenuti/01_lista.png");
    EXPECT_TRUE(LogSink::Contains("Carico: assets/assetbundles/contenuti/01_lista.png"));
    EXPECT_EQ(card->imageCopertura, nullptr) << "no cover path: the card forgets its cover image";
}

// Presses the card's CallApi button and follows the request up to the logged completion, with the
// panel and the data manager wired by hand.
TEST(SpecialContentCard, CallApiAsksTheBackendForTheContent) {
    ListsWorld w;
    DetailPanel d = MakeDetailPanel(w);
    auto item = std::make_shared<ItemScript>();
    item->idContenuti = 42;
    item->groupId = 2;
    item->poweredBy = "Offerto da <i>Sponsor</i>";
    auto* card = MakeRow<ContentPnlContenutiSpecialiScript>(w, content_rows::SpecialContentCard, item);
    card->pnlContenutoSpeciale = d.panel;
    card->readDataManager = w.home.rdm;
    // The answer has to be in place before the press, because the press starts the request.
    w.home.Answer("game/utilities/getEditorialContent/42", 200,
                  R"({"title":"T","description":"D","imageUrl":""})", "GET");
    ListsWorld::Frames(1);
    card->gameObject()->FindDeep("CallApi")->GetComponent<Button>()->Press();
    // Checked straight after the press, before another frame: the panel is already scaled to zero
    // and carries the sponsor line, so neither waits for the backend's answer.
    EXPECT_EQ(d.panel->transform().localScale, Vector3(0));
    EXPECT_EQ(d.panel->txtPoweredBy->PlainText(), "Offerto da <i>Sponsor</i>");
    EXPECT_TRUE(LogSink::Contains("PoweredBy Contenuto Speciale:Offerto da <i>Sponsor</i>"));
    ASSERT_TRUE(giostra::test::RunFramesUntil(
        [&] { return LogSink::Contains("Chiamata GameGetEditorialContentIdApiCoroutine API completata!"); }));
    // Counted only after the completion message, and exactly 1, so a second request for the same
    // press would be noticed.
    EXPECT_EQ(w.home.Sent("game/utilities/getEditorialContent/42").size(), 1u);
}

TEST(SpecialContentDetail, ABigAnswerShowsOnlyItsImageASmallOneItsTextsAndImage) {
    // The same content is requested twice, with 1 and then 2 as the second argument. The answer is
    // identical both times, so the differences on the panel come from that argument alone.
    ListsWorld w;
    DetailPanel d = MakeDetailPanel(w);
    Scene* scene = SceneManager::GetActiveScene();
    GameObject* root = d.panel->gameObject();
    // The panel's fields are pointed at the page elements, so the layout writes into labels and
    // images that the test can read.
    d.panel->txtTitle = d.elements[0]->text;
    d.panel->imgSmall = d.elements[1]->image;
    d.panel->txtDescription = d.elements[2]->text;
    d.panel->imgBackground = scene->CreateObject("imgBackground", root)->AddComponent<Image>();
    d.panel->imgBackdrop = scene->CreateObject("imgBackdrop", root)->AddComponent<Image>();
    w.home.rdm->pnlContenutoSpeciale = d.panel;
    const std::string image = "assets/assetbundles/contenuti/01_copertina.png";
    w.home.Answer("game/utilities/getEditorialContent/4", 200,
                  R"({"imageUrl":")" + image + R"(","title":"Titolo","description":"Testo"})", "GET");

    w.home.rdm->StartTask(w.home.rdm->GameGetEditorialContentIdApiCoroutine(4, 1));
    ASSERT_TRUE(w.home.RunUntilLogged("Chiamata GameGetEditorialContentIdApiCoroutine API completata!"));
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(LogSink::Contains("Contenuto Speciale Big"));
    ASSERT_NE(d.panel->imgBackground->sprite, nullptr);
    EXPECT_EQ(d.panel->imgBackground->sprite->path, image);
    // A fully transparent colour takes the backdrop out of the picture while its object stays in
    // place.
    EXPECT_EQ(d.panel->imgBackdrop->color, Color::Clear());
    EXPECT_FALSE(d.panel->txtPoweredBy->gameObject()->activeSelf());
    // The answer does contain "Titolo", so an empty label shows that the big layout discards the
    // texts on purpose.
    EXPECT_EQ(d.panel->txtTitle->text(), "");
    EXPECT_EQ(w.home.navigator.Count("open pnlContenutoSpeciale"), 1);

    // Without this, the completion message of the first request would satisfy the second wait at
    // once, and the checks would read the old state.
    LogSink::Clear();
    w.home.rdm->StartTask(w.home.rdm->GameGetEditorialContentIdApiCoroutine(4, 2));
    ASSERT_TRUE(w.home.RunUntilLogged("Chiamata GameGetEditorialContentIdApiCoroutine API completata!"));
    EXPECT_TRUE(LogSink::Contains("Contenuto Speciale Small"));
    EXPECT_EQ(d.panel->txtTitle->text(), "Titolo");
    EXPECT_EQ(d.panel->txtDescription->text(), "Testo");
    ASSERT_NE(d.panel->imgSmall->sprite, nullptr);
    EXPECT_EQ(d.panel->imgSmall->sprite->path, image);
    // The big layout hid this line, so the small one has to switch it on again rather than rely on
    // its initial state.
    EXPECT_TRUE(d.panel->txtPoweredBy->gameObject()->activeSelf());
}

// Here the page is filled from the card itself and no answer is prepared. The press fills and
// activates the panel at once, and the navigator is called only after a delay.
TEST(SpecialContentCard, ScopriDiPiuOpensTheDetailPageWithTheCardsOwnContent) {
    ListsWorld w;
    DetailPanel d = MakeDetailPanel(w);
    auto item = std::make_shared<ItemScript>();
    item->titoloContenuti = "Titolo <b>vero</b>";
    item->descrizioneContenuti = "Testo";
    item->imageContenuti = "assets/assetbundles/contenuti/01_lista.png";
    auto* card = MakeRow<ContentPnlContenutiSpecialiScript>(w, content_rows::SpecialContentCard, item);
    card->pnlContenutoSpeciale = d.panel;
    // Start must have run before the press, since it copies the item's texts and image into the
    // card.
    ListsWorld::Frames(1);
    card->gameObject()->FindDeep("BtnScopriDiPiu")->GetComponent<Button>()->Press();
    EXPECT_TRUE(d.panel->gameObject()->activeSelf());
    EXPECT_EQ(d.panel->transform().localScale, Vector3(0));
    EXPECT_EQ(d.elements[0]->text->PlainText(), "Titolo <b>vero</b>");
    // The page shows the very sprite that the card has loaded, compared by reference and not by
    // path.
    EXPECT_EQ(d.elements[1]->image->sprite, card->imgContenuti->sprite);
    EXPECT_EQ(d.elements[2]->text->text(), "Testo");
    ListsWorld::RunFor(0.15);
    // No navigation yet after 0.15 s, exactly one call after 0.25 s, so the delay lies between the
    // two.
    EXPECT_EQ(w.navigator.calls.size(), 0u);
    ListsWorld::RunFor(0.1);
    EXPECT_EQ(w.navigator.calls, std::vector<std::string>{"open pnlContenutoSpeciale"});
}

TEST(SpecialContentElement, StylesItsTextOrImageByKind) {
    // A null font marks the image kind, for which the text fields do not matter; a null color
    // means that the colour is not checked for that kind.
    struct Case {
        const char* type;
        const char* font;  // null: the text is hidden
        float size;
        const char* color;
        float lineSpacing, wordSpacing;
        bool imageShown;
    };
    // The last kind gets no styling from this element: it keeps the template's font and size, and
    // its image stays visible beside the text. The text-and-image block below does style the same
    // kind.
    const Case cases[] = {
        {"TitleBold_Center", "marvin", 70, "#ff9541", -35, -25, false},
        {"SubTitleBold_Center", "Roboto-Bold", 47, nullptr, 0, 0, false},
        {"TextRegular_Center", "Roboto-Regular", 55, "#222222", 0, 0, false},
        {"Image", nullptr, 0, nullptr, 0, 0, true},
        {"SpecialTextBigBold_Center", "Roboto-Bold", 100, nullptr, 0, 0, false},
        {"SubTitleBold_Center_Orange", "Roboto-Regular", 55, nullptr, 0, 0, true},  // unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ListsWorld w;
        // The kind reaches the builder as a string and there is no item, so MakeRow does not fit
        // here.
        auto* element = w.Make([&](Scene& s, GameObject* p) {
                             return content_rows::SpecialContentElement(s, p, c.type);
                         })->GetComponent<ContentPnlContenutoSpecialeScript>();
        // A texture of 64 by 32 pixels with four bytes each needs 8192 bytes. Its height of 32 is
        // what the native size check below expects to find.
        element->image->sprite = MakeUiSprite(
            std::make_shared<giostra::Texture>(64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 1), "i"), "i");
        ListsWorld::Frames(1);
        EXPECT_EQ(element->image->gameObject()->activeSelf(), c.imageShown);
        // The image kind has its own checks and then skips the text checks, which would otherwise
        // compare against a null font.
        if (!c.font) {
            EXPECT_FALSE(element->text->gameObject()->activeSelf());
            EXPECT_TRUE(element->image->preserveAspect);
            EXPECT_EQ(Height(element->image), 32) << "native size";
            continue;
        }
        EXPECT_EQ(element->text->font, c.font);
        EXPECT_EQ(element->text->fontSize(), c.size);
        if (c.color) {
            EXPECT_EQ(element->text->color, row_text::Hex(c.color));
        }
        EXPECT_EQ(element->text->lineSpacing, c.lineSpacing);
        EXPECT_EQ(element->text->wordSpacing, c.wordSpacing);
    }
}

// ---------------------------------------------------------------- text and image blocks

TEST(TextImageBlock, StylesItsTextByTheItemsKind) {
    // Kinds here are enum values carried by the item, and the styles differ from those of the
    // detail elements: SubTitleBold_Center is marvin at 52 here but Roboto-Bold at 47 there.
    struct Case {
        TypeInventory type;
        const char* font;
        float size;
        const char* color;
        float lineSpacing, wordSpacing;
    };
    const Case cases[] = {
        {TypeInventory::TitleBold_Center, "marvin", 70, "#ff9541", -35, -25},
        {TypeInventory::SubTitleBold_Center, "marvin", 52, nullptr, 0, 0},
        {TypeInventory::TextRegular_Center, "Roboto-Regular", 52, "#222222", 0, 0},
        {TypeInventory::SpecialTextBigBold_Center, "marvin", 100, nullptr, 0, 0},
        {TypeInventory::SubTitleBold_Center_Orange, "marvin", 55, "#ff9541", -20, -25},
    };
    for (const Case& c : cases) {
        // Enum values have no printable name, so a failure reports the number of the kind.
        SCOPED_TRACE(static_cast<int>(c.type));
        ListsWorld w;
        auto item = std::make_shared<ItemScript>();
        item->typeInventory = c.type;
        // A player's name could contain markup, so the tag has to come out as plain characters for
        // all five kinds.
        item->title = "Benvenuto <color=red>Mario</color>";
        auto* block = MakeRow<ContentTextImageScript>(w, content_rows::TextImageRow, item);
        ListsWorld::Frames(1);
        EXPECT_EQ(block->text->PlainText(), "Benvenuto <color=red>Mario</color>");
        EXPECT_TRUE(block->text->gameObject()->activeSelf());
        EXPECT_FALSE(block->image->gameObject()->activeSelf());
        EXPECT_EQ(block->text->font, c.font);
        EXPECT_EQ(block->text->fontSize(), c.size);
        if (c.color) {
            EXPECT_EQ(block->text->color, row_text::Hex(c.color));
        }
        EXPECT_EQ(block->text->lineSpacing, c.lineSpacing);
        EXPECT_EQ(block->text->wordSpacing, c.wordSpacing);
    }
}

// Sets up the loading panel and a display that fills it, then runs the first frame. The display
// keeps the address of blocks, so an object of this type must stay where it was built and not be
// copied or moved.
struct LoadingPanelWorld {
    ListsWorld w;
    GameObject* panel = nullptr;
    Image* first = nullptr;
    Image* inner = nullptr;
    Image* second = nullptr;
    Text* poweredBy = nullptr;
    InventoryObjectsDisplayScript* display = nullptr;
    InventoryObjectsSOScript blocks;

    // The group id picks the layout, 1 for big and 2 for small. It has to be stored in the data
    // manager before CreateDisplay and the first frame, because the rows take it from there.
    LoadingPanelWorld(int groupId, std::vector<std::shared_ptr<ItemScript>> items) {
        // The two background images that the small layout looks up by name must exist before the
        // rows start.
        w.WriteBuiltInImage("Textures/bg_traccia03");
        w.WriteBuiltInImage("Textures/bg_bianco");
        w.home.rdm->typeImage_06PnlCaricamentoGioco = groupId;
        poweredBy = w.scene->CreateObject("txtPoweredByCaricamentoGioco")->AddComponent<Text>();
        w.navigator.poweredByLine = poweredBy;
        w.home.rdm->canvasManagerHome = &w.navigator;
        w.Make([&](Scene& s, GameObject* canvas) {
            panel = s.CreateObject("pnlCaricamentoGioco", canvas);
            panel->UseTransform<RectTransform>();
            first = s.CreateObject("imgSfondo01", panel)->AddComponent<Image>();
            // imgInterna is a child of imgSfondo01 and not of the panel, so it can be hidden while
            // the first background stays visible.
            inner = s.CreateObject("imgInterna", first->gameObject())->AddComponent<Image>();
            second = s.CreateObject("imgSfondo02", panel)->AddComponent<Image>();
            return panel;
        });
        display = w.Display();
        display->pnlCaricamentoGioco = panel;
        blocks = List(w.MakeTemplate(content_rows::TextImageRow), items);
        display->invT00_TextImage = &blocks;
        // CreateDisplay makes the rows from the template, and the frame after it runs their Start,
        // which is where the panel changes.
        display->CreateDisplay();
        ListsWorld::Frames(1);
    }
};

// The title has two meanings: for text kinds it is the text to show, for TypeInventory::Image it
// is the path of the picture.
std::shared_ptr<ItemScript> Block(TypeInventory type, std::string title) {
    auto item = std::make_shared<ItemScript>();
    item->typeInventory = type;
    item->title = std::move(title);
    return item;
}

// With group 1, the picture of the third item goes to the panel's first background, while the text
// rows hide themselves and the second background is emptied.
TEST(TextImageBlock, LoadingBigShowsTheImageAsTheWholeBackgroundAndHidesTheTexts) {
    LoadingPanelWorld l(1, {Block(TypeInventory::TitleBold_Center, "Titolo"),
                            Block(TypeInventory::TextRegular_Center, "Testo"),
                            Block(TypeInventory::Image, "assets/assetbundles/giochi/01_caricamento.png")});
    const auto rows = Rows<ContentTextImageScript>(l.display);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->groupId, 1);
    // A row also keeps a pointer to the list it was made from, not a copy of it.
    EXPECT_EQ(rows[0]->typeInventory, &l.blocks);
    EXPECT_FALSE(rows[0]->text->gameObject()->activeSelf());
    EXPECT_FALSE(rows[1]->text->gameObject()->activeSelf());
    ASSERT_NE(l.first->sprite, nullptr);
    EXPECT_EQ(l.first->sprite->path, "assets/assetbundles/giochi/01_caricamento.png");
    EXPECT_FALSE(l.second->gameObject()->activeSelf());
    // The second background is neutralised in three ways: inactive, without a sprite and fully
    // transparent.
    EXPECT_EQ(l.second->sprite, nullptr);
    EXPECT_EQ(l.second->color, Color::Clear());
    EXPECT_FALSE(l.poweredBy->gameObject()->activeSelf());
    EXPECT_TRUE(LogSink::Contains("Caricamento Big"));
}

// With group 2, the panel gets its two built-in backgrounds, the title stays readable and the
// picture is shown inside its own row.
TEST(TextImageBlock, LoadingSmallShowsTheHouseBackgroundsAndTheImageInTheBlock) {
    LoadingPanelWorld l(2, {Block(TypeInventory::TitleBold_Center, "Titolo"),
                            Block(TypeInventory::Image, "assets/assetbundles/giochi/01_caricamento.png")});
    l.poweredBy->gameObject()->SetActive(false);
    const auto rows = Rows<ContentTextImageScript>(l.display);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->text->text(), "Titolo");
    // Only the inner image is hidden here; in the big layout it was the second background.
    EXPECT_FALSE(l.inner->gameObject()->activeSelf());
    EXPECT_TRUE(l.second->gameObject()->activeSelf());
    ASSERT_NE(l.first->sprite, nullptr);
    EXPECT_EQ(l.first->sprite->name, "Textures/bg_traccia03");
    EXPECT_EQ(l.second->sprite->name, "Textures/bg_bianco");
    Image* image = rows[1]->image;
    EXPECT_TRUE(image->gameObject()->activeSelf());
    EXPECT_EQ(image->sprite->path, "assets/assetbundles/giochi/01_caricamento.png");
    EXPECT_TRUE(image->preserveAspect);
    // The row's image takes the height of the loaded picture, so a changed test bundle would need
    // a new number here.
    EXPECT_EQ(Height(image), 2) << "native size of the bundle image";
    EXPECT_FALSE(rows[1]->text->gameObject()->activeSelf());
    EXPECT_TRUE(LogSink::Contains("Caricamento Small"));
}

TEST(TextImageBlock, ImagesWithoutAPathOrABundle) {
    // Two outcomes are tracked separately: whether the image object is active, and whether it
    // holds a sprite.
    struct Case {
        const char* name;
        bool withBundle;
        TypeInventory type;
        std::string title;
        bool imageShown;
        bool imageSet;
    };
    // 8 by 4 pixels at four bytes each make the 128 bytes of the buffer.
    const SpriteRef own = MakeUiSprite(
        std::make_shared<giostra::Texture>(8, 4, std::vector<std::uint8_t>(128, 3), "own"), "own");
    // An empty title hides the object but leaves its sprite set. In the last case the object stays
    // active while its sprite is null: the failed load replaces the item's own image instead of
    // falling back to it.
    const Case cases[] = {
        {"image item without a path keeps its own image hidden", true, TypeInventory::Image, "", false, true},
        {"background item shows its own image", true, TypeInventory::ImageBackground, "", true, true},
        {"a path without a loaded bundle shows no image", false, TypeInventory::Image,
         "assets/assetbundles/giochi/01_caricamento.png", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag decides whether the world has a loaded bundle, which is all that separates the
        // last case from a normal picture.
        ListsWorld w(c.withBundle);
        auto item = Block(c.type, c.title);
        item->image = own;
        auto* block = MakeRow<ContentTextImageScript>(w, content_rows::TextImageRow, item);
        // No display creates this row, so the data manager through which it reaches the bundle is
        // set by hand, before the first frame.
        block->readDataManager = w.home.rdm;
        ListsWorld::Frames(1);
        EXPECT_FALSE(block->text->gameObject()->activeSelf());
        EXPECT_EQ(block->image->gameObject()->activeSelf(), c.imageShown);
        EXPECT_EQ(block->image->sprite != nullptr, c.imageSet);
    }
}

// ---------------------------------------------------------------- fonts

TEST(RowFonts, TheThreeFontsAreShippedWithTheModule) {
    // The variable is absent when the tests run outside the build setup. The null test below comes
    // first in its condition, so the skip is reached without touching the empty path.
    const char* build = std::getenv("GIOSTRA_BINARY_DIR");
    const std::filesystem::path data =
        build ? std::filesystem::path(build) / "data" : std::filesystem::path();
    if (!build || !std::filesystem::exists(data / "Resources" / "Fonts"))
        GTEST_SKIP() << "no generated data folder";
    // The data path is shared by the whole process. The loop uses only non-fatal checks, so the
    // reset after it is reached even when a font is missing.
    giostra::DataFolders::SetDataPath(data);
    for (const FontAsset* font :
         {&FontAsset::RobotoRegular(), &FontAsset::RobotoBold(), &FontAsset::Marvin()}) {
        SCOPED_TRACE(font->resource);
        EXPECT_TRUE(giostra::Resources::FindFont(font->resource).has_value());
    }
    giostra::DataFolders::SetDataPath({});
    // A row's label takes the asset's name and weight.
    Text text;
    // A label that belongs to no object is enough here, since ApplyTo sets just the name, the
    // weight and the size.
    FontAsset::RobotoBold().ApplyTo(&text, 47);
    EXPECT_EQ(text.font, "Roboto-Bold");
    EXPECT_TRUE(text.bold);
    EXPECT_EQ(text.fontSize(), 47);
}
