#include "server/Schema.h"

#include <string>
#include <vector>

namespace giostra::server {

namespace {

// One schema for both back ends; the few type names that differ are filled in per dialect.
// Append new migrations at the end; never edit one that has shipped.
const std::vector<std::string>& Migrations() {
    static const std::vector<std::string> m = {
        R"SQL(
CREATE TABLE seasons (
  id INTEGER PRIMARY KEY, name TEXT NOT NULL, start_at TEXT NOT NULL, end_at TEXT NOT NULL);
CREATE TABLE teams (
  id INTEGER PRIMARY KEY, season_id INTEGER NOT NULL, code TEXT NOT NULL, name TEXT NOT NULL,
  color1 TEXT NOT NULL, color2 TEXT NOT NULL, color3 TEXT NOT NULL,
  url TEXT NOT NULL, url2 TEXT NOT NULL, url3 TEXT NOT NULL, url4 TEXT NOT NULL,
  points {BIGINT} NOT NULL DEFAULT 0, members INTEGER NOT NULL DEFAULT 0, games {BIGINT} NOT NULL DEFAULT 0);
CREATE UNIQUE INDEX teams_code ON teams (season_id, code);
CREATE TABLE users (
  id {ID}, subject TEXT NOT NULL UNIQUE, name TEXT NOT NULL, created_at TEXT NOT NULL);
CREATE TABLE user_seasons (
  user_id {BIGINT} NOT NULL REFERENCES users (id), season_id INTEGER NOT NULL, team_id INTEGER NOT NULL,
  points {BIGINT} NOT NULL DEFAULT 0, credits {BIGINT} NOT NULL DEFAULT 0, games_played INTEGER NOT NULL DEFAULT 0,
  turns_day TEXT NOT NULL DEFAULT '', turns_used INTEGER NOT NULL DEFAULT 0,
  is_new_team INTEGER NOT NULL DEFAULT 0, intro_pending INTEGER NOT NULL DEFAULT 1,
  last_signin_day TEXT NOT NULL DEFAULT '', count_access INTEGER NOT NULL DEFAULT 0,
  last_play_at TEXT NOT NULL DEFAULT '', rolls {BIGINT} NOT NULL DEFAULT 0,
  PRIMARY KEY (user_id, season_id));
CREATE INDEX user_seasons_rank ON user_seasons (season_id, points DESC, user_id);
CREATE TABLE games (
  id INTEGER PRIMARY KEY, position INTEGER NOT NULL, name TEXT NOT NULL, label_text TEXT NOT NULL,
  label_name TEXT NOT NULL, background_url TEXT NOT NULL, percent_points INTEGER NOT NULL,
  label_loading TEXT NOT NULL, tutorial TEXT NOT NULL, content TEXT NOT NULL);
CREATE TABLE sponsors (
  id INTEGER PRIMARY KEY, name TEXT NOT NULL, multiplier {REAL} NOT NULL, weight INTEGER NOT NULL,
  powered_by TEXT NOT NULL, url_logo TEXT NOT NULL, elemento1 TEXT NOT NULL, elemento2 TEXT NOT NULL,
  elemento3 TEXT NOT NULL, url1 TEXT NOT NULL, url2 TEXT NOT NULL);
CREATE TABLE plays (
  id {ID}, user_id {BIGINT} NOT NULL REFERENCES users (id), season_id INTEGER NOT NULL,
  game_id INTEGER NOT NULL, sponsor_id INTEGER NOT NULL, multiplier {REAL} NOT NULL,
  percent_points INTEGER NOT NULL, status TEXT NOT NULL, question_id INTEGER, word_id INTEGER,
  points INTEGER, credited {BIGINT}, credits_earned INTEGER, rolled_at TEXT NOT NULL,
  result_at TEXT, result_day TEXT, result_json TEXT);
CREATE INDEX plays_user ON plays (user_id, season_id, status, game_id);
CREATE INDEX plays_history ON plays (user_id, season_id, result_day);
CREATE TABLE refresh_families (
  id {ID}, user_id {BIGINT} NOT NULL REFERENCES users (id), season_id INTEGER NOT NULL,
  gen INTEGER NOT NULL DEFAULT 0, revoked INTEGER NOT NULL DEFAULT 0,
  rotated_at_ms {BIGINT} NOT NULL DEFAULT 0, created_at_ms {BIGINT} NOT NULL);
CREATE TABLE faq (
  id INTEGER PRIMARY KEY, season_id INTEGER NOT NULL, position INTEGER NOT NULL,
  question TEXT NOT NULL, answer TEXT NOT NULL);
CREATE TABLE editorial (
  id INTEGER PRIMARY KEY, season_id INTEGER NOT NULL, position INTEGER NOT NULL, group_id INTEGER NOT NULL,
  title TEXT NOT NULL, description TEXT NOT NULL, powered_by TEXT NOT NULL, background_url TEXT NOT NULL,
  image_list_url TEXT NOT NULL, image_url TEXT NOT NULL, btn_label TEXT NOT NULL);
CREATE TABLE quiz (
  id INTEGER PRIMARY KEY, demo INTEGER NOT NULL, type_id INTEGER NOT NULL, image_url TEXT NOT NULL,
  description TEXT NOT NULL, answer1 TEXT NOT NULL, answer2 TEXT NOT NULL, answer3 TEXT NOT NULL,
  success INTEGER NOT NULL, success_description TEXT NOT NULL);
CREATE TABLE words (id INTEGER PRIMARY KEY, word TEXT NOT NULL);
CREATE TABLE coupons (
  id INTEGER PRIMARY KEY, season_id INTEGER NOT NULL, code TEXT NOT NULL, name TEXT NOT NULL,
  min_points {BIGINT} NOT NULL, image_url TEXT NOT NULL, image_brand_url TEXT NOT NULL,
  description TEXT NOT NULL, dialog_title TEXT NOT NULL, dialog_abstract TEXT NOT NULL,
  dialog_description TEXT NOT NULL, dialog_button TEXT NOT NULL);
CREATE TABLE user_coupons (
  user_id {BIGINT} NOT NULL REFERENCES users (id), coupon_id INTEGER NOT NULL, season_id INTEGER NOT NULL,
  won_at TEXT NOT NULL, won_day TEXT NOT NULL, offered INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (user_id, coupon_id));
CREATE TABLE texts (key TEXT PRIMARY KEY, value TEXT NOT NULL);
)SQL",
        // Checked results: the seed the roll chose, the points the module claimed, the points the
        // check found, its verdict, and whether the play waits for review.
        R"SQL(
ALTER TABLE plays ADD COLUMN seed {BIGINT};
ALTER TABLE plays ADD COLUMN claimed_points INTEGER;
ALTER TABLE plays ADD COLUMN verified_points INTEGER;
ALTER TABLE plays ADD COLUMN verdict TEXT;
ALTER TABLE plays ADD COLUMN flagged INTEGER NOT NULL DEFAULT 0;
)SQL",
        // The operator console: operators apart from players, their sessions (only a hash of each
        // id is kept, so the table hands out no session), the sign-in attempts that throttling
        // counts (only hashes of the login and the address), the audit log, and the quiz questions
        // and words an operator took out of the rolls.
        R"SQL(
CREATE TABLE operators (
  id {ID}, login TEXT NOT NULL UNIQUE, role TEXT NOT NULL, password_hash TEXT NOT NULL,
  must_change INTEGER NOT NULL DEFAULT 0, created_at TEXT NOT NULL);
CREATE TABLE console_sessions (
  id_hash TEXT PRIMARY KEY, operator_id {BIGINT} NOT NULL REFERENCES operators (id),
  created_s {BIGINT} NOT NULL, last_seen_s {BIGINT} NOT NULL);
CREATE INDEX console_sessions_operator ON console_sessions (operator_id);
CREATE TABLE console_signin_attempts (
  id {ID}, login_key TEXT NOT NULL, address_key TEXT NOT NULL, at_s {BIGINT} NOT NULL);
CREATE INDEX console_signin_login ON console_signin_attempts (login_key, at_s);
CREATE INDEX console_signin_address ON console_signin_attempts (address_key, at_s);
CREATE TABLE audit_log (
  id {ID}, at TEXT NOT NULL, operator_id {BIGINT}, login TEXT NOT NULL, action TEXT NOT NULL,
  target TEXT NOT NULL, before_json TEXT NOT NULL, after_json TEXT NOT NULL);
ALTER TABLE quiz ADD COLUMN disabled INTEGER NOT NULL DEFAULT 0;
ALTER TABLE words ADD COLUMN disabled INTEGER NOT NULL DEFAULT 0;
)SQL",
        // The season's rules as the console sets them: turns per day, and each game's roll weight
        // and cap. NULL leaves the settings' value in force.
        R"SQL(
ALTER TABLE seasons ADD COLUMN turns_per_day INTEGER;
ALTER TABLE games ADD COLUMN weight INTEGER;
ALTER TABLE games ADD COLUMN max_points INTEGER;
)SQL",
        // A season has a handful of teams, and every result adds to its team: with row locks
        // (PostgreSQL) those few rows queued every result behind the one before. A result there
        // adds to one of a team's parts instead (chosen by the player), and a team's totals are
        // its row's plus its parts', as team_totals reads them. SQLite, one writer at a time,
        // keeps adding to the row itself.
        R"SQL(
