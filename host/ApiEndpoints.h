#pragma once
// The backend's three environment base URLs and the choice among them. The URLs are deployment
// configuration: they come from the client settings (ClientSettings.h), whose local default points
// all three at a giostra-server on this machine.
#include <string>
#include <string_view>

/// The base URLs of the three backend environments (HTTPS, path "/api/" with its trailing slash).
struct ApiEndpoints {
    std::string prestaging;
    std::string staging;
    std::string prod;

    /// The URLs of the current client settings.
    ApiEndpoints();
    /// Fixed URLs (tests).
    ApiEndpoints(std::string prestaging, std::string staging, std::string prod);

    /// "prestaging" gives `prestaging`, "prod" gives `prod`, anything else (exact, case-sensitive) `staging`.
    std::string GetURLEndpoint(std::string_view enviroment) const;
};
