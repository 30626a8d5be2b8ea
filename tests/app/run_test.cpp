// The program run end to end in-process on the headless platform: frame budgets, quitting, the
// config file found in the data folder, the version it reports, and falling back to headless
// when there is no display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/run.h"
#include "engine/app_services.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "platform/headless/headless_platform.h"
#include "support/temp_dir.h"

namespace {

using zellory::CommandLine;
using zellory::RunProgram;

struct Result {
  int code;
  std::string out, err;
};

Result RunZellory(CommandLine c) {
  std::ostringstream out, err;
  const int code = RunProgram(c, out, err);
  return {code, out.str(), err.str()};
}

CommandLine Headless(const zeltest::TempDir& dir, int frames = 3) {
  CommandLine c;
  c.headless = true;
  c.dataDir = dir.path();
  c.frames = frames;
  c.seed = 7;
  return c;
}

// Takes away every way SDL could find a display, for one test.
class NoDisplay {
 public:
  NoDisplay() {
    for (const char* v : kVars) {
      const char* old = std::getenv(v);
      saved_.push_back(old ? std::optional<std::string>(old) : std::nullopt);
      unsetenv(v);
    }
  }
  ~NoDisplay() {
    for (size_t i = 0; i < saved_.size(); ++i)
      if (saved_[i]) setenv(kVars[i], saved_[i]->c_str(), 1);
  }

 private:
  static constexpr const char* kVars[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  std::vector<std::optional<std::string>> saved_;
};

TEST(Program, AHeadlessRunOfSomeFramesExitsZero) {
  zeltest::TempDir dir;
  const Result r = RunZellory(Headless(dir, 120));
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

TEST(Program, AutoplayCarriesOnAResumedGameWhoseOfferIsPartlyDropped) {
  // One piece of the offer dropped and the program stopped: the saved game has an empty slot.
  zeltest::TempDir dir;
  const std::string script = dir.path() + "/drop.zs";
  std::ofstream(script) << "load\ntap PlayButton\nwait 1.2\nslot 1 Block_1 0\ndrag 1 1 -1\nwait 1\n"
                           "expect prefs contains SavedGame\n";
  CommandLine drop = Headless(dir);
  drop.frames.reset();
  drop.script = script;
  const Result dropped = RunZellory(drop);
  ASSERT_EQ(dropped.code, 0) << dropped.out << dropped.err;

  CommandLine play = Headless(dir);
  play.frames.reset();
  play.autoplay = 1;
  const Result r = RunZellory(play);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("\"stuck\":0"), std::string::npos) << "the autoplay waited for a full offer: " << r.out;
  EXPECT_EQ(r.out.find("\"drops\":0,"), std::string::npos) << r.out;
}

TEST(Program, ASecondCopyOnTheSameSettingsSaysItsChangesWillNotBeSaved) {
  zeltest::TempDir dir;
  zel::HeadlessPlatform platform;
  zel::EngineOptions options;
  options.storage = zel::MakeFilePrefsStorage(dir.path());
  zel::Engine first(platform, std::move(options));  // holds the folder
  const Result r = RunZellory(Headless(dir));
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.err.find("another copy of the game is running with the settings in " + dir.path()), std::string::npos)
      << r.err;
}

TEST(Program, VersionComesFromTheConfigFile) {
  zeltest::TempDir dir;
  CommandLine c = Headless(dir);
  c.showVersion = true;
  Result r = RunZellory(c);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "zellory 1.4\n");

  zeltest::WriteFile(dir / "zellory.json", R"({"version": "1.5"})");  // found in the data folder
  r = RunZellory(c);
  EXPECT_EQ(r.out, "zellory 1.5\n");

  zeltest::WriteFile(dir / "other.json", R"({"version": "2.0"})");  // --config wins over it
  c.configPath = dir / "other.json";
  r = RunZellory(c);
  EXPECT_EQ(r.out, "zellory 2.0\n");
}

TEST(Program, ABadOrMissingConfigFileIsAUsageError) {
  zeltest::TempDir dir;
  CommandLine c = Headless(dir);
  c.configPath = dir / "absent.json";
  Result r = RunZellory(c);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("absent.json"), std::string::npos) << r.err;

  zeltest::WriteFile(dir / "zellory.json", R"({"links": {"storePage": "file:///etc/passwd"}})");
  r = RunZellory(Headless(dir));
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("storePage"), std::string::npos) << r.err;
}

TEST(Program, WithoutADisplayItSaysSoAndRunsHeadless) {
  NoDisplay none;
  zeltest::TempDir dir;
  CommandLine c = Headless(dir, 5);
  c.headless = false;
  Result r = RunZellory(c);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "No display found; running headless.\n");

  // A screenshot cannot be made, and the run does not pretend it was.
  c.screenshot = dir / "shot.png";
  r = RunZellory(c);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("no screenshot"), std::string::npos) << r.err;
}

// Quits the program from its third frame, as a quit button would.
class QuitOnThirdFrame : public zel::Behaviour {
  ZEL_COMPONENT(QuitOnThirdFrame)
 public:
  int frames = 0;
  void Update() override {
    if (++frames == 3) zel::Application::Quit();
  }
};

TEST(AppLoop, StopsAtTheBudgetOrWhenTheGameQuits) {
  struct Case {
    uint64_t budget;
    bool quitter;
    uint64_t framesRun;
  };
  const Case cases[] = {{1, false, 1}, {10, false, 10}, {10, true, 3}, {0, true, 3}, {2, true, 2}};
  for (const Case& k : cases) {
    zel::HeadlessPlatform platform;
    zel::Engine engine{platform, zel::EngineOptions{}};
    engine.RegisterScene(0, [&](zel::Scene& s) {
      if (k.quitter) s.CreateObject("Quitter")->AddComponent<QuitOnThirdFrame>();
    });
    engine.LoadScene(0);
    zellory::AppLoop loop(engine, k.budget);
    int calledBack = 0;
    loop.afterFirstFrame = [&] { ++calledBack; };
    while (loop.RunOneFrame()) {
    }
    EXPECT_EQ(loop.framesRun(), k.framesRun) << k.budget << " " << k.quitter;
    EXPECT_EQ(engine.frameCount(), k.framesRun);
    EXPECT_EQ(calledBack, 1);
    EXPECT_FALSE(loop.RunOneFrame());  // and stays stopped
  }
}

}  // namespace
