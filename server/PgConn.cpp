// PostgreSQL connection over libpq: named prepared statements, cached per connection.
#include <libpq-fe.h>

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <optional>
#include <unordered_map>

#include "server/Db.h"

namespace giostra::server {

namespace {

// Our SQL uses '?' for parameters; PostgreSQL wants $1, $2, ...
std::string ToDollarParams(const std::string& sql) {
    std::string out;
    out.reserve(sql.size() + 16);
    int n = 0;
    for (char c : sql) {
        if (c == '?') out.append("$").append(std::to_string(++n));
        else out += c;
    }
    return out;
}

class PgConn final : public Conn {
public:
    explicit PgConn(const std::string& url) {
        // A dead server must answer at once, not after the kernel's TCP time-out.
        const char* keys[] = {"dbname", "connect_timeout", "keepalives_idle", "keepalives_interval",
                              "keepalives_count", nullptr};
        const char* values[] = {url.c_str(), "3", "5", "2", "2", nullptr};
        conn_ = PQconnectdbParams(keys, values, 1);
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
            std::string msg = conn_ ? PQerrorMessage(conn_) : "PQconnectdb";
            PQfinish(conn_);
            conn_ = nullptr;
            while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
            throw DbError(DbErrorKind::unavailable, "PostgreSQL: " + msg);
        }
        PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
        ExecScript("SET statement_timeout = 8000; SET client_min_messages = warning;");
    }
    ~PgConn() override { PQfinish(conn_); }

    // A write transaction's round trips are what its row locks are held for, and on a busy
    // machine each one waits for both sides to be scheduled: BEGIN and savepoints go out with
    // the next statement, and notifications with the COMMIT, each group in one pipeline.
    Rows Query(const std::string& sql, const std::vector<Param>& params) override {
        Command command = Bound(sql, params);
        if (!prefix_.empty()) {
            std::vector<Command> commands = std::move(prefix_);
            prefix_.clear();
            const size_t keep = commands.size();
            commands.push_back(std::move(command));
            sentInTransaction_ = true;
            return RunPipeline(std::move(commands), keep);
        }
        std::vector<const char*> values = Values(command);
        sentInTransaction_ = true;
        return Collect(PQexecPrepared(conn_, command.name.c_str(), static_cast<int>(values.size()), values.data(),
                                      nullptr, nullptr, 0));
    }

    void Defer(const std::string& sql, const std::vector<Param>& params) override {
        if (!InTransaction()) {
            Query(sql, params);
            return;
        }
        deferred_.push_back(Bound(sql, params));
    }

    void Publish(const std::string& channel, const std::string& note) override {
        if (!InTransaction()) {
            Query("SELECT pg_notify(?, ?)", {channel, note});
            return;
        }
        notes_.emplace_back(channel, note);
    }

    void ExecScript(const std::string& sql) override {
        FlushPrefix();
        sentInTransaction_ = true;
        Collect(PQexec(conn_, sql.c_str()));
    }
    void Begin() override {
        deferred_.clear();
        notes_.clear();
        prefix_.clear();
        marks_.clear();
        sentInTransaction_ = false;
        prefix_.push_back(Plain("BEGIN"));
    }
    void Savepoint() override {
        marks_.push_back({deferred_.size(), notes_.size()});
        prefix_.push_back(Plain("SAVEPOINT one_write"));
    }
    void ReleaseSavepoint() override {
        marks_.pop_back();
        prefix_.push_back(Plain("RELEASE one_write"));
    }
    void RollbackToSavepoint() override {
        const Mark mark = marks_.back();
        marks_.pop_back();
        deferred_.resize(mark.deferred);
        notes_.resize(mark.notes);
        if (!prefix_.empty() && prefix_.back().name == "SAVEPOINT one_write") {
            prefix_.pop_back();  // never sent: there is nothing to undo
            return;
        }
        prefix_.clear();  // sent with the statement that failed, or nothing at all
        Collect(PQexec(conn_, "ROLLBACK TO one_write; RELEASE one_write"));
    }
    void Commit() override {
        if (!sentInTransaction_ && deferred_.empty() && notes_.empty()) {  // nothing was written
            prefix_.clear();
            return;
        }
        std::vector<Command> commands = std::move(prefix_);
        prefix_.clear();
        // In one order for every connection: two transactions that add to the same rows lock
        // them in the same order, and neither waits for the other while holding what it needs.
        std::stable_sort(deferred_.begin(), deferred_.end(),
                         [](const Command& a, const Command& b) { return std::tie(a.sql, a.params) < std::tie(b.sql, b.params); });
        for (Command& c : deferred_) commands.push_back(std::move(c));
        deferred_.clear();
        for (Command& c : NotifyCommands()) commands.push_back(std::move(c));
        notes_.clear();
        commands.push_back(Plain("COMMIT"));
        sentInTransaction_ = false;
        if (commands.size() == 1) {
            Collect(PQexec(conn_, "COMMIT"));
            return;
        }
        RunPipeline(std::move(commands), kNoRows);
        // A COMMIT of a transaction that failed inside the pipeline is not run; the caller's
        // rollback ends it.
    }
    void Rollback() noexcept override {
        prefix_.clear();
        deferred_.clear();
        notes_.clear();
        marks_.clear();
        sentInTransaction_ = false;
        if (conn_ && PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) != PQTRANS_IDLE)
            PQclear(PQexec(conn_, "ROLLBACK"));
    }
    bool IsPostgres() const override { return true; }
    bool Healthy() const override {
        return conn_ && PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) == PQTRANS_IDLE &&
               prefix_.empty();
    }

