// PostgreSQL connection over libpq: named prepared statements, cached per connection.
#include <libpq-fe.h>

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
    // machine each one waits for both sides to be scheduled: BEGIN goes out with the first
    // statement, and deferred statements (notifications) with the COMMIT, each pair in one
    // pipeline.
    Rows Query(const std::string& sql, const std::vector<Param>& params) override {
        Command command = Bound(sql, params);
        if (beginPending_) {
            beginPending_ = false;
            return RunPipeline({Plain("BEGIN"), std::move(command)}, 1);
        }
        std::vector<const char*> values = Values(command);
        return Collect(PQexecPrepared(conn_, command.name.c_str(), static_cast<int>(values.size()), values.data(),
                                      nullptr, nullptr, 0));
    }

    void Defer(const std::string& sql, const std::vector<Param>& params) override {
        if (!beginPending_ && PQtransactionStatus(conn_) != PQTRANS_INTRANS) {
            Query(sql, params);
            return;
        }
        deferred_.push_back(Bound(sql, params));
    }

    void ExecScript(const std::string& sql) override {
        FlushBegin();
        Collect(PQexec(conn_, sql.c_str()));
    }
    void Begin() override {
        deferred_.clear();
        beginPending_ = true;
    }
    void Commit() override {
        if (beginPending_ && deferred_.empty()) {  // nothing was written
            beginPending_ = false;
            return;
        }
        std::vector<Command> commands;
        if (beginPending_) commands.push_back(Plain("BEGIN"));
        beginPending_ = false;
        for (Command& c : deferred_) commands.push_back(std::move(c));
        deferred_.clear();
        commands.push_back(Plain("COMMIT"));
        if (commands.size() == 1) {
            Collect(PQexec(conn_, "COMMIT"));
            return;
        }
        RunPipeline(std::move(commands), 0);
        // A COMMIT of a transaction that failed inside the pipeline is not run; the caller's
        // rollback ends it.
    }
    void Rollback() noexcept override {
        beginPending_ = false;
        deferred_.clear();
        if (conn_ && PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) != PQTRANS_IDLE)
            PQclear(PQexec(conn_, "ROLLBACK"));
    }
    bool IsPostgres() const override { return true; }
    bool Healthy() const override {
        return conn_ && PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) == PQTRANS_IDLE &&
               !beginPending_;
    }

private:
    // One command of a pipeline: a prepared statement with its parameters as text, or plain SQL.
    struct Command {
        std::string name;  // the prepared statement's name, or the SQL itself when !prepared
        bool prepared = true;
        std::vector<std::optional<std::string>> params;
    };

    static Command Plain(const char* sql) { return Command{sql, false, {}}; }

    Command Bound(const std::string& sql, const std::vector<Param>& params) {
        Command c{Prepare(sql), true, {}};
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

    void FlushBegin() {
        if (!beginPending_) return;
        beginPending_ = false;
        Collect(PQexec(conn_, "BEGIN"));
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

    PGconn* conn_ = nullptr;
    std::unordered_map<std::string, std::string> names_;
    bool beginPending_ = false;      // BEGIN is sent with the transaction's first statement
    std::vector<Command> deferred_;  // sent with the COMMIT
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
