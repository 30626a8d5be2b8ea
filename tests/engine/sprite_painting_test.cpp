// A new scene's first picture paints its unpainted sprites side by side: each once, on several
// threads where there are cores, with the same pictures Tex would give and drawn the same way;
// sprites of inactive objects and disabled renderers are left for later.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/camera.h"
#include "engine/sprite_painting.h"
#include "engine_fixture.h"

namespace {

using zeltest::EngineTest;

struct PaintLog {
  std::mutex m;
  std::vector<uint32_t> colours;
  std::set<std::thread::id> threads;
};

// A sprite whose painter takes a while, so painters running side by side overlap.
zel::SpriteRef SlowSprite(const std::shared_ptr<PaintLog>& log, uint32_t argb) {
  auto s = std::make_shared<zel::Sprite>();
  s->painter = [log, argb] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    auto t = std::make_shared<zel::Texture>(2, 2);
    for (auto& p : t->pixels) p = argb;
    std::lock_guard<std::mutex> lock(log->m);
    log->colours.push_back(argb);
    log->threads.insert(std::this_thread::get_id());
    return t;
  };
  return s;
}

TEST_F(EngineTest, TheFirstPictureOfASceneIsPaintedSideBySide) {
  auto log = std::make_shared<PaintLog>();
  std::vector<zel::SpriteRef> shown;
  for (uint32_t i = 0; i < 6; ++i) shown.push_back(SlowSprite(log, 0xff000000u + i));
  const zel::SpriteRef hidden = SlowSprite(log, 0xffaaaaaa), disabled = SlowSprite(log, 0xffbbbbbb);
  Load([&](zel::Scene& s) {
    zel::GameObject* cam = s.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<zel::Camera>();
    for (size_t i = 0; i < shown.size(); ++i) {
      auto* r = s.CreateObject("shown" + std::to_string(i))->AddComponent<zel::SpriteRenderer>();
      r->sprite = shown[i];
    }
    s.CreateObject("again")->AddComponent<zel::SpriteRenderer>()->sprite = shown[0];  // listed twice
    zel::GameObject* off = s.CreateObject("hidden");
    off->AddComponent<zel::SpriteRenderer>()->sprite = hidden;
    off->SetActive(false);
    auto* r = s.CreateObject("disabled")->AddComponent<zel::SpriteRenderer>();
    r->sprite = disabled;
    r->enabled = false;
  });
  Frames(1);

  EXPECT_EQ(log->colours.size(), shown.size()) << "each shown sprite painted once, nothing else";
  for (size_t i = 0; i < shown.size(); ++i) {
    const zel::Texture* t = shown[i]->texture.get();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->pixels[0], 0xff000000u + i);
    EXPECT_TRUE(t->repaint) << "a painted sprite can be painted again";
  }
  EXPECT_EQ(hidden->texture, nullptr);
  EXPECT_EQ(disabled->texture, nullptr);
  if (std::thread::hardware_concurrency() > 1) {
    EXPECT_GT(log->threads.size(), 1u);
  }
  size_t drawn = 0;
  for (const zel::DrawItem& d : engine.drawList().items)
    if (d.texture) ++drawn;
  EXPECT_EQ(drawn, shown.size() + 1);
}

// Only a scene's first picture is painted ahead; what appears later is painted where it is first
// drawn, on the frame thread, without a walk of the scene every frame.
TEST_F(EngineTest, SpritesShownLaterArePaintedOnTheFrameThread) {
  auto log = std::make_shared<PaintLog>();
  const zel::SpriteRef a = SlowSprite(log, 1), b = SlowSprite(log, 2);
  zel::GameObject* later = nullptr;
  Load([&](zel::Scene& s) {
    zel::GameObject* cam = s.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<zel::Camera>();
    later = s.CreateObject("later");
    s.CreateObject("a", later)->AddComponent<zel::SpriteRenderer>()->sprite = a;
    s.CreateObject("b", later)->AddComponent<zel::SpriteRenderer>()->sprite = b;
    later->SetActive(false);
  });
  Frames(2);
  later->SetActive(true);
  Frames(1);
  EXPECT_EQ(log->colours.size(), 2u);
  EXPECT_EQ(log->threads, (std::set<std::thread::id>{std::this_thread::get_id()}));
}

TEST(PaintSprites, PaintsOnlyWhatIsNotPaintedYet) {
  auto log = std::make_shared<PaintLog>();
  const zel::SpriteRef a = SlowSprite(log, 1), b = SlowSprite(log, 2);
  b->Tex();
  zel::Sprite plain;  // no painter, no picture: left alone
  zel::PaintSprites({a.get(), b.get(), nullptr, &plain, a.get()});
  EXPECT_EQ(log->colours, (std::vector<uint32_t>{2, 1}));
  EXPECT_EQ(plain.texture, nullptr);
  const zel::Texture* before = a->texture.get();
  zel::PaintSprites({a.get()});
  EXPECT_EQ(a->texture.get(), before);
}

}  // namespace
