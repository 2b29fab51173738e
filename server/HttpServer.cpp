#include "server/HttpServer.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstring>
#include <csignal>
#include <cstdio>
#include <list>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "server/Asio.h"
#include "server/RateLimiter.h"
#include "server/api/Routes.h"
#include "server/console/Api.h"
#include "server/console/Metrics.h"

namespace giostra::server {

namespace {

using tcp = asio::ip::tcp;
using asio::awaitable;
using asio::use_awaitable;
using Request = http::request<http::string_body>;
using api::Reply;

Reply RefusalReply(core::Fault fault) {
    return api::ReplyFor(core::DomainError{fault});
}

constexpr size_t kBodyLimit = 64 * 1024;
// Writes that can wait for one group commit together (one thread each while they wait).
constexpr size_t kBatchWaiters = 256;
constexpr size_t kHeaderLimit = 8 * 1024;

// Runs f on the database pool and resumes the calling coroutine on its own executor with the
// result, so a network thread never blocks on the database.
template <class R, class F>
awaitable<R> OnPool(asio::thread_pool& pool, F f) {
    co_return co_await asio::async_initiate<const asio::use_awaitable_t<>, void(R)>(
        [&pool, f = std::move(f)](auto handler) mutable {
            asio::post(pool, [f = std::move(f), handler = std::move(handler)]() mutable {
                R result = f();
                auto ex = asio::get_associated_executor(handler);
                asio::post(ex, [handler = std::move(handler), result = std::move(result)]() mutable {
                    std::move(handler)(std::move(result));
                });
            });
        },
        use_awaitable);
}

// What a live connection offers to the drain: whether it waits idle for a request, and a way
// to close it from outside.
struct SessionRef {
    std::atomic<bool> idle{false};
    std::function<void()> close;
};

}  // namespace

bool ParseListen(const std::string& text, std::string* host, unsigned short* port) {
    size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string h = text.substr(0, colon), p = text.substr(colon + 1);
    if (h.size() > 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    if (p.empty() || p.size() > 5 || p.find_first_not_of("0123456789") != std::string::npos) return false;
    unsigned long v = std::stoul(p);
    if (v > 65535) return false;
    boost::system::error_code ec;
    asio::ip::make_address(h, ec);
    if (ec && h != "localhost") return false;
    *host = h == "localhost" ? "127.0.0.1" : h;
    *port = static_cast<unsigned short>(v);
    return true;
}

struct HttpServer::Impl {
    core::Core& core;
    ListenOptions options;
    int timeoutMs;
    asio::io_context ioc{1};  // accepting, signals and the drain
    // One event loop per network thread, each connection on one of them: no strands, no
    // hand-offs between threads, as nginx runs one loop per worker.
    std::vector<std::unique_ptr<asio::io_context>> loops;
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> loopGuards;
    size_t nextLoop = 0;
    asio::thread_pool dbPool;
    // Where writes wait for their group commit on SQLite: a write mostly waits, and the more
    // of them wait together the more one commit carries, so they do not take the database
    // workers that reads need. Null when every write works on its own connection (PostgreSQL).
    std::unique_ptr<asio::thread_pool> writePool;
    asio::ssl::context tls{asio::ssl::context::tls_server};
    tcp::acceptor acceptor{ioc};
    asio::signal_set signals{ioc, SIGTERM, SIGINT};
    RateLimiter limiter;
    std::atomic<bool> draining{false};
    std::atomic<int> sessions{0};
    std::mutex sessionsMutex;
    std::list<std::weak_ptr<SessionRef>> live;
    console::Api consoleApi{core};
    // What an operator watches: requests by route and status, latencies, and a few readings.
    console::Metrics metrics;
    console::AccessLog accessLog{2};
    std::vector<int> gameRouteIds;  // by index in api::Routes()
    std::unordered_map<std::string, int> consoleRouteIds;
    int unknownRoute = 0, metricsRoute = 0;
    // Counted by the home call and the ranking on every core: each thread on its own line.
    console::SpreadCounter homeFromMemory, homeFromDb, rankingFromMemory, rankingFromDb;
    const api::Route* homeRoute = nullptr;
    const api::Route* rankingRoute = nullptr;
    std::atomic<int64_t> dbInFlight{0};

    void AddMetrics() {
        unknownRoute = metrics.AddRoute("-");
        metricsRoute = metrics.AddRoute("GET metrics");
        for (const api::Route& r : api::Routes()) {
            if (r.path == "user/users/home") homeRoute = &r;
            if (r.path == "game/games/getUsersRanking") rankingRoute = &r;
        }
        for (const api::Route& r : api::Routes())
            gameRouteIds.push_back(metrics.AddRoute(std::string(r.method == api::Method::get ? "GET " : "POST ") +
                                                    std::string(r.path)));
        for (const std::string& name : console::RouteNames()) consoleRouteIds[name] = metrics.AddRoute(name);
        metrics.AddReading("giostra_db_requests_in_flight", "Requests running on or waiting for a database worker.",
                           "gauge", [this] { return static_cast<double>(dbInFlight.load()); });
        metrics.AddReading("giostra_db_workers", "Database worker threads (one connection each).", "gauge",
                           [this] { return static_cast<double>(core.GetSettings().dbThreads); });
        metrics.AddReading("giostra_home_cache_hits_total", "Home calls answered from memory.", "counter",
                           [this] { return static_cast<double>(homeFromMemory.Read()); });
        metrics.AddReading("giostra_home_cache_misses_total", "Home calls that read the database.", "counter",
                           [this] { return static_cast<double>(homeFromDb.Read()); });
        metrics.AddReading("giostra_ranking_cache_hits_total", "Personal rankings answered from memory.", "counter",
                           [this] { return static_cast<double>(rankingFromMemory.Read()); });
        metrics.AddReading("giostra_ranking_cache_misses_total", "Personal rankings that read the database.",
                           "counter", [this] { return static_cast<double>(rankingFromDb.Read()); });
        metrics.AddReading("giostra_rank_index_players", "Players in the current season's rank index.", "gauge",
                           [this] {
                               return static_cast<double>(
                                   core.GetRanks().Of(core.GetContent()->seasonId).Size());
                           });
    }

    Impl(core::Core& s, ListenOptions o)
        : core(s),
          options(std::move(o)),
          timeoutMs(s.GetSettings().ioTimeoutMs),
          dbPool(static_cast<size_t>(s.GetSettings().dbThreads)),
          limiter(s.GetSettings().authRatePerMinute) {
        if (s.BatchesWrites()) writePool = std::make_unique<asio::thread_pool>(kBatchWaiters);
        AddMetrics();
        for (int i = 0; i < std::max(1, s.GetSettings().threads); ++i) {
            loops.push_back(std::make_unique<asio::io_context>(1));
            loopGuards.push_back(asio::make_work_guard(*loops.back()));
        }
    }

    std::chrono::milliseconds Timeout() const { return std::chrono::milliseconds(timeoutMs); }

    static api::Method MethodOf(http::verb verb) {
        if (verb == http::verb::get) return api::Method::get;
        if (verb == http::verb::post) return api::Method::post;
        return api::Method::other;
    }

    // Answers a request through the route table; a home answer from memory is written straight
    // into wire (after ResetWire), which *inWire tells.
    awaitable<Reply> Handle(const Request& req, const std::string& ip, std::string& wire, bool* inWire, int* routeId) {
        auto rawTarget = req.target();
        std::string_view target(rawTarget.data(), rawTarget.size());
        if (target.substr(0, target.find('?')) == "/metrics") {
            *routeId = metricsRoute;
            if (req.method() != http::verb::get) co_return RefusalReply(core::Fault::wrongMethod);
            co_return Reply{200, metrics.Render(), "text/plain; version=0.0.4; charset=utf-8", {}};
        }
        if (console::IsConsoleTarget(target)) {
            ++dbInFlight;
            Reply r = co_await OnPool<Reply>(dbPool, [&] { return ConsoleReply(req, ip, routeId); });
            --dbInFlight;
            co_return r;
        }
        api::RouteMatch match = api::FindRoute(MethodOf(req.method()), target);
        if (!match.route) co_return api::ReplyFor(match.refusal);
        const api::Route& route = *match.route;
        *routeId = gameRouteIds[static_cast<size_t>(match.route - api::Routes().data())];
        if (route.rateLimited && !limiter.Allow(ip)) co_return api::ReplyFor(core::DomainError{core::Fault::rateLimited});
        core::Caller caller;
        if (route.needsCaller) {
            auto header = req[http::field::authorization];
            auto c = core.GetTokens().Verify(std::string_view(header.data(), header.size()));
            if (!c) co_return api::ReplyFor(core::DomainError{core::Fault::badToken});
            caller = std::move(*c);
        }
        nlohmann::json body;  // null for an empty body
        if (!req.body().empty()) {
            body = nlohmann::json::parse(req.body(), nullptr, false);
            if (body.is_discarded() || !body.is_object()) co_return api::ReplyFor(core::DomainError{core::Fault::badBody});
        }
        if (route.fromMemory) {
            ResetWire(wire);
            const bool answered = route.fromMemory(core, caller, body, wire);
            if (&route == homeRoute) (answered ? homeFromMemory : homeFromDb).Add();
            if (&route == rankingRoute) (answered ? rankingFromMemory : rankingFromDb).Add();
            if (answered) {
                *inWire = true;
                co_return Reply{};
            }
        }
        api::Call call{caller, body, match.pathId};
        asio::thread_pool& pool = route.writes && writePool ? *writePool : dbPool;
        ++dbInFlight;
        Reply r = co_await OnPool<Reply>(pool, [&] { return api::Answer(core, route, call); });
        --dbInFlight;
        co_return r;
    }

    // The operator console's requests go to its own route table (server/console/Api.h).
    Reply ConsoleReply(const Request& req, const std::string& ip, int* routeId) {
        auto view = [](beast::string_view v) { return std::string_view(v.data(), v.size()); };
        console::HttpAnswer a = consoleApi.Answer({view(req.method_string()), view(req.target()),
                                                  view(req[http::field::cookie]), view(req["x-csrf-token"]),
                                                  view(req[http::field::content_type]), req.body(), ip});
        auto id = consoleRouteIds.find(a.route);
        if (id != consoleRouteIds.end()) *routeId = id->second;
        return Reply{a.status, std::move(a.body), std::move(a.contentType), std::move(a.headers)};
    }

    // Counts an answered request and writes its access log line (never a token, a cookie, a
    // query string or a body).
    void Observe(const Request& req, int routeId, int status, std::chrono::steady_clock::time_point started,
                 const std::string& ip) {
        auto now = std::chrono::steady_clock::now();
        double seconds = std::chrono::duration<double>(now - started).count();
        metrics.Observe(routeId, status, seconds);
        console::AccessEntry e;
        e.unixMillis = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
        auto id = req["x-request-id"];
        e.requestId = console::RequestIdFrom(std::string(id.data(), id.size()));
        auto method = req.method_string();
        e.method.assign(method.data(), method.size());
        e.route = metrics.RouteName(routeId);
        e.status = status;
        e.latencyMs = seconds * 1000;
        e.client = ip;
        accessLog.Write(e);
    }

    // The answer goes out as one buffer: the body is written after kHeadroom bytes and the
    // header is put right before it, so nothing is copied or allocated per answer.
    static constexpr size_t kHeadroom = 512;

    static void ResetWire(std::string& wire) { wire.assign(kHeadroom, ' '); }

    template <class Stream>
    awaitable<bool> Send(Stream& stream, std::string& wire, const Reply& reply, bool bodyInWire,
                         unsigned version, bool keepAlive) {
        if (!bodyInWire) {
            ResetWire(wire);
            wire += reply.body;
        }
        char head[kHeadroom];
        size_t n = 0;
        auto put = [&](std::string_view text) {
            std::memcpy(head + n, text.data(), text.size());
            n += text.size();
        };
        char number[24];
        put(version == 10 ? "HTTP/1.0 " : "HTTP/1.1 ");
        put(std::string_view(number,
                             std::to_chars(number, number + sizeof number, reply.status).ptr - number));
        put(" ");
        auto reason = http::obsolete_reason(static_cast<http::status>(reply.status));
        put(std::string_view(reason.data(), std::min<size_t>(reason.size(), 64)));
        put("\r\nServer: giostra-server\r\nContent-Type: ");
        put(reply.contentType.empty() ? "application/json; charset=utf-8" : reply.contentType);
        put("\r\nCache-Control: no-store\r\n");
        if (reply.status == 405) put("Allow: POST, GET\r\n");
        if (reply.status == 429 && reply.headers.empty()) put("Retry-After: 60\r\n");
        // HTTP/1.1 keeps the connection unless told; HTTP/1.0 closes it unless told.
        if (version == 10 && keepAlive) put("Connection: keep-alive\r\n");
        if (version != 10 && !keepAlive) put("Connection: close\r\n");
        size_t body = wire.size() - kHeadroom;
        if (!reply.headers.empty()) {
            // The console's answers carry more header lines than the headroom holds.
            std::string out(head, n);
            for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
            out += "Content-Length: " + std::to_string(body) + "\r\n\r\n";
            out.append(wire, kHeadroom, body);
            boost::system::error_code ec;
            beast::get_lowest_layer(stream).expires_after(Timeout());
            co_await asio::async_write(stream, asio::buffer(out), asio::redirect_error(use_awaitable, ec));
            co_return !ec;
        }
        put("Content-Length: ");
        put(std::string_view(number, std::to_chars(number, number + sizeof number, body).ptr - number));
        put("\r\n\r\n");
        std::memcpy(wire.data() + kHeadroom - n, head, n);
        boost::system::error_code ec;
        beast::get_lowest_layer(stream).expires_after(Timeout());
        co_await asio::async_write(stream, asio::buffer(wire.data() + kHeadroom - n, n + body),
                                   asio::redirect_error(use_awaitable, ec));
        co_return !ec;
    }

    // After refusing a request without reading its body, read and drop what the client is
    // still sending for a moment: closing with unread data would reset the connection and
    // could destroy the refusal before the client reads it.
    // g++ 12, where it inlines the end of this coroutine, takes its frame (made by Asio's own
    // operator new of awaitable frames) for one from the global new and warns that the delete
    // does not match (-Wmismatched-new-delete); Asio pairs the two itself, so the warning is false.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
    template <class Stream>
    awaitable<void> Linger(Stream& stream) {
        boost::system::error_code ec;
        char sink[16384];
        size_t total = 0;
        beast::get_lowest_layer(stream).expires_after(std::chrono::milliseconds(std::min(timeoutMs, 1000)));
        while (!ec && total < (4u << 20)) {
            total += co_await stream.async_read_some(asio::buffer(sink), asio::redirect_error(use_awaitable, ec));
        }
    }
#pragma GCC diagnostic pop

    template <class Stream>
    awaitable<void> Serve(Stream& stream, std::shared_ptr<SessionRef> ref, std::string ip) {
        beast::flat_buffer buffer;
        std::string wire;
        for (;;) {
            http::request_parser<http::string_body> parser;
            parser.header_limit(kHeaderLimit);
            // The largest body any route takes; each route's own limit is set once its target is known.
            parser.body_limit(console::kUploadBodyLimit);
            boost::system::error_code ec;
            ref->idle = true;
            if (draining) break;
            // One deadline for the whole header: a client trickling bytes is cut all the same.
            beast::get_lowest_layer(stream).expires_after(Timeout());
            co_await http::async_read_header(stream, buffer, parser, asio::redirect_error(use_awaitable, ec));
            ref->idle = false;
            if (ec == http::error::header_limit) {
                co_await Send(stream, wire, RefusalReply(core::Fault::headerTooLarge), false, 11, false);
                co_await Linger(stream);
                break;
            }
            // Beast refuses a declared length over the limit while parsing the header, so the
            // body is never read.
            if (ec == http::error::body_limit) {
                co_await Send(stream, wire, RefusalReply(core::Fault::bodyTooLarge), false,
                              parser.get().version(), false);
                co_await Linger(stream);
                break;
            }
            // Framing a server must refuse with a 400 (RFC 9112 §5.1, §6.3): a Content-Length that
            // is not one non-negative 64-bit number, or a header name with a space before its colon.
            // Other malformed requests are closed without an answer, as the RFC allows.
            if (ec == http::error::bad_content_length || ec == http::error::bad_field) {
                co_await Send(stream, wire, RefusalReply(core::Fault::badFraming), false, 11, false);
                co_await Linger(stream);
                break;
            }
            if (ec) break;
            Request& req = parser.get();
            unsigned version = req.version();
            const auto started = std::chrono::steady_clock::now();
            const size_t bodyLimit =
                console::IsUploadTarget(std::string_view(req.target().data(), req.target().size())) ? console::kUploadBodyLimit
                                                                                                   : kBodyLimit;
            parser.body_limit(bodyLimit);
            if (parser.content_length() && *parser.content_length() > bodyLimit) {
                co_await Send(stream, wire, RefusalReply(core::Fault::bodyTooLarge), false, version,
                              false);
                Observe(req, unknownRoute, 413, started, ip);
                co_await Linger(stream);
                break;
            }
            if (!parser.is_done()) {
                if (beast::iequals(req[http::field::expect], "100-continue")) {
                    http::response<http::empty_body> cont{http::status::continue_, version};
                    beast::get_lowest_layer(stream).expires_after(Timeout());
                    co_await http::async_write(stream, cont, asio::redirect_error(use_awaitable, ec));
                    if (ec) break;
                }
                beast::get_lowest_layer(stream).expires_after(Timeout());
                co_await http::async_read(stream, buffer, parser, asio::redirect_error(use_awaitable, ec));
                if (ec == http::error::body_limit) {
                    co_await Send(stream, wire, RefusalReply(core::Fault::bodyTooLarge), false, version,
                                  false);
                    Observe(parser.get(), unknownRoute, 413, started, ip);
                    co_await Linger(stream);
                    break;
                }
                if (ec) break;
            }
            Reply reply;
            bool inWire = false;
            int routeId = unknownRoute;
            try {
                reply = co_await Handle(parser.get(), ip, wire, &inWire, &routeId);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "giostra-server: errore interno: %s\n", e.what());
                reply = RefusalReply(core::Fault::internal);
                inWire = false;
            }
            bool keepAlive = parser.get().keep_alive() && !draining;
            bool sent = co_await Send(stream, wire, reply, inWire, version, keepAlive);
            Observe(parser.get(), routeId, inWire ? 200 : reply.status, started, ip);
            if (!sent || !keepAlive) break;
        }
    }

    awaitable<void> Session(tcp::socket socket) {
        ++sessions;
        struct Done {
            std::atomic<int>& n;
            ~Done() { --n; }
        } done{sessions};
        boost::system::error_code ec;
        std::string ip = socket.remote_endpoint(ec).address().to_string();
        auto ref = std::make_shared<SessionRef>();
        auto executor = socket.get_executor();
        try {
            if (options.plainHttp) {
                auto stream = std::make_shared<beast::tcp_stream>(std::move(socket));
                ref->close = [executor, w = std::weak_ptr(stream)] {
                    asio::post(executor, [w] {
                        if (auto s = w.lock()) s->socket().close();
                    });
                };
                Register(ref);
                co_await Serve(*stream, ref, ip);
                stream->socket().shutdown(tcp::socket::shutdown_send, ec);
            } else {
                auto stream = std::make_shared<beast::ssl_stream<beast::tcp_stream>>(std::move(socket), tls);
                ref->close = [executor, w = std::weak_ptr(stream)] {
                    asio::post(executor, [w] {
                        if (auto s = w.lock()) beast::get_lowest_layer(*s).socket().close();
                    });
                };
                Register(ref);
                beast::get_lowest_layer(*stream).expires_after(Timeout());
                co_await stream->async_handshake(asio::ssl::stream_base::server,
                                                 asio::redirect_error(use_awaitable, ec));
                if (!ec) {
                    co_await Serve(*stream, ref, ip);
                    beast::get_lowest_layer(*stream).expires_after(std::chrono::seconds(1));
                    co_await stream->async_shutdown(asio::redirect_error(use_awaitable, ec));
                }
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "giostra-server: connessione chiusa per errore: %s\n", e.what());
        }
    }

    void Register(const std::shared_ptr<SessionRef>& ref) {
        std::lock_guard lock(sessionsMutex);
        if (live.size() > 256) live.remove_if([](auto& w) { return w.expired(); });
        live.push_back(ref);
    }

    awaitable<void> Accept() {
        for (;;) {
            boost::system::error_code ec;
            asio::io_context& loop = *loops[nextLoop++ % loops.size()];
            tcp::socket socket = co_await acceptor.async_accept(loop,
                                                                asio::redirect_error(use_awaitable, ec));
            if (ec) {
                if (!acceptor.is_open() || draining) co_return;
                // Out of descriptors and the like: pause instead of spinning.
                asio::steady_timer t(ioc, std::chrono::milliseconds(50));
                co_await t.async_wait(asio::redirect_error(use_awaitable, ec));
                continue;
            }
            // An answer goes out as one write: waiting to coalesce it with more (Nagle) only
            // delays the end of an answer longer than one segment behind the client's ACK.
            socket.set_option(tcp::no_delay(true), ec);
            auto ex = socket.get_executor();
            asio::co_spawn(ex, Session(std::move(socket)), asio::detached);
        }
    }

    void Drain() {
        if (draining.exchange(true)) return;
        asio::post(ioc, [this] {
            boost::system::error_code ec;
            acceptor.close(ec);
            signals.cancel(ec);
        });
        {
            std::lock_guard lock(sessionsMutex);
            for (auto& w : live)
                if (auto s = w.lock())
                    if (s->idle && s->close) s->close();
        }
        asio::co_spawn(ioc, WaitDrained(), asio::detached);
    }

    awaitable<void> WaitDrained() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(core.GetSettings().drainTimeoutMs);
        asio::steady_timer t(ioc);
        while (sessions > 0 && std::chrono::steady_clock::now() < deadline) {
            // Connections that finished a request since the drain began are idle now.
            {
                std::lock_guard lock(sessionsMutex);
                for (auto& w : live)
                    if (auto s = w.lock())
                        if (s->idle && s->close) s->close();
            }
            t.expires_after(std::chrono::milliseconds(20));
            boost::system::error_code ec;
            co_await t.async_wait(asio::redirect_error(use_awaitable, ec));
        }
        StopLoops();
    }

