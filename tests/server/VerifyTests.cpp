// Checked results on the real giostra-server, on SQLite and PostgreSQL: the roll gives a seed, a
// match-three or snake log replays to its points, a tampered claim is marked (and under enforce credited
// at the replay's points), logs that do not replay are refused with nothing written, a quiz total
// no taps give is refused, a physics game's claim above what its rules give in the time the
// server saw is marked (and under enforce credited at that ceiling), and off checks nothing.
#include <cmath>

#include "games/g10/Level10Rules.h"
#include "tests/games/g10/PlainBoardPlay.h"
#include "tests/games/g11/PlainFieldPlay.h"
#include "tests/server/Suite.h"

namespace giostra::test {
namespace {

using nlohmann::json;

struct StoredPlay {
    int64_t points = -1, claimed = -1, credited = -1, flagged = -1;
    std::optional<int64_t> verified;
    std::optional<std::string> verdict;
    std::string status;
};

class Verify : public ServerSuite {
protected:
    std::map<std::string, std::string> Env() override {
        return {{"GIOSTRA_ROLL_SEQUENCE", "10,6,2,8,11"}, {"GIOSTRA_TURNS_PER_DAY", "20"}};
    }
    /// Restarts the server on the same database with `verify_results` set, its clock
    /// `clockOffsetSeconds` ahead.
    void RestartWith(const std::string& mode, long clockOffsetSeconds = 0) {
        server_.reset();
        auto env = Env();
        env["GIOSTRA_VERIFY_RESULTS"] = mode;
        env["GIOSTRA_CLOCK_OFFSET"] = std::to_string(clockOffsetSeconds);
        StartServer(env, false);
    }
    /// Rolls until the game is `gameId`; the roll's userPlayed.
    json RollGame(Client& client, const Player& p, int gameId) {
        for (int i = 0; i < 5; ++i) {
            Response roll = client.Post("game/games/roll", json{{"mondoId", p.season}}, p.jwt);
            EXPECT_EQ(roll.status, 200) << roll.body;
            if (roll.status != 200) return {};
            if (roll.json["userPlayed"]["gameId"] == gameId) return roll.json["userPlayed"];
        }
        ADD_FAILURE() << "no roll of game " << gameId;
        return {};
    }
    StoredPlay Stored(int64_t playId) {
        auto conn = server_->Db();
        server::Rows r = conn->Query(
            "SELECT COALESCE(points, -1), COALESCE(claimed_points, -1), COALESCE(credited, -1), flagged, "
            "COALESCE(verified_points, -1), COALESCE(verdict, ''), status FROM plays WHERE id = ?",
            {playId});
        StoredPlay s;
        if (r.cells.empty()) return s;
        s.points = r.Int(0, 0), s.claimed = r.Int(0, 1), s.credited = r.Int(0, 2), s.flagged = r.Int(0, 3);
        if (r.Int(0, 4) >= 0) s.verified = r.Int(0, 4);
        if (!r.Text(0, 5).empty()) s.verdict = r.Text(0, 5);
        s.status = r.Text(0, 6);
        return s;
    }
    /// Posts `request` as a result and expects it answered `status` with nothing written.
    void ExpectRefusedWritingNothing(Client& client, const Player& p, const json& request, int status,
                                     const std::string& what = "") {
        const auto before = Snapshot();
        Response r = client.Post("game/games/setResult", request, p.jwt);
        EXPECT_EQ(r.status, status) << what << ": " << r.body;
        EXPECT_EQ(Snapshot(), before) << what;
    }
    /// Under `flag` (the suite's start): a result of `points` for a play of `gameId` that no play
    /// of it gives is credited as claimed and marked as a mismatch.
    void ExpectMarkedAsMismatch(int gameId, int64_t points, const std::string& login) {
        Client client(*server_);
        Player p = SignIn(client, *server_, login);
        const int64_t playId = RollGame(client, p, gameId)["id"];
        Response marked = client.Post("game/games/setResult", json{{"id", playId}, {"points", points}}, p.jwt);
        ASSERT_EQ(marked.status, 200) << marked.body;
        const StoredPlay s = Stored(playId);
        EXPECT_EQ(s.verdict, "mismatch");
        EXPECT_EQ(s.flagged, 1);
        EXPECT_EQ(s.points, points);
    }
    double MultiplierOf(int64_t playId) {
        auto conn = server_->Db();
        return conn->Query("SELECT multiplier FROM plays WHERE id = ?", {playId}).Real(0, 0);
    }
};

TEST_P(Verify, TheRollsSeedIsStoredAndAReplayedLogIsCreditedAsVerified) {
    Client client(*server_);
    Player p = SignIn(client, *server_, "verify-honest");
    const json played = RollGame(client, p, 10);
    ASSERT_TRUE(played.contains("seed")) << played.dump();
    const int64_t seed = played["seed"];
    ASSERT_GT(seed, 0);
    ASSERT_LE(seed, int64_t{UINT32_MAX});
    const int64_t playId = played["id"];
    {
        auto conn = server_->Db();
        EXPECT_EQ(conn->Query("SELECT seed FROM plays WHERE id = ?", {playId}).Int(0, 0), seed);
    }
    const RecordedPlay play = PlayOnThePlainBoard(static_cast<uint32_t>(seed), Level10SetupOf(LevelType::Moves), 2100);
    Response r = client.Post("game/games/setResult", json{{"id", playId}, {"points", play.points}, {"playLog", play.log}},
                             p.jwt);
    ASSERT_EQ(r.status, 200) << r.body;
    const StoredPlay s = Stored(playId);
    EXPECT_EQ(s.status, "done");
    EXPECT_EQ(s.claimed, play.points);
    EXPECT_EQ(s.points, play.points);
    EXPECT_EQ(s.verified, play.points);
    EXPECT_EQ(s.verdict, "verified");
    EXPECT_EQ(s.flagged, 0);
    EXPECT_EQ(s.credited, std::llround(play.points * MultiplierOf(playId)));
    // The same request again gets the recorded answer.
    Response again = client.Post("game/games/setResult",
                                 json{{"id", playId}, {"points", play.points}, {"playLog", play.log}}, p.jwt);
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.body, r.body);
}

TEST_P(Verify, ATamperedClaimIsMarkedUnderFlagAndCreditedAtTheReplaysPointsUnderEnforce) {
    for (const std::string mode : {"flag", "enforce"}) {
        SCOPED_TRACE(mode);
        RestartWith(mode);
        Client client(*server_);
        Player p = SignIn(client, *server_, "verify-tamper-" + mode);
        const json played = RollGame(client, p, 10);
        const int64_t playId = played["id"];
        const RecordedPlay play =
            PlayOnThePlainBoard(static_cast<uint32_t>(played["seed"].get<int64_t>()), Level10SetupOf(LevelType::Moves), 0);
        ASSERT_LT(play.points, 50000);
        Response r =
            client.Post("game/games/setResult", json{{"id", playId}, {"points", 50000}, {"playLog", play.log}}, p.jwt);
        ASSERT_EQ(r.status, 200) << r.body;
        const StoredPlay s = Stored(playId);
        const int64_t counted = mode == "enforce" ? play.points : 50000;
        EXPECT_EQ(s.claimed, 50000);
        EXPECT_EQ(s.verified, play.points);
        EXPECT_EQ(s.verdict, "mismatch");
        EXPECT_EQ(s.flagged, 1);
        EXPECT_EQ(s.points, counted);
        const int64_t credited = std::llround(counted * MultiplierOf(playId));
        EXPECT_EQ(s.credited, credited);
        EXPECT_EQ(r.json["userPlayed"]["points"], credited);
    }
}

TEST_P(Verify, LogsThatDoNotReplayAreRefusedAndWriteNothing) {
    Client client(*server_);
    Player p = SignIn(client, *server_, "verify-fuzz");
    const json played = RollGame(client, p, 10);
    const int64_t playId = played["id"];
    const RecordedPlay play =
        PlayOnThePlainBoard(static_cast<uint32_t>(played["seed"].get<int64_t>()), Level10SetupOf(LevelType::Moves), 0);
    const std::string body = play.log.substr(0, play.log.rfind(" e"));
    struct Case {
        const char* what;
        json log;
        int status;
    };
    const Case cases[] = {
        {"truncated", body, 422},
        {"reordered", "m3.1 e0,0 " + body.substr(5), 422},
        {"an illegal move", body + " s0,0,3,3,100000 e100000,0", 422},
        {"a huge time", body + " s0,0,0,1,99999999999999999999 e1,0", 422},
        {"endless refill", "m3.1 f1000000 f1000000 e0,0", 422},
        {"oversized", std::string(40000, 'c'), 422},
        {"another version", "m3.9 " + body.substr(5) + " e0,0", 422},
        {"not a string", json{{"steps", 3}}, 400},
        {"a number", 17, 400},
    };
    for (const Case& c : cases) {
        ExpectRefusedWritingNothing(client, p, json{{"id", playId}, {"points", 900}, {"playLog", c.log}}, c.status, c.what);
        EXPECT_EQ(Stored(playId).status, "pending") << c.what;
    }
    // The play is still there to be resulted with its real log.
    Response r = client.Post("game/games/setResult", json{{"id", playId}, {"points", play.points}, {"playLog", play.log}},
                             p.jwt);
    EXPECT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(Stored(playId).verdict, "verified");
}

TEST_P(Verify, AQuizTotalNoTapsCouldGiveIsRefusedUnderEnforceAndMarkedUnderFlag) {
    ASSERT_NO_FATAL_FAILURE(ExpectMarkedAsMismatch(6, 30000, "verify-quiz-flag"));
    RestartWith("enforce");
    Client client(*server_);
    Player p = SignIn(client, *server_, "verify-quiz");
    const int64_t playId = RollGame(client, p, 6)["id"];
    ExpectRefusedWritingNothing(client, p, json{{"id", playId}, {"points", 30000}}, 422);
    // The second tap with 12.5 s left: 20000 scaled by the play's percentage, plus 1250.
    auto conn = server_->Db();
    const int64_t percent = conn->Query("SELECT percent_points FROM plays WHERE id = ?", {playId}).Int(0, 0);
    const int64_t base = percent == 0 ? 20000 : std::llround(20000.0 * percent / 100);
    Response taken = client.Post("game/games/setResult", json{{"id", playId}, {"points", base + 1250}}, p.jwt);
    ASSERT_EQ(taken.status, 200) << taken.body << " (percent " << percent << ")";
    EXPECT_EQ(Stored(playId).verdict, "verified");
}

TEST_P(Verify, APlayWithoutALogIsUnverifiedAndMarkedAndOffChecksNothing) {
    {
        Client client(*server_);
        Player p = SignIn(client, *server_, "verify-nolog");
        const int64_t playId = RollGame(client, p, 10)["id"];
        Response r = client.Post("game/games/setResult", json{{"id", playId}, {"points", 4321}}, p.jwt);
        ASSERT_EQ(r.status, 200) << r.body;
        const StoredPlay s = Stored(playId);
        EXPECT_EQ(s.verdict, "unverified");
        EXPECT_EQ(s.flagged, 1);
        EXPECT_EQ(s.points, 4321);
        EXPECT_FALSE(s.verified);
    }
    RestartWith("off");
    Client client(*server_);
    Player p = SignIn(client, *server_, "verify-off");
    const int64_t playId = RollGame(client, p, 10)["id"];
    Response r = client.Post("game/games/setResult", json{{"id", playId}, {"points", 4321}, {"playLog", "m3.1 nonsense"}},
                             p.jwt);
    ASSERT_EQ(r.status, 200) << r.body;
    const StoredPlay s = Stored(playId);
    EXPECT_FALSE(s.verdict);
    EXPECT_EQ(s.flagged, 0);
    EXPECT_EQ(s.points, 4321);
}

TEST_P(Verify, AnArcheryClaimAboveWhatItsRulesGiveInTheTimePlayedIsMarkedAndUnderEnforceCreditedAtTheCeiling) {
    // Archery (backend id 2) totals at most 46 800 at 100 %, and no play of it reaches the hub
    // sooner than 29.2 s after its scene starts: a claim of all of it the moment the roll is
    // answered is more than the rules give.
    constexpr int64_t kWhole = 46800;
    for (const std::string mode : {"flag", "enforce"}) {
        SCOPED_TRACE(mode);
        RestartWith(mode);
        Client client(*server_);
        Player p = SignIn(client, *server_, "verify-bound-" + mode);
        const json played = RollGame(client, p, 2);
        const int64_t playId = played["id"];
        {
            auto conn = server_->Db();
            ASSERT_EQ(conn->Query("SELECT percent_points FROM plays WHERE id = ?", {playId}).Int(0, 0), 100);
        }
        Response r = client.Post("game/games/setResult", json{{"id", playId}, {"points", kWhole}}, p.jwt);
        ASSERT_EQ(r.status, 200) << r.body;
        const StoredPlay s = Stored(playId);
        EXPECT_EQ(s.verdict, "implausible");
        EXPECT_EQ(s.flagged, 1);
        EXPECT_EQ(s.claimed, kWhole);
        ASSERT_TRUE(s.verified);
        // However loaded the machine, the server saw the play take far less than 26 s.
        EXPECT_GT(*s.verified, 0);
        EXPECT_LT(*s.verified, kWhole);
        const int64_t counted = mode == "enforce" ? *s.verified : kWhole;
        EXPECT_EQ(s.points, counted);
        const int64_t credited = std::llround(counted * MultiplierOf(playId));
        EXPECT_EQ(s.credited, credited);
        EXPECT_EQ(r.json["userPlayed"]["points"], credited);

        // A small claim at once is within the bound: credited as claimed, not marked.
        const int64_t small = RollGame(client, p, 2)["id"];
        Response fine = client.Post("game/games/setResult", json{{"id", small}, {"points", 480}}, p.jwt);
        ASSERT_EQ(fine.status, 200) << fine.body;
        EXPECT_EQ(Stored(small).verdict, "plausible");
        EXPECT_EQ(Stored(small).flagged, 0);
        EXPECT_EQ(Stored(small).points, 480);
        EXPECT_FALSE(Stored(small).verified);
    }
    // The same whole claim a minute after the roll, by the server's clock, is plausible; one above
    // the game's highest total never is.
    int64_t later = 0, over = 0;
    {
        Client client(*server_);
        Player p = SignIn(client, *server_, "verify-bound-later");
        later = RollGame(client, p, 2)["id"];
        over = RollGame(client, p, 2)["id"];
    }
    RestartWith("enforce", 60);
    Client client(*server_);
    Player p = SignIn(client, *server_, "verify-bound-later");
    Response whole = client.Post("game/games/setResult", json{{"id", later}, {"points", kWhole}}, p.jwt);
    ASSERT_EQ(whole.status, 200) << whole.body;
    EXPECT_EQ(Stored(later).verdict, "plausible");
    EXPECT_EQ(Stored(later).flagged, 0);
    EXPECT_EQ(Stored(later).points, kWhole);
    Response tooMuch = client.Post("game/games/setResult", json{{"id", over}, {"points", kWhole + 1}}, p.jwt);
    ASSERT_EQ(tooMuch.status, 200) << tooMuch.body;
    EXPECT_EQ(Stored(over).verdict, "implausible");
    EXPECT_EQ(Stored(over).points, kWhole);
    EXPECT_EQ(Stored(over).claimed, kWhole + 1);
}

TEST_P(Verify, AWordTotalNoPlayGivesIsMarkedUnderFlagAndRefusedUnderEnforce) {
    // Every finished word play scores the right word's 12000 on top of what is left of the start.
    ASSERT_NO_FATAL_FAILURE(ExpectMarkedAsMismatch(8, 5000, "verify-word-flag"));
    RestartWith("enforce");
    Client client(*server_);
    Player p = SignIn(client, *server_, "verify-word");
    const int64_t playId = RollGame(client, p, 8)["id"];
    ExpectRefusedWritingNothing(client, p, json{{"id", playId}, {"points", 5000}}, 422);
    // Eleven wrong checks, then the right word with 20.5 s left: 12000 + 7250 + 1025.
    Response taken = client.Post("game/games/setResult", json{{"id", playId}, {"points", 20275}}, p.jwt);
    ASSERT_EQ(taken.status, 200) << taken.body;
    EXPECT_EQ(Stored(playId).verdict, "plausible");
    EXPECT_EQ(Stored(playId).flagged, 0);
    EXPECT_EQ(Stored(playId).points, 20275);
}

TEST_P(Verify, UnderEnforceAMatchThreeResultWithPointsAndNoLogIsRefusedAndWritesNothing) {
    RestartWith("enforce");
    Client client(*server_);
    Player p = SignIn(client, *server_, "verify-enforce-nolog");
    const json played = RollGame(client, p, 10);
    const int64_t playId = played["id"];
    ExpectRefusedWritingNothing(client, p, json{{"id", playId}, {"points", 4321}}, 422);
    EXPECT_EQ(Stored(playId).status, "pending");
    // The play stays to be played again; its log is then taken.
    const RecordedPlay play =
        PlayOnThePlainBoard(static_cast<uint32_t>(played["seed"].get<int64_t>()), Level10SetupOf(LevelType::Moves), 0);
    Response r = client.Post("game/games/setResult", json{{"id", playId}, {"points", play.points}, {"playLog", play.log}},
                             p.jwt);
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(Stored(playId).verdict, "verified");
    // A play left through the exit panel hands back 0 with no log: taken, and marked.
    const int64_t left = RollGame(client, p, 10)["id"];
    Response none = client.Post("game/games/setResult", json{{"id", left}, {"points", 0}}, p.jwt);
    ASSERT_EQ(none.status, 200) << none.body;
    EXPECT_EQ(Stored(left).verdict, "unverified");
    EXPECT_EQ(Stored(left).flagged, 1);
    EXPECT_EQ(Stored(left).points, 0);
}

TEST_P(Verify, ASnakeLogReplaysToItsPointsAndATamperedClaimIsMarkedAndUnderEnforceCreditedAtTheReplays) {
    for (const std::string mode : {"flag", "enforce"}) {
        SCOPED_TRACE(mode);
        RestartWith(mode);
        Client client(*server_);
        Player p = SignIn(client, *server_, "verify-snake-" + mode);
        // An honest play: verified, credited as claimed.
        const json honest = RollGame(client, p, 11);
        ASSERT_GT(honest.value("seed", int64_t{0}), 0) << honest.dump();
        const int64_t honestId = honest["id"];
        // The bot lets the snake run for half the clock first, so that ×5 stays under the cap.
        const RecordedSnakePlay play = PlayOnThePlainField(static_cast<uint32_t>(honest["seed"].get<int64_t>()),
                                                           {.steerAfter = 30});
        ASSERT_EQ(play.itemsTaken, 30);
        ASSERT_LT(play.points, 50000);
        Response r = client.Post("game/games/setResult",
                                 json{{"id", honestId}, {"points", play.points}, {"playLog", play.log}}, p.jwt);
        ASSERT_EQ(r.status, 200) << r.body;
        StoredPlay s = Stored(honestId);
        EXPECT_EQ(s.verdict, "verified");
        EXPECT_EQ(s.verified, play.points);
        EXPECT_EQ(s.flagged, 0);
        EXPECT_EQ(s.points, play.points);
        EXPECT_EQ(s.credited, std::llround(play.points * MultiplierOf(honestId)));

        // The next snake play claims the cap with a log that replays to fewer points.
        const json next = RollGame(client, p, 11);
        const int64_t playId = next["id"];
        const RecordedSnakePlay real =
            PlayOnThePlainField(static_cast<uint32_t>(next["seed"].get<int64_t>()), {.steerAfter = 30});
        ASSERT_LT(real.points, 50000);
        r = client.Post("game/games/setResult", json{{"id", playId}, {"points", 50000}, {"playLog", real.log}}, p.jwt);
        ASSERT_EQ(r.status, 200) << r.body;
        s = Stored(playId);
        const int64_t counted = mode == "enforce" ? real.points : 50000;
        EXPECT_EQ(s.claimed, 50000);
        EXPECT_EQ(s.verified, real.points);
        EXPECT_EQ(s.verdict, "mismatch");
        EXPECT_EQ(s.flagged, 1);
        EXPECT_EQ(s.points, counted);
        EXPECT_EQ(r.json["userPlayed"]["points"], std::llround(counted * MultiplierOf(playId)));
    }
}

TEST_P(Verify, UnderEnforceDamagedSnakeLogsAndSnakePointsWithNoLogAreRefusedAndWriteNothing) {
    RestartWith("enforce");
    Client client(*server_);
    Player p = SignIn(client, *server_, "verify-snake-damaged");
    const json played = RollGame(client, p, 11);
    const int64_t playId = played["id"];
    const RecordedSnakePlay play = PlayOnThePlainField(static_cast<uint32_t>(played["seed"].get<int64_t>()));
    const std::string& log = play.log;
    const std::string body = log.substr(0, log.rfind(" e"));
    // The heading is right until the first turn: a turn left at its time reverses it.
    const size_t turn = log.find(" t");
    const std::string turnMs = log.substr(log.find(',', turn) + 1, log.find(' ', turn + 1) - log.find(',', turn) - 1);
    std::string oversized = log;
    while (oversized.size() <= 40000) oversized.insert(turn, " d");
    struct Case {
        const char* what;
        json log;
    };
    const Case cases[] = {
        {"truncated", body},
        {"reordered", "sn.1 " + log.substr(log.rfind(" e") + 1) + " " + body.substr(5)},
        {"a turn into itself", log.substr(0, turn) + " t0," + turnMs + log.substr(turn)},
        {"a huge time", body + " t1,99999999999999 " + log.substr(log.rfind(" e") + 1)},
        {"endless steps", "sn.1 w16,28 p m1000000 m1000000 " + log.substr(log.rfind(" e") + 1)},
        {"oversized", oversized},
        {"no log", nullptr},
    };
    for (const Case& c : cases) {
        json request{{"id", playId}, {"points", play.points}};
        if (!c.log.is_null()) request["playLog"] = c.log;
        ExpectRefusedWritingNothing(client, p, request, 422, c.what);
        EXPECT_EQ(Stored(playId).status, "pending") << c.what;
    }
    Response r = client.Post("game/games/setResult", json{{"id", playId}, {"points", play.points}, {"playLog", log}},
                             p.jwt);
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(Stored(playId).verdict, "verified");
}

INSTANTIATE_TEST_SUITE_P(Storage, Verify, testing::ValuesIn(Backends()), [](const auto& info) { return info.param; });

}  // namespace
}  // namespace giostra::test