CREATE TABLE team_point_parts (
  team_id INTEGER NOT NULL, part INTEGER NOT NULL, points {BIGINT} NOT NULL DEFAULT 0,
  games {BIGINT} NOT NULL DEFAULT 0, PRIMARY KEY (team_id, part));
CREATE VIEW team_totals AS
  SELECT t.id, t.season_id, t.name, t.members,
    t.points + (SELECT COALESCE(SUM(p.points), 0) FROM team_point_parts p WHERE p.team_id = t.id) AS points,
    t.games + (SELECT COALESCE(SUM(p.games), 0) FROM team_point_parts p WHERE p.team_id = t.id) AS games
  FROM teams t;
)SQL",
        // Which sponsors a game shows, each with its weight in that game's rolls. A game with no
        // row rolls among every sponsor by the sponsor's own weight, as before this table.
        R"SQL(
CREATE TABLE game_sponsors (
  game_id INTEGER NOT NULL, sponsor_id INTEGER NOT NULL, weight INTEGER NOT NULL,
  PRIMARY KEY (game_id, sponsor_id));
)SQL",
        // A player's plays are looked up by status (the pending ones, the done ones by day): one
        // index serves both ways, so a result moves one index entry of its play instead of two,
        // and a roll adds one.
        R"SQL(
