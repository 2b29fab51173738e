#pragma once
// The hub's navigator: starts the hub when the scene loads, decides which panel is shown and on
// top (the last sibling under pnlsHome is drawn on top), slides the side menu, guards buttons
// against double taps, runs the home panel's and the side menu's handlers, and shows the loading
// overlay and the error panel on behalf of the request component.
#include <string>
#include <vector>

#include "backend/HubInterfaces.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "hub/ContentPnlGiochiScript.h"
#include "hub/ContentTextImageScript.h"
#include "hub/StartUpNotices.h"

class AudioManagerHomeScript;
class AudioSource;
class Button;
class GameManagerHomeScript;
class Image;
class PnlFineGiocoHomeScript;
class ReadDataManagerScript;
class RectTransform;
class SceneManagerScript;
class ScriptableObjectsManagerScript;
class Text;

class CanvasManagerHomeScript : public Component,
                                public HubNavigator,
                                public HubGameLaunch,
                                public HubLoadingPoweredBy {
public:
    // Start-up notices and panels.
    GameObject* pnlGiocateDisponibili = nullptr;
    GameObject* pnlBenvenuto = nullptr;
    GameObject* pnlVideoIntroduttivo = nullptr;
    GameObject* pnlImpegnoBrivo = nullptr;
    GameObject* pnlCouponIntro = nullptr;
    GameObject* pnlHome = nullptr;
    GameObject* pnlHomePopup = nullptr;
    GameObject* pnlCaricamentoGioco = nullptr;
    GameObject* pnlTutorialGioco = nullptr;
    GameObject* pnlFineGioco = nullptr;
    /// The side menu: anchored x 1080 hidden, 0 shown.
    RectTransform* pnlMenuLaterale = nullptr;
    // The side menu's screens.
    GameObject* pnlTutorial = nullptr;
    GameObject* pnlGiochi = nullptr;
    GameObject* pnlPuntiMargheriteVerdi = nullptr;
    GameObject* pnlLeTueGiocate = nullptr;
    GameObject* pnlContenutiSpeciali = nullptr;
    GameObject* pnlContenutoSpeciale = nullptr;
    GameObject* pnlAssistenza = nullptr;
    GameObject* pnlClassificaSquadre = nullptr;
    GameObject* pnlClassificaPersonale = nullptr;
    /// Game loading overlay and start-up loading screen.
    GameObject* pnlLoadingGioco = nullptr;
    GameObject* pnlStartLoading = nullptr;
    /// The parent of all panels; sibling order is the stacking.
    GameObject* pnlsHome = nullptr;
    // Start-up flags: set when the request component tells what the sign-in or home answer carries.
    /// Whether the side menu offers the assistance page.
    bool isPnlAssistenzaActive = true;
    /// Turns left.
    int numeroGiriRuota = 0;
    bool isPrimoAccesso = false;
    bool showImpegnoBrivo = false;
    bool isCouponScontoDisponibile = false;
    bool showPopupPuntoVendita = false;
    bool showPanelClassificaPersonale = false;
    bool showPanelClassificaSquadra = false;
    /// Plays-available notice shown in this start-up.
    bool isGiocateDisponibili = false;
    // The idle home's play button, butterfly and flower, and the powered-by lines of the game
    // loading and tutorial panels.
    GameObject* btnGiocaAnimationHome = nullptr;
    GameObject* butterflyAnimHome = nullptr;
    GameObject* flowerAnimHome = nullptr;
    Text* txtPoweredByCaricamentoGioco = nullptr;
    Text* txtPoweredByTutorialGioco = nullptr;
    Text* txtNameGameHome = nullptr;
    GameObject* imgCoppeAnim = nullptr;
    GameObject* imgMoneteAnim = nullptr;
    /// Transparent overlay that blocks the home's buttons while active.
    GameObject* pnlDisableBtnsHome = nullptr;
    // Game loading panel.
    Image* imgLoadingBarCaricamentoGioco = nullptr;
    Image* imgLoadingBarCaricamentoGiocoBackground = nullptr;
    Text* txtLoadingBarCaricamentoGioco = nullptr;
    Text* txtLoadingBarCaricamentoGiocoBackground = nullptr;
    GameObject* lblBtn01CaricamentoGiocoDisable = nullptr;
    Button* btn01CaricamentoGioco = nullptr;
    // Home popup.
    Text* txtHomePopup = nullptr;
    GameObject* tastoGiocaPiuTardi = nullptr;
    Text* btnTxtHomePopup = nullptr;
    GameObject* imgRobottinoPopupHome = nullptr;
    PnlFineGiocoHomeScript* pnlFineGiocoHome = nullptr;
    // Texts the content filling writes.
    Text* txtTitoloPuntiMargheriteVerdi = nullptr;
    Text* txtDescrizionePuntiMargheriteVerdi = nullptr;
    Text* txtPuntiPuntiMargheriteVerdi = nullptr;
    Text* txtSottotitoloPuntiMargheriteVerdi = nullptr;
    Text* txtCreditiPuntiMargheriteVerdi = nullptr;
    Text* txtTastoPuntiMargheriteVerdi = nullptr;
    Text* txtTitoloImpegnoBrivo = nullptr;
    Image* imageImpegnoBrivo = nullptr;
    Text* txtDescrizioneImpegnoBrivo = nullptr;
    Text* txtBottoneImpegnoBrivo = nullptr;
    Text* txtPoweredByContenutoSpeciale = nullptr;
    /// Buttons guarded with sound. The guard never disables position 4; position 16 is put back
    /// into its open state whenever the error panel appears.
    std::vector<Button*> allBtns;
    /// Buttons guarded without sound.
    std::vector<Button*> allNotSoundBtns;
    /// Menu footers: assistance and exit, or exit only.
    GameObject* btnAssistenzaAndEscGame = nullptr;
    GameObject* btnEscOnlyGame = nullptr;
    /// Loading overlay and error panel of backend requests.
    GameObject* pnlLoadingAPI = nullptr;
    GameObject* pnlErrorAPI = nullptr;
    GameManagerHomeScript* gameManagerHome = nullptr;
    SceneManagerScript* sceneManager = nullptr;
    ReadDataManagerScript* apiCaller = nullptr;
    ScriptableObjectsManagerScript* scriptableObjectsManager = nullptr;
    AudioManagerHomeScript* audioManagerHome = nullptr;
    ReadDataManagerScript* readDataManager = nullptr;
    /// The menu screen opened last; the close buttons close it.
    GameObject* lastOpenedPanel = nullptr;

    /// The registered navigator, or null.
    static CanvasManagerHomeScript* instance;

    CanvasManagerHomeScript();
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    // Stacking (under pnlsHome).
    void MoveChildToLastPosition(GameObject* panel);
    void MoveChildToPenultimatePosition(GameObject* panel);
    void MoveChildToFirstPosition(GameObject* panel);

    // Panels.
    /// Sets the nineteen panels to `isActive`, then pnlFineGioco by the exception rule.
    void DisableEnableAllPanels(bool isActive, GameObject* _pnlActiveOnlyFor_PnlHome_PnlFineGioco = nullptr);
    void ActivePanel(GameObject* panel);
    void ActivePanelAnimation(GameObject* activePanel, GameObject* _pnlActive);
    /// Open-close sequence: `activePanel` (may be null) opens 1.5 s after `deactivePanel` (may be null)
    /// starts closing.
    void ActivePanelAnimation02(GameObject* activePanel, GameObject* deactivePanel);
    void DeactivatedPanelAnimation(GameObject* panel);
    void ActivePanelAnimationType00(GameObject* panel);
    void ActivePanelAnimationType00Home(GameObject* activePanel, GameObject* home);
    /// Activates the panel and scales it from (0, 0) to (1, 1) over 0.2 s.
    void OpenPnl(GameObject* panel);
    void ActualOpenPanel(GameObject* panel) { lastOpenedPanel = panel; }
    GameObject* GetLastOpenedPanel() const { return lastOpenedPanel; }
    /// Opens a side-menu screen and builds its lists.
    void ActivatesSpecificHomeMenuPnl(GameObject* pnl);
    void ActivatesSpecificHomeMenuPnl(HomeMenuPanel panel) override;
    void OpenPnlContenutoSpeciale() override;
    void PlayPanelOpenSound() override;

    // What the request component tells (see HubInterfaces.h): each sets the hub's own state.
    void AssistanceEnabled(bool enabled) override { isPnlAssistenzaActive = enabled; }
    void TurnsChanged(int turns) override { numeroGiriRuota = turns; }
    void WelcomeOffered() override { isPrimoAccesso = true; }
    void BrivoCommitmentOffered() override { showImpegnoBrivo = true; }
    void CouponOffered() override { isCouponScontoDisponibile = true; }
    void TeamChanged() override { showPopupPuntoVendita = true; }
    void RankingAsked(HomeMenuPanel ranking) override;
    /// The play button hides once the last turn is spent.
    void TurnSpent(int turnsLeft) override;
    void PoweredBy(const std::string& loading, const std::string& tutorial) override;
    void LoadingPoweredBy(const std::string& loading) override;
    void GameRolled() override;
    Text* LoadingPoweredByLine() const override { return txtPoweredByCaricamentoGioco; }

    // Side menu.
    void Pnl03Home_Btn02();
    void Pnl10MenuLaterale_BtnReturnLeft();
    void DeactivatedGameObject();

    // Handlers of the home panel and of the side menu.
    void Pnl03Home_Btn01();
    void Pnl03Home_Btn03();
    void Pnl03Home_Btn04();
    void Pnl03Home_Btn05();
    void Pnl10MenuLaterale_BtnGiochi();
    void Pnl10MenuLaterale_BtnTutorial();
    void Pnl10MenuLaterale_BtnPuntiMargheriteVerdi();
    void Pnl10MenuLaterale_BtnLeTueGiocate();
    void Pnl10MenuLaterale_BtnContenutiSpeciali();
    void Pnl10MenuLaterale_BtnAssistenza();
    void Pnl10MenuLaterale_BtnClassificaPersonale();
    void Pnl10MenuLaterale_BtnClassificaSquadre();
    void Pnl10MenuLaterale_BtnEsciDalGioco();
    void Pnl10MenuLaterale_BtnReturnHome();
    void Pnl10MenuLaterale_BtnChiudi();
    void Pnl10MenuLaterale_BtnChiudiOnlyForPnlGiochi();
    void Pnl10MenuLaterale_BtnChiudiContenutoSpeciale();
    void CloseApp();
    void PnlAssistenzaActive();

    // Guards.
    void AllBottons(Button* button);
    void AllBottonsNotSound();
    void DisableEnableAllBtns(bool interactable, Button* pressed);
    void DisableEnableAllNotSoundBtns(bool interactable);

    // Overlays for the request component.
    void ActiveDeactivePnlLoadingAPI(bool status) override;
    void ActivePnlErrorAPI() override;
    void ClosePnlErrorAPI_Btn01();
    void DeactivatedIsBtnExtitHomePressed();

    // Start.
    void StartHome();
    void StartCanvasGame();
    void ResetBoolIsStartCanvasGame() { isStartCanvasGame = true; }
    /// The idle home: butterfly, icon animations and, while turns are left, the play button.
    FrameTask StartButterflyAnimCoroutine(float time);
    void MoneteAnim();
    void CoppeAnim();
    /// Waits `time` seconds, then plays the robot sound.
    FrameTask ActivateAudioRobot(float time);

    // Start-up notices.
    void Pnl00GiocateDisponibili_Btn01();
    void Pnl00Benvenuto_Btn01();
    void Pnl01VideoIntroduttivo_Btn01();
    void Pnl011ImpegnoBrivo_Btn01();
    void Pnl02CouponIntro_Btn01();
    /// The team-change popup (after two seconds when `wait`).
    FrameTask Pnl03Home_ShowPopupPuntoVendita(bool wait);

    /// End-of-play panel's button: its dismissal task.
    void Pnl09FineGioco_Btn01();
    FrameTask DeactivePnlFineGiocoCoroutine();

    // Game launch.
    /// The roll has completed: the flower spins in the game's colour and the popup follows.
    void StartBtnFlower();
    /// The game popup (also when the home panel's video ends).
    void Pnl03Home_Btn03ForVideoHome();
    /// The popup's main button: closes it (when `chiudiPanel`), then the team-change follow-up or
    /// the game loading panel.
    void Pnl031HomePopup_Btn01(bool chiudiPanel) override;
    /// Play later: the popup closes and the flower resets.
    void Pnl031HomePopup_Btn02();
    void ResetLoadingBar();
    void ResetLoadingBarBackground();
    /// Loading panel's button: the tutorial panel, or the launch at once for game 6.
    void Pnl06CaricamentoGioco_Btn01();
    /// Tutorial panel's button: the launch task.
    void Pnl07TutorialGioco_Btn01();
    void DeactivatedFlower(GameObject* flower);
    /// The rolled game's id.
    int RolledGameId() const;

    /// The panel behind a side-menu screen code.
    GameObject* MenuPanel(HomeMenuPanel panel) const;

private:
    FrameTask LoadingBarFill();
    void ResetBar(Text* label, Image* bar);
    void ShowHomePopup(bool playLater);
    /// Applies the chain's next move (NextStartUpNotice) once `step` has ended.
    void ContinueStartUp(StartUpStep step);
    StartUpFlags StartUpState() const;
    GameObject* NoticePanel(StartUpPanel panel) const;
    FrameTask ReloadPnlsWhenTheGameReturns();
    FrameTask ResendPendingResults();
    FrameTask LaunchGame();
    FrameTask ResetFlower();
    FrameTask StartUp();
    FrameTask FirstStart();
    FrameTask GuardedPress(Button* button);
    FrameTask SilentGuard();
    FrameTask OpenCloseSequence(GameObject* activePanel, GameObject* deactivePanel);
    FrameTask SlideMenu(Vector2 target, float duration);
    FrameTask ScalePanel(GameObject* panel);
    FrameTask RecoveryTask();
    FrameTask CloseErrorPanel();
    ReadDataManagerScript& Api() const;
    ScriptableObjectsManagerScript& Filler() const;
    AudioManagerHomeScript& Audio() const;
    GameManagerHomeScript& Games() const;
    void MoveMenu(float x, float duration);
    void PlayButtonSound();
    void StartRequest(FrameTask request);
    void BuildListsOf(GameObject* panel);
    void SetButtonAnimator(Button* button, bool open);

    bool isStartCanvasGame = true;
    TaskHandle slide_;
};
