// Timed calls by operation name: once, repeating, cancel, pending, ordering within a frame.
#include <gtest/gtest.h>

#include "engine_fixture.h"

using zeltest::Trace;

namespace {

class Clock : public zel::Behaviour {
  ZEL_COMPONENT(Clock)
  ZEL_OPERATIONS(Clock, Tick, Tock, Once, StopTicking)
 public:
  void Tick() { Trace().push_back("Tick@" + Now()); }
  void Tock() { Trace().push_back("Tock@" + Now()); }
  void Once() { Trace().push_back("Once@" + Now()); }
  void StopTicking() {
    Trace().push_back("Stop");
    CancelInvoke("Tick");
  }
  static std::string Now() {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", zel::Time::time());
    return b;
  }
};

}  // namespace

class Timers : public zeltest::EngineTest {
 protected:
  Clock* clock = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    Load([this](zel::Scene& s) { clock = s.CreateObject("clock")->AddComponent<Clock>(); });
  }
};

TEST_F(Timers, OnceRunsInTheFirstFrameAtOrAfterItsDueTime) {
  clock->Invoke("Once", 0.1f);
  EXPECT_TRUE(clock->IsInvoking("Once"));
  Frames(5);  // 0.083 s
  EXPECT_TRUE(Trace().empty());
  Frames(2);
  ASSERT_EQ(Trace().size(), 1u);
  EXPECT_EQ(Trace()[0], "Once@0.100");
  EXPECT_FALSE(clock->IsInvoking("Once"));
}

TEST_F(Timers, ShortPeriodRepeatsSeveralTimesPerFrameInDueOrder) {
  // Period 0.005 s with 1/60 s frames: three or four runs per frame, interleaved in due order
  // with another call due inside the same frame.
  clock->InvokeRepeating("Tick", 0.0f, 0.005f);
  clock->Invoke("Tock", 0.011f);
  Frames(1);  // t = 0.0167: Tick at 0, 0.005, 0.010, 0.015 and Tock at 0.011 between them
  std::vector<std::string> expected{"Tick@0.017", "Tick@0.017", "Tick@0.017", "Tock@0.017", "Tick@0.017"};
  EXPECT_EQ(Trace(), expected);
}

TEST_F(Timers, CallsDueAtTheSameInstantRunInSchedulingOrder) {
  clock->Invoke("Tock", 0.05f);
  clock->Invoke("Tick", 0.05f);
  clock->Invoke("Once", 0.05f);
  Frames(4);
  ASSERT_EQ(Trace().size(), 3u);
  EXPECT_EQ(Trace()[0].substr(0, 4), "Tock");
  EXPECT_EQ(Trace()[1].substr(0, 4), "Tick");
  EXPECT_EQ(Trace()[2].substr(0, 4), "Once");
}

TEST_F(Timers, CancelByNameAndCancelFromInsideACall) {
  clock->InvokeRepeating("Tick", 0.0f, 0.1f);
  clock->Invoke("StopTicking", 0.25f);
  clock->Invoke("Once", 0.5f);
  clock->CancelInvoke("Once");
  EXPECT_FALSE(clock->IsInvoking("Once"));
  Seconds(1.0);
  const std::vector<std::string> expected{"Tick@0.017", "Tick@0.100", "Tick@0.200", "Stop"};
  EXPECT_EQ(Trace(), expected);
  EXPECT_FALSE(clock->IsInvoking("Tick"));
}

TEST_F(Timers, UnknownOperationIsLoggedAndIgnored) {
  engine.log().Take();
  clock->Invoke("NoSuchThing", 0.1f);
  EXPECT_FALSE(clock->IsInvoking("NoSuchThing"));
  Seconds(0.5);
  auto lines = engine.log().Take();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("NoSuchThing"), std::string::npos);
}

TEST_F(Timers, KeepRunningWhileDeactivatedAndEndWithTheObject) {
  clock->InvokeRepeating("Tick", 0.1f, 0.1f);
  clock->gameObject()->SetActive(false);
  Seconds(0.25);
  EXPECT_EQ(Trace().size(), 2u);
  zel::Destroy(clock->gameObject());
  Frames(1);
  Trace().clear();
  Seconds(0.5);
  EXPECT_TRUE(Trace().empty());
}

TEST_F(Timers, PeriodBelowTheMinimumIsRaisedNotEndless) {
  clock->InvokeRepeating("Tick", 0.0f, 0.0f);  // no period at all: runs once
  clock->InvokeRepeating("Tock", 0.0f, 1e-7f);
  Frames(1);
  size_t tocks = 0;
  for (auto& t : Trace()) tocks += t.rfind("Tock", 0) == 0;
  EXPECT_LE(tocks, 17u);  // at most one per millisecond of the frame
  EXPECT_GE(tocks, 16u);
}

// What is pending, as tools list it: live calls only, soonest first, a repeating call once at its
// next due time, a cancelled or ended one gone.
TEST_F(Timers, PendingListsTheCallsStillToRunInRunningOrder) {
  clock->Invoke("Once", 0.5f);
  clock->InvokeRepeating("Tick", 0.1f, 0.25f);
  clock->Invoke("Tock", 0.5f);
  clock->Invoke("StopTicking", 2.0f);
  clock->CancelInvoke("StopTicking");
  Seconds(0.2);  // Tick ran once and is due again at 0.35
  const double now = engine.time();
  const auto pending = scene().timers().Pending();
  ASSERT_EQ(pending.size(), 3u);
  EXPECT_EQ(pending[0].op, "Tick");
  EXPECT_NEAR(pending[0].due - now, 0.15, 0.02);
  EXPECT_FLOAT_EQ(pending[0].period, 0.25f);
  EXPECT_EQ(pending[1].op, "Once");  // due with Tock, scheduled before it
  EXPECT_EQ(pending[2].op, "Tock");
  EXPECT_EQ(pending[2].target, clock);
  zel::Destroy(clock->gameObject());
  Frames(1);
  EXPECT_TRUE(scene().timers().Pending().empty());
}