private:
    // One command of a pipeline: a prepared statement with its parameters as text, or plain SQL.
    struct Command {
        std::string name;  // the prepared statement's name, or the SQL itself when !prepared
        bool prepared = true;
        std::vector<std::optional<std::string>> params;
        std::string sql;  // as written, for ordering deferred statements alike on every connection
    };

    static Command Plain(const char* sql) { return Command{sql, false, {}, sql}; }

    Command Bound(const std::string& sql, const std::vector<Param>& params) {
        Command c{Prepare(sql), true, {}, sql};
        c.params.reserve(params.size());
        for (const Param& p : params) {
            std::visit(
                [&](auto&& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, std::nullptr_t>) c.params.emplace_back();
                    else if constexpr (std::is_same_v<T, std::string>) c.params.emplace_back(v);
                    else c.params.emplace_back(std::to_string(v));
                },
                p);
        }
        return c;
    }

    static std::vector<const char*> Values(const Command& c) {
        std::vector<const char*> values;
        values.reserve(c.params.size());
        for (const auto& p : c.params) values.push_back(p ? p->c_str() : nullptr);
        return values;
    }

    // Whether a transaction is open, sent or still waiting in the prefix.
    bool InTransaction() const {
        const PGTransactionStatusType st = PQtransactionStatus(conn_);
        return !prefix_.empty() || st == PQTRANS_INTRANS || st == PQTRANS_INERROR;
    }

    void FlushPrefix() {
        if (prefix_.empty()) return;
        std::vector<Command> commands = std::move(prefix_);
        prefix_.clear();
        RunPipeline(std::move(commands), kNoRows);
    }

    // The notifications of the transaction, as few as fit: one per channel and run of notes,
    // the notes one a line, each under PostgreSQL's limit of 8 000 bytes.
    std::vector<Command> NotifyCommands() {
        std::vector<Command> out;
        const std::string& sql = Prepare("SELECT pg_notify(?, ?)");
        std::string channel, payload;
        auto flush = [&] {
            if (payload.empty()) return;
            out.push_back(Command{sql, true, {channel, payload}, {}});
            payload.clear();
        };
        for (const auto& [ch, note] : notes_) {
            if (ch != channel || payload.size() + 1 + note.size() > kNotifyBytes) flush();
            channel = ch;
            if (!payload.empty()) payload += '\n';
            payload += note;
        }
        flush();
        return out;
    }

    // Sends every command and a sync, then reads every answer: one round trip. Returns the
    // rows of commands[keep]; throws the first failure once the pipeline is drained.
    Rows RunPipeline(std::vector<Command> commands, size_t keep) {
        if (PQenterPipelineMode(conn_) != 1) Fail(nullptr);
        bool sent = true;
        for (const Command& c : commands) {
            std::vector<const char*> values = Values(c);
            int ok = c.prepared ? PQsendQueryPrepared(conn_, c.name.c_str(), static_cast<int>(values.size()),
                                                      values.data(), nullptr, nullptr, 0)
                                : PQsendQueryParams(conn_, c.name.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
            if (ok != 1) {
                sent = false;
                break;
            }
        }
        if (sent) sent = PQpipelineSync(conn_) == 1;
        Rows kept;
        std::optional<DbError> failure;
        if (!sent) failure = ErrorOf(nullptr);
        size_t index = 0;
        while (sent) {
            PGresult* res = PQgetResult(conn_);
            if (!res) {
                // The end of one command's answers; a lost connection answers nothing more.
                if (PQstatus(conn_) != CONNECTION_OK || ++index > commands.size()) {
                    if (!failure) failure = ErrorOf(nullptr);
                    break;
                }
                continue;
            }
            ExecStatusType st = PQresultStatus(res);
            if (st == PGRES_PIPELINE_SYNC) {
                PQclear(res);
                break;
            }
            if (st != PGRES_PIPELINE_ABORTED && st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && !failure)
                failure = ErrorOf(res);
            if (st == PGRES_TUPLES_OK && index == keep) kept = RowsOf(res);
            PQclear(res);
        }
        PQexitPipelineMode(conn_);
        if (failure) throw *failure;
        return kept;
    }

    const std::string& Prepare(const std::string& sql) {
        auto it = names_.find(sql);
        if (it != names_.end()) return it->second;
        std::string name = std::string("s").append(std::to_string(names_.size()));
        Collect(PQprepare(conn_, name.c_str(), ToDollarParams(sql).c_str(), 0, nullptr));
        return names_.emplace(sql, name).first->second;
    }

    // The failure res reports (or the connection's, for none), classified for the service.
    DbError ErrorOf(PGresult* res) {
        std::string state =
            res && PQresultErrorField(res, PG_DIAG_SQLSTATE) ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : "";
        std::string msg = res && *PQresultErrorMessage(res) ? PQresultErrorMessage(res) : PQerrorMessage(conn_);
        while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
        DbErrorKind kind = DbErrorKind::other;
        if (PQstatus(conn_) != CONNECTION_OK || state.rfind("08", 0) == 0 || state.rfind("57P", 0) == 0)
            kind = DbErrorKind::unavailable;
        else if (state == "40001" || state == "40P01" || state == "55P03") kind = DbErrorKind::busy;
        else if (state.rfind("23", 0) == 0) kind = DbErrorKind::constraint;
        return DbError(kind, "PostgreSQL: " + msg);
    }

    [[noreturn]] void Fail(PGresult* res) {
        DbError e = ErrorOf(res);
        PQclear(res);
        throw e;
    }

    static Rows RowsOf(PGresult* res) {
        Rows rows;
        int n = PQntuples(res), cols = PQnfields(res);
        rows.cells.resize(n);
        for (int r = 0; r < n; ++r) {
            rows.cells[r].resize(cols);
            for (int c = 0; c < cols; ++c)
                if (!PQgetisnull(res, r, c)) rows.cells[r][c] = std::string(PQgetvalue(res, r, c), PQgetlength(res, r, c));
        }
        return rows;
    }

    Rows Collect(PGresult* res) {
        ExecStatusType st = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) Fail(res);
        Rows rows = RowsOf(res);
        PQclear(res);
        return rows;
    }

    // Below PostgreSQL's payload limit (8 000 bytes), with room for the line breaks.
    static constexpr size_t kNotifyBytes = 7900;
    static constexpr size_t kNoRows = SIZE_MAX;  // a pipeline whose rows nobody reads
    struct Mark {
        size_t deferred, notes;  // what a savepoint's rollback keeps
    };

    PGconn* conn_ = nullptr;
    std::unordered_map<std::string, std::string> names_;
    std::vector<Command> prefix_;    // BEGIN and savepoints, sent with the next statement
    bool sentInTransaction_ = false;  // whether the open transaction sent a statement yet
    std::vector<Command> deferred_;  // sent with the COMMIT (or the write's savepoint release)
    std::vector<std::pair<std::string, std::string>> notes_;  // (channel, note), sent with the COMMIT
    std::vector<Mark> marks_;
};

}  // namespace

