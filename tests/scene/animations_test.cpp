// The reusable clips played by a real animator on the headless clock: which end with the
// "OnCompletedAnim" event, how they move the object on the way, and that they hand it back
// in the pose it started from.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/animation.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/sprite.h"
#include "platform/headless/headless_platform.h"
#include "scene/art/animations.h"

namespace art = zellory::art;

namespace {

// The counter sits on the same object as the animator, so an "OnCompletedAnim" event fired by a
// clip reaches it by name and raises the count. The fixture below builds that object in a
// one-object scene, plays a single clip on it and steps the engine frame by frame. Each test then
// reads position, scale, alpha and the count between steps.
class CompletionCounter : public zel::Behaviour {
  ZEL_COMPONENT(CompletionCounter)
  ZEL_OPERATIONS(CompletionCounter, OnCompletedAnim)
 public:
  int completed = 0;
  void OnCompletedAnim() { ++completed; }
};

class ClipPlayback : public ::testing::Test {
 protected:
  zel::HeadlessPlatform platform;
  // Declared after the platform it is built on: members are constructed in declaration order and
  // destroyed in reverse.
  zel::Engine engine{platform, zel::EngineOptions{}};
  // Null until Load has run the scene builder, so the helpers below may only be called after Load.
  zel::GameObject* obj = nullptr;

  // An object at (1, 2) with a sprite, the clip as its only state, and an event counter.
  void Load(zel::ClipRef clip) {
    // A second Load registers scene 0 again and points obj at a new object, so each case starts
    // with the count at 0 and an untouched pose.
    engine.RegisterScene(0, [this, clip](zel::Scene& s) {
      obj = s.CreateObject("fx");
      obj->transform().localPosition = {1, 2, 0};
      obj->AddComponent<zel::SpriteRenderer>();
      obj->AddComponent<zel::Animator>()->states.push_back(clip);
      obj->AddComponent<CompletionCounter>();
    });
    engine.LoadScene(0);
    obj->GetComponent<zel::Animator>()->Play(clip->name);
  }
  // Counts 60 frames to the second; adding a half before the cast rounds to the nearest frame, so
  // 0.18 s runs 11 frames.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) engine.Frame();
  }
  zel::Transform& t() { return obj->transform(); }
  int completed() { return obj->GetComponent<CompletionCounter>()->completed; }
  float alpha() { return obj->GetComponent<zel::SpriteRenderer>()->color.a; }
  bool playing() { return obj->GetComponent<zel::Animator>()->playing(); }
};

struct ClipCase {
  const char* label;
  std::function<zel::ClipRef(const std::string&)> make;
  float duration;
  bool endsWithEvent;
};

TEST_F(ClipPlayback, OneShotClipsEndOnTimeAndRestoreThePose) {
  const ClipCase cases[] = {
      {"Shake", [](const std::string& n) { return art::Shake(n); }, 0.3f, false},
      {"Pop", art::Pop, 0.3f, false},
      {"Burst", art::Burst, 0.45f, true},
      {"SweepClip", art::SweepClip, 0.4f, true},
      {"FadeIn", art::FadeIn, 0.3f, false},
      {"PopupRise", art::PopupRise, 1.2f, true},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.label);
    zel::ClipRef clip = c.make(c.label);
    EXPECT_EQ(clip->name, c.label);
    EXPECT_FALSE(clip->loop);
    Load(clip);
    // Stops about three frames short of the end, and the next step goes about three past it. For
    // Burst, 0.45 s is 27 frames, checked after 24 and again after 30.
    Seconds(c.duration - 0.05f);
    EXPECT_TRUE(playing());
    EXPECT_EQ(completed(), 0);
    Seconds(0.1f);
    EXPECT_FALSE(playing());
    EXPECT_EQ(completed(), c.endsWithEvent ? 1 : 0);
    // The object starts away from the origin, so a clip that left it at zero would fail here.
    EXPECT_EQ(t().localPosition, (zel::Vec3{1, 2, 0}));
    EXPECT_EQ(t().localScale, zel::Vec3::one());
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
  }
}

TEST_F(ClipPlayback, CameraShakeJiggles) {
  EXPECT_EQ(art::Shake()->name, "camera");
  Load(art::Shake());
  float furthest = 0;
  // 17 frames stay just inside the 0.3 s clip, which lasts 18.
  for (int i = 0; i < 17; ++i) {
    engine.Frame();
    furthest = std::max(furthest, zel::Distance(t().localPosition, {1, 2, 0}));
  }
  EXPECT_GT(furthest, 0.05f);
  EXPECT_LT(furthest, 0.25f) << "small";
}

TEST_F(ClipPlayback, PopOvershootsThenSettles) {
  Load(art::Pop("pop"));
  // No frame has run yet, so Play itself must already apply the first pose.
  EXPECT_LT(t().localScale.x, 0.05f) << "starts from nothing";
  Seconds(0.18f);
  EXPECT_NEAR(t().localScale.x, 1.15f, 0.02f);
  Seconds(0.1f);
  EXPECT_LT(t().localScale.x, 1.1f);
}

TEST_F(ClipPlayback, BurstGrowsWhileItFades) {
  Load(art::Burst("burst"));
  Seconds(0.3f);
  EXPECT_GT(t().localScale.x, 1.2f);
  EXPECT_LT(alpha(), 0.6f);
}

TEST_F(ClipPlayback, SweepStretchesAcrossTheLine) {
  Load(art::SweepClip("sweep"));
  EXPECT_NEAR(t().localScale.x, 0.2f, 1e-4);
  EXPECT_FLOAT_EQ(t().localScale.y, 1.0f) << "only the length grows";
  Seconds(0.25f);
  EXPECT_NEAR(t().localScale.x, 1.2f, 0.02f);
}

TEST_F(ClipPlayback, PopupRisesAsItFades) {
  Load(art::PopupRise("popup"));
  // Still 0.1 s before the end; once finished, the restored pose would put y back at 2 and alpha
  // at 1.
  Seconds(1.1f);
  EXPECT_GT(t().localPosition.y, 2.5f);
  EXPECT_LT(alpha(), 0.2f);
}

TEST_F(ClipPlayback, PulseKeepsBreathing) {
  zel::ClipRef clip = art::Pulse("pulse");
  EXPECT_TRUE(clip->loop);
  Load(clip);
  // Both seeds lie outside the expected range, so the first frame replaces them.
  float lo = 10, hi = 0;
  for (int i = 0; i < 180; ++i) {
    engine.Frame();
    lo = std::min(lo, t().localScale.x);
    hi = std::max(hi, t().localScale.x);
  }
  EXPECT_TRUE(playing());
  EXPECT_EQ(completed(), 0);
  EXPECT_NEAR(lo, 1.0f, 0.01f);
  EXPECT_NEAR(hi, 1.08f, 0.01f);
}

}  // namespace
