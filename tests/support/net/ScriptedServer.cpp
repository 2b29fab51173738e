/*
 * Runs an HTTP or HTTPS server on a loopback port that records each request it handles and answers
 * from scripts keyed by method and path. Library worker threads enter through State::Handle, while
 * the test thread sets scripts and reads records through ScriptedServer; one mutex guards what
 * they share. The condition variable wakes waiting tests when a request arrives and cuts delayed
 * answers short on Stop. PumpUntilDone is the client side: it drives web requests from the calling
 * thread until they finish.
 */
#include "tests/support/net/ScriptedServer.h"

#include "engine/net/WebRequest.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <sys/socket.h>

namespace giostra::test {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The answers for one method and path. A handler takes precedence over the sequence, and next
// counts the answers already given from the sequence.
struct PathScript {
    std::vector<ScriptedResponse> sequence;  // used when no handler
    std::size_t next = 0;
    ScriptedHandler handler;
};

}  // namespace

bool RecordedRequest::HasHeader(std::string_view name) const {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& h) { return EqualsIgnoreCase(h.first, name); });
}

// Returns the first match, ignoring case. A missing header and one with an empty value both give
// an empty string, so HasHeader is needed to tell them apart.
std::string RecordedRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (EqualsIgnoreCase(key, name)) return value;
    }
    return {};
}

// The mutex guards stopping, scripts and requests. The port and secure fields are set before the
// server thread starts and do not change afterwards, so they are read without it.
struct ScriptedServer::State {
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
    bool secure = false;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;  // a request arrived, or the server is stopping
    bool stopping = false;
    std::map<std::pair<std::string, std::string>, PathScript> scripts;
    std::vector<RecordedRequest> requests;

    void Handle(const httplib::Request& request, httplib::Response& response) {
        RecordedRequest recorded;
        recorded.method = request.method;
        recorded.path = request.path;
        // The query is cut from the raw target, so it stays as the client encoded it: "/a?x=1"
        // records "x=1".
        if (auto mark = request.target.find('?'); mark != std::string::npos)
            recorded.query = request.target.substr(mark + 1);
        recorded.body = request.body;
        for (const auto& [name, value] : request.headers) {
            // The library's own notes about the peer are not what the client sent.
            if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
                name == "LOCAL_PORT")
                continue;
            recorded.headers.emplace_back(name, value);
        }

        // This 404 stands when the method and path have no script, or when their sequence is
        // empty.
        ScriptedResponse answer;
        answer.status = 404;
        answer.body = R"({"error":"not scripted"})";
        ScriptedHandler handler;
        {
            std::lock_guard lock(mutex);
            // The request is recorded before it is answered, so a client that has its response can
            // already find the request in Requests().
            requests.push_back(recorded);
            auto found = scripts.find({recorded.method, recorded.path});
            if (found != scripts.end()) {
                PathScript& script = found->second;
                if (script.handler) {
                    handler = script.handler;
                } else if (!script.sequence.empty()) {
                    // The last answer repeats once the sequence runs out: with three answers,
                    // successive requests get indexes 0, 1, 2, 2. The emptiness check above keeps
                    // size() - 1 from wrapping round.
                    answer = script.sequence[std::min(script.next, script.sequence.size() - 1)];
                    ++script.next;
                }
            }
        }
        changed.notify_all();
        // The handler runs on a copy and outside the lock, so it may call the server's own methods
        // without deadlock. Requests handled in parallel can run it at the same time.
        if (handler) answer = handler(recorded);
        if (answer.delay.count() > 0) {
            std::unique_lock lock(mutex);
            // Waiting on the condition variable instead of sleeping lets Stop end the delay early,
            // and the mutex is released meanwhile so that other requests can be recorded.
            changed.wait_for(lock, answer.delay, [&] { return stopping; });
        }
        response.status = answer.status;
        for (const auto& [name, value] : answer.headers) response.set_header(name, value);
        response.set_content(answer.body, answer.contentType);
    }
};

