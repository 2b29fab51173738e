#pragma once
// The home scene's request component: one routine (a FrameTask) per backend endpoint, all on one
// frame — URL from the environment's base URL and the endpoint path, JSON with the bearer token,
// the answer read into a typed record and processed, one frame of wait, then the panels filled and
// opened. A 403 answer refreshes the tokens and runs the same call again (at most three refreshes
// in a row for one call); any other failure opens the hub's error panel. What each answer changes
// is written into this component's own records; the hub is told through the verbs of
// HubInterfaces.h and fills its panels from these records.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/ApiPaths.h"
#include "backend/GameMessages.h"
#include "backend/HubInterfaces.h"
#include "backend/UserMessages.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Component.h"

class ReadDataManagerScript : public Component {
public:
    /// Refresh-and-repeat cycles one call may take when the backend keeps answering 403.
    static constexpr int kMaxRefreshCycles = 3;

private:
    std::string api_endpoint;

    UsersAuthApiEndpoint pathUsersAuthApi;
    UsersHomeApiEndpoint pathUsersHomeApi;
    UsersRefreshApiEndpoint pathUsersRefreshApi;
    GameRollApiEndpoint pathGameRollApi;
    GameGetTeamsRankingApiEndpoint pathGameGetTeamsRankingApi;
    GameGetUsersRankingApiEndpoint pathGameGetUsersRankingApi;
    GameGamesApiEndpoint pathGameGamesApi;
    GameHistoryApiEndpoint pathGameHistoryApi;
    GameFaqApiEndpoint pathGameFaqApi;
    GameGetEditorialContentIdApiEndpoint pathGameGetEditorialContentIdApi;
    GameGetListEditorialContentApiEndpoint pathGameGetListEditorialContentApi;
    GameSetResultApiEndpoint pathGameSetResultApi;
    GameGetCountCreditsApiEndpoint pathGameGetCountCreditsApi;
    GameGetQuizApiEndpoint pathGameGetQuizApi;
    GameGetParoleApiEndpoint pathGameGetParoleApi;
    GameGetQuizDemoApiEndpoint pathGameGetQuizDemoApi;

public:
    // Request records (all fields at their defaults until a routine fills them).
    UsersAuthApiRequest requestUsersAuthApi;
    UsersRefreshApiRequest requestUsersRefreshApi;
    GameRollApiRequest requestGameRollApi;
    GameGetUsersRankingApiRequest requestGameGetUsersRankingApi;
    GameGamesApiRequest requestGameGamesApi;
    GameHistoryApiRequest requestGameHistoryApi;
    GameFaqApiRequest requestGameFaqApi;
    GameGetEditorialContentIdRequest requestGameGetEditorialContentIdApi;
    GameGetListEditorialContentApiRequest requestGameGetListEditorialContentApi;
    GameSetResultApiRequest requestGameSetResultApi;
    GameGetCountCreditsApiRequest requestGameGetCountCreditsApi;
    GameGetQuizApiRequest requestGameGetQuizApi;
    GameGetParoleApiRequest requestGameGetParoleApi;

    // Response records: empty (complete, with every nested record) until an answer replaces them.
    /// The same record as the session store's, from construction on.
    std::shared_ptr<UsersAuthApiResponse> responseUsersAuthApi;
    UsersRefreshApiResponse responseUsersRefreshApi;
    GameRollApiResponse responseGameRollApi;
    GameGetTeamsRankingApiResponse responseGameGetTeamsRankingApi;
    GameGetUsersRankingApiResponse responseGameGetUsersRankingApi;
    GameGamesApiResponse responseGameGamesApi;
    GameHistoryApiResponse responseGameHistoryApi;
    GameFaqApiResponse responseGameFaqApi;
    GameGetEditorialContentIdApiResponse responseGameGetEditorialContentIdApi;
    GameGetListEditorialContentApiResponse responseGameGetListEditorialContentApi;
    GameSetResultApiResponse responseGameSetResultApi;
    GameGetCountCreditsApiResponse responseGameGetCountCreditsApi;
    GameGetQuizApiResponse responseGameGetQuizApi;
    GameGetParoleApiResponse responseGameGetParoleApi;

    /// The last error body of a roll or result call.
    ErrorResponse errorResponse;

    /// Told how each result submission ended: the play's id and the HTTP status of the backend's
    /// final answer (2xx: recorded; 0: no answer could be read, a transport failure or a success
    /// body that is not the answer). A 403 that is refreshed and repeated is no end: the repeat
    /// reports; a refresh that fails reports nothing.
    std::function<void(int id, int status)> onSetResultEnded;

    // Hub components the routines call (scene configuration).
    HubContentFiller* scriptableObjectsManager = nullptr;
    HubNavigator* canvasManagerHome = nullptr;
    HubSceneList* sceneManager = nullptr;
    HubSpecialContentPanel* pnlContenutoSpeciale = nullptr;
    HubEndOfPlayPanel* pnlFineGiocoHomeScript = nullptr;

