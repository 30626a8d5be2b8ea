// Reusable animation clips for effect objects and the camera: shake, pop, burst, sweep, pulse,
// fade-in and the rising score popup. Each call builds a fresh clip under the given state name.
#pragma once

#include <string>

#include "engine/animation.h"

namespace zellory::art {
// 0.3 s of small decaying x/y offsets; the camera's state is named "camera".
zel::ClipRef Shake(const std::string& name = "camera");
// Scale 0 -> 1.15 -> 1 in 0.3 s.
zel::ClipRef Pop(const std::string& name);
// Scale up and fade out in 0.45 s, then "OnCompletedAnim".
zel::ClipRef Burst(const std::string& name);
// Scale x 0.2 -> 1.2 and fade out over 0.4 s, then "OnCompletedAnim".
zel::ClipRef SweepClip(const std::string& name);
// Looping gentle scale 1 -> 1.08 -> 1 over 1 s.
zel::ClipRef Pulse(const std::string& name);
// Opacity 0 -> 1 over 0.3 s.
zel::ClipRef FadeIn(const std::string& name);
// Rise kPopupRise units and fade out over 1.2 s, then "OnCompletedAnim".
inline constexpr float kPopupRise = 0.6f;
zel::ClipRef PopupRise(const std::string& name);
// The same fade without the rise, for "reduce motion".
zel::ClipRef PopupFade(const std::string& name);
}  // namespace zellory::art
