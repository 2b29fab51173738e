/*
 * Drives the home scene: it stacks and animates the panels, turns taps into backend requests and
 * leads a roll through popup, loading bar and tutorial to the game scene. The start-up notices
 * follow one another through ContinueStartUp, where each dismissal reports the step just finished.
 * Whether this is a first visit, a return from a game or a trial is kept in the static
 * ObjectStorageScript, which outlives the scene. Slow steps are tasks and named delayed calls of
 * this component, so their waits have to fit the durations of the panel animations.
 */
#include "hub/CanvasManagerHomeScript.h"

#include <algorithm>
#include <string>

#include "backend/ReadDataManagerScript.h"
#include "engine/anim/Animator.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "games/GameIds.h"
#include "host/ObjectStorageScript.h"
#include "hub/AnimationPnlHomeScript.h"
#include "hub/ApplicationQuit.h"
#include "hub/AudioManagerHomeScript.h"
#include "hub/ButtonGuard.h"
#include "hub/GameManagerHomeScript.h"
#include "hub/PanelStack.h"
#include "hub/PendingResults.h"
#include "hub/PnlFineGiocoHomeScript.h"
#include "hub/SceneManagerScript.h"
#include "hub/InventoryObjectsDisplayScript.h"
#include "hub/LaunchSequence.h"
#include "hub/ScriptableObjectsManagerScript.h"
#include "hub/VerticalAndCenterLayoutScript.h"

CanvasManagerHomeScript* CanvasManagerHomeScript::instance = nullptr;

namespace {
constexpr float kMenuHidden = 1080;
constexpr float kMenuShown = 0;
/// The guard never disables this button of allBtns (the side-menu toggle).
constexpr size_t kAlwaysInteractable = 4;
/// This button of allBtns shows its open state whenever the error panel appears (the error panel's own
/// button).
constexpr size_t kErrorPanelButton = 16;

// A null panel gives null, so callers can pass an unset panel and simply skip the animation.
AnimationPnlHomeScript* AnimationOf(GameObject* panel) {
    return panel ? panel->GetComponent<AnimationPnlHomeScript>() : nullptr;
}

void SetAlpha(GameObject* panel, float alpha) {
    if (!panel) return;
    // alphaPnl is filled by the animation's set-up. Before that, the panel's own CanvasGroup is
    // used.
    if (auto* anim = AnimationOf(panel); anim && anim->alphaPnl)
        anim->alphaPnl->alpha = alpha;
    else if (auto* group = panel->GetComponent<CanvasGroup>())
        group->alpha = alpha;
}

void SetActive(GameObject* o, bool active) {
    if (o) o->SetActive(active);
}

// Walks down by child index: {0, 1} means the second child of the first child. The walk ends with
// null as soon as a step yields none.
GameObject* ChildPath(GameObject* o, std::initializer_list<int> path) {
    for (int index : path) {
        if (!o) return nullptr;
        o = o->GetChild(index);
    }
    return o;
}
}  // namespace

CanvasManagerHomeScript::CanvasManagerHomeScript() = default;

// The components the navigator works with are wiring facts of the home scene: a miswired scene
// stops at the first use instead of a tap doing nothing.
ReadDataManagerScript& CanvasManagerHomeScript::Api() const {
    GIOSTRA_ASSERT(readDataManager, "the navigator has no request component");
    return *readDataManager;
}

ScriptableObjectsManagerScript& CanvasManagerHomeScript::Filler() const {
    GIOSTRA_ASSERT(scriptableObjectsManager, "the navigator has no content filler");
    return *scriptableObjectsManager;
}

AudioManagerHomeScript& CanvasManagerHomeScript::Audio() const {
    GIOSTRA_ASSERT(audioManagerHome, "the navigator has no sound bank");
    return *audioManagerHome;
}

GameManagerHomeScript& CanvasManagerHomeScript::Games() const {
    GIOSTRA_ASSERT(gameManagerHome, "the navigator has no game manager");
    return *gameManagerHome;
}

// ---- what the request component tells ----

void CanvasManagerHomeScript::RankingAsked(HomeMenuPanel ranking) {
    GIOSTRA_ASSERT(ranking == HomeMenuPanel::pnlClassificaPersonale || ranking == HomeMenuPanel::pnlClassificaSquadre,
                   "only a ranking can be asked for at start");
    // Only remembers the wish. The flag takes part in the start-up rules, and closing the ranking
    // later clears it and starts the idle home.
    if (ranking == HomeMenuPanel::pnlClassificaPersonale)
        showPanelClassificaPersonale = true;
    else
        showPanelClassificaSquadra = true;
}

void CanvasManagerHomeScript::TurnSpent(int turnsLeft) {
    numeroGiriRuota = turnsLeft;
    // With no turn left the play button goes at once. StartButterflyAnimCoroutine makes the same
    // decision again each time the home becomes idle.
    if (turnsLeft == 0 && btnGiocaAnimationHome) btnGiocaAnimationHome->SetActive(false);
}

void CanvasManagerHomeScript::PoweredBy(const std::string& loading, const std::string& tutorial) {
    LoadingPoweredBy(loading);
    if (txtPoweredByTutorialGioco) txtPoweredByTutorialGioco->SetText(tutorial);
}

void CanvasManagerHomeScript::LoadingPoweredBy(const std::string& loading) {
    if (txtPoweredByCaricamentoGioco) txtPoweredByCaricamentoGioco->SetText(loading);
}

void CanvasManagerHomeScript::GameRolled() {
    if (btnGiocaAnimationHome)
        if (auto* animator = btnGiocaAnimationHome->GetComponent<Animator>()) {
            animator->SetBool("BtnOpen", false);
            animator->SetBool("BtnClose", true);
        }
    SetActive(butterflyAnimHome, false);
    SetActive(flowerAnimHome, true);
}

