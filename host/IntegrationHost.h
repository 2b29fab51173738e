#pragma once
// The start scene's entry component: receives the host application's messages (each carrying the
// host's sign-in token), remembers which hub panel the host wants first, signs the user in
// against the backend and, once that succeeds, loads the home hub (build index 1).
#include <string>

#include "backend/ApiPaths.h"
#include "backend/UserMessages.h"
#include "engine/core/Component.h"

#ifndef GIOSTRA_ENVIROMENT
#define GIOSTRA_ENVIROMENT "prod"
#endif

class IntegrationHost : public Component {
private:
    UsersAuthApiEndpoint pathUsersAuthApi;

public:
    /// The sign-in request body.
    UsersAuthApiRequest requestUsersAuthApi;
    /// The last sign-in answer.
    UsersAuthApiResponse responseUsersAuthApi;
    /// The backend environment, a build setting ("prod" unless the build says otherwise).
    static inline std::string enviroment = GIOSTRA_ENVIROMENT;

private:
    std::string api_endpoint;

public:
    /// Picks the base URL of `enviroment`.
    IntegrationHost();

    void Awake() override;
    void Start() override;

    /// Host message: open the hub on its home panel.
    void OpenHomepage(std::string token);
    /// Host message: open the hub, then the personal ranking.
    void OpenUserRank(std::string token);
    /// Host message: open the hub, then the team ranking.
    void OpenTeamRank(std::string token);
    /// Starts a sign-in.
    void StartReadDataManager();
    /// The sign-in: exchanges the stored host token for the backend's tokens, then loads the hub.
    FrameTask UsersAuthApiCoroutine();

    /// The base URL in use.
    const std::string& ApiEndpoint() const { return api_endpoint; }
};
