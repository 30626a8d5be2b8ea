// Which engine is the running one when engines end in another order than they started, and
// which one a scene's last steps reach while its engine is torn down.
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine/prefs.h"
#include "platform/headless/headless_platform.h"

namespace {

// Writes a setting when it goes away, as a manager saving its counts does, and notes which
// engine's settings took it.
class SavesOnDisable : public zel::Behaviour {
  ZEL_COMPONENT(SavesOnDisable)
 public:
  static inline const zel::Prefs* expected = nullptr;
  static inline bool savedThere = false;
  void OnDisable() override {
    zel::PlayerPrefs::SetInt("saved", 1);
    zel::Engine* e = zel::Engine::Current();
    savedThere = e && &e->prefs() == expected && e->prefs().HasKey("saved");
  }
};

}  // namespace

TEST(CurrentEngine, EnginesEndingOutOfOrderLeaveTheLiveOneCurrent) {
  zel::HeadlessPlatform platform;
  auto first = std::make_unique<zel::Engine>(platform, zel::EngineOptions{});
  auto second = std::make_unique<zel::Engine>(platform, zel::EngineOptions{});
  first.reset();
  EXPECT_EQ(zel::Engine::Current(), second.get());
  second.reset();
  EXPECT_EQ(zel::Engine::Current(), nullptr);
  zel::Debug::Log("no engine runs: the fallback log takes this");
}

TEST(CurrentEngine, ASceneTornDownWithItsEngineWritesToThatEnginesSettings) {
  zel::HeadlessPlatform platform;
  auto old = std::make_unique<zel::Engine>(platform, zel::EngineOptions{});
  old->RegisterScene(0, [](zel::Scene& s) { s.CreateObject("manager")->AddComponent<SavesOnDisable>(); });
  old->LoadScene(0);
  SavesOnDisable::expected = &old->prefs();
  SavesOnDisable::savedThere = false;
  auto fresh = std::make_unique<zel::Engine>(platform, zel::EngineOptions{});
  old.reset();
  EXPECT_TRUE(SavesOnDisable::savedThere);
  EXPECT_FALSE(fresh->prefs().HasKey("saved"));
  EXPECT_EQ(zel::Engine::Current(), fresh.get());
}
