// Lifecycle order at load, at first activation and for clones made during a frame; destroys.
#include <gtest/gtest.h>

#include "engine_fixture.h"

using zeltest::Trace;

namespace {

// Each callback appends "<label>.<callback>" to the shared Trace(), so comparing the whole trace
// checks order, repetition and absence together.
class Recorder : public zel::Behaviour {
  ZEL_COMPONENT(Recorder)
 public:
  // A clone carries the same label as its template, so their entries look alike and the tests tell
  // them apart by position and count.
  std::string label;
  void Awake() override { Trace().push_back(label + ".Awake"); }
  void OnEnable() override { Trace().push_back(label + ".OnEnable"); }
  void Start() override { Trace().push_back(label + ".Start"); }
  void Update() override { Trace().push_back(label + ".Update"); }
  void OnDisable() override { Trace().push_back(label + ".OnDisable"); }
  void OnDestroy() override { Trace().push_back(label + ".OnDestroy"); }
};

// Clones a template during its Update, once.
class Spawner : public zel::Behaviour {
  ZEL_COMPONENT(Spawner)
 public:
  zel::ObjRef templ;
  bool done = false;
  // The two markers bracket the clone call: whatever is traced between "spawn" and "spawned" ran
  // inside Instantiate. The done flag limits this to one clone, however many frames follow.
  void Update() override {
    if (done) return;
    done = true;
    Trace().push_back("spawn");
    zel::Instantiate(templ.get(), nullptr);
    Trace().push_back("spawned");
  }
};

// The label is set after AddComponent returns. That works inside a Load callback because the
// creation steps wait until the callback has finished; an Awake run by AddComponent itself would
// be traced with an empty label.
zel::GameObject* WithRecorder(zel::Scene& s, const std::string& label, zel::GameObject* parent = nullptr) {
  zel::GameObject* o = s.CreateObject(label, parent);
  o->AddComponent<Recorder>()->label = label;
  return o;
}

std::vector<std::string> Only(const std::string& suffix) {
  std::vector<std::string> out;
  // The size check comes first because the subtraction is unsigned and would wrap for an entry
  // shorter than the suffix. For "on.Awake" and ".Awake" the comparison starts at 8 - 6 = 2.
  for (auto& t : Trace())
    if (t.size() >= suffix.size() && t.compare(t.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(t);
  return out;
}

}  // namespace

class Lifecycle : public zeltest::EngineTest {};

TEST_F(Lifecycle, LoadRunsAllCreationStepsInHierarchyOrderThenAllStarts) {
  Load([](zel::Scene& s) {
    zel::GameObject* a = WithRecorder(s, "a");
    WithRecorder(s, "a1", a);
    WithRecorder(s, "b");
  });
  // Awake and OnEnable run as a pair for each object, parent before child, rather than as two
  // passes over the scene. Start is a separate pass once all three objects are enabled.
  const std::vector<std::string> expected{"a.Awake",  "a.OnEnable", "a1.Awake", "a1.OnEnable", "b.Awake",
                                          "b.OnEnable", "a.Start",  "a1.Start", "b.Start"};
  EXPECT_EQ(Trace(), expected);
  // The Starts already ran during the load, so after clearing, the frame shows updates alone.
  Trace().clear();
  Frames(1);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"a.Update", "a1.Update", "b.Update"}));
}

TEST_F(Lifecycle, InactiveObjectIsCreatedOnFirstActivationAndStartsBeforeItsNextFrame) {
  zel::ObjRef late;
  Load([&](zel::Scene& s) {
    WithRecorder(s, "on");
    zel::GameObject* off = WithRecorder(s, "off");
    // This runs before the creation steps of the load, so "off" is skipped by them and its Awake
    // stays pending.
    off->SetActive(false);
    late = off;
  });
  EXPECT_TRUE(Only(".Awake") == std::vector<std::string>{"on.Awake"});
  Frames(3);
  Trace().clear();
  // Awake and OnEnable run inside this call, outside any frame; Start is left for the next frame.
  late->SetActive(true);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"off.Awake", "off.OnEnable"}));
  Frames(1);
  // "off.Start" precedes "on.Update" although "on" comes first in the hierarchy: pending Starts
  // run before the frame's updates.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"off.Awake", "off.OnEnable", "off.Start", "on.Update", "off.Update"}));
  // A second activation runs OnEnable only.
  Trace().clear();
  late->SetActive(false);
  late->SetActive(true);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"off.OnDisable", "off.OnEnable"}));
}

