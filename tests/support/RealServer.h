#pragma once
// A real giostra-server for the client's and the hub's tests: `serve` on a free loopback port of a
// fresh data folder.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace giostra::test {

inline std::string ServerBinary() {
    const char* build = std::getenv("GIOSTRA_BINARY_DIR");
    return build ? std::string(build) + "/app/giostra-server/giostra-server" : std::string();
}

/// Standard output of a server command (never logged: it is a token).
inline std::string Capture(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    pclose(pipe);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

/// `giostra-server serve` on a free loopback port; the first line it prints is its address.
class Server {
public:
    /// With `quiet` its request log goes nowhere (a benchmark's load would only be slowed by it).
    bool Start(const std::string& binary, const std::string& dataDir, bool quiet = false) {
        dataDir_ = dataDir;
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            if (quiet) {
                const int devnull = open("/dev/null", O_WRONLY);
                if (devnull >= 0) dup2(devnull, STDERR_FILENO);
            }
            execl(binary.c_str(), binary.c_str(), "serve", "--listen", "127.0.0.1:0", "--data",
                  dataDir.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        FILE* out = fdopen(fds[0], "r");
        char line[256] = {};
        const std::string text = out && fgets(line, sizeof line, out) ? line : "";
        if (out) fclose(out);
        const std::string prefix = "listening on ";
        if (text.rfind(prefix, 0) != 0) return false;
        url_ = text.substr(prefix.size());
        while (!url_.empty() && (url_.back() == '\n' || url_.back() == '\r')) url_.pop_back();
        return true;
    }
    ~Server() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    const std::string& Url() const { return url_; }
    /// Points the module's client at this server: every environment's base URL, the server's own
    /// certificate, and no client settings file.
    void ExportClientEnvironment() const {
        const std::string base = url_ + "/api/";
        for (const char* name : {"GIOSTRA_API_PRESTAGING", "GIOSTRA_API_STAGING", "GIOSTRA_API_PROD"})
            setenv(name, base.c_str(), 1);
        setenv("GIOSTRA_API_CA_FILE", (dataDir_ + "/tls/cert.pem").c_str(), 1);
        setenv("GIOSTRA_CLIENT_CONFIG", (dataDir_ + "/no-client.conf").c_str(), 1);
    }

private:
    pid_t pid_ = -1;
    std::string url_;
    std::string dataDir_;
};

}  // namespace giostra::test
