// The request frame and the routines of the endpoint table. What each answer changes is in
// ResponseProcessing.cpp.
#include "backend/ReadDataManagerScript.h"

#include <span>
#include <utility>
#include <vector>

#include "backend/UploadedImages.h"
#include "engine/assets/FetchedImages.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "games/GameIds.h"
#include "host/ApiEndpoints.h"
#include "host/ClientSettings.h"
#include "host/IntegrationHost.h"
#include "host/ObjectStorageScript.h"

using giostra::WebRequest;
using giostra::WebRequestResult;
using giostra::WebRequestSettings;
using giostra::GetWebRequestSettings;
using giostra::SetWebRequestSettings;

// Everything one call of the frame needs; built when the routine starts.
struct ReadDataManagerScript::Call {
    std::string routine;  // the routine's name as the error lines write it
    std::string url;
    // Chooses how RunCall builds the request; `body` is sent only with JsonPost, since Get carries
    // none and EmptyPost sends an empty string.
    Send send = Send::JsonPost;
    std::string body;
    bool authorized = true;
    // When false, RunCall leaves the loading panel alone, so the call runs in the background; a
    // failure still brings up the error panel.
    bool showLoading = true;
    // Tells RunCall what to do with the body of a failed answer: log only, or also read it into
    // `errorResponse`.
    ErrorBody errorBody = ErrorBody::None;
    // Reads a success body into the endpoint's record and runs its processing step; false (with
    // the reason) when the body is not the record's JSON.
    std::function<bool(const std::string& body, std::string& error)> process;
    // The answer may name sponsor images uploaded after the bundle was built: those the module
    // lacks are fetched before the processing takes the images by path.
    bool fetchesUploads = false;
    // Scaled seconds waited after the processing; 0 waits for the next frame.
    float wait = 0;
    // The "then" column: panels filled and opened, the success line, the loading panel hidden.
    std::function<void()> then;
    // Refreshes this call has already spent on 403 answers; the call itself is run again after
    // each one, so the repeat is the same request with the same arguments.
    int refreshes = 0;
    // Told the status the call ended with (0: nothing usable came back); not told while a 403 is
    // being refreshed and repeated.
    std::function<void(int status)> ended;
};

namespace {

// Parses `body` into `record`, replacing it only when the whole body could be read.
template <class T>
bool ParseInto(const std::string& body, T& record, std::string& error) {
    // Parsing goes to a temporary first, so a body that breaks off halfway leaves the earlier
    // answer in `record`, and `error` says why.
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
    // Without a stored sign-in answer the field becomes 0 instead of keeping the value of an
    // earlier request.
    field = auth ? auth->info.id : 0;
}

}  // namespace

// The endpoint is looked up once, from the environment set at construction; a later change of
// `IntegrationHost::enviroment` does not reach this component. The per-game lists are all built
// with the same slot count.
ReadDataManagerScript::ReadDataManagerScript()
    : api_endpoint(ApiEndpoints().GetURLEndpoint(IntegrationHost::enviroment)),
      listaGiochi(kGameSlots),
      listaGiochiLabel(kGameSlots),
      listaLabelLoading(kGameSlots),
      listaTutorial(kGameSlots),
      logoTutorial(kGameSlots),
      sponsorName(kGameSlots),
      contents(kGameSlots) {
    // The sign-in record belongs to the session, not to this component: it is created only if none
    // exists yet, so a component built later takes over the tokens and season already stored.
    if (!ObjectStorageScript::responseUsersAuthApi)
        ObjectStorageScript::responseUsersAuthApi = std::make_shared<UsersAuthApiResponse>();
    // Both pointers now share one object, so a change made through SignIn() is also seen by code
    // that reads the stored record.
    responseUsersAuthApi = ObjectStorageScript::responseUsersAuthApi;
}

void ReadDataManagerScript::Awake() {
    // Must run before the first routine sends a request, as it sets up how backend traffic is
    // carried.
    PrepareBackendTraffic();
}

// Gives a record that can be written without a null check, creating an empty one if needed. Don't
// keep the reference across a wait: a home answer replaces the pointer, and the old record may
// then be gone.
UsersAuthApiResponse& ReadDataManagerScript::SignIn() {
    if (!responseUsersAuthApi) responseUsersAuthApi = std::make_shared<UsersAuthApiResponse>();
    return *responseUsersAuthApi;
}

