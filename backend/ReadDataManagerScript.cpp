// The request frame and the routines of the endpoint table. What each answer changes is in
// ResponseProcessing.cpp.
#include "backend/ReadDataManagerScript.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "games/GameIds.h"
#include "host/ApiEndpoints.h"
#include "host/ClientSettings.h"
#include "host/IntegrationHost.h"
#include "host/ObjectStorageScript.h"

using giostra::WebRequest;
using giostra::WebRequestResult;

// Everything one call of the frame needs; built when the routine starts.
struct ReadDataManagerScript::Call {
    std::string routine;  // the routine's name as the error lines write it
    std::string url;
    Send send = Send::JsonPost;
    std::string body;
    bool authorized = true;
    bool showLoading = true;
    ErrorBody errorBody = ErrorBody::None;
    // Reads a success body into the endpoint's record and runs its processing step; false (with
    // the reason) when the body is not the record's JSON.
    std::function<bool(const std::string& body, std::string& error)> process;
    // Scaled seconds waited after the processing; 0 waits for the next frame.
    float wait = 0;
    // The "then" column: panels filled and opened, the success line, the loading panel hidden.
    std::function<void()> then;
    // A new instance of the same routine with the same arguments, for after a refresh.
    std::function<FrameTask()> again;
    int cycle = 0;
    // Told the status the call ended with (0: nothing usable came back); not told while a 403 is
    // being refreshed and repeated.
    std::function<void(int status)> ended;
};

namespace {

// Parses `body` into `record`, replacing it only when the whole body could be read.
template <class T>
bool ParseInto(const std::string& body, T& record, std::string& error) {
    auto parsed = giostra::FromJson<T>(body);
    if (!parsed) {
        error = parsed.error->Describe();
        return false;
    }
    record = std::move(parsed.value);
    return true;
}

// "mondoId" is always the season of the stored sign-in answer.
void FillMondoId(int& field) {
    const auto& auth = ObjectStorageScript::responseUsersAuthApi;
    field = auth ? auth->info.id : 0;
}

}  // namespace

ReadDataManagerScript::ReadDataManagerScript()
    : api_endpoint(ApiEndpoints().GetURLEndpoint(IntegrationHost::enviroment)),
      listaGiochi(kGameSlots),
      listaGiochiLabel(kGameSlots),
      listaLabelLoading(kGameSlots),
      listaTutorial(kGameSlots),
      logoTutorial(kGameSlots),
      sponsorName(kGameSlots),
      contents(kGameSlots) {
    if (!ObjectStorageScript::responseUsersAuthApi)
        ObjectStorageScript::responseUsersAuthApi = std::make_shared<UsersAuthApiResponse>();
    responseUsersAuthApi = ObjectStorageScript::responseUsersAuthApi;
}

void ReadDataManagerScript::Awake() {
    PrepareBackendTraffic();
}

UsersAuthApiResponse& ReadDataManagerScript::SignIn() {
    if (!responseUsersAuthApi) responseUsersAuthApi = std::make_shared<UsersAuthApiResponse>();
    return *responseUsersAuthApi;
}

void ReadDataManagerScript::ShowLoading(bool status) {
    if (canvasManagerHome) canvasManagerHome->ActiveDeactivePnlLoadingAPI(status);
}

void ReadDataManagerScript::ShowError() {
    if (canvasManagerHome) canvasManagerHome->ActivePnlErrorAPI();
}

void ReadDataManagerScript::OpenMenu(HomeMenuPanel panel) {
    if (canvasManagerHome) canvasManagerHome->ActivatesSpecificHomeMenuPnl(panel);
}

void ReadDataManagerScript::LoadGame(int gameId) {
    if (sceneManager)
        sceneManager->LoadGameScene(gameId);
    else
        LogError("Lista delle scene non assegnata: impossibile caricare il gioco " + std::to_string(gameId));
}

