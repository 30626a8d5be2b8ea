// Stored settings on a real file in a temporary folder: defaults, presence, survival across
// reopening, durable writes, corrupt files kept aside, failed writes retried.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/prefs.h"
#include "platform/headless/headless_platform.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using zeltest::ReadFile;
using zeltest::WriteFile;

namespace {

// Each test gets its own fixture and so its own folder. The data folder below it is not created
// here, which lets tests check when a store creates it.
class StoredSettings : public ::testing::Test {
 protected:
  zeltest::TempDir tmp;
  // Shared by the stores a test opens through Open(), so a check for an empty log covers all of
  // them.
  zel::Log log;

  std::string dir() const { return tmp / "data"; }
  std::string file() const { return tmp / "data/prefs.json"; }

  // Builds a separate store on the folder and loads it at once. A second call on the same folder
  // therefore sees what reached the disk, not what an earlier store holds in memory.
  std::unique_ptr<zel::Prefs> Open(const std::string& folder) {
    auto p = std::make_unique<zel::Prefs>(zel::MakeFilePrefsStorage(folder));
    p->Load(log);
    return p;
  }
  std::unique_ptr<zel::Prefs> Open() { return Open(dir()); }

  std::vector<std::string> AsideFiles() const {
    std::vector<std::string> out;
    // Iterating a folder that doesn't exist would throw, and having no folder simply means nothing
    // was set aside.
    if (!fs::exists(dir())) return out;
    for (const auto& e : fs::directory_iterator(dir()))
      if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) out.push_back(e.path().string());
    return out;
  }
};

TEST_F(StoredSettings, MissingKeysReadAsDefaultsAndAreAbsent) {
  auto p = Open();
  EXPECT_EQ(p->GetInt("Highscore"), 0);
  EXPECT_EQ(p->GetString("UserName"), "");
  EXPECT_EQ(p->GetInt("Highscore", 7), 7);
  EXPECT_FALSE(p->HasKey("Tips"));
  EXPECT_TRUE(log.Lines().empty()) << "no file yet is not worth a log line";
  EXPECT_FALSE(fs::exists(dir())) << "reading alone creates nothing";
}

TEST_F(StoredSettings, PresenceAndDeletion) {
  auto p = Open();
  p->SetInt("Tips", 0);  // presence-only keys are written as 0
  p->SetString("UserName", "");
  // Presence is independent of the value: a stored 0 or empty string counts as present, although
  // it equals what a missing key reads as.
  EXPECT_TRUE(p->HasKey("Tips"));
  EXPECT_TRUE(p->HasKey("UserName"));
  p->DeleteKey("Tips");
  EXPECT_FALSE(p->HasKey("Tips"));
  EXPECT_EQ(p->GetInt("Tips", 3), 3);
  p->DeleteAll();
  EXPECT_FALSE(p->HasKey("UserName"));
}

TEST_F(StoredSettings, ValuesSurviveReopeningTheSameFolder) {
  {
    auto p = Open(tmp / "deep/nested/data");  // parents are created on the first write
    p->SetInt("Highscore", 1250);
    p->SetInt("Diamond", -3);
    // The largest 32-bit signed value, the upper end of what a stored integer may be.
    p->SetInt("Level", 2147483647);
    // Quotes need escaping in JSON and the ë takes more than one byte, so this checks that text
    // comes back unchanged.
    p->SetString("UserName", "Zoë \"Z\"");
    p->SetInt("Tips", 0);
    // Sync completes the write before returning, so dirty() can be checked straight after it. The
    // block then closes this store before the folder is opened again.
    p->Sync(log);
    EXPECT_FALSE(p->dirty());
  }
  auto q = Open(tmp / "deep/nested/data");
  EXPECT_EQ(q->GetInt("Highscore"), 1250);
  EXPECT_EQ(q->GetInt("Diamond"), -3);
  EXPECT_EQ(q->GetInt("Level"), 2147483647);
  EXPECT_EQ(q->GetString("UserName"), "Zoë \"Z\"");
  EXPECT_TRUE(q->HasKey("Tips"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StoredSettings, DurableWriteLeavesOnlyTheSettingsFile) {
  auto p = Open();
  p->SetInt("Highscore", 10);
  p->Sync(log);
  p->SetInt("Highscore", 20);
  p->Sync(log);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"prefs.json", "prefs.lock"})) << "no temporary file is left";
  // Comparing the whole document shows both that 20 replaced 10 and that no other key was written.
  const auto j = nlohmann::json::parse(ReadFile(file()));
  EXPECT_EQ(j, nlohmann::json({{"Highscore", 20}}));
}

