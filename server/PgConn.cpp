// PostgreSQL connection over libpq: named prepared statements, cached per connection.
#include <libpq-fe.h>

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

    Rows Query(const std::string& sql, const std::vector<Param>& params) override {
        const std::string& name = Prepare(sql);
        std::vector<std::string> text(params.size());
        std::vector<const char*> values(params.size());
        for (size_t i = 0; i < params.size(); ++i) {
            std::visit(
                [&](auto&& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, std::nullptr_t>) values[i] = nullptr;
                    else if constexpr (std::is_same_v<T, std::string>) values[i] = v.c_str();
                    else {
                        text[i] = std::to_string(v);
                        values[i] = text[i].c_str();
                    }
                },
                params[i]);
        }
        PGresult* res = PQexecPrepared(conn_, name.c_str(), static_cast<int>(params.size()), values.data(),
                                       nullptr, nullptr, 0);
        return Collect(res);
    }

    void ExecScript(const std::string& sql) override { Collect(PQexec(conn_, sql.c_str())); }
    void Begin() override { Collect(PQexec(conn_, "BEGIN")); }
    void Commit() override { Collect(PQexec(conn_, "COMMIT")); }
    void Rollback() noexcept override {
        if (conn_ && PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) != PQTRANS_IDLE)
            PQclear(PQexec(conn_, "ROLLBACK"));
    }
    bool IsPostgres() const override { return true; }
    bool Healthy() const override {
        return conn_ && PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) == PQTRANS_IDLE;
    }

private:
    const std::string& Prepare(const std::string& sql) {
        auto it = names_.find(sql);
        if (it != names_.end()) return it->second;
        std::string name = std::string("s").append(std::to_string(names_.size()));
        Collect(PQprepare(conn_, name.c_str(), ToDollarParams(sql).c_str(), 0, nullptr));
        return names_.emplace(sql, name).first->second;
    }

    Rows Collect(PGresult* res) {
        ExecStatusType st = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
            std::string state = res && PQresultErrorField(res, PG_DIAG_SQLSTATE)
                                    ? PQresultErrorField(res, PG_DIAG_SQLSTATE)
                                    : "";
            std::string msg = PQerrorMessage(conn_);
            PQclear(res);
            while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
            DbErrorKind kind = DbErrorKind::other;
            if (PQstatus(conn_) != CONNECTION_OK || state.rfind("08", 0) == 0 || state.rfind("57P", 0) == 0)
                kind = DbErrorKind::unavailable;
            else if (state == "40001" || state == "40P01" || state == "55P03") kind = DbErrorKind::busy;
            else if (state.rfind("23", 0) == 0) kind = DbErrorKind::constraint;
            throw DbError(kind, "PostgreSQL: " + msg);
        }
        Rows rows;
        int n = PQntuples(res), cols = PQnfields(res);
        rows.cells.resize(n);
        for (int r = 0; r < n; ++r) {
            rows.cells[r].resize(cols);
            for (int c = 0; c < cols; ++c)
                if (!PQgetisnull(res, r, c)) rows.cells[r][c] = std::string(PQgetvalue(res, r, c), PQgetlength(res, r, c));
        }
        PQclear(res);
        return rows;
    }

    PGconn* conn_ = nullptr;
    std::unordered_map<std::string, std::string> names_;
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
                    const std::function<void()>& onDisconnected) {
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
            if (PQstatus(conn) != CONNECTION_OK) break;
        }
        if (followed && onDisconnected) onDisconnected();
        PQfinish(conn);
        for (int i = 0; i < 5 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

}  // namespace giostra::server
