// A camera that moves the picture by whole pixels: its offset from its rig (a shake) leaves the
// world's draw items where they stand at rest and becomes one whole-pixel shift of the world
// items; the interface above them is not part of it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine_fixture.h"

namespace {

class CameraShift : public zeltest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Load([this](zel::Scene& s) {
      zel::GameObject* rig = s.CreateObject("rig");
      rig->transform().localPosition = {0.37f, -0.2f, 0};
      zel::GameObject* cam = s.CreateObject("Main Camera", rig);
      cam->tag = "MainCamera";
      cam->transform().localPosition = {0, 0, -10};
      camera_ = cam->AddComponent<zel::Camera>();
      camera_->orthographicSize = 6.4f;  // 0.01 units per pixel on 720x1280
      auto sprite = std::make_shared<zel::Sprite>();
      sprite->texture = std::make_shared<zel::Texture>(4, 4);
      for (float x : {0.0f, 1.0f}) {
        zel::GameObject* o = s.CreateObject("block");
        o->transform().localPosition = {x, 0, 0};
        o->AddComponent<zel::SpriteRenderer>()->sprite = sprite;
      }
      zel::GameObject* canvas = s.CreateObject("Canvas");
      canvas->AddComponent<zel::Canvas>();
      zel::GameObject* button = s.CreateObject("button", canvas);
      button->AddComponent<zel::UIRect>()->size = {200, 100};
      button->AddComponent<zel::Image>();
    });
  }
  zel::Camera* camera_ = nullptr;
};

TEST_F(CameraShift, TheOffsetFromTheRigBecomesAWholePixelShiftOfTheWorldOnly) {
  const struct Case {
    bool wholePixels;
    float offsetX, offsetY;      // the camera's offset from the rig, world units
    float firstCx;               // where the first block is drawn
    int shiftX, shiftY;          // pixels; y down on screen
    size_t shifted;
  } cases[] = {
      {false, 0, 0, 323, 0, 0, 0},
      {false, 0.034f, -0.051f, 319.6f, 0, 0, 0},  // the offset is in the positions, to the hundredth
      {true, 0, 0, 323, 0, 0, 2},
      {true, 0.034f, -0.051f, 323, -3, -5, 2},  // 3.4 and 5.1 pixels: rounded, at rest positions
      {true, -0.066f, 0.049f, 323, 7, 5, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wholePixels << " " << c.offsetX << "," << c.offsetY);
    camera_->offsetInWholePixels = c.wholePixels;
    camera_->transform().localPosition = {c.offsetX, c.offsetY, -10};
    Frames(1);
    const zel::DrawList& list = engine.drawList();
    ASSERT_EQ(list.items.size(), 3u);  // two blocks, then the button
    EXPECT_NEAR(list.items[0].cx, c.firstCx, 1e-3);
    EXPECT_NEAR(list.items[1].cx - list.items[0].cx, 100, 1e-3);
    EXPECT_EQ(list.shiftX, c.shiftX);
    EXPECT_EQ(list.shiftY, c.shiftY);
    EXPECT_EQ(list.shiftedItems, c.shifted);
    EXPECT_NEAR(list.items[2].cx, 360, 1e-3);  // the interface stays put
  }
}

}  // namespace
