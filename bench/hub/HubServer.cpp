/*
 * Runs a giostra-server over a temporary folder and obtains a host token for its clients. Start
 * has to come first: it sets the binary path and the folder that IssueHostToken uses to run the
 * same binary again on the same data. Both return an error text, empty on success.
 */
#include "bench/hub/HubServer.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <system_error>
#include <vector>

namespace hubbench {

namespace {
// Runs `args` with its standard output going to `outFd`; the exit status, or -1.
int RunTo(const std::vector<std::string>& args, int outFd) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        dup2(outFd, STDOUT_FILENO);
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and stdio buffers copied
        // from the parent, which then sees status 127.
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

HubServer::~HubServer() {
    // The server goes before the folder that holds its data.
    server_.reset();
    if (!folder_.empty()) {
        // With an error code, remove_all reports a failed removal without throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
}

std::string HubServer::Start(const std::string& binary) {
    binary_ = binary;
    if (!std::filesystem::exists(binary)) return "giostra-server is not built at " + binary;
    // mkdtemp overwrites the six X's in place, so pattern then holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "giostra-hub-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return "cannot make a temporary folder";
    folder_ = pattern;
    const std::string data = (folder_ / "server").string();
    server_ = std::make_unique<giostra::test::Server>();
    if (!server_->Start(binary, data, /*quiet=*/true)) return "giostra-server did not report its address";
    url_ = server_->Url();
    return "";
}

std::string HubServer::IssueHostToken(const std::string& user, const std::string& name) {
    const std::string file = TokenFile().string();
    // A repeated call truncates the file, so the new token replaces the previous one.
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, S_IRUSR | S_IWUSR);
    if (fd < 0) return "cannot write the token file";
    const int status = RunTo({binary_, "issue-host-token", "--data", (folder_ / "server").string(), "--user",
                              user, "--name", name, "--ttl", "86400"},
                             fd);
    close(fd);
    return status == 0 ? "" : "giostra-server issue-host-token failed";
}

void HubServer::ExportClientEnvironment() const {
    if (server_) server_->ExportClientEnvironment();
}

}  // namespace hubbench