TEST_F(StoredSettings, FlushWritesOnlyWhenSomethingChanged) {
  auto p = Open();
  p->SetInt("mute", 1);
  p->Sync(log);
  // Removing the file behind the store's back makes a write visible: the file reappears only if
  // Sync really wrote.
  fs::remove(file());
  p->SetInt("mute", 1);  // the same value again is no change
  p->Sync(log);
  EXPECT_FALSE(fs::exists(file()));
  p->SetInt("mute", 0);
  p->Sync(log);
  EXPECT_TRUE(fs::exists(file()));
}

TEST_F(StoredSettings, TextThatIsNotValidUtf8StillWrites) {
  auto p = Open();
  // The bytes 0xff and 0xfe cannot occur in valid UTF-8. The final check compares just the "ab"
  // before them, leaving open how the invalid bytes read back.
  p->SetString("UserName", std::string("ab\xff\xfe", 4));
  p->SetInt("Highscore", 5);
  p->Sync(log);
  EXPECT_FALSE(p->dirty());
  auto q = Open();
  EXPECT_EQ(q->GetInt("Highscore"), 5);
  EXPECT_EQ(q->GetString("UserName").substr(0, 2), "ab");
}

// Unreadable settings: never deleted, kept byte for byte beside, and the game starts from defaults.
TEST_F(StoredSettings, CorruptFileIsMovedAsideAndDefaultsUsed) {
  // The texts fail at different stages: parsing, the type of the top level, the type of a value,
  // and its range. One bad value is enough to reject the whole file.
  const std::vector<std::string> corrupt = {
      "",                             // empty (a crash of some other writer)
      "not json at all",              //
      "{\"Highscore\": 12",           // cut off
      "[1, 2, 3]",                    // not an object
      "\"Highscore\"",                // not an object
      "{\"Highscore\": 1.5}",         // not an integer
      "{\"mute\": true}",             // neither integer nor string
      "{\"UserName\": null}",         //
      "{\"Level\": {\"n\": 1}}",      //
      "{\"Highscore\": 99999999999}", // beyond 32 bits
      std::string("{\"a\":\x01\x02}", 8),
  };
  for (const std::string& text : corrupt) {
    SCOPED_TRACE(text);
    // Starting each round with an empty folder and an empty log is what allows the checks below to
    // expect exactly one file set aside and one log line.
    fs::remove_all(dir());
    fs::create_directories(dir());
    WriteFile(file(), text);
    log.Take();

    auto p = Open();
    EXPECT_TRUE(p->All().empty());
    EXPECT_EQ(p->GetInt("Highscore"), 0);
    // The file is moved rather than copied, so the old name is free for the next write.
    EXPECT_FALSE(fs::exists(file()));
    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), text);
    EXPECT_EQ(p->setAside(), std::optional<std::string>(aside[0])) << "the program tells the player";
    const auto lines = log.Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Stored settings were unreadable and have been moved aside to " + aside[0] +
                            "; starting with defaults");

    p->SetInt("Highscore", 3);  // the next write starts a fresh file
    p->Sync(log);
    // This store loads the fresh file, so it has nothing set aside to report, while the earlier
    // corrupt file stays in the folder with its bytes unchanged.
    auto q = Open();
    EXPECT_EQ(q->GetInt("Highscore"), 3);
    EXPECT_EQ(q->setAside(), std::nullopt);
    EXPECT_EQ(ReadFile(aside[0]), text);
  }
}

