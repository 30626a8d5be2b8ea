// Stored settings: the key/value map behind PlayerPrefs, its text form (a JSON object of integers
// and strings), and the two stores it lives in: a file written durably in the user's data folder
// (locked against a second running copy), and memory for tools that must not touch the player's
// settings.
#include "engine/prefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs_writer.h"

namespace zel {
namespace {

namespace fs = std::filesystem;

class FilePrefsStorage : public PrefsStorage {
 public:
  explicit FilePrefsStorage(std::string dir) : dir_(std::move(dir)), path_((fs::path(dir_) / "prefs.json").string()) {}
  ~FilePrefsStorage() override {
    if (lockFd_ >= 0) ::close(lockFd_);  // the lock ends with the descriptor, also in a crash
  }

  bool WritesInBackground() const override { return true; }
  bool HeldByAnotherCopy() const override { return another_.load(); }
  std::string Where() const override { return dir_; }

  std::optional<std::string> Load() override {
    std::error_code ec;
    // The lock is taken as soon as the folder exists: at start, or else at the first write.
    if (fs::is_directory(dir_, ec)) TakeLock();
    if (!fs::exists(path_, ec)) return std::nullopt;
    std::ifstream in(path_, std::ios::binary);
    // A file that is there but cannot be read counts as unreadable text: empty is not JSON.
    if (!in) return std::string();
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  bool Save(const std::string& text, std::string* error) override {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) return Fail(error, "cannot create folder " + dir_ + ": " + ec.message());
    if (!TakeLock()) return true;  // another copy writes here; the values stay in memory
    // A name no other writer uses, so two writers can never tear each other's file.
    const std::string tmp = path_ + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++writes_);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return Fail(error, "cannot open " + tmp + ": " + std::strerror(errno));
    size_t written = 0;
    while (written < text.size()) {
      ssize_t n = ::write(fd, text.data() + written, text.size() - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        const std::string reason = std::strerror(errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return Fail(error, "cannot write " + tmp + ": " + reason);
      }
      written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
      const std::string reason = std::strerror(errno);
      ::close(fd);
      ::unlink(tmp.c_str());
      return Fail(error, "cannot flush " + tmp + ": " + reason);
    }
    if (::close(fd) != 0) {
      const std::string reason = std::strerror(errno);
      ::unlink(tmp.c_str());
      return Fail(error, "cannot close " + tmp + ": " + reason);
    }
    if (std::rename(tmp.c_str(), path_.c_str()) != 0) {
      const std::string reason = std::strerror(errno);
      ::unlink(tmp.c_str());
      return Fail(error, "cannot replace " + path_ + ": " + reason);
    }
    SyncFolder();
    return true;
  }

  std::string MoveAside() override {
    const std::string base = path_ + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = base;
    std::error_code ec;
    // Two bad files within one second must not overwrite each other.
    for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    if (std::rename(path_.c_str(), target.c_str()) == 0) {
      SyncFolder();
      return target;
    }
    // Renaming can fail where copying works (a read-only file in a writable folder); either
    // way the original bytes are kept.
    fs::copy_file(path_, target, ec);
    return ec ? std::string() : target;
  }

 private:
  static bool Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
  }

  // True while this copy holds the folder's lock; tried once, the answer is kept for the run, so a
  // second copy never starts writing when the first one ends (its values would be stale).
  bool TakeLock() {
    if (lockTried_) return lockFd_ >= 0;
    const std::string lockPath = (fs::path(dir_) / "prefs.lock").string();
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return true;  // no lock file can be made: writes fail or succeed on their own
    lockTried_ = true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      another_.store(true);
      return false;
    }
    lockFd_ = fd;
    RemoveStaleTemporaries();
    return true;
  }

  // Temporary files left by a copy that died while writing; only the lock holder writes here.
  void RemoveStaleTemporaries() {
    std::error_code ec;
    const std::string prefix = fs::path(path_).filename().string() + ".tmp";
    for (const auto& e : fs::directory_iterator(dir_, ec)) {
      if (e.path().filename().string().rfind(prefix, 0) == 0) fs::remove(e.path(), ec);
    }
  }

  // The rename itself is durable only once the folder entry is on disk.
  void SyncFolder() {
    int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      ::fsync(fd);
      ::close(fd);
    }
  }

  std::string dir_;
  std::string path_;
  int lockFd_ = -1;
  bool lockTried_ = false;
  std::atomic<bool> another_{false};
  unsigned long writes_ = 0;
};

class MemoryPrefsStorage : public PrefsStorage {
 public:
  std::optional<std::string> Load() override { return text_; }
  bool Save(const std::string& text, std::string*) override {
    text_ = text;
    return true;
  }
  std::string MoveAside() override {
    aside_ = text_;
    text_.reset();
    return "(memory)";
  }

 private:
  std::optional<std::string> text_;
  std::optional<std::string> aside_;
};

