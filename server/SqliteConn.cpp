// SQLite connection: WAL, a busy time-out, and a cache of prepared statements.
#include <sqlite3.h>

#include <functional>
#include <unordered_map>

#include "server/Db.h"

namespace giostra::server {

namespace {

// SQLite counts every allocation under one process-wide mutex unless told not to; with the
// writer and every reader allocating at once that mutex was a tenth of the writer's time. The
// setting must come before SQLite's first use, which is the first connection.
void ConfigureOnce() {
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)configured;
}

class SqliteConn final : public Conn {
public:
    explicit SqliteConn(const std::string& path) {
        ConfigureOnce();
        int rc = sqlite3_open_v2(path.c_str(), &db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            std::string msg = db_ ? sqlite3_errmsg(db_) : "sqlite3_open_v2";
            sqlite3_close(db_);
            db_ = nullptr;
            throw DbError(DbErrorKind::unavailable, "SQLite: " + msg);
        }
        sqlite3_busy_timeout(db_, 5000);
        ExecScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
    }
    ~SqliteConn() override {
        for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }

    Rows Query(const std::string& sql, const std::vector<Param>& params) override {
        sqlite3_stmt* stmt = Prepare(sql);
        struct Reset {
            sqlite3_stmt* s;
            ~Reset() {
                sqlite3_reset(s);
                sqlite3_clear_bindings(s);
            }
        } reset{stmt};
        for (size_t i = 0; i < params.size(); ++i) {
            int idx = static_cast<int>(i + 1);
            std::visit(
                [&](auto&& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, std::nullptr_t>) sqlite3_bind_null(stmt, idx);
                    else if constexpr (std::is_same_v<T, int64_t>) sqlite3_bind_int64(stmt, idx, v);
                    else if constexpr (std::is_same_v<T, double>) sqlite3_bind_double(stmt, idx, v);
                    else sqlite3_bind_text(stmt, idx, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
                },
                params[i]);
        }
        Rows rows;
        int cols = sqlite3_column_count(stmt);
        for (;;) {
            int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) Fail(rc);
            auto& row = rows.cells.emplace_back(cols);
            for (int c = 0; c < cols; ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_NULL) continue;
                const unsigned char* t = sqlite3_column_text(stmt, c);
                row[c] = std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(stmt, c));
            }
        }
        return rows;
    }

    void ExecScript(const std::string& sql) override {
        char* err = nullptr;
        int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
        std::string msg = err ? err : "";
        sqlite3_free(err);
        if (rc != SQLITE_OK) Fail(rc, msg);
    }

    // IMMEDIATE takes the write lock up front: a deferred transaction that reads and then
    // writes can fail to upgrade under contention, and the busy time-out does not help there.
    void Begin() override { Query("BEGIN IMMEDIATE", {}); }
    void Commit() override { Query("COMMIT", {}); }
    void Rollback() noexcept override {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    bool IsPostgres() const override { return false; }
    // A checkpoint writes pages back into the database file and fsyncs it: on the one writer's
    // connection it would stall every write of the batch behind it.
    void HandOffCheckpoints(std::function<void(int)> walPages) override {
        walPages_ = std::move(walPages);
        sqlite3_wal_hook(
            db_,
            [](void* self, sqlite3*, const char*, int pages) {
                static_cast<SqliteConn*>(self)->walPages_(pages);
                return SQLITE_OK;
            },
            this);
    }
    bool Checkpoint() override {
        int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc == SQLITE_OK || rc == SQLITE_BUSY) return rc == SQLITE_OK;
        int primary = rc & 0xff;
        if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY || primary == SQLITE_FULL)
            diskFault_ = true;
        return false;
    }
    // A connection opened while the data folder was not writable is read-only for good (SQLite
    // falls back silently), and one that met a disk fault may hold a stale view: both are dropped
    // from the pool so that the next request opens a fresh one once the disk is back.
    bool Healthy() const override {
        return db_ != nullptr && !diskFault_ && sqlite3_get_autocommit(db_) && sqlite3_db_readonly(db_, "main") != 1;
    }

private:
    sqlite3_stmt* Prepare(const std::string& sql) {
        auto it = cache_.find(sql);
        if (it != cache_.end()) return it->second;
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                    &stmt, nullptr);
        if (rc != SQLITE_OK) Fail(rc);
        cache_.emplace(sql, stmt);
        return stmt;
    }
    [[noreturn]] void Fail(int rc, std::string msg = "") {
        if (msg.empty()) msg = sqlite3_errmsg(db_);
        int primary = rc & 0xff;
        DbErrorKind kind = DbErrorKind::other;
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) kind = DbErrorKind::busy;
        else if (primary == SQLITE_CONSTRAINT) kind = DbErrorKind::constraint;
        else if (primary == SQLITE_FULL)
            kind = DbErrorKind::unavailable;
        else if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY) {
            kind = DbErrorKind::unavailable;
            diskFault_ = true;
        }
        throw DbError(kind, "SQLite: " + msg);
    }

    sqlite3* db_ = nullptr;
    bool diskFault_ = false;
    std::function<void(int)> walPages_;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

}  // namespace

std::unique_ptr<Conn> OpenSqlite(const std::string& path) { return std::make_unique<SqliteConn>(path); }

}  // namespace giostra::server
