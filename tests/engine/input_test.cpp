// Pointer routing (down, drag every frame while held, up, up as button, interface above the
// world), keys, and the camera's screen-to-world conversion.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine_fixture.h"

using zeltest::Trace;

namespace {

class Touchable : public zel::Behaviour {
  ZEL_COMPONENT(Touchable)
 public:
  void OnMouseDown() override { Trace().push_back(gameObject()->name + ".down"); }
  void OnMouseDrag() override { Trace().push_back(gameObject()->name + ".drag"); }
  void OnMouseUp() override { Trace().push_back(gameObject()->name + ".up"); }
  void OnMouseUpAsButton() override { Trace().push_back(gameObject()->name + ".button"); }
};

zel::InputEvent Pointer(zel::InputEvent::Type t, float x, float y) { return zel::InputEvent{t, {x, y}}; }
constexpr auto Down = zel::InputEvent::Type::PointerDown;
constexpr auto Move = zel::InputEvent::Type::PointerMove;
constexpr auto Up = zel::InputEvent::Type::PointerUp;

}  // namespace

class InputRouting : public zeltest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Load([](zel::Scene& s) {
      zel::GameObject* cam = s.CreateObject("Main Camera");
      cam->tag = "MainCamera";
      cam->AddComponent<zel::Camera>()->orthographicSize = 6.4f;  // 0.01 units per pixel on 720x1280
      // Two overlapping world objects: the higher sorting order is on top.
      for (auto [name, order, x] : {std::tuple{"low", 0, 0.0f}, std::tuple{"high", 5, 1.0f}}) {
        zel::GameObject* o = s.CreateObject(name);
        o->transform().localPosition = {x, 0, 0};
        o->AddComponent<zel::BoxCollider>()->size = {2, 2};
        o->AddComponent<zel::SpriteRenderer>()->sortingOrder = order;
        o->AddComponent<Touchable>();
      }
      zel::GameObject* canvas = s.CreateObject("Canvas");
      canvas->AddComponent<zel::Canvas>();
      zel::GameObject* button = s.CreateObject("button", canvas);
      button->transform().localPosition = {0, 400, 0};  // canvas units, above the world objects
      button->AddComponent<zel::UIRect>()->size = {200, 100};
      button->AddComponent<zel::Button>()->onClick = [] { Trace().push_back("clicked"); };
      button->AddComponent<Touchable>();
    });
  }
  // World point to window pixels for this camera (origin top-left).
  static zel::Vec2 Px(float wx, float wy) { return {360 + wx * 100, 640 - wy * 100}; }
};

TEST_F(InputRouting, DownDragUpGoToThePressedObjectAndUpAsButtonOnlyOverIt) {
  const zel::Vec2 p = Px(-0.5f, 0);  // only "low" is here
  engine.QueueEvent(Pointer(Down, p.x, p.y));
  Frames(1);
  Frames(2);  // held without moving: a drag event every frame
  engine.QueueEvent(Pointer(Move, 700, 10));  // far away; drags still go to "low"
  Frames(1);
  engine.QueueEvent(Pointer(Up, 700, 10));
  Frames(1);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"low.down", "low.drag", "low.drag", "low.drag", "low.drag", "low.up"}));
  Trace().clear();
  engine.QueueEvent(Pointer(Down, p.x, p.y));
  engine.QueueEvent(Pointer(Up, p.x, p.y));
  Frames(1);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"low.down", "low.up", "low.button"}));
}

TEST_F(InputRouting, TopmostColliderByDrawOrderTakesThePress) {
  const zel::Vec2 p = Px(0.5f, 0);  // both overlap here
  engine.QueueEvent(Pointer(Down, p.x, p.y));
  engine.QueueEvent(Pointer(Up, p.x, p.y));
  Frames(1);
  ASSERT_FALSE(Trace().empty()) << "nothing took the press";
  EXPECT_EQ(Trace().front(), "high.down");
}

