// Parallel requests on one play or one user's turns, and a kill -9 in the middle of play.
#include <signal.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "tests/server/Suite.h"

namespace giostra::test {
namespace {

using nlohmann::json;

class Concurrency : public ServerSuite {};

// Sends the same result for one play from fifty threads. Whichever request comes first does the
// crediting, and the others must get its answer again with status 200, not a conflict.
TEST_P(Concurrency, FiftyParallelResultsForOnePlayCreditItOnce) {
    Client client(*server_);
    Player p = SignIn(client, *server_, "hammer");
    Response roll = client.Post("game/games/roll", json{{"mondoId", p.season}}, p.jwt);
    ASSERT_EQ(roll.status, 200);
    int64_t play = roll.json["userPlayed"]["id"];
    // Sized before the threads start: each writes only its own element and the vector never grows,
    // so no lock is needed. The answers are read only after the joins.
    std::vector<Response> answers(50);
    std::vector<std::thread> threads;
    for (int i = 0; i < 50; ++i)
        threads.emplace_back([&, i] {
            Client c(*server_);
            answers[i] = c.Post("game/games/setResult", json{{"id", play}, {"points", 777}}, p.jwt);
        });
    for (auto& t : threads) t.join();
    // Equal bodies collapse in a set, so a size of one means that all fifty answers match byte for
    // byte.
    std::set<std::string> bodies;
    for (const auto& a : answers) {
        ASSERT_EQ(a.status, 200) << a.body << a.error;
        bodies.insert(a.body);
    }
    EXPECT_EQ(bodies.size(), 1u) << "every retry gets the recorded answer";
    auto conn = server_->Db();
    // The join goes by user alone, so it gives a single row only while the player has one season
    // row. The size check below holds the test to that.
    server::Rows r = conn->Query("SELECT p.credited, us.points, us.credits, us.games_played, t.points FROM plays p "
                                 "JOIN user_seasons us ON us.user_id = p.user_id JOIN team_totals t ON t.id = us.team_id "
                                 "WHERE p.id = ?",
                                 {play});
    ASSERT_EQ(r.size(), 1u);
    // This is the player's only play, so the season's points must equal its credit. Comparing with
    // the stored credit, not with 777, keeps the test independent of how points become credit.
    EXPECT_EQ(r.Int(0, 1), r.Int(0, 0)) << "credited once";
    EXPECT_EQ(r.Int(0, 3), 1);
    // One credit for the game plus one per full 1000 points credited: 777 gives 1 + 0 = 1, and
    // 2300 would give 1 + 2 = 3.
    EXPECT_EQ(r.Int(0, 2), 1 + r.Int(0, 0) / 1000);
    EXPECT_EQ(r.Int(0, 4), r.Int(0, 0));
}

// Checking for a free turn and using it must be one step in the server. Otherwise two rolls could
// both see the last turn free and make a sixth play.
TEST_P(Concurrency, TwentyParallelRollsWithFiveTurnsGiveFivePlays) {
    Client client(*server_);
    Player p = SignIn(client, *server_, "roller");
    std::vector<long> statuses(20);
    std::vector<std::thread> threads;
    for (int i = 0; i < 20; ++i)
        threads.emplace_back([&, i] {
            Client c(*server_);
            statuses[i] = c.Post("game/games/roll", json{{"mondoId", p.season}}, p.jwt).status;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 200), 5);
    // 5 and 15 add up to all 20 requests, so no roll may end with another status.
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 409), 15);
    auto conn = server_->Db();
    // These counts have no WHERE clause: they hold because this player is the only one in the
    // database.
    EXPECT_EQ(conn->Query("SELECT COUNT(*) FROM plays").Int(0, 0), 5);
    EXPECT_EQ(conn->Query("SELECT turns_used FROM user_seasons").Int(0, 0), 5);
}

