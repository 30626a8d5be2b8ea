// Cloning copies a whole hierarchy and every component, remapping handles that point inside it.
#include <gtest/gtest.h>

#include "engine/sprite.h"
#include "engine_fixture.h"

namespace {

// Holds one reference of each kind that a clone has to handle: a single object handle, a list of
// them, a typed component handle and a plain value.
class Links : public zel::Behaviour {
  ZEL_COMPONENT(Links)
 public:
  zel::ObjRef inside;                  // points into the same hierarchy
  zel::ObjRef outside;                 // points at another object
  std::vector<zel::ObjRef> cells;      // a list of references into the hierarchy
  zel::Handle<Links> sibling;          // a component handle into the hierarchy
  int value = 0;
};

}  // namespace

class Clone : public zeltest::EngineTest {};

TEST_F(Clone, CopiesHierarchyComponentsAndRemapsInnerHandles) {
  zel::ObjRef root, other;
  Load([&](zel::Scene& s) {
    other = s.CreateObject("other");
    root = s.CreateObject("piece");
    root->transform().localPosition = {2, 3, 0};
    zel::GameObject* c0 = s.CreateObject("cell0", root.get());
    zel::GameObject* c1 = s.CreateObject("cell1", root.get());
    c1->transform().localPosition = {1, 0, 0};
    c1->tag = "Level 1";
    auto* sr = c1->AddComponent<zel::SpriteRenderer>();
    sr->sortingOrder = 5;
    sr->color = {1, 0, 0, 0.5f};
    auto* l = root->AddComponent<Links>();
    l->inside = c1;
    l->outside = other;
    l->cells = {c0, c1};
    l->value = 7;
    auto* l1 = c1->AddComponent<Links>();
    l->sibling = l1;
  });
  zel::GameObject* copy = zel::Instantiate(root.get(), nullptr);
  ASSERT_NE(copy, root.get());
  // Asserted rather than expected, because the lines below index child 1 of the copy.
  ASSERT_EQ(copy->transform().childCount(), 2);
  zel::GameObject* cc1 = copy->transform().GetChild(1)->gameObject();
  EXPECT_EQ(cc1->name, "cell1");
  EXPECT_EQ(cc1->tag, "Level 1");
  EXPECT_EQ(cc1->transform().localPosition, (zel::Vec3{1, 0, 0}));
  EXPECT_EQ(cc1->GetComponent<zel::SpriteRenderer>()->sortingOrder, 5);
  EXPECT_NE(cc1->GetComponent<zel::SpriteRenderer>(), root->transform().GetChild(1)->gameObject()->GetComponent<zel::SpriteRenderer>());

  auto* l = copy->GetComponent<Links>();
  EXPECT_EQ(l->value, 7);
  EXPECT_EQ(l->inside.get(), cc1);
  // The other object has no counterpart in the copy, so this handle must still lead to the
  // original.
  EXPECT_EQ(l->outside.get(), other.get());
  ASSERT_EQ(l->cells.size(), 2u);
  EXPECT_EQ(l->cells[0].get(), copy->transform().GetChild(0)->gameObject());
  EXPECT_EQ(l->cells[1].get(), cc1);
  // Both the copied root and the copied cell1 carry a Links, so this also shows that the handle
  // reaches the right one and not just a component of the right type.
  EXPECT_EQ(l->sibling.get(), cc1->GetComponent<Links>());
  // The template is untouched.
  auto* orig = root->GetComponent<Links>();
  EXPECT_EQ(orig->inside.get(), root->transform().GetChild(1)->gameObject());
}

// The overload taking a parent keeps the template's local values. The one taking a position
// replaces them, dropping the template's 90 degree turn.
TEST_F(Clone, UnderAParentKeepsLocalPlacementAndAtAPositionHasNoRotation) {
  zel::ObjRef templ, parent;
  Load([&](zel::Scene& s) {
    parent = s.CreateObject("board");
    parent->transform().localPosition = {10, 0, 0};
    templ = s.CreateObject("t");
    templ->transform().localPosition = {1, -1, 0};
    templ->transform().localRotation = 90;
  });
  zel::GameObject* a = zel::Instantiate(templ.get(), parent.get());
  EXPECT_EQ(a->transform().parent()->gameObject(), parent.get());
  EXPECT_EQ(a->transform().localPosition, (zel::Vec3{1, -1, 0}));
  // The parent is neither turned nor scaled, so the world place is a plain sum: 10 + 1 and 0 - 1.
  EXPECT_EQ(a->transform().position(), (zel::Vec3{11, -1, 0}));
  zel::GameObject* b = zel::Instantiate(templ.get(), zel::Vec3{4, 5, 0});
  EXPECT_EQ(b->transform().position(), (zel::Vec3{4, 5, 0}));
  EXPECT_EQ(b->transform().rotation(), 0.0f);
}

// Builds a scene directly on an engine, without loading it, since transforms need no frames.
// Platform, engine and scene are declared in the order they depend on each other, so they are
// destroyed in reverse.
TEST(Transform, ParentingKeepsWorldPlacementAndRotationTurnsChildren) {
  zel::HeadlessPlatform platform;
  zel::Engine engine(platform, zel::EngineOptions{});
  zel::Scene s(&engine);
  zel::GameObject* root = s.CreateObject("root");
  root->transform().localPosition = {1, 1, 0};
  root->transform().localScale = {2, 2, 1};
  zel::GameObject* cell = s.CreateObject("cell");
  cell->transform().localPosition = {3, 1, 0};
  // Without a second argument the world placement is kept, so the local values are recomputed
  // against the root: (3 - 1) / 2 = 1, (1 - 1) / 2 = 0, and a scale of 1 / 2.
  cell->transform().SetParent(root);
  EXPECT_EQ(cell->transform().position(), (zel::Vec3{3, 1, 0}));
  EXPECT_EQ(cell->transform().localPosition, (zel::Vec3{1, 0, 0}));
  EXPECT_EQ(cell->transform().localScale, (zel::Vec3{0.5f, 0.5f, 1}));
  // The local (1, 0) doubled by the root's scale is (2, 0); a quarter turn makes it (0, 2), and
  // the root's (1, 1) brings it to (1, 3).
  root->transform().Rotate(90);
  const zel::Vec3 p = cell->transform().position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 3, 1e-5);
  EXPECT_FLOAT_EQ(cell->transform().rotation(), 90);
  // This sets the world rotation, so the cell ends at 0 even though its root stands at 90.
  cell->transform().SetRotation(0);
  EXPECT_FLOAT_EQ(cell->transform().rotation(), 0);
  // Four quarter turns bring it back.
  for (int i = 0; i < 3; ++i) root->transform().Rotate(90);
  EXPECT_NEAR(cell->transform().position().x, 3, 1e-5);
  EXPECT_NEAR(cell->transform().position().y, 1, 1e-5);
}

TEST(Snapping, RoundsHalfToEven) {
  struct Case {
    float in, out;
  } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2}, {4.49f, 4}, {-4.51f, -5}};
  for (const Case& c : cases) {
    EXPECT_EQ(zel::RoundHalfEven(c.in), c.out) << c.in;
    // Negative zero compares equal to 0, so the check above would let it through; only the sign
    // bit shows it. The -0.5 case is the one that rounds to zero from below.
    EXPECT_FALSE(std::signbit(zel::RoundHalfEven(c.in)) && c.out == 0) << "negative zero for " << c.in;
  }
}