TEST_F(InputRouting, InterfaceIsHitFirstAndBlocksTheWorld) {
  // Put a world object right under the button.
  zel::GameObject* under = scene().Find("low");
  const zel::Vec2 buttonPx{360, 640 - 400 * (1280.0f / 1280)};
  under->transform().localPosition = {0, (640 - buttonPx.y) / 100, 0};
  engine.QueueEvent(Pointer(Down, buttonPx.x, buttonPx.y));
  engine.QueueEvent(Pointer(Up, buttonPx.x, buttonPx.y));
  Frames(1);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"button.down", "button.up", "button.button", "clicked"}));
  // Released off the button: no click.
  Trace().clear();
  engine.QueueEvent(Pointer(Down, buttonPx.x, buttonPx.y));
  engine.QueueEvent(Pointer(Up, 10, 10));
  Frames(1);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"button.down", "button.up"}));
  // A button that is not usable takes the press but does not click.
  Trace().clear();
  scene().Find("button")->GetComponent<zel::Button>()->interactable = false;
  engine.QueueEvent(Pointer(Down, buttonPx.x, buttonPx.y));
  engine.QueueEvent(Pointer(Up, buttonPx.x, buttonPx.y));
  Frames(1);
  EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "clicked"), 0);
}

TEST_F(InputRouting, BackKeyIsDownForOneFrame) {
  engine.QueueEvent(zel::InputEvent{zel::InputEvent::Type::KeyDown, {}, zel::Key::Back});
  engine.Frame();
  EXPECT_TRUE(zel::Input::GetKeyDown(zel::Key::Back));
  engine.Frame();
  EXPECT_FALSE(zel::Input::GetKeyDown(zel::Key::Back));
}

TEST_F(InputRouting, CameraConvertsBetweenScreenAndWorld) {
  zel::Camera* cam = zel::Camera::main();
  ASSERT_NE(cam, nullptr);
  cam->gameObject()->transform().localPosition = {1, 2, -10};
  struct Case {
    zel::Vec3 screen, world;
  } cases[] = {{{360, 640, 0}, {1, 2, -10}}, {{0, 0, 0}, {-2.6f, -4.4f, -10}}, {{720, 1280, 10}, {4.6f, 8.4f, 0}}};
  for (const Case& c : cases) {
    const zel::Vec3 w = cam->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4);
    EXPECT_NEAR(w.y, c.world.y, 1e-4);
    EXPECT_NEAR(w.z, c.world.z, 1e-4);
    const zel::Vec3 back = cam->WorldToScreenPoint(w);
    EXPECT_NEAR(back.x, c.screen.x, 1e-2);
    EXPECT_NEAR(back.y, c.screen.y, 1e-2);
  }
}

TEST_F(InputRouting, TextGoesToTheFocusedFieldWithItsLimit) {
  zel::GameObject* field = scene().CreateObject("name", scene().Find("Canvas"));
  field->transform().localPosition = {0, -400, 0};
  field->AddComponent<zel::UIRect>()->size = {300, 80};
  auto* in = field->AddComponent<zel::InputField>();
  in->characterLimit = 6;
  std::vector<std::string> changes;
  in->onValueChanged = [&](const std::string& t) { changes.push_back(t); };
  engine.QueueEvent(Pointer(Down, 360, 1040));
  engine.QueueEvent(Pointer(Up, 360, 1040));
  engine.QueueEvent(zel::InputEvent{zel::InputEvent::Type::Text, {}, zel::Key::None, "Zé"});
  engine.QueueEvent(zel::InputEvent{zel::InputEvent::Type::Text, {}, zel::Key::None, "llory!"});
  Frames(1);
  EXPECT_EQ(in->text, "Zéllor");  // the limit counts characters, not bytes
  engine.QueueEvent(zel::InputEvent{zel::InputEvent::Type::KeyDown, {}, zel::Key::Backspace});
  Frames(1);
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.back(), "Zéllo");

  // Hidden, the field keeps its text whatever is typed: neither text nor backspace reach it.
  field->SetActive(false);
  changes.clear();
  engine.QueueEvent(zel::InputEvent{zel::InputEvent::Type::KeyDown, {}, zel::Key::Backspace});
  engine.QueueEvent(zel::InputEvent{zel::InputEvent::Type::Text, {}, zel::Key::None, "x"});
  Frames(1);
  EXPECT_EQ(in->text, "Zéllo");
  EXPECT_TRUE(changes.empty());
}