void CanvasManagerHomeScript::Awake() {
    // The first navigator stays and a later duplicate removes itself, without touching the
    // registered instance.
    if (instance && instance != this) {
        GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    // Slides and zooms advance with Time::deltaTime and would stand still if the time scale had
    // been left at zero.
    Time::timeScale = 1;
}

void CanvasManagerHomeScript::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CanvasManagerHomeScript::OnEnable() {
    // The flag is static and may still be set from before this scene. While it is set, error
    // panels are suppressed and overlay calls turn into recoveries, so it is cleared after three
    // seconds.
    CallLater("DeactivatedIsBtnExtitHomePressed", 3, [this] { DeactivatedIsBtnExtitHomePressed(); });
}

void CanvasManagerHomeScript::Start() {
    // A duplicate that Awake has given up must not send requests or add listeners if its Start
    // still runs.
    if (instance != this) return;
    StartTask(StartUp());
    SetActive(pnlLoadingAPI, false);
    SetActive(pnlErrorAPI, false);
    GameObject* couponContent = ChildPath(pnlCouponIntro, {0, 1});
    if (couponContent && RectTransform::Of(couponContent))
        Log("Dimensione screen PnlCouponIntro!: " + std::to_string(Screen::height));
    else
        Log("Il riferimento al RectTransform del pannello coupon Intro non è stato assegnato!");
    if (btn01CaricamentoGioco) btn01CaricamentoGioco->SetInteractable(false);
    // The panels are activated together during start-up. At scale zero this one stays invisible
    // until its own opening zoom.
    if (pnlContenutoSpeciale) pnlContenutoSpeciale->transform().localScale = Vector3(0);
}

// ---- start ----

FrameTask CanvasManagerHomeScript::StartUp() {
    Log("Start Home page");
    Api().UsersAuthApi_Interno();
    co_await NextFrame();
    StartHome();
    // 1 asks for the personal ranking and 2 for the team ranking; other values leave both flags as
    // they are. ContinueStartUp acts on them later.
    if (ObjectStorageScript::popupToOpen == 1) showPanelClassificaPersonale = true;
    if (ObjectStorageScript::popupToOpen == 2) showPanelClassificaSquadra = true;
    // Awaited, so that the games request and the page load start only after the stored results
    // have been dealt with.
    co_await ResendPendingResults();
    StartTask(Api().GameGamesApiCoroutine(false));
    StartTask(Filler().LoadPanelAndShowPage());
}

void CanvasManagerHomeScript::StartHome() {
    // On a first visit the loading panel covers the home; on a return from a game the home itself
    // is on top.
    if (ObjectStorageScript::isFirstTimePnlHome) {
        MoveChildToLastPosition(pnlStartLoading);
        SetActive(pnlStartLoading, true);
    } else {
        MoveChildToLastPosition(pnlHome);
    }
    // Stays on until the idle home is ready, when StartButterflyAnimCoroutine switches it off.
    SetActive(pnlDisableBtnsHome, true);
    // The guard is added as a listener of its own, next to whatever else the button does. The
    // button is captured by value, since the loop variable changes with each turn.
    for (Button* button : allBtns)
        if (button) button->onClick.AddListener([this, button] { AllBottons(button); });
    for (Button* button : allNotSoundBtns)
        if (button) button->onClick.AddListener([this] { AllBottonsNotSound(); });
    PnlAssistenzaActive();
}

void CanvasManagerHomeScript::PnlAssistenzaActive() {
    // Exactly one of the two objects is active, chosen by isPnlAssistenzaActive.
    SetActive(btnAssistenzaAndEscGame, isPnlAssistenzaActive);
    SetActive(btnEscOnlyGame, !isPnlAssistenzaActive);
}

void CanvasManagerHomeScript::StartCanvasGame() {
    // Runs once per arming: the flag is dropped at the end, so further calls return here until it
    // is set again.
    if (!isStartCanvasGame) return;
    if (ObjectStorageScript::isFirstTimePnlHome) {
        StartTask(FirstStart());
        // The order decides what is seen: the panel moved last lies on top, so the loading panel
        // covers the home.
        MoveChildToLastPosition(pnlHome);
        MoveChildToLastPosition(pnlStartLoading);
        // The flag is static, so the next time the home scene is loaded it takes the return path.
        ObjectStorageScript::isFirstTimePnlHome = false;
    } else {
        StartTask(ReloadPnlsWhenTheGameReturns());
    }
    // A duration of zero puts the menu at its hidden place at once, without a slide.
    MoveMenu(kMenuHidden, 0);
    if (pnlHomePopup) pnlHomePopup->transform().localScale = Vector3(0);
    // Locked until StartButterflyAnimCoroutine has shown the button and its entrance has had time
    // to play.
    if (btnGiocaAnimationHome)
        if (auto* play = btnGiocaAnimationHome->GetComponent<Button>()) play->SetInteractable(false);
    SetActive(pnlHome, true);
    isStartCanvasGame = false;
    CallLater("ResetBoolIsStartCanvasGame", 1, [this] { ResetBoolIsStartCanvasGame(); });
}

FrameTask CanvasManagerHomeScript::FirstStart() {
    // Every panel is activated once so that its components run their first-frame set-up.
    SetActive(pnlStartLoading, true);
    DisableEnableAllPanels(true);
    // Half a second gives the activated panels their first frame while the loading panel still
    // covers them.
    co_await WaitSeconds(0.5f);
    SetActive(pnlStartLoading, false);
    ContinueStartUp(StartUpStep::FirstStart);
}

// Taken anew for every step, because the flags change between notices. The rules only need to know
// whether turns are left, not how many.
StartUpFlags CanvasManagerHomeScript::StartUpState() const {
    return {.isPrimoAccesso = isPrimoAccesso,
            .hasTurns = numeroGiriRuota > 0,
            .isGiocateDisponibili = isGiocateDisponibili,
            .showImpegnoBrivo = showImpegnoBrivo,
            .isCouponScontoDisponibile = isCouponScontoDisponibile,
            .showPopupPuntoVendita = showPopupPuntoVendita,
            .showPanelClassificaPersonale = showPanelClassificaPersonale,
            .showPanelClassificaSquadra = showPanelClassificaSquadra};
}

GameObject* CanvasManagerHomeScript::NoticePanel(StartUpPanel panel) const {
    switch (panel) {
        case StartUpPanel::none: return nullptr;
        case StartUpPanel::pnlGiocateDisponibili: return pnlGiocateDisponibili;
        case StartUpPanel::pnlBenvenuto: return pnlBenvenuto;
        case StartUpPanel::pnlImpegnoBrivo: return pnlImpegnoBrivo;
        case StartUpPanel::pnlCouponIntro: return pnlCouponIntro;
    }
    return nullptr;
}

// NextStartUpNotice gets the current flags and the step just finished, and answers with a panel to
// open, one to close, a sound and a follow-up. This method only carries the answer out, so the
// order of the notices is changed there and not here.
void CanvasManagerHomeScript::ContinueStartUp(StartUpStep step) {
    const StartUpNotice next = NextStartUpNotice(StartUpState(), step);
    // Stored in the field, so that the snapshot of the next step contains it.
    if (next.giocateDisponibiliShown) isGiocateDisponibili = true;
    if (step == StartUpStep::FirstStart) {
        // The first notice zooms open over the home; later ones take the closing one's place.
        if (next.open != StartUpPanel::none) ActivePanelAnimation(NoticePanel(next.open), nullptr);
    } else if (next.open != StartUpPanel::none || next.close != StartUpPanel::none) {
        // Either side may be empty: a notice can close with nothing after it, or open with nothing
        // to close.
        ActivePanelAnimation02(NoticePanel(next.open), NoticePanel(next.close));
    }
    if (next.robotSound) StartTask(ActivateAudioRobot(2));
    // The follow-up is independent of the panels above: a notice can close while a popup or a
    // ranking request starts.
    switch (next.then) {
        case StartUpThen::nothing: break;
        case StartUpThen::teamPopup: StartTask(Pnl03Home_ShowPopupPuntoVendita(false)); break;
        case StartUpThen::teamPopupLater: StartTask(Pnl03Home_ShowPopupPuntoVendita(true)); break;
        case StartUpThen::personalRanking: Pnl03Home_Btn04(); break;
        case StartUpThen::teamRanking: Pnl03Home_Btn05(); break;
        case StartUpThen::idleHome: StartTask(StartButterflyAnimCoroutine(next.idleDelay)); break;
    }
}

void CanvasManagerHomeScript::Pnl00GiocateDisponibili_Btn01() {
    ContinueStartUp(StartUpStep::GiocateDisponibiliDismissed);
}

void CanvasManagerHomeScript::Pnl00Benvenuto_Btn01() {
    ContinueStartUp(StartUpStep::BenvenutoDismissed);
}

void CanvasManagerHomeScript::Pnl01VideoIntroduttivo_Btn01() {
    // This dismissal bypasses the start-up rules and slides the coupon panel in directly, pushing
    // back the panel wired as its pnlPrevious.
    ActivePanelAnimationType00(pnlCouponIntro);
}

void CanvasManagerHomeScript::Pnl011ImpegnoBrivo_Btn01() {
    ContinueStartUp(StartUpStep::ImpegnoBrivoDismissed);
}

void CanvasManagerHomeScript::Pnl02CouponIntro_Btn01() {
    ContinueStartUp(StartUpStep::CouponIntroDismissed);
}

FrameTask CanvasManagerHomeScript::Pnl03Home_ShowPopupPuntoVendita(bool wait) {
    // The wait of two seconds applies only to the delayed form of the popup.
    if (wait) co_await WaitSeconds(2);
    if (txtHomePopup) {
        RectTransform& rect = txtHomePopup->rectTransform();
        // The same popup serves the team change and the rolled game, so each use sets its own
        // heights. Only y changes: text 470 and button 180 here, 544 and 295 for the game.
        rect.SetAnchoredPosition({rect.anchoredPosition().x, 470});
        txtHomePopup->SetText(Api().txtCambioSquadra_03PnlHome);
    }
    if (btnTxtHomePopup) {
        if (GameObject* parent = btnTxtHomePopup->gameObject()->parent())
            if (auto* rect = RectTransform::Of(parent)) rect->SetAnchoredPosition({rect->anchoredPosition().x, 180});
        btnTxtHomePopup->SetText(Api().buttonCambioSquadra_03PnlHome);
    }
    ShowHomePopup(false);
}

// The popup is activated before its scale tween, because ScalePnlSpecial does nothing while its
// own object is hidden. Without an animation component the popup simply appears at full size.
void CanvasManagerHomeScript::ShowHomePopup(bool playLater) {
    SetAlpha(pnlHomePopup, 1);
    SetActive(pnlHomePopup, true);
    MoveChildToLastPosition(pnlHomePopup);
    SetActive(tastoGiocaPiuTardi, playLater);
    if (auto* anim = AnimationOf(pnlHomePopup))
        anim->ScalePnlSpecial(pnlHomePopup, {0, 0}, {1, 1}, 1);
    else if (pnlHomePopup)
        pnlHomePopup->transform().localScale = Vector3(1);
    // The coin and cup animations rest while the popup is open. StartButterflyAnimCoroutine starts
    // them again.
    CancelCall("MoneteAnim");
    CancelCall("CoppeAnim");
    PlayPanelOpenSound();
    StartTask(ActivateAudioRobot(0.2f));
}

// Brings the home to its idle state: butterfly, coin and cup animations, then the play button if
// turns are left. It is shared by start-up, closed panels, recovery and the return from a game, so
// it has to work when run again.
FrameTask CanvasManagerHomeScript::StartButterflyAnimCoroutine(float time) {
    co_await WaitSeconds(time);
    Audio().PlayAudio(Audio().audioH_01ArrivoFarfalla);
    SetActive(butterflyAnimHome, true);
    // Cancelled first, so that a second run does not leave two repeating calls of the same
    // animation.
    CancelCall("MoneteAnim");
    CancelCall("CoppeAnim");
    CallRepeating("MoneteAnim", 0, 5, [this] { MoneteAnim(); });
    CallRepeating("CoppeAnim", 0, 5, [this] { CoppeAnim(); });
    Log("numeroGiriRuota: " + std::to_string(numeroGiriRuota));
    Button* play = btnGiocaAnimationHome ? btnGiocaAnimationHome->GetComponent<Button>() : nullptr;
    // Without turns the button is hidden and locked, and the waits below are skipped.
    if (numeroGiriRuota <= 0) {
        SetActive(btnGiocaAnimationHome, false);
        if (play) play->SetInteractable(false);
    } else {
        // The button appears 1.45 s after the butterfly and accepts taps one second later, 2.45 s
        // in all, so it cannot be pressed during its entrance.
        co_await WaitSeconds(1.45f);
        SetActive(btnGiocaAnimationHome, true);
        SetButtonAnimator(play, true);
        co_await WaitSeconds(1.0f);
        if (play) play->SetInteractable(true);
        Audio().PlayAudio(Audio().audioH_00AperturaTasto);
    }
    // Reached with and without turns, so the rest of the home is usable in both cases.
    SetActive(pnlDisableBtnsHome, false);
}

void CanvasManagerHomeScript::MoneteAnim() {
    if (imgMoneteAnim)
        if (auto* animator = imgMoneteAnim->GetComponent<Animator>()) animator->SetTrigger("Anim");
}

void CanvasManagerHomeScript::CoppeAnim() {
    if (imgCoppeAnim)
        if (auto* animator = imgCoppeAnim->GetComponent<Animator>()) animator->SetTrigger("Anim");
}

// ---- stacking ----

void CanvasManagerHomeScript::MoveChildToLastPosition(GameObject* panel) {
    panel_stack::ToTop(pnlsHome, panel);
}

void CanvasManagerHomeScript::MoveChildToPenultimatePosition(GameObject* panel) {
    panel_stack::BelowTop(pnlsHome, panel);
}

void CanvasManagerHomeScript::MoveChildToFirstPosition(GameObject* panel) {
    panel_stack::ToBottom(pnlsHome, panel);
}

// ---- panels ----

void CanvasManagerHomeScript::DisableEnableAllPanels(bool isActive, GameObject* exception) {
    GameObject* menu = pnlMenuLaterale ? pnlMenuLaterale->gameObject() : nullptr;
    // The home, the error panel and the loading overlay are not in this list and keep their state.
    // The exception does not spare a panel listed here; it only decides about the end-of-play
    // panel below.
    for (GameObject* panel :
         {pnlGiocateDisponibili, pnlBenvenuto, pnlVideoIntroduttivo, pnlImpegnoBrivo, pnlCouponIntro,
          pnlHomePopup, pnlCaricamentoGioco, pnlTutorialGioco, menu, pnlTutorial, pnlGiochi,
          pnlPuntiMargheriteVerdi, pnlLeTueGiocate, pnlContenutiSpeciali, pnlContenutoSpeciale, pnlAssistenza,
          pnlClassificaSquadre, pnlClassificaPersonale, pnlLoadingGioco})
        SetActive(panel, isActive);
    if (!pnlFineGioco) return;
    // When switching off, the home as exception hides the end-of-play panel and the panel itself
    // as exception shows it. Without an exception, or when switching on, it follows isActive.
    if (!isActive && exception && exception == pnlHome)
        pnlFineGioco->SetActive(false);
    else if (!isActive && exception && exception == pnlFineGioco)
        pnlFineGioco->SetActive(true);
    else if (!isActive && exception)
        return;  // any other exception leaves the end-of-play panel as it is
    else
        pnlFineGioco->SetActive(isActive);
}

void CanvasManagerHomeScript::ActivePanel(GameObject* panel) {
    PlayPanelOpenSound();
    MoveChildToLastPosition(panel);
    // Everything is switched off first and the wanted panel on afterwards. The other way round it
    // would be hidden again.
    DisableEnableAllPanels(false);
    MoveMenu(kMenuHidden, 0);
    SetAlpha(panel, 1);
    SetActive(panel, true);
}

void CanvasManagerHomeScript::ActivePanelAnimation(GameObject* activePanel, GameObject* _pnlActive) {
    PlayPanelOpenSound();
    MoveChildToLastPosition(activePanel);
    // The home goes directly below the opening panel, so it is what shows behind the zoom.
    MoveChildToPenultimatePosition(pnlHome);
    DisableEnableAllPanels(false, _pnlActive);
    MoveMenu(kMenuHidden, 0);
    // The opening also activates the panel, which the general switch-off above may just have
    // hidden. A panel without an animation component is not activated here.
    if (auto* anim = AnimationOf(activePanel)) anim->BtnPnlOpenZoomOut();
}

void CanvasManagerHomeScript::ActivePanelAnimation02(GameObject* activePanel, GameObject* deactivePanel) {
    // Raised at once, although the opening itself starts 1.5 s later. Either argument may be null
    // to only open or only close.
    MoveChildToLastPosition(activePanel);
    StartTask(OpenCloseSequence(activePanel, deactivePanel));
}

FrameTask CanvasManagerHomeScript::OpenCloseSequence(GameObject* activeRaw, GameObject* deactiveRaw) {
    WeakRef<GameObject> activePanel(activeRaw), deactivePanel(deactiveRaw);
    if (auto* anim = AnimationOf(deactivePanel.Get())) anim->BtnPnlCloseZoomOut();
    // Longer than a closing with the default times, about 1.03 s, so the old panel has gone before
    // the new one opens. Slower animations need a longer wait here.
    co_await WaitSeconds(1.5f);
    if (GameObject* open = activePanel.Get()) {
        if (auto* anim = AnimationOf(open)) anim->BtnPnlOpenZoomOut();
        BuildListsOf(open);
        PlayPanelOpenSound();
    }
    // Sent to the bottom only now; earlier it would slip behind other panels while still fading.
    if (GameObject* closed = deactivePanel.Get()) MoveChildToFirstPosition(closed);
    // Every such change of panel also takes the loading overlay away, or starts a recovery while
    // the exit flag is set.
    ActiveDeactivePnlLoadingAPI(false);
}

void CanvasManagerHomeScript::BuildListsOf(GameObject* panel) {
    if (auto* display = panel->GetComponentInChildren<InventoryObjectsDisplayScript>())
        display->CreateDisplay();
    if (auto* layout = panel->GetComponentInChildren<VerticalAndCenterLayoutScript>())
        layout->SpawnerContent();
}

void CanvasManagerHomeScript::DeactivatedPanelAnimation(GameObject* panel) {
    if (auto* anim = AnimationOf(panel)) anim->BtnPnlCloseZoomOut();
}

// Here the panel to push back is the one wired in the animation component; the next method passes
// it in.
void CanvasManagerHomeScript::ActivePanelAnimationType00(GameObject* panel) {
    MoveChildToLastPosition(panel);
    if (auto* anim = AnimationOf(panel)) anim->BtnOpenPnlHorizontalType00();
}

void CanvasManagerHomeScript::ActivePanelAnimationType00Home(GameObject* activePanel, GameObject* home) {
    MoveChildToLastPosition(activePanel);
    if (auto* anim = AnimationOf(activePanel)) anim->BtnOpenPnlHorizontalType00Home(home);
}

void CanvasManagerHomeScript::OpenPnl(GameObject* panel) {
    if (!panel) return;
    panel->SetActive(true);
    StartTask(ScalePanel(panel));
}

FrameTask CanvasManagerHomeScript::ScalePanel(GameObject* raw) {
    WeakRef<GameObject> panel(raw);
    float progress = 0;
    while (GameObject* p = panel.Get()) {
        // Grows by five times the frame time, so the zoom takes 0.2 s: at 0.02 s per frame each
        // step adds 0.1. The clamp makes the last step exactly 1 even when a long frame
        // overshoots.
        progress += Time::deltaTime * (1.0f / 0.2f);
        const float blend = std::clamp(progress, 0.0f, 1.0f);
        p->transform().localScale = Vector3(blend, blend, 0);
        if (progress >= 1) break;
        co_await NextFrame();
    }
}

void CanvasManagerHomeScript::ActivatesSpecificHomeMenuPnl(GameObject* pnl) {
    if (!pnl) return;
    // Remembered for the close buttons, which close whatever panel was opened last.
    lastOpenedPanel = pnl;
    ActivePanelAnimation(pnl, pnlHome);
    // The branch is chosen by the object's name in the scene, so renaming either panel changes
    // which lists are built. The one named in the second test gets no lists here.
    if (pnl->name == "10.0PnlTutorial_10.4") {
        // The tutorial's six pages: page i is the first child of the i-th child of the pager's content.
        GameObject* pages = ChildPath(pnl, {1, 0, 0});
        for (int i = 0; i < 6; ++i) {
            GameObject* page = ChildPath(pages, {i, 0});
            if (!page) continue;
            if (auto* display = page->GetComponentInChildren<InventoryObjectsDisplayScript>(true))
                display->CreateDisplay();
            if (auto* layout = page->GetComponentInChildren<VerticalAndCenterLayoutScript>(true))
                layout->SpawnerContent();
        }
    } else if (pnl->name != "10.3PnlPuntiMargheriteVerdi_10.5") {
        BuildListsOf(pnl);
    }
}

GameObject* CanvasManagerHomeScript::MenuPanel(HomeMenuPanel panel) const {
    switch (panel) {
        case HomeMenuPanel::pnlGiochi:
            return pnlGiochi;
        case HomeMenuPanel::pnlClassificaSquadre:
            return pnlClassificaSquadre;
        case HomeMenuPanel::pnlClassificaPersonale:
            return pnlClassificaPersonale;
        case HomeMenuPanel::pnlLeTueGiocate:
            return pnlLeTueGiocate;
        case HomeMenuPanel::pnlContenutiSpeciali:
            return pnlContenutiSpeciali;
        case HomeMenuPanel::pnlAssistenza:
            return pnlAssistenza;
        case HomeMenuPanel::pnlPuntiMargheriteVerdi:
            return pnlPuntiMargheriteVerdi;
    }
    // Reached only for a value outside the enum. The caller then opens nothing, since a null panel
    // returns at once.
    return nullptr;
}

void CanvasManagerHomeScript::ActivatesSpecificHomeMenuPnl(HomeMenuPanel panel) {
    ActivatesSpecificHomeMenuPnl(MenuPanel(panel));
}

void CanvasManagerHomeScript::OpenPnlContenutoSpeciale() {
    if (!pnlContenutoSpeciale) return;
    MoveChildToLastPosition(pnlContenutoSpeciale);
    // Replaces the list panel as the last opened one; the matching close handler puts
    // pnlContenutiSpeciali back.
    lastOpenedPanel = pnlContenutoSpeciale;
    SetAlpha(pnlContenutoSpeciale, 1);
    if (auto* anim = AnimationOf(pnlContenutoSpeciale)) anim->BtnPnlOpenZoomOut();
}

void CanvasManagerHomeScript::PlayPanelOpenSound() {
    Audio().PlayAudio(Audio().audioH_04AperturaPannello);
}

void CanvasManagerHomeScript::PlayButtonSound() {
    Audio().PlayAudio(Audio().audioH_02ChiusuraTasto);
}

// ---- side menu ----

void CanvasManagerHomeScript::MoveMenu(float x, float duration) {
    if (!pnlMenuLaterale) return;
    // The menu goes where it was sent last: an older slide must not pull it back.
    if (slide_) StopTask(slide_);
    slide_ = StartTask(SlideMenu({x, 0}, duration));
}

FrameTask CanvasManagerHomeScript::SlideMenu(Vector2 target, float duration) {
    RectTransform* menu = pnlMenuLaterale;
    WeakRef<GameObject> alive(menu->gameObject());
    // Starts from where the menu is now, so a slide reversed halfway does not jump. From 1080 to 0
    // in 0.5 s, it stands at 540 after 0.25 s.
    const Vector2 start = menu->anchoredPosition();
    float elapsed = 0;
    // With a duration of zero the loop is skipped, which also avoids the division, and the target
    // is set directly.
    while (elapsed < duration) {
        if (!alive) co_return;
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        menu->SetAnchoredPosition(start + (target - start) * t);
        elapsed += Time::deltaTime;
        co_await NextFrame();
    }
    // The loop ends before the full way is written, so the exact target is set here.
    // Pnl03Home_Btn02 compares with it.
    if (alive) menu->SetAnchoredPosition(target);
}

void CanvasManagerHomeScript::Pnl03Home_Btn02() {
    if (!pnlMenuLaterale) return;
    // Any place other than the hidden one counts as open, so a tap during the opening slide closes
    // the menu. The exact comparison works because each finished slide writes its target
    // unchanged.
    if (pnlMenuLaterale->anchoredPosition().x != kMenuHidden) {
        // The menu is hidden after one second, when the slide of half a second is over.
        CallLater("DeactivatedGameObject", 1, [this] { DeactivatedGameObject(); });
        MoveMenu(kMenuHidden, 0.5f);
    } else {
        GameObject* menu = pnlMenuLaterale->gameObject();
        // A close just before must not hide the menu that is opening now.
        CancelCall("DeactivatedGameObject");
        MoveChildToLastPosition(menu);
        menu->SetActive(true);
        SetAlpha(menu, 1);
        MoveMenu(kMenuShown, 0.5f);
    }
}

void CanvasManagerHomeScript::Pnl10MenuLaterale_BtnReturnLeft() {
    // Slides the menu out but leaves its object active, unlike the toggle.
    MoveMenu(kMenuHidden, 0.5f);
}

void CanvasManagerHomeScript::DeactivatedGameObject() {
    if (pnlMenuLaterale) pnlMenuLaterale->gameObject()->SetActive(false);
}

// ---- handlers ----

void CanvasManagerHomeScript::StartRequest(FrameTask request) {
    // A request method may give back an empty task; then there is nothing to start.
    if (request.Valid()) StartTask(std::move(request));
}

void CanvasManagerHomeScript::Pnl03Home_Btn01() {
    CloseApp();
}

void CanvasManagerHomeScript::Pnl03Home_Btn03() {
    // The flower is started by the callback and not right after the tap, because StartBtnFlower
    // needs the rolled game's id and name from the request component.
    StartRequest(Api().GameRollApiCoroutine([this] { StartBtnFlower(); }));
}

int CanvasManagerHomeScript::RolledGameId() const {
    return Api().responseGameRollApi.userPlayed.gameId;
}

void CanvasManagerHomeScript::StartBtnFlower() {
    // Blocks the home while the flower plays. It is lifted by the popup's first button or when the
    // home becomes idle again.
    SetActive(pnlDisableBtnsHome, true);
    PlayButtonSound();
    Audio().PlayAudio(Audio().audioH_03GiroRuota);
    if (btnGiocaAnimationHome)
        if (auto* animator = btnGiocaAnimationHome->GetComponent<Animator>()) {
            animator->SetBool("BtnOpen", false);
            animator->SetBool("BtnClose", true);
        }
    SetActive(butterflyAnimHome, false);
    if (flowerAnimHome) {
        flowerAnimHome->SetActive(true);
        // Undoes the zero scale left by the flower's closing zoom and matches the scale that zoom
        // starts from.
        flowerAnimHome->transform().localScale = Vector3(1.183941f);
        SetAlpha(flowerAnimHome, 1);
    }
    Games().BtnTemporaleCambioGioco(Api().idGiocoDaGiocare_03PnlHome);
    if (txtNameGameHome) txtNameGameHome->SetText(Api().txtNomeGiocoDaGiocare_03PnlHome);
    // The popup with the game's name waits 4.5 s, which leaves the flower time to play.
    CallLater("Pnl03Home_Btn03ForVideoHome", 4.5f, [this] { Pnl03Home_Btn03ForVideoHome(); });
}

void CanvasManagerHomeScript::Pnl03Home_Btn03ForVideoHome() {
    if (txtHomePopup) {
        txtHomePopup->rectTransform().SetAnchoredPosition({txtHomePopup->rectTransform().anchoredPosition().x, 544});
        txtHomePopup->SetText(Api().txtNomeGiocoCompletoDaGiocare_03PnlHome);
    }
    if (btnTxtHomePopup) {
        if (GameObject* parent = btnTxtHomePopup->gameObject()->parent())
            if (auto* rect = RectTransform::Of(parent))
                rect->SetAnchoredPosition({rect->anchoredPosition().x, 295});
        btnTxtHomePopup->SetText("Procedi");
    }
    ShowHomePopup(true);
}

FrameTask CanvasManagerHomeScript::ActivateAudioRobot(float time) {
    co_await WaitSeconds(time);
    Audio().PlayAudio(Audio().audioH_05AperturaRobot);
}

void CanvasManagerHomeScript::Pnl031HomePopup_Btn01(bool chiudiPanel) {
    // Without this flag the caller keeps the popup and the robot as they are and only goes on to
    // the next step.
    if (chiudiPanel) {
        DeactivatedPanelAnimation(pnlHomePopup);
        if (imgRobottinoPopupHome)
            if (auto* animator = imgRobottinoPopupHome->GetComponent<Animator>()) {
                animator->SetBool("ImgOpen", false);
                animator->SetBool("ImgClose", true);
            }
        Audio().PlayAudio(Audio().audioH_05AperturaRobot);
    }
    // One button serves both uses of the popup, and this flag tells them apart. It is cleared
    // before ContinueStartUp reads the flags, or the team popup would still count as due.
    if (showPopupPuntoVendita) {
        showPopupPuntoVendita = false;
        ContinueStartUp(StartUpStep::TeamPopupDismissed);
    } else {
        // Nothing is passed to close, since the popup has its own closing above. The loading panel
        // opens 1.5 s later, while the bar is reset at once.
        ActivePanelAnimation02(pnlCaricamentoGioco, nullptr);
        ResetLoadingBar();
        ResetLoadingBarBackground();
    }
    SetActive(pnlDisableBtnsHome, false);
}

void CanvasManagerHomeScript::Pnl031HomePopup_Btn02() {
    DeactivatedPanelAnimation(pnlHomePopup);
    // The same 1.5 s as in ResetFlower, so the butterfly returns when the flower has been reset.
    StartTask(StartButterflyAnimCoroutine(1.5f));
    StartTask(ResetFlower());
}

FrameTask CanvasManagerHomeScript::ResetFlower() {
    if (imgRobottinoPopupHome)
        if (auto* animator = imgRobottinoPopupHome->GetComponent<Animator>()) {
            animator->SetBool("ImgOpen", false);
            animator->SetBool("ImgClose", true);
        }
    Audio().PlayAudio(Audio().audioH_05AperturaRobot);
    DeactivatedFlower(flowerAnimHome);
    // The flower's closing takes about 0.53 s with the default times, so it has shrunk to nothing
    // before its animator goes back to idle.
    co_await WaitSeconds(1.5f);
    Games().AllSetBoolFalse();
    if (flowerAnimHome)
        if (auto* animator = flowerAnimHome->GetComponent<Animator>()) animator->SetBool("Anim00_Idle", true);
}

void CanvasManagerHomeScript::DeactivatedFlower(GameObject* flower) {
    if (auto* anim = AnimationOf(flower)) anim->BtnFlowerAnimHome();
}

void CanvasManagerHomeScript::ResetBar(Text* label, Image* bar) {
    // The display is reset and the button locked before the fill starts, so a second round does
    // not begin with a full bar or an enabled button.
    if (label) label->SetText(Api().txtLoading_06PnlCaricamentoGioco);
    if (bar) bar->SetFillAmount(0);
    SetActive(lblBtn01CaricamentoGiocoDisable, true);
    if (btn01CaricamentoGioco) btn01CaricamentoGioco->SetInteractable(false);
    StartTask(LoadingBarFill());
}

void CanvasManagerHomeScript::ResetLoadingBar() {
    ResetBar(txtLoadingBarCaricamentoGioco, imgLoadingBarCaricamentoGioco);
}

void CanvasManagerHomeScript::ResetLoadingBarBackground() {
    ResetBar(txtLoadingBarCaricamentoGiocoBackground, imgLoadingBarCaricamentoGiocoBackground);
}

FrameTask CanvasManagerHomeScript::LoadingBarFill() {
    // Both panels' bars and labels are handed over together. The text is read through a callback,
    // so it is the request component's current one whenever the fill asks for it.
    return launch_sequence::FillLoadingBar(
        {.bars = {imgLoadingBarCaricamentoGioco, imgLoadingBarCaricamentoGiocoBackground},
         .labels = {txtLoadingBarCaricamentoGioco, txtLoadingBarCaricamentoGiocoBackground},
         .button = btn01CaricamentoGioco,
         .lockedLabel = lblBtn01CaricamentoGiocoDisable},
        [this] { return Api().txtLoading_06PnlCaricamentoGioco; });
}

void CanvasManagerHomeScript::Pnl06CaricamentoGioco_Btn01() {
    // For some games the rolled id skips the tutorial, and then the launch starts straight from
    // the loading panel.
    if (launch_sequence::SkipsTutorial(RolledGameId()))
        StartTask(LaunchGame());
    else
        ActivePanelAnimation02(pnlTutorialGioco, pnlCaricamentoGioco);
}

void CanvasManagerHomeScript::Pnl07TutorialGioco_Btn01() {
    StartTask(LaunchGame());
}

FrameTask CanvasManagerHomeScript::LaunchGame() {
    // The tutorial is closed only if it was shown; a game that skips it arrives here with the
    // panel inactive.
    if (pnlTutorialGioco && pnlTutorialGioco->activeSelf()) ActivePanelAnimation02(nullptr, pnlTutorialGioco);
    // Handed over before the scene is changed, since the game starts in a scene of its own.
    launch_sequence::HandPlayToTheGame(Api().responseGameRollApi);
    // Slightly longer than the 1.5 s of the panel change, so the tutorial has faded out before the
    // scene is replaced.
    co_await WaitSeconds(1.7f);
    const int gameId = RolledGameId();
    GIOSTRA_ASSERT(sceneManager, "the navigator has no scene list");
    sceneManager->LoadGameScene(gameId);
}

void CanvasManagerHomeScript::Pnl03Home_Btn04() {
    // Only the request is started; this handler opens no panel itself.
    StartRequest(Api().GameGetUsersRankingApiCoroutine());
}

void CanvasManagerHomeScript::Pnl03Home_Btn05() {
    StartRequest(Api().GameGetTeamsRankingApiCoroutine());
}

void CanvasManagerHomeScript::Pnl10MenuLaterale_BtnGiochi() {
    StartRequest(Api().GameGamesApiCoroutine(true));
}

void CanvasManagerHomeScript::Pnl10MenuLaterale_BtnTutorial() {
    ActivatesSpecificHomeMenuPnl(pnlTutorial);
}

void CanvasManagerHomeScript::Pnl10MenuLaterale_BtnPuntiMargheriteVerdi() {
    StartRequest(Api().GameGetCountCreditsCoroutine());
}

void CanvasManagerHomeScript::Pnl10MenuLaterale_BtnLeTueGiocate() {
    StartRequest(Api().GameHistoryApiCoroutine());
}

void CanvasManagerHomeScript::Pnl10MenuLaterale_BtnContenutiSpeciali() {
    StartRequest(Api().GameGetListEditorialContentApiCoroutine());
}

void CanvasManagerHomeScript::Pnl10MenuLaterale_BtnAssistenza() {
    StartRequest(Api().GameFaqApiCoroutine());
}

void CanvasManagerHomeScript::Pnl10MenuLaterale_BtnClassificaPersonale() {
    Pnl03Home_Btn04();
}

void CanvasManagerHomeScript::Pnl10MenuLaterale_BtnClassificaSquadre() {
    Pnl03Home_Btn05();
}

void CanvasManagerHomeScript::Pnl10MenuLaterale_BtnEsciDalGioco() {
    CloseApp();
}

void CanvasManagerHomeScript::Pnl10MenuLaterale_BtnReturnHome() {
    ActivePanelAnimation02(nullptr, lastOpenedPanel);
}

void CanvasManagerHomeScript::Pnl10MenuLaterale_BtnChiudi() {
    ActivePanelAnimation02(nullptr, lastOpenedPanel);
    if (showPanelClassificaPersonale || showPanelClassificaSquadra) {
        // The hub was opened on a ranking: closing it leads to the idle home.
        showPanelClassificaPersonale = false;
        showPanelClassificaSquadra = false;
        StartTask(StartButterflyAnimCoroutine(1.5f));
    }
}

void CanvasManagerHomeScript::Pnl10MenuLaterale_BtnChiudiOnlyForPnlGiochi() {
    // After a trial game the hub opens on the games list with no idle home behind it. If the
    // butterfly is already there, starting again would only repeat its entrance and sound.
    if (!butterflyAnimHome || !butterflyAnimHome->activeSelf()) StartTask(StartButterflyAnimCoroutine(1.5f));
}

void CanvasManagerHomeScript::Pnl10MenuLaterale_BtnChiudiContenutoSpeciale() {
    ActivePanelAnimation02(nullptr, lastOpenedPanel);
    // Set after the closing has received its panel: the list below is now the one the next close
    // button has to close.
    lastOpenedPanel = pnlContenutiSpeciali;
}

void CanvasManagerHomeScript::CloseApp() {
    Log("CloseApp: Application.Quit()");
    // Set before the quit request, so that a call failing in the remaining frames shows no error
    // panel.
    ObjectStorageScript::isBtnExtitHomePressed = true;
    ApplicationQuit::Quit();
}

// ---- guards ----

void CanvasManagerHomeScript::SetButtonAnimator(Button* button, bool open) {
    button_guard::SetAnimatorOpen(button, open);
}

void CanvasManagerHomeScript::AllBottons(Button* button) {
    StartTask(GuardedPress(button));
}

void CanvasManagerHomeScript::AllBottonsNotSound() {
    StartTask(SilentGuard());
}

void CanvasManagerHomeScript::DisableEnableAllBtns(bool interactable, Button* pressed) {
    button_guard::SetInteractable(allBtns, interactable, kAlwaysInteractable);
    // The pressed button shows its closed state both when locking and when unlocking.
    SetButtonAnimator(pressed, false);
}

void CanvasManagerHomeScript::DisableEnableAllNotSoundBtns(bool interactable) {
    button_guard::SetInteractable(allNotSoundBtns, interactable);
}

FrameTask CanvasManagerHomeScript::GuardedPress(Button* button) {
    PlayButtonSound();
    // The sound plays at once, and the returned task is the lock itself, run by the caller as this
    // component's task.
    return button_guard::LockForASecond(allBtns, button, kAlwaysInteractable);
}

FrameTask CanvasManagerHomeScript::SilentGuard() {
    return button_guard::LockSilentlyForASecond(allNotSoundBtns);
}

// ---- loading overlay and error panel ----

void CanvasManagerHomeScript::ActiveDeactivePnlLoadingAPI(bool status) {
    // While the flag is set, showing and hiding are treated alike: the status is ignored and a
    // recovery runs instead.
    if (ObjectStorageScript::isBtnExtitHomePressed) {
        StartTask(RecoveryTask());
        return;
    }
    if (!pnlLoadingAPI) return;
    // The overlay covers whatever panel is on top when it is shown.
    if (status) MoveChildToLastPosition(pnlLoadingAPI);
    pnlLoadingAPI->SetActive(status);
}

FrameTask CanvasManagerHomeScript::RecoveryTask() {
    co_await WaitSeconds(1.5f);
    SetActive(pnlLoadingAPI, false);
    co_await WaitSeconds(0.5f);
    // Two seconds have passed by now. A visible butterfly means the home is already idle;
    // otherwise its data is requested again and the idle state rebuilt.
    if (butterflyAnimHome && butterflyAnimHome->activeInHierarchy()) co_return;
    co_await Api().UsersHomeApiCoroutine(1);
    co_await WaitSeconds(0.3f);
    co_await StartButterflyAnimCoroutine(0);
}

void CanvasManagerHomeScript::ActivePnlErrorAPI() {
    if (ObjectStorageScript::isBtnExtitHomePressed) return;
    // The size is checked first, so a shorter button list simply leaves the animator alone.
    if (allBtns.size() > kErrorPanelButton) SetButtonAnimator(allBtns[kErrorPanelButton], true);
    if (pnlErrorAPI) {
        MoveChildToLastPosition(pnlErrorAPI);
        // Activated before the tween, which would otherwise be refused for a hidden object. The
        // panel unfolds in height only, from {1, 0} to {1, 1}.
        pnlErrorAPI->SetActive(true);
        if (auto* anim = AnimationOf(pnlErrorAPI)) {
            SetAlpha(pnlErrorAPI, 1);
            anim->ScalePnlSpecial(pnlErrorAPI, {1, 0}, {1, 1}, 1);
        }
    }
    PlayPanelOpenSound();
    // For one second further errors are ignored, so two requests failing together show the panel
    // once.
    ObjectStorageScript::isBtnExtitHomePressed = true;
    CallLater("DeactivatedIsBtnExtitHomePressed", 1, [this] { DeactivatedIsBtnExtitHomePressed(); });
    Log("Attivato pannello ErrorAPI");
}

void CanvasManagerHomeScript::DeactivatedIsBtnExtitHomePressed() {
    ObjectStorageScript::isBtnExtitHomePressed = false;
    Log("Disattivato booleano isBtnExtitHomePressed");
}

void CanvasManagerHomeScript::ClosePnlErrorAPI_Btn01() {
    StartTask(CloseErrorPanel());
}

FrameTask CanvasManagerHomeScript::CloseErrorPanel() {
    co_await WaitSeconds(1.0f);
    // Folds the panel back to zero height; its object stays active.
    if (auto* anim = AnimationOf(pnlErrorAPI)) anim->ScalePnlSpecial(pnlErrorAPI, {1, 1}, {1, 0}, 1);
    ActiveDeactivePnlLoadingAPI(false);
    // If the end-of-play panel is still open behind the error, closing the error also leads back
    // to the home.
    if (pnlFineGioco && pnlFineGioco->activeInHierarchy()) StartTask(DeactivePnlFineGiocoCoroutine());
}

// ---- end-of-play panel ----

FrameTask CanvasManagerHomeScript::ReloadPnlsWhenTheGameReturns() {
    // Read once at the start, so that both halves of the method agree even if the static flag
    // changes during the wait.
    const bool trial = ObjectStorageScript::isProva;
    MoveChildToLastPosition(pnlHome);
    MoveChildToLastPosition(trial ? pnlGiochi : pnlFineGioco);
    // As on a first start, the panels are activated briefly so that they run their set-up, then
    // switched off again.
    DisableEnableAllPanels(true);
    co_await WaitSeconds(0.05f);
    if (trial) {
        DisableEnableAllPanels(false, pnlGiochi);
        SetAlpha(pnlGiochi, 1);
        Pnl10MenuLaterale_BtnGiochi();
    } else {
        DisableEnableAllPanels(false, pnlFineGioco);
        SetAlpha(pnlFineGioco, 1);
        // An id of zero means there is no play to report, so the panel is left at once for the
        // home.
        if (ObjectStorageScript::idGiocata != 0) {
            GIOSTRA_ASSERT(pnlFineGiocoHome, "the navigator has no end-of-play panel");
            pnlFineGiocoHome->ActivePnlPunteggioFinale();
            Filler().HideFlagsImage();
        } else {
            StartTask(DeactivePnlFineGiocoCoroutine());
        }
    }
    ObjectStorageScript::isProva = false;
}

FrameTask CanvasManagerHomeScript::ResendPendingResults() {
    // Results a failed submission left behind are sent again; each is forgotten once the backend
    // has recorded or refused it. The end-of-play panel counts up only the play it sent itself, so
    // a resent answer confirms its result and shows nothing.
    for (const PendingResult& pending : pending_results::Load()) {
        // Coming back from counted play 812 with 811 and 812 stored, 811 is sent here and 812 is
        // skipped. On a first visit or after a trial, every stored result is sent.
        if (!ObjectStorageScript::isFirstTimePnlHome && pending.id == ObjectStorageScript::idGiocata &&
            !ObjectStorageScript::isProva)
            continue;  // the return path below sends this play's result itself
        Log("Reinvio del risultato della giocata " + std::to_string(pending.id));
        // Set before the request starts. Each request is awaited, so results go out one at a time.
        Api().onSetResultEnded = pending_results::Settle;
        co_await Api().GameSetResultApiCoroutine(pending.id, pending.points, pending.playLog);
    }
}

void CanvasManagerHomeScript::Pnl09FineGioco_Btn01() {
    StartTask(DeactivePnlFineGiocoCoroutine());
}

FrameTask CanvasManagerHomeScript::DeactivePnlFineGiocoCoroutine() {
    // The button sits at a fixed place in the panel's hierarchy, and its third child is hidden
    // below. Reordering these children in the scene breaks both lookups, which then find null or
    // another object.
    if (GameObject* button = ChildPath(pnlFineGioco, {0, 1, 0}))
        SetButtonAnimator(button->GetComponent<Button>(), false);
    co_await WaitSeconds(1.0f);
    SetActive(ChildPath(pnlFineGioco, {0, 1, 0, 2}), false);
    co_await WaitSeconds(1.0f);
    ActiveDeactivePnlLoadingAPI(true);
    // Sent to the bottom after the overlay was asked for, so the overlay can cover the change.
    MoveChildToFirstPosition(pnlFineGioco);
    co_await WaitSeconds(0.3f);
    // Awaited, because the idle start that follows decides from numeroGiriRuota whether to show
    // the play button.
    co_await Api().UsersHomeApiCoroutine(1);
    co_await StartButterflyAnimCoroutine(0);
}
