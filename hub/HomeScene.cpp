// The home hub scene. Every panel lives under "Canvas/pnlsHome"; the last sibling is drawn on top,
// so the order below is the stacking at start (the navigator reorders it as panels open). Objects
// carry the names of the fields that reference them, and buttons whose handler is known carry the
// handler's name, so scripts and tests find everything by those words.
#include "hub/HomeScene.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "backend/BundleImage.h"
#include "backend/ReadDataManagerScript.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/VideoRawImage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "games/GameIds.h"
#include "hub/AnimationPnlHomeScript.h"
#include "hub/AudioManagerHomeScript.h"
#include "hub/ButtonsAnimationManager.h"
#include "hub/CanvasManagerHomeScript.h"
#include "hub/ContentPnlContenutoSpecialeScript.h"
#include "hub/ContentRowTemplates.h"
#include "hub/ContentTextImageScript.h"
#include "hub/GameManagerHomeScript.h"
#include "hub/HomeUi.h"
#include "hub/InventoryObjectsDisplayScript.h"
#include "hub/PnlContenutoSpecialeScript.h"
#include "hub/PnlFineGiocoHomeScript.h"
#include "hub/SceneManagerScript.h"
#include "hub/ScriptableObjectsManagerScript.h"
#include "hub/ScrollRectHorizontalHomeScript.h"
#include "hub/ScrollRectScript.h"
#include "hub/VerticalAndCenterLayoutScript.h"
#include "hub/VideoHomeScript.h"

using namespace homeui;