std::unique_ptr<Conn> OpenPostgres(const std::string& url) { return std::make_unique<PgConn>(url); }

}  // namespace giostra::server

#include <poll.h>

#include <chrono>
#include <thread>

namespace giostra::server {

void ListenPostgres(const std::string& url, const std::string& channel, const std::atomic<bool>& stop,
                    const std::function<void()>& onConnected,
                    const std::function<void(const std::string&)>& onNotify,
                    const std::function<void()>& onDisconnected,
                    const std::function<void()>& onDrained) {
    while (!stop) {
        // Keep-alives, so a connection that died without a word is noticed within seconds:
        // while it looks open, notifications could be missing unnoticed.
        const char* keys[] = {
            "dbname",           "connect_timeout",  "keepalives", "keepalives_idle", "keepalives_interval",
            "keepalives_count", "tcp_user_timeout", nullptr};
        const char* values[] = {url.c_str(), "3", "1", "5", "2", "2", "9000", nullptr};
        PGconn* conn = PQconnectdbParams(keys, values, 1);
        bool ok = conn && PQstatus(conn) == CONNECTION_OK;
        if (ok) {
            PGresult* r = PQexec(conn, ("LISTEN " + channel).c_str());
            ok = PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
        }
        if (ok) {
            // Whatever was missed while disconnected is read again by the caller.
            try {
                onConnected();
            } catch (...) {
                ok = false;
            }
        }
        bool followed = ok;
        while (ok && !stop) {
            pollfd pfd{PQsocket(conn), POLLIN, 0};
            int n = ::poll(&pfd, 1, 200);
            if (n < 0) continue;
            if (PQconsumeInput(conn) == 0) break;
            while (PGnotify* note = PQnotifies(conn)) {
                onNotify(note->extra ? note->extra : "");
                PQfreemem(note);
            }
            if (onDrained) {
                try {
                    onDrained();
                } catch (...) {
                    // What it would have refreshed is refreshed after the next notifications.
                }
            }
            if (PQstatus(conn) != CONNECTION_OK) break;
        }
        if (followed && onDisconnected) onDisconnected();
        PQfinish(conn);
        for (int i = 0; i < 5 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

}  // namespace giostra::server
