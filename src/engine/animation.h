// Animation: named states on an object's animator, each a clip of keyframed tracks (local
// position, scale, rotation, tint opacity). A clip that ends may send an operation by name to the
// object's behaviours, the way an animation event does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace zel {

class Image;
class SpriteRenderer;
class Text;

enum class AnimProperty { PositionX, PositionY, ScaleX, ScaleY, ScaleUniform, Rotation, Alpha };

struct AnimKey {
  float time;
  float value;
};

struct AnimTrack {
  AnimProperty property;
  std::vector<AnimKey> keys;  // sorted by time; values between keys are eased
  float Evaluate(float t) const;
};

struct AnimationClip {
  std::string name;
  float duration = 1;
  bool loop = false;
  std::vector<AnimTrack> tracks;
  std::string endEvent;  // operation sent to the object's behaviours when a non-looping clip ends
  // Position tracks add to the position the object had when the state started.
  bool relativePosition = true;
};
using ClipRef = std::shared_ptr<const AnimationClip>;

class Animator : public Component {
  ZEL_COMPONENT(Animator)
 public:
  std::vector<ClipRef> states;
  std::string defaultState;  // played when the object becomes active, if set
  unsigned EngineKind() const override { return kAnimator; }

  // Starts the named state from its beginning; an unknown name is logged and ignored.
  void Play(const std::string& state);
  bool playing() const { return current_ != nullptr; }
  // States started by Play since the animator was made (the tools count camera shakes so).
  int plays() const { return plays_; }
  const std::string& currentState() const;
  // Advances the animation; called by the engine every frame.
  void Advance(float dt);
  void Restart() { restartPending_ = true; }
  // Ends the current state and puts the object back in the pose it started from; the engine
  // does this when the object is deactivated, so a later activation plays from wherever the
  // object has been placed meanwhile.
  void Stop();

 private:
  const AnimationClip* current_ = nullptr;
  float time_ = 0;
  Vec3 basePosition_;
  Vec3 baseScale_ = Vec3::one();
  float baseRotation_ = 0;
  float baseAlpha_ = 1;
  bool restartPending_ = false;
  int plays_ = 0;
  // The object's sprite, image and label, which opacity tracks drive every frame; found again
  // after its components change (a copy starts without them).
  struct Faders {
    bool found = false;
    uint32_t at = 0;  // the object's components version they were found at
    SpriteRenderer* sprite = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    Faders() = default;
    Faders(const Faders&) {}
    Faders& operator=(const Faders&) { return *this; }
  };
  Faders faders_;
  const Faders& FindFaders();
  void Apply(float t);
  void RestorePose(const AnimationClip& clip);
};

}  // namespace zel
