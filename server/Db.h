#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <string>
#include <variant>
#include <vector>

namespace giostra::server {

/// One bound parameter of a prepared statement.
using Param = std::variant<std::nullptr_t, int64_t, double, std::string>;

/// What went wrong in the database: the service maps it to a status.
enum class DbErrorKind { unavailable, busy, constraint, other };

/// A database failure. Thrown inside the storage layer and caught by the service before it
/// reaches the HTTP layer.
struct DbError : std::runtime_error {
    DbErrorKind kind;
    DbError(DbErrorKind k, const std::string& what) : std::runtime_error(what), kind(k) {}
};

/// The rows of a query, every cell as text (NULL is an empty optional).
struct Rows {
    std::vector<std::vector<std::optional<std::string>>> cells;
    size_t size() const { return cells.size(); }
    bool empty() const { return cells.empty(); }
    /// Cell (r, c) as an integer; NULL reads as 0.
    int64_t Int(size_t r, size_t c) const;
    /// Cell (r, c) as a double; NULL reads as 0.
    double Real(size_t r, size_t c) const;
    /// Cell (r, c) as text; NULL reads as "".
    const std::string& Text(size_t r, size_t c) const;
    /// Whether cell (r, c) is NULL.
    bool IsNull(size_t r, size_t c) const { return !cells[r][c].has_value(); }
};

/// Reads the cells of one row in column order, for filling a named row record field by field:
/// `return {r.Int(), r.Text()};` reads the columns in the order the record's SELECT lists them.
class RowReader {
public:
    RowReader(const Rows& rows, size_t row) : rows_(rows), row_(row) {}
    /// The next cell as an integer (NULL reads as 0).
    int64_t Int() { return rows_.Int(row_, next_++); }
    /// The next cell as a double (NULL reads as 0).
    double Real() { return rows_.Real(row_, next_++); }
    /// The next cell as text (NULL reads as "").
    std::string Text() { return rows_.Text(row_, next_++); }
    /// The next cell as a flag stored as an integer (non-zero is true).
    bool Flag() { return Int() != 0; }

private:
    const Rows& rows_;
    size_t row_;
    size_t next_ = 0;
};

/// A row of one id column (`SELECT id …`).
struct IdRow {
    int64_t id;
    static IdRow Read(RowReader& r) { return {r.Int()}; }
};

/// One connection. SQL is written with '?' placeholders and always runs as a prepared
/// statement with bound parameters; outside input never becomes SQL text.
class Conn {
public:
    virtual ~Conn() = default;
    /// Runs one statement with parameters and returns its rows.
    virtual Rows Query(const std::string& sql, const std::vector<Param>& params = {}) = 0;
    /// Runs a parameterless script (migrations only).
    virtual void ExecScript(const std::string& sql) = 0;
    /// Runs a statement whose rows nobody reads, inside the open transaction, at the latest
    /// together with its commit: PostgreSQL sends it with the COMMIT, saving a round trip, and
    /// the deferred statements of one commit in the order of their text and parameters, so
    /// that transactions side by side adding to the same rows lock them in one order. Its
    /// failure fails the commit; a rolled back savepoint takes its deferred statements back.
    virtual void Defer(const std::string& sql, const std::vector<Param>& params = {}) { Query(sql, params); }
    /// Tells note to the other servers on channel once the open transaction commits (at once
    /// outside one); a rolled back savepoint takes its notes back. Only PostgreSQL has other
    /// servers to tell: a no-op elsewhere.
    virtual void Publish(const std::string& channel, const std::string& note) { (void)channel, (void)note; }
    /// Starts a write transaction (SQLite takes the write lock at once).
    virtual void Begin() = 0;
    /// Opens the savepoint of one write inside the open transaction (one at a time).
    virtual void Savepoint() { Query("SAVEPOINT one_write"); }
    /// Keeps the write of the open savepoint; throws when it cannot (the write then fails).
    virtual void ReleaseSavepoint() { Query("RELEASE one_write"); }
    /// Undoes the write of the open savepoint alone; throws when the transaction is lost.
    virtual void RollbackToSavepoint() {
        Query("ROLLBACK TO one_write");
        Query("RELEASE one_write");
    }
    /// Commits the open transaction.
    virtual void Commit() = 0;
    /// Rolls the open transaction back; never throws.
    virtual void Rollback() noexcept = 0;
    /// Whether this is PostgreSQL (for the few dialect differences).
    virtual bool IsPostgres() const = 0;
    /// Whether the connection is still usable after an error.
    virtual bool Healthy() const = 0;
    /// Hands this connection's WAL checkpoints to someone else: after each commit, walPages(n)
    /// is told the pages now in the log instead of the connection checkpointing by itself
    /// (SQLite; a no-op elsewhere).
    virtual void HandOffCheckpoints(std::function<void(int walPages)> walPages) { (void)walPages; }
    /// Copies what the log holds back into the database file without waiting for readers or
    /// the writer (SQLite; a no-op elsewhere). False when it could not.
    virtual bool Checkpoint() { return true; }
    /// " FOR UPDATE" where row locks exist (PostgreSQL), "" on SQLite (one writer at a time).
    const char* ForUpdate() const { return IsPostgres() ? " FOR UPDATE" : ""; }
};

class WriteBatcher;

/// A database: a factory of connections, a small pool of them, and the way writes are made.
class Db {
public:
    /// Opens the database named by url: "" or "sqlite:PATH" for SQLite, "postgresql://..." for
    /// PostgreSQL. sqlitePath is used when url is empty. Does not connect yet.
    Db(std::string url, std::string sqlitePath);
    ~Db();
    /// Whether this is PostgreSQL.
    bool IsPostgres() const { return postgres_; }
    /// Whether Write waits for a group commit (its callers then mostly wait, on threads of their
    /// own rather than the readers').
    bool BatchesWrites() const { return true; }
    /// The PostgreSQL URL (empty on SQLite).
    const std::string& Url() const { return url_; }
    /// A new connection; throws DbError (unavailable) when it cannot connect.
    std::unique_ptr<Conn> Connect() const;