    /// A bundle obtained by ImportAssets (lookups keep using the session store's bundle).
    std::shared_ptr<giostra::AssetBundle> assetBundle;

    // ---- display fields the processing fills (the content filler copies them into the panels) ----
    std::string txtTitle_00PnlPrivacy, txtDescription_00PnlPrivacy, txtDescription2_00PnlPrivacy,
        txtButton_00PnlPrivacy;
    std::string txtTitle_011PnlImpegnoBrivo, txtDescription_011PnlImpegnoBrivo, txtButton_011PnlImpegnoBrivo,
        image_011PnlImpegnoBrivo;
    std::string txtTitle_02PnlCouponIntro, txtDescription_02PnlCouponIntro, txtFooter_02PnlCouponIntro,
        txtImage_02PnlCouponIntro, txtImage2_02PnlCouponIntro;
    std::string txtNomeUtente_03PnlHome, txtNumGiriADisposizione_03PnlHome, txtNomeGiocoDaGiocare_03PnlHome,
        txtNomeGiocoCompletoDaGiocare_03PnlHome;
    int idGiocoDaGiocare_03PnlHome = 0;
    std::string txtPuntiTotalizzati_03PnlHome, txtPosizioneSquadra_03PnlHome, txtNomeSquadra_03PnlHome,
        txtImageSquadra_03PnlHome, txtCambioSquadra_03PnlHome, buttonCambioSquadra_03PnlHome,
        numeroGiocatePending_03PnlHome, imgBandiere_03PnlHome;
    std::string txtTitle_06PnlCaricamentoGioco, txtDescription_06PnlCaricamentoGioco,
        txtLoading_06PnlCaricamentoGioco, txtImageUrl_06PnlCaricamentoGioco;
    int typeImage_06PnlCaricamentoGioco = 0;
    std::string txtTitle_07PnlTutorialGioco, txtDescription_07PnlTutorialGioco,
        txtDescription2_07PnlTutorialGioco, txtDescription3_07PnlTutorialGioco, txtImage_07PnlTutorialGioco,
        txtImage2_07PnlTutorialGioco, txtImage3_07PnlTutorialGioco, txtImageSponsor_07PnlTutorialGioco;
    // Games panel, one entry per position of the games list.
    std::vector<int> txtNumGiocateDisponibili_101PnlGiochi;
    std::vector<std::string> txtNomeGioco_101PnlGiochi, txtPowerdBy_101PnlGiochi;
    std::vector<int> idGioco_101PnlGiochi, idGiocataDaFare;
    /// The seed of each card's pending play (0: none).
    std::vector<int64_t> seedGiocataDaFare;
    std::vector<double> moltiplicatorePunti;
    std::vector<int> percentPoints;
    std::vector<std::string> background, logo, advetising01, advetising02, advetising03;
    std::vector<int> idSponsor;
    std::string txtTitle_101PnlGiochi, txtAbstract_101PnlGiochi, txtBtnGioca_101PnlGiochi,
        txtBtnProva_101PnlGiochi;
    // Per game id (20 slots, index = game id, recreated empty by every games call).
    static constexpr int kGameSlots = 20;
    std::vector<std::string> listaGiochi, listaGiochiLabel, listaLabelLoading;
    std::vector<std::optional<GameRollApiTutorial>> listaTutorial;
    std::vector<std::string> logoTutorial, sponsorName;
    std::vector<std::optional<GameRollApiContent>> contents;
    // Rankings.
    std::string txtTitolo_1071PnlClassificaSquadre, txtAbstract_1071PnlClassificaSquadre,
        txtBtn_1071PnlClassificaSquadre;
    std::vector<std::string> txtNomeRegione_1071PnlClassificaSquadre, order_1071PnlClassificaSquadre,
        puntiTotaliRegione_1071PnlClassificaSquadre;
    std::string txtTitolo_1072PnlClassificaPersonale, txtAbstract_1072PnlClassificaPersonale,
        txtBtn_1072PnlClassificaPersonale;
    std::vector<std::string> txtNomeGiocatore_1072PnlClassificaPersonale, order_1072PnlClassificaPersonale,
        txtPuntiOttenuti_1072PnlClassificaPersonale;
    // Hub tutorial (six image paths).
    std::vector<std::string> txtImage_100PnlTutorial = std::vector<std::string>(6);
    // Credits.
    std::string titleMargheriteVerdi_103PnlPuntiMargheriteVerdi,
        descriptionMargheriteVerdi_103PnlPuntiMargheriteVerdi,
        abstractMargheriteVerdi_103PnlPuntiMargheriteVerdi, creditsMargheriteVerdi_103PnlPuntiMargheriteVerdi,
        puntiMargheriteVerdi_103PnlPuntiMargheriteVerdi, buttonMargheriteVerdi_103PnlPuntiMargheriteVerdi;
    // Special contents.
    std::string title_105PnlContenutiSpeciali, button_105PnlContenutiSpeciali;
    // Assistance.
    std::string txtTitolo_106PnlAssistenza, txtBtn_106PnlAssistenza;
    std::vector<std::string> txtTitle_106PnlAssistenza, txtDescription_106PnlAssistenza;

