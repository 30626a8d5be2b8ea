// Animator playback: tracks are eased between keys (smooth step), position tracks add to the pose
// the state started from, and an ended or stopped state puts that pose back. Drives the object's
// transform and the opacity of its sprite, image and label; the end event goes to the object's
// behaviours by operation name.
#include "engine/animation.h"

#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace zel {

float AnimTrack::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const AnimKey& a = keys[i - 1];
      const AnimKey& b = keys[i];
      float u = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1;
      u = u * u * (3 - 2 * u);  // smooth step between keys
      return Lerp(a.value, b.value, u);
    }
  }
  return keys.back().value;
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return current_ ? current_->name : none;
}

void Animator::Play(const std::string& state) {
  for (const auto& c : states) {
    if (c->name == state) {
      Transform& t = gameObject()->transform();
      if (!current_) {
        basePosition_ = t.localPosition;
        baseScale_ = t.localScale;
        baseRotation_ = t.localRotation;
        if (auto* sr = gameObject()->GetComponent<SpriteRenderer>()) baseAlpha_ = sr->color.a;
      }
      current_ = c.get();
      time_ = 0;
      ++plays_;
      Apply(0);
      return;
    }
  }
  Debug::Log("Animator: no state named " + state + " on " + gameObject()->name);
}

const Animator::Faders& Animator::FindFaders() {
  // Only the object's own components count.
  const GameObject* o = gameObject();
  if (!faders_.found || faders_.at != o->componentsVersion()) {
    faders_.sprite = o->GetComponent<SpriteRenderer>();
    faders_.image = o->GetComponent<Image>();
    faders_.text = o->GetComponent<Text>();
    faders_.at = o->componentsVersion();
    faders_.found = true;
  }
  return faders_;
}

void Animator::Apply(float t) {
  Transform& tr = gameObject()->transform();
  for (const AnimTrack& track : current_->tracks) {
    const float v = track.Evaluate(t);
    switch (track.property) {
      case AnimProperty::PositionX:
        tr.localPosition.x = current_->relativePosition ? basePosition_.x + v : v;
        break;
      case AnimProperty::PositionY:
        tr.localPosition.y = current_->relativePosition ? basePosition_.y + v : v;
        break;
      case AnimProperty::ScaleX: tr.localScale.x = baseScale_.x * v; break;
      case AnimProperty::ScaleY: tr.localScale.y = baseScale_.y * v; break;
      case AnimProperty::ScaleUniform: tr.localScale = baseScale_ * v; break;
      case AnimProperty::Rotation: tr.localRotation = baseRotation_ + v; break;
      case AnimProperty::Alpha: {
        const Faders& f = FindFaders();
        if (f.sprite) f.sprite->color.a = baseAlpha_ * v;
        if (f.image) f.image->color.a = v;
        if (f.text) f.text->color.a = v;
        break;
      }
    }
  }
}

// Back to the pose the state started from, as a state machine's idle state would.
void Animator::RestorePose(const AnimationClip& clip) {
  Transform& tr = gameObject()->transform();
  tr.localScale = baseScale_;
  tr.localRotation = baseRotation_;
  if (clip.relativePosition) tr.localPosition = basePosition_;
  if (auto* sr = gameObject()->GetComponent<SpriteRenderer>()) sr->color.a = baseAlpha_;
}

void Animator::Stop() {
  restartPending_ = false;
  if (!current_) return;
  const AnimationClip* c = current_;
  current_ = nullptr;
  RestorePose(*c);
}

void Animator::Advance(float dt) {
  if (restartPending_) {
    restartPending_ = false;
    if (!defaultState.empty()) Play(defaultState);
  }
  if (!current_) return;
  time_ += dt;
  if (current_->loop && current_->duration > 0) {
    while (time_ >= current_->duration) time_ -= current_->duration;
    Apply(time_);
    return;
  }
  if (time_ < current_->duration) {
    Apply(time_);
    return;
  }
  Apply(current_->duration);
  const AnimationClip* ended = current_;
  current_ = nullptr;
  RestorePose(*ended);
  if (!ended->endEvent.empty()) {
    for (Behaviour* b : gameObject()->GetComponents<Behaviour>()) b->SendOperation(ended->endEvent);
  }
}

}  // namespace zel
