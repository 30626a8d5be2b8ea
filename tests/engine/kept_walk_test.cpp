// The scene keeps what a walk of its active objects finds between frames, and a component's kind
// is worked out once per type: every change must show at once in searches and in the next
// frame's updates, and a kind asked for in any order gets dynamic_cast's answer.
#include <gtest/gtest.h>

#include <functional>

#include "engine_fixture.h"

namespace {

class Marker : public zel::Behaviour {
  ZEL_COMPONENT(Marker)
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

// A kind with a kind below it, and one that is also something that is not a component.
class Mover : public zel::Behaviour {
  ZEL_COMPONENT(Mover)
};
class Hopper : public Mover {
  ZEL_COMPONENT(Hopper)
};
struct Scored {
  virtual ~Scored() = default;
  int points = 7;
};
class Coin : public zel::Behaviour, public Scored {
  ZEL_COMPONENT(Coin)
};

class KeptWalk : public zeltest::EngineTest {
 protected:
  // a (active) holds b with a marker; c (inactive) holds a marker too.
  zel::GameObject *a = nullptr, *b = nullptr, *c = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    Load([this](zel::Scene& s) {
      a = s.CreateObject("a");
      b = s.CreateObject("b", a);
      b->AddComponent<Marker>();
      c = s.CreateObject("c");
      c->AddComponent<Marker>();
      c->SetActive(false);
    });
    Frames(1);
  }
  int MarkersFound() { return static_cast<int>(scene().FindObjectsOfType<Marker>().size()); }
  int UpdatesInOneFrame() {
    std::vector<Marker*> all;
    scene().ForEach([&](zel::GameObject* o) {
      if (auto* m = o->GetComponent<Marker>()) all.push_back(m);
    });
    int before = 0, after = 0;
    for (Marker* m : all) before += m->updates;
    Frames(1);
    for (Marker* m : all) after += m->updates;
    return after - before;
  }
};

TEST_F(KeptWalk, EveryChangeShowsAtOnceInSearchesAndUpdates) {
  struct Case {
    const char* change;
    std::function<void()> apply;
    int markers;      // found by kind right after the change
    bool bFound;      // b found by name right after the change
    int updates;      // marker updates in the next frame (a new one starts and updates in it)
  };
  const Case cases[] = {
      {"nothing", [] {}, 1, true, 1},
      {"parent deactivated", [this] { a->SetActive(false); }, 0, false, 0},
      {"inactive object activated", [this] { c->SetActive(true); }, 2, true, 2},
      {"moved under an inactive object", [this] { b->transform().SetParent(c, false); }, 0, false, 0},
      {"marker added", [this] { a->AddComponent<Marker>(); }, 2, true, 2},
      {"marker removed", [this] { b->RemoveComponent<Marker>(); }, 0, true, 0},
      {"object cloned", [this] { zel::Instantiate(b, a); }, 2, true, 2},
      {"object made", [this] { scene().CreateObject("d")->AddComponent<Marker>(); }, 2, true, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.change);
    SetUp();
    ASSERT_EQ(MarkersFound(), 1);  // the walk's result is kept from here on
    k.apply();
    EXPECT_EQ(MarkersFound(), k.markers);
    EXPECT_EQ(scene().Find("b") != nullptr, k.bFound);
    EXPECT_EQ(UpdatesInOneFrame(), k.updates);
  }
}

// An Update that changes the hierarchy is seen by the Updates after it in the same frame.
class Switcher : public zel::Behaviour {
  ZEL_COMPONENT(Switcher)
 public:
  std::function<void()> onUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
  }
};

TEST_F(KeptWalk, AnUpdateThatChangesTheHierarchyIsSeenByTheLaterUpdates) {
  struct Case {
    const char* change;
    std::function<void(Switcher&)> wire;
    int updates;  // of the markers on d and b, in the frame of the change
  };
  zel::GameObject* d = nullptr;
  const Case cases[] = {
      {"nothing", [](Switcher&) {}, 2},
      {"b's parent deactivated", [this](Switcher& s) { s.onUpdate = [this] { a->SetActive(false); }; }, 1},
      {"d's marker removed", [&d](Switcher& s) { s.onUpdate = [&d] { d->RemoveComponent<Marker>(); }; }, 1},
      {"d's marker disabled", [&d](Switcher& s) { s.onUpdate = [&d] { d->GetComponent<Marker>()->enabled = false; }; },
       1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.change);
    SetUp();
    // Walk order after the move of a to the end of the roots: first (the switcher), d, a, b.
    zel::GameObject* first = scene().CreateObject("first");
    auto* switcher = first->AddComponent<Switcher>();
    d = scene().CreateObject("d");
    d->AddComponent<Marker>();
    a->transform().SetParent(first, true);
    a->transform().SetParent(static_cast<zel::GameObject*>(nullptr), true);
    Frames(1);  // the new behaviours start
    k.wire(*switcher);
    Marker* onB = b->GetComponent<Marker>();
    const zel::Handle<Marker> onD(d->GetComponent<Marker>());  // reads null once removed
    const int bBefore = onB->updates, dBefore = onD->updates;
    Frames(1);
    const int dAfter = onD ? onD->updates : dBefore;  // a removed marker ran no more
    EXPECT_EQ((onB->updates - bBefore) + (dAfter - dBefore), k.updates);
  }
}

TEST_F(KeptWalk, DestroyedObjectLeavesSearchesAtTheEndOfTheFrame) {
  ASSERT_EQ(MarkersFound(), 1);
  zel::Destroy(b);
  EXPECT_EQ(MarkersFound(), 1);  // still present until the frame ends
  Frames(1);
  EXPECT_EQ(MarkersFound(), 0);
  EXPECT_EQ(scene().Find("b"), nullptr);
}

TEST_F(KeptWalk, SearchInsideAWalkSeesTheSameObjects) {
  int inner = 0, outer = 0;
  scene().ForEachActive([&](zel::GameObject*) {
    ++outer;
    inner += MarkersFound();
  });
  EXPECT_EQ(outer, 2);  // a and b
  EXPECT_EQ(inner, 2);
}

TEST_F(KeptWalk, KeptKindAnswersMatchDynamicCastAskedAgain) {
  zel::GameObject* o = scene().CreateObject("o");
  auto* hopper = o->AddComponent<Hopper>();
  auto* coin = o->AddComponent<Coin>();
  // Asked first for the narrower kind, then the wider, then again: the kept answers must agree.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(o->GetComponent<Hopper>(), hopper);
    EXPECT_EQ(o->GetComponent<Mover>(), hopper);
    EXPECT_EQ(static_cast<int>(o->GetComponents<zel::Behaviour>().size()), 2);
    EXPECT_EQ(o->GetComponent<Marker>(), nullptr);
    Scored* scored = o->GetComponent<Scored>();
    ASSERT_EQ(scored, static_cast<Scored*>(coin));
    EXPECT_EQ(scored->points, 7);
  }
  zel::GameObject* plain = scene().CreateObject("plain");
  auto* mover = plain->AddComponent<Mover>();
  EXPECT_EQ(plain->GetComponent<Hopper>(), nullptr);  // a Mover is not a Hopper
  EXPECT_EQ(plain->GetComponent<Mover>(), mover);
}

}  // namespace