    /// Picks the base URL of the build's environment; shares the session store's sign-in answer.
    ReadDataManagerScript();
    void Awake() override;

    /// The base URL in use.
    const std::string& ApiEndpoint() const { return api_endpoint; }

    // ---- request routines ----
    FrameTask UsersHomeApiCoroutine(int firstTime);
    /// Renews the tokens, then starts `routine`; a failed refresh drops it.
    FrameTask UsersRefreshApiCoroutine(FrameTask routine);
    FrameTask GameRollApiCoroutine(std::function<void()> onComplete);
    FrameTask GameGetTeamsRankingApiCoroutine();
    FrameTask GameGetUsersRankingApiCoroutine();
    FrameTask GameGamesApiCoroutine(bool open);
    FrameTask GameHistoryApiCoroutine();
    FrameTask GameFaqApiCoroutine();
    FrameTask GameGetEditorialContentIdApiCoroutine(int id, int groupId);
    FrameTask GameGetListEditorialContentApiCoroutine();
    /// `playLog`: what a replayable game recorded of the play, sent along for the server to replay.
    FrameTask GameSetResultApiCoroutine(int id, int points, std::string playLog = {});
    FrameTask GameGetCountCreditsCoroutine();
    FrameTask GameGetQuizCoroutine(int id, bool loadGame);
    FrameTask GameGetParoleCoroutine(int id, bool loadGame);
    FrameTask GameGetQuizDemoCoroutine(bool loadGame);
    /// Entry for scene events: starts UsersHomeApiCoroutine(parameter).
    void StartReadDataManagerHome(int parameter);

    // ---- processing steps (each returns true) ----
    bool UsersAuthApi_Interno();
    bool GameRollApi_Interno();
    bool GameGamesApi_Interno();
    bool GameGetTeamsRankingApi_Interno();
    bool GameGetUsersRankingApi_Interno();
    bool GameFaqApi_Interno();
    bool GameGetListEditorialContentApi_Interno();
    bool GameGetEditorialContentIdApi_Interno();
    bool GameGetCountCreditsApi_Interno();
    bool GameSetResultApi_Interno();
    bool GameGetQuizApi_Interno();
    bool GameGetParoleApi_Interno();

    // ---- list builders ----
    void CreateScriptableObjectListGiocate();
    void CreateScriptableObjectListClassificaUtenti();
    void CreateScriptableObjectListClassificaSquadre();
    void CreateScriptableObjectListContenutiSpeciali();
    void CreateScriptableObjectListAssistenza();

    /// Prepares the loading and tutorial panels for a pending play of game `id` from the games list.
    bool SetContenutoTastoGioca(int id);

    // ---- bundles ----
    /// Obtains a bundle from `url`, cached under the key `chiave` (nothing is downloaded while any bundle is
    /// loaded).
    FrameTask ImportAssets(std::string url, std::string chiave);
    /// Every asset bundle loaded in the process.
    static std::vector<std::shared_ptr<giostra::AssetBundle>> GetAllBundles();

    /// "HAI 1 GIRO A DISPOSIZIONE", or "HAI n GIRI A DISPOSIZIONE".
    static std::string TurnsText(int turns);

private:
    enum class ErrorBody { None, Roll, Result };
    enum class Send { JsonPost, EmptyPost, Get };
    struct Call;

    /// The frame of every routine: send, process, then; a 403 refreshes and runs `call` again.
    FrameTask RunCall(std::shared_ptr<Call> call);
    /// The token refresh; `renewed` runs once the new tokens are stored (never after a failure).
    FrameTask RefreshTokens(std::function<void()> renewed);
    /// Fetches uploaded images from the backend and keeps those that pass the checks where bundle
    /// lookups find them; a failed one logs one error line and stays missing.
    FrameTask FetchUploadedImages(std::vector<std::string> paths);
    std::shared_ptr<Call> NewCall(std::string routine, std::string path);

    // The hub components the routines tell: wiring facts of the home scene, asserted.
    HubNavigator& Hub();
    HubContentFiller& Filler();
    HubSpecialContentPanel& SpecialContentPanel();
    void ShowLoading(bool status);
    void ShowError();
    void OpenMenu(HomeMenuPanel panel);
    void LoadGame(int gameId);
    /// The shared sign-in answer (made empty if the store has none yet).
    UsersAuthApiResponse& SignIn();
    void SpecialContentCompletion(int groupId);
    void SetTutorialPanel(const GameRollApiTutorial& tutorial);
    // A list builder's start: the absent-list error line and nothing to build, or the count line
    // and `count` fresh items for the builder to fill and hand to the hub.
    static std::optional<std::vector<std::shared_ptr<ItemScript>>> BeginList(bool present, size_t count,
                                                                             const char* absentLine,
                                                                             const char* countLine);
};