// Writes are committed in groups: a transaction that fails must take only itself down. The
// database refuses every result of 13 points (a trigger), and results of 13 and of 500 points
// arrive together from many players, so that both kinds share commits.
TEST_P(Concurrency, AFailingWriteAmongParallelOnesFailsAloneAndLeavesNoTrace) {
    const int kPlayers = 24;
    std::vector<Player> players;
    std::vector<int64_t> plays;
    {
        Client client(*server_);
        for (int i = 0; i < kPlayers; ++i) {
            players.push_back(SignIn(client, *server_, "batch-" + std::to_string(i)));
            Response roll = client.Post("game/games/roll", json{{"mondoId", players[i].season}}, players[i].jwt);
            ASSERT_EQ(roll.status, 200);
            // plays[i] belongs to players[i], and the loops below rely on that shared index.
            // Rolling happens here, one by one, so that only the results run in parallel.
            plays.push_back(roll.json["userPlayed"]["id"]);
        }
    }
    auto conn = server_->Db();
    // The trigger fires on updates, so it catches the result and not the roll. In PostgreSQL an
    // error spoils the whole transaction, while SQLite's RAISE(ABORT) undoes only the one
    // statement and leaves the transaction open, so there the rest has to be rolled back
    // explicitly.
    if (conn->IsPostgres())
        conn->ExecScript(
            "CREATE FUNCTION refuse_thirteen() RETURNS trigger AS $$ BEGIN IF NEW.points = 13 THEN "
            "RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql; "
            "CREATE TRIGGER refuse_thirteen BEFORE UPDATE ON plays FOR EACH ROW EXECUTE FUNCTION refuse_thirteen();");
    else
        conn->ExecScript(
            "CREATE TRIGGER refuse_thirteen BEFORE UPDATE ON plays WHEN NEW.points = 13 "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // Even players send 13 and fail, odd ones send 500 and succeed: twelve of each.
    auto pointsOf = [](int i) { return i % 2 ? 500 : 13; };
    std::vector<Response> answers(kPlayers);
    std::vector<std::thread> threads;
    for (int i = 0; i < kPlayers; ++i)
        threads.emplace_back([&, i] {
            Client c(*server_);
            answers[i] = c.Post("game/games/setResult", json{{"id", plays[i]}, {"points", pointsOf(i)}}, players[i].jwt);
        });
    for (auto& t : threads) t.join();
    int64_t credited = 0;
    for (int i = 0; i < kPlayers; ++i) {
        server::Rows r = conn->Query(
            "SELECT p.status, COALESCE(p.credited, 0), us.points, us.credits, us.games_played FROM plays p "
            "JOIN user_seasons us ON us.user_id = p.user_id WHERE p.id = ?",
            {plays[i]});
        ASSERT_EQ(r.size(), 1u);
        if (pointsOf(i) == 13) {
            EXPECT_EQ(answers[i].status, 500) << answers[i].body;
            // The play must still be pending and the season row still at zero, whichever of them
            // the server updates first.
            EXPECT_EQ(r.Text(0, 0), "pending") << "player " << i;
            EXPECT_EQ(r.Int(0, 2), 0) << "nothing of a failed result is kept, player " << i;
            EXPECT_EQ(r.Int(0, 3), 0);
            EXPECT_EQ(r.Int(0, 4), 0);
        } else {
            EXPECT_EQ(answers[i].status, 200) << answers[i].body;
            EXPECT_EQ(r.Text(0, 0), "done") << "player " << i;
            EXPECT_EQ(r.Int(0, 2), r.Int(0, 1));
            EXPECT_EQ(r.Int(0, 4), 1);
            // The answer reports the credited amount, which is also what the season and team
            // totals add up.
            EXPECT_EQ(answers[i].json["userPlayed"]["points"], r.Int(0, 1));
            credited += r.Int(0, 1);
        }
    }
    // The sum runs over all teams, so it doesn't matter how the players were spread among them.
    EXPECT_EQ(conn->Query("SELECT SUM(points) FROM team_totals").Int(0, 0), credited) << "team totals hold only what committed";
    // A failed result leaves the play as it was: it can still be played.
    Client client(*server_);
    // Player 0 is one of those whose result failed. The trigger is still in place, so the second
    // try sends 14, not 13.
    EXPECT_EQ(client.Post("game/games/setResult", json{{"id", plays[0]}, {"points", 14}}, players[0].jwt).status, 200);
}

class CrashSafety : public ServerSuite {
protected:
    // A player may roll up to 400 times below, so a limit of 1000 keeps the turns from running out
    // before the kill.
    std::map<std::string, std::string> Env() override { return {{"GIOSTRA_TURNS_PER_DAY", "1000"}}; }
};

// Lets six players play without pause, kills the server and starts it again. Each result answered
// with 200 must then be in the database, and the totals must match the plays stored there.
TEST_P(CrashSafety, KillNineWhilePlayingLosesNoAcknowledgedResultAndTotalsAddUp) {
    const int kPlayers = 6;
    std::vector<Player> players;
    {
        Client client(*server_);
        for (int i = 0; i < kPlayers; ++i) players.push_back(SignIn(client, *server_, "crash-" + std::to_string(i)));
    }
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::map<int64_t, int64_t> acknowledged;  // play -> credited, as answered with 200
    std::vector<std::thread> threads;
    for (int i = 0; i < kPlayers; ++i)
        threads.emplace_back([&, i] {
            Client c(*server_);
            // A player stops at the flag, at the first answer other than 200, which the kill
            // brings about, or after 400 rounds.
            for (int n = 0; !stop && n < 400; ++n) {
                Response roll = c.Post("game/games/roll", json{{"mondoId", players[i].season}}, players[i].jwt);
                if (roll.status != 200) break;
                int64_t play = roll.json["userPlayed"]["id"];
                Response r = c.Post("game/games/setResult", json{{"id", play}, {"points", 100 + n}}, players[i].jwt);
                if (r.status != 200) break;
                // Noted only once the 200 has arrived. A result that was committed but whose
                // answer was lost in the kill is not in the map, so the test doesn't ask for it.
                // The lock is not held during requests, so players don't wait for each other's.
                std::lock_guard lock(mutex);
                acknowledged[play] = r.json["userPlayed"]["points"];
            }
        });
    // Let the players get going, then pull the plug in the middle of their requests.
    while (true) {
        // Sleeps before taking the lock, which is released at the end of each pass, so the players
        // can record results meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::lock_guard lock(mutex);
        if (acknowledged.size() >= 60) break;
    }
    // The kill comes before the flag. The other way round, the players could finish their rounds
    // first and leave no request in progress to interrupt.
    server_->Kill();
    stop = true;
    // Joining first keeps the players from reaching the restarted server, and lets the map be read
    // below without the lock.
    for (auto& t : threads) t.join();
    server_->Start();

    auto conn = server_->Db();
    for (const auto& [play, credited] : acknowledged) {
        server::Rows r = conn->Query("SELECT status, credited FROM plays WHERE id = ?", {play});
        ASSERT_EQ(r.size(), 1u) << "acknowledged play " << play << " lost";
        EXPECT_EQ(r.Text(0, 0), "done");
        EXPECT_EQ(r.Int(0, 1), credited);
    }
    // Recomputes each player's totals from the plays. COALESCE matters for a player with no
    // finished play: SUM would give NULL, and a comparison with NULL never selects the row. Points
    // and credits count finished plays only, but turns_used counts all of them, as a roll cut off
    // from its result by the kill has still used a turn.
    server::Rows mismatched = conn->Query(
        "SELECT us.user_id FROM user_seasons us WHERE us.points <> (SELECT COALESCE(SUM(p.credited), 0) FROM plays p "
        "WHERE p.user_id = us.user_id AND p.status = 'done') OR us.credits <> (SELECT COALESCE(SUM(p.credits_earned), 0) "
        "FROM plays p WHERE p.user_id = us.user_id AND p.status = 'done') OR us.turns_used <> (SELECT COUNT(*) FROM plays p "
        "WHERE p.user_id = us.user_id)");
    EXPECT_TRUE(mismatched.empty()) << "totals differ from the recorded plays";
    // Plays carry no team here, so their credit reaches the team through the player's season row.
    // A team without finished plays must stand at zero.
    server::Rows teams = conn->Query(
        "SELECT t.id FROM team_totals t WHERE t.points <> (SELECT COALESCE(SUM(p.credited), 0) FROM plays p JOIN user_seasons us "
        "ON us.user_id = p.user_id WHERE us.team_id = t.id AND p.status = 'done')");
    EXPECT_TRUE(teams.empty()) << "team totals differ from the recorded plays";
    // The restarted server ranks from the database: everyone is ranked and the API answers.
    Client client(*server_);
    Response ranking = client.Post("game/games/getUsersRanking", json{{"mondoId", players[0].season}}, players[0].jwt);
    ASSERT_EQ(ranking.status, 200);
    // The size must match exactly, so a player ranked twice after the restart fails the test just
    // as a missing one does.
    EXPECT_EQ(ranking.json["ranking"].size(), static_cast<size_t>(kPlayers));
}

INSTANTIATE_TEST_SUITE_P(Storage, Concurrency, testing::ValuesIn(Backends()), [](const auto& info) { return info.param; });
// Both suites can use the prefix Storage, because the full test name also contains the fixture's
// name.
INSTANTIATE_TEST_SUITE_P(Storage, CrashSafety, testing::ValuesIn(Backends()), [](const auto& info) { return info.param; });

}  // namespace
}  // namespace giostra::test
