/*
 * Gives a parameterized test a running server over the storage its parameter names, and clears
 * everything away afterwards. SetUp creates the folder, the database and the server in that order
 * and TearDown releases them in reverse. A suite changes the settings through Env, and a case can
 * start another server over the same folder and database with StartServer.
 */
#pragma once
// The fixture of the storage-dependent suites: one fresh data folder, database and server per
// case, on SQLite and on PostgreSQL.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "tests/server/Harness.h"

namespace giostra::test {

class ServerSuite : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        dir_ = TestServer::NewDataDir();
        database_ = std::make_unique<TestDatabase>(GetParam(), dir_);
        // The skip returns from SetUp, but TearDown still runs, with server_ null.
        if (database_->Unavailable()) GTEST_SKIP() << "GIOSTRA_TEST_PG_URL is not set: no PostgreSQL for this run";
        StartServer(Env());
    }
    void TearDown() override {
        server_.reset();
        database_.reset();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    /// Settings of the case's server (override per suite).
    virtual std::map<std::string, std::string> Env() { return {{"GIOSTRA_ROLL_SEQUENCE", "6,8,1,2,3,4,5,7,9,10,11,12"}}; }
    // Reset server_ before calling this in a running case: the assignment builds the new server
    // before it destroys the old one.
    void StartServer(std::map<std::string, std::string> env, bool seed = true) {
        TestServer::Options o;
        o.env = std::move(env);
        o.db = database_->Url();
        o.seed = seed;
        server_ = std::make_unique<TestServer>(dir_, o);
    }
    /// Totals that no refused request may change.
    std::vector<int64_t> Snapshot() {
        auto conn = server_->Db();
        // SUM over no rows is NULL, so COALESCE keeps those totals at 0 for a fresh database.
        server::Rows r = conn->Query(
            "SELECT (SELECT COUNT(*) FROM users), (SELECT COUNT(*) FROM plays), "
            "(SELECT COUNT(*) FROM plays WHERE status = 'done'), (SELECT COALESCE(SUM(points), 0) FROM user_seasons), "
            "(SELECT COALESCE(SUM(credits), 0) FROM user_seasons), (SELECT COALESCE(SUM(turns_used), 0) FROM user_seasons), "
            "(SELECT COALESCE(SUM(points), 0) FROM team_totals), (SELECT COUNT(*) FROM refresh_families)");
        std::vector<int64_t> v;
        for (size_t c = 0; c < r.cells[0].size(); ++c) v.push_back(r.Int(0, c));
        return v;
    }

    std::string dir_;
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<TestServer> server_;
};

}  // namespace giostra::test