FrameTask ReadDataManagerScript::RunCall(std::shared_ptr<Call> call) {
    if (call->showLoading) ShowLoading(true);

    WebRequest request = call->send == Send::Get         ? WebRequest::Get(call->url)
                         : call->send == Send::EmptyPost ? WebRequest::Post(call->url, std::string())
                                                         : WebRequest::Post(call->url, call->body);
    // The bearer token goes as stored, with no scheme word before it.
    if (call->authorized) request.SetRequestHeader("authorization", ObjectStorageScript::jwtToken);
    request.Send();
    co_await request;

    const long status = request.ResponseCode();
    auto ended = [&call](long code) {
        if (call->ended) call->ended(static_cast<int>(code));
    };
    if (request.Result() == WebRequestResult::Success) {
        std::string parseError;
        if (call->process(request.Text(), parseError)) {
            ended(status);
            if (call->wait > 0)
                co_await WaitSeconds(call->wait);
            else
                co_await NextFrame();
            call->then();
            co_return;
        }
        // A success status whose body is not the answer we expect cannot be shown: treat it like
        // any other failed call instead of filling the panels with empty values. It may come from
        // something between us and the backend, so it does not count as the backend's answer.
        Log("Errore chiamata " + call->routine);
        Log("Risposta non valida: " + parseError);
        ended(0);
        ShowError();
        co_return;
    }

    switch (call->errorBody) {
        case ErrorBody::None:
            Log("Errore chiamata " + call->routine);
            Log(request.Error());
            break;
        case ErrorBody::Roll: {
            std::string ignored;
            ParseInto(request.Text(), errorResponse, ignored);
            break;
        }
        case ErrorBody::Result: {
            std::string ignored;
            if (ParseInto(request.Text(), errorResponse, ignored)) {
                Log(errorResponse.error);
            } else {
                Log("Errore chiamata " + call->routine);
                Log(request.Error());
            }
            break;
        }
    }

    if (status == 403) {
        if (call->cycle < kMaxRefreshCycles) {
            StartTask(UsersRefreshApiCoroutine(call->again()));
        } else {
            // The backend keeps refusing fresh tokens: stop asking and tell the user.
            LogError("Errore chiamata " + call->routine + ": token rifiutato dopo " +
                     std::to_string(kMaxRefreshCycles) + " rinnovi");
            ended(status);
            ShowError();
        }
        co_return;
    }
    ended(status);
    ShowError();
}

FrameTask ReadDataManagerScript::UsersRefreshApiCoroutine(FrameTask routine) {
    const std::string url = api_endpoint + pathUsersRefreshApi.path;
    requestUsersRefreshApi.refreshToken = ObjectStorageScript::refreshToken;
    // The refresh carries its token in the body only: no "authorization" header.
    WebRequest request = WebRequest::Post(url, giostra::ToJson(requestUsersRefreshApi));
    request.Send();
    co_await request;

    std::string error;
    if (request.Result() != WebRequestResult::Success) {
        error = request.Error();
    } else if (ParseInto(request.Text(), responseUsersRefreshApi, error)) {
        SignIn().auth.jwtToken = responseUsersRefreshApi.jwtToken;
        SignIn().auth.refreshToken = responseUsersRefreshApi.refreshToken;
        ObjectStorageScript::jwtToken = responseUsersRefreshApi.jwtToken;
        ObjectStorageScript::refreshToken = responseUsersRefreshApi.refreshToken;
        StartTask(std::move(routine));
        Log("Chiamata UsersRefreshApiCoroutine API completata!");
        co_return;
    }
    // The call that answered 403 is dropped; the tokens stay as they were.
    Log("Errore chiamata UsersRefreshApiCoroutine");
    Log(error);
}

// ---- the routines ----

FrameTask ReadDataManagerScript::UsersHomeApiCoroutine(int firstTime) {
    return UsersHomeApi(firstTime, 0);
}
FrameTask ReadDataManagerScript::GameRollApiCoroutine(std::function<void()> onComplete) {
    return GameRollApi(std::move(onComplete), 0);
}
FrameTask ReadDataManagerScript::GameGetTeamsRankingApiCoroutine() {
    return GameGetTeamsRankingApi(0);
}
FrameTask ReadDataManagerScript::GameGetUsersRankingApiCoroutine() {
    return GameGetUsersRankingApi(0);
}
FrameTask ReadDataManagerScript::GameGamesApiCoroutine(bool open) {
    return GameGamesApi(open, 0);
}
FrameTask ReadDataManagerScript::GameHistoryApiCoroutine() {
    return GameHistoryApi(0);
}
FrameTask ReadDataManagerScript::GameFaqApiCoroutine() {
    return GameFaqApi(0);
}
FrameTask ReadDataManagerScript::GameGetEditorialContentIdApiCoroutine(int id, int groupId) {
    return GameGetEditorialContentIdApi(id, groupId, 0);
}
FrameTask ReadDataManagerScript::GameGetListEditorialContentApiCoroutine() {
    return GameGetListEditorialContentApi(0);
}
FrameTask ReadDataManagerScript::GameSetResultApiCoroutine(int id, int points, std::string playLog) {
    return GameSetResultApi(id, points, std::move(playLog), 0);
}
FrameTask ReadDataManagerScript::GameGetCountCreditsCoroutine() {
    return GameGetCountCredits(0);
}
FrameTask ReadDataManagerScript::GameGetQuizCoroutine(int id, bool loadGame) {
    return GameGetQuiz(id, loadGame, 0);
}
FrameTask ReadDataManagerScript::GameGetParoleCoroutine(int id, bool loadGame) {
    return GameGetParole(id, loadGame, 0);
}
FrameTask ReadDataManagerScript::GameGetQuizDemoCoroutine(bool loadGame) {
    return GameGetQuizDemo(loadGame, 0);
}

