// Two running copies of the game on one settings folder, as two processes. The first keeps writing;
// the second reads the first one's values, keeps its own changes in memory and says so. The file is
// whole whenever it is read, and nothing the first copy wrote is lost to the second.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/engine.h"
#include "engine/prefs.h"
#include "platform/headless/headless_platform.h"
#include "support/temp_dir.h"

namespace {

constexpr int kFrames = 300, kKeys = 20;

bool Whole(const std::string& text) {
  const auto j = nlohmann::json::parse(text, nullptr, false);
  return !j.is_discarded() && j.is_object();
}

// The second copy, in the child process. Writes as much as the first, then ends when told to, so
// that its last chance to write comes after the first one's last write. Exit code 0 when it saw
// what it should; gtest is not used in the child.
int RunSecondCopy(const std::string& dir, int goFd) {
  int code = 0;
  {
    zel::HeadlessPlatform platform;
    zel::EngineOptions options;
    options.storage = zel::MakeFilePrefsStorage(dir);
    zel::Engine second(platform, std::move(options));
    if (!second.prefs().heldByAnotherCopy()) code = 10;
    if (second.prefs().GetInt("Highscore") < 100) code = 11;  // it reads the first copy's values
    const auto& lines = second.log().Lines();
    if (std::none_of(lines.begin(), lines.end(), [](const std::string& l) {
          return l.find("are in use by another running copy of the game") != std::string::npos;
        }))
      code = 12;
    for (int i = 0; i < kFrames; ++i) {
      second.prefs().SetInt("second." + std::to_string(i % kKeys), i);
      second.prefs().SetInt("Highscore", 5);  // a stale value that must not win
      second.Frame();
    }
    char go = 0;
    while (::read(goFd, &go, 1) < 0) {
    }
    second.prefs().SetInt("second.last", 1);  // a change at quit, after the first copy's last write
    second.Shutdown();
  }
  return code;
}

}  // namespace

TEST(TwoCopies, ASecondCopyNeitherTearsNorOverwritesTheFirstCopysSettings) {
  zeltest::TempDir tmp;
  const std::string dir = tmp / "data", file = tmp / "data/prefs.json";
  zel::HeadlessPlatform platform;
  zel::EngineOptions options;
  options.storage = zel::MakeFilePrefsStorage(dir);
  zel::Engine first(platform, std::move(options));
  first.prefs().SetInt("Highscore", 100);
  first.prefs().SetString("UserName", "ada");
  first.Frame();
  first.prefs().Sync(first.log());  // the writer is idle when the process forks

  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(go[1]);
    ::_exit(RunSecondCopy(dir, go[0]));
  }
  ::close(go[0]);

  int torn = 0;
  for (int i = 0; i < kFrames; ++i) {
    first.prefs().SetInt("first." + std::to_string(i % kKeys), i);
    first.prefs().SetInt("Highscore", 100 + i);
    first.Frame();
    if (!Whole(zeltest::ReadFile(file))) ++torn;
  }
  first.prefs().Sync(first.log());
  ASSERT_EQ(::write(go[1], "x", 1), 1);  // the second copy ends now, after the first's last write
  ::close(go[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: not told of the first copy, 11: did not read its values, 12: no log line";

  EXPECT_EQ(torn, 0) << "reads of the settings file found it torn";
  const std::string text = zeltest::ReadFile(file);
  ASSERT_TRUE(Whole(text)) << text;
  const auto j = nlohmann::json::parse(text);
  EXPECT_EQ(j.value("Highscore", 0), 100 + kFrames - 1);
  EXPECT_EQ(j.value("UserName", ""), "ada");
  for (int k = 0; k < kKeys; ++k) {
    const std::string key = "first." + std::to_string(k);
    EXPECT_EQ(j.value(key, -1), kFrames - kKeys + k) << key;
    EXPECT_FALSE(j.contains("second." + std::to_string(k))) << "the second copy wrote";
  }
  EXPECT_FALSE(j.contains("second.last")) << "the second copy wrote at quit";
  EXPECT_TRUE(first.log().Lines().empty()) << first.log().Lines().front();
}
