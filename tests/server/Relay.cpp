/*
 * Forwards loopback TCP connections to a target port with one acceptor thread and one detached
 * pump thread per connection. Listen binds and starts the acceptor, which dials the target for
 * each client, records both descriptors in the shared open list and hands them to a pump that
 * copies bytes both ways. Cut shuts down the listener and the recorded descriptors, which wakes
 * those threads. Listening again has to follow a Cut, because Listen first joins the old acceptor.
 */
#include "tests/server/Relay.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace giostra::test {

Relay::Relay(int targetPort) : target_(targetPort) {
    Listen(0);
}

Relay::~Relay() {
    // Cut has to come before the join: accept blocks with no timeout, and it is the shut listener
    // that makes it return.
    Cut();
    stop_ = true;
    if (acceptor_.joinable()) acceptor_.join();
}

int Relay::PortOf(const std::string& url) {
    // For a URL ending in :5432/db the last colon and the last slash enclose 5432; the URL must
    // have both, in that order.
    size_t colon = url.rfind(':'), slash = url.rfind('/');
    return std::stoi(url.substr(colon + 1, slash - colon - 1));
}

std::string Relay::Through(const std::string& url) const {
    size_t colon = url.rfind(':'), slash = url.rfind('/');
    return url.substr(0, colon + 1) + std::to_string(port_) + url.substr(slash);
}

void Relay::Cut() {
    {
        std::lock_guard lock(mutex_);
        if (listener_ >= 0) ::shutdown(listener_, SHUT_RDWR), ::close(listener_), listener_ = -1;
    }
    // Shut down, not closed: each pump closes its own pair once it sees the break.
    std::lock_guard lock(open_->mutex);
    for (int fd : open_->fds) ::shutdown(fd, SHUT_RDWR);
}

void Relay::Listen(int port) {
    if (acceptor_.joinable()) acceptor_.join();
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    // Lets Restore bind the port again while connections from before the Cut linger in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::listen(fd, 64);
    socklen_t len = sizeof addr;
    // Port 0 lets the kernel choose, so the real number is read back; Restore passes it in again.
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    {
        std::lock_guard lock(mutex_);
        listener_ = fd;
    }
    acceptor_ = std::thread([this, fd] {
        while (!stop_) {
            int client = ::accept(fd, nullptr, nullptr);
            if (client < 0) return;
            int upstream = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            to.sin_port = htons(static_cast<uint16_t>(target_));
            if (::connect(upstream, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
                ::close(client);
                ::close(upstream);
                continue;
            }
            {
                std::lock_guard lock(open_->mutex);
                open_->fds.push_back(client);
                open_->fds.push_back(upstream);
            }
            std::thread([client, upstream, open = open_] {
                char buf[16384];
                pollfd p[2] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}};
                for (;;) {
                    // A timeout returns 0 with no events set, so both sides are skipped and the
                    // wait starts again.
                    if (::poll(p, 2, 500) < 0) break;
                    bool done = false;
                    for (int i = 0; i < 2 && !done; ++i) {
                        if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                        ssize_t n = ::read(p[i].fd, buf, sizeof buf);
                        // A side already closed (a cut, the server gone) ends the pump: MSG_NOSIGNAL
                        // makes that an error here instead of a SIGPIPE that kills the test binary.
                        if (n <= 0 || ::send(p[1 - i].fd, buf, static_cast<size_t>(n), MSG_NOSIGNAL) != n) done = true;
                    }
                    if (done) break;
                }
                {
                    std::lock_guard lock(open->mutex);
                    std::erase_if(open->fds, [&](int fd) { return fd == client || fd == upstream; });
                }
                ::close(client);
                ::close(upstream);
            }).detach();
        }
    });
}

}  // namespace giostra::test
