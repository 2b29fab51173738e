/*
 * Supplies the backend base URLs, read from the client settings or given directly, and picks one
 * by environment name.
 */
#include "host/ApiEndpoints.h"

#include <utility>

#include "host/ClientSettings.h"

// ClientSettings must build its member through the three-string constructor; this one would
// recurse without end.
ApiEndpoints::ApiEndpoints() {
    *this = ClientSettings::Load().endpoints;
}

ApiEndpoints::ApiEndpoints(std::string prestaging, std::string staging, std::string prod)
    : prestaging(std::move(prestaging)), staging(std::move(staging)), prod(std::move(prod)) {}

std::string ApiEndpoints::GetURLEndpoint(std::string_view enviroment) const {
    if (enviroment == "prestaging") return prestaging;
    if (enviroment == "prod") return prod;
    return staging;
}
