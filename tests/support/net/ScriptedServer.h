#pragma once
// A scripted HTTP/HTTPS server on loopback for the client's wire tests: each test scripts the
// answers per method and path, and reads back exactly what the client sent (method, path, query,
// headers, body). Unscripted paths answer 404 with {"error":"not scripted"}. Every connection is
// closed after its answer, so stopping never waits on idle keep-alive connections. The HTTP library
// drops request headers whose value is empty, so those are not recorded. At most 64 requests are
// handled at once (more wait, unrecorded, until a worker is free).

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace giostra {
class WebRequest;
}

namespace giostra::test {

/// One request as the server received it.
struct RecordedRequest {
    std::string method;
    std::string path;   ///< without the query
    std::string query;  ///< the raw text after '?', empty if none
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    /// Whether a header of this name (without case) was sent.
    bool HasHeader(std::string_view name) const;
    /// Its value (the first one), empty if not sent.
    std::string Header(std::string_view name) const;
};

/// One scripted answer.
struct ScriptedResponse {
    ScriptedResponse() = default;
    ScriptedResponse(int status, std::string body, std::string contentType = "application/json",
                     std::vector<std::pair<std::string, std::string>> headers = {},
                     std::chrono::milliseconds delay = std::chrono::milliseconds(0))
        : status(status),
          body(std::move(body)),
          contentType(std::move(contentType)),
          headers(std::move(headers)),
          delay(delay) {}

    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    std::chrono::milliseconds delay{0};  ///< waited before answering (cut short when the server stops)
};

/// Makes the answer for a request.
using ScriptedHandler = std::function<ScriptedResponse(const RecordedRequest&)>;

class ScriptedServer {
public:
    /// Starts a plain HTTP server on 127.0.0.1 on a free port.
    static std::unique_ptr<ScriptedServer> StartHttp();
    /// Starts an HTTPS server on 127.0.0.1 with the given PEM certificate and key.
    static std::unique_ptr<ScriptedServer> StartHttps(const std::string& certFile,
                                                      const std::string& keyFile);
    ~ScriptedServer();

    /// "http://127.0.0.1:PORT/" or "https://127.0.0.1:PORT/".
    std::string BaseUrl() const;
    int Port() const;

    /// Answers every `method` request to `path` with `response`.
    void Script(std::string method, std::string path, ScriptedResponse response);
    /// Answers successive requests with successive responses; the last one repeats.
    void ScriptSequence(std::string method, std::string path, std::vector<ScriptedResponse> responses);
    /// Answers with whatever `handler` makes of the request (runs on a server thread).
    void ScriptHandler(std::string method, std::string path, ScriptedHandler handler);
    /// Forgets every script and every recorded request.
    void Reset();

    /// Every request received so far, in arrival order.
    std::vector<RecordedRequest> Requests() const;
    /// The requests to one path.
    std::vector<RecordedRequest> RequestsTo(std::string_view path) const;
    std::size_t RequestCount() const;
    /// Waits until at least `count` requests arrived; false if `timeout` passed first.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;

    /// Stops serving (also done by the destructor); delayed answers are cut short.
    void Stop();

    struct State;

private:
    explicit ScriptedServer(std::unique_ptr<State> state);
    std::unique_ptr<State> state;
};

/// PEM files of a throwaway self-signed certificate (usable as its own CA) and its key.
struct TestCertificate {
    std::string certFile;
    std::string keyFile;
};

/// Writes a fresh P-256 key and a self-signed certificate into `directory` (created if needed),
/// named after `name`, valid for the given subject alternative names.
TestCertificate MakeSelfSignedCertificate(
    const std::string& directory, const std::string& name,
    const std::string& subjectAltNames = "DNS:localhost,IP:127.0.0.1,IP:::1");

/// Polls the web request pump, as the frame loop would, until every request is done; false if
/// `deadline` passed first (a guard against a hanging build, not a speed check).
bool PumpUntilDone(const std::vector<const WebRequest*>& requests,
                   std::chrono::seconds deadline = std::chrono::seconds(30));

/// A fresh empty directory under the system's temporary folder.
std::string MakeTemporaryDirectory(const std::string& prefix);

}  // namespace giostra::test
