#pragma once
// A loopback TCP relay in front of PostgreSQL that a test can cut and restore, to play a
// database outage for one server while others keep their connections.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace giostra::test {

class Relay {
public:
    /// Relays a free loopback port to targetPort on loopback.
    explicit Relay(int targetPort);
    ~Relay();
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;
    int Port() const { return port_; }
    /// The port of a postgresql://user@host:PORT/name URL.
    static int PortOf(const std::string& url);
    /// The same URL with its port replaced by the relay's.
    std::string Through(const std::string& url) const;
    /// Refuses new connections and breaks the open ones.
    void Cut();
    /// Accepts again on the same port.
    void Restore() { Listen(port_); }

private:
    void Listen(int port);

    /// The relayed connections still open; shared with their pump threads, which outlive no Cut
    /// but may outlive the relay by a moment. A pump takes its pair out before closing it, so a
    /// later Cut never shuts down a descriptor number the process has reused since.
    struct Open {
        std::mutex mutex;
        std::vector<int> fds;
    };

    int target_, port_ = 0, listener_ = -1;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;  // the listener
    std::shared_ptr<Open> open_ = std::make_shared<Open>();
    std::thread acceptor_;
};

}  // namespace giostra::test
