#include "server/WriteBatcher.h"

#include "server/Db.h"

namespace giostra::server {

WriteBatcher::WriteBatcher(Db& db, size_t writers, size_t maxBatch) : db_(db), maxBatch_(maxBatch) {
    for (size_t i = 0; i < writers; ++i) writers_.emplace_back([this] { Loop(); });
    if (!db_.IsPostgres()) checkpointer_ = std::thread([this] { CheckpointLoop(); });
}

WriteBatcher::~WriteBatcher() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    for (std::thread& w : writers_) w.join();
    if (!checkpointer_.joinable()) return;
    {
        std::lock_guard lock(checkpointMutex_);
        checkpointWanted_ = true;
    }
    checkpointDue_.notify_one();
    checkpointer_.join();
}

void WriteBatcher::Run(const std::function<void(Conn&)>& body) {
    Job job;
    job.body = &body;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(&job);
    }
    queued_.notify_one();
    job.done.acquire();
    // Waking is a system call each: the woken callers share it out instead of the writer.
    for (Job* next : job.wake)
        if (next) next->done.release();
    if (job.failure) std::rethrow_exception(job.failure);
}

void WriteBatcher::Loop() {
    std::unique_ptr<Conn> conn;  // this writer's own
    std::unique_lock lock(mutex_);
    for (;;) {
        queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left to write
        std::deque<Job*> batch;
        while (!queue_.empty() && batch.size() < maxBatch_) {
            batch.push_back(queue_.front());
            queue_.pop_front();
        }
        // What arrives while this batch runs waits for the next: that is the batching.
        lock.unlock();
        RunBatch(conn, batch);
        for (size_t i = 0; i < batch.size(); ++i)
            for (size_t k = 0; k < 2; ++k)
                if (size_t child = 2 * i + 1 + k; child < batch.size()) batch[i]->wake[k] = batch[child];
        batch.front()->done.release();
        // After the callers are woken: their answers do not wait for the copy.
        if (conn && logPages_ >= kRestartPages) {
            conn->Checkpoint();
            if (!conn->Healthy()) conn.reset();
        }
        lock.lock();
    }
}

void WriteBatcher::RunBatch(std::unique_ptr<Conn>& held, std::deque<Job*>& batch) {
    try {
        // SQLite's connection keeps synchronous=NORMAL: in WAL mode a commit is in the log file
        // before it returns, so an answered write survives a crash of the process.
        // synchronous=FULL (an fsync per commit, against power cuts) halved the plays per second
        // here even with batches of dozens: the fsync, not the SQL, would set the pace.
        if (!held) {
            held = db_.Connect();
            held->HandOffCheckpoints([this](int pages) { LogGrew(pages); });
        }
        Conn& conn = *held;
        conn.Begin();
        bool anyWrite = false;
        for (Job* job : batch) {
            // A savepoint per transaction: one that fails is undone alone, the others commit.
            conn.Savepoint();
            try {
                (*job->body)(conn);
                conn.ReleaseSavepoint();
                anyWrite = true;
            } catch (...) {
                job->failure = std::current_exception();
                // Throws when the transaction itself is gone (a disk fault, a lost connection):
                // nothing of the batch holds then.
                conn.RollbackToSavepoint();
            }
        }
        if (anyWrite) conn.Commit();
        else conn.Rollback();
    } catch (...) {
        std::exception_ptr failure = std::current_exception();
        if (held) held->Rollback();
        for (Job* job : batch)
            if (!job->failure) job->failure = failure;
    }
    // A connection that met a disk fault, that SQLite opened read-only, or that lost its server
    // is not kept: the next batch opens a fresh one, so writes heal as soon as the disk (or the
    // server) does.
    if (held && !held->Healthy()) held.reset();
}

}  // namespace giostra::server

namespace giostra::server {

void WriteBatcher::LogGrew(int pages) {
    logPages_ = pages;
    if (pages < kCheckpointPages) return;
    {
        std::lock_guard lock(checkpointMutex_);
        if (checkpointWanted_) return;
        checkpointWanted_ = true;
    }
    checkpointDue_.notify_one();
}

void WriteBatcher::CheckpointLoop() {
    std::unique_ptr<Conn> conn;
    for (;;) {
        {
            std::unique_lock lock(checkpointMutex_);
            checkpointDue_.wait(lock, [&] { return checkpointWanted_; });
            checkpointWanted_ = false;
            std::lock_guard stop(mutex_);
            if (stopping_) return;
        }
        // A checkpoint that cannot run now (a disk fault, a read-only folder) is tried again
        // when the log has grown further; the log keeps every commit meanwhile.
        try {
            if (!conn) conn = db_.Connect();
            conn->Checkpoint();
            if (!conn->Healthy()) conn.reset();
        } catch (const std::exception&) {
            conn.reset();
        }
    }
}

}  // namespace giostra::server
