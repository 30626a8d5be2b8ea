// Durable storage of the database tree in one SQLite file: the whole tree as JSON text in a
// single row, read and replaced inside one transaction so a write is all or nothing.
#pragma once

#include <functional>
#include <string>

#include "server/json_tree.h"

struct sqlite3;

namespace zel::db {

class Store {
 public:
  Store() = default;
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Opens or creates the file (and its folder). False with a reason when it is not usable,
  // for instance when it is not an SQLite database.
  bool Open(const std::string& path, std::string* error);
  void Close();

  // The whole tree (null when empty).
  bool Read(Json& tree, std::string* error);
  // Runs change on the current tree inside one write transaction and stores the result when
  // change returns true. Other processes using the same file wait their turn.
  bool Update(const std::function<bool(Json& tree)>& change, std::string* error);

 private:
  bool Exec(const char* sql, std::string* error);
  bool Load(Json& tree, std::string* error);
  bool Save(const Json& tree, std::string* error);

  sqlite3* db_ = nullptr;
};

}  // namespace zel::db