void ReadDataManagerScript::StartReadDataManagerHome(int parameter) {
    StartTask(UsersHomeApiCoroutine(parameter));
}

FrameTask ReadDataManagerScript::UsersHomeApi(int firstTime, int cycle) {
    ObjectStorageScript::LoadAssetBrivo();
    Log("Chiamata HOME");
    auto call = std::make_shared<Call>();
    call->routine = "UsersHomeApiCoroutine";
    call->url = api_endpoint + pathUsersHomeApi.path;
    call->send = Send::EmptyPost;
    call->process = [this](const std::string& body, std::string& error) {
        UsersAuthApiResponse parsed;
        if (!ParseInto(body, parsed, error)) return false;
        Log("Chiamata UsersHomeApiCoroutine API completata!");
        // The home answer renews both tokens every time.
        ObjectStorageScript::jwtToken = parsed.auth.jwtToken;
        ObjectStorageScript::refreshToken = parsed.auth.refreshToken;
        responseUsersAuthApi = std::make_shared<UsersAuthApiResponse>(std::move(parsed));
        ObjectStorageScript::responseUsersAuthApi = responseUsersAuthApi;
        return UsersAuthApi_Interno();
    };
    call->then = [this, firstTime] {
        auto asFirstStart = [this] {
            StartTask(GameGamesApiCoroutine(false));
            if (scriptableObjectsManager) StartTask(scriptableObjectsManager->LoadPanelAndShowPage());
        };
        switch (firstTime) {
            case 0:
                asFirstStart();
                break;
            case 1:
                if (scriptableObjectsManager) scriptableObjectsManager->ModifySO_03PnlHome();
                break;
            case 2:
                if (canvasManagerHome) canvasManagerHome->showPanelClassificaPersonale = true;
                asFirstStart();
                break;
            case 3:
                if (canvasManagerHome) canvasManagerHome->showPanelClassificaSquadra = true;
                asFirstStart();
                break;
            default:
                break;
        }
        ShowLoading(false);
    };
    call->again = [this, firstTime, cycle] { return UsersHomeApi(firstTime, cycle + 1); };
    call->cycle = cycle;
    co_await RunCall(std::move(call));
}

FrameTask ReadDataManagerScript::GameRollApi(std::function<void()> onComplete, int cycle) {
    auto call = std::make_shared<Call>();
    call->routine = "GameRollApiCoroutine";
    call->url = api_endpoint + pathGameRollApi.path;
    FillMondoId(requestGameRollApi.mondoId);
    call->body = giostra::ToJson(requestGameRollApi);
    call->errorBody = ErrorBody::Roll;
    call->process = [this](const std::string& body, std::string& error) {
        return ParseInto(body, responseGameRollApi, error) && GameRollApi_Interno();
    };
    call->then = [this, onComplete] {
        if (scriptableObjectsManager) scriptableObjectsManager->ModifySO_06PnlCaricamentoGioco();
        if (canvasManagerHome) {
            if (GameObject* button = canvasManagerHome->btnGiocaAnimationHome) {
                if (auto* animator = button->GetComponent<Animator>()) {
                    animator->SetBool("BtnOpen", false);
                    animator->SetBool("BtnClose", true);
                }
            }
            if (canvasManagerHome->butterflyAnimHome) canvasManagerHome->butterflyAnimHome->SetActive(false);
            if (canvasManagerHome->flowerAnimHome) canvasManagerHome->flowerAnimHome->SetActive(true);
        }
        Log("Chiamata GameRollApiCoroutine API completata!");
        if (onComplete) onComplete();
        ShowLoading(false);
    };
    call->again = [this, onComplete, cycle] { return GameRollApi(onComplete, cycle + 1); };
    call->cycle = cycle;
    co_await RunCall(std::move(call));
}