CREATE INDEX plays_player ON plays (user_id, season_id, status, result_day);
DROP INDEX plays_user;
DROP INDEX plays_history;
)SQL",
        // How many of a player's plays were voided: a total's news carries it, so that a rank
        // index that gets a result's news after a later void's (or a void's after a later
        // result's) can tell the older total and keep the newer.
        R"SQL(
ALTER TABLE user_seasons ADD COLUMN voids INTEGER NOT NULL DEFAULT 0;
)SQL",
    };
    return m;
}

std::string ForDialect(std::string sql, bool postgres) {
    auto replace = [&](const std::string& from, const std::string& to) {
        for (size_t p = sql.find(from); p != std::string::npos; p = sql.find(from, p + to.size()))
            sql.replace(p, from.size(), to);
    };
    replace("{ID}", postgres ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY");
    replace("{BIGINT}", postgres ? "BIGINT" : "INTEGER");
    replace("{REAL}", postgres ? "DOUBLE PRECISION" : "REAL");
    return sql;
}

}  // namespace

int LatestSchemaVersion() { return static_cast<int>(Migrations().size()); }

int Migrate(Conn& conn) {
    conn.ExecScript("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, applied_at TEXT NOT NULL)");
    return InTransaction(conn, [&] {
        // Two servers starting on one PostgreSQL database must not both apply a migration.
        if (conn.IsPostgres()) conn.Query("SELECT pg_advisory_xact_lock(471100)");
        Rows r = conn.Query("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
        int current = static_cast<int>(r.Int(0, 0));
        int applied = 0;
        const auto& all = Migrations();
        for (int v = current + 1; v <= static_cast<int>(all.size()); ++v) {
            conn.ExecScript(ForDialect(all[v - 1], conn.IsPostgres()));
            conn.Query("INSERT INTO schema_migrations (version, applied_at) VALUES (?, CURRENT_TIMESTAMP)",
                       {static_cast<int64_t>(v)});
            ++applied;
        }
        return applied;
    });
}

}  // namespace giostra::server