    void StopLoops() {
        for (auto& g : loopGuards) g.reset();
        for (auto& l : loops) l->stop();
        ioc.stop();
    }
};

HttpServer::HttpServer(core::Core& core, ListenOptions options)
    : impl_(std::make_unique<Impl>(core, std::move(options))) {}

HttpServer::~HttpServer() {
    Impl& s = *impl_;
    s.StopLoops();
    s.dbPool.join();
    if (s.writePool) s.writePool->join();
    // A stop can leave the accept still queued on the accepting loop, holding a socket made for a
    // connection loop; the loops go before the accepting context when the members are destroyed,
    // so end it now (a closed acceptor ends it at once) while every loop still exists. Then drop
    // the loops' unfinished sessions while the counters and lists their clean-up touches are alive.
    boost::system::error_code ec;
    s.acceptor.close(ec);
    s.signals.cancel(ec);
    s.ioc.restart();
    s.ioc.poll();
    s.loopGuards.clear();
    s.loops.clear();
}

bool HttpServer::Open(std::string* error) {
    Impl& s = *impl_;
    boost::system::error_code ec;
    if (!s.options.plainHttp) {
        s.tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                          asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                          asio::ssl::context::no_tlsv1_1 | asio::ssl::context::single_dh_use);
        s.tls.use_certificate_chain_file(s.options.certPath, ec);
        if (!ec) s.tls.use_private_key_file(s.options.keyPath, asio::ssl::context::pem, ec);
        if (ec) {
            *error = "certificato TLS non valido (" + s.options.certPath + "): " + ec.message();
            return false;
        }
    }
    auto address = asio::ip::make_address(s.options.host, ec);
    if (ec) {
        *error = "indirizzo non valido: " + s.options.host;
        return false;
    }
    tcp::endpoint endpoint(address, s.options.port);
    s.acceptor.open(endpoint.protocol(), ec);
    if (!ec) s.acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) s.acceptor.bind(endpoint, ec);
    if (!ec) s.acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        *error = "impossibile ascoltare su " + s.options.host + ":" + std::to_string(s.options.port) + ": " +
                 (ec == asio::error::address_in_use ? std::string("porta già in uso") : ec.message());
        return false;
    }
    return true;
}

unsigned short HttpServer::Port() const { return impl_->acceptor.local_endpoint().port(); }

void HttpServer::Shutdown() { impl_->Drain(); }

void HttpServer::Run() {
    Impl& s = *impl_;
    s.signals.async_wait([this](const boost::system::error_code& ec, int) {
        if (!ec) impl_->Drain();
    });
    asio::co_spawn(s.ioc, s.Accept(), asio::detached);
    std::vector<std::thread> threads;
    for (auto& loop : s.loops) threads.emplace_back([&l = *loop] { l.run(); });
    s.ioc.run();
    for (auto& t : threads) t.join();
    s.dbPool.join();
    if (s.writePool) s.writePool->join();
}

}  // namespace giostra::server