TEST_F(Lifecycle, CloneMadeDuringAFrameIsCreatedInsideTheCallAndStartsNextFrame) {
  Load([](zel::Scene& s) {
    // The spawner is created before the template and so updates first. That places the clone's
    // entries ahead of the template's own "t.Update".
    zel::GameObject* sp = s.CreateObject("spawner");
    zel::GameObject* templ = WithRecorder(s, "t");
    sp->AddComponent<Spawner>()->templ = templ;
  });
  Trace().clear();
  Frames(1);
  // The copy is created inside the clone call and does not update in the frame that made it.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"spawn", "t.Awake", "t.OnEnable", "spawned", "t.Update"}));
  Trace().clear();
  Frames(1);
  // The Start belongs to the copy, since the template had its own during the load. The two updates
  // are one from the template and one from the copy.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"t.Start", "t.Update", "t.Update"}));
}

TEST_F(Lifecycle, InactiveTemplateClonesInactiveWithoutCreationSteps) {
  zel::ObjRef templ;
  Load([&](zel::Scene& s) {
    templ = WithRecorder(s, "t");
    templ->SetActive(false);
  });
  Trace().clear();
  // The copy takes over the template's inactive state, so its Awake stays pending until the
  // activation below.
  zel::GameObject* copy = zel::Instantiate(templ.get(), nullptr);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_TRUE(Trace().empty());
  copy->SetActive(true);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndHandlesReadNull) {
  zel::ObjRef victim;
  zel::Handle<Recorder> rec;
  Load([&](zel::Scene& s) {
    victim = WithRecorder(s, "v");
    WithRecorder(s, "child", victim.get());
    rec = victim->GetComponent<Recorder>();
  });
  Trace().clear();
  // Called between frames, this only marks the object. The next frame still updates it and its
  // child, then removes both at its end.
  zel::Destroy(victim.get());
  EXPECT_TRUE(victim);  // still present until the frame ends
  EXPECT_EQ(scene().Find("v"), victim.get());
  Frames(1);
  EXPECT_FALSE(victim);
  EXPECT_FALSE(rec);
  EXPECT_EQ(scene().Find("child"), nullptr);
  // The whole subtree is disabled before any of it gets OnDestroy, and both passes go from parent
  // to child.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"v.Update", "child.Update", "v.OnDisable", "child.OnDisable",
                                                "v.OnDestroy", "child.OnDestroy"}));
}

// Many destroys in one frame, among them a child and later its parent, and every other one of a
// row of siblings, a root among them: each object ends once, in the order asked, and the
// hierarchy keeps the rest in order with the count of objects right.
TEST_F(Lifecycle, DestroysOfOneFrameEndEachObjectOnceAndKeepTheRestInOrder) {
  zel::GameObject* board = nullptr;
  zel::GameObject* piece = nullptr;
  Load([&](zel::Scene& s) {
    board = s.CreateObject("board");
    for (const char* name : {"c0", "c1", "c2", "c3", "c4"}) WithRecorder(s, name, board);
    piece = WithRecorder(s, "piece", board);
    WithRecorder(s, "cell", piece);
    WithRecorder(s, "root");
    WithRecorder(s, "last root");
  });
  // Ten objects: the board, its five c pieces, "piece", "cell" and the two roots.
  const size_t before = scene().ObjectCount();
  Frames(1);
  Trace().clear();
  // Reads the live child list on each call. Because destroys wait for the end of the frame, the
  // indices 4, 0 and 2 still mean c4, c0 and c2; with immediate removal, index 2 would by then be
  // c3.
  const auto child = [&](int i) { return board->children()[static_cast<size_t>(i)].get(); };
  zel::Destroy(piece->children()[0].get());  // the cell, then its piece
  zel::Destroy(piece);
  for (int i : {4, 0, 2}) zel::Destroy(child(i));
  zel::Destroy(scene().Find("root"));
  Frames(1);
  std::vector<std::string> ended;
  for (const std::string& t : Trace())
    if (t.find(".OnDestroy") != std::string::npos) ended.push_back(t);
  EXPECT_EQ(ended, (std::vector<std::string>{"cell.OnDestroy", "piece.OnDestroy", "c4.OnDestroy", "c0.OnDestroy",
                                             "c2.OnDestroy", "root.OnDestroy"}));
  std::vector<std::string> left;
  for (const auto& c : board->children()) left.push_back(c->name);
  EXPECT_EQ(left, (std::vector<std::string>{"c1", "c3"}));
  EXPECT_EQ(scene().roots().size(), 2u);
  EXPECT_EQ(scene().roots().back()->name, "last root");
  // The six are cell, piece, c4, c0, c2 and root. The cell counts once although it was asked for
  // directly and also lies under the destroyed piece.
  EXPECT_EQ(scene().ObjectCount(), before - 6);
  Trace().clear();
  Frames(1);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"c1.Update", "c3.Update", "last root.Update"}));
}