// The hub objects are reached through accessors like this one, so a component that was not wired
// up stops with a clear message instead of at a null pointer deep inside a routine.
HubNavigator& ReadDataManagerScript::Hub() {
    GIOSTRA_ASSERT(canvasManagerHome, "the request component has no navigator");
    return *canvasManagerHome;
}

HubSpecialContentPanel& ReadDataManagerScript::SpecialContentPanel() {
    GIOSTRA_ASSERT(pnlContenutoSpeciale, "the request component has no special content panel");
    return *pnlContenutoSpeciale;
}

HubContentFiller& ReadDataManagerScript::Filler() {
    GIOSTRA_ASSERT(scriptableObjectsManager, "the request component has no content filler");
    return *scriptableObjectsManager;
}

void ReadDataManagerScript::ShowLoading(bool status) {
    Hub().ActiveDeactivePnlLoadingAPI(status);
}

void ReadDataManagerScript::ShowError() {
    Hub().ActivePnlErrorAPI();
}

void ReadDataManagerScript::OpenMenu(HomeMenuPanel panel) {
    Hub().ActivatesSpecificHomeMenuPnl(panel);
}

void ReadDataManagerScript::LoadGame(int gameId) {
    GIOSTRA_ASSERT(sceneManager, "the request component has no scene list");
    sceneManager->LoadGameScene(gameId);
}

// Starts a call with the defaults: JSON POST, token sent, loading panel shown, no reading of error
// bodies, next-frame wait. Routines change only what differs. The call is shared because a token
// refresh must keep it alive after the first RunCall has finished. `process` and `then` have no
// default and must be set, since RunCall invokes them unchecked.
std::shared_ptr<ReadDataManagerScript::Call> ReadDataManagerScript::NewCall(std::string routine,
                                                                            std::string path) {
    auto call = std::make_shared<Call>();
    call->routine = std::move(routine);
    call->url = api_endpoint + path;
    return call;
}

