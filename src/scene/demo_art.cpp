/*
 * Computes the demo's two sprites pixel by pixel and synthesises its drop sound sample by sample.
 * Both sprites take their outline from the distance given by RoundedBox and store colours through
 * Pack. Each call builds a new texture or clip, so a caller that needs one many times should keep
 * the returned reference.
 */
#include "scene/demo_art.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace zellory::demo {

namespace {

// Clamps each channel, so shading may overshoot 1. Alpha goes in the top byte, then red, green,
// blue: (1, 1, 1, 0.5) packs to 0x80ffffff.
uint32_t Pack(float r, float g, float b, float a) {
  auto c = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

// Signed distance from a rounded square of half-size h and corner radius r, centred at 0.
float RoundedBox(float x, float y, float h, float r) {
  const float qx = std::fabs(x) - (h - r), qy = std::fabs(y) - (h - r);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

zel::SpriteRef CellSprite() {
  constexpr int n = 96;
  auto tex = std::make_shared<zel::Texture>(n, n);
  // Half size 45.5 in a 96 pixel texture leaves a 2.5 pixel margin, room for the edge to fade out.
  const float half = n / 2.0f - 2.5f, radius = 15;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float px = x + 0.5f - n / 2.0f, py = y + 0.5f - n / 2.0f;
      const float d = RoundedBox(px, py, half, radius);
      // One pixel of smoothing centred on the outline: opaque at d = -0.5, half at 0, clear at
      // 0.5.
      const float alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
      const float t = (py + half) / (2 * half);  // 0 at the top edge, 1 at the bottom
      float v = 0.94f - 0.16f * t;               // soft fall of light down the face
      const float rim = std::clamp(-d / 7.0f, 0.0f, 1.0f);  // 0 on the edge, 1 inside
      if (t < 0.5f) v += (1 - rim) * 0.18f * (1 - t * 2);    // light top edge
      else v -= (1 - rim) * 0.32f * (t * 2 - 1);             // darker bottom edge
      tex->pixels[static_cast<size_t>(y) * n + x] = Pack(v, v, v, alpha);
    }
  auto s = std::make_shared<zel::Sprite>();
  s->name = "DemoCell";
  s->texture = std::move(tex);
  // As many pixels per unit as the texture is wide makes the sprite 1 unit.
  s->pixelsPerUnit = n;
  return s;
}

zel::SpriteRef PlateSprite() {
  constexpr int n = 256;
  auto tex = std::make_shared<zel::Texture>(n, n);
  const float half = n / 2.0f - 1.5f, radius = 22;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float d = RoundedBox(x + 0.5f - n / 2.0f, y + 0.5f - n / 2.0f, half, radius);
      tex->pixels[static_cast<size_t>(y) * n + x] = Pack(1, 1, 1, std::clamp(0.5f - d, 0.0f, 1.0f));
    }
  auto s = std::make_shared<zel::Sprite>();
  s->name = "DemoPlate";
  s->texture = std::move(tex);
  s->pixelsPerUnit = n;
  return s;
}

zel::AudioClipRef DropSound() {
  auto clip = std::make_shared<zel::AudioClip>();
  clip->name = "Drop";
  clip->sampleRate = 44100;
  const int count = clip->sampleRate * 15 / 100;
  clip->samples.resize(count);
  double phase = 0;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / clip->sampleRate;
    const float freq = 520 + 260 * std::min(t / 0.05f, 1.0f);  // a quick rise reads as "placed"
    // Phase is accumulated because the frequency changes; multiplying time by the current
    // frequency would bend the pitch wrongly during the rise.
    phase += 2 * 3.14159265358979 * freq / clip->sampleRate;
    const float attack = std::min(t / 0.004f, 1.0f);
    // After 0.15 s the decay has reached about 1.5 percent, so the cut at the end is barely heard.
    const float env = attack * std::exp(-t * 28);
    // The two sines sum to at most 1.25, so the peak stays under 0.57 and cannot clip.
    clip->samples[i] = 0.45f * env * static_cast<float>(std::sin(phase) + 0.25 * std::sin(2 * phase));
  }
  return clip;
}

}  // namespace zellory::demo
