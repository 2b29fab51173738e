/*
 * Exercises WebRequest against servers on the loopback interface. A test scripts the answers,
 * sends requests, then polls WebRequestPump until they are done, because transfers advance only
 * while the pump is polled. It then checks both ends: the result, code, error and body that the
 * request reports, and what the server recorded. Settings and the pump are shared by all requests,
 * so both fixtures restore the default settings after each test and check that no transfer is left
 * active.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/WebRequest.h"
#include "tests/support/net/ScriptedServer.h"

using giostra::WebRequest;
using giostra::WebRequestPump;
using giostra::WebRequestResult;
using giostra::WebRequestSettings;
using giostra::test::ScriptedResponse;
using giostra::test::ScriptedServer;
using namespace std::chrono_literals;

namespace {

bool PumpUntilDone(const WebRequest& request) { return giostra::test::PumpUntilDone({&request}); }

// A loopback socket that listens (the kernel completes TCP handshakes into its backlog) with no
// server behind it; its port goes to `port`.
int RawListener(int& port) {
    // sin_port stays 0 from the value initialization, which lets the kernel pick a free port.
    // getsockname can report that port only after bind. The caller owns the returned descriptor
    // and has to close it.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(fd, 8);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// A loopback port with nothing listening on it.
int ClosedPort() {
    int port = 0;
    // The port was free a moment ago and its only listener is closed at once, so a connection to
    // it is refused.
    close(RawListener(port));
    return port;
}

class WebRequestTest : public testing::Test {
protected:
    // Each test gets its own server, so recorded requests and counts start from zero.
    void SetUp() override { server = ScriptedServer::StartHttp(); }
    void TearDown() override {
        // Without this, a short timeout or a small body limit set by one test would apply to the
        // next.
        giostra::SetWebRequestSettings(WebRequestSettings{});
        EXPECT_EQ(WebRequestPump::ActiveCount(), 0u);  // nothing of a test stays in flight
    }
    // BaseUrl ends in a slash, so callers pass paths without a leading one, while Script takes
    // them with it.
    std::string Url(const std::string& path) const { return server->BaseUrl() + path; }

    std::unique_ptr<ScriptedServer> server;
};

}  // namespace

TEST_F(WebRequestTest, GetDeliversBodyStatusAndHeaders) {
    server->Script("GET", "/api/game/utilities/getEditorialContent/42",
                   {200, R"({"title":"Ciao"})", "application/json", {{"X-Giostra-Trace", "abc"}}});
    WebRequest request = WebRequest::Get(Url("api/game/utilities/getEditorialContent/42"));
    EXPECT_FALSE(request.IsDone());
    // A request that was not sent yet already reports InProgress, so this value alone does not
    // mean that a transfer is running.
    EXPECT_EQ(request.Result(), WebRequestResult::InProgress);
    request.SetRequestHeader("authorization", "jwt.token.value");
    request.Send();
    EXPECT_FALSE(request.IsDone());  // completes only as the pump is polled
    ASSERT_TRUE(PumpUntilDone(request));

    EXPECT_EQ(request.Result(), WebRequestResult::Success);
    EXPECT_EQ(request.ResponseCode(), 200);
    EXPECT_EQ(request.Error(), "");
    EXPECT_EQ(request.Text(), R"({"title":"Ciao"})");
    EXPECT_EQ(request.GetResponseHeader("x-giostra-trace"), "abc");
    EXPECT_EQ(request.GetResponseHeader("Content-Type"), "application/json");
    EXPECT_EQ(request.GetResponseHeader("X-Absent"), "");

    const auto sent = server->Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].path, "/api/game/utilities/getEditorialContent/42");
    EXPECT_EQ(sent[0].body, "");
    EXPECT_EQ(sent[0].Header("authorization"), "jwt.token.value");
    // A GET has no body, so it must not announce a content type.
    EXPECT_FALSE(sent[0].HasHeader("Content-Type"));
}

TEST_F(WebRequestTest, PostSendsTheRawBodyAsJsonWithTheBareToken) {
    server->Script("POST", "/api/game/games/roll", {200, R"({"ok":true})"});
    WebRequest request = WebRequest::Post(Url("api/game/games/roll"), R"({"mondoId":7})");
    request.SetRequestHeader("authorization", "eyJ.abc.def");
    request.Send();
    // An empty body is still a POST with the JSON content type.
    WebRequest empty = WebRequest::Post(Url("api/game/games/roll"), "");
    empty.Send();
    // Both requests are in flight together, so the order in which they reach the server is not
    // fixed.
    ASSERT_TRUE(giostra::test::PumpUntilDone({&request, &empty}));
    EXPECT_EQ(request.Result(), WebRequestResult::Success);
    EXPECT_EQ(empty.Result(), WebRequestResult::Success);

    const auto sent = server->RequestsTo("/api/game/games/roll");
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& r : sent) {
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.Header("Content-Type"), "application/json");
        // An Expect header would ask the server for a go-ahead before the body is sent, which adds
        // a wait.
        EXPECT_FALSE(r.HasHeader("Expect"));
    }
    // Tells the two recorded requests apart by their bodies, because their order of arrival can
    // vary.
    const auto& full = sent[0].body.empty() ? sent[1] : sent[0];
    const auto& bare = sent[0].body.empty() ? sent[0] : sent[1];
    EXPECT_EQ(full.body, R"({"mondoId":7})");
    EXPECT_EQ(full.Header("authorization"), "eyJ.abc.def");  // no scheme word in front
    EXPECT_EQ(bare.body, "");
    // The length must be stated even when it is zero, so that the server knows no body follows.
    EXPECT_EQ(bare.Header("Content-Length"), "0");
}

TEST_F(WebRequestTest, AnEmptyHeaderValueIsStillSent) {
    // Before sign-in the stored token is empty; the header goes out empty rather than vanishing.
    // (The scripted server's library drops empty headers, so read the raw request instead.)
    int port = 0;
    const int fd = RawListener(port);
    std::string raw;
    // accept and recv block, so the peer needs its own thread while this one polls the pump. The
    // thread writes raw without a lock, which works because raw is read here only after join.
    std::thread peer([&] {
        int connection = accept(fd, nullptr, nullptr);
        char buffer[4096];
        // The blank line ends the headers. The body is empty, so nothing remains to be read after
        // it.
        while (raw.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
            // Zero means the client closed the connection and a negative value is an error; both
            // would otherwise loop forever.
            if (got <= 0) break;
            raw.append(buffer, static_cast<size_t>(got));
        }
        const char answer[] = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        // The - 1 leaves out the terminating null of the string literal.
        send(connection, answer, sizeof answer - 1, 0);
        close(connection);
    });
    WebRequest request = WebRequest::Post("http://127.0.0.1:" + std::to_string(port) + "/x", "");
    request.SetRequestHeader("authorization", "");
    request.Send();
    // The outcome is kept and asserted only after join and close. A failing ASSERT returns at
    // once, and destroying a thread that is still joinable ends the whole program.
    const bool done = PumpUntilDone(request);
    peer.join();
    close(fd);
    ASSERT_TRUE(done);
    EXPECT_EQ(request.Result(), WebRequestResult::Success);
    // The line breaks on both sides pin the complete header line, with nothing after the colon.
    EXPECT_NE(raw.find("\r\nauthorization:\r\n"), std::string::npos) << raw;
}

TEST_F(WebRequestTest, SetRequestHeaderReplacesWithoutCase) {
    server->Script("POST", "/h", {200, "{}"});
    // The third argument replaces the default JSON content type, so the next line has a different
    // value to overwrite.
    WebRequest request = WebRequest::Post(Url("h"), "{}", "text/plain");
    EXPECT_TRUE(request.SetRequestHeader("content-type", "application/json"));
    EXPECT_TRUE(request.SetRequestHeader("Authorization", "old"));
    EXPECT_TRUE(request.SetRequestHeader("authorization", "new"));
    request.Send();
    EXPECT_FALSE(request.SetRequestHeader("X-Late", "1"));  // too late once sent
    ASSERT_TRUE(PumpUntilDone(request));
    const auto sent = server->Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(sent[0].Header("authorization"), "new");
    // A lookup by name could hide a duplicate, so the raw list is counted in both spellings.
    int authorizations = 0;
    for (const auto& [name, value] : sent[0].headers)
        authorizations += (name == "authorization" || name == "Authorization");
    EXPECT_EQ(authorizations, 1);
    EXPECT_FALSE(sent[0].HasHeader("X-Late"));
}

TEST_F(WebRequestTest, HeaderThatWouldSplitTheRequestIsRefusedWithoutSendingOrEchoingIt) {
    server->Script("POST", "/api/user/users/home", {200, "{}"});
    WebRequest request = WebRequest::Post(Url("api/user/users/home"), "");
    // The line break in the value would end this header and turn the rest into a header of its
    // own.
    EXPECT_FALSE(request.SetRequestHeader("authorization", "tok-secret\r\nX-Injected: 1"));
    EXPECT_FALSE(request.SetRequestHeader("bad name", "x"));
    // A refused header is remembered: Send ends the request with an error and does not go out
    // without the header, which here would mean a call without its token.
    request.Send();
    EXPECT_TRUE(request.IsDone());  // fails at once, nothing goes on the wire
    EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request.ResponseCode(), 0);
    // The message names the first refused header but must not contain its value, which may be a
    // secret.
    EXPECT_NE(request.Error().find("authorization"), std::string::npos) << request.Error();
    EXPECT_EQ(request.Error().find("tok-secret"), std::string::npos);
    // Gives a transfer that was started by mistake time to reach the server before the count is
    // checked.
    WebRequestPump::PollFor(50ms);
    EXPECT_EQ(server->RequestCount(), 0u);
}

TEST_F(WebRequestTest, ErrorStatusesAreProtocolErrorsWithTheirCodeAndBody) {
    struct Case {
        int status;
        const char* error;
    };
    const Case cases[] = {{400, "HTTP/1.1 400 Bad Request"},
                          {403, "HTTP/1.1 403 Forbidden"},
                          {404, "HTTP/1.1 404 Not Found"},
                          {500, "HTTP/1.1 500 Internal Server Error"},
                          {503, "HTTP/1.1 503 Service Unavailable"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const std::string path = "/status/" + std::to_string(c.status);
        server->Script("POST", path, {c.status, R"({"error":"Token scaduto"})"});
        // Drops the leading slash, because BaseUrl already supplies one.
        WebRequest request = WebRequest::Post(Url(path.substr(1)), "{}");
        request.Send();
        ASSERT_TRUE(PumpUntilDone(request));
        // A ProtocolError means that the server did answer, so code, error line and body are all
        // available, unlike after a ConnectionError.
        EXPECT_EQ(request.Result(), WebRequestResult::ProtocolError);
        EXPECT_EQ(request.ResponseCode(), c.status);
        EXPECT_EQ(request.Error(), c.error);
        EXPECT_EQ(request.Text(), R"({"error":"Token scaduto"})");  // the error body stays readable
    }
    // Below 400 is success, a redirect is followed to its target.
    server->Script("GET", "/old", {302, "", "text/plain", {{"Location", "/new"}}});
    server->Script("GET", "/new", {200, "moved"});
    WebRequest moved = WebRequest::Get(Url("old"));
    moved.Send();
    ASSERT_TRUE(PumpUntilDone(moved));
    EXPECT_EQ(moved.Result(), WebRequestResult::Success);
    EXPECT_EQ(moved.ResponseCode(), 200);
    EXPECT_EQ(moved.Text(), "moved");
    EXPECT_EQ(moved.GetResponseHeader("Location"), "");  // headers are the final answer's
}

TEST_F(WebRequestTest, RefusedConnectionIsAConnectionErrorWithCodeZero) {
    WebRequest request =
        WebRequest::Post("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/api/x", "{}");
    request.Send();
    ASSERT_TRUE(PumpUntilDone(request));
    EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request.ResponseCode(), 0);
    // Only the start of the message is compared, which leaves room for details after it.
    EXPECT_TRUE(request.Error().starts_with("Cannot connect to destination host")) << request.Error();
    EXPECT_EQ(request.Text(), "");
}

TEST_F(WebRequestTest, OnlyWebUrlsAreFetched) {
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "not a url"}) {
        SCOPED_TRACE(url);
        WebRequest request = WebRequest::GetTexture(url);
        request.Send();
        // The check holds whether the URL is rejected in Send or during polling.
        ASSERT_TRUE(PumpUntilDone(request));
        EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError);
        EXPECT_EQ(request.ResponseCode(), 0);
        EXPECT_EQ(request.Text(), "");
    }
}

TEST_F(WebRequestTest, TransferTimeOutIsATransportFailure) {
    WebRequestSettings settings;
    settings.transferTimeout = 300ms;
    giostra::SetWebRequestSettings(settings);
    // The answer is held back for 20 s, far beyond the 300 ms limit, so only the time-out can end
    // this request early.
    server->Script("POST", "/slow", {200, "{}", "application/json", {}, 20s});
    const auto start = std::chrono::steady_clock::now();
    WebRequest request = WebRequest::Post(Url("slow"), "{}");
    request.Send();
    giostra::SetWebRequestSettings(WebRequestSettings{});  // a request keeps the settings it was sent with
    ASSERT_TRUE(PumpUntilDone(request));
    EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request.ResponseCode(), 0);
    EXPECT_TRUE(request.Error().starts_with("Request timeout")) << request.Error();
    // It gave up on its own, long before the server would have answered.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

TEST_F(WebRequestTest, ConnectTimeOutCoversAServerThatNeverCompletesTheHandshake) {
    // A socket that listens but never accepts: TCP connects through the backlog, TLS never starts.
    int port = 0;
    const int fd = RawListener(port);

    WebRequestSettings settings;
    settings.connectTimeout = 300ms;
    // Far above the bound at the end of the test, so finishing in time proves that the connect
    // limit was the one that fired.
    settings.transferTimeout = 60s;
    giostra::SetWebRequestSettings(settings);
    const auto start = std::chrono::steady_clock::now();
    // HTTPS matters here: over plain HTTP the connection would count as made once TCP is up, and
    // the connect limit would no longer apply.
    WebRequest request = WebRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/x");
    request.Send();
    ASSERT_TRUE(PumpUntilDone(request));
    close(fd);
    EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request.ResponseCode(), 0);
    EXPECT_TRUE(request.Error().starts_with("Request timeout")) << request.Error();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);  // the connect limit, not the transfer one
}

TEST_F(WebRequestTest, ManyRequestsInParallel) {
    constexpr std::size_t kCount = 40;
    // No answer leaves the server before every request has arrived: a client that ran its
    // transfers one after another would get 503s here.
    for (std::size_t i = 0; i < kCount; ++i) {
        // i is captured by value because the handler runs later, when the loop variable has moved
        // on.
        server->ScriptHandler("POST", "/api/n/" + std::to_string(i), [this, i](const auto&) {
            // Blocks this answer until all 40 requests have arrived. After 20 s it gives up with a
            // 503, which fails the test and does not hang it.
            if (!server->WaitForRequests(kCount, 20s)) return ScriptedResponse(503, "{}");
            return ScriptedResponse(200, "{\"n\":" + std::to_string(i) + "}");
        });
    }
    std::vector<WebRequest> requests;
    for (std::size_t i = 0; i < kCount; ++i) {
        // Growing the vector moves requests that were already sent, so this also checks that a
        // running transfer survives a move of its handle.
        requests.push_back(
            WebRequest::Post(Url("api/n/" + std::to_string(i)), "{\"i\":" + std::to_string(i) + "}"));
        requests.back().Send();
    }
    // The pump has not been polled since the sends, so none of the transfers can have finished
    // yet.
    EXPECT_EQ(WebRequestPump::ActiveCount(), kCount);
    // Pointers are collected only once the vector has its final size; taken earlier, they would
    // dangle after it grows.
    std::vector<const WebRequest*> pointers;
    for (const auto& r : requests) pointers.push_back(&r);
    ASSERT_TRUE(giostra::test::PumpUntilDone(pointers));
    for (std::size_t i = 0; i < kCount; ++i) {
        EXPECT_EQ(requests[i].Result(), WebRequestResult::Success) << i << " " << requests[i].Error();
        EXPECT_EQ(requests[i].Text(), "{\"n\":" + std::to_string(i) + "}");
    }
    for (const auto& recorded : server->Requests()) {
        // Path and body carry the same number, so bodies swapped between parallel transfers would
        // show here.
        EXPECT_EQ(recorded.body, "{\"i\":" + recorded.path.substr(std::string("/api/n/").size()) + "}");
    }
    EXPECT_EQ(server->RequestCount(), kCount);
}

TEST_F(WebRequestTest, AbortMidFlightEndsTheRequestAndFreesTheTransfer) {
    server->Script("GET", "/hang", {200, "late", "text/plain", {}, 20s});
    server->Script("GET", "/after", {200, "fine", "text/plain"});
    WebRequest request = WebRequest::Get(Url("hang"));
    request.Send();
    while (server->RequestCount() < 1) WebRequestPump::PollFor(10ms);
    // The server has recorded the request by now, so the abort hits a transfer that is waiting for
    // its answer and not one that never started.
    request.Abort();
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request.ResponseCode(), 0);
    EXPECT_EQ(request.Error(), "Request aborted");
    // The transfer is gone as soon as Abort returns, without another poll.
    EXPECT_EQ(WebRequestPump::ActiveCount(), 0u);
    request.Abort();  // twice is harmless
    request.Send();   // and it is never sent again

    // A later request must still work, which shows that the abort left the pump usable.
    WebRequest after = WebRequest::Get(Url("after"));
    after.Send();
    ASSERT_TRUE(PumpUntilDone(after));
    EXPECT_EQ(after.Text(), "fine");
    // Polling for the other request gave the aborted one a chance to change, so its final state is
    // checked again.
    EXPECT_EQ(request.Error(), "Request aborted");
}

TEST_F(WebRequestTest, OwnerDestroyedMidFlightIsSafe) {
    server->Script("GET", "/hang", {200, "late", "text/plain", {}, 20s});
    server->Script("GET", "/after", {200, "fine", "text/plain"});
    {
        // Held through a pointer so that the original object can be destroyed at a chosen moment.
        auto owned = std::make_unique<WebRequest>(WebRequest::Get(Url("hang")));
        owned->Send();
        while (server->RequestCount() < 1) WebRequestPump::PollFor(10ms);
        WebRequest moved = std::move(*owned);  // the transfer follows its handle
        owned.reset();
        // The object that started the transfer no longer exists here, so a pointer still kept to
        // it would be used by this poll.
        WebRequestPump::Poll();
        EXPECT_EQ(WebRequestPump::ActiveCount(), 1u);
        EXPECT_FALSE(moved.IsDone());
        // Assigning over an in-flight request aborts the old transfer too.
        moved = WebRequest::Get(Url("hang"));
        // Zero and not one: the newly assigned request becomes active only when it is sent.
        EXPECT_EQ(WebRequestPump::ActiveCount(), 0u);
        moved.Send();
        while (server->RequestCount() < 2) WebRequestPump::PollFor(10ms);
    }  // destroyed while the server still holds the answer
    EXPECT_EQ(WebRequestPump::ActiveCount(), 0u);
    // Keeps polling after the destruction, because a leftover transfer would now deliver into an
    // object that is gone.
    for (int i = 0; i < 5; ++i) WebRequestPump::PollFor(10ms);
    WebRequest after = WebRequest::Get(Url("after"));
    after.Send();
    ASSERT_TRUE(PumpUntilDone(after));
    EXPECT_EQ(after.Result(), WebRequestResult::Success);
}

TEST_F(WebRequestTest, TextureBytesArriveIntactAndOversizedBodiesAreRefused) {
    // The length is given because the data contains null bytes; without it the string would end
    // after the first 8 bytes. The signature takes 8 bytes, the length field 4 and IHDR 4, which
    // makes 16.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    server->Script("GET", "/logo.png", {200, png, "image/png"});
    WebRequest texture = WebRequest::GetTexture(Url("logo.png"));
    texture.Send();
    ASSERT_TRUE(PumpUntilDone(texture));
    EXPECT_EQ(texture.Result(), WebRequestResult::Success);
    // Comparing the size first catches a body that was cut at a null byte.
    ASSERT_EQ(texture.Bytes().size(), png.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(texture.Bytes().data()), texture.Bytes().size()),
              png);
    EXPECT_EQ(server->Requests()[0].Header("Accept"), "image/*");

    WebRequestSettings settings;
    // The limit of 1000 bytes is well below the 5000 that the server sends.
    settings.maxResponseBytes = 1000;
    giostra::SetWebRequestSettings(settings);
    server->Script("GET", "/big.png", {200, std::string(5000, 'x'), "image/png"});
    WebRequest big = WebRequest::GetTexture(Url("big.png"));
    big.Send();
    ASSERT_TRUE(PumpUntilDone(big));
    EXPECT_EQ(big.Result(), WebRequestResult::DataProcessingError);
    // The status stays 200 because the headers arrived before the body grew too large. The result
    // is therefore what tells a caller to ignore this answer, and the part already received is
    // dropped.
    EXPECT_EQ(big.ResponseCode(), 200);
    EXPECT_TRUE(big.Text().empty());
}

// ---- HTTPS ----

namespace {
class WebRequestHttpsTest : public testing::Test {
protected:
    // The certificates are made once for the whole suite, since the tests only read them. They
    // must exist before the first StartHttps.
    static void SetUpTestSuite() {
        directory = giostra::test::MakeTemporaryDirectory("giostra-net-tls");
        trusted = giostra::test::MakeSelfSignedCertificate(directory, "server");
        stranger = giostra::test::MakeSelfSignedCertificate(directory, "stranger");
        wrongName =
            giostra::test::MakeSelfSignedCertificate(directory, "wrong-name", "DNS:backend.example.invalid");
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(directory); }
    void TearDown() override {
        giostra::SetWebRequestSettings(WebRequestSettings{});
        EXPECT_EQ(WebRequestPump::ActiveCount(), 0u);
    }
    // Starts from fresh settings, so apart from the CA file everything is back at its default.
    static void TrustOnly(const std::string& caFile) {
        WebRequestSettings settings;
        settings.caFile = caFile;
        giostra::SetWebRequestSettings(settings);
    }

    // Static because SetUpTestSuite runs without a test object, and inline so that no definition
    // outside the class is needed.
    static inline std::string directory;
    static inline giostra::test::TestCertificate trusted, stranger, wrongName;
};
}  // namespace

TEST_F(WebRequestHttpsTest, VerifiesTheServerAgainstTheConfiguredCa) {
    auto server = ScriptedServer::StartHttps(trusted.certFile, trusted.keyFile);
    server->Script("POST", "/api/user/users/auth", {200, R"({"auth":{}})"});
    // A self-signed certificate is its own issuer, so naming it as the CA is enough for the server
    // to verify.
    TrustOnly(trusted.certFile);
    WebRequest request = WebRequest::Post(server->BaseUrl() + "api/user/users/auth", R"({"token":"t"})");
    request.Send();
    ASSERT_TRUE(PumpUntilDone(request));
    EXPECT_EQ(request.Result(), WebRequestResult::Success) << request.Error();
    EXPECT_EQ(request.Text(), R"({"auth":{}})");
    ASSERT_EQ(server->RequestCount(), 1u);
    EXPECT_EQ(server->Requests()[0].body, R"({"token":"t"})");
}

TEST_F(WebRequestHttpsTest, UntrustedOrMisnamedServersAreRefusedBeforeAnythingIsSent) {
    struct Case {
        const char* what;
        const giostra::test::TestCertificate* serverCertificate;
        std::string caFile;
    };
    // The first two cases fail on the issuer. In the third the issuer is accepted and only the
    // name is wrong, so it fails only if the host name is checked separately.
    const Case cases[] = {
        {"self-signed, system store only", &trusted, ""},
        {"signed by a CA we do not trust", &trusted, stranger.certFile},
        {"trusted CA, name not 127.0.0.1", &wrongName, wrongName.certFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new server for each case keeps the request count below at zero for a reason of its
        // own.
        auto server = ScriptedServer::StartHttps(c.serverCertificate->certFile, c.serverCertificate->keyFile);
        server->Script("POST", "/api/user/users/refresh", {200, "{}"});
        TrustOnly(c.caFile);
        WebRequest request =
            WebRequest::Post(server->BaseUrl() + "api/user/users/refresh", R"({"refreshToken":"r"})");
        request.Send();
        ASSERT_TRUE(PumpUntilDone(request));
        EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError);
        EXPECT_EQ(request.ResponseCode(), 0);
        EXPECT_TRUE(request.Error().starts_with("Unable to complete SSL connection")) << request.Error();
        // The handshake has to fail before the request is written, so the refresh token in the
        // body never reaches the server.
        EXPECT_EQ(server->RequestCount(), 0u);
    }
}

TEST_F(WebRequestHttpsTest, ASecureRequestNeverFollowsARedirectToPlainHttp) {
    auto plain = ScriptedServer::StartHttp();
    plain->Script("POST", "/api/game/games/roll", {200, "{}"});
    auto secure = ScriptedServer::StartHttps(trusted.certFile, trusted.keyFile);
    // A 307 keeps the method and the body, so following it would repeat the POST, token included,
    // over plain HTTP.
    secure->Script("POST", "/api/game/games/roll",
                   {307, "", "text/plain", {{"Location", plain->BaseUrl() + "api/game/games/roll"}}});
    TrustOnly(trusted.certFile);
    WebRequest request = WebRequest::Post(secure->BaseUrl() + "api/game/games/roll", R"({"mondoId":1})");
    request.SetRequestHeader("authorization", "secret-jwt");
    request.Send();
    ASSERT_TRUE(PumpUntilDone(request));
    EXPECT_EQ(request.Result(), WebRequestResult::ConnectionError);
    // The 307 did arrive, but it is not reported as the answer: a refused redirect looks like a
    // request that got no response.
    EXPECT_EQ(request.ResponseCode(), 0);
    EXPECT_EQ(plain->RequestCount(), 0u);  // neither the body nor the token went out in clear
}
