// The interface layout keeps which elements it lays out until the structure of a canvas or of the
// roots changes, and lays them out every frame: a changed window, size or anchor shows in the next
// frame without a change of structure, and every change of structure (an activation, a move to
// another parent, a new element, a removed rectangle, a new or deactivated canvas) shows in the
// frame it happens before.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui.h"
#include "engine_fixture.h"

namespace {

class CanvasLayoutTest : public zeltest::EngineTest {
 protected:
  // canvas > panel (stretched) > group (no rectangle) > corner (anchored top right);
  // canvas > box (120 x 80, not laid out) > badge (anchored to the box's left edge);
  // canvas > hidden (inactive) > late (anchored bottom left).
  zel::GameObject *panel = nullptr, *corner = nullptr, *box = nullptr, *badge = nullptr, *hidden = nullptr,
                  *late = nullptr;
  zel::UIRect *panelRect = nullptr, *boxRect = nullptr, *cornerRect = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    platform.SetScreen({720, 1280});
    Load([this](zel::Scene& s) {
      zel::GameObject* canvas = s.CreateObject("Canvas");
      canvas->AddComponent<zel::Canvas>();
      panel = s.CreateObject("panel", canvas);
      panelRect = panel->AddComponent<zel::UIRect>();
      panelRect->stretch = true;
      panel->transform().localPosition = {5, 5, 0};
      zel::GameObject* group = s.CreateObject("group", panel);
      corner = s.CreateObject("corner", group);
      cornerRect = corner->AddComponent<zel::UIRect>();
      cornerRect->AnchorAt({0.5f, 0.5f}, {-10, -20});
      box = s.CreateObject("box", canvas);
      boxRect = box->AddComponent<zel::UIRect>();
      boxRect->size = {120, 80};
      box->transform().localPosition = {30, 40, 0};
      badge = s.CreateObject("badge", box);
      badge->AddComponent<zel::UIRect>()->AnchorAt({-0.5f, 0}, {0, 0});
      hidden = s.CreateObject("hidden", canvas);
      hidden->SetActive(false);
      late = s.CreateObject("late", hidden);
      late->AddComponent<zel::UIRect>()->AnchorAt({-0.5f, -0.5f}, {0, 0});
    });
    Frames(1);
  }
  static zel::Vec2 At(const zel::GameObject* o) { return o->transform().localPosition.xy(); }
};

TEST_F(CanvasLayoutTest, ElementsFollowTheirParentsRectangleEveryFrame) {
  EXPECT_EQ(panelRect->size, (zel::Vec2{720, 1280}));
  EXPECT_EQ(At(panel), (zel::Vec2{0, 0}));
  EXPECT_EQ(At(corner), (zel::Vec2{350, 620})) << "follows the panel through an object without a rectangle";
  EXPECT_EQ(At(badge), (zel::Vec2{-60, 0}));
  EXPECT_EQ(At(box), (zel::Vec2{30, 40})) << "neither stretched nor anchored: kept where it was put";
  EXPECT_EQ(At(late), (zel::Vec2{0, 0})) << "under an inactive object: not laid out";

  // No change of structure: the kept plan lays out the new values.
  platform.SetScreen({1440, 1280});  // twice as wide: the canvas widens to 1440 units
  boxRect->size = {200, 80};
  cornerRect->offset = {-30, -20};
  Frames(1);
  EXPECT_EQ(panelRect->size, (zel::Vec2{1440, 1280}));
  EXPECT_EQ(At(corner), (zel::Vec2{690, 620}));
  EXPECT_EQ(At(badge), (zel::Vec2{-100, 0}));
}

TEST_F(CanvasLayoutTest, EachChangeOfStructureShowsInTheNextLayout) {
  struct Case {
    const char* change;
    std::function<void()> apply;
    std::function<const zel::GameObject*()> element;
    zel::Vec2 at;
  };
  const Case cases[] = {
      {"activated", [this] { hidden->SetActive(true); }, [this] { return late; }, {-360, -640}},
      {"moved under the box", [this] { corner->transform().SetParent(box, false); }, [this] { return corner; },
       {50, 20}},
      {"rectangle removed",
       [this] {
         badge->RemoveComponent<zel::UIRect>();
         badge->transform().localPosition = {1, 2, 0};
       },
       [this] { return badge; }, {1, 2}},
      {"deactivated",
       [this] {
         panel->SetActive(false);
         corner->transform().localPosition = {3, 4, 0};
       },
       [this] { return corner; }, {3, 4}},
      {"new element",
       [this] { scene().CreateObject("new", box)->AddComponent<zel::UIRect>()->AnchorAt({0.5f, 0.5f}, {0, 0}); },
       [this] { return scene().Find("new"); }, {60, 40}},
      // What happens under other roots leaves the plan as it is; what happens to the roots does not.
      {"new canvas",
       [this] {
         zel::GameObject* second = scene().CreateObject("second canvas");
         second->AddComponent<zel::Canvas>();
         scene().CreateObject("centre", second)->AddComponent<zel::UIRect>()->AnchorAt({0.5f, 0.5f}, {0, 0});
       },
       [this] { return scene().Find("centre"); }, {360, 640}},
      {"a root made a canvas after a layout",
       [this] {
         zel::GameObject* world = scene().CreateObject("world");
         zel::GameObject* mark = scene().CreateObject("mark", world);
         mark->AddComponent<zel::UIRect>()->AnchorAt({-0.5f, 0.5f}, {0, 0});
         Frames(1);
         world->AddComponent<zel::Canvas>();
       },
       [this] { return scene().Find("mark"); }, {-360, 640}},
      {"canvas deactivated",
       [this] {
         panel->parent()->SetActive(false);
         corner->transform().localPosition = {3, 4, 0};
       },
       [this] { return corner; }, {3, 4}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.change);
    SetUp();
    k.apply();
    Frames(1);
    const zel::GameObject* o = k.element();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(At(o), k.at);
  }
}

}  // namespace