namespace {

constexpr float kRowWidth = 940;

// The build context the helpers share. Its pointers are borrowed: the objects belong to the scene,
// and the assets to HomeContentAssets. BuildHomeScene fills it in stages, so a helper may run only
// once its fields are set: the three manager pointers and `templates` come first, and `pnlsHome`
// follows after the row templates. A panel helper called earlier would parent its panel to a null
// object.
struct Home {
    Scene* s = nullptr;
    CanvasManagerHomeScript* nav = nullptr;
    ScriptableObjectsManagerScript* filler = nullptr;
    ReadDataManagerScript* api = nullptr;
    HomeContentAssets* assets = nullptr;
    GameObject* templates = nullptr;
    GameObject* pnlsHome = nullptr;
    SceneManagerScript* sceneManager = nullptr;
    VideoPlayer* videoPlayerHome = nullptr;
    // MakeMenuScreen and BuildSideMenu collect here the buttons that are created before the fixed
    // positions of allBtns are filled. Pushing them straight into allBtns would shift the
    // positions that other code addresses by number.
    std::vector<Button*> extraGuarded;  // appended to allBtns after the positions the code relies on
};

template <typename Handler>
void On(Button* button, CanvasManagerHomeScript* nav, Handler handler) {
    // Adds a listener and leaves earlier ones in place, so wiring a button twice runs both
    // handlers. Only member functions without arguments fit; a handler that takes a parameter
    // needs its own lambda. The closure keeps a bare pointer to the navigator, which must still
    // exist when the button is clicked.
    button->onClick.AddListener([nav, handler] { (nav->*handler)(); });
}

/// The scene of each game id as the build list names it; ids whose game is not in the build list
/// name the placeholder scene.
std::vector<std::string> GameSceneNames() {
    // One slot more than the highest id, so that an id is its own index. The slots start as the
    // placeholder, and only games found in the build list overwrite theirs.
    std::vector<std::string> names(kLastGameId + 1, kPlaceholderGameSceneName);
    names[0].clear();
    // A negative index means that the build list has no such scene, and the slot keeps the
    // placeholder. The write is unchecked, so an id in kGames must lie between 0 and kLastGameId.
    for (const GameInfo& game : kGames)
        if (SceneManager::IndexOf(game.sceneName) >= 0) names[game.id] = game.sceneName;
    return names;
}

/// The games' labels by id (position 0 is no game).
std::vector<std::string> GameLabels() {
    // Ids without an entry in kGames keep an empty label. The vector has the same length as the
    // one from GameSceneNames, so one id reads both.
    std::vector<std::string> labels(kLastGameId + 1);
    for (const GameInfo& game : kGames) labels[game.id] = game.label;
    return labels;
}

/// An inactive template object that builds rows like itself.
GameObject* RowTemplate(Home& h, const std::string& name, Template build) {
    // The holder is inactive because its parent `templates` is switched off, not by a flag of its
    // own. It stores just the build function; no row is made here. Lists refer to it through their
    // `content` field.
    GameObject* holder = h.s->CreateObject(name, h.templates);
    holder->AddComponent<RowTemplateScript>()->build = std::move(build);
    return holder;
}

// ---------------------------------------------------------------- panels

struct MenuScreen {
    // What MakeMenuScreen hands back, so that the caller can hook its lists to the display and
    // pass the panel and the footer's label to the navigator or the filler.
    GameObject* panel = nullptr;
    GameObject* content = nullptr;
    // Null when the screen was made with `list` false, as for the tutorial, the credits and the
    // special content page. Those callers must not dereference it.
    InventoryObjectsDisplayScript* display = nullptr;
    // The label inside the footer button, not the button itself. Callers pass it on so that the
    // text can be replaced later.
    Text* footer = nullptr;
    Button* close = nullptr;
};

/// A side-menu screen: child 0 the header, child 1 the scroll view (Viewport / Content), child 2
/// the footer button.
MenuScreen MakeMenuScreen(Home& h, const std::string& name, const std::string& title, const std::string& icon,
                          const std::string& closeName = "Pnl10MenuLaterale_BtnChiudi", bool list = true) {
    // Builds the frame the side menu's screens share and wires its close and footer buttons. The
    // creation order gives the child positions named above, and BuildTutorial relies on them when
    // it takes child 1 as the scroll view. Anything a caller adds to the panel afterwards comes
    // behind these three.
    Scene& s = *h.s;
    MenuScreen screen;
    screen.panel = Panel(s, name, h.pnlsHome, {}, colors::cream);
    GameObject* header = Box(s, "Intestazione", screen.panel, {0, -150}, {1080, 300}, {0.5f, 1}).gameObject();
    Card(s, "imgIntestazione", header, {0, 0}, {1040, 260}, "Sprites/Hub/PannelloArancione");
    Picture(s, "imgIcona", header, {-400, 0}, {150, 150}, Art(icon));
    Label(s, "txtTitolo", header, {40, 0}, {640, 120}, 64, title, true, Color::White());
    screen.close = IconBtn(s, closeName, header, {420, 0}, 130, "Sprites/Hub/BtnChiudi");

    RectTransform& view = Fill(s, "ScrollView", screen.panel);
    // Keeps the list clear of the footer. That button is centred 120 above the bottom edge and is
    // 140 high, so it reaches up to 190; the view starts at 230 and leaves a gap of 40.
    view.SetOffsetMin({0, 230});
    view.SetOffsetMax({0, -330});
    GameObject* viewport = Fill(s, "Viewport", view.gameObject()).gameObject();
    // Clips the rows at the viewport's edges; without it a long list would be drawn over the
    // header and the footer.
    viewport->AddComponent<RectMask2D>();
    RectTransform& content = Box(s, "Content", viewport, {0, -400}, {1000, 800}, {0.5f, 1});
    // With the pivot in the centre, a position of -400 and a height of 800 put the content's upper
    // edge exactly on the top of the viewport.
    content.SetPivot(Vector2(0.5f));
    screen.content = content.gameObject();
    auto* scroll = view.gameObject()->AddComponent<ScrollRect>();
    scroll->content = &content;
    scroll->viewport = RectTransform::Of(viewport);
    // A menu screen scrolls vertically by default. BuildTutorial turns this round for its pager.
    scroll->horizontal = false;
    // Screens with fixed content pass false and get neither the list display nor the vertical
    // layout. They place their children themselves or add the components they need.
    if (list) {
        screen.display = screen.content->AddComponent<InventoryObjectsDisplayScript>();
        screen.display->container = screen.content;
        screen.display->canvasManagerHome = h.nav;
        // The display's scene manager is not set here. BuildHomeScene assigns it at its end, in
        // one pass over the displays below the canvas.
        screen.display->readDataManager = h.api;
        screen.content->AddComponent<VerticalAndCenterLayoutScript>()->offsetVertical = 30;
    }
    Button* footer = Btn(s, "Pnl10MenuLaterale_BtnReturnHome", screen.panel, {0, 120}, {620, 140},
                         Sliced("Sprites/Hub/PannelloArancione", 60), "Torna alla home");
    // Btn has already placed the button; this replaces the anchors with the middle of the bottom
    // edge, so the footer keeps its distance from that edge when the panel's height changes.
    RectTransform::Of(footer->gameObject())->Setup({0.5f, 0}, {0.5f, 0}, Vector2(0.5f), {0, 120}, {620, 140});
    screen.footer = footer->GetComponentInChildren<Text>();
    On(footer, h.nav, &CanvasManagerHomeScript::Pnl10MenuLaterale_BtnReturnHome);
    // The close button gets the common handler whatever name it was given. A caller that needs
    // another one either adds it on top, as the games screen does, or removes the listeners first,
    // as the special content page does.
    On(screen.close, h.nav, &CanvasManagerHomeScript::Pnl10MenuLaterale_BtnChiudi);
    // These two go to extraGuarded because the screens are built before the home panel, which
    // assigns allBtns afresh. Pushed there directly they would be lost.
    h.extraGuarded.push_back(screen.close);
    h.extraGuarded.push_back(footer);
    return screen;
}

/// A notice panel: a white card with a display list of text-and-image blocks and one button.
GameObject* MakeNotice(Home& h, const std::string& name, InventoryObjectsSOScript* blocks,
                       const std::string& buttonName, const std::string& buttonLabel,
                       Text** buttonText = nullptr, Button** buttonOut = nullptr,
                       const std::string& icon = {}) {
    // Builds the panel with its card as child 0; inside the card come the decoration, the content
    // rectangle and then the button. The button gets no handler here, so the caller must wire it,
    // usually through `buttonOut`. Both out pointers may be null.
    Scene& s = *h.s;
    GameObject* panel = Panel(s, name, h.pnlsHome, "Sprites/Hub/SfondoHome");
    Image* card = Card(s, "Contenuto", panel, {0, 60}, {980, 1500});
    // Child 0 of the card is its decoration, child 1 the content rectangle (the code walks these by index).
    Image* decoration = Picture(s, "imgDecorazione", card->gameObject(), {0, 690}, {140, 140}, Art(icon));
    // Without an icon the decoration is hidden instead of left out; otherwise the content
    // rectangle would move from position 1 to 0 and the lookups by index would hit the wrong
    // child.
    decoration->gameObject()->SetActive(!icon.empty());
    RectTransform& content = Box(s, "ContentRect", card->gameObject(), {0, 80}, {900, 1200});
    // A null list gives an empty content rectangle with no display or layout. The caller then adds
    // its own labels, picture or video to the card or to that rectangle.
    if (blocks) {
        auto* display = content.gameObject()->AddComponent<InventoryObjectsDisplayScript>();
        display->container = content.gameObject();
        display->invT00_TextImage = blocks;
        display->readDataManager = h.api;
        display->canvasManagerHome = h.nav;
        content.gameObject()->AddComponent<VerticalAndCenterLayoutScript>()->offsetVertical = 30;
    }
    // Created after the content rectangle, so it takes position 2 in the card. Children that
    // callers add later come behind it and leave the first positions alone.
    Button* button = Btn(s, buttonName, card->gameObject(), {0, -630}, {560, 150},
                         Sliced("Sprites/Hub/PannelloVerde", 60), buttonLabel);
    // The pointer written here is the label's component, so a caller can pass the address of a
    // filler or navigator field and have it filled directly.
    if (buttonText) *buttonText = button->GetComponentInChildren<Text>();
    if (buttonOut) *buttonOut = button;
    return panel;
}

// Makes an inactive object with an audio source. One name serves as both the object's name and the
// file's name under "Audio/Hub/". When no such file is found, the source is still returned,
// without a clip and without a warning, so callers can store the result unchecked.
AudioSource* Sound(Scene& s, GameObject* parent, const std::string& name) {
    GameObject* o = s.CreateObject(name, parent);
    auto* source = o->AddComponent<AudioSource>();
    if (auto file = giostra::Resources::FindAudio("Audio/Hub/" + name))
        source->clip = AudioClip::Load(file->string()).clip;
    o->SetActive(false);
    return source;
}

// Looks the video up by its resource name. A missing file is logged and gives null, which the
// callers store as it is: the player or the game's slot then simply has no clip.
std::shared_ptr<VideoClip> Clip(const std::string& name) {
    auto file = giostra::Resources::FindVideo(name);
    if (!file) {
        LogWarning("HomeScene: no video \"" + name + "\"");
        return nullptr;
    }
    // Read when it first plays: most starts play none of the hub's videos, and opening one loads
    // the video libraries. A clip that cannot be read fails then, with its player's error.
    return VideoClip::OpenLater(file->string());
}

/// A picture showing a video that its VideoHomeScript starts (not the player on its own).
VideoHomeScript* VideoPicture(Home& h, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                              std::shared_ptr<VideoClip> clip) {
    // Puts the picture, the player and the script that starts it on one object. The clip may be
    // null: the home video is created without one and gets it later.
    GameObject* o = Box(*h.s, name, parent, pos, size).gameObject();
    // The video is only looked at, so it must not take clicks meant for the controls around it.
    o->AddComponent<RawImage>()->raycastTarget = false;
    auto* player = o->AddComponent<VideoPlayer>();
    // Starting is left to the VideoHomeScript; with play on awake the video would run as soon as
    // its panel is shown.
    player->playOnAwake = false;
    player->clip = std::move(clip);
    o->AddComponent<VideoRawImage>();
    auto* script = o->AddComponent<VideoHomeScript>();
    script->canvasManagerHome = h.nav;
    return script;
}

/// The button's label writer, run each time the button's pop-in ends. `popInOnShow` makes the pop-in
/// play whenever the button's panel is shown (instead of only when the navigator asks for it).
ButtonsAnimationManager* LabelWriter(Home& h, Button* button, bool popInOnShow) {
    // The caller sets the matching label field on the returned writer. That may happen after this
    // function has registered the callback, since the callback runs only when an "Open" state
    // ends.
    auto* writer = button->gameObject()->AddComponent<ButtonsAnimationManager>();
    writer->readDataManager = h.api;
    // The button must already have an Animator with a controller. Neither is checked, and the
    // controller is copied just below when the pop-in is to run on showing.
    auto* animator = button->GetComponent<Animator>();
    if (popInOnShow) {
        // Works on a copy because a controller can be shared between animators; changing the entry
        // state of the original would make the other buttons that use it pop in as well.
        auto controller = std::make_shared<AnimatorController>(*animator->controller());
        // With "Open" as the entry state the animator begins with the pop-in, so no trigger from
        // the navigator is needed.
        controller->SetEntryState("Open");
        animator->SetController(std::move(controller));
    }
    // Registered after the controller may have been replaced, so the callback is set up with the
    // final controller in place. The end of "Open" is what makes the writer put its text on the
    // button.
    animator->OnStateEnd("Open", [writer] { writer->AnimationEnd(); }, writer);
    return writer;
}

// The controller for the cup and coin icons. It is built on the first call and then shared; this
// works because it is const and each animator keeps its own state.
std::shared_ptr<const AnimatorController> PulseController() {
    static std::shared_ptr<const AnimatorController> controller = [] {
        auto pulse = std::make_shared<AnimationClip>("Anim");
        // The empty path addresses the animated object itself. The scale goes from 1 to 1.25 at
        // 0.2 seconds and is back at 1 at 0.45, with z left at 1 throughout. As the last key
        // equals the first, the icon ends at its normal size.
        pulse->AddTrack<Vector3>("", animprop::kLocalScale,
                                 {{0, Vector3(1)}, {0.2f, Vector3(1.25f, 1.25f, 1)}, {0.45f, Vector3(1)}});
        auto c = std::make_shared<AnimatorController>();
        c->AddTrigger("Anim");
        c->AddState("Idle", nullptr);
        c->AddState("Anim", pulse);
        // ToSelf lets a second trigger restart a pulse that is still running. No transition leads
        // back to "Idle"; none is needed, because the clip ends at scale 1.
        c->AddAnyStateTransition("Anim").OnTrigger("Anim").ToSelf();
        return c;
    }();
    return controller;
}

// ---------------------------------------------------------------- the home panel

void BuildHomePanel(Home& h, GameObject* pnlHome) {
    // Creates the home's contents and stores references to them in two places: the filler gets the
    // texts and pictures that show data, the navigator the objects it shows, hides or animates. It
    // must run before BuildSideMenu, because it assigns the first five positions of allBtns.
    Scene& s = *h.s;
    CanvasManagerHomeScript& nav = *h.nav;
    ScriptableObjectsManagerScript& filler = *h.filler;

    Button* exit = IconBtn(s, "Pnl03Home_Btn01", pnlHome, {-440, 850}, 130, "Sprites/Hub/BtnChiudi");
    Button* menu = IconBtn(s, "Pnl03Home_Btn02", pnlHome, {440, 850}, 130, "Sprites/Hub/BtnMenu");
    On(exit, &nav, &CanvasManagerHomeScript::Pnl03Home_Btn01);
    On(menu, &nav, &CanvasManagerHomeScript::Pnl03Home_Btn02);
    Text* logo = Label(s, "txtGiostra", pnlHome, {0, 850}, {600, 140}, 96, "GIOSTRA", true, Color::White());
    logo->font = "marvin";

    Image* card = Card(s, "imgCardUtente", pnlHome, {0, 560}, {980, 400});
    GameObject* c = card->gameObject();
    // Created empty: the filler writes the user's name once the data has arrived. The labels named
    // "lbl…" beside it are fixed captions, so no reference to them is kept.
    filler.txtNomeUtente_03PnlHome =
        Label(s, "txtNomeUtente_03PnlHome", c, {0, 130}, {880, 90}, 60, "", true);
    // Has no sprite yet; the filler holds the reference so that a picture can be set with the rest
    // of the user's data.
    filler.imgbandiere_03PnlHome = Picture(s, "imgbandiere_03PnlHome", c, {0, 40}, {330, 110}, nullptr);
    Label(s, "lblPunti", c, {-200, -60}, {360, 50}, 32, "PUNTI TOTALI", true, colors::inkSoft);
    filler.txtPuntiTotalizzati_03PnlHome =
        Label(s, "txtPuntiTotalizzati_03PnlHome", c, {-200, -125}, {360, 80}, 60, "0", true, colors::orange);
    Label(s, "lblPosizioneSquadra", c, {200, -60}, {360, 50}, 32, "POSIZIONE SQUADRA", true, colors::inkSoft);
    filler.txtPosizioneSquadra_03PnlHome =
        Label(s, "txtPosizioneSquadra_03PnlHome", c, {200, -125}, {360, 80}, 60, "", true, colors::blue);
    nav.imgCoppeAnim =
        Picture(s, "imgCoppeAnim", c, {-410, -100}, {84, 84}, Art("Sprites/Hub/IconCoppa"))->gameObject();
    nav.imgMoneteAnim =
        Picture(s, "imgMoneteAnim", c, {410, -100}, {84, 84}, Art("Sprites/Hub/Moneta"))->gameObject();
    // Both icons rest until something fires the "Anim" trigger on their animator.
    nav.imgCoppeAnim->AddComponent<Animator>()->SetController(PulseController());
    nav.imgMoneteAnim->AddComponent<Animator>()->SetController(PulseController());

    Image* turns =
        Picture(s, "imgGiri", pnlHome, {0, 290}, {820, 110}, Sliced("Sprites/Hub/PannelloBlu", 50));
    filler.txtNumGiriADisposizione_03PnlHome =
        Label(s, "txtNumGiriADisposizione_03PnlHome", turns->gameObject(), {0, 0}, {780, 90}, 50, "", true,
              Color::White());

    nav.flowerAnimHome =
        Picture(s, "flowerAnimHome", pnlHome, {0, -90}, {620, 620}, Art("Sprites/Hub/Fiore"))->gameObject();
    // Lets the flower be faded as a whole, its name label included, through one alpha value.
    nav.flowerAnimHome->AddComponent<CanvasGroup>();
    nav.flowerAnimHome->AddComponent<AnimationPnlHomeScript>()->isAlpha1 = true;
    {
        // The flower's colour by game: one boolean per colour (and the idle pose).
        static std::shared_ptr<const AnimatorController> colours = [] {
            // The colours exist purely as parameters that can be set and read. The single state,
            // "Idle", has no clip and there are no transitions, so setting one of them does not
            // move the animator to another state.
            auto c = std::make_shared<AnimatorController>();
            for (const char* parameter : {"Anim00_Idle", "Anim01_Grigio", "Anim02_Giallo", "Anim05_Verde",
                                          "Anim06_Azzurro", "Anim04_Viola", "Anim03_Rosso"})
                c->AddBool(parameter);
            c->AddState("Idle", nullptr);
            return c;
        }();
        auto* animator = nav.flowerAnimHome->AddComponent<Animator>();
        // The flower is hidden and shown again; without this the animator would drop its
        // parameters on being switched off, and the chosen colour would be lost. It must be set
        // before the object is deactivated below.
        animator->keepStateOnDisable = true;
        animator->SetController(colours);
    }
    nav.flowerAnimHome->SetActive(false);
    {
        // The home video of the rolled game, where the flower spins. This home shows the flower, so
        // the video object stays hidden; GameManagerHomeScript still gives it the rolled game's clip.
        VideoHomeScript* video = VideoPicture(h, "videoPlayerHome", pnlHome, {0, -90}, {349, 620}, nullptr);
        // Marks the script as the home's video. The size of 349 by 620 is close to the 9:16 shape
        // of an upright screen.
        video->isPnlHome = true;
        // One player goes to two holders: the script that runs it and the context, from which
        // BuildHomeScene passes it to the game manager at the end.
        h.videoPlayerHome = video->videoPlayer = video->GetComponent<VideoPlayer>();
        video->gameObject()->SetActive(false);
    }
    // A child of the flower, so the game's name appears, fades and disappears together with it.
    nav.txtNameGameHome =
        Label(s, "txtNameGameHome", nav.flowerAnimHome, {0, 0}, {420, 120}, 52, "", true, colors::ink);
    nav.butterflyAnimHome =
        Picture(s, "butterflyAnimHome", pnlHome, {0, -60}, {420, 420}, Art("Sprites/Hub/Farfalla_00"))
            ->gameObject();
    nav.butterflyAnimHome->SetActive(false);
    filler.txtNomeGiocoDaGiocare_03PnlHome = Label(s, "txtNomeGiocoDaGiocare_03PnlHome", pnlHome, {0, -330},
                                                   {800, 70}, 44, "", true, Color::White());

    Button* play =
        Btn(s, "btnGiocaAnimationHome", pnlHome, {0, -480}, {560, 175}, Art("Sprites/Hub/BtnGioca"));
    // The handler is wired while the button is hidden, so showing it is all the navigator has to
    // do to make it usable.
    On(play, &nav, &CanvasManagerHomeScript::Pnl03Home_Btn03);
    nav.btnGiocaAnimationHome = play->gameObject();
    nav.btnGiocaAnimationHome->SetActive(false);

    filler.numeroGiocatePending = Picture(s, "numeroGiocatePending", pnlHome, {300, -400}, {130, 130},
                                          Sliced("Sprites/Hub/PannelloArancione", 34))
                                      ->gameObject();
    // The number is a child of the badge, so hiding the badge also hides the number.
    filler.numeroGiocatePending_03PnlHome =
        Label(s, "numeroGiocatePending_03PnlHome", filler.numeroGiocatePending, {0, 0}, {100, 80}, 44, "",
              true, Color::White());
    filler.numeroGiocatePending->SetActive(false);

    Button* personal = Btn(s, "Pnl03Home_Btn04", pnlHome, {-250, -740}, {470, 190},
                           Sliced("Sprites/Hub/PannelloBianco", 60));
    Picture(s, "imgIcona", personal->gameObject(), {-150, 0}, {110, 110}, Art("Sprites/Hub/IconClassifica"));
    // The label is a separate child, placed to the right of the icon, instead of the text Btn can
    // centre on the button. The same holds for the team button below.
    Label(s, "Text", personal->gameObject(), {60, 0}, {290, 150}, 40, "Classifica\npersonale", true,
          colors::ink);
    On(personal, &nav, &CanvasManagerHomeScript::Pnl03Home_Btn04);
    Button* teams =
        Btn(s, "Pnl03Home_Btn05", pnlHome, {250, -740}, {470, 190}, Sliced("Sprites/Hub/PannelloBianco", 60));
    Picture(s, "imgIcona", teams->gameObject(), {-150, 0}, {110, 110}, Art("Sprites/Hub/IconSquadre"));
    Label(s, "Text", teams->gameObject(), {60, 0}, {290, 150}, 40, "Classifica\nsquadre", true, colors::ink);
    On(teams, &nav, &CanvasManagerHomeScript::Pnl03Home_Btn05);

    // The team-change texts the content filling writes for the start-up popup.
    GameObject* change = Box(s, "pnlCambioSquadra", pnlHome, {0, 0}, {900, 200}).gameObject();
    filler.txtCambioSquadra_03PnlHome =
        Label(s, "txtCambioSquadra_03PnlHome", change, {0, 40}, {900, 100}, 40, "");
    filler.buttonCambioSquadra_03PnlHome =
        Label(s, "buttonCambioSquadra_03PnlHome", change, {0, -60}, {900, 80}, 40, "");
    // The holder is switched off, so its two labels are not drawn on the home. They act as
    // storage: their text can be written and read through the filler's fields all the same.
    change->SetActive(false);

    // Blocks the home's buttons until the idle home has started.
    GameObject* blocker = Fill(s, "pnlDisableBtnsHome", pnlHome).gameObject();
    // Fully transparent, yet needed: a graphic must be there to catch the clicks. As the last
    // child of the home it lies above the buttons, so when active it takes the clicks meant for
    // them.
    blocker->AddComponent<Image>()->color = Color(0, 0, 0, 0);
    blocker->SetActive(false);
    nav.pnlDisableBtnsHome = blocker;

    // An assignment, not an append: whatever was in the list before is dropped. The order is fixed
    // by position: exit 0, personal ranking 1, team ranking 2, play 3 and menu 4.
    nav.allBtns = {exit, personal, teams, play, menu};
}

// Builds the sliding menu and appends its buttons to allBtns from position 5 on. It must therefore
// run after BuildHomePanel and before BuildOverlays, which expects to add position 16.
void BuildSideMenu(Home& h) {
    Scene& s = *h.s;
    CanvasManagerHomeScript& nav = *h.nav;
    ScriptableObjectsManagerScript& filler = *h.filler;
    GameObject* panel = Panel(s, "pnlMenuLaterale", h.pnlsHome, {}, colors::cream, true);
    auto* rect = RectTransform::Of(panel);
    // Starts one design width of 1080 to the right of its resting place, so the menu lies outside
    // the screen. The navigator gets the rectangle and not the object, because it moves the panel
    // by its position.
    rect->SetAnchoredPosition({1080, 0});
    nav.pnlMenuLaterale = rect;

    Image* header = Card(s, "imgIntestazione", panel, {0, 700}, {1040, 420}, "Sprites/Hub/PannelloArancione");
    GameObject* hd = header->gameObject();
    Button* back =
        IconBtn(s, "Pnl10MenuLaterale_BtnReturnLeft", hd, {-420, 130}, 120, "Sprites/Hub/BtnIndietro");
    Button* home = IconBtn(s, "Pnl10MenuLaterale_BtnReturnHome", hd, {420, 130}, 120, "Sprites/Hub/IconHome");
    On(back, &nav, &CanvasManagerHomeScript::Pnl10MenuLaterale_BtnReturnLeft);
    On(home, &nav, &CanvasManagerHomeScript::Pnl10MenuLaterale_BtnReturnHome);
    // The header repeats the user's name and team. These are components of their own, which the
    // filler has to fill in addition to the ones on the home card.
    filler.imgSquadraMenuLaterale_03PnlHome = Picture(s, "imgSquadraMenuLaterale_03PnlHome", hd, {-320, -60},
                                                      {180, 180}, Art("Sprites/Hub/IconSquadre"));
    filler.txtNomeUtenteMenuLaterale_03PnlHome =
        Label(s, "txtNomeUtenteMenuLaterale_03PnlHome", hd, {110, 0}, {620, 90}, 56, "", true, Color::White(),
              TextAnchor::MiddleLeft);
    filler.txtSquadraMenuLaterale_03PnlHome =
        Label(s, "txtSquadraMenuLaterale_03PnlHome", hd, {110, -90}, {620, 70}, 42, "", false, Color::White(),
              TextAnchor::MiddleLeft);

    // One row of the menu. The pointer to member lets a single loop create and wire the buttons; a
    // new entry needs just a line in the table, but it also shifts the later positions of allBtns.
    struct Entry {
        const char* name;
        const char* label;
        const char* icon;
        void (CanvasManagerHomeScript::*handler)();
    };
    const Entry entries[] = {
        {"Pnl10MenuLaterale_BtnGiochi", "Giochi", "Sprites/Hub/IconGiochi",
         &CanvasManagerHomeScript::Pnl10MenuLaterale_BtnGiochi},
        {"Pnl10MenuLaterale_BtnTutorial", "Tutorial", "Sprites/Hub/IconTutorial",
         &CanvasManagerHomeScript::Pnl10MenuLaterale_BtnTutorial},
        {"Pnl10MenuLaterale_BtnPuntiMargheriteVerdi", "Margherite verdi", "Sprites/Hub/MargheritaVerde",
         &CanvasManagerHomeScript::Pnl10MenuLaterale_BtnPuntiMargheriteVerdi},
        {"Pnl10MenuLaterale_BtnLeTueGiocate", "Le tue giocate", "Sprites/Hub/IconLeTueGiocate",
         &CanvasManagerHomeScript::Pnl10MenuLaterale_BtnLeTueGiocate},
        {"Pnl10MenuLaterale_BtnContenutiSpeciali", "Contenuti speciali", "Sprites/Hub/IconContenutiSpeciali",
         &CanvasManagerHomeScript::Pnl10MenuLaterale_BtnContenutiSpeciali},
        {"Pnl10MenuLaterale_BtnClassificaPersonale", "Classifica personale", "Sprites/Hub/IconClassifica",
         &CanvasManagerHomeScript::Pnl10MenuLaterale_BtnClassificaPersonale},
        {"Pnl10MenuLaterale_BtnClassificaSquadre", "Classifica squadre", "Sprites/Hub/IconSquadre",
         &CanvasManagerHomeScript::Pnl10MenuLaterale_BtnClassificaSquadre},
    };
    // The rows step down by 150 while each is 135 high, which leaves a gap of 15. Seven entries
    // take the centres 380, 230, 80, -70, -220, -370 and -520; the last one ends at -587.5, above
    // the footer, which begins at -680.
    float y = 380;
    for (const Entry& e : entries) {
        Button* b = Btn(s, e.name, panel, {0, y}, {960, 135}, Sliced("Sprites/Hub/PannelloBianco", 60));
        Picture(s, "imgIcona", b->gameObject(), {-390, 0}, {100, 100}, Art(e.icon));
        Label(s, "Text", b->gameObject(), {60, 0}, {760, 100}, 48, e.label, true, colors::ink,
              TextAnchor::MiddleLeft);
        On(b, &nav, e.handler);
        // The table's order decides the positions: "Giochi" gets 5 and the seventh entry,
        // "Classifica squadre", gets 11.
        nav.allBtns.push_back(b);
        y -= 150;
    }

    // Footers: assistance and exit, or exit only (when the assistance is not offered).
    GameObject* both = Box(s, "btnAssistenzaAndEscGame", panel, {0, -760}, {1000, 160}).gameObject();
    Button* help = Btn(s, "Pnl10MenuLaterale_BtnAssistenza", both, {-245, 0}, {470, 140},
                       Sliced("Sprites/Hub/PannelloBlu", 60), "Assistenza");
    Button* exitA = Btn(s, "Pnl10MenuLaterale_BtnEsciDalGioco", both, {245, 0}, {470, 140},
                        Sliced("Sprites/Hub/PannelloArancione", 60), "Esci dal gioco");
    On(help, &nav, &CanvasManagerHomeScript::Pnl10MenuLaterale_BtnAssistenza);
    On(exitA, &nav, &CanvasManagerHomeScript::Pnl10MenuLaterale_BtnEsciDalGioco);
    // Has the same place and size as the footer with two buttons, so the two are alternatives: one
    // must be hidden when the other is shown. At the start the pair is visible.
    GameObject* only = Box(s, "btnEscOnlyGame", panel, {0, -760}, {1000, 160}).gameObject();
    Button* exitB = Btn(s, "Pnl10MenuLaterale_BtnEsciDalGioco", only, {0, 0}, {620, 140},
                        Sliced("Sprites/Hub/PannelloArancione", 60), "Esci dal gioco");
    On(exitB, &nav, &CanvasManagerHomeScript::Pnl10MenuLaterale_BtnEsciDalGioco);
    only->SetActive(false);
    nav.btnAssistenzaAndEscGame = both;
    nav.btnEscOnlyGame = only;
    // Positions 12 to 15: assistance, the exit beside it, home and back. That completes the
    // sixteen positions the home and the menu hold together.
    nav.allBtns.push_back(help);
    nav.allBtns.push_back(exitA);
    nav.allBtns.push_back(home);
    nav.allBtns.push_back(back);
    // The second exit button goes to the extra list, since a push into allBtns here would take
    // position 16 from the error panel's button.
    h.extraGuarded.push_back(exitB);
    // The menu hides itself here; it is not in the list of panels that BuildHomeScene switches off
    // at its end.
    panel->SetActive(false);
}

// Turns a plain menu screen into a horizontal pager of six pages. Each page has its own display
// and its own list, while one dot per page shows the position.
void BuildTutorial(Home& h) {
    Scene& s = *h.s;
    HomeContentAssets& a = *h.assets;
    MenuScreen screen = MakeMenuScreen(h, "10.0PnlTutorial_10.4", "Tutorial", "Sprites/Hub/IconTutorial",
                                       "Pnl10MenuLaterale_BtnChiudi", false);
    h.nav->pnlTutorial = screen.panel;
    // The pager: child 1 of the screen → Viewport → Content → six pages, each with its column first.
    GameObject* view = screen.panel->GetChild(1);
    auto* scroll = view->GetComponent<ScrollRect>();
    // Reverses the directions MakeMenuScreen has set. Inertia is off so that the content does not
    // glide on by itself while the pager script moves it from page to page.
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->inertia = false;
    RectTransform* content = RectTransform::Of(screen.content);
    // Anchored and pivoted at the left edge, so position 0 shows the first page. The width is six
    // pages of 1080, which makes 6480.
    content->Setup({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {1080 * 6, 1370});
    auto* pager = view->AddComponent<ScrollRectHorizontalHomeScript>();
    pager->content = content;
    pager->imgScrollBarEnable = Art("Sprites/Hub/Moneta");
    pager->imgScrollBarDisable = Art("Sprites/Hub/Moneta");
    for (int i = 0; i < 6; ++i) {
        // The pages stand side by side, measured from the content's left edge to their centres:
        // 540 for page 0, 1620 for page 1 and 5940 for page 5, whose right edge is then 6480, the
        // end of the content.
        GameObject* pageRoot = Box(s, "Pagina" + std::to_string(i + 1), screen.content,
                                   {540 + 1080.0f * i, 0}, {1080, 1370}, {0, 0.5f})
                                   .gameObject();
        RectTransform::Of(pageRoot)->SetPivot(Vector2(0.5f));
        // Written again once the pivot is the centre, because a position refers to the pivot: 540
        // has to be the middle of the first page and not its edge.
        RectTransform::Of(pageRoot)->SetAnchoredPosition({540 + 1080.0f * i, 0});
        // The page (first child) is the card; its column holds the page's rows.
        GameObject* page = Card(s, "ContenutoPagina", pageRoot, {0, 0}, {980, 1300})->gameObject();
        GameObject* column = Box(s, "Colonna", page, {0, 0}, {900, 1100}).gameObject();
        auto* display = column->AddComponent<InventoryObjectsDisplayScript>();
        display->container = column;
        // Points at an element of the shared assets, so that array must hold at least six lists
        // and must outlive the scene's displays.
        display->invT06_PnlTutorial = &a.invT06_PnlTutorial[i];
        column->AddComponent<VerticalAndCenterLayoutScript>()->offsetVertical = 40;
        pager->contents.push_back(RectTransform::Of(pageRoot));
        // The dots belong to the screen's panel and not to the scrolled content, so they stay put
        // while the pages move. Their x runs from -175 to 175 in steps of 70, which centres the
        // six.
        Image* dot = Picture(s, "imgPunto" + std::to_string(i + 1), screen.panel, {-175 + 70.0f * i, 0},
                             {46, 46}, Art("Sprites/Hub/Moneta"));
        // Anchors the dots to the bottom edge like the footer. At 270 with a size of 46 they begin
        // at 247, above the footer's upper edge at 190.
        RectTransform::Of(dot->gameObject())
            ->Setup({0.5f, 0}, {0.5f, 0}, Vector2(0.5f), {-175 + 70.0f * i, 270}, {46, 46});
        // Pushed in the same turn of the loop as the page, so one index finds a page in `contents`
        // and its dot here. Both lists must keep equal length and order.
        pager->imgsScrollBar.push_back(dot);
    }
}

// Lays out a fixed page in place of a list. The texts start empty and the navigator holds each of
// them, so this page is filled by the navigator and not by the filler.
void BuildCredits(Home& h) {
    Scene& s = *h.s;
    CanvasManagerHomeScript& nav = *h.nav;
    MenuScreen screen = MakeMenuScreen(h, "10.3PnlPuntiMargheriteVerdi_10.5", "Margherite verdi",
                                       "Sprites/Hub/MargheritaVerde", "Pnl10MenuLaterale_BtnChiudi", false);
    nav.pnlPuntiMargheriteVerdi = screen.panel;
    GameObject* body = screen.content;
    // The frame's 800 would be too low for the card of 1280 that follows; the content's height
    // decides how far the screen can scroll.
    RectTransform::Of(body)->SetSizeDelta({1000, 1300});
    // Like every menu screen it carries a list display; the navigator leaves this one alone.
    body->AddComponent<InventoryObjectsDisplayScript>()->container = body;
    Card(s, "imgCard", body, {0, 0}, {980, 1280});
    Picture(s, "imgMargherita", body, {0, 470}, {260, 260}, Art("Sprites/Hub/MargheritaVerde"));
    nav.txtTitoloPuntiMargheriteVerdi =
        Label(s, "txtTitoloPuntiMargheriteVerdi", body, {0, 290}, {900, 90}, 60, "", true, colors::green);
    nav.txtDescrizionePuntiMargheriteVerdi =
        Label(s, "txtDescrizionePuntiMargheriteVerdi", body, {0, 140}, {880, 200}, 40, "");
    nav.txtPuntiPuntiMargheriteVerdi =
        Label(s, "txtPuntiPuntiMargheriteVerdi", body, {0, -40}, {900, 140}, 110, "", true, colors::orange);
    nav.txtSottotitoloPuntiMargheriteVerdi = Label(s, "txtSottotitoloPuntiMargheriteVerdi", body, {0, -190},
                                                   {880, 70}, 44, "", true, colors::inkSoft);
    Image* box = Card(s, "imgBoxCrediti", body, {0, -370}, {860, 240}, "Sprites/Hub/PannelloCrema");
    nav.txtCreditiPuntiMargheriteVerdi =
        Label(s, "txtCreditiPuntiMargheriteVerdi", box->gameObject(), {0, 0}, {800, 200}, 40, "");
    // The footer's label too is left to the navigator, so the text of the button can change along
    // with the page.
    nav.txtTastoPuntiMargheriteVerdi = screen.footer;
}

// Creates the waiting and the error panel. It is called last so that both become the last siblings
// and cover the other panels, the side menu and the start-up screen included.
void BuildOverlays(Home& h) {
    Scene& s = *h.s;
    CanvasManagerHomeScript& nav = *h.nav;

    // The dimmed panel fills the whole screen, and the box is its child, so both are shown and
    // hidden with one call.
    GameObject* loading = Panel(s, "pnlLoadingAPI", h.pnlsHome, {}, colors::dim, true);
    Image* box =
        Picture(s, "imgCaricamento", loading, {0, 0}, {720, 480}, Art("Sprites/Hub/PannelloCaricamento"));
    Picture(s, "imgMoneta", box->gameObject(), {0, -40}, {150, 150}, Art("Sprites/Hub/MonetaGira_00"));
    Label(s, "txtAttendere", box->gameObject(), {0, -160}, {600, 60}, 40, "Un attimo di pazienza…", false,
          colors::inkSoft);
    nav.pnlLoadingAPI = loading;

    GameObject* error = Panel(s, "pnlErrorAPI", h.pnlsHome, {}, colors::dim, true);
    Image* card = Picture(s, "imgErrore", error, {0, 0}, {900, 600}, Art("Sprites/Hub/PannelloErrore"));
    Label(s, "txtErrore", card->gameObject(), {0, 10}, {800, 200}, 40,
          "Non riusciamo a contattare il server.\nControlla la connessione e riprova.", false, colors::ink);
    Button* close = Btn(s, "ClosePnlErrorAPI_Btn01", card->gameObject(), {0, -175}, {420, 130},
                        Sliced("Sprites/Hub/PannelloArancione", 60), "Chiudi");
    On(close, &nav, &CanvasManagerHomeScript::ClosePnlErrorAPI_Btn01);
    nav.pnlErrorAPI = error;
    nav.allBtns.push_back(close);  // position 16
}

}  // namespace

// Builds the scene in a fixed order: managers and their links, row templates, assets for the
// filler, then the panels from the lowest to the topmost, and last the links that need finished
// panels. Moving a panel changes the stacking; moving a builder can change the button positions.
void BuildHomeScene(Scene& scene) {
    // Declared first so that its scope spans the whole build, up to the return.
    SceneBuild build(scene);
    Home h;
    h.s = &scene;
    // The assets are shared by the whole process and outlive the scene. What is written into them
    // here is still there at the next build, so each run must replace the template references and
    // refill lists instead of adding to them.
    h.assets = &HomeContentAssets::Get();
    HomeContentAssets& a = *h.assets;

    GameObject* canvasObject = scene.CreateObject("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->matchWidthOrHeight = 0.5f;
    // The managers stand beside the canvas and not under it, so switching panels on and off does
    // not touch them.
    GameObject* managers = scene.CreateObject("Managers");
    h.nav = scene.CreateObject("CanvasManagerHome", managers)->AddComponent<CanvasManagerHomeScript>();
    h.filler = scene.CreateObject("ScriptableObjectsManager", managers)
                   ->AddComponent<ScriptableObjectsManagerScript>();
    h.api = scene.CreateObject("ReadDataManager", managers)->AddComponent<ReadDataManagerScript>();
    auto* audio = scene.CreateObject("AudioManagerHome", managers)->AddComponent<AudioManagerHomeScript>();
    h.sceneManager = scene.CreateObject("SceneManager", managers)->AddComponent<SceneManagerScript>();
    auto* gameManager = scene.CreateObject("GameManagerHome", managers)->AddComponent<GameManagerHomeScript>();
    h.templates = scene.CreateObject("Templates", managers);
    // Switched off before the first template is added, so the template objects below it do not
    // become active in the scene.
    h.templates->SetActive(false);
    CanvasManagerHomeScript& nav = *h.nav;
    ScriptableObjectsManagerScript& filler = *h.filler;
    // One component serves under both names. The block that follows links the managers to each
    // other; it comes before the panels because their buttons and displays copy these pointers.
    nav.readDataManager = nav.apiCaller = h.api;
    nav.scriptableObjectsManager = &filler;
    nav.audioManagerHome = audio;
    filler.readDataManager = h.api;
    filler.canvasManagerHome = &nav;
    h.api->canvasManagerHome = &nav;
    h.api->scriptableObjectsManager = &filler;
    h.api->sceneManager = h.sceneManager;
    nav.sceneManager = h.sceneManager;
    nav.gameManagerHome = gameManager;
    h.sceneManager->canvasManagerHome = &nav;
    // This list and the next are both indexed by game id, so position 4, for example, holds the
    // scene and the label of the same game.
    h.sceneManager->txtLists = GameSceneNames();
    h.sceneManager->txtListsName = GameLabels();
    gameManager->sceneManager = h.sceneManager;
    gameManager->canvasManagerHome = &nav;
    gameManager->readDataManager = h.api;

    GameObject* sounds = scene.CreateObject("AudioHome", managers);
    // The names must match the sound files, since Sound builds the path from them.
    audio->audioH_00AperturaTasto = Sound(scene, sounds, "audioH_00AperturaTasto");
    audio->audioH_01ArrivoFarfalla = Sound(scene, sounds, "audioH_01ArrivoFarfalla");
    audio->audioH_02ChiusuraTasto = Sound(scene, sounds, "audioH_02ChiusuraTasto");
    audio->audioH_03GiroRuota = Sound(scene, sounds, "audioH_03GiroRuota");
    audio->audioH_04AperturaPannello = Sound(scene, sounds, "audioH_04AperturaPannello");
    audio->audioH_05AperturaRobot = Sound(scene, sounds, "audioH_05AperturaRobot");

    // Row templates of the item lists.
    GameObject* textTemplate = RowTemplate(h, "ContentTextImage", content_rows::TextImageRow);
    for (InventoryObjectsSOScript* list :
         {&a.invT00_PnlBenvenuto, &a.invT00_PnlCouponIntro, &a.invT00_PnlCaricamentoGioco,
          &a.invT00_PnlTutorialGioco, &a.invT00_PnlLeTueGiocate, &a.invT00_PnlContenutiSpeciali})
        list->content = textTemplate;
    for (auto& page : a.invT06_PnlTutorial) page.content = textTemplate;
    // The game's loading and tutorial cards hold several pictures drawn larger than the card can
    // take: their blocks shrink them into a box of their own.
    auto capped = [&h](const std::string& name, Vector2 maxImageSize) {
        return RowTemplate(h, name, [maxImageSize](Scene& s, GameObject* parent) {
            // Starts from the ordinary row and then sets the limit, so changes to TextImageRow
            // reach these cards as well. The row must carry a ContentTextImageScript, because the
            // result is not checked.
            GameObject* row = content_rows::TextImageRow(s, parent);
            row->GetComponent<ContentTextImageScript>()->maxImageSize = maxImageSize;
            return row;
        });
    };
    // This and the next line replace the plain template that the loop above has given these two
    // lists. Placed before that loop, they would be overwritten and the pictures would lose their
    // limit.
    a.invT00_PnlCaricamentoGioco.content = capped("ContentTextImageCaricamentoGioco", {860, 484});
    a.invT00_PnlTutorialGioco.content = capped("ContentTextImageTutorialGioco", {420, 190});
    a.invT101_PnlGiochi.content = RowTemplate(h, "ContentPnlGiochi", content_rows::GameCardRow);
    // The games panel lists only the cards that have a game this time.
    a.invT101_PnlGiochi.containerSO.clear();
    // Skips empty references and cards with game id 0. Cards with the ids 3, 0 and 7 would thus
    // give two entries. The filler still receives the full set through item_101PnlGiochi further
    // down.
    for (const ItemRef& card : a.item_101PnlGiochi)
        if (card && card->idGame != 0) a.invT101_PnlGiochi.containerSO.emplace_back(card);
    a.invT02_PnlLeTueGiocate.content = RowTemplate(h, "ContentLeTueGiocate", content_rows::PlaysDayRow);
    a.invT105_PnlContenutiSpeciali.content =
        RowTemplate(h, "ContentPnlContenutiSpeciali", content_rows::SpecialContentCard);
    // The lambda fits FaqRow to the two arguments a template is called with.
    a.invT106_PnlAssistenza.content = RowTemplate(
        h, "ContentPnlAssistenza", [](Scene& s, GameObject* p) { return content_rows::FaqRow(s, p); });
    a.invT1071_PnlClassificaSquadre.content =
        RowTemplate(h, "ContentPnlClassificaSquadre", content_rows::TeamRankingRow);
    a.invT1072_PnlClassificaPersonale.content =
        RowTemplate(h, "ContentPnlClassificaPersonale", content_rows::PersonalRankingRow);
    // The podium is one row for the first three places; its list lives as long as the scene.
    auto* podium = scene.CreateObject("PodiumList", h.templates)->AddComponent<PersistentItemList>();
    // The list is a member of the component, so its address stays valid while the podium object
    // exists. The personal ranking's display takes that address further down.
    podium->list.content = RowTemplate(h, "ContentPnlClassificaPrimi3Posti", content_rows::PodiumRow);

    // The filler's fixed items are the process's assets.
    filler.txtTitle_00PnlPrivacy = a.txtTitle_00PnlPrivacy;
    filler.txtDescription_00PnlPrivacy = a.txtDescription_00PnlPrivacy;
    filler.txtDescription2_00PnlPrivacy = a.txtDescription2_00PnlPrivacy;
    filler.txtTitle_011PnlImpegnoBrivo = a.txtTitle_011PnlImpegnoBrivo;
    filler.txtDescription_011PnlImpegnoBrivo = a.txtDescription_011PnlImpegnoBrivo;
    filler.image_011PnlImpegnoBrivo = a.image_011PnlImpegnoBrivo;
    filler.txtChiudi_011PnlImpegnoBrivo = a.txtChiudi_011PnlImpegnoBrivo;
    filler.txtTitle_02PnlCouponIntro = a.txtTitle_02PnlCouponIntro;
    filler.txtDescription_02PnlCouponIntro = a.txtDescription_02PnlCouponIntro;
    filler.txtImage_02PnlCouponIntro = a.txtImage_02PnlCouponIntro;
    filler.txtImage2_02PnlCouponIntro = a.txtImage2_02PnlCouponIntro;
    filler.txtTitle_06PnlCaricamentoGioco = a.txtTitle_06PnlCaricamentoGioco;
    filler.txtDescription_06PnlCaricamentoGioco = a.txtDescription_06PnlCaricamentoGioco;
    filler.txtImage_06PnlCaricamentoGioco = a.txtImage_06PnlCaricamentoGioco;
    filler.txtTitle_07PnlTutorialGioco = a.txtTitle_07PnlTutorialGioco;
    filler.txtDescription_07PnlTutorialGioco = a.txtDescription_07PnlTutorialGioco;
    filler.txtImage_07PnlTutorialGioco = a.txtImage_07PnlTutorialGioco;
    filler.txtImageSponsor_07PnlTutorialGioco = a.txtImageSponsor_07PnlTutorialGioco;
    filler.title_101PnlGiochi = a.title_101PnlGiochi;
    filler.abstract_101PnlGiochi = a.abstract_101PnlGiochi;
    filler.item_101PnlGiochi = a.item_101PnlGiochi;
    filler.title_1071PnlClassificaSquadre = a.title_1071PnlClassificaSquadre;
    filler.abstract_1071PnlClassificaSquadre = a.abstract_1071PnlClassificaSquadre;
    filler.item_1071PnlClassificaSquadre = a.item_1071PnlClassificaSquadre;
    filler.title_1072PnlClassificaPersonale = a.title_1072PnlClassificaPersonale;
    filler.abstract_1072PnlClassificaPersonale = a.abstract_1072PnlClassificaPersonale;
    filler.item_1072PnlClassificaPersonale = a.item_1072PnlClassificaPersonale;
    filler.txtTitle_100PnlTutorial = a.txtTitle_100PnlTutorial;
    filler.txtImage_100PnlTutorial = a.txtImage_100PnlTutorial;
    filler.title_105PnlContenutiSpeciali = a.title_105PnlContenutiSpeciali;
    filler.title_106PnlAssistenza = a.title_106PnlAssistenza;
    filler.txtTitle_106PnlAssistenza = a.txtTitle_106PnlAssistenza;
    filler.txtDescription_106PnlAssistenza = a.txtDescription_106PnlAssistenza;
    filler.itemsTemp = a.itemsTemp;
    // These are addresses, not copies: the filler changes the same lists that the screens'
    // displays read, and that is how new rows reach a screen. Each address must match the one
    // given to the display further down.
    filler.invT02_PnlLeTueGiocate = &a.invT02_PnlLeTueGiocate;
    filler.invT00_PnlLeTueGiocate = &a.invT00_PnlLeTueGiocate;
    filler.invT1071_PnlClassificaSquadre = &a.invT1071_PnlClassificaSquadre;
    filler.invT1072_PnlClassificaPersonale = &a.invT1072_PnlClassificaPersonale;
    filler.invT105_PnlContenutiSpeciali = &a.invT105_PnlContenutiSpeciali;
    filler.invT00_PnlContenutiSpeciali = &a.invT00_PnlContenutiSpeciali;
    filler.invT106_PnlAssistenza = &a.invT106_PnlAssistenza;
    filler.invT101_PnlGiochi = &a.invT101_PnlGiochi;

    // The parent of the panels. It must exist before the first MakeNotice, Panel or MakeMenuScreen
    // call, because they read it from the context.
    h.pnlsHome = Fill(scene, "pnlsHome", canvasObject).gameObject();
    nav.pnlsHome = h.pnlsHome;

    // Start-up notices.
    Button* noticeButtons[5] = {};
    // The panels are created from here on in stacking order, so this first notice lies at the
    // bottom. It has no block list; its text is the label added to the card below.
    nav.pnlGiocateDisponibili =
        MakeNotice(h, "pnlGiocateDisponibili", nullptr, "Pnl00GiocateDisponibili_Btn01", "Gioca ora", nullptr,
                   &noticeButtons[0], "Sprites/Hub/IconRegalo");
    Label(scene, "txtGiocateDisponibili", nav.pnlGiocateDisponibili->GetChild(0), {0, 200}, {860, 300}, 56,
          "Hai dei giri a disposizione!\nGira la ruota e scopri a che gioco giocherai.", true,
          colors::orange);
    // MakeNotice writes the label's address straight into the filler's field, so the filler can
    // replace "Accetto". The label writer further down reads that field and needs it filled by
    // then.
    nav.pnlBenvenuto = MakeNotice(h, "pnlBenvenuto", &a.invT00_PnlBenvenuto, "Pnl00Benvenuto_Btn01",
                                  "Accetto", &filler.txtButton_00PnlPrivacy, &noticeButtons[1]);
    nav.pnlVideoIntroduttivo = MakeNotice(h, "pnlVideoIntroduttivo", nullptr, "Pnl01VideoIntroduttivo_Btn01",
                                          "Prosegui", nullptr, &noticeButtons[2], "Sprites/Hub/IconInfo");
    {
        // The intro video; its continue button unlocks once the video has been watched to the end.
        GameObject* content = nav.pnlVideoIntroduttivo->GetChild(0)->GetChild(1);
        // The picture goes into the content rectangle of the card. 585 by 1040 is the exact 9:16
        // shape, so an upright video fills it without bars.
        VideoHomeScript* video = VideoPicture(h, "videoIntroduttivo", content, {0, 20}, {585, 1040},
                                              Clip("Video/Intro/VideoIntroduttivo"));
        // Makes the script look after the continue button; it gets the button and the hint
        // together, so one script can switch both.
        video->isHasBtnProsegui = true;
        video->btnProsegui = noticeButtons[2];
        video->lblBtnProseguiDisable =
            Label(scene, "lblBtnProseguiDisable", noticeButtons[2]->gameObject(), {0, 100}, {860, 60}, 34,
                  "Guarda il video fino alla fine per proseguire", false, colors::inkSoft);
        // The hint begins hidden; the script has the reference to show it while the button is
        // locked.
        video->lblBtnProseguiDisable->gameObject()->SetActive(false);
    }
    // No block list here: the title, picture and description are single elements that the
    // navigator holds and fills.
    nav.pnlImpegnoBrivo = MakeNotice(h, "pnlImpegnoBrivo", nullptr, "Pnl011ImpegnoBrivo_Btn01", "Continua",
                                     &nav.txtBottoneImpegnoBrivo, &noticeButtons[3]);
    {
        GameObject* card = nav.pnlImpegnoBrivo->GetChild(0);
        nav.txtTitoloImpegnoBrivo =
            Label(scene, "txtTitoloImpegnoBrivo", card, {0, 580}, {880, 120}, 62, "", true, colors::green);
        nav.imageImpegnoBrivo = Picture(scene, "imageImpegnoBrivo", card, {0, 220}, {860, 480}, nullptr);
        nav.txtDescrizioneImpegnoBrivo =
            Label(scene, "txtDescrizioneImpegnoBrivo", card, {0, -250}, {860, 420}, 42, "");
        // The filler and the navigator share one label, so a text written by either appears on the
        // same button.
        filler.txtButton_011PnlImpegnoBrivo = nav.txtBottoneImpegnoBrivo;
    }
    nav.pnlCouponIntro = MakeNotice(h, "pnlCouponIntro", &a.invT00_PnlCouponIntro, "Pnl02CouponIntro_Btn01",
                                    "Ho capito", nullptr, &noticeButtons[4]);
    {
        GameObject* card = nav.pnlCouponIntro->GetChild(0);  // child 1 of it is the content rectangle
        filler.imgTopView_02PnlCouponIntro = Picture(scene, "imgTopView_02PnlCouponIntro", card, {0, 640},
                                                     {700, 200}, Art("Sprites/Hub/IconCoupon"));
        filler.txtFooter_02PnlCouponIntro = Label(scene, "txtFooter_02PnlCouponIntro", card, {0, -520},
                                                  {860, 80}, 34, "", false, colors::inkSoft);
    }
    // These buttons are kept in a separate list from allBtns, so they take none of its numbered
    // positions.
    for (Button* b : noticeButtons) nav.allNotSoundBtns.push_back(b);
    // Safeguards nothing by itself but ties the text to the pop-in: whenever the welcome panel
    // opens, the button pops in and the writer then sets its label.
    LabelWriter(h, noticeButtons[1], true)->txtButtonBenvenuto = filler.txtButton_00PnlPrivacy;
    // The indexes follow the order of the MakeNotice calls above: plays available 0, welcome 1,
    // intro video 2, pledge 3 and coupon 4. A notice inserted between them needs its own slot and
    // handler.
    On(noticeButtons[0], &nav, &CanvasManagerHomeScript::Pnl00GiocateDisponibili_Btn01);
    On(noticeButtons[1], &nav, &CanvasManagerHomeScript::Pnl00Benvenuto_Btn01);
    On(noticeButtons[2], &nav, &CanvasManagerHomeScript::Pnl01VideoIntroduttivo_Btn01);
    On(noticeButtons[3], &nav, &CanvasManagerHomeScript::Pnl011ImpegnoBrivo_Btn01);
    On(noticeButtons[4], &nav, &CanvasManagerHomeScript::Pnl02CouponIntro_Btn01);

    // Game loading and tutorial panels (their buttons belong to the game launch).
    Button* loadingButton = nullptr;
    nav.pnlCaricamentoGioco = MakeNotice(h, "pnlCaricamentoGioco", &a.invT00_PnlCaricamentoGioco,
                                         "Pnl06CaricamentoGioco_Btn01", "Continua", nullptr, &loadingButton);
    {
        // Fetched before the two backgrounds are inserted. They push the card from child 0 to
        // child 2, after which GetChild(0) on this panel would return a background.
        GameObject* card = nav.pnlCaricamentoGioco->GetChild(0);
        card->GetChild(1)->GetComponent<InventoryObjectsDisplayScript>()->pnlCaricamentoGioco =
            nav.pnlCaricamentoGioco;
        // A loading image block repaints the two backgrounds below the card: child 0 (with its inner
        // image as child 0) and child 1, found by index.
        Image* first = Picture(scene, "imgSfondoCaricamento01", nav.pnlCaricamentoGioco, {0, 0}, {1080, 1920},
                               Art("Sprites/Hub/SfondoHome"));
        first->preserveAspect = false;
        // Moves the background below the card, which becomes child 1 for the moment; the second
        // background then takes position 1.
        first->gameObject()->SetSiblingIndex(0);
        // Has no sprite and a clear colour, so nothing is seen until a loading image is set on it.
        Picture(scene, "imgSfondoCaricamentoInterno", first->gameObject(), {0, 60}, {980, 1500}, nullptr,
                Color::Clear());
        Image* second = Picture(scene, "imgSfondoCaricamento02", nav.pnlCaricamentoGioco, {0, 60}, {980, 1500},
                                nullptr, Color::Clear());
        second->preserveAspect = false;
        second->gameObject()->SetSiblingIndex(1);
        // The blocks sit centred in the room between the card's top and the bar's caption; the
        // button and the credit line stand clear of the card's lower edge.
        RectTransform::Of(card->GetChild(1))->SetAnchoredY(180);
        RectTransform::Of(loadingButton->gameObject())->SetAnchoredY(-600);
        GameObject* bars = Box(scene, "ImgLoadingBarBG", card, {0, -450}, {800, 60}).gameObject();
        // The track is created before the fill, so the fill is drawn on top of it. Both have the
        // same size and place.
        nav.imgLoadingBarCaricamentoGiocoBackground =
            Picture(scene, "imgLoadingBarCaricamentoGiocoBackground", bars, {0, 0}, {800, 48},
                    Art("Sprites/Hub/BarraSfondo"));
        nav.imgLoadingBarCaricamentoGioco = Picture(scene, "imgLoadingBarCaricamentoGioco", bars, {0, 0},
                                                    {800, 48}, Art("Sprites/Hub/BarraRiempimento"));
        // Both bars are set to stretch and to fill from the side. Keeping the sprite's proportions
        // would make them shorter than the 800 units intended.
        for (Image* bar : {nav.imgLoadingBarCaricamentoGiocoBackground, nav.imgLoadingBarCaricamentoGioco}) {
            bar->preserveAspect = false;
            bar->type = Image::Type::Filled;
            bar->fillMethod = Image::FillMethod::Horizontal;
        }
        // Just the front bar starts empty; the track behind it keeps the fill it was created with
        // and shows the full length.
        nav.imgLoadingBarCaricamentoGioco->SetFillAmount(0);
        // Each bar carries the loading text; both read as one caption over the bar (a white one on
        // the half-empty bar would vanish into its light track).
        nav.txtLoadingBarCaricamentoGioco = Label(scene, "txtLoadingBarCaricamentoGioco", bars, {0, 56},
                                                  {780, 48}, 32, "", true, colors::inkSoft);
        nav.txtLoadingBarCaricamentoGiocoBackground =
            Label(scene, "txtLoadingBarCaricamentoGiocoBackground", bars, {0, 56}, {780, 48}, 32, "", true,
                  colors::inkSoft);
        // Lies over the button with a waiting text. The navigator holds cover and button
        // separately, so it can lift the lock when loading is done.
        nav.lblBtn01CaricamentoGiocoDisable = LockedCover(
            scene, "lblBtn01CaricamentoGiocoDisable", loadingButton, "Attendi…", "Sprites/Hub/IconLucchetto");
        nav.btn01CaricamentoGioco = loadingButton;
        nav.txtPoweredByCaricamentoGioco = Label(scene, "txtPoweredByCaricamentoGioco", card, {0, -690},
                                                 {860, 60}, 32, "", false, colors::inkSoft);
    }
    Button* tutorialButton = nullptr;
    nav.pnlTutorialGioco = MakeNotice(h, "pnlTutorialGioco", &a.invT00_PnlTutorialGioco,
                                      "Pnl07TutorialGioco_Btn01", "Gioca", nullptr, &tutorialButton);
    {
        // Three steps, each a picture and its text, under the title and above the sponsor's logo:
        // the tutorial's card takes almost the whole screen, its button and credit line at the foot.
        GameObject* card = nav.pnlTutorialGioco->GetChild(0);
        RectTransform::Of(card)->SetAnchoredPosition({0, 0});
        // Half of 1740 puts the card's lower edge at -870. The button, centred at -700 and 150
        // high, ends at -775; the credit line, centred at -805 and 60 high, starts there and ends
        // at -835, still inside the card.
        RectTransform::Of(card)->SetSize({980, 1740});
        RectTransform::Of(card->GetChild(1))->SetAnchoredY(80);
        RectTransform::Of(tutorialButton->gameObject())->SetAnchoredY(-700);
        nav.txtPoweredByTutorialGioco = Label(scene, "txtPoweredByTutorialGioco", card, {0, -805}, {860, 60},
                                              32, "", false, colors::inkSoft);
    }
    On(loadingButton, &nav, &CanvasManagerHomeScript::Pnl06CaricamentoGioco_Btn01);
    // The two writers fill different fields, txtButtonCaricamento and txtButtonTutorialGioco, and
    // the field that is set tells which button the writer serves.
    LabelWriter(h, loadingButton, true)->txtButtonCaricamento = loadingButton->GetComponentInChildren<Text>();
    LabelWriter(h, tutorialButton, true)->txtButtonTutorialGioco =
        tutorialButton->GetComponentInChildren<Text>();
    On(tutorialButton, &nav, &CanvasManagerHomeScript::Pnl07TutorialGioco_Btn01);
    nav.allNotSoundBtns.push_back(loadingButton);
    nav.allNotSoundBtns.push_back(tutorialButton);

    // End of play: child path 0 → 1 → 0 is its button, 0 → 1 → 0 → 2 the button's glow.
    nav.pnlFineGioco = Panel(scene, "pnlFineGioco", h.pnlsHome, "Sprites/Hub/SfondoHome");
    {
        Image* card = Card(scene, "Contenuto", nav.pnlFineGioco, {0, 0}, {980, 1400});
        // Must be created before the button box: as child 0 of the card it leaves position 1 to
        // the box, as the path above requires.
        Label(scene, "txtTitolo", card->gameObject(), {0, 560}, {880, 120}, 70, "Partita finita!", true,
              colors::orange);
        GameObject* buttons = Box(scene, "Pulsanti", card->gameObject(), {0, -560}, {900, 200}).gameObject();
        Button* next = Btn(scene, "Pnl09FineGioco_Btn01", buttons, {0, 0}, {560, 150},
                           Sliced("Sprites/Hub/PannelloVerde", 60), "Continua");
        // The icon comes after the button's own label and before the glow, which puts the glow at
        // position 2. Swapping the two, or adding a child between them, would break that path.
        Picture(scene, "imgIcona", next->gameObject(), {-220, 0}, {90, 90}, Art("Sprites/Hub/IconSpunta"));
        Picture(scene, "imgLuce", next->gameObject(), {0, 0}, {600, 190},
                Sliced("Sprites/Hub/PannelloBianco", 60), Color(1, 1, 1, 0.25f));
        On(next, &nav, &CanvasManagerHomeScript::Pnl09FineGioco_Btn01);
        nav.allNotSoundBtns.push_back(next);

        // The script sits on the panel itself and gets the references to the score elements below,
        // so it can run the count without looking them up.
        auto* end = nav.pnlFineGioco->AddComponent<PnlFineGiocoHomeScript>();
        end->readDataManager = h.api;
        end->gameManagerHome = gameManager;
        end->btnPunteggioFinale = next;
        next->gameObject()->SetActive(false);  // shown when the count has run
        GameObject* block = Box(scene, "pnlPunteggioFinale", card->gameObject(), {0, 60}, {900, 900}).gameObject();
        // Holds the whole result, from the score to the daisies, so one switch reveals it. It is
        // hidden at the end of this block.
        end->pnlPunteggioFinale = block;
        Label(scene, "txtHaiTotalizzato", block, {0, 360}, {860, 80}, 46, "Hai totalizzato", true, colors::inkSoft);
        end->txtScore = Label(scene, "txtScore", block, {0, 240}, {860, 160}, 120, "0", true, colors::green);
        end->animMonete = Picture(scene, "animMonete", block, {0, 80}, {300, 120}, Art("Sprites/Hub/Moneta"))
                              ->gameObject();
        end->animMonete->SetActive(false);
        Label(scene, "lblPosizione", block, {-220, -80}, {400, 60}, 36, "Posizione", false, colors::inkSoft);
        end->PosizioneClassifica =
            Label(scene, "PosizioneClassifica", block, {-220, -150}, {400, 90}, 64, "", true, colors::orange);
        Label(scene, "lblPuntiTotali", block, {220, -80}, {400, 60}, 36, "Punti totali", false, colors::inkSoft);
        end->txtTotalPoints =
            Label(scene, "txtTotalPoints", block, {220, -150}, {400, 90}, 64, "", true, colors::orange);
        Label(scene, "lblMargheriteVerdi", block, {0, -260}, {600, 60}, 36, "Margherite verdi", false,
              colors::inkSoft);
        end->txtMargheriteVerdi =
            Label(scene, "txtMargheriteVerdi", block, {0, -330}, {600, 90}, 64, "", true, colors::green);
        block->SetActive(false);
        // The sound hangs below the result block, which is inactive here, so the block has to be
        // active before this source can be.
        end->audio_ConteggioRisultato = Sound(scene, block, "audio_ConteggioRisultato");
        // The navigator and the data manager get the same script, so the backend's answer and the
        // panel's opening meet in one object.
        nav.pnlFineGiocoHome = end;
        h.api->pnlFineGiocoHomeScript = end;
    }

    // The side menu's screens.
    BuildTutorial(h);
    MenuScreen games = MakeMenuScreen(h, "pnlGiochi", "Giochi", "Sprites/Hub/IconGiochi",
                                      "Pnl10MenuLaterale_BtnChiudiOnlyForPnlGiochi");
    // Adds to the common close handler that MakeMenuScreen has already set; a click runs both, the
    // common one having been added first.
    On(games.close, &nav, &CanvasManagerHomeScript::Pnl10MenuLaterale_BtnChiudiOnlyForPnlGiochi);
    games.display->invT01_PnlGiochi = &a.invT101_PnlGiochi;
    nav.pnlGiochi = games.panel;
    BuildCredits(h);
    MenuScreen plays = MakeMenuScreen(h, "pnlLeTueGiocate", "Le tue giocate", "Sprites/Hub/IconLeTueGiocate");
    // This screen shows two lists in one display: the text blocks and the rows of days played.
    plays.display->invT00_TextImage = &a.invT00_PnlLeTueGiocate;
    plays.display->invT02_PnlLeTueGiocate = &a.invT02_PnlLeTueGiocate;
    nav.pnlLeTueGiocate = plays.panel;
    MenuScreen specials =
        MakeMenuScreen(h, "pnlContenutiSpeciali", "Contenuti speciali", "Sprites/Hub/IconContenutiSpeciali");
    specials.display->invT00_TextImage = &a.invT00_PnlContenutiSpeciali;
    specials.display->invT03_PnlContenutiSpeciali = &a.invT105_PnlContenutiSpeciali;
    // The footer's label goes to the filler, so the button's text can be replaced along with the
    // contents. The assistance and ranking screens do the same.
    filler.button_105PnlContenutiSpeciali = specials.footer;
    nav.pnlContenutiSpeciali = specials.panel;
    MenuScreen special =
        MakeMenuScreen(h, "pnlContenutoSpeciale", "Contenuto speciale", "Sprites/Hub/IconContenutiSpeciali",
                       "Pnl10MenuLaterale_BtnChiudiContenutoSpeciale", false);
    // Drops the common close handler, so that closing the page runs only its own. The footer keeps
    // the handler it was given.
    special.close->onClick.RemoveAllListeners();
    On(special.close, &nav, &CanvasManagerHomeScript::Pnl10MenuLaterale_BtnChiudiContenutoSpeciale);
    {
        // Connects the page of a single content: the list of contents and the data manager both
        // get this script, and both therefore work on one page.
        auto* detail = special.panel->AddComponent<PnlContenutoSpecialeScript>();
        detail->canvasManagerHome = &nav;
        detail->panel = special.panel;
        detail->imgBackground = special.panel->GetComponent<Image>();
        GameObject* column = special.content;
        // MakeMenuScreen leaves the layout out when `list` is false, but the elements of this page
        // still have to be stacked, so it is added here.
        column->AddComponent<VerticalAndCenterLayoutScript>()->offsetVertical = 30;
        detail->imgBackdrop = Card(scene, "imgSfondoContenuto", column, {0, 0}, {980, 1000});
        // Keeps the backdrop at the front of the child order and thus behind the elements, which
        // also start at a known position, child 1.
        detail->imgBackdrop->gameObject()->SetSiblingIndex(0);
        // The detail page is the column: its elements are matched in child order after the backdrop.
        detail->detailPage = column;
        // Creates an element of the given type at the end of the column and returns its script.
        // The order of the calls below is therefore the order on the page: title 1, picture 2,
        // description 3.
        auto element = [&](const std::string& type) {
            return content_rows::SpecialContentElement(scene, column, type)
                ->GetComponent<ContentPnlContenutoSpecialeScript>();
        };
        ContentPnlContenutoSpecialeScript* title = element("TitleBold_Center");
        ContentPnlContenutoSpecialeScript* picture = element("Image");
        ContentPnlContenutoSpecialeScript* description = element("TextRegular_Center");
        // Direct references to the parts of the three standard elements, so the script can fill
        // them without searching the column.
        detail->txtTitle = title->text;
        detail->imgSmall = picture->image;
        detail->txtDescription = description->text;
        detail->imgSlot = Picture(scene, "imgSlot", column, {0, 0}, {900, 10}, nullptr);
        // A child of the panel and not of the column, so the credit line is neither stacked by the
        // layout nor counted among the elements.
        detail->txtPoweredBy = Label(scene, "txtPoweredByContenutoSpeciale", special.panel, {0, 0}, {900, 60},
                                     32, "", false, colors::inkSoft);
        nav.txtPoweredByContenutoSpeciale = detail->txtPoweredBy;
        h.api->pnlContenutoSpeciale = detail;
        specials.display->pnlContenutoSpeciale = detail;
    }
    nav.pnlContenutoSpeciale = special.panel;
    MenuScreen help = MakeMenuScreen(h, "pnlAssistenza", "Assistenza", "Sprites/Hub/IconAssistenza");
    help.display->invT04_PnlAssistenzaDomanda = &a.invT106_PnlAssistenza;
    filler.button_106PnlAssistenza = help.footer;
    nav.pnlAssistenza = help.panel;
    MenuScreen teamRanking =
        MakeMenuScreen(h, "pnlClassificaSquadre", "Classifica squadre", "Sprites/Hub/IconSquadre");
    teamRanking.display->invT05_PnlClassifica = &a.invT1071_PnlClassificaSquadre;
    // Both rankings use the same list field, so this flag tells the display which of the two it
    // shows.
    teamRanking.display->isPnlClassificaSquadre = true;
    filler.button_1071PnlClassificaSquadre = teamRanking.footer;
    nav.pnlClassificaSquadre = teamRanking.panel;
    MenuScreen personalRanking =
        MakeMenuScreen(h, "pnlClassificaPersonale", "Classifica personale", "Sprites/Hub/IconClassifica");
    personalRanking.display->invT05_PnlClassifica = &a.invT1072_PnlClassificaPersonale;
    personalRanking.display->isPnlClassificaPersonale = true;
    // The first three places come from the podium's list as a single row, separate from the list
    // that holds the ranking itself.
    personalRanking.display->invT051_PnlClassificaPPrimi3Posti = &podium->list;
    filler.button_1072PnlClassificaPersonale = personalRanking.footer;
    nav.pnlClassificaPersonale = personalRanking.panel;

    nav.pnlLoadingGioco = Panel(scene, "pnlLoadingGioco", h.pnlsHome, "Sprites/Hub/SfondoHome");
    Picture(scene, "imgFiore", nav.pnlLoadingGioco, {0, 100}, {500, 500}, Art("Sprites/Hub/Fiore"));
    Label(scene, "txtCaricamento", nav.pnlLoadingGioco, {0, -250}, {800, 90}, 56, "Caricamento del gioco…",
          true, Color::White());

    // The home panel, its popup and the side menu above the screens.
    nav.pnlHome = Panel(scene, "pnlHome", h.pnlsHome, "Sprites/Hub/SfondoHome", Color::White(), true);
    // Sets positions 0 to 4 of allBtns. BuildSideMenu below must follow it and not the other way
    // round, because the assignment would discard the menu's buttons.
    BuildHomePanel(h, nav.pnlHome);
    nav.pnlHomePopup = Panel(scene, "pnlHomePopup", h.pnlsHome, {}, colors::dim, true);
    {
        Image* popup =
            Picture(scene, "imgPopup", nav.pnlHomePopup, {0, 0}, {940, 900}, Art("Sprites/Hub/PopupHome"));
        popup->preserveAspect = false;
        // A sibling created after the popup's picture, so the robot is drawn over its upper edge:
        // centred at 520 and 380 high it begins at 330, while the picture reaches up to 450.
        nav.imgRobottinoPopupHome = Picture(scene, "imgRobottinoPopupHome", nav.pnlHomePopup, {0, 520},
                                            {380, 380}, Art("Sprites/Hub/Robottino_00"))
                                        ->gameObject();
        nav.txtHomePopup =
            Label(scene, "txtHomePopup", nav.pnlHomePopup, {0, 0}, {820, 260}, 50, "", true, colors::ink);
        GameObject* buttons = Box(scene, "Pulsanti", nav.pnlHomePopup, {0, -260}, {900, 300}).gameObject();
        Button* main = Btn(scene, "Pnl031HomePopup_Btn01", buttons, {0, 60}, {520, 140},
                           Sliced("Sprites/Hub/PannelloVerde", 60), "Procedi");
        nav.btnTxtHomePopup = main->GetComponentInChildren<Text>();
        // The same button serves the team-change popup, whose label comes from the backend: its pop-in
        // runs only when the navigator asks for it, so the writer never covers that label.
        LabelWriter(h, main, false)->txtButtonDopoRuota = nav.btnTxtHomePopup;
        Button* later = Btn(scene, "Pnl031HomePopup_Btn02", buttons, {0, -100}, {520, 120},
                            Sliced("Sprites/Hub/PannelloBianco", 60), "Gioca più tardi", colors::inkSoft, 40);
        // The navigator holds the object, not the button, so it can leave out the second choice
        // where a popup offers just one.
        nav.tastoGiocaPiuTardi = later->gameObject();
        // On cannot be used because this handler takes a bool. The navigator's address is captured
        // by value; `nav` is a local reference and ends with this function.
        main->onClick.AddListener([navigator = &nav] { navigator->Pnl031HomePopup_Btn01(true); });
        On(later, &nav, &CanvasManagerHomeScript::Pnl031HomePopup_Btn02);
        nav.allNotSoundBtns.push_back(main);
        nav.allNotSoundBtns.push_back(later);
    }
    BuildSideMenu(h);

    // Created after the home and the side menu so that it covers them while the start-up loads.
    nav.pnlStartLoading =
        Panel(scene, "pnlStartLoading", h.pnlsHome, "Sprites/Hub/SfondoHome", Color::White(), true);
    Picture(scene, "imgFiore", nav.pnlStartLoading, {0, 120}, {520, 520}, Art("Sprites/Hub/Fiore"));
    Label(scene, "txtCaricamento", nav.pnlStartLoading, {0, -260}, {800, 90}, 56, "Caricamento…", true,
          Color::White());
    // Adds the error panel's button as position 16, which is right only if the home and the menu
    // have put exactly sixteen buttons into the list before.
    BuildOverlays(h);

    // Every panel but the home starts hidden; the start-up activates what it shows.
    for (GameObject* panel : {nav.pnlGiocateDisponibili,
                              nav.pnlBenvenuto,
                              nav.pnlVideoIntroduttivo,
                              nav.pnlImpegnoBrivo,
                              nav.pnlCouponIntro,
                              nav.pnlCaricamentoGioco,
                              nav.pnlTutorialGioco,
                              nav.pnlFineGioco,
                              nav.pnlTutorial,
                              nav.pnlGiochi,
                              nav.pnlPuntiMargheriteVerdi,
                              nav.pnlLeTueGiocate,
                              nav.pnlContenutiSpeciali,
                              nav.pnlContenutoSpeciale,
                              nav.pnlAssistenza,
                              nav.pnlClassificaSquadre,
                              nav.pnlClassificaPersonale,
                              nav.pnlLoadingGioco,
                              nav.pnlHomePopup,
                              nav.pnlStartLoading,
                              nav.pnlLoadingAPI,
                              nav.pnlErrorAPI})
        panel->SetActive(false);

    // Positions 0 … 15 hold the home's and the side menu's buttons (position 4 the menu toggle,
    // which the guard never disables), 16 the error panel's button; the screens' buttons follow.
    nav.allBtns.insert(nav.allBtns.end(), h.extraGuarded.begin(), h.extraGuarded.end());

    // Every list display launches games through the scene list.
    for (InventoryObjectsDisplayScript* display : canvasObject->GetComponentsInChildren<InventoryObjectsDisplayScript>(true))
        display->sceneManager = h.sceneManager;
    // Can be set only now: the flower and the home video did not exist when the game manager was
    // linked to the others above.
    gameManager->flower = nav.flowerAnimHome;
    gameManager->videoPlayerHome = h.videoPlayerHome;
    // Thirteen slots, so that game numbers 1 to 12 serve directly as indexes. Slots start null and
    // stay so when Clip finds no file.
    gameManager->pnlHomeVideos.assign(13, nullptr);  // by game number; position 0 has no game
    // The number is padded to two digits: game 1 reads "Video/Home/VideoGioco01", game 12
    // "Video/Home/VideoGioco12". A missing video costs a warning in the log and does not stop the
    // loop.
    for (int game = 1; game <= 12; ++game)
        gameManager->pnlHomeVideos[game] =
            Clip("Video/Home/VideoGioco" + std::string(game < 10 ? "0" : "") + std::to_string(game));
}
