#pragma once
// Group commit. SQLite's database has one write lock: instead of every worker taking the lock in
// turn (and sleeping in the busy handler while another holds it), one writer thread takes every
// write transaction queued, runs each in its own savepoint inside one transaction and commits
// them together. PostgreSQL takes a few writers side by side (row locks allow it): there every
// transaction that notifies the other servers queues at its commit on one lock of the whole
// cluster, and a batch notifies once. Each caller returns only once its batch is committed.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <semaphore>
#include <thread>
#include <vector>

namespace giostra::server {

class Conn;
class Db;

/// One writer thread committing the write transactions of many threads in batches.
class WriteBatcher {
public:
    /// Writes through connections of db, on `writers` threads side by side (1 for SQLite);
    /// at most maxBatch transactions per commit.
    WriteBatcher(Db& db, size_t writers, size_t maxBatch);
    ~WriteBatcher();
    WriteBatcher(const WriteBatcher&) = delete;
    WriteBatcher& operator=(const WriteBatcher&) = delete;

    /// Runs body on the writer's connection inside a batch and returns once the batch is
    /// committed. An exception thrown by body undoes body's writes alone and is thrown here; a
    /// failed commit is thrown here for every transaction of the batch.
    void Run(const std::function<void(Conn&)>& body);

private:
    struct Job {
        const std::function<void(Conn&)>* body = nullptr;
        std::exception_ptr failure;
        std::binary_semaphore done{0};  // each caller is woken alone, not every waiter per batch
        Job* wake[2] = {nullptr, nullptr};  // the callers of the same batch this one wakes in turn
    };
    void Loop();
    void RunBatch(std::unique_ptr<Conn>& conn, std::deque<Job*>& batch);
    void CheckpointLoop();
    /// Told by the writer's connection after each commit: the pages in the log.
    void LogGrew(int pages);

    Db& db_;
    size_t maxBatch_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<Job*> queue_;
    bool stopping_ = false;
    std::vector<std::thread> writers_;

    // The log is copied back into the database once it holds this many pages (SQLite's own
    // automatic threshold).
    static constexpr int kCheckpointPages = 1000;
    // A log that reaches this many pages is checkpointed by the writer itself between batches.
    // The checkpointer alone never empties it under steady writes (the writer has begun its next
    // batch before the copy catches up), and SQLite starts the log over from its first page only
    // when a write begins on a fully copied log: the file grew by every commit's pages (about
    // 100 MB/s at peak), and each write allocated fresh file pages instead of reusing them.
    static constexpr int kRestartPages = 4000;
    int logPages_ = 0;  // pages in the log after the writer's last commit (writer thread only)
    std::mutex checkpointMutex_;
    std::condition_variable checkpointDue_;
    bool checkpointWanted_ = false;
    std::thread checkpointer_;
};

}  // namespace giostra::server
