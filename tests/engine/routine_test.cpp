// Routines await seconds, a condition and the next frame; they end with their object's activity.
#include <gtest/gtest.h>

#include "engine_fixture.h"

using zeltest::Trace;

namespace {

class Walker : public zel::Behaviour {
  ZEL_COMPONENT(Walker)
 public:
  bool gate = false;
  // Passes through the three kinds of wait in turn, leaving a trace entry after each, so the last
  // entry tells how far the routine has come.
  zel::Routine Walk() {
    Trace().push_back("begin");
    co_await zel::WaitForSeconds{0.5f};
    Trace().push_back("after 0.5");
    co_await zel::WaitUntil{[this] { return gate; }};
    Trace().push_back("gate open");
    co_await zel::NextFrame{};
    Trace().push_back("next frame");
  }
  zel::Routine DeactivateSelf() {
    co_await zel::NextFrame{};
    Trace().push_back("deactivating");
    // The routine isn't cut off in the middle of a step: it runs on to its next co_await and is
    // not resumed from there.
    gameObject()->SetActive(false);
    Trace().push_back("still running until the wait");
    co_await zel::NextFrame{};
    Trace().push_back("never");
  }
  zel::Routine Throws() {
    // This wait moves the throw into a later frame, so the error arises while the engine resumes
    // the routine and not inside StartCoroutine.
    co_await zel::NextFrame{};
    throw std::runtime_error("boom");
  }
};

}  // namespace

class Routines : public zeltest::EngineTest {
 protected:
  Walker* w = nullptr;
  void SetUp() override {
    // The base setup comes first because Load relies on what the base fixture prepares.
    EngineTest::SetUp();
    Load([this](zel::Scene& s) { w = s.CreateObject("walker")->AddComponent<Walker>(); });
  }
};

TEST_F(Routines, AwaitSecondsConditionAndNextFrame) {
  w->StartCoroutine(w->Walk());
  EXPECT_EQ(Trace(), (std::vector<std::string>{"begin"}));  // runs at once until the first wait
  Seconds(0.45);
  EXPECT_EQ(Trace().size(), 1u);
  Seconds(0.1);
  EXPECT_EQ(Trace().back(), "after 0.5");
  // Time alone doesn't help here: the condition stays false until the gate is set, and is then
  // seen in the next frame.
  Seconds(1);
  EXPECT_EQ(Trace().back(), "after 0.5");
  w->gate = true;
  Frames(1);
  EXPECT_EQ(Trace().back(), "gate open");
  Frames(1);
  EXPECT_EQ(Trace().back(), "next frame");
  EXPECT_EQ(scene().routineCount(), 0u);
}

TEST_F(Routines, DeactivationStopsRoutinesOfTheObjectAndItsChildren) {
  zel::GameObject* parent = scene().CreateObject("parent");
  // With the walker as a child, deactivating the parent reaches its routine only through the
  // hierarchy.
  w->transform().SetParent(parent);
  w->StartCoroutine(w->Walk());
  parent->SetActive(false);
  // Reactivation does not revive the stopped routine, so the full second that follows adds nothing
  // to the trace.
  parent->SetActive(true);
  Seconds(1);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"begin"}));
  EXPECT_EQ(scene().routineCount(), 0u);
}

TEST_F(Routines, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
  w->StartCoroutine(w->DeactivateSelf());
  Frames(3);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"deactivating", "still running until the wait"}));
  EXPECT_EQ(scene().routineCount(), 0u);
}

TEST_F(Routines, DestroyEndsRoutinesAndAnErrorIsLogged) {
  w->StartCoroutine(w->Throws());
  // Empties the log, so that the first line taken later comes from the routine's error.
  engine.log().Take();
  Frames(2);
  auto lines = engine.log().Take();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("boom"), std::string::npos);
  w->StartCoroutine(w->Walk());
  zel::Destroy(w->gameObject());
  Frames(1);
  EXPECT_EQ(scene().routineCount(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
  w->gameObject()->SetActive(false);
  // Zero means that no routine was started. Calling Walk() only creates it; its body has not run,
  // so even "begin" is missing.
  EXPECT_EQ(w->StartCoroutine(w->Walk()), 0u);
  EXPECT_TRUE(Trace().empty());
}

// The running routines as tools list them: owner, the routine's function, and when a wait for
// seconds ends (-1 while waiting on anything else); an ended routine is gone.
TEST_F(Routines, PendingRoutinesNameTheirFunctionAndWakeTime) {
  w->StartCoroutine(w->Walk());
  auto pending = scene().PendingRoutines();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].owner, w);
  EXPECT_NE(pending[0].function.find("Walker::Walk"), std::string::npos) << pending[0].function;
  // wakeAt is a point in engine time, so the current time is subtracted to get the 0.5 seconds
  // remaining.
  EXPECT_NEAR(pending[0].wakeAt - engine.time(), 0.5, 1e-6);
  Seconds(0.6);  // now waiting on its gate
  pending = scene().PendingRoutines();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].wakeAt, -1);
  w->gate = true;
  Frames(3);
  EXPECT_TRUE(scene().PendingRoutines().empty());
}