FrameTask ReadDataManagerScript::GameGetTeamsRankingApi(int cycle) {
    auto call = std::make_shared<Call>();
    call->routine = "GameGetTeamsRankingApiCoroutine";
    call->url = api_endpoint + pathGameGetTeamsRankingApi.path;
    call->send = Send::EmptyPost;
    call->process = [this](const std::string& body, std::string& error) {
        return ParseInto(body, responseGameGetTeamsRankingApi, error) && GameGetTeamsRankingApi_Interno();
    };
    call->then = [this] {
        CreateScriptableObjectListClassificaSquadre();
        if (scriptableObjectsManager) scriptableObjectsManager->ModifySO_1071PnlClassificaSquadre();
        OpenMenu(HomeMenuPanel::pnlClassificaSquadre);
        Log("Chiamata GameGetTeamsRankingApiCoroutineAPI completata!");
        ShowLoading(false);
    };
    call->again = [this, cycle] { return GameGetTeamsRankingApi(cycle + 1); };
    call->cycle = cycle;
    co_await RunCall(std::move(call));
}

FrameTask ReadDataManagerScript::GameGetUsersRankingApi(int cycle) {
    auto call = std::make_shared<Call>();
    call->routine = "GameGetUsersRankingApiCoroutine";
    call->url = api_endpoint + pathGameGetUsersRankingApi.path;
    FillMondoId(requestGameGetUsersRankingApi.mondoId);
    call->body = giostra::ToJson(requestGameGetUsersRankingApi);
    call->process = [this](const std::string& body, std::string& error) {
        return ParseInto(body, responseGameGetUsersRankingApi, error) && GameGetUsersRankingApi_Interno();
    };
    call->then = [this] {
        CreateScriptableObjectListClassificaUtenti();
        if (scriptableObjectsManager) scriptableObjectsManager->ModifySO_1072PnlClassificaPersonale();
        OpenMenu(HomeMenuPanel::pnlClassificaPersonale);
        Log("Chiamata GameGetUsersRankingApiCoroutineAPI completata!");
        ShowLoading(false);
    };
    call->again = [this, cycle] { return GameGetUsersRankingApi(cycle + 1); };
    call->cycle = cycle;
    co_await RunCall(std::move(call));
}

FrameTask ReadDataManagerScript::GameGamesApi(bool open, int cycle) {
    auto call = std::make_shared<Call>();
    call->routine = "GameGamesApiCoroutine";
    call->url = api_endpoint + pathGameGamesApi.path;
    FillMondoId(requestGameGamesApi.mondoId);
    call->body = giostra::ToJson(requestGameGamesApi);
    call->showLoading = open;
    call->process = [this](const std::string& body, std::string& error) {
        return ParseInto(body, responseGameGamesApi, error) && GameGamesApi_Interno();
    };
    call->then = [this, open] {
        if (scriptableObjectsManager) scriptableObjectsManager->ModifySO_101PnlGiochi();
        if (open) {
            OpenMenu(HomeMenuPanel::pnlGiochi);
            ShowLoading(false);
        }
        Log("Chiamata GameGamesApiCoroutine API completata!");
    };
    call->again = [this, open, cycle] { return GameGamesApi(open, cycle + 1); };
    call->cycle = cycle;
    co_await RunCall(std::move(call));
}

FrameTask ReadDataManagerScript::GameHistoryApi(int cycle) {
    auto call = std::make_shared<Call>();
    call->routine = "GameHistoryApiCoroutine";
    call->url = api_endpoint + pathGameHistoryApi.path;
    FillMondoId(requestGameHistoryApi.mondoId);
    requestGameHistoryApi.hideDay = true;
    call->body = giostra::ToJson(requestGameHistoryApi);
    call->process = [this](const std::string& body, std::string& error) {
        return ParseInto(body, responseGameHistoryApi, error);
    };
    call->then = [this] {
        Log("Chiamata GameHistoryApiCoroutine API completata!");
        CreateScriptableObjectListGiocate();
        OpenMenu(HomeMenuPanel::pnlLeTueGiocate);
        ShowLoading(false);
    };
    call->again = [this, cycle] { return GameHistoryApi(cycle + 1); };
    call->cycle = cycle;
    co_await RunCall(std::move(call));
}