ScriptedServer::ScriptedServer(std::unique_ptr<State> s) : state(std::move(s)) {
    httplib::Server& server = *state->server;
    // Enough workers for the parallel tests' delayed answers to overlap.
    server.new_task_queue = [] { return new httplib::ThreadPool(64); };
    // One request per connection, so an idle kept-alive connection does not hold a worker.
    server.set_keep_alive_max_count(1);
    server.set_keep_alive_timeout(1);
    auto handle = [st = state.get()](const httplib::Request& request, httplib::Response& response) {
        st->Handle(request, response);
    };
    server.Get(".*", handle);
    server.Post(".*", handle);
    server.Put(".*", handle);
    server.Patch(".*", handle);
    server.Delete(".*", handle);
    server.Options(".*", handle);
    // The packaged library listens with a backlog of 5, which drops the SYNs of a burst of parallel
    // connections (each then waits a second to retry). Catch the socket to widen its backlog.
    int listening = -1;
    // The callback writes to a local variable, so it has to run before the constructor returns;
    // bind_to_any_port below creates the socket and calls it.
    server.set_socket_options([&listening](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listening = sock;
    });
    state->port = server.bind_to_any_port("127.0.0.1");
    // Thrown before the thread starts, so no joinable std::thread is left to be destroyed.
    if (state->port <= 0) throw std::runtime_error("scripted server: cannot bind a loopback port");
    if (listening >= 0) ::listen(listening, 256);
    // Bound already: connections queue in the backlog until the loop below accepts them.
    state->thread = std::thread([st = state.get()] { st->server->listen_after_bind(); });
    // Until its loop runs, the library's stop() is a no-op that would leave the loop running forever.
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::unique_ptr<ScriptedServer> ScriptedServer::StartHttp() {
    auto s = std::make_unique<State>();
    s->server = std::make_unique<httplib::Server>();
    return std::unique_ptr<ScriptedServer>(new ScriptedServer(std::move(s)));
}

std::unique_ptr<ScriptedServer> ScriptedServer::StartHttps(const std::string& certFile,
                                                           const std::string& keyFile) {
    auto s = std::make_unique<State>();
    auto server = std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str());
    // The library reports a bad certificate or key only through is_valid(), so it is checked
    // before the server is used.
    if (!server->is_valid()) throw std::runtime_error("scripted server: cannot load the certificate or key");
    s->server = std::move(server);
    s->secure = true;
    return std::unique_ptr<ScriptedServer>(new ScriptedServer(std::move(s)));
}

ScriptedServer::~ScriptedServer() {
    Stop();
}

// Sets stopping first so that delayed answers wake up, then stops the loop and joins its thread.
// Without that wake-up, shutdown would wait out each delay. The joinable check lets the destructor
// call this again after an explicit Stop.
void ScriptedServer::Stop() {
    {
        std::lock_guard lock(state->mutex);
        state->stopping = true;
    }
    state->changed.notify_all();
    state->server->stop();
    if (state->thread.joinable()) state->thread.join();
}

std::string ScriptedServer::BaseUrl() const {
    return std::string(state->secure ? "https" : "http") + "://127.0.0.1:" + std::to_string(state->port) +
           "/";
}

int ScriptedServer::Port() const {
    return state->port;
}

void ScriptedServer::Script(std::string method, std::string path, ScriptedResponse response) {
    // A single response is a sequence of one, so it is repeated for every matching request.
    ScriptSequence(std::move(method), std::move(path), {std::move(response)});
}

void ScriptedServer::ScriptSequence(std::string method, std::string path,
                                    std::vector<ScriptedResponse> responses) {
    std::lock_guard lock(state->mutex);
    // Replaces the whole entry: an earlier handler is dropped and the sequence starts again from
    // its first answer.
    state->scripts[{std::move(method), std::move(path)}] = {std::move(responses), 0, {}};
}

void ScriptedServer::ScriptHandler(std::string method, std::string path, ScriptedHandler handler) {
    std::lock_guard lock(state->mutex);
    state->scripts[{std::move(method), std::move(path)}] = {{}, 0, std::move(handler)};
}

// Recorded requests go along with the scripts, so RequestCount and WaitForRequests count from zero
// again.
void ScriptedServer::Reset() {
    std::lock_guard lock(state->mutex);
    state->scripts.clear();
    state->requests.clear();
}

std::vector<RecordedRequest> ScriptedServer::Requests() const {
    std::lock_guard lock(state->mutex);
    return state->requests;
}

std::vector<RecordedRequest> ScriptedServer::RequestsTo(std::string_view path) const {
    std::lock_guard lock(state->mutex);
    std::vector<RecordedRequest> matching;
    for (const auto& request : state->requests) {
        if (request.path == path) matching.push_back(request);
    }
    return matching;
}

std::size_t ScriptedServer::RequestCount() const {
    std::lock_guard lock(state->mutex);
    return state->requests.size();
}

// The count covers every request recorded since the start or the last Reset, including those
// answered with 404. Requests that have already arrived satisfy it at once; false means the
// timeout passed first.
bool ScriptedServer::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(state->mutex);
    return state->changed.wait_for(lock, timeout, [&] { return state->requests.size() >= count; });
}

// An empty list returns true without polling. The deadline is checked only between polls, so a
// timeout can be reported slightly late.
bool PumpUntilDone(const std::vector<const WebRequest*>& requests, std::chrono::seconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    auto allDone = [&] {
        return std::all_of(requests.begin(), requests.end(), [](const WebRequest* r) { return r->IsDone(); });
    };
    while (!allDone()) {
        if (std::chrono::steady_clock::now() > end) return false;
        WebRequestPump::PollFor(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace giostra::test
