#pragma once
// Hub plays on either database the server runs on: SQLite (the data folder's file) or a fresh
// PostgreSQL database of the test's own, made before the server starts and dropped after it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "hub/CanvasManagerHomeScript.h"
#include "hub/PnlFineGiocoHomeScript.h"
#include "tests/host/ClientTestSupport.h"
#include "tests/support/ReadOnlySqlite.h"
#include "tests/support/RealServer.h"

namespace hubplay {

/// `Play` (a HubPlay fixture) run once per database: instantiate with `testing::Values("sqlite",
/// "postgres")`; without GIOSTRA_TEST_PG_URL the PostgreSQL case skips itself.
template <class Play>
class OnEitherDatabase : public Play, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        if (this->GetParam() == "postgres") {
            const char* admin = std::getenv("GIOSTRA_TEST_PG_URL");
            if (!admin || !*admin) GTEST_SKIP() << "GIOSTRA_TEST_PG_URL is not set: no PostgreSQL for this run";
            adminUrl_ = admin;
            static std::atomic<int> counter{0};
            dbName_ = "giostra_hub_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
            ASSERT_EQ(Psql(adminUrl_, "CREATE DATABASE " + dbName_), "");
            dbUrl_ = adminUrl_.substr(0, adminUrl_.rfind('/') + 1) + dbName_;
            // The server and its commands read their database from the environment.
            setenv("GIOSTRA_DB", dbUrl_.c_str(), 1);
        }
        Play::SetUp();
    }
    void TearDown() override {
        Play::TearDown();
        this->server.reset();
        unsetenv("GIOSTRA_DB");
        if (!dbName_.empty()) Psql(adminUrl_, "DROP DATABASE IF EXISTS " + dbName_ + " WITH (FORCE)");
    }

    /// After ReturnToTheHub: waits for the hub's answer to setResult and gives the cells of the one
    /// row `sql` selects, "" for a NULL on either database (psql prints NULL as nothing).
    std::vector<std::string> StoredAfterResult(const std::string& sql) {
        PnlFineGiocoHomeScript& end = *this->Nav()->pnlFineGiocoHome;
        EXPECT_TRUE(giostra::test::RunFramesUntil([&] { return end.pnlPunteggioFinale->activeSelf(); }))
            << "no answer to setResult";
        std::vector<std::string> cells;
        if (!dbUrl_.empty()) {
            const std::string row = Psql(dbUrl_, sql);
            size_t at = 0;
            for (size_t bar; (bar = row.find('|', at)) != std::string::npos; at = bar + 1)
                cells.push_back(row.substr(at, bar - at));
            cells.push_back(row.substr(at));
            return cells;
        }
        giostra::test::ReadOnlySqlite db(this->DatabasePath());
        const auto rows = db.Query(sql, {});
        EXPECT_EQ(rows.size(), 1u) << db.Error();
        if (rows.size() == 1)
            for (const auto& cell : rows[0]) cells.push_back(cell.value_or(""));
        return cells;
    }

    /// After ReturnToTheHub: play `playId` is stored as the server's replay verified it: counted,
    /// checked and claimed points all `handedBack`. `log` is shown when it is not.
    void ExpectStoredAsVerified(int playId, int handedBack, const std::string& log) {
        const std::vector<std::string> stored = StoredAfterResult(
            "SELECT points, verdict, verified_points, claimed_points FROM plays WHERE id = " + std::to_string(playId));
        ASSERT_EQ(stored.size(), 4u);
        EXPECT_EQ(stored[0], std::to_string(handedBack));
        EXPECT_EQ(stored[1], "verified") << log;
        EXPECT_EQ(stored[2], std::to_string(handedBack));
        EXPECT_EQ(stored[3], std::to_string(handedBack));
    }

private:
    /// One statement through psql; its output, unaligned and without headers.
    static std::string Psql(const std::string& url, const std::string& sql) {
        return giostra::test::Capture("psql -X -q -At -v ON_ERROR_STOP=1 '" + url + "' -c \"" + sql + "\" 2>&1");
    }
    std::string adminUrl_, dbName_, dbUrl_;
};

/// The test name's suffix: the database.
inline std::string DatabaseOf(const testing::TestParamInfo<std::string>& info) { return info.param; }

}  // namespace hubplay
