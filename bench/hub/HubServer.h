#pragma once
// A giostra-server of the hub's benchmarks: `serve` on a free loopback port of a fresh data folder
// (it seeds the demo content on its empty database), a host token for one user written into a file
// of that folder that only we can read, and the environment the module reads to reach it. The
// token is never printed.
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/RealServer.h"

namespace hubbench {

class HubServer {
public:
    HubServer() = default;
    HubServer(const HubServer&) = delete;
    HubServer& operator=(const HubServer&) = delete;
    /// Stops the server and removes its folder.
    ~HubServer();

    /// Starts `binary serve` in a new temporary folder; an error text, empty on success.
    std::string Start(const std::string& binary);
    /// Issues a host token for `user` into a file of the folder; an error text, empty on success.
    std::string IssueHostToken(const std::string& user, const std::string& name);
    /// Points GIOSTRA_API_* and the CA file at this server (and the client settings at nothing).
    void ExportClientEnvironment() const;

    /// "https://127.0.0.1:PORT".
    const std::string& Url() const { return url_; }
    const std::filesystem::path& Folder() const { return folder_; }
    /// The file that holds the host token.
    std::filesystem::path TokenFile() const { return folder_ / "host-token"; }

private:
    std::string binary_;
    std::filesystem::path folder_;
    std::string url_;
    std::unique_ptr<giostra::test::Server> server_;
};

}  // namespace hubbench