FrameTask ReadDataManagerScript::GameFaqApi(int cycle) {
    auto call = std::make_shared<Call>();
    call->routine = "GameFaqApiCoroutine";
    call->url = api_endpoint + pathGameFaqApi.path;
    FillMondoId(requestGameFaqApi.mondoId);
    call->body = giostra::ToJson(requestGameFaqApi);
    call->process = [this](const std::string& body, std::string& error) {
        return ParseInto(body, responseGameFaqApi, error) && GameFaqApi_Interno();
    };
    call->then = [this] {
        CreateScriptableObjectListAssistenza();
        if (scriptableObjectsManager) scriptableObjectsManager->ModifySO_106PnlAssistenza();
        Log("Chiamata GameFaqApiCoroutine API completata!");
        OpenMenu(HomeMenuPanel::pnlAssistenza);
        ShowLoading(false);
    };
    call->again = [this, cycle] { return GameFaqApi(cycle + 1); };
    call->cycle = cycle;
    co_await RunCall(std::move(call));
}

FrameTask ReadDataManagerScript::GameGetEditorialContentIdApi(int id, int groupId, int cycle) {
    auto call = std::make_shared<Call>();
    call->routine = "GameGetEditorialContentIdApiCoroutine";
    requestGameGetEditorialContentIdApi.id = id;
    call->url = api_endpoint + pathGameGetEditorialContentIdApi.path + std::to_string(id);
    call->send = Send::Get;
    call->process = [this](const std::string& body, std::string& error) {
        if (!ParseInto(body, responseGameGetEditorialContentIdApi, error)) return false;
        GameGetEditorialContentIdApi_Interno();
        if (pnlContenutoSpeciale && pnlContenutoSpeciale->panel) pnlContenutoSpeciale->panel->SetActive(true);
        return true;
    };
    call->wait = 0.5f;
    call->then = [this, groupId] { SpecialContentCompletion(groupId); };
    call->again = [this, id, groupId, cycle] { return GameGetEditorialContentIdApi(id, groupId, cycle + 1); };
    call->cycle = cycle;
    co_await RunCall(std::move(call));
}

FrameTask ReadDataManagerScript::GameGetListEditorialContentApi(int cycle) {
    auto call = std::make_shared<Call>();
    call->routine = "GameGetListEditorialContentApiCoroutine";
    call->url = api_endpoint + pathGameGetListEditorialContentApi.path;
    FillMondoId(requestGameGetListEditorialContentApi.mondoId);
    call->body = giostra::ToJson(requestGameGetListEditorialContentApi);
    call->process = [this](const std::string& body, std::string& error) {
        return ParseInto(body, responseGameGetListEditorialContentApi, error) &&
               GameGetListEditorialContentApi_Interno();
    };
    call->then = [this] {
        CreateScriptableObjectListContenutiSpeciali();
        if (scriptableObjectsManager) scriptableObjectsManager->ModifySO_105PnlContenutiSpeciali();
        Log("Chiamata GameGetListEditorialContentApiCoroutine API completata!");
        OpenMenu(HomeMenuPanel::pnlContenutiSpeciali);
        ShowLoading(false);
    };
    call->again = [this, cycle] { return GameGetListEditorialContentApi(cycle + 1); };
    call->cycle = cycle;
    co_await RunCall(std::move(call));
}

FrameTask ReadDataManagerScript::GameSetResultApi(int id, int points, std::string playLog, int cycle) {
    auto call = std::make_shared<Call>();
    call->routine = "GameSetResultApiCoroutine";
    call->url = api_endpoint + pathGameSetResultApi.path;
    requestGameSetResultApi.id = id;
    requestGameSetResultApi.points = points;
    requestGameSetResultApi.playLog = playLog;
    {
        // A game that records nothing sends the result as it always has.
        auto body = giostra::ToJsonValue(requestGameSetResultApi);
        if (playLog.empty()) body.erase("playLog");
        call->body = giostra::json_detail::DumpCompact(body);
    }
    Log("Chiamata GameSetResultApiCoroutine:" + call->url);
    Log("Chiamata GameSetResultApiCoroutine id:" + std::to_string(id));
    Log("Chiamata GameSetResultApiCoroutine points:" + std::to_string(points));
    call->errorBody = ErrorBody::Result;
    call->process = [this](const std::string& body, std::string& error) {
        if (!ParseInto(body, responseGameSetResultApi, error)) return false;
        if (pnlFineGiocoHomeScript) StartTask(pnlFineGiocoHomeScript->ActivePnlPunteggioFinaleCoroutine());
        return GameSetResultApi_Interno();
    };
    call->then = [this] {
        if (scriptableObjectsManager) scriptableObjectsManager->ModifySO_puntiTotali();
        Log("Chiamata GameSetResultApiCoroutine API completata!");
        ShowLoading(false);
    };
    call->ended = [this, id](int status) {
        if (onSetResultEnded) onSetResultEnded(id, status);
    };
    call->again = [this, id, points, playLog, cycle] { return GameSetResultApi(id, points, playLog, cycle + 1); };
    call->cycle = cycle;
    co_await RunCall(std::move(call));
}

