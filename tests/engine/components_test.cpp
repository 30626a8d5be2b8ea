// Animation states and their end events, bodies pushed by forces, audio sources recorded by name.
#include <gtest/gtest.h>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "engine_fixture.h"

using zeltest::Trace;

namespace {

// Receives a clip's end event by name. Deactivating its own object from inside the event is part
// of what the tests exercise, since that also ends the animation on it.
class Hider : public zel::Behaviour {
  ZEL_COMPONENT(Hider)
  ZEL_OPERATIONS(Hider, OnCompletedAnim)
 public:
  void OnCompletedAnim() {
    Trace().push_back("completed");
    gameObject()->SetActive(false);
  }
};

// Scale runs from 1 to 2 over the clip, while x goes out by 1 at the middle and returns to 0 at
// the end. The end event carries the name of Hider's operation and must match it exactly.
zel::ClipRef Grow(float seconds, bool loop = false) {
  auto c = std::make_shared<zel::AnimationClip>();
  c->name = "grow";
  c->duration = seconds;
  c->loop = loop;
  c->tracks.push_back({zel::AnimProperty::ScaleUniform, {{0, 1}, {seconds, 2}}});
  c->tracks.push_back({zel::AnimProperty::PositionX, {{0, 0}, {seconds / 2, 1}, {seconds, 0}}});
  c->endEvent = "OnCompletedAnim";
  return c;
}

}  // namespace

class Components : public zeltest::EngineTest {};

TEST_F(Components, AnimationPlaysANamedStateAndSendsItsEndEvent) {
  zel::ObjRef o;
  Load([&](zel::Scene& s) {
    o = s.CreateObject("burst");
    o->transform().localPosition = {3, 0, 0};
    o->AddComponent<zel::Animator>()->states = {Grow(0.5f)};
    o->AddComponent<Hider>();
  });
  auto* anim = o->GetComponent<zel::Animator>();
  anim->Play("grow");
  // 15 frames, half of the 0.5 s clip, where the x track peaks at 1: 3 + 1 = 4.
  Seconds(0.25);
  EXPECT_GT(o->transform().localScale.x, 1.2f);
  EXPECT_NEAR(o->transform().localPosition.x, 4, 0.05);  // relative to where it started
  Seconds(0.3);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"completed"}));
  EXPECT_FALSE(o->activeSelf());
  // The scale track ends at 2, so a scale of 1 here means the pose was restored and not merely
  // left at the last key. The x track ends at 0 and would give 3 either way.
  EXPECT_EQ(o->transform().localScale, zel::Vec3::one());  // back to its resting pose
  EXPECT_EQ(o->transform().localPosition.x, 3);
  // Empties the log first, so that the single entry counted below can only come from the unknown
  // state name.
  engine.log().Take();
  anim->Play("nothing");
  EXPECT_EQ(engine.log().Take().size(), 1u);
}

// Nothing calls Play here: loading the scene starts the first run. Hider deactivates the object at
// the end of it, which makes the later SetActive(true) a real change.
TEST_F(Components, DefaultStateReplaysEachTimeTheObjectIsActivated) {
  zel::ObjRef o;
  Load([&](zel::Scene& s) {
    o = s.CreateObject("praise");
    auto* a = o->AddComponent<zel::Animator>();
    a->states = {Grow(0.2f)};
    a->defaultState = "grow";
    o->AddComponent<Hider>();
  });
  Seconds(0.3);
  EXPECT_EQ(Trace().size(), 1u);
  o->SetActive(true);
  Seconds(0.3);
  EXPECT_EQ(Trace().size(), 2u);
}

TEST_F(Components, AnEffectMovedWhileInactivePlaysAgainFromItsNewPlace) {
  zel::ObjRef o;
  Load([&](zel::Scene& s) {
    o = s.CreateObject("praise");
    auto* a = o->AddComponent<zel::Animator>();
    a->states = {Grow(1.0f)};
    a->defaultState = "grow";
  });
  Seconds(0.3);  // still playing
  o->SetActive(false);
  EXPECT_EQ(o->transform().localScale, zel::Vec3::one());  // its pose is handed back
  o->transform().localPosition = {5, 0, 0};
  o->SetActive(true);
  // Half of the clip when it starts over, hence 5 + 1. Had it resumed from 0.3 s it would be at
  // 0.8 s, with the shift already falling back to about 0.4, outside the tolerance.
  Seconds(0.5);
  EXPECT_NEAR(o->transform().localPosition.x, 6, 0.1);  // the shift (1 at mid-clip) is about the new place
  Seconds(0.6);
  EXPECT_EQ(o->transform().localPosition.x, 5);
}

