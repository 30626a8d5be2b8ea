// Handles to components whose Component part is not their first base, and clones that fail half way.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine_fixture.h"

namespace {

// A second base in front of Behaviour, as a mixin of shared behaviour would be: the Component part
// of the class then does not start at the object's address.
struct Mixin {
  virtual ~Mixin() = default;
  virtual int Sides() const { return 4; }
  double weight = 2.5;
};

class Mixed : public Mixin, public zel::Behaviour {
  ZEL_COMPONENT(Mixed)
 public:
  std::string label = "mixed";
  zel::Handle<Mixed> self;
};

// Its copy throws while `failing` is set, half way through a clone.
class Fragile : public zel::Behaviour {
  ZEL_COMPONENT(Fragile)
 public:
  static inline bool failing = false;
  Fragile() = default;
  Fragile(const Fragile& o) : zel::Behaviour(o) {
    if (failing) throw std::runtime_error("copy failed");
  }
};

}  // namespace

class Handles : public zeltest::EngineTest {};

TEST_F(Handles, AComponentBehindAnotherBaseIsReachedAtItsOwnAddress) {
  Mixed* m = nullptr;
  zel::ObjRef holder;
  Load([&](zel::Scene& s) {
    holder = s.CreateObject("holder");
    m = holder->AddComponent<Mixed>();
    m->self = m;
  });
  ASSERT_NE(static_cast<void*>(m), static_cast<void*>(static_cast<zel::Component*>(m)))
      << "the fixture needs Component at an offset";
  zel::Handle<Mixed> h(m);
  EXPECT_EQ(h.get(), m);
  EXPECT_EQ(h->label, "mixed");
  EXPECT_EQ(h->weight, 2.5);
  zel::Handle<zel::Behaviour> asBehaviour(h);
  EXPECT_EQ(asBehaviour.get(), static_cast<zel::Behaviour*>(m));
  EXPECT_EQ(holder->GetComponent<Mixed>(), m);

  // A clone's copy of the handle points at the clone's own component.
  zel::GameObject* copy = zel::Instantiate(holder.get(), nullptr);
  Mixed* cm = copy->GetComponent<Mixed>();
  ASSERT_NE(cm, nullptr);
  EXPECT_EQ(cm->self.get(), cm);
  EXPECT_EQ(cm->self->Sides(), 4);

  zel::Destroy(holder.get());
  Frames(1);
  EXPECT_EQ(h.get(), nullptr);
  EXPECT_EQ(asBehaviour.get(), nullptr);
  EXPECT_EQ(cm->self.get(), cm);
}

TEST_F(Handles, AFailedCloneLeavesNoCloneContextBehind) {
  zel::ObjRef templ;
  Load([&](zel::Scene& s) {
    templ = s.CreateObject("template");
    s.CreateObject("cell", templ.get())->AddComponent<Fragile>();
  });
  Fragile::failing = true;
  EXPECT_THROW(zel::Instantiate(templ.get(), nullptr), std::runtime_error);
  Fragile::failing = false;
  EXPECT_EQ(zel::CloneContext::Active(), nullptr) << "would point at the failed clone's dead stack frame";
  // Handles copied afterwards belong to no clone, and the next clone works.
  zel::ObjRef copied = templ;
  EXPECT_EQ(copied.get(), templ.get());
  zel::GameObject* copy = zel::Instantiate(templ.get(), nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->transform().GetChild(0)->gameObject()->GetComponent<Fragile>(), nullptr);
}