FrameTask ReadDataManagerScript::GameGetCountCredits(int cycle) {
    auto call = std::make_shared<Call>();
    call->routine = "GameGetCountCreditsCoroutine";
    call->url = api_endpoint + pathGameGetCountCreditsApi.path;
    FillMondoId(requestGameGetCountCreditsApi.mondoId);
    call->body = giostra::ToJson(requestGameGetCountCreditsApi);
    call->process = [this](const std::string& body, std::string& error) {
        return ParseInto(body, responseGameGetCountCreditsApi, error) && GameGetCountCreditsApi_Interno();
    };
    call->then = [this] {
        if (scriptableObjectsManager) scriptableObjectsManager->ModifySO_103PnlPuntiMargheriteVerdi();
        Log("Chiamata GameGetCountCreditsCoroutine API completata!");
        OpenMenu(HomeMenuPanel::pnlPuntiMargheriteVerdi);
        ShowLoading(false);
    };
    call->again = [this, cycle] { return GameGetCountCredits(cycle + 1); };
    call->cycle = cycle;
    co_await RunCall(std::move(call));
}

FrameTask ReadDataManagerScript::GameGetQuiz(int id, bool loadGame, int cycle) {
    auto call = std::make_shared<Call>();
    call->routine = "GameGetQuizCoroutine";
    call->url = api_endpoint + pathGameGetQuizApi.path;
    requestGameGetQuizApi.id = id;
    call->body = giostra::ToJson(requestGameGetQuizApi);
    call->showLoading = false;
    call->process = [this](const std::string& body, std::string& error) {
        return ParseInto(body, responseGameGetQuizApi, error) && GameGetQuizApi_Interno();
    };
    call->then = [this, loadGame] {
        if (loadGame) LoadGame(kQuizGameId);
        Log("Chiamata GameGetQuizCoroutine API completata!");
    };
    call->again = [this, id, loadGame, cycle] { return GameGetQuiz(id, loadGame, cycle + 1); };
    call->cycle = cycle;
    co_await RunCall(std::move(call));
}

FrameTask ReadDataManagerScript::GameGetParole(int id, bool loadGame, int cycle) {
    auto call = std::make_shared<Call>();
    call->routine = "GameGetParoleCoroutine";
    call->url = api_endpoint + pathGameGetParoleApi.path;
    requestGameGetParoleApi.id = id;
    call->body = giostra::ToJson(requestGameGetParoleApi);
    call->showLoading = false;
    call->process = [this](const std::string& body, std::string& error) {
        return ParseInto(body, responseGameGetParoleApi, error) && GameGetParoleApi_Interno();
    };
    call->then = [this, loadGame] {
        if (loadGame) LoadGame(kWordGameId);
        Log("Chiamata GameGetParoleCoroutine API completata!");
    };
    call->again = [this, id, loadGame, cycle] { return GameGetParole(id, loadGame, cycle + 1); };
    call->cycle = cycle;
    co_await RunCall(std::move(call));
}

FrameTask ReadDataManagerScript::GameGetQuizDemo(bool loadGame, int cycle) {
    auto call = std::make_shared<Call>();
    call->routine = "GameGetQuizDemoCoroutine";
    call->url = api_endpoint + pathGameGetQuizDemoApi.path;
    call->send = Send::EmptyPost;
    call->process = [this](const std::string& body, std::string& error) {
        return ParseInto(body, responseGameGetQuizApi, error) && GameGetQuizApi_Interno();
    };
    call->then = [this, loadGame] {
        if (loadGame) LoadGame(kQuizGameId);
        Log("Chiamata GameGetQuizDemoCoroutine API completata!");
        ShowLoading(false);
    };
    call->again = [this, loadGame, cycle] { return GameGetQuizDemo(loadGame, cycle + 1); };
    call->cycle = cycle;
    co_await RunCall(std::move(call));
}
