// The group commit's writer leaves the log's checkpoints to a thread of its own: the log must
// still be copied back into the database file while writes go on, and a long log must still
// start over, or the log file would grow without end.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/Db.h"
#include "server/core/ChangeFeed.h"
#include "tests/server/Harness.h"

namespace giostra::test {
namespace {

TEST(WriteBatcher, TheLogIsCopiedBackIntoTheDatabaseWhileWritesGoOn) {
    std::string dir = TestServer::NewDataDir();
    std::string path = dir + "/batched.db";
    {
        server::Db db("", path);
        db.Acquire()->ExecScript("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT NOT NULL)");
        const auto fileBefore = std::filesystem::file_size(path);
        // About 6 MB of log from parallel writers, well past the checkpoint threshold.
        constexpr int kThreads = 16, kEach = 120;
        const std::string body(3000, 'x');
        std::vector<std::thread> writers;
        for (int t = 0; t < kThreads; ++t)
            writers.emplace_back([&] {
                for (int i = 0; i < kEach; ++i)
                    db.Write([&](server::Conn& c) { return c.Query("INSERT INTO notes (body) VALUES (?)", {body}).size(); });
            });
        for (auto& w : writers) w.join();
        // The database file grows only through checkpoints: wait for it, bounded.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::filesystem::file_size(path) < fileBefore + 4'000'000 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_GE(std::filesystem::file_size(path), fileBefore + 4'000'000) << "the log was never copied back";
        EXPECT_EQ(db.Acquire()->Query("SELECT COUNT(*) FROM notes").Int(0, 0), kThreads * kEach);
    }
    std::filesystem::remove_all(dir);
}

// Readers always in flight keep the checkpointer from ever copying the whole log, and SQLite
// starts the log over only from a fully copied one: the log file must still stop growing.
TEST(WriteBatcher, TheLogStartsOverUnderSteadyWritesAndReads) {
    std::string dir = TestServer::NewDataDir();
    std::string path = dir + "/busy.db";
    {
        server::Db db("", path);
        db.Acquire()->ExecScript("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT NOT NULL)");
        // About 48 MB of log in all, three times what the log may hold before it starts over.
        constexpr int kWriters = 16, kEach = 1000;
        const std::string body(3000, 'x');
        std::atomic<bool> writing{true};
        std::vector<std::thread> readers;
        for (int r = 0; r < 4; ++r)
            readers.emplace_back([&] {
                while (writing) db.Acquire()->Query("SELECT id FROM notes ORDER BY id DESC LIMIT 1");
            });
        std::vector<std::thread> writers;
        for (int t = 0; t < kWriters; ++t)
            writers.emplace_back([&] {
                for (int i = 0; i < kEach; ++i)
                    db.Write([&](server::Conn& c) { return c.Query("INSERT INTO notes (body) VALUES (?)", {body}).size(); });
            });
        for (auto& w : writers) w.join();
        writing = false;
        for (auto& r : readers) r.join();
        EXPECT_LT(std::filesystem::file_size(path + "-wal"), 32'000'000u) << "the log never started over";
        EXPECT_EQ(db.Acquire()->Query("SELECT COUNT(*) FROM notes").Int(0, 0), kWriters * kEach);
    }
    std::filesystem::remove_all(dir);
}

// The notifications of a batch: what its writes tell the other servers arrives once it commits,
// in as few notifications as PostgreSQL's payload limit allows, and a write undone in its
// savepoint tells nothing.
TEST(WriteBatcher, ABatchNotifiesWhatItsKeptWritesPublishedInFewNotifications) {
    std::string dir = TestServer::NewDataDir();
    TestDatabase database("postgres", dir);
    if (database.Unavailable()) GTEST_SKIP() << "GIOSTRA_TEST_PG_URL is not set";
    const std::string channel = "batch_notes";
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> payloads;
    bool listening = false;
    std::atomic<bool> stop{false};
    std::thread follower([&] {
        server::ListenPostgres(
            database.Url(), channel, stop,
            [&] {
                std::lock_guard lock(mutex);
                listening = true;
                changed.notify_all();
            },
            [&](const std::string& payload) {
                std::lock_guard lock(mutex);
                payloads.push_back(payload);
                changed.notify_all();
            });
    });
    auto waitFor = [&](auto done) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), done);
    };
    ASSERT_TRUE(waitFor([&] { return listening; }));

    auto conn = database.Connect();
    conn->ExecScript("CREATE TABLE notes (id BIGSERIAL PRIMARY KEY, body TEXT NOT NULL)");
    conn->Begin();
    conn->Savepoint();
    conn->Query("INSERT INTO notes (body) VALUES ('a')");
    conn->Publish(channel, "1:10:100");
    conn->Publish(channel, "u:1:11");
    conn->ReleaseSavepoint();
    conn->Savepoint();
    conn->Publish(channel, "1:12:999");  // undone below: never told
    conn->Query("INSERT INTO notes (body) VALUES ('b')");
    conn->RollbackToSavepoint();
    conn->Savepoint();
    conn->Publish(channel, "1:13:130:2:5000");
    conn->ReleaseSavepoint();
    {
        std::lock_guard lock(mutex);
        EXPECT_TRUE(payloads.empty()) << "told before the commit: " << payloads.front();
    }
    conn->Commit();
    ASSERT_TRUE(waitFor([&] { return !payloads.empty(); }));
    EXPECT_EQ(conn->Query("SELECT string_agg(body, ',' ORDER BY id) FROM notes").Text(0, 0), "a");
    std::vector<server::core::Change> told;
    {
        std::lock_guard lock(mutex);
        ASSERT_EQ(payloads.size(), 1u) << "one notification for the batch";
        EXPECT_EQ(payloads[0], "1:10:100\nu:1:11\n1:13:130:2:5000");
        told = server::core::DecodeChanges(payloads[0]);
        payloads.clear();
    }
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[0].userId, 10);
    EXPECT_EQ(told[0].points, 100);
    EXPECT_EQ(told[1].kind, server::core::Change::Kind::player);
    EXPECT_EQ(told[2].teamId, 2);
    EXPECT_EQ(told[2].teamPoints, 5000);

    // Far more than one payload holds: every note arrives, in order, each payload under the limit.
    constexpr int kNotes = 3000;
    conn->Begin();
    std::string expected;
    for (int i = 0; i < kNotes; ++i) {
        std::string note = "1:" + std::to_string(100000 + i) + ":" + std::to_string(7000000 + i);
        conn->Savepoint();
        conn->Publish(channel, note);
        conn->ReleaseSavepoint();
        expected += (i ? "\n" : "") + note;
    }
    conn->Query("INSERT INTO notes (body) VALUES ('c')");
    conn->Commit();
    std::string joined;
    ASSERT_TRUE(waitFor([&] {
        joined.clear();
        for (const std::string& p : payloads) joined += (joined.empty() ? "" : "\n") + p;
        return joined.size() >= expected.size();
    }));
    EXPECT_EQ(joined, expected);
    {
        std::lock_guard lock(mutex);
        EXPECT_GT(payloads.size(), 1u);
        for (const std::string& p : payloads) EXPECT_LT(p.size(), 8000u);
    }
    stop = true;
    follower.join();
    std::filesystem::remove_all(dir);
}

