#pragma once
// HTTP(S) requests over libcurl's multi interface, driven by the frame loop: `Send()` hands the
// transfer to the process-wide pump, `WebRequestPump::Poll()` (once per frame) moves every transfer
// on without blocking, and a FrameTask waits for one by polling `IsDone()`. Main thread only.
//
//     WebRequest request = WebRequest::Post(url, ToJson(body));
//     request.SetRequestHeader("authorization", jwtToken);
//     request.Send();
//     ... one frame later, and every frame until request.IsDone() ...
//     if (request.Result() == WebRequestResult::Success) Use(request.Text());
//
// Destroying a request that is still in flight aborts it; nothing of it outlives its owner.
// Nothing here writes a log line, and error texts never carry header values or bodies.

#include <chrono>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace giostra {

/// How a request ended, in the engine's usual terms.
enum class WebRequestResult {
    InProgress,          // not sent yet, or still in flight
    Success,             // an answer with a status below 400
    ConnectionError,     // no answer: refused, unresolved, TLS failure, time-out, aborted (code 0)
    ProtocolError,       // an answer with a status of 400 or more; its body is kept
    DataProcessingError  // an answer whose body could not be taken (too large, bad encoding)
};

/// Process-wide transfer settings; a request takes the values current when it is sent.
struct WebRequestSettings {
    std::chrono::milliseconds connectTimeout{10'000};   ///< until connected, TLS handshake included
    std::chrono::milliseconds transferTimeout{30'000};  ///< the whole transfer, connection included
    std::string caFile;                                 ///< PEM file of trusted CAs; empty: the system store
    std::size_t maxResponseBytes = 256u << 20;          ///< larger bodies end in DataProcessingError
    int maxRedirects = 10;                              ///< redirects followed (https never follows to http)
    std::string userAgent = "Giostra";
};

/// Replaces the process-wide settings (requests in flight keep theirs).
void SetWebRequestSettings(WebRequestSettings settings);

/// The process-wide settings in use.
const WebRequestSettings& GetWebRequestSettings();

/// One header line, name as sent or received.
struct WebRequestHeader {
    std::string name;
    std::string value;
};

namespace web_detail {
struct Transfer;
}

/// One HTTP exchange; move-only; destroying it while in flight aborts the transfer. A moved-from
/// request reads as done, with a ConnectionError and nothing else.
class WebRequest {
public:
    /// A GET of `url`.
    static WebRequest Get(std::string url);
    /// A POST of `body` (may be empty) with the given content type (none if empty).
    static WebRequest Post(std::string url, std::string body, std::string contentType = "application/json");
    /// A GET of an image: the raw bytes are the result, decoding is the caller's.
    static WebRequest GetTexture(std::string url);

    WebRequest(WebRequest&& other) noexcept;
    WebRequest& operator=(WebRequest&& other) noexcept;
    ~WebRequest();

    /// Sets (or replaces, names compared without case) a request header before `Send()`. A name
    /// that is not an HTTP token, or a value holding CR, LF or NUL, is refused (returns false) and
    /// the request then fails at `Send()` with a ConnectionError naming the header, not its value.
    bool SetRequestHeader(std::string_view name, std::string_view value);
    /// Starts the transfer; it moves on with each `WebRequestPump::Poll()`. Only the first call counts.
    void Send();
    /// Stops a transfer in flight: done, ConnectionError, code 0, error "Request aborted".
    void Abort();

    /// True once the request has ended, whatever the result.
    bool IsDone() const;
    /// How it ended (InProgress until done).
    WebRequestResult Result() const;
    /// The HTTP status of the answer; 0 when there was none (transport failure, time-out, abort).
    long ResponseCode() const;
    /// Empty on success; otherwise what went wrong, e.g. "HTTP/1.1 403 Forbidden" or "Request timeout".
    const std::string& Error() const;
    /// The answer's body as text (also for error statuses).
    const std::string& Text() const;
    /// The answer's body as bytes.
    std::span<const unsigned char> Bytes() const;
    /// The value of an answer header (name without case), empty if there is none.
    std::string GetResponseHeader(std::string_view name) const;
    /// Every header of the final answer (after redirects), in the order received.
    const std::vector<WebRequestHeader>& ResponseHeaders() const;
    /// The URL as given.
    const std::string& Url() const;
    /// "GET" or "POST".
    const std::string& Method() const;

private:
    explicit WebRequest(std::unique_ptr<web_detail::Transfer> transfer);
    std::unique_ptr<web_detail::Transfer> transfer;
};

/// The process-wide driver of every transfer.
class WebRequestPump {
public:
    /// Moves every transfer on as far as it can without blocking and completes the finished ones.
    static void Poll();
    /// Waits at most `maxWait` for network activity (not at all when idle), then polls. For tools
    /// and tests that have no frame loop.
    static void PollFor(std::chrono::milliseconds maxWait);
    /// Number of transfers in flight.
    static std::size_t ActiveCount();
};

}  // namespace giostra
