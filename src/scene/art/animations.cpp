/*
 * Builds animation clips from tracks of {time, value} keys. Clip supplies the name and duration,
 * and each builder adds its tracks and, where needed, a loop flag or end event. Key times rise
 * within a track and the last one equals the clip's duration; change both together.
 */
#include "scene/art/animations.h"

#include <memory>

namespace zellory::art {

namespace {
using zel::AnimProperty;
using zel::AnimTrack;

std::shared_ptr<zel::AnimationClip> Clip(const std::string& name, float duration) {
  auto c = std::make_shared<zel::AnimationClip>();
  c->name = name;
  c->duration = duration;
  return c;
}
}  // namespace

// Both axes start and end at 0, so the shake leaves no lasting offset. Their key times differ,
// which keeps the motion from running along one straight diagonal.
zel::ClipRef Shake(const std::string& name) {
  auto c = Clip(name, 0.3f);
  c->tracks.push_back({AnimProperty::PositionX,
                       {{0, 0}, {0.03f, 0.12f}, {0.07f, -0.1f}, {0.11f, 0.08f}, {0.16f, -0.055f},
                        {0.21f, 0.035f}, {0.26f, -0.015f}, {0.3f, 0}}});
  c->tracks.push_back({AnimProperty::PositionY,
                       {{0, 0}, {0.04f, -0.08f}, {0.09f, 0.09f}, {0.14f, -0.06f}, {0.19f, 0.04f},
                        {0.24f, -0.02f}, {0.3f, 0}}});
  return c;
}

zel::ClipRef Pop(const std::string& name) {
  auto c = Clip(name, 0.3f);
  c->tracks.push_back({AnimProperty::ScaleUniform, {{0, 0}, {0.18f, 1.15f}, {0.3f, 1}}});
  return c;
}

zel::ClipRef Burst(const std::string& name) {
  auto c = Clip(name, 0.45f);
  c->tracks.push_back({AnimProperty::ScaleUniform, {{0, 0.8f}, {0.45f, 1.8f}}});
  // Full opacity holds for the first 0.1 s while the scale already grows; the fade takes the
  // remaining 0.35 s.
  c->tracks.push_back({AnimProperty::Alpha, {{0, 1}, {0.1f, 1}, {0.45f, 0}}});
  c->endEvent = "OnCompletedAnim";
  return c;
}

zel::ClipRef SweepClip(const std::string& name) {
  auto c = Clip(name, 0.4f);
  // The stretch ends at 0.25 s, but the fade starts at 0.15 s, so the two overlap for 0.1 s.
  c->tracks.push_back({AnimProperty::ScaleX, {{0, 0.2f}, {0.25f, 1.2f}, {0.4f, 1.2f}}});
  c->tracks.push_back({AnimProperty::Alpha, {{0, 1}, {0.15f, 1}, {0.4f, 0}}});
  c->endEvent = "OnCompletedAnim";
  return c;
}

zel::ClipRef Pulse(const std::string& name) {
  auto c = Clip(name, 1.0f);
  c->loop = true;
  // The first and last values match, so the loop restarts without a jump.
  c->tracks.push_back({AnimProperty::ScaleUniform, {{0, 1}, {0.5f, 1.08f}, {1.0f, 1}}});
  return c;
}

zel::ClipRef FadeIn(const std::string& name) {
  auto c = Clip(name, 0.3f);
  c->tracks.push_back({AnimProperty::Alpha, {{0, 0}, {0.3f, 1}}});
  return c;
}

zel::ClipRef PopupRise(const std::string& name) {
  auto c = Clip(name, 1.2f);
  c->tracks.push_back({AnimProperty::PositionY, {{0, 0}, {1.2f, kPopupRise}}});
  c->tracks.push_back({AnimProperty::Alpha, {{0, 1}, {0.6f, 1}, {1.2f, 0}}});
  c->endEvent = "OnCompletedAnim";
  return c;
}

zel::ClipRef PopupFade(const std::string& name) {
  auto c = Clip(name, 1.2f);
  // Two equal keys hold the offset at 0, so this clip drives the same properties for the same time
  // as PopupRise.
  c->tracks.push_back({AnimProperty::PositionY, {{0, 0}, {1.2f, 0}}});
  c->tracks.push_back({AnimProperty::Alpha, {{0, 1}, {0.6f, 1}, {1.2f, 0}}});
  c->endEvent = "OnCompletedAnim";
  return c;
}

}  // namespace zellory::art
