#include "gameframe/FrameSceneKit.h"

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "gameframe/ButtonSpriteAnimationScript.h"
#include "gameframe/PnlExitGameScript.h"

namespace framekit {

GameObject* MakeUi(Scene& scene, std::string name, GameObject* parent, Vector2 anchored, Vector2 size) {
    GameObject* o = scene.CreateObject(std::move(name), parent);
    o->UseTransform<RectTransform>().Setup(Vector2(0.5f), Vector2(0.5f), Vector2(0.5f), anchored, size);
    return o;
}

GameObject* MakeFullScreen(Scene& scene, std::string name, GameObject* parent) {
    GameObject* o = scene.CreateObject(std::move(name), parent);
    auto& rect = o->UseTransform<RectTransform>();
    rect.SetAnchors(Vector2(0), Vector2(1));
    rect.SetPivot(Vector2(0.5f));
    rect.SetSizeDelta(Vector2(0));
    rect.SetAnchoredPosition(Vector2(0));
    return o;
}

Text* MakeText(Scene& scene, std::string name, GameObject* parent, Vector2 anchored, Vector2 size,
               float fontSize, std::string value, bool bold) {
    Text* text = MakeUi(scene, std::move(name), parent, anchored, size)->AddComponent<Text>();
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    text->bold = bold;
    text->SetFontSize(fontSize);
    text->SetText(std::move(value));
    return text;
}

Image* MakeImage(Scene& scene, std::string name, GameObject* parent, Vector2 anchored, Vector2 size,
                 const std::string& spriteName) {
    Image* image = MakeUi(scene, std::move(name), parent, anchored, size)->AddComponent<Image>();
    if (!spriteName.empty()) image->sprite = ResourceSprite(spriteName);
    return image;
}

Button* MakeButton(Scene& scene, std::string name, GameObject* parent, Vector2 anchored, Vector2 size,
                   const std::string& spriteName) {
    Image* image = MakeImage(scene, std::move(name), parent, anchored, size, spriteName);
    return image->gameObject()->AddComponent<Button>();
}

SpriteRef ResourceSprite(const std::string& name) {
    const giostra::Sprite sprite = giostra::Resources::LoadSprite(name);
    if (!sprite.IsValid()) {
        LogWarning("Immagine non trovata: " + name);
        return nullptr;
    }
    return MakeUiSprite(sprite);
}

std::shared_ptr<AudioClip> ResourceClip(const std::string& name) {
    auto file = giostra::Resources::FindAudio(name);
    if (!file) {
        LogWarning("Suono non trovato: " + name);
        return nullptr;
    }
    auto load = AudioClip::Load(file->string());
    if (!load) LogWarning("Suono non leggibile: " + name + " (" + load.error + ")");
    return load.clip;
}

AudioSource* MakeSound(Scene& scene, std::string name, GameObject* parent, const std::string& clipName,
                       bool loop) {
    GameObject* o = scene.CreateObject(std::move(name), parent);
    o->SetActive(false);
    auto* source = o->AddComponent<AudioSource>();
    source->clip = ResourceClip(clipName);
    source->loop = loop;
    return source;
}

FinalPanelObjects BuildFinalPanel(Scene& scene, GameObject* parent) {
    FinalPanelObjects o;
    o.pnlPunteggioFinale = MakeFullScreen(scene, "pnlPunteggioFinale", parent);
    o.pnlPunteggioFinale->AddComponent<Image>()->color = Color(0, 0, 0, 0.6f);
    GameObject* panel = MakeImage(scene, "imgPannello", o.pnlPunteggioFinale, {0, 100}, {900, 1100},
                                  "Sprites/Games/Frame/PunteggioFinale")
                            ->gameObject();
    MakeText(scene, "txtTitoloPunti", panel, {0, 300}, {800, 80}, 48, "Punti");
    o.txtScore = MakeText(scene, "txtScore", panel, {0, 220}, {800, 100}, 80, "0", true);
    MakeText(scene, "txtTitoloTempo", panel, {0, 110}, {800, 80}, 48, "Tempo");
    o.txtTimerCountDown =
        MakeText(scene, "txtTimerCountDown", panel, {0, 30}, {800, 100}, 80, "00:00.00", true);
    MakeText(scene, "txtTitoloTotale", panel, {0, -80}, {800, 80}, 48, "Totale");
    o.txtTotalPoints = MakeText(scene, "txtTotalPoints", panel, {0, -180}, {800, 120}, 110, "0", true);
    o.animMonete = MakeImage(scene, "animMonete", panel, {0, -330}, {160, 160}, "Sprites/Hub/MonetaGira_00")
                       ->gameObject();
    auto* spin = o.animMonete->AddComponent<ButtonSpriteAnimationScript>();
    spin->isLoop = true;
    spin->frameRate = 0.08f;
    for (int i = 0; i < 8; ++i)
        spin->buttonSprites.push_back(ResourceSprite("Sprites/Hub/MonetaGira_0" + std::to_string(i)));
    o.animMonete->SetActive(false);
    o.btnPunteggioFinale =
        MakeButton(scene, "btnPunteggioFinale", panel, {0, -460}, {420, 130}, "Sprites/Hub/BtnContinua");
    o.btnPunteggioFinale->SetInteractable(false);
    o.audio_ConteggioRisultato = MakeSound(scene, "audio_ConteggioRisultato", o.pnlPunteggioFinale,
                                           "Audio/Games/Frame/audio_ConteggioRisultato");
    return o;
}

namespace {
// The confirm button unfolds on "BtnOpen" and folds away on "BtnClose", as the hub's buttons do.
std::shared_ptr<const AnimatorController> ButtonController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto open = std::make_shared<AnimationClip>("Open");
        open->AddTrack<Vector3>("", animprop::kLocalScale, {{0, Vector3(0)}, {0.25f, Vector3(1)}});
        auto close = std::make_shared<AnimationClip>("Close");
        close->AddTrack<Vector3>("", animprop::kLocalScale, {{0, Vector3(1)}, {0.2f, Vector3(0)}});
        auto c = std::make_shared<AnimatorController>();
        c->AddBool("BtnOpen").AddBool("BtnClose");
        c->AddState("Open", open);
        c->AddState("Close", close);
        c->AddAnyStateTransition("Close").If("BtnClose").IfNot("BtnOpen");
        c->AddAnyStateTransition("Open").If("BtnOpen").IfNot("BtnClose");
        return c;
    }();
    return controller;
}
}  // namespace

