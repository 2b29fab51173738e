// The scripted server is what the backend client's wire tests stand on: its sequences, defaults
// and records must be exactly as documented.
#include <gtest/gtest.h>

#include "engine/net/WebRequest.h"
#include "tests/support/net/ScriptedServer.h"

using giostra::WebRequest;
using giostra::WebRequestPump;
using giostra::test::ScriptedResponse;
using giostra::test::ScriptedServer;
using namespace std::chrono_literals;

namespace {
// Sends the request and drives the pump on this thread until it is done, so the tests can read the
// answer from the returned object.
WebRequest Fetch(WebRequest request) {
    request.Send();
    giostra::test::PumpUntilDone({&request});
    return request;
}
}  // namespace

TEST(ScriptedServer, SequencesRepeatTheirLastAnswerAndUnscriptedPathsAre404) {
    auto server = ScriptedServer::StartHttp();
    // Two answers serve three POSTs: 403, then 200, then the 200 again, as the last one repeats.
    server->ScriptSequence("POST", "/api/game/utilities/getCountCredits",
                           {ScriptedResponse(403, ""), ScriptedResponse(200, R"({"credits":"5"})")});
    const std::string url = server->BaseUrl() + "api/game/utilities/getCountCredits";
    EXPECT_EQ(Fetch(WebRequest::Post(url, "{}")).ResponseCode(), 403);
    EXPECT_EQ(Fetch(WebRequest::Post(url, "{}")).Text(), R"({"credits":"5"})");
    EXPECT_EQ(Fetch(WebRequest::Post(url, "{}")).ResponseCode(), 200);
    // The method is part of the script's key.
    WebRequest get = Fetch(WebRequest::Get(url));
    EXPECT_EQ(get.ResponseCode(), 404);
    EXPECT_EQ(get.Text(), R"({"error":"not scripted"})");
    // Unscripted requests are recorded too: three POSTs and the GET that got 404 make four.
    EXPECT_EQ(server->RequestsTo("/api/game/utilities/getCountCredits").size(), 4u);
}

TEST(ScriptedServer, RecordsPathQueryHeadersAndBodyAndForgetsOnReset) {
    auto server = ScriptedServer::StartHttp();
    server->Script("POST", "/a", ScriptedResponse(201, "ok", "text/plain", {{"X-Reply", "1"}}));
    WebRequest request = WebRequest::Post(server->BaseUrl() + "a?x=1&y=2", "corpo", "text/plain");
    request.SetRequestHeader("X-Sent", "valore");
    request = Fetch(std::move(request));
    EXPECT_EQ(request.ResponseCode(), 201);
    EXPECT_EQ(request.GetResponseHeader("X-Reply"), "1");
    const auto recorded = server->Requests();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].method, "POST");
    EXPECT_EQ(recorded[0].path, "/a");
    EXPECT_EQ(recorded[0].query, "x=1&y=2");
    EXPECT_EQ(recorded[0].body, "corpo");
    EXPECT_EQ(recorded[0].Header("x-sent"), "valore");
    // The client never sent this name, so the record must not hold it.
    EXPECT_FALSE(recorded[0].HasHeader("REMOTE_ADDR"));

    // Reset drops the script as well as the record, so the same path now answers 404, and that one
    // request is all the waits below can find.
    server->Reset();
    EXPECT_EQ(server->RequestCount(), 0u);
    EXPECT_EQ(Fetch(WebRequest::Post(server->BaseUrl() + "a", "")).ResponseCode(), 404);
    EXPECT_TRUE(server->WaitForRequests(1, 1s));
    EXPECT_FALSE(server->WaitForRequests(2, 10ms));
}

TEST(ScriptedServer, StoppingCutsDelayedAnswersShort) {
    auto server = ScriptedServer::StartHttp();
    server->Script("GET", "/slow", ScriptedResponse(200, "", "text/plain", {}, 60s));
    WebRequest request = WebRequest::Get(server->BaseUrl() + "slow");
    // Send only starts the request. The loop below keeps the client running until the server has
    // recorded it, so that Stop meets an answer still in its 60-second delay and not an idle
    // server.
    request.Send();
    while (server->RequestCount() == 0) WebRequestPump::PollFor(10ms);
    const auto start = std::chrono::steady_clock::now();
    server->Stop();
    // Half the scripted delay leaves plenty of room for a slow machine and still fails if Stop
    // waits the delay out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);  // not the scripted minute
    request.Abort();
}