// Runs one call from request to panels. On success the order is: missing images, `process`,
// `ended`, the wait, `then`. On failure the error body is handled first, then a 403 leads to a
// refresh and a repeat, and anything else to the error panel. After a 403 this task finishes while
// the repeat runs as a new one, so awaiting RunCall does not mean the call is settled; `ended` is
// the signal for that.
FrameTask ReadDataManagerScript::RunCall(std::shared_ptr<Call> call) {
    if (call->showLoading) ShowLoading(true);

    // The request is built anew on each attempt from the stored url and body. A repeat therefore
    // sends the same content even if the request record has changed since, but reads the token
    // again and so carries the renewed one.
    WebRequest request = call->send == Send::Get         ? WebRequest::Get(call->url)
                         : call->send == Send::EmptyPost ? WebRequest::Post(call->url, std::string())
                                                         : WebRequest::Post(call->url, call->body);
    // The bearer token goes as stored, with no scheme word before it.
    if (call->authorized) request.SetRequestHeader("authorization", ObjectStorageScript::jwtToken);
    request.Send();
    co_await request;

    const long status = request.ResponseCode();
    // Capturing `call` by reference is sound here because it is a coroutine parameter: it lives in
    // the coroutine's frame and outlasts every wait below.
    auto ended = [&call](long code) {
        if (call->ended) call->ended(static_cast<int>(code));
    };
    if (request.Result() == WebRequestResult::Success) {
        if (call->fetchesUploads) {
            // Only when something is missing: every other answer is processed in the same frame.
            std::vector<std::string> missing = MissingUploadedImages(request.Text());
            if (!missing.empty()) co_await FetchUploadedImages(std::move(missing));
        }
        std::string parseError;
        // False means either unreadable JSON or a processing step that refused the answer. In the
        // second case the record has already been replaced, and the reason logged below may be
        // empty.
        if (call->process(request.Text(), parseError)) {
            ended(status);
            // The pause separates processing from showing. With `wait` at 0.5 the panels are
            // filled half a scaled second later; with 0 it is one frame later, never in the same
            // frame.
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

    // This comes before the 403 check, so a refused call that is about to be repeated also passes
    // through here and may write `errorResponse`.
    switch (call->errorBody) {
        case ErrorBody::None:
            Log("Errore chiamata " + call->routine);
            Log(request.Error());
            break;
        // Keeps the refusal for whoever reads `errorResponse`, without logging it. An unreadable
        // body leaves the previous content there.
        case ErrorBody::Roll: {
            std::string ignored;
            ParseInto(request.Text(), errorResponse, ignored);
            break;
        }
        case ErrorBody::Result: {
            std::string ignored;
            // Logs the backend's own message when the body has one, and falls back to the
            // transport error when it cannot be read.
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
        // The counter belongs to the call, so it survives the repeats. If the limit were 2, the
        // first and second 403 would each refresh and repeat, and the third would end in the error
        // panel: three attempts in all.
        if (call->refreshes < kMaxRefreshCycles) {
            ++call->refreshes;
            // The repeat runs here, on the request component, whoever started the first attempt.
            StartTask(RefreshTokens([this, call] { StartTask(RunCall(call)); }));
        } else {
            // The backend keeps refusing fresh tokens: stop asking and tell the user.
            LogError("Errore chiamata " + call->routine + ": token rifiutato dopo " +
                     std::to_string(kMaxRefreshCycles) + " rinnovi");
            ended(status);
            ShowError();
        }
        // On the refresh path this returns without telling `ended`, because the outcome is still
        // open.
        co_return;
    }
    ended(status);
    ShowError();
}

FrameTask ReadDataManagerScript::FetchUploadedImages(std::vector<std::string> paths) {
    // The same origin and TLS checks as the game API, and no more bytes than an upload may have.
    WebRequestSettings settings = GetWebRequestSettings();
    // The settings are global, so they are swapped only while the requests below are created and
    // sent. There must be no wait before they are restored, or requests from other tasks would get
    // the smaller size limit too.
    WebRequestSettings limited = settings;
    limited.maxResponseBytes = kMaxUploadedImageBytes;
    SetWebRequestSettings(limited);
    std::vector<std::pair<std::string, WebRequest>> requests;
    // All requests are sent before the first is awaited, so the downloads overlap and the total
    // wait is close to the slowest one rather than the sum.
    for (std::string& path : paths) {
        WebRequest request = WebRequest::GetTexture(UploadedImageUrl(api_endpoint, path));
        request.Send();
        requests.emplace_back(std::move(path), std::move(request));
    }
    SetWebRequestSettings(std::move(settings));
    for (auto& [path, request] : requests) {
        co_await request;
        const auto bytes = request.Bytes();
        // The content check runs only on a finished download; a transport failure is turned into
        // the same kind of empty result, so one branch below deals with both.
        giostra::ImageResult image =
            request.Result() == WebRequestResult::Success
                ? CheckUploadedImage(path, std::span<const std::uint8_t>(bytes.data(), bytes.size()))
                : giostra::ImageResult{nullptr, request.Error()};
        if (!image) {
            // The image stays as for any path the bundle lacks: none.
            LogError("Errore download immagine caricata " + path + ": " + image.error);
            // One bad image does not stop the others, and the answer that named it is still
            // processed.
            continue;
        }
        // Stored under the path the answer used, which is how the processing step asks for it
        // afterwards.
        giostra::FetchedImages::Keep(path, std::move(image.texture));
        Log("Immagine caricata scaricata: " + path);
    }
}

// Refreshes the tokens and then starts `routine`. If the refresh fails, the routine is never
// started and is released together with the callback.
FrameTask ReadDataManagerScript::UsersRefreshApiCoroutine(FrameTask routine) {
    // std::function wants a copyable target; the routine is moved out of it once.
    auto held = std::make_shared<FrameTask>(std::move(routine));
    return RefreshTokens([this, held] { StartTask(std::move(*held)); });
}

// Exchanges the refresh token for a new pair and calls `renewed` only on success. It sends its
// request directly instead of through RunCall, so a 403 on the refresh itself cannot set off
// another refresh.
FrameTask ReadDataManagerScript::RefreshTokens(std::function<void()> renewed) {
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
        // Both copies are updated, the sign-in record and the session store, and this must happen
        // before `renewed`: the repeated call takes its header from the store and would otherwise
        // send the refused token again.
        SignIn().auth.jwtToken = responseUsersRefreshApi.jwtToken;
        SignIn().auth.refreshToken = responseUsersRefreshApi.refreshToken;
        ObjectStorageScript::jwtToken = responseUsersRefreshApi.jwtToken;
        ObjectStorageScript::refreshToken = responseUsersRefreshApi.refreshToken;
        renewed();
        Log("Chiamata UsersRefreshApiCoroutine API completata!");
        co_return;
    }
    // The call that answered 403 is dropped; the tokens stay as they were.
    Log("Errore chiamata UsersRefreshApiCoroutine");
    Log(error);
}

// ---- the routines ----

void ReadDataManagerScript::StartReadDataManagerHome(int parameter) {
    StartTask(UsersHomeApiCoroutine(parameter));
}

// Loads the home data and then acts on `firstTime`: 0 does the full first start, 1 only refills
// the home panel, 2 and 3 do the first start with a ranking to open. Other values just update the
// data and hide the loading panel.
FrameTask ReadDataManagerScript::UsersHomeApiCoroutine(int firstTime) {
    ObjectStorageScript::LoadAssetBrivo();
    Log("Chiamata HOME");
    auto call = NewCall("UsersHomeApiCoroutine", pathUsersHomeApi.path);
    call->send = Send::EmptyPost;
    call->process = [this](const std::string& body, std::string& error) {
        // Parsed into a local and published as a new object, so a bad body leaves the session as
        // it was, and code still holding the previous record keeps a consistent one.
        UsersAuthApiResponse parsed;
        if (!ParseInto(body, parsed, error)) return false;
        Log("Chiamata UsersHomeApiCoroutine API completata!");
        // The home answer renews both tokens every time.
        ObjectStorageScript::jwtToken = parsed.auth.jwtToken;
        ObjectStorageScript::refreshToken = parsed.auth.refreshToken;
        responseUsersAuthApi = std::make_shared<UsersAuthApiResponse>(std::move(parsed));
        // The component's pointer and the stored one have to move together; other calls take their
        // season id from the stored one.
        ObjectStorageScript::responseUsersAuthApi = responseUsersAuthApi;
        return UsersAuthApi_Interno();
    };
    call->then = [this, firstTime] {
        // Both tasks are started, not awaited. The games list is asked for with `open` false, so
        // it fills its panel without opening the menu or touching the loading panel.
        auto asFirstStart = [this] {
            StartTask(GameGamesApiCoroutine(false));
            StartTask(Filler().LoadPanelAndShowPage());
        };
        switch (firstTime) {
            case 0:
                asFirstStart();
                break;
            case 1:
                Filler().ModifySO_03PnlHome();
                break;
            case 2:
                // The hub is told of the ranking before the first filling starts, so the request
                // is already known when that task runs. Case 3 keeps the same order.
                Hub().RankingAsked(HomeMenuPanel::pnlClassificaPersonale);
                asFirstStart();
                break;
            case 3:
                Hub().RankingAsked(HomeMenuPanel::pnlClassificaSquadre);
                asFirstStart();
                break;
            default:
                break;
        }
        ShowLoading(false);
    };
    co_await RunCall(std::move(call));
}

// Asks the backend for the next game and fills its loading panel. `onComplete` travels inside the
// call, so it survives a token refresh and runs once the roll has succeeded; after a failure it
// does not run.
FrameTask ReadDataManagerScript::GameRollApiCoroutine(std::function<void()> onComplete) {
    auto call = NewCall("GameRollApiCoroutine", pathGameRollApi.path);
    FillMondoId(requestGameRollApi.mondoId);
    call->body = giostra::ToJson(requestGameRollApi);
    call->errorBody = ErrorBody::Roll;
    call->fetchesUploads = true;
    call->process = [this](const std::string& body, std::string& error) {
        // The processing step runs only if parsing succeeded, so it can't work on the answer of an
        // earlier roll. The other routines written with `&&` rely on the same short circuit.
        return ParseInto(body, responseGameRollApi, error) && GameRollApi_Interno();
    };
    call->then = [this, onComplete] {
        Filler().ModifySO_06PnlCaricamentoGioco();
        Hub().GameRolled();
        Log("Chiamata GameRollApiCoroutine API completata!");
        // Runs after the game panels are filled and while the loading panel is still up, so what
        // it changes is covered until the next line.
        if (onComplete) onComplete();
        ShowLoading(false);
    };
    co_await RunCall(std::move(call));
}

FrameTask ReadDataManagerScript::GameGetTeamsRankingApiCoroutine() {
    auto call = NewCall("GameGetTeamsRankingApiCoroutine", pathGameGetTeamsRankingApi.path);
    // This ranking sends no parameters, so unlike the personal ranking there is no season id to
    // fill in.
    call->send = Send::EmptyPost;
    call->process = [this](const std::string& body, std::string& error) {
        return ParseInto(body, responseGameGetTeamsRankingApi, error) && GameGetTeamsRankingApi_Interno();
    };
    call->then = [this] {
        // Rows first, then the panel's texts, then the menu: the panel opens with its content
        // already in place. The other list routines follow the same idea.
        CreateScriptableObjectListClassificaSquadre();
        Filler().ModifySO_1071PnlClassificaSquadre();
        OpenMenu(HomeMenuPanel::pnlClassificaSquadre);
        Log("Chiamata GameGetTeamsRankingApiCoroutineAPI completata!");
        ShowLoading(false);
    };
    co_await RunCall(std::move(call));
}

FrameTask ReadDataManagerScript::GameGetUsersRankingApiCoroutine() {
    auto call = NewCall("GameGetUsersRankingApiCoroutine", pathGameGetUsersRankingApi.path);
    // The season id has to be set before the body is serialised on the next line; the body is a
    // finished string, and later changes to the request record do not reach it.
    FillMondoId(requestGameGetUsersRankingApi.mondoId);
    call->body = giostra::ToJson(requestGameGetUsersRankingApi);
    call->process = [this](const std::string& body, std::string& error) {
        return ParseInto(body, responseGameGetUsersRankingApi, error) && GameGetUsersRankingApi_Interno();
    };
    call->then = [this] {
        CreateScriptableObjectListClassificaUtenti();
        Filler().ModifySO_1072PnlClassificaPersonale();
        OpenMenu(HomeMenuPanel::pnlClassificaPersonale);
        Log("Chiamata GameGetUsersRankingApiCoroutineAPI completata!");
        ShowLoading(false);
    };
    co_await RunCall(std::move(call));
}

// Serves two uses: with `open` true the user asked for the games menu, and with false the list is
// refreshed in the background. The panel is filled either way.
FrameTask ReadDataManagerScript::GameGamesApiCoroutine(bool open) {
    auto call = NewCall("GameGamesApiCoroutine", pathGameGamesApi.path);
    FillMondoId(requestGameGamesApi.mondoId);
    call->body = giostra::ToJson(requestGameGamesApi);
    call->showLoading = open;
    call->fetchesUploads = true;
    call->process = [this](const std::string& body, std::string& error) {
        return ParseInto(body, responseGameGamesApi, error) && GameGamesApi_Interno();
    };
    call->then = [this, open] {
        Filler().ModifySO_101PnlGiochi();
        // Only the visible variant hides the loading panel, because only it showed one; hiding it
        // in the background variant could remove a panel that another call put up.
        if (open) {
            OpenMenu(HomeMenuPanel::pnlGiochi);
            ShowLoading(false);
        }
        Log("Chiamata GameGamesApiCoroutine API completata!");
    };
    co_await RunCall(std::move(call));
}

FrameTask ReadDataManagerScript::GameHistoryApiCoroutine() {
    auto call = NewCall("GameHistoryApiCoroutine", pathGameHistoryApi.path);
    FillMondoId(requestGameHistoryApi.mondoId);
    requestGameHistoryApi.hideDay = true;
    call->body = giostra::ToJson(requestGameHistoryApi);
    // There is no processing step here: the list builder in `then` works straight from the parsed
    // answer.
    call->process = [this](const std::string& body, std::string& error) {
        return ParseInto(body, responseGameHistoryApi, error);
    };
    call->then = [this] {
        Log("Chiamata GameHistoryApiCoroutine API completata!");
        CreateScriptableObjectListGiocate();
        OpenMenu(HomeMenuPanel::pnlLeTueGiocate);
        ShowLoading(false);
    };
    co_await RunCall(std::move(call));
}

FrameTask ReadDataManagerScript::GameFaqApiCoroutine() {
    auto call = NewCall("GameFaqApiCoroutine", pathGameFaqApi.path);
    // The season id picks the questions to ask for, or 0 goes out when no sign-in answer is
    // stored.
    FillMondoId(requestGameFaqApi.mondoId);
    call->body = giostra::ToJson(requestGameFaqApi);
    call->process = [this](const std::string& body, std::string& error) {
        return ParseInto(body, responseGameFaqApi, error) && GameFaqApi_Interno();
    };
    call->then = [this] {
        CreateScriptableObjectListAssistenza();
        Filler().ModifySO_106PnlAssistenza();
        Log("Chiamata GameFaqApiCoroutine API completata!");
        OpenMenu(HomeMenuPanel::pnlAssistenza);
        ShowLoading(false);
    };
    co_await RunCall(std::move(call));
}

// Fetches one special content. The id goes into the address, so id 12 requests the path followed
// by "12", and the GET sends no body.
FrameTask ReadDataManagerScript::GameGetEditorialContentIdApiCoroutine(int id, int groupId) {
    requestGameGetEditorialContentIdApi.id = id;
    auto call = NewCall("GameGetEditorialContentIdApiCoroutine", pathGameGetEditorialContentIdApi.path + std::to_string(id));
    call->send = Send::Get;
    call->process = [this](const std::string& body, std::string& error) {
        if (!ParseInto(body, responseGameGetEditorialContentIdApi, error)) return false;
        GameGetEditorialContentIdApi_Interno();
        SpecialContentPanel().ContentArrived();
        return true;
    };
    // The panel object becomes active during processing and gets half a second to prepare before
    // the completion step shows the content.
    call->wait = 0.5f;
    // `groupId` comes from the caller, not from the answer, and is carried along to the completion
    // step, which is given it to choose the layout.
    call->then = [this, groupId] { SpecialContentCompletion(groupId); };
    co_await RunCall(std::move(call));
}

FrameTask ReadDataManagerScript::GameGetListEditorialContentApiCoroutine() {
    auto call = NewCall("GameGetListEditorialContentApiCoroutine", pathGameGetListEditorialContentApi.path);
    FillMondoId(requestGameGetListEditorialContentApi.mondoId);
    call->body = giostra::ToJson(requestGameGetListEditorialContentApi);
    call->process = [this](const std::string& body, std::string& error) {
        return ParseInto(body, responseGameGetListEditorialContentApi, error) &&
               GameGetListEditorialContentApi_Interno();
    };
    call->then = [this] {
        // As with the other lists, the items are built from the answer before the filler and the
        // menu are called.
        CreateScriptableObjectListContenutiSpeciali();
        Filler().ModifySO_105PnlContenutiSpeciali();
        Log("Chiamata GameGetListEditorialContentApiCoroutine API completata!");
        OpenMenu(HomeMenuPanel::pnlContenutiSpeciali);
        ShowLoading(false);
    };
    co_await RunCall(std::move(call));
}

// Reports the points of a finished play. The arguments are written into the body right away, so a
// repeat after a token refresh reports the same play even if another result has been prepared in
// the meantime.
FrameTask ReadDataManagerScript::GameSetResultApiCoroutine(int id, int points, std::string playLog) {
    auto call = NewCall("GameSetResultApiCoroutine", pathGameSetResultApi.path);
    requestGameSetResultApi.id = id;
    requestGameSetResultApi.points = points;
    requestGameSetResultApi.playLog = playLog;
    {
        // A game that records nothing sends the result as it always has.
        auto body = giostra::ToJsonValue(requestGameSetResultApi);
        // The key is removed altogether rather than sent as an empty string: id 7 with 120 points
        // and no log gives a body without "playLog".
        if (playLog.empty()) body.erase("playLog");
        call->body = giostra::json_detail::DumpCompact(body);
    }
    Log("Chiamata GameSetResultApiCoroutine:" + call->url);
    Log("Chiamata GameSetResultApiCoroutine id:" + std::to_string(id));
    Log("Chiamata GameSetResultApiCoroutine points:" + std::to_string(points));
    call->errorBody = ErrorBody::Result;
    call->process = [this](const std::string& body, std::string& error) {
        if (!ParseInto(body, responseGameSetResultApi, error)) return false;
        GIOSTRA_ASSERT(pnlFineGiocoHomeScript, "the request component has no end-of-play panel");
        // Started only after the answer has been read, because the counting animation uses its
        // rank and totals. It runs as its own task, so the call does not wait for the animation.
        StartTask(pnlFineGiocoHomeScript->ActivePnlPunteggioFinaleCoroutine());
        return GameSetResultApi_Interno();
    };
    call->then = [this] {
        Filler().ModifySO_puntiTotali();
        Log("Chiamata GameSetResultApiCoroutine API completata!");
        ShowLoading(false);
    };
    call->ended = [this, id](int status) {
        // The listener hears the final outcome by play id. A 403 followed by a successful repeat
        // is told once, with the repeat's status; an unreadable success body is told as 0.
        if (onSetResultEnded) onSetResultEnded(id, status);
    };
    co_await RunCall(std::move(call));
}

FrameTask ReadDataManagerScript::GameGetCountCreditsCoroutine() {
    auto call = NewCall("GameGetCountCreditsCoroutine", pathGameGetCountCreditsApi.path);
    FillMondoId(requestGameGetCountCreditsApi.mondoId);
    call->body = giostra::ToJson(requestGameGetCountCreditsApi);
    call->process = [this](const std::string& body, std::string& error) {
        return ParseInto(body, responseGameGetCountCreditsApi, error) && GameGetCountCreditsApi_Interno();
    };
    call->then = [this] {
        // The totals are written to the panel before the menu opens it.
        Filler().ModifySO_103PnlPuntiMargheriteVerdi();
        Log("Chiamata GameGetCountCreditsCoroutine API completata!");
        OpenMenu(HomeMenuPanel::pnlPuntiMargheriteVerdi);
        ShowLoading(false);
    };
    co_await RunCall(std::move(call));
}

// Fetches the questions for one play without a loading panel. With `loadGame` false they are only
// stored, and the caller decides when the scene opens.
FrameTask ReadDataManagerScript::GameGetQuizCoroutine(int id, bool loadGame) {
    auto call = NewCall("GameGetQuizCoroutine", pathGameGetQuizApi.path);
    requestGameGetQuizApi.id = id;
    call->body = giostra::ToJson(requestGameGetQuizApi);
    call->showLoading = false;
    call->process = [this](const std::string& body, std::string& error) {
        return ParseInto(body, responseGameGetQuizApi, error) && GameGetQuizApi_Interno();
    };
    call->then = [this, loadGame] {
        // The scene is loaded a frame after the answer was processed, so the questions are in
        // place before the game starts.
        if (loadGame) LoadGame(kQuizGameId);
        Log("Chiamata GameGetQuizCoroutine API completata!");
    };
    co_await RunCall(std::move(call));
}

// The word game's counterpart of the quiz routine: silent, bound to one play id, and loading its
// scene only on request.
FrameTask ReadDataManagerScript::GameGetParoleCoroutine(int id, bool loadGame) {
    auto call = NewCall("GameGetParoleCoroutine", pathGameGetParoleApi.path);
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
    co_await RunCall(std::move(call));
}

// Fetches questions for a trial round, with no play id. They go into the same record as a real
// quiz, so the latest of the two answers is the one the game finds.
FrameTask ReadDataManagerScript::GameGetQuizDemoCoroutine(bool loadGame) {
    auto call = NewCall("GameGetQuizDemoCoroutine", pathGameGetQuizDemoApi.path);
    call->send = Send::EmptyPost;
    call->process = [this](const std::string& body, std::string& error) {
        return ParseInto(body, responseGameGetQuizApi, error) && GameGetQuizApi_Interno();
    };
    call->then = [this, loadGame] {
        if (loadGame) LoadGame(kQuizGameId);
        Log("Chiamata GameGetQuizDemoCoroutine API completata!");
        // Needed here and not in GameGetQuizCoroutine, because this call keeps the default and
        // shows the loading panel.
        ShowLoading(false);
    };
    co_await RunCall(std::move(call));
}