TEST_F(Lifecycle, DelayedDestroyWaitsForItsTime) {
  zel::ObjRef victim;
  Load([&](zel::Scene& s) { victim = s.CreateObject("v"); });
  zel::Destroy(victim.get(), 0.5f);
  // The two steps stop at 0.45 and 0.55 seconds, on either side of the 0.5 delay, so the test
  // doesn't depend on the exact frame in which it expires.
  Seconds(0.45);
  EXPECT_TRUE(victim);
  Seconds(0.1);
  EXPECT_FALSE(victim);
}

TEST_F(Lifecycle, RemovedComponentIsGoneAtOnceAndItsHandleReadsNull) {
  zel::ObjRef o;
  Load([&](zel::Scene& s) { o = WithRecorder(s, "r"); });
  zel::Handle<Recorder> h = o->GetComponent<Recorder>();
  Trace().clear();
  // Unlike Destroy on an object, removal takes effect inside this call. The frame that follows
  // adds no Update to the trace.
  o->RemoveComponent(o->GetComponent<Recorder>());
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  EXPECT_FALSE(h);
  Frames(1);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
}

TEST_F(Lifecycle, SceneReloadDestroysEverythingAndBuildsAgain) {
  int builds = 0;
  zel::ObjRef first;
  engine.RegisterScene(0, [&](zel::Scene& s) {
    ++builds;
    zel::GameObject* o = WithRecorder(s, "r");
    // Only the first build is remembered, so the handle refers to the object that the reload must
    // remove and not to its replacement.
    if (builds == 1) first = o;
  });
  engine.LoadScene(0);
  Frames(1);
  Trace().clear();
  zel::SceneManager::LoadScene(0);  // outside a frame: at once
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(first);
  // The old object is fully ended before the new one wakes, and the new one's Start also runs
  // within the load call.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"r.OnDisable", "r.OnDestroy", "r.Awake", "r.OnEnable", "r.Start"}));
}

TEST_F(Lifecycle, FindSeesActiveObjectsOnlyAndListsBehavioursInHierarchyOrder) {
  Load([](zel::Scene& s) {
    zel::GameObject* a = WithRecorder(s, "a");
    WithRecorder(s, "hidden", a)->SetActive(false);
    WithRecorder(s, "b", a);
    s.CreateObject("tagged")->tag = "DragBlock_1Index";
  });
  EXPECT_NE(scene().Find("a"), nullptr);
  EXPECT_EQ(scene().Find("hidden"), nullptr);
  EXPECT_NE(scene().FindWithTag("DragBlock_1Index"), nullptr);
  std::vector<std::string> labels;
  for (Recorder* r : scene().FindObjectsOfType<Recorder>()) labels.push_back(r->label);
  EXPECT_EQ(labels, (std::vector<std::string>{"a", "b"}));
}

TEST_F(Lifecycle, ObjectCountFollowsCreatesClonesAndDestroys) {
  zel::ObjRef piece;
  Load([&](zel::Scene& s) {
    piece = s.CreateObject("piece");
    for (int i = 0; i < 3; ++i) s.CreateObject("cell", piece.get());
  });
  // Counts by walking the hierarchy, as an independent check on the number that ObjectCount()
  // reports.
  auto walked = [&] {
    size_t n = 0;
    scene().ForEach([&](zel::GameObject*) { ++n; });
    return n;
  };
  EXPECT_EQ(scene().ObjectCount(), 4u);
  zel::GameObject* copy = zel::Instantiate(piece.get(), nullptr);
  EXPECT_EQ(scene().ObjectCount(), 8u);
  // The copy holds four objects, and one of its cells is queued before the copy itself. The count
  // must fall from 8 to 4; counting that cell twice would give 3.
  zel::Destroy(copy->transform().GetChild(0)->gameObject());
  zel::Destroy(copy);  // the parent after its child: nothing is counted twice
  Frames(1);
  EXPECT_EQ(scene().ObjectCount(), 4u);
  EXPECT_EQ(scene().ObjectCount(), walked());
}