// Writes wait for their batch on many threads and each may read first: on PostgreSQL the pool
// must not open a connection per thread in flight, or a peak runs the cluster out of them.
TEST(WriteBatcher, PostgresPoolStaysUnderItsCapWhateverTheReadersInFlight) {
    std::string dir = TestServer::NewDataDir();
    TestDatabase database("postgres", dir);
    if (database.Unavailable()) GTEST_SKIP() << "GIOSTRA_TEST_PG_URL is not set";
    server::Db db(database.Url(), "");
    constexpr int kThreads = 3 * static_cast<int>(server::Db::kPostgresConnections);
    std::atomic<int> ready{0};
    std::atomic<int64_t> most{0}, reads{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < kThreads; ++t)
        readers.emplace_back([&] {
            ++ready;
            while (ready < kThreads) std::this_thread::yield();  // all ask at once
            for (int i = 0; i < 3; ++i) {
                auto lease = db.Acquire();
                int64_t open = lease->Query("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database()")
                                   .Int(0, 0);
                for (int64_t m = most; open > m && !most.compare_exchange_weak(m, open);) {
                }
                ++reads;
            }
        });
    for (auto& r : readers) r.join();
    EXPECT_EQ(reads, 3 * kThreads);
    EXPECT_LE(most, static_cast<int64_t>(server::Db::kPostgresConnections));
    EXPECT_GE(most, 2) << "the readers did run side by side";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace giostra::test
