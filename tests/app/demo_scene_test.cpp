// The demo scene on the headless engine: the draggable cell follows the pointer and snaps to the
// board square under it (ties to the even square), refuses taken squares and the space off the
// board, and plays its drop sound, which is only made after the first frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "platform/headless/headless_platform.h"
#include "scene/demo_drag_cell.h"
#include "scene/demo_scene.h"

namespace {

// The headless screen is 720 x 1280 and the camera shows 16 units: 80 pixels a unit. The board's
// square (x, y) sits at world (x - 4.5, y + 4); the draggable cell starts on square (4, -4).
zel::Vec2 SquarePixels(float x, float y) { return {360 + (x - 4.5f) * 80, 640 - (y + 4) * 80}; }

class DemoScene : public ::testing::Test {
 protected:
  zel::HeadlessPlatform platform;
  zel::Engine engine{platform, zel::EngineOptions{}};

  void SetUp() override {
    engine.RegisterScene(0, zellory::BuildDemoScene);
    engine.LoadScene(0);
    engine.Frame();
    engine.Frame();
    engine.TakeSounds();
  }
  zel::GameObject* Cell() { return engine.scene()->Find("Draggable Cell"); }
  std::string Hint() { return engine.scene()->Find("Hint")->GetComponent<zel::Text>()->text; }
  void Pointer(zel::InputEvent::Type type, zel::Vec2 at) {
    zel::InputEvent e;
    e.type = type;
    e.pos = at;
    engine.QueueEvent(e);
    engine.Frame();
  }
  // Presses on the cell, moves by (dx, dy) board units and lets go.
  void Drag(float dx, float dy) {
    const zel::Vec3 p = Cell()->transform().localPosition;
    const zel::Vec2 from = SquarePixels(p.x, p.y);
    const zel::Vec2 to = SquarePixels(p.x + dx, p.y + dy);
    Pointer(zel::InputEvent::Type::PointerDown, from);
    Pointer(zel::InputEvent::Type::PointerMove, {(from.x + to.x) / 2, (from.y + to.y) / 2});
    Pointer(zel::InputEvent::Type::PointerMove, to);
    Pointer(zel::InputEvent::Type::PointerUp, to);
  }
};

TEST_F(DemoScene, HasACameraABoardOfSixtyFourSquaresAndALabel) {
  ASSERT_NE(engine.scene()->FindWithTag("MainCamera"), nullptr);
  int squares = 0;
  engine.scene()->ForEach([&](zel::GameObject* o) { squares += o->name == "Square"; });
  EXPECT_EQ(squares, 64);
  EXPECT_EQ(Hint(), "Drag the orange cell to a free square");
  ASSERT_NE(Cell(), nullptr);
  EXPECT_EQ(Cell()->transform().localPosition, zel::Vec3(4, -4, 0));
}

TEST_F(DemoScene, TheCellFollowsThePointerWhileHeld) {
  const zel::Vec2 from = SquarePixels(4, -4);
  Pointer(zel::InputEvent::Type::PointerDown, from);
  Pointer(zel::InputEvent::Type::PointerMove, {from.x + 100, from.y + 40});
  const zel::Vec3 p = Cell()->transform().localPosition;
  EXPECT_FLOAT_EQ(p.x, 4 + 100 / 80.0f);
  EXPECT_FLOAT_EQ(p.y, -4 - 40 / 80.0f);
}

TEST_F(DemoScene, ReleaseSnapsToAFreeSquareOrGoesBack) {
  struct Case {
    float dx, dy;
    zel::Vec3 endsOn;
    bool dropped;
    const char* hint;  // when not dropped
  };
  const char* taken = "That square is taken: try another";
  const char* off = "Drop it on the board";
  const Case cases[] = {
      {2, 0, {6, -4, 0}, true, ""},          // a free square
      {0.4f, -0.3f, {4, -4, 0}, true, ""},   // let go near its own square
      {0.5f, 0, {4, -4, 0}, true, ""},       // 4.5 rounds to the even 4
      {1.5f, 0, {6, -4, 0}, true, ""},       // 5.5 rounds to the even 6
      {2, 1, {4, -4, 0}, false, taken},      // (6, -3) holds a yellow cell
      {-2, -2, {4, -4, 0}, false, taken},    // (2, -6) holds a pink one
      {6, 0, {4, -4, 0}, false, off},        // off the board to the right
      {0, 5, {4, -4, 0}, false, off},        // above the board
  };
  for (const Case& c : cases) {
    SetUp();  // a fresh scene for each release
    Drag(c.dx, c.dy);
    EXPECT_EQ(Cell()->transform().localPosition, c.endsOn) << c.dx << "," << c.dy;
    const std::vector<std::string> sounds = engine.TakeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Drop"), c.dropped ? 1 : 0) << c.dx << "," << c.dy;
    if (c.dropped)
      EXPECT_EQ(Hint(), "Dropped on column " + std::to_string(static_cast<int>(c.endsOn.x)) + ", row " +
                            std::to_string(static_cast<int>(-c.endsOn.y)));
    else
      EXPECT_EQ(Hint(), c.hint);
  }
}

TEST(DemoSceneStart, TheDropSoundIsMadeAfterTheFirstFrame) {
  zel::HeadlessPlatform platform;
  zel::Engine engine{platform, zel::EngineOptions{}};
  engine.RegisterScene(0, zellory::BuildDemoScene);
  engine.LoadScene(0);
  auto* source = engine.scene()->Find("Draggable Cell")->GetComponent<zel::AudioSource>();
  engine.Frame();
  EXPECT_EQ(source->clip, nullptr);
  engine.Frame();
  ASSERT_NE(source->clip, nullptr);
  EXPECT_GT(source->clip->length(), 0.05f);
  EXPECT_LT(source->clip->length(), 0.5f);
}

}  // namespace
