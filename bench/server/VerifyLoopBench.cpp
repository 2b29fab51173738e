// The roll + setResult loop of a match-three play on a real giostra-server (SQLite, loopback,
// HTTPS), with the result checked (verify_results = enforce, the play's log sent and replayed)
// against the same loop unchecked (verify_results = off, no log), in one run: the counter
// "ratio" is the checked loop's rate over the unchecked one's. Target: at least 0.8.
// The module's own work (playing the board to make the log) is outside both timings.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "games/g10/Level10Rules.h"
#include "tests/games/g10/PlainBoardPlay.h"
#include "tests/server/Harness.h"

namespace {

using giostra::test::Client;
using giostra::test::Player;
using giostra::test::Response;
using giostra::test::TestServer;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

struct Loop {
    std::string dir;
    std::unique_ptr<TestServer> server;
    std::unique_ptr<Client> client;
    Player player;
    bool checked = false;

    Loop(const std::string& mode, bool sendLog) : checked(sendLog) {
        dir = TestServer::NewDataDir();
        TestServer::Options o;
        o.env = {{"GIOSTRA_ROLL_SEQUENCE", "10"},
                 {"GIOSTRA_TURNS_PER_DAY", "10000000"},
                 {"GIOSTRA_VERIFY_RESULTS", mode}};
        server = std::make_unique<TestServer>(dir, o);
        client = std::make_unique<Client>(*server);
        player = giostra::test::SignIn(*client, *server, "bench-" + mode);
    }
    ~Loop() {
        client.reset();
        server.reset();
        std::filesystem::remove_all(dir);
    }
    /// One play: its roll, then (untimed) the module's play, then its result. Returns the timed part.
    Clock::duration Play(benchmark::State& state) {
        const auto start = Clock::now();
        Response roll = client->Post("game/games/roll", json{{"mondoId", player.season}}, player.jwt);
        const auto rolled = Clock::now();
        if (roll.status != 200) {
            state.SkipWithError("roll failed");
            return {};
        }
        const int64_t playId = roll.json["userPlayed"]["id"];
        const uint32_t seed = static_cast<uint32_t>(roll.json["userPlayed"].value("seed", int64_t{1}));
        const RecordedPlay play = PlayOnThePlainBoard(seed, Level10SetupOf(LevelType::Moves), 1800);
        json body{{"id", playId}, {"points", play.points}};
        if (checked) body["playLog"] = play.log;
        const auto sent = Clock::now();
        Response result = client->Post("game/games/setResult", body, player.jwt);
        const auto done = Clock::now();
        if (result.status != 200) state.SkipWithError("result refused");
        return (rolled - start) + (done - sent);
    }
};

void BM_RollAndResult(benchmark::State& state) {
    Loop unchecked("off", false);
    Loop checked("enforce", true);
    Clock::duration plain{}, verified{};
    int64_t plays = 0;
    for (auto _ : state) {
        plain += unchecked.Play(state);
        verified += checked.Play(state);
        ++plays;
    }
    using us = std::chrono::duration<double, std::micro>;
    state.counters["unchecked us/play"] = us(plain).count() / static_cast<double>(plays);
    state.counters["checked us/play"] = us(verified).count() / static_cast<double>(plays);
    state.counters["ratio"] = us(plain).count() / us(verified).count();
}
BENCHMARK(BM_RollAndResult)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