    /// A connection borrowed from the pool, returned when the lease ends (dropped if broken).
    class Lease {
    public:
        Lease(Db& db, std::unique_ptr<Conn> c) : db_(&db), conn_(std::move(c)) {}
        Lease(Lease&& o) noexcept : db_(o.db_), conn_(std::move(o.conn_)) {}
        ~Lease();
        Conn& operator*() { return *conn_; }
        Conn* operator->() { return conn_.get(); }

    private:
        Db* db_;
        std::unique_ptr<Conn> conn_;
    };
    /// Borrows a pooled connection or opens a new one; throws DbError when it cannot connect.
    /// On PostgreSQL at most kPostgresConnections are open at once: past that it waits for one
    /// to come back (hold one lease at a time).
    Lease Acquire();
    /// The pooled connections open at most at once on PostgreSQL (the group commit's writers
    /// come on top): writes wait for their batch on many threads, and each may read first.
    static constexpr size_t kPostgresConnections = 32;

    /// Runs fn(conn) as one write transaction and returns its result once it is committed,
    /// through the group commit: many transactions per commit, each in its own savepoint (one
    /// writer on SQLite, a few side by side on PostgreSQL, whose row locks allow it). fn
    /// throwing undoes its writes alone; a serialisation conflict or a deadlock is retried a
    /// few times.
    template <class F>
    auto Write(F&& fn) -> std::invoke_result_t<F&, Conn&>;

private:
    WriteBatcher& Batcher();
    /// Writer threads (and connections) of the group commit on PostgreSQL.
    static constexpr size_t kPostgresWriters = 4;

    std::string url_;
    std::string sqlitePath_;
    bool postgres_ = false;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<Conn>> idle_;
    size_t open_ = 0;  // pooled connections open, leased or idle
    std::once_flag batcherOnce_;
    std::unique_ptr<WriteBatcher> batcher_;
};

/// Runs fn inside a write transaction on conn: commits when it returns, rolls back when it
/// throws, and retries a few times when the database reports a serialisation conflict.
template <class F>
auto InTransaction(Conn& conn, F&& fn) -> decltype(fn()) {
    for (int attempt = 0;; ++attempt) {
        conn.Begin();
        try {
            if constexpr (std::is_void_v<decltype(fn())>) {
                fn();
                conn.Commit();
                return;
            } else {
                auto result = fn();
                conn.Commit();
                return result;
            }
        } catch (const DbError& e) {
            conn.Rollback();
            if (e.kind != DbErrorKind::busy || attempt >= 4) throw;
        } catch (...) {
            conn.Rollback();
            throw;
        }
    }
}

/// Runs sql and reads every row into a Record through its `static Record Read(RowReader&)`.
template <class Record>
std::vector<Record> QueryRecords(Conn& conn, const std::string& sql, const std::vector<Param>& params = {}) {
    Rows rows = conn.Query(sql, params);
    std::vector<Record> out;
    out.reserve(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        RowReader reader(rows, r);
        out.push_back(Record::Read(reader));
    }
    return out;
}

/// The first row of sql as a Record, or nothing when there is no row.
template <class Record>
std::optional<Record> QueryRecord(Conn& conn, const std::string& sql, const std::vector<Param>& params = {}) {
    Rows rows = conn.Query(sql, params);
    if (rows.empty()) return std::nullopt;
    RowReader reader(rows, 0);
    return Record::Read(reader);
}

/// Runs body through the group commit of db (SQLite).
void RunBatched(WriteBatcher& batcher, const std::function<void(Conn&)>& body);

template <class F>
auto Db::Write(F&& fn) -> std::invoke_result_t<F&, Conn&> {
    using R = std::invoke_result_t<F&, Conn&>;
    for (int attempt = 0;; ++attempt) {
        std::optional<R> result;
        try {
            RunBatched(Batcher(), [&](Conn& conn) { result.emplace(fn(conn)); });
            return std::move(*result);
        } catch (const DbError& e) {
            if (e.kind != DbErrorKind::busy || attempt >= 4) throw;
        }
    }
}

std::unique_ptr<Conn> OpenSqlite(const std::string& path);
std::unique_ptr<Conn> OpenPostgres(const std::string& url);

}  // namespace giostra::server

namespace giostra::server {
/// Follows PostgreSQL notifications on channel until stop is set: calls onConnected after each
/// (re)connection, once LISTEN is in place, onNotify with each payload, and onDisconnected when
/// a followed connection is lost (or stop is set), and onDrained after each wait for
/// notifications (at least every 200 ms), once those that came are told. Reconnects by itself.
void ListenPostgres(const std::string& url, const std::string& channel, const std::atomic<bool>& stop,
                    const std::function<void()>& onConnected,
                    const std::function<void(const std::string&)>& onNotify,
                    const std::function<void()>& onDisconnected = {},
                    const std::function<void()>& onDrained = {});
}  // namespace giostra::server
