#pragma once
#include <memory>
#include <string>

#include "server/core/Core.h"

namespace giostra::server {

/// Where and how to listen.
struct ListenOptions {
    std::string host = "127.0.0.1";
    unsigned short port = 8443;  ///< 0 picks a free port
    bool plainHttp = false;      ///< tests and benchmarks only: no TLS
    std::string certPath;        ///< PEM certificate (chain) for TLS
    std::string keyPath;         ///< PEM private key for TLS
};

/// Parses "HOST:PORT" or "[V6]:PORT"; false on a bad form.
bool ParseListen(const std::string& text, std::string* host, unsigned short* port);

/// The HTTPS front: Beast over Asio coroutines, one coroutine per connection, database work on
/// a separate worker pool so no network thread ever waits for the database.
class HttpServer {
public:
    HttpServer(core::Core& core, ListenOptions options);
    ~HttpServer();
    /// Binds and listens; false with a one-line *error (port in use, bad certificate...).
    bool Open(std::string* error);
    /// The bound port (after Open).
    unsigned short Port() const;
    /// Serves until SIGTERM or SIGINT, then drains in-flight requests and returns.
    void Run();
    /// Starts the drain from any thread (what SIGTERM does).
    void Shutdown();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace giostra::server
