// SQLite behind the database tree. Stored text that no longer parses is reported, never
// overwritten, so a damaged file can still be recovered by hand.
#include "server/store.h"

#include <sqlite3.h>

#include <filesystem>
#include <string_view>
#include <system_error>

namespace zel::db {
namespace {

// Always returns false, so a caller can report and leave in one statement; a null error means the
// reason is not wanted.
bool Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

}  // namespace

Store::~Store() { Close(); }

// Clearing db_ makes a second call harmless, and Read and Update test it to refuse work on a
// closed store.
void Store::Close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool Store::Exec(const char* sql, std::string* error) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  // message can be null, and then the connection's own text stands in. The reason is copied before
  // the free releases message.
  std::string reason = message ? message : sqlite3_errmsg(db_);
  sqlite3_free(message);
  return Fail(error, reason);
}

bool Store::Open(const std::string& path, std::string* error) {
  Close();
  if (path.empty()) return Fail(error, "no database file given");
  if (path != ":memory:") {
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (ec) return Fail(error, "cannot create folder " + parent.string() + ": " + ec.message());
  }
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle, which has to be closed. Its text is copied
    // first because Close releases it.
    std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
    Close();
    return Fail(error, "cannot open " + path + ": " + reason);
  }
  sqlite3_busy_timeout(db_, 5000);
  std::string reason;
  // SQLite does not read the file until it is first used, so a file that is not a database gets
  // past the open and fails here.
  if (!Exec("PRAGMA synchronous = FULL;", &reason) ||
      !Exec("CREATE TABLE IF NOT EXISTS tree (id INTEGER PRIMARY KEY CHECK (id = 1), json TEXT NOT NULL);",
            &reason)) {
    Close();
    return Fail(error, "cannot use " + path + " as the database: " + reason);
  }
  // This trial read, whose tree is dropped, makes damaged JSON fail Open instead of a later
  // request.
  Json tree;
  if (!Read(tree, &reason)) {
    Close();
    return Fail(error, "cannot use " + path + " as the database: " + reason);
  }
  return true;
}

// On failure tree keeps the value it came with.
bool Store::Load(Json& tree, std::string* error) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT json FROM tree WHERE id = 1;", -1, &stmt, nullptr) != SQLITE_OK)
    return Fail(error, sqlite3_errmsg(db_));
  const int rc = sqlite3_step(stmt);
  bool ok = true;
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // Asked for after the text, so that it counts the bytes of the UTF-8 form just fetched.
    const int size = sqlite3_column_bytes(stmt, 0);
    const std::string_view stored(text ? text : "", text ? static_cast<size_t>(size) : 0);
    Json parsed = Json::parse(stored.begin(), stored.end(), nullptr, false);
    if (parsed.is_discarded()) {
      ok = Fail(error, "the stored data is damaged and was left untouched");
    } else {
      tree = std::move(parsed);
    }
  } else if (rc == SQLITE_DONE) {
    // No row is the stored form of an empty tree, matching the delete in Save.
    tree = nullptr;
  } else {
    ok = Fail(error, sqlite3_errmsg(db_));
  }
  sqlite3_finalize(stmt);
  return ok;
}

bool Store::Save(const Json& tree, std::string* error) {
  if (tree.is_null()) return Exec("DELETE FROM tree;", error);
  // Invalid UTF-8 is replaced, since the default handler would throw here.
  const std::string text = tree.dump(-1, ' ', false, Json::error_handler_t::replace);
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO tree (id, json) VALUES (1, ?1);", -1, &stmt, nullptr) !=
      SQLITE_OK)
    return Fail(error, sqlite3_errmsg(db_));
  sqlite3_bind_text(stmt, 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
  if (!ok) Fail(error, sqlite3_errmsg(db_));
  sqlite3_finalize(stmt);
  return ok;
}

bool Store::Read(Json& tree, std::string* error) {
  if (!db_) return Fail(error, "the database is not open");
  return Load(tree, error);
}

bool Store::Update(const std::function<bool(Json& tree)>& change, std::string* error) {
  if (!db_) return Fail(error, "the database is not open");
  // IMMEDIATE takes the write lock before reading, so no other writer slips in between.
  if (!Exec("BEGIN IMMEDIATE;", error)) return false;
  Json tree;
  bool ok = Load(tree, error);
  // When change returns false nothing is saved, yet the transaction still commits and Update
  // returns true.
  if (ok && change(tree)) ok = Save(tree, error);
  if (ok) ok = Exec("COMMIT;", error);
  // Also covers a COMMIT that failed and left the transaction open. The null keeps the first error
  // from being overwritten.
  if (!ok) Exec("ROLLBACK;", nullptr);
  return ok;
}

}  // namespace zel::db