// An opacity track drives the parts the object has now: one added while the fade plays fades from
// the next frame, a removed one is left as it was, and a copy fades its own parts, not the
// template's.
TEST_F(Components, AFadeDrivesThePartsTheObjectHasNow) {
  zel::ObjRef o;
  Load([&](zel::Scene& s) {
    o = s.CreateObject("fading");
    auto fade = std::make_shared<zel::AnimationClip>();
    fade->name = "fade";
    fade->duration = 1;
    fade->tracks.push_back({zel::AnimProperty::Alpha, {{0, 1}, {1, 0}}});
    o->AddComponent<zel::Animator>()->states = {fade};
    o->AddComponent<zel::Image>();
  });
  o->GetComponent<zel::Animator>()->Play("fade");
  Seconds(0.25);
  // The image was added last, so it is at the back of the list.
  const std::shared_ptr<zel::Component> image = o->components().back();  // kept alive past its removal
  const float imageAt = static_cast<zel::Image*>(image.get())->color.a;
  EXPECT_LT(imageAt, 0.95f);
  // Added a quarter of the way in. By the next check the fade is half done, near 0.5, so a bound
  // of 0.8 tells a driven label from one left opaque.
  auto* label = o->AddComponent<zel::Text>();
  o->RemoveComponent(image.get());
  Seconds(0.25);
  EXPECT_LT(label->color.a, 0.8f) << "the label added mid-fade fades";
  EXPECT_EQ(static_cast<zel::Image*>(image.get())->color.a, imageAt) << "the removed image is left alone";

  // Cloned while the fade plays: the copy's animator carries on from the same point, with no Play
  // call of its own.
  zel::GameObject* copy = scene().Clone(o.get(), nullptr);
  auto* copyLabel = copy->GetComponent<zel::Text>();
  const float copiedAt = copyLabel->color.a;
  Frames(6);
  EXPECT_LT(copyLabel->color.a, copiedAt) << "the copy fades its own label";
  // Exact equality holds because both animators advance by the same frames from the same time.
  EXPECT_EQ(copyLabel->color.a, label->color.a) << "both are as far into the same fade";
}

// The force is added once and acts in the first frame; after that only drag changes the speed.
// With a drag of 2 about e^-1, or 37%, is left after half a second, which is under the half asked
// for.
TEST_F(Components, ForceMovesABodyThatDriftsAndSlowsWithDrag) {
  zel::ObjRef o;
  Load([&](zel::Scene& s) {
    o = s.CreateObject("list");
    auto* rb = o->AddComponent<zel::Rigidbody>();
    rb->drag = 2;
  });
  auto* rb = o->GetComponent<zel::Rigidbody>();
  rb->AddForce({0, 100, 0});
  Frames(1);
  const float v1 = rb->velocity.y;
  EXPECT_GT(v1, 0);
  const float y1 = o->transform().position().y;
  Seconds(0.5);
  EXPECT_GT(o->transform().position().y, y1);  // keeps drifting
  EXPECT_LT(rb->velocity.y, v1 / 2);           // and slows down
  Seconds(5);
  EXPECT_NEAR(rb->velocity.y, 0, 0.01);
}

// At about 9.8 units per second squared, one second gives a speed near -9.8 and a fall near 4.9.
// The bounds leave room for stepping frame by frame.
TEST_F(Components, TwoDimensionalBodyFallsWithGravity) {
  zel::ObjRef o;
  Load([&](zel::Scene& s) { o = s.CreateObject("piece")->AddComponent<zel::Rigidbody2D>()->gameObject(); });
  Seconds(1);
  EXPECT_LT(o->transform().position().y, -4);
  EXPECT_LT(o->GetComponent<zel::Rigidbody2D>()->velocity.y, -9);
}

TEST_F(Components, AudioSourcesPlayWithoutADeviceAndAreRecordedByName) {
  zel::ObjRef o;
  Load([&](zel::Scene& s) { o = s.CreateObject("sound"); });
  auto clip = std::make_shared<zel::AudioClip>();
  clip->name = "Put";
  clip->samples.assign(100, 0.1f);
  auto* src = o->AddComponent<zel::AudioSource>();
  src->clip = clip;
  src->Play();
  src->PlayOneShot(clip);
  // No frame runs between Play and this check, so the very short clip cannot have ended yet.
  EXPECT_TRUE(src->isPlaying());
  src->Pause();
  EXPECT_FALSE(src->isPlaying());
  // Play and PlayOneShot each record the clip's name, and pausing takes nothing back. Taking the
  // list empties it, as the next line checks.
  EXPECT_EQ(engine.TakeSounds(), (std::vector<std::string>{"Put", "Put"}));
  EXPECT_TRUE(engine.TakeSounds().empty());
}
