// Stored settings: integers and strings by key, kept in the user's data folder. A missing integer
// reads 0 and a missing string reads empty. Changes are written durably (a uniquely named temporary
// file, flush, rename) on a worker thread: Flush, which the engine calls at the end of every frame,
// hands the newest values over without waiting, and Sync (at quit) waits until they are on disk.
// A lock on the data folder keeps a second running copy of the game from writing: it reads the
// first copy's settings, keeps its own changes in memory only, and says so. A corrupt file is
// moved aside, never deleted, and the game starts from defaults.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace zel {

class Log;
class PrefsWriter;

// Where the settings text lives. The desktop keeps a file; a browser build keeps local storage.
class PrefsStorage {
 public:
  virtual ~PrefsStorage() = default;
  // The stored text, or nullopt when nothing is stored yet.
  virtual std::optional<std::string> Load() = 0;
  // Replaces the stored text durably; false (with a reason) when it could not be written.
  virtual bool Save(const std::string& text, std::string* error) = 0;
  // Keeps unreadable text for inspection under another name; returns that name.
  virtual std::string MoveAside() = 0;
  // Slow stores (a file written with fsync) are written on the settings worker thread.
  virtual bool WritesInBackground() const { return false; }
  // Another running copy holds the store: nothing is written, changes stay in memory. Read from
  // any thread.
  virtual bool HeldByAnotherCopy() const { return false; }
  // Where the store is, for messages.
  virtual std::string Where() const { return "memory"; }
};

// Stores in DIR/prefs.json, creating DIR when needed.
std::unique_ptr<PrefsStorage> MakeFilePrefsStorage(const std::string& dir);
// Keeps the text in memory only (tools that must not touch the player's settings).
std::unique_ptr<PrefsStorage> MakeMemoryPrefsStorage();
// The per-user data folder: $XDG_DATA_HOME/zellory, else ~/.local/share/zellory.
std::string DefaultDataDir();

class Prefs {
 public:
  using Value = std::variant<int, std::string>;
  explicit Prefs(std::unique_ptr<PrefsStorage> storage);
  ~Prefs();  // finishes a write in progress
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // Reads the stored values. An unreadable file is moved aside with a log line and the
  // settings start empty.
  void Load(Log& log);
  // Whether the last Load set unreadable settings aside, and the name they were kept under
  // (empty when they could not be kept), so the program can tell the player.
  const std::optional<std::string>& setAside() const { return setAside_; }
  int GetInt(const std::string& key, int fallback = 0) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  const std::map<std::string, Value>& All() const { return values_; }

  bool dirty() const { return dirty_; }
  // Hands the values over for writing if anything changed since the last time, without waiting;
  // a failed write is logged once and the changes are written again at the next Flush.
  void Flush(Log& log);
  // Flush, then wait until the values are written (at quit, and for tests that read the file).
  void Sync(Log& log);
  // Another running copy holds the settings folder: this one's changes are kept in memory only.
  bool heldByAnotherCopy() const { return storage_->HeldByAnotherCopy(); }

 private:
  void Collect(Log& log);  // outcomes of finished writes
  void Report(bool ok, const std::string& error, Log& log);

  std::unique_ptr<PrefsStorage> storage_;
  std::unique_ptr<PrefsWriter> writer_;  // null for stores written at once; ends before storage_
  std::map<std::string, Value> values_;
  std::optional<std::string> setAside_;
  bool dirty_ = false;
  bool failing_ = false;  // the last write failed; logged once until a write succeeds
  bool toldShared_ = false;
};

// The settings of the running engine.
namespace PlayerPrefs {
int GetInt(const std::string& key, int fallback = 0);
std::string GetString(const std::string& key, const std::string& fallback = "");
void SetInt(const std::string& key, int value);
void SetString(const std::string& key, const std::string& value);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void Save();
// The name unreadable settings were kept under when the engine started (empty when they could
// not be kept), or nullopt when they were read.
std::optional<std::string> SetAside();
}  // namespace PlayerPrefs

}  // namespace zel