PnlExitGameScript* BuildExitPanel(Scene& scene, GameObject* canvas) {
    GameObject* holder = MakeFullScreen(scene, "ExitGame", canvas);
    auto* exit = holder->AddComponent<PnlExitGameScript>();

    Button* exitButton =
        MakeButton(scene, "BtnExitGame", holder, {430, 850}, {112, 112}, "Sprites/Games/Frame/BtnEsci");

    exit->pnlExitGame = MakeFullScreen(scene, "pnlExitGame", holder);
    exit->pnlAnimation = MakeFullScreen(scene, "pnlAnimation", exit->pnlExitGame);
    exit->pnlAnimation->AddComponent<CanvasGroup>();
    exit->pnlAnimation->AddComponent<Image>()->color = Color(0, 0, 0, 0.6f);
    GameObject* panel = MakeImage(scene, "imgPannelloEsci", exit->pnlAnimation, {0, 0}, {900, 525},
                                  "Sprites/Games/Frame/PannelloEsci")
                            ->gameObject();
    exit->btnEsci = MakeButton(scene, "btnEsci", panel, {-180, -150}, {300, 120}, "Sprites/Hub/BtnSi");
    exit->btnEsci->gameObject()->AddComponent<Animator>()->SetController(ButtonController());
    exit->btnEsci->gameObject()->SetActive(false);
    exit->btnNonEsci = MakeButton(scene, "btnNonEsci", panel, {180, -150}, {300, 120}, "Sprites/Hub/BtnNo");
    exit->pnlAnimation->SetActive(false);

    exit->audioH_00AperturaPannello =
        MakeSound(scene, "audioH_00AperturaPannello", holder, "Audio/Games/Frame/audioH_00AperturaPannello");
    exit->audioH_01AperturaTasto =
        MakeSound(scene, "audioH_01AperturaTasto", holder, "Audio/Games/Frame/audioH_01AperturaTasto");
    exit->audioH_02ChiusuraTasto =
        MakeSound(scene, "audioH_02ChiusuraTasto", holder, "Audio/Games/Frame/audioH_02ChiusuraTasto");

    exitButton->onClick.AddListener([exit] { exit->BtnExitGame(); });
    exit->btnEsci->onClick.AddListener([exit] { exit->BtnYes(); });
    exit->btnNonEsci->onClick.AddListener([exit] { exit->BtnNo(); });
    return exit;
}

}  // namespace framekit
