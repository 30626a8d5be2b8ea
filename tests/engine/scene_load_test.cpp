// Scene loads asked for from inside a lifecycle step or a teardown wait for the next frame boundary:
// the scene whose load or teardown is on the stack is never freed under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine_fixture.h"

using zeltest::Trace;

namespace {

enum class Step { Awake, OnEnable, Start, OnDisable, OnDestroy };

// Asks for a scene load from one of its lifecycle steps, and notes that the step returned.
class Reloader : public zel::Behaviour {
  ZEL_COMPONENT(Reloader)
 public:
  Step when = Step::Awake;
  int target = 1;
  void Awake() override { Ask(Step::Awake, "Awake"); }
  void OnEnable() override { Ask(Step::OnEnable, "OnEnable"); }
  void Start() override { Ask(Step::Start, "Start"); }
  void OnDisable() override { Ask(Step::OnDisable, "OnDisable"); }
  void OnDestroy() override { Ask(Step::OnDestroy, "OnDestroy"); }

 private:
  void Ask(Step step, const char* name) {
    if (step != when) return;
    zel::SceneManager::LoadScene(target);
    // Still alive and still in the scene it belongs to.
    Trace().push_back(std::string(name) + " back in " + gameObject()->name);
  }
};

void Plain(zel::Scene& s, const char* name) { s.CreateObject(name); }

bool Logged(zel::Engine& e, const std::string& part) {
  const auto& lines = e.log().Lines();
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

}  // namespace

class SceneLoad : public zeltest::EngineTest {
 protected:
  void Register(Step when, int target) {
    engine.RegisterScene(0, [when, target](zel::Scene& s) {
      zel::GameObject* o = s.CreateObject("zero");
      auto* r = o->AddComponent<Reloader>();
      r->when = when;
      r->target = target;
    });
    engine.RegisterScene(1, [](zel::Scene& s) { Plain(s, "one"); });
    engine.RegisterScene(2, [](zel::Scene& s) { Plain(s, "two"); });
  }
};

TEST_F(SceneLoad, ALoadAskedDuringASceneLoadRunsAtTheNextFrameBoundary) {
  const struct Case {
    Step when;
    const char* trace;
  } cases[] = {{Step::Awake, "Awake back in zero"}, {Step::OnEnable, "OnEnable back in zero"},
               {Step::Start, "Start back in zero"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trace);
    Trace().clear();
    Register(c.when, 1);
    engine.LoadScene(0);
    EXPECT_EQ(Trace(), (std::vector<std::string>{c.trace}));
    EXPECT_EQ(engine.sceneIndex(), 0) << "the load on the stack finishes first";
    ASSERT_NE(engine.scene()->Find("zero"), nullptr);
    EXPECT_TRUE(Logged(engine, "LoadScene(1) asked during a scene load or teardown"));
    engine.Frame();
    EXPECT_EQ(engine.sceneIndex(), 1);
    EXPECT_NE(engine.scene()->Find("one"), nullptr);
  }
}

TEST_F(SceneLoad, ALoadAskedDuringATeardownRunsAfterTheLoadInProgress) {
  for (Step when : {Step::OnDisable, Step::OnDestroy}) {
    Trace().clear();
    Register(when, 2);
    engine.LoadScene(0);
    engine.Frame();
    // Leaving scene 0 for scene 1 tears it down; its teardown asks for scene 2.
    engine.LoadScene(1);
    ASSERT_EQ(Trace().size(), 1u);
    EXPECT_EQ(engine.sceneIndex(), 1);
    EXPECT_NE(engine.scene()->Find("one"), nullptr);
    engine.Frame();
    EXPECT_EQ(engine.sceneIndex(), 2);
    EXPECT_NE(engine.scene()->Find("two"), nullptr);
  }
}

TEST_F(SceneLoad, ASceneThatReloadsItselfFromAwakeLoadsOncePerFrameNeverNested) {
  // Scene 0 reloads itself from Awake: every frame boundary brings one new load, never two nested.
  Register(Step::Awake, 0);
  engine.LoadScene(0);
  const int loads = engine.sceneLoads();
  Frames(3);
  EXPECT_EQ(engine.sceneLoads(), loads + 3);
  EXPECT_EQ(engine.sceneIndex(), 0);
}

TEST(SceneLoadAtShutdown, ALoadAskedWhileTheEngineEndsIsRefused) {
  zel::HeadlessPlatform platform;
  auto engine = std::make_unique<zel::Engine>(platform, zel::EngineOptions{});
  engine->RegisterScene(0, [](zel::Scene& s) {
    s.CreateObject("zero")->AddComponent<Reloader>()->when = Step::OnDestroy;
  });
  bool built = false;
  engine->RegisterScene(1, [&built](zel::Scene& s) {
    built = true;
    Plain(s, "one");
  });
  engine->LoadScene(0);
  engine->Frame();
  Trace().clear();
  engine.reset();  // OnDestroy asks for scene 1: nothing may be built on a dying engine
  EXPECT_EQ(Trace(), (std::vector<std::string>{"OnDestroy back in zero"}));
  EXPECT_FALSE(built);
}
