// A stored-settings file that cannot be read: the program names the kept file on the error output
// and the game tells the player once, at the top of the game view, until it is pressed away.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/run.h"
#include "board/block_drag.h"
#include "engine/ui.h"
#include "support/temp_dir.h"
#include "tools/game_driver.h"

namespace {

namespace fs = std::filesystem;

// The files the engine kept an unreadable prefs.json as.
std::vector<std::string> KeptFiles(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) out.push_back(e.path().string());
  return out;
}

// HOME set to a folder for one test, so the notice's "~" form of the path is known.
class HomeAt {
 public:
  explicit HomeAt(const std::string& dir) {
    if (const char* h = std::getenv("HOME")) old_ = h;
    setenv("HOME", dir.c_str(), 1);
  }
  ~HomeAt() {
    if (old_)
      setenv("HOME", old_->c_str(), 1);
    else
      unsetenv("HOME");
  }

 private:
  std::optional<std::string> old_;
};

const char* const kUnreadable[] = {"{\"Highscore\": 250, \"Level\": ", "[1, 2]", "{\"Highscore\": 1.5}", ""};

TEST(SettingsReset, TheErrorOutputNamesTheKeptFileOnce) {
  for (const char* text : kUnreadable) {
    SCOPED_TRACE(text);
    zeltest::TempDir dir;
    zeltest::WriteFile(dir / "prefs.json", text);
    zellory::CommandLine c;
    c.headless = true;
    c.dataDir = dir.path();
    c.frames = 3;
    c.seed = 7;
    std::ostringstream out, err;
    EXPECT_EQ(zellory::RunProgram(c, out, err), 0);
    const std::vector<std::string> kept = KeptFiles(dir.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(zeltest::ReadFile(kept[0]), text) << "kept byte for byte";
    EXPECT_EQ(err.str(), "zellory: Your settings could not be read and were reset; the old file was kept as " +
                             kept[0] + "\n");

    // The next start reads the fresh file and says nothing.
    std::ostringstream out2, err2;
    EXPECT_EQ(zellory::RunProgram(c, out2, err2), 0);
    EXPECT_EQ(err2.str(), "");
    EXPECT_EQ(KeptFiles(dir.path()).size(), 1u);
  }
}

class Notice : public ::testing::Test {
 protected:
  zeltest::TempDir dir;
  HomeAt home{dir.path()};
  std::unique_ptr<zellory::GameDriver> game;

  void Start() {
    zellory::GameDriver::Options o;
    o.dataDir = dir / "data";
    game = std::make_unique<zellory::GameDriver>(o);
    game->RunFrames(2);
  }
  bool Shown() {
    zel::GameObject* o = game->scene().Find("SettingsResetPanel");
    return o && o->activeInHierarchy();
  }
  std::string Line(const std::string& name) {
    zel::GameObject* o = game->scene().Find(name);
    const zel::Text* t = o ? o->GetComponent<zel::Text>() : nullptr;
    return t ? t->text : "(no " + name + ")";
  }
};

TEST_F(Notice, ShowsTheKeptFileOnTheFirstLoadUntilPressed) {
  fs::create_directories(dir / "data");
  zeltest::WriteFile(dir / "data/prefs.json", "{\"Highscore\": ");
  Start();
  ASSERT_TRUE(Shown());
  const std::vector<std::string> kept = KeptFiles(dir / "data");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(Line("SettingsResetLead") + " " + Line("SettingsResetDetail") + " " + Line("SettingsResetKeptAs"),
            "Your settings could not be read and were reset; the old file was kept as ~/data/" +
                fs::path(kept[0]).filename().string());

  game->RunSeconds(10);
  EXPECT_TRUE(Shown()) << "it waits for the player";
  game->ClickObject("SettingsResetPanel");
  EXPECT_FALSE(Shown());

  // Play goes on as on any first start, and a new game in the same run does not repeat it.
  game->StartGame();
  EXPECT_NE(game->Slot(1)->currentBlock.size(), 0u);
  game->Load();
  game->RunFrames(2);
  EXPECT_FALSE(Shown());
}

TEST_F(Notice, StaysHiddenWhenTheSettingsWereRead) {
  Start();  // no file yet: a first start
  EXPECT_FALSE(Shown());
  game->RunFrames(5);  // the first-start values are written
  game.reset();
  Start();  // and read back on the next start
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(KeptFiles(dir / "data").empty());
}

}  // namespace
