#pragma once
// A SQLite database opened read-only, for tests that check what a real giostra-server stored
// (its WAL database may be open for writing by the server at the same time).
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace giostra::test {

class ReadOnlySqlite {
public:
    /// A bound parameter of a query.
    using Value = std::variant<long long, std::string>;
    /// One row: each column as text, nullopt for NULL.
    using Row = std::vector<std::optional<std::string>>;

    /// Opens `path` read-only; an unopened database answers every query with no rows.
    explicit ReadOnlySqlite(const std::string& path);
    ~ReadOnlySqlite();
    ReadOnlySqlite(const ReadOnlySqlite&) = delete;
    ReadOnlySqlite& operator=(const ReadOnlySqlite&) = delete;

    /// Whether the file could be opened.
    bool IsOpen() const { return db_ != nullptr; }
    /// The last error, empty after a successful open or query.
    const std::string& Error() const { return error_; }
    /// The rows of `sql` with `params` bound in order (empty on error, see Error()).
    std::vector<Row> Query(const std::string& sql, const std::vector<Value>& params = {});
    /// The first column of the first row as an integer; nullopt without a row, for NULL or on error.
    std::optional<long long> Int(const std::string& sql, const std::vector<Value>& params = {});

private:
    sqlite3* db_ = nullptr;
    std::string error_;
};

}  // namespace giostra::test