// A world label's box is as wide as its characters, however many bytes each takes in UTF-8.
TEST_F(InputRouting, AWorldLabelIsAsWideAsItsCharacters) {
  const struct Case {
    const char* text;
    float width;  // pixels, at 50 pixels a character
  } cases[] = {{"Zoe", 150}, {"Zoë", 150}, {"日本", 100}, {"€5", 100}};
  zel::Text* label = scene().CreateObject("label")->AddComponent<zel::Text>();
  label->fontSize = 0.5f;  // world units; 0.01 units per pixel
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    label->text = c.text;
    Frames(1);
    const auto& items = engine.drawList().items;
    auto it = std::find_if(items.begin(), items.end(), [](const zel::DrawItem& d) { return d.kind == zel::DrawItem::Kind::Text; });
    ASSERT_NE(it, items.end());
    EXPECT_FLOAT_EQ(it->fontPx, 50);
    EXPECT_FLOAT_EQ(it->w, c.width);
  }
}

TEST_F(InputRouting, DrawListHasWorldSpritesByOrderThenInterface) {
  zel::Texture tex(4, 4);
  auto sprite = std::make_shared<zel::Sprite>();
  sprite->texture = std::make_shared<zel::Texture>(4, 4);
  sprite->pixelsPerUnit = 4;
  scene().Find("low")->GetComponent<zel::SpriteRenderer>()->sprite = sprite;
  scene().Find("high")->GetComponent<zel::SpriteRenderer>()->sprite = sprite;
  scene().Find("button")->AddComponent<zel::Image>();
  Frames(1);
  const auto& items = engine.drawList().items;
  ASSERT_EQ(items.size(), 3u);
  EXPECT_FLOAT_EQ(items[0].cx, 360);  // "low" at x = 0
  EXPECT_FLOAT_EQ(items[1].cx, 460);  // "high" at x = 1, drawn over it
  EXPECT_FLOAT_EQ(items[0].w, 100);
  EXPECT_EQ(items[2].kind, zel::DrawItem::Kind::Rect);
}

TEST_F(InputRouting, TheFirstActiveMaskClipsOnlySpritesThatAskForItEvenThoseBeforeIt) {
  auto sprite = std::make_shared<zel::Sprite>();
  sprite->texture = std::make_shared<zel::Texture>(4, 4);
  auto* low = scene().Find("low")->GetComponent<zel::SpriteRenderer>();
  auto* high = scene().Find("high")->GetComponent<zel::SpriteRenderer>();
  low->sprite = high->sprite = sprite;
  low->maskInteraction = zel::MaskInteraction::VisibleInsideMask;
  // Both masks come after the sprites in the scene; an inactive one is passed over.
  for (auto [x, active] : {std::pair{-3.0f, false}, std::pair{2.0f, true}, std::pair{-2.0f, true}}) {
    zel::GameObject* mask = scene().CreateObject("mask");
    mask->transform().localPosition = {x, 0, 0};
    mask->AddComponent<zel::SpriteMask>();
    mask->SetActive(active);
  }
  Frames(1);
  const auto& items = engine.drawList().items;
  ASSERT_EQ(items.size(), 2u);
  ASSERT_TRUE(items[0].clipped);  // "low" asks for the mask
  EXPECT_FLOAT_EQ(items[0].clip.x, 510);
  EXPECT_FLOAT_EQ(items[0].clip.y, 590);
  EXPECT_FLOAT_EQ(items[0].clip.w, 100);
  EXPECT_FLOAT_EQ(items[0].clip.h, 100);
  EXPECT_FALSE(items[1].clipped);
}