// Parses the stored text; false when it is not an object of integers and strings.
bool ParsePrefs(const std::string& text, std::map<std::string, Prefs::Value>& out) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded() || !j.is_object()) return false;
  std::map<std::string, Prefs::Value> values;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const nlohmann::json& v = it.value();
    if (v.is_string()) {
      values[it.key()] = v.get<std::string>();
    } else if (v.is_number_unsigned()) {
      const auto u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
      values[it.key()] = static_cast<int>(u);
    } else if (v.is_number_integer()) {
      const auto i = v.get<int64_t>();
      if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
      values[it.key()] = static_cast<int>(i);
    } else {
      return false;
    }
  }
  out = std::move(values);
  return true;
}

std::string FormatPrefs(const std::map<std::string, Prefs::Value>& values) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value)) {
      j[key] = *i;
    } else {
      j[key] = std::get<std::string>(value);
    }
  }
  // Invalid UTF-8 is stored with replacement characters instead of failing every later write.
  return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace

std::unique_ptr<PrefsStorage> MakeFilePrefsStorage(const std::string& dir) {
  return std::make_unique<FilePrefsStorage>(dir);
}

std::unique_ptr<PrefsStorage> MakeMemoryPrefsStorage() { return std::make_unique<MemoryPrefsStorage>(); }

std::string DefaultDataDir() {
  // Relative values are ignored, as the XDG rules say.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / "zellory").string();
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return (fs::path(home) / ".local" / "share" / "zellory").string();
  std::error_code ec;
  return (fs::current_path(ec) / ".zellory").string();
}

Prefs::Prefs(std::unique_ptr<PrefsStorage> storage)
    : storage_(storage ? std::move(storage) : MakeMemoryPrefsStorage()) {
  if (storage_->WritesInBackground()) writer_ = std::make_unique<PrefsWriter>(*storage_);
}

Prefs::~Prefs() = default;

void Prefs::Load(Log& log) {
  values_.clear();
  setAside_.reset();
  dirty_ = false;
  std::optional<std::string> text = storage_->Load();
  Collect(log);  // says so when another copy holds the folder
  if (!text) return;
  if (ParsePrefs(*text, values_)) return;
  values_.clear();
  const std::string aside = storage_->MoveAside();
  setAside_ = aside;
  if (aside.empty()) {
    log.Write("Stored settings were unreadable and could not be moved aside; starting with defaults");
  } else {
    log.Write("Stored settings were unreadable and have been moved aside to " + aside +
              "; starting with defaults");
  }
}

int Prefs::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const int* i = std::get_if<int>(&it->second);
  return i ? *i : fallback;
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const std::string* s = std::get_if<std::string>(&it->second);
  return s ? *s : fallback;
}

void Prefs::SetInt(const std::string& key, int value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == Value(value)) return;
  values_[key] = value;
  dirty_ = true;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == Value(value)) return;
  values_[key] = value;
  dirty_ = true;
}

bool Prefs::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void Prefs::DeleteKey(const std::string& key) {
  if (values_.erase(key)) dirty_ = true;
}

void Prefs::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

void Prefs::Flush(Log& log) {
  Collect(log);
  if (!dirty_) return;
  std::string text = FormatPrefs(values_);
  dirty_ = false;
  if (writer_) {
    writer_->Submit(std::move(text));
    return;
  }
  std::string error;
  const bool ok = storage_->Save(text, &error);
  Report(ok, error, log);
}

void Prefs::Sync(Log& log) {
  Flush(log);
  if (writer_) writer_->Wait();
  Collect(log);
}

void Prefs::Collect(Log& log) {
  if (writer_)
    if (std::optional<PrefsWriter::Outcome> o = writer_->TakeOutcome()) Report(o->ok, o->error, log);
  if (!toldShared_ && storage_->HeldByAnotherCopy()) {
    toldShared_ = true;
    log.Write("Stored settings in " + storage_->Where() +
              " are in use by another running copy of the game; this copy keeps its changes in memory only");
  }
}

void Prefs::Report(bool ok, const std::string& error, Log& log) {
  if (ok) {
    if (failing_) log.Write("Stored settings are being written again");
    failing_ = false;
    return;
  }
  // Written again at the next Flush, every frame while it fails: say so once, not every frame.
  dirty_ = true;
  if (!failing_) log.Write("Stored settings could not be written (" + error + "); will try again");
  failing_ = true;
}

namespace {
Prefs* RunningPrefs() {
  Engine* e = Engine::Current();
  return e ? &e->prefs() : nullptr;
}
}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int fallback) {
  Prefs* p = RunningPrefs();
  return p ? p->GetInt(key, fallback) : fallback;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
  Prefs* p = RunningPrefs();
  return p ? p->GetString(key, fallback) : fallback;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  if (Prefs* p = RunningPrefs()) p->SetInt(key, value);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  if (Prefs* p = RunningPrefs()) p->SetString(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
  Prefs* p = RunningPrefs();
  return p && p->HasKey(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  if (Prefs* p = RunningPrefs()) p->DeleteKey(key);
}

std::optional<std::string> PlayerPrefs::SetAside() {
  Prefs* p = RunningPrefs();
  return p ? p->setAside() : std::nullopt;
}

void PlayerPrefs::Save() {
  if (Engine* e = Engine::Current()) e->prefs().Flush(e->log());
}

}  // namespace zel
