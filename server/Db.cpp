#include "server/Db.h"

#include <cstdlib>

#include "server/WriteBatcher.h"

namespace giostra::server {

static const std::string kEmpty;

int64_t Rows::Int(size_t r, size_t c) const {
    const auto& v = cells[r][c];
    return v ? std::strtoll(v->c_str(), nullptr, 10) : 0;
}

double Rows::Real(size_t r, size_t c) const {
    const auto& v = cells[r][c];
    return v ? std::strtod(v->c_str(), nullptr) : 0.0;
}

const std::string& Rows::Text(size_t r, size_t c) const {
    const auto& v = cells[r][c];
    return v ? *v : kEmpty;
}

Db::Db(std::string url, std::string sqlitePath) : url_(std::move(url)), sqlitePath_(std::move(sqlitePath)) {
    if (url_.rfind("postgresql://", 0) == 0 || url_.rfind("postgres://", 0) == 0) {
        postgres_ = true;
    } else if (url_.rfind("sqlite:", 0) == 0) {
        sqlitePath_ = url_.substr(7);
        url_.clear();
    }
}

Db::~Db() = default;

WriteBatcher& Db::Batcher() {
    std::call_once(batcherOnce_, [this] {
        // SQLite has one write lock, so one writer. PostgreSQL: a few, since a writer waits a
        // round trip per statement. Its batches stay under 64 transactions: each is a
        // subtransaction with an id of its own, and past 64 in one transaction every other
        // backend's snapshot has to look them up on disk.
        if (postgres_) batcher_ = std::make_unique<WriteBatcher>(*this, kPostgresWriters, 60);
        else batcher_ = std::make_unique<WriteBatcher>(*this, 1, 512);
    });
    return *batcher_;
}

void RunBatched(WriteBatcher& batcher, const std::function<void(Conn&)>& body) {
    batcher.Run(body);
}

std::unique_ptr<Conn> Db::Connect() const {
    return postgres_ ? OpenPostgres(url_) : OpenSqlite(sqlitePath_);
}

Db::Lease Db::Acquire() {
    {
        std::unique_lock lock(mutex_);
        if (postgres_) returned_.wait(lock, [&] { return !idle_.empty() || open_ < kPostgresConnections; });
        if (!idle_.empty()) {
            auto c = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(c));
        }
        ++open_;
    }
    try {
        return Lease(*this, Connect());
    } catch (...) {
        std::lock_guard lock(mutex_);
        --open_;
        returned_.notify_one();
        throw;
    }
}

Db::Lease::~Lease() {
    if (!conn_) return;  // moved away
    std::lock_guard lock(db_->mutex_);
    if (conn_->Healthy()) db_->idle_.push_back(std::move(conn_));
    else --db_->open_;  // dropped: the next lease opens a fresh one
    db_->returned_.notify_one();
}

}  // namespace giostra::server