TEST_F(StoredSettings, TwoCorruptFilesInOneSecondAreBothKept) {
  fs::create_directories(dir());
  WriteFile(file(), "first");
  // The returned store is dropped at once; loading alone has already moved the file aside.
  Open();
  WriteFile(file(), "second");
  Open();
  auto aside = AsideFiles();
  ASSERT_EQ(aside.size(), 2u);
  // Directory iteration has no defined order, so the contents are sorted before comparing. Two
  // loads this close together usually fall in the same second, and the second file must still get
  // a name of its own.
  std::vector<std::string> contents = {ReadFile(aside[0]), ReadFile(aside[1])};
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(StoredSettings, FailedWriteKeepsChangesAndRetries) {
  // A plain file where the folder should be: the folder cannot be created.
  WriteFile(tmp / "blocked", "x");
  const std::string folder = tmp / "blocked/data";
  auto p = Open(folder);
  p->SetInt("Highscore", 400);
  p->Sync(log);
  // The second failure adds no log line, and the change stays pending in memory, still readable.
  p->Sync(log);
  EXPECT_TRUE(p->dirty());
  EXPECT_EQ(p->GetInt("Highscore"), 400);
  auto lines = log.Take();
  ASSERT_EQ(lines.size(), 1u) << "a failure that repeats every frame is reported once";
  EXPECT_NE(lines[0].find("Stored settings could not be written"), std::string::npos) << lines[0];

  fs::remove(tmp / "blocked");
  // No value is set again here: the pending change alone makes Sync retry once the folder can be
  // created.
  p->Sync(log);
  EXPECT_FALSE(p->dirty());
  EXPECT_EQ(Open(folder)->GetInt("Highscore"), 400);
}

TEST_F(StoredSettings, MemoryStorageKeepsValuesForItsLifetimeOnly) {
  zel::Prefs p(zel::MakeMemoryPrefsStorage());
  p.Load(log);
  p.SetString("UserName", "ada");
  p.Sync(log);
  EXPECT_FALSE(p.dirty());
  EXPECT_EQ(p.GetString("UserName"), "ada");
  EXPECT_FALSE(fs::exists(dir()));
}

TEST(DefaultDataDir, FollowsXdgDataHomeElseHome) {
  // setenv may invalidate the pointers getenv returned, so the values are copied before the
  // environment changes. Afterwards the pointers serve only to tell an unset variable from an
  // empty one.
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

  setenv("XDG_DATA_HOME", "/xdg/data", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(zel::DefaultDataDir(), "/xdg/data/zellory");
  // A relative path is passed over and the result falls back to HOME, just as when the variable is
  // unset.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(zel::DefaultDataDir(), "/home/player/.local/share/zellory");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(zel::DefaultDataDir(), "/home/player/.local/share/zellory");

  // The environment belongs to the whole process, so it is put back for tests that run later.
  oldXdg ? setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

// The settings of the running engine: written at the end of a frame that changed them.
TEST_F(StoredSettings, PlayerPrefsGoThroughTheRunningEngine) {
  {
    zel::HeadlessPlatform platform;
    zel::EngineOptions options;
    options.storage = zel::MakeFilePrefsStorage(dir());
    zel::Engine engine(platform, std::move(options));
    zel::PlayerPrefs::SetInt("Highscore", 900);
    zel::PlayerPrefs::SetString("UserName", "kim");
    EXPECT_TRUE(zel::PlayerPrefs::HasKey("Highscore"));
    // Setting a value changes memory only; the end of the frame passes it on for writing.
    EXPECT_FALSE(fs::exists(file()));
    engine.Frame();
    engine.prefs().Sync(engine.log());  // the frame only handed the values to the writer
    ASSERT_TRUE(fs::exists(file()));
    EXPECT_EQ(Open()->GetInt("Highscore"), 900);
    zel::PlayerPrefs::DeleteKey("UserName");
    // Save hands over the deletion without a frame having to run, and Sync then waits for it to
    // reach the file.
    zel::PlayerPrefs::Save();
    engine.prefs().Sync(engine.log());
    EXPECT_FALSE(Open()->HasKey("UserName"));
  }
  // No engine: an empty store that keeps nothing.
  zel::PlayerPrefs::SetInt("Highscore", 5);
  // The 5 set just above was dropped, so the default is returned. The last check finds 900 in the
  // file, which shows that it never got there either.
  EXPECT_EQ(zel::PlayerPrefs::GetInt("Highscore"), 0);
  EXPECT_EQ(zel::PlayerPrefs::GetString("UserName", "none"), "none");
  EXPECT_FALSE(zel::PlayerPrefs::HasKey("Highscore"));
  zel::PlayerPrefs::Save();
  EXPECT_EQ(Open()->GetInt("Highscore"), 900);
}

// A store whose writes hang until the test lets them go, as a slow disk's fsync would.
class HangingStorage : public zel::PrefsStorage {
 public:
  // Held jointly by the test and the storage, because the storage itself is moved into the engine
  // and out of the test's reach. The mutex guards both the open flag and the saved texts.
  struct Shared {
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    std::vector<std::string> saved;
  };
  explicit HangingStorage(std::shared_ptr<Shared> s) : s_(std::move(s)) {}
  std::optional<std::string> Load() override { return std::nullopt; }
  bool Save(const std::string& text, std::string*) override {
    std::unique_lock<std::mutex> lock(s_->m);
    // Waiting releases the mutex, so the test can take it and open the gate. Once open is true,
    // later saves pass straight through.
    s_->cv.wait(lock, [&] { return s_->open; });
    s_->saved.push_back(text);
    return true;
  }
  std::string MoveAside() override { return ""; }
  // The test relies on writes leaving the calling thread. A Save made within Frame() would block
  // the one thread that opens the gate.
  bool WritesInBackground() const override { return true; }

 private:
  std::shared_ptr<Shared> s_;
};

TEST_F(StoredSettings, FramesGoOnWhileAWriteHangsAndOnlyTheNewestValuesAreWrittenAfterIt) {
  auto shared = std::make_shared<HangingStorage::Shared>();
  zel::HeadlessPlatform platform;
  zel::EngineOptions options;
  options.storage = std::make_unique<HangingStorage>(shared);
  zel::Engine engine(platform, std::move(options));
  for (int i = 1; i <= 50; ++i) {
    zel::PlayerPrefs::SetInt("Highscore", i);
    engine.Frame();  // returns although the first write is stuck
  }
  EXPECT_EQ(engine.frameCount(), 50u);
  {
    std::lock_guard<std::mutex> lock(shared->m);
    EXPECT_TRUE(shared->saved.empty());
    // Set under the mutex so that the writer cannot miss the change between testing the flag and
    // going to sleep. The lock is released before Sync, since Save needs the same mutex to finish.
    shared->open = true;
  }
  shared->cv.notify_all();
  engine.prefs().Sync(engine.log());
  std::lock_guard<std::mutex> lock(shared->m);
  ASSERT_FALSE(shared->saved.empty());
  // While one write is stuck, later values replace each other instead of queueing. After it comes
  // at most one more write, which carries 50.
  EXPECT_LE(shared->saved.size(), 2u) << "the first write, then one with the newest values";
  EXPECT_EQ(nlohmann::json::parse(shared->saved.back()).value("Highscore", 0), 50);
}

TEST_F(StoredSettings, EngineStartsFromDefaultsOnACorruptFile) {
  fs::create_directories(dir());
  WriteFile(file(), "{\"Highscore\":");
  zel::HeadlessPlatform platform;
  zel::EngineOptions options;
  options.storage = zel::MakeFilePrefsStorage(dir());
  zel::Engine engine(platform, std::move(options));
  EXPECT_EQ(zel::PlayerPrefs::GetInt("Highscore"), 0);
  // The engine loads its settings during construction, so the line is already there before any
  // frame has run.
  ASSERT_EQ(engine.log().Lines().size(), 1u);
  EXPECT_EQ(engine.log().Lines()[0].rfind("Stored settings were unreadable and have been moved aside to ", 0), 0u);
  EXPECT_EQ(AsideFiles().size(), 1u);
}

}  // namespace
