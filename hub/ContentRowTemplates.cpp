/*
 * Builds the hub's list rows in code. A builder makes a box, puts the row component on it, hangs
 * texts, pictures and buttons under it and stores their pointers in the component's fields, then
 * hands back the row's object; the content itself is written later through those fields. Two kinds
 * of part decide a row's height: growing labels and boxes stack in a vertical column, while
 * captions have no height and lie over another part. Children are created in the order in which
 * they stack and draw, so moving a creation line changes the layout.
 */
#include "hub/ContentRowTemplates.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "hub/ContentLeTueGiocateScript.h"
#include "hub/ContentPnlAssistenzaScript.h"
#include "hub/ContentPnlClassificaScript.h"
#include "hub/ContentPnlContenutiSpecialiScript.h"
#include "hub/ContentPnlContenutoSpecialeScript.h"
#include "hub/ContentPnlGiochiScript.h"
#include "hub/ContentTextImageScript.h"
#include "hub/HomeUi.h"

using namespace homeui;

namespace content_rows {

namespace {

// Inner widths are partly derived from this (940 - 40 = 900 for a text block) and partly written
// as plain numbers, such as the 900 and 880 of the game card, so a new width means going through
// the builders too.
constexpr float kRowWidth = 940;
// Used as both anchors and the pivot, this hangs a part by the middle of its top edge, so y counts
// down from the parent's top: -20 starts 20 units below it.
const Vector2 kTop{0.5f, 1};

/// A row rectangle with its row component.
template <typename Row>
Row* MakeRow(Scene& s, GameObject* parent, const std::string& name, Vector2 size) {
    // Returns the component rather than the object, so that a builder can fill its fields and
    // still reach the object through gameObject().
    return Box(s, name, parent, {0, 0}, size).gameObject()->AddComponent<Row>();
}

/// A label whose rectangle grows with its wrapped text (its height is what a size fit adds up).
Text* GrowingLabel(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, float width,
                   float fontSize, Color color = colors::ink, TextAnchor alignment = TextAnchor::MiddleCenter,
                   Vector2 anchor = Vector2(0.5f)) {
    // The height of 1.2 font sizes is a one-line start value (52 gives 62.4) that the size fitter
    // replaces.
    Text* text = Label(s, name, parent, pos, {width, fontSize * 1.2f}, fontSize, "", false, color, alignment);
    RectTransform::Of(text->gameObject())->Setup(anchor, anchor, anchor, pos, {width, fontSize * 1.2f});
    // Best fit would shrink the text to its rectangle while the fitter sizes the rectangle to the
    // text, so it must be off here. Only the vertical axis is fitted: the width stays fixed,
    // because it is what the text wraps at.
    text->bestFit = false;
    text->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    return text;
}

/// A label drawn over its parent's middle line without taking height of its own (a button's
/// caption, a value beside a label): the size fit of a row counts only what stacks.
Text* Caption(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, float width, float fontSize,
              Color color = Color::White(), TextAnchor alignment = TextAnchor::MiddleCenter) {
    // The zero height is what keeps the caption out of a column's sum. It works only together with
    // the vertical overflow set below, without which no line would fit in the rectangle.
    Text* text = Label(s, name, parent, pos, {width, 0}, fontSize, "", true, color, alignment);
    text->bestFit = false;
    text->verticalOverflow = VerticalWrapMode::Overflow;
    return text;
}

/// A picture placed from the top edge of its parent.
Image* TopPicture(Scene& s, const std::string& name, GameObject* parent, float y, Vector2 size,
                  SpriteRef sprite, float x = 0) {
    Image* image = Picture(s, name, parent, {x, y}, size, std::move(sprite));
    // Re-anchors the picture, so the same x and y are now measured from the parent's top edge.
    RectTransform::Of(image->gameObject())->Setup(kTop, kTop, kTop, {x, y}, size);
    return image;
}

// Adds the stacking only. A caller whose object must also take the height of its parts adds a
// ContentSizeFitter itself, as FaqRow does.
VerticalLayoutGroup* Column(GameObject* o, float spacing, TextAnchor alignment, int padTop = 0,
                            int padBottom = 0) {
    auto* group = o->AddComponent<VerticalLayoutGroup>();
    group->spacing = spacing;
    group->childAlignment = alignment;
    // With expansion off, spare room stays empty instead of being shared out among the children.
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    group->padding.top = padTop;
    group->padding.bottom = padBottom;
    return group;
}

// The image sits on the row's own object, not on a child, so a column on the row does not stack it
// and it follows the row's size.
Image* RowBackground(GameObject* row, SpriteRef sprite) {
    Image* image = row->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->type = Image::Type::Sliced;
    return image;
}

}  // namespace

// Text and image are both made at the same spot. ContentTextImageScript::Start later picks by the
// item's kind which of them is used and hides the other.
GameObject* TextImageRow(Scene& s, GameObject* parent) {
    auto* row = MakeRow<ContentTextImageScript>(s, parent, "ContentTextImage", {kRowWidth, 80});
    row->text = GrowingLabel(s, "Text", row->gameObject(), {0, 0}, kRowWidth - 40, 52);
    row->image = Picture(s, "Image", row->gameObject(), {0, 0}, {kRowWidth - 40, 420}, nullptr);
    return row->gameObject();
}

// The picture and texts hang from the card's top edge and the buttons from its bottom edge, so a
// change of height moves the two groups against each other but keeps each at its distance from its
// own edge.
GameObject* GameCardRow(Scene& s, GameObject* parent) {
    auto* card = MakeRow<ContentPnlGiochiScript>(s, parent, "ContentPnlGiochi", {kRowWidth, 650});
    GameObject* o = card->gameObject();
    RowBackground(o, Sliced("Sprites/Hub/PannelloBianco", 60));
    card->imgBackground = TopPicture(s, "imgBackground", o, -20, {900, 260}, nullptr);
    // The picture fills its 900 by 260 box whatever the proportions of the sprite it is given.
    card->imgBackground->preserveAspect = false;
    card->txtTypeGame = Label(s, "txtTypeGame", o, {0, -290}, {880, 90}, 70, "", false, colors::orange);
    RectTransform::Of(card->txtTypeGame->gameObject())->Setup(kTop, kTop, kTop, {0, -290}, {880, 90});
    card->txtGiocateDisponibiliTxt =
        Label(s, "txtGiocateDisponibiliTxt", o, {-100, -370}, {560, 60}, 38, "GIOCATE DISPONIBILI", true,
              colors::inkSoft, TextAnchor::MiddleRight);
    RectTransform::Of(card->txtGiocateDisponibiliTxt->gameObject())
        ->Setup(kTop, kTop, kTop, {-100, -370}, {560, 60});
    // As a child of the label, the number moves and hides with it. The label's right edge is 280
    // from its centre and this box starts at 385 - 80 = 305, which leaves a gap of 25.
    card->txtGiocateDisponibili =
        Caption(s, "txtGiocateDisponibili", card->txtGiocateDisponibiliTxt->gameObject(), {385, 0}, 160, 47,
                colors::ink, TextAnchor::MiddleLeft);
    // The buttons' art carries no words: the card writes its labels over it. They stand a fixed
    // margin above the card's bottom edge, and the empty margin below counts in the card's height,
    // so a card that hides one of them (and so measures 120 less) still holds the other.
    Button* play = Btn(s, "btnGioca", o, {-220, 40}, {400, 120}, Art("Sprites/Hub/BtnGiocaCarta"));
    // Centres at -220 and 220 with a width of 400 put the buttons at -420 to -20 and 20 to 420, so
    // 40 units stay free between them.
    Button* trial = Btn(s, "btnProva", o, {220, 40}, {400, 120}, Art("Sprites/Hub/BtnProvaCarta"));
    const Vector2 bottom{0.5f, 0};
    for (Button* b : {play, trial}) {
        RectTransform* rect = RectTransform::Of(b->gameObject());
        // The position given at creation is kept but now counts from the bottom edge: y 40 is the
        // distance from the card's edge to the button's lower edge.
        rect->Setup(bottom, bottom, bottom, rect->anchoredPosition(), {400, 120});
    }
    Box(s, "Margine", o, {0, 0}, {kRowWidth - 100, 70}, bottom).SetPivot(bottom);
    // Each button is stored twice, as a rectangle for placing it and as a Button for its clicks.
    // No click listener is added here, so the card does nothing until one is.
    card->btnGioca = RectTransform::Of(play->gameObject());
    card->btnProva = RectTransform::Of(trial->gameObject());
    card->buttonGioca = play;
    card->buttonProva = trial;
    card->txtGioca = Caption(s, "txtGioca", play->gameObject(), {0, 0}, 360, 47);
    card->txtProva = Caption(s, "txtProva", trial->gameObject(), {0, 0}, 360, 47);
    return o;
}

// The date and the entries are growing labels stacked in a column. The points are a child of the
// entries text, so the column does not see them and they move with the entries.
GameObject* PlaysDayRow(Scene& s, GameObject* parent) {
    auto* row = MakeRow<ContentLeTueGiocateScript>(s, parent, "ContentLeTueGiocate", {kRowWidth, 200});
    GameObject* o = row->gameObject();
    RowBackground(o, Sliced("Sprites/Hub/PannelloBianco", 60));
    row->isContentData = row->isContentList = true;
    row->txtData =
        GrowingLabel(s, "txtData", o, {0, 0}, kRowWidth - 80, 55, colors::orange, TextAnchor::MiddleLeft);
    row->txtListaDettagliGiocate = GrowingLabel(s, "txtListaDettagliGiocate", o, {0, 0}, kRowWidth - 80, 42,
                                                colors::ink, TextAnchor::UpperLeft);
    // The points column runs beside the entries, line for line, from the entries' top edge.
    Text* points = Caption(s, "txtListaDettagliGiocatePunti", row->txtListaDettagliGiocate->gameObject(),
                           {0, 0}, kRowWidth - 80, 42, colors::green, TextAnchor::UpperRight);
    // Anchored across the parent's whole top edge with no extra size, the rectangle is as wide as
    // the entries and has no height; the text runs down from it by overflow.
    RectTransform::Of(points->gameObject())->Setup({0, 1}, {1, 1}, kTop, {0, 0}, {0, 0});
    // Captions are made bold. The points go back to the regular weight and share size 42 with the
    // entries, because a different size would make the two columns of lines drift apart.
    points->bold = false;
    row->txtListaDettagliGiocatePunti = points;
    // The spacing is copied at this moment. A later change of offsetVertical has to be written to
    // the stored group to have an effect.
    row->verticalLayoutGroup = Column(o, row->offsetVertical, TextAnchor::MiddleCenter);
    return o;
}

GameObject* FaqRow(Scene& s, GameObject* parent, bool title) {
    auto* row = MakeRow<ContentPnlAssistenzaScript>(s, parent, "ContentPnlAssistenza", {kRowWidth, 200});
    GameObject* o = row->gameObject();
    row->isTitolo = title;
    // The title variant ends inside this branch with only txtTitolo wired, so code that handles
    // these rows must look at isTitolo before it touches the question's parts.
    if (title) {
        row->txtTitolo = GrowingLabel(s, "txtTitolo", o, {0, 0}, kRowWidth - 40, 75, colors::orange);
        Column(o, 0, TextAnchor::MiddleCenter);
        o->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        return o;
    }
    // Both backgrounds stay on the row so that it can swap them later; it starts with the big one.
    row->bgSmallGrigio = Sliced("Sprites/Hub/FaqPiccola", 50);
    row->bgBigArancione = Sliced("Sprites/Hub/FaqGrande", 50);
    // The background fills the whole entry behind its parts.
    RectTransform& bg = Fill(s, "imgCenter", o);
    // Without this the column would stack the background as the first part of the entry and push
    // the others down, instead of leaving it behind them.
    bg.gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    row->imgCenter = bg.gameObject()->AddComponent<Image>();
    row->imgCenter->sprite = row->bgBigArancione;
    row->imgCenter->type = Image::Type::Sliced;
    row->imgTop = Picture(s, "imgTop", o, {0, 0}, {kRowWidth, 24}, Sliced("Sprites/Hub/FaqGrande", 12));
    // The question and its buttons share one box, so the column counts them as a single part 140
    // high. The text runs from -440 to 320 and the buttons from 350 to 450, inside the row's half
    // width of 470.
    GameObject* header = Box(s, "Domanda", o, {0, 0}, {kRowWidth, 140}).gameObject();
    row->txtDomanda = Label(s, "txtDomanda", header, {-60, 0}, {760, 130}, 45, "", true, Color::White(),
                            TextAnchor::MiddleLeft);
    Button* expand = IconBtn(s, "BtnExpand", header, {400, 0}, 100, "Sprites/Hub/BtnAvanti");
    // Lies exactly over BtnExpand. Both are left as created here, and the row keeps their objects
    // so that it can switch between them.
    Button* shrink = IconBtn(s, "BtnShrink", header, {400, 0}, 100, "Sprites/Hub/BtnChiudi");
    // The listeners hold a raw pointer to this very row, so a row must be built anew rather than
    // share them: a copied listener would still act on the first row.
    expand->onClick.AddListener([row] { row->BtnExpand(); });
    shrink->onClick.AddListener([row] { row->BtnShrink(); });
    row->btnExpand = expand->gameObject();
    row->btnShrink = shrink->gameObject();
    GameObject* content = Box(s, "content", o, {0, 0}, {kRowWidth, 100}).gameObject();
    // The answer has a column and size fit of its own, nested in the row's. With the padding of 10
    // and 20, a text 200 high makes the content 230 high.
    Column(content, 0, TextAnchor::UpperCenter, 10, 20);
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    row->content = content;
    row->txtDescrizioneDomanda = GrowingLabel(s, "txtDescrizioneDomanda", content, {0, 0}, kRowWidth - 100,
                                              42, Color::White(), TextAnchor::UpperLeft);
    row->imgBottom = Picture(s, "imgBottom", o, {0, 0}, {kRowWidth, 24}, Sliced("Sprites/Hub/FaqGrande", 12));
    // With no spacing the parts touch: top strip 24, header 140, the content, bottom strip 24.
    // Switching the content off takes its height out of the sum, and the row closes up.
    Column(o, 0, TextAnchor::UpperCenter);
    o->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    return o;
}

// Fills the fields ending in S; PersonalRankingRow fills those with ClassificaP on the same
// component type. The two rows also share their object name, so neither the name nor the type
// tells them apart.
GameObject* TeamRankingRow(Scene& s, GameObject* parent) {
    auto* row = MakeRow<ContentPnlClassificaScript>(s, parent, "ContentPnlClassifica", {kRowWidth, 150});
    GameObject* o = row->gameObject();
    row->imgBackground = RowBackground(o, Sliced("Sprites/Hub/RigaClassifica", 40));
    // Entries are found by position, so their order matters. The last is the same art that the row
    // starts with.
    row->spriteBackground = {
        Sliced("Sprites/Hub/RigaClassificaOro", 40), Sliced("Sprites/Hub/RigaClassificaArgento", 40),
        Sliced("Sprites/Hub/RigaClassificaBronzo", 40), Sliced("Sprites/Hub/RigaClassifica", 40)};
    row->immagineSquadraS = Picture(s, "immagineSquadraS", o, {-390, 0}, {110, 110}, nullptr);
    row->txtPosizioneRegioneClassificaS =
        Label(s, "txtPosizioneRegioneClassificaS", o, {-280, 0}, {100, 100}, 48, "", true, colors::orange);
    row->txtRegioneClassificaS = Label(s, "txtRegioneClassificaS", o, {60, 22}, {560, 70}, 44, "", true,
                                       colors::ink, TextAnchor::MiddleLeft);
    // Made before the bar itself and in the same rectangle, so the bar draws over it. No pointer
    // is kept, as it does not change with the data.
    Picture(s, "handleClassificaSBg", o, {60, -32}, {560, 24}, Art("Sprites/Hub/BarraSfondo"))
        ->preserveAspect = false;
    row->handleClassificaS =
        Picture(s, "handleClassificaS", o, {60, -32}, {560, 24}, Art("Sprites/Hub/BarraSquadra"));
    row->handleClassificaS->preserveAspect = false;
    // A filled image shows only the share given by its fill amount: at 0.5, 280 of the 560 units
    // are drawn. The amount is left for the code that fills the row.
    row->handleClassificaS->type = Image::Type::Filled;
    row->handleClassificaS->fillMethod = Image::FillMethod::Horizontal;
    return o;
}

GameObject* PersonalRankingRow(Scene& s, GameObject* parent) {
    auto* row = MakeRow<ContentPnlClassificaScript>(s, parent, "ContentPnlClassifica", {kRowWidth, 150});
    GameObject* o = row->gameObject();
    row->imgBackgroundClassificaP = RowBackground(o, Sliced("Sprites/Hub/RigaClassifica", 40));
    // This list holds a single entry, so 0 is its only valid index; the plain art is the one
    // already on the background.
    row->spriteBackgroundClassificaP = {Sliced("Sprites/Hub/RigaClassificaMia", 40)};
    row->immagineSquadraClassificaP =
        Picture(s, "immagineSquadraClassificaP", o, {-390, 0}, {110, 110}, nullptr);
    row->txtPosizioneClassificaP = Label(s, "txtPosizioneClassificaP", o, {-10, 0}, {640, 100}, 42, "", false,
                                         colors::ink, TextAnchor::MiddleLeft);
    // Has the same centre, width, font size and alignment as the label before it, so both texts
    // start at -10 - 320 = -330 and lie over each other. Move or resize them together.
    row->txtNomeUtenteClassificaP =
        Caption(s, "txtNomeUtenteClassificaP", o, {-10, 0}, 640, 42, colors::ink, TextAnchor::MiddleLeft);
    row->txtPuntiTotaliClassificaP = Label(s, "txtPuntiTotaliClassificaP", o, {370, 0}, {180, 90}, 42, "",
                                           true, colors::green, TextAnchor::MiddleRight);
    return o;
}

GameObject* PodiumRow(Scene& s, GameObject* parent) {
    auto* row =
        MakeRow<ContentPnlClassificaScript>(s, parent, "ContentPnlClassificaPrimi3Posti", {kRowWidth, 560});
    GameObject* o = row->gameObject();
    row->isClassificaPersonalePrimi3Posti = true;
    struct PlaceLayout {
        const char* suffix;
        float x, y;
        const char* medal;
    };
    // The index in this table must mean the same place in the three pointer tables below. Places
    // are 300 wide with centres 310 apart, which leaves 10 between them and keeps the outer edges
    // at 460, inside the half width of 470.
    const PlaceLayout places[3] = {{"_1Posto", 0, 90, "Sprites/Hub/Medaglia1"},
                                   {"_2Posto", -310, 20, "Sprites/Hub/Medaglia2"},
                                   {"_3Posto", 310, -20, "Sprites/Hub/Medaglia3"}};
    // These are addresses of the row's own fields, so that the loop can store each new part
    // directly in the field of its place.
    Image** images[3] = {&row->immagineSquadraClassificaP_1Posto, &row->immagineSquadraClassificaP_2Posto,
                         &row->immagineSquadraClassificaP_3Posto};
    Text** names[3] = {&row->txtNomeUtenteClassificaP_1Posto, &row->txtNomeUtenteClassificaP_2Posto,
                       &row->txtNomeUtenteClassificaP_3Posto};
    Text** points[3] = {&row->txtPuntiTotaliClassificaP_1Posto, &row->txtPuntiTotaliClassificaP_2Posto,
                        &row->txtPuntiTotaliClassificaP_3Posto};
    for (int i = 0; i < 3; ++i) {
        const PlaceLayout& p = places[i];
        // Each place is a box of its own, so one x and y in the table moves its medal, picture,
        // name and points together.
        GameObject* place = Box(s, std::string("Posto") + p.suffix, o, {p.x, p.y}, {300, 420}).gameObject();
        Picture(s, "imgMedaglia", place, {0, 140}, {130, 130}, Art(p.medal));
        *images[i] = Picture(s, std::string("immagineSquadraClassificaP") + p.suffix, place, {0, 10},
                             {150, 150}, nullptr);
        *names[i] = Label(s, std::string("txtNomeUtenteClassificaP") + p.suffix, place, {0, -110}, {300, 80},
                          40, "", false, colors::ink);
        *points[i] = Label(s, std::string("txtPuntiTotaliClassificaP") + p.suffix, place, {0, -180},
                           {300, 60}, 40, "", true, colors::green);
    }
    return o;
}

GameObject* SpecialContentCard(Scene& s, GameObject* parent) {
    auto* card = MakeRow<ContentPnlContenutiSpecialiScript>(s, parent, "ContentPnlContenutiSpeciali",
                                                            {kRowWidth, 600});
    GameObject* o = card->gameObject();
    // The cover is the card's own background; margins, list image, title and button stack on it
    // (the margins are rectangles of their own, so the card's size fit counts them).
    card->imageCopertura = RowBackground(o, Sliced("Sprites/Hub/PannelloBianco", 60));
    Column(o, 0, TextAnchor::UpperCenter);
    // The gaps differ, so they are boxes rather than the column's spacing, which is 0. Gaps, image
    // and button take 30 + 320 + 20 + 20 + 120 + 30 = 540, and the title's height comes on top.
    auto margin = [&](float height) { Box(s, "Margine", o, {0, 0}, {kRowWidth, height}); };
    margin(30);
    card->imgContenuti = Picture(s, "imgContenuti", o, {0, 0}, {880, 320}, nullptr);
    // The button component goes on the picture's own object, which makes the whole picture
    // clickable.
    auto* open = card->imgContenuti->gameObject()->AddComponent<Button>();
    open->onClick.AddListener([card] { card->BtnScopriDiPiu(); });
    // Renamed after creation: a lookup by name finds this object as "BtnScopriDiPiu", not as
    // "imgContenuti".
    card->imgContenuti->gameObject()->name = "BtnScopriDiPiu";
    margin(20);
    card->txtTitoloContenuti = GrowingLabel(s, "txtTitoloContenuti", o, {0, 0}, 860, 62);
    margin(20);
    Button* call = Btn(s, "CallApi", o, {0, 0}, {480, 120}, Sliced("Sprites/Hub/PannelloArancione", 60));
    call->onClick.AddListener([card] { card->CallApi(); });
    card->tastoContenuti = Caption(s, "tastoContenuti", call->gameObject(), {0, 0}, 440, 42);
    margin(30);
    return o;
}

// The type name is stored and put in the object's name without being checked; text and image are
// both made whatever it says.
GameObject* SpecialContentElement(Scene& s, GameObject* parent, const std::string& typeName) {
    GameObject* o =
        Box(s, "ContentPnlContenutoSpeciale_" + typeName, parent, {0, 0}, {900, 120}).gameObject();
    auto* element = o->AddComponent<ContentPnlContenutoSpecialeScript>();
    element->typeInventory = typeName;
    element->text = GrowingLabel(s, "text", o, {0, 0}, 900, 55);
    element->image = Picture(s, "image", o, {0, 0}, {900, 420}, nullptr);
    return o;
}

}  // namespace content_rows
