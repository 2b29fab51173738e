// The group commit's writer leaves the log's checkpoints to a thread of its own: the log must
// still be copied back into the database file while writes go on, or it would grow without end.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "server/Db.h"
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

}  // namespace
}  // namespace giostra::test
