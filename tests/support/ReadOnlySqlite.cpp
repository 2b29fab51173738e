/*
 * Opens a SQLite file for reading and turns query results into rows of optional strings. The
 * constructor leaves either a usable handle or a null db_ with the reason in error_, and Query
 * checks the handle first. Int goes through Query, so both report through the same error_.
 */
#include "tests/support/ReadOnlySqlite.h"

#include <sqlite3.h>

namespace giostra::test {

ReadOnlySqlite::ReadOnlySqlite(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite normally hands back a handle even when opening fails, so the message is copied
        // from it before the close.
        error_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    // The server may hold the write lock for a moment: wait rather than fail.
    sqlite3_busy_timeout(db_, 5000);
}

ReadOnlySqlite::~ReadOnlySqlite() {
    sqlite3_close(db_);
}

std::vector<ReadOnlySqlite::Row> ReadOnlySqlite::Query(const std::string& sql,
                                                       const std::vector<Value>& params) {
    std::vector<Row> rows;
    if (!db_) {
        error_ = "database not open";
        return rows;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        error_ = sqlite3_errmsg(db_);
        return rows;
    }
    for (size_t i = 0; i < params.size(); ++i) {
        // SQLite numbers parameters from 1, so params[0] binds to index 1.
        const int index = static_cast<int>(i) + 1;
        if (const auto* number = std::get_if<long long>(&params[i]))
            sqlite3_bind_int64(statement, index, *number);
        else
            sqlite3_bind_text(statement, index, std::get<std::string>(params[i]).c_str(), -1,
                              SQLITE_TRANSIENT);
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        Row row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            if (sqlite3_column_type(statement, c) == SQLITE_NULL)
                row.emplace_back();
            else
                row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)));
        }
        rows.push_back(std::move(row));
    }
    // Any end other than SQLITE_DONE is an error, and rows already gathered are then dropped so
    // that no partial result is returned.
    error_ = step == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(db_));
    if (!error_.empty()) rows.clear();
    sqlite3_finalize(statement);
    return rows;
}

std::optional<long long> ReadOnlySqlite::Int(const std::string& sql, const std::vector<Value>& params) {
    const std::vector<Row> rows = Query(sql, params);
    if (rows.empty() || rows[0].empty() || !rows[0][0]) return std::nullopt;
    // Text such as "42" gives 42; text that does not start with a number makes std::stoll throw.
    return std::stoll(*rows[0][0]);
}

}  // namespace giostra::test
