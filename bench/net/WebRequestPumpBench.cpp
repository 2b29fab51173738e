// What the pump costs the frame loop: Poll() runs once per frame whether or not anything is in
// flight, and while requests wait on a slow backend. Also one loopback round trip for scale.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/net/WebRequest.h"
#include "tests/support/net/ScriptedServer.h"

using giostra::WebRequest;
using giostra::WebRequestPump;
using giostra::test::ScriptedResponse;
using giostra::test::ScriptedServer;
using namespace std::chrono_literals;

static void BM_PollIdle(benchmark::State& state) {
    for (auto _ : state) WebRequestPump::Poll();
}
BENCHMARK(BM_PollIdle);

// N requests parked in the server (it holds its answers; it has 64 workers), polled as a frame would.
static void BM_PollWithParkedRequests(benchmark::State& state) {
    auto server = ScriptedServer::StartHttp();
    server->Script("POST", "/park", ScriptedResponse(200, "{}", "application/json", {}, 600s));
    std::vector<WebRequest> requests;
    for (int i = 0; i < state.range(0); ++i) {
        requests.push_back(WebRequest::Post(server->BaseUrl() + "park", R"({"mondoId":7})"));
        requests.back().Send();
    }
    while (server->RequestCount() < requests.size()) WebRequestPump::PollFor(10ms);
    for (auto _ : state) WebRequestPump::Poll();
    requests.clear();  // aborts them
    server->Stop();
}
BENCHMARK(BM_PollWithParkedRequests)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

static void BM_RoundTripSmallPost(benchmark::State& state) {
    auto server = ScriptedServer::StartHttp();
    server->Script("POST", "/api/game/games/roll",
                   ScriptedResponse(200, R"({"userPlayed":{"id":1,"gameId":6}})"));
    const std::string url = server->BaseUrl() + "api/game/games/roll";
    for (auto _ : state) {
        WebRequest request = WebRequest::Post(url, R"({"mondoId":7})");
        request.SetRequestHeader("authorization", "bench-token");
        request.Send();
        while (!request.IsDone()) WebRequestPump::PollFor(5ms);
        if (request.ResponseCode() != 200) state.SkipWithError("round trip failed");
    }
}
BENCHMARK(BM_RoundTripSmallPost)->Unit(benchmark::kMicrosecond);
