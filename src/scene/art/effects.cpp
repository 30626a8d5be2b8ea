// White effect sprites that the scene tints: the line sweep, burst particles, the shock ring and
// the soft glow. Alpha carries the shape; colour comes from the renderer's tint.
#include "scene/art/painters.h"
#include "scene/art/raster.h"

namespace zellory::art::paint {

std::shared_ptr<zel::Texture> Sweep() {
  Canvas c(768, 96, 1);
  c.Paint([](Vec2 p) {
    const float ends = Smooth(384, 250, std::fabs(p.x));
    const float y = p.y / 48;
    const float halo = std::exp(-y * y * 7.0f) * 0.55f;
    const float core = std::exp(-y * y * 90.0f);
    const float a = ends * std::min(1.0f, halo + core);
    // The core stays white under any tint; the halo takes the colour.
    return Color{1, 1, 1, a};
  });
  return c.ToTexture();
}

std::shared_ptr<zel::Texture> Spark() {
  Canvas c(64, 64, 32);  // unit = radius
  c.Paint([](Vec2 p) {
    const float r = Len(p);
    const float body = Smooth(1.0f, 0.2f, r);
    const float a = Clamp(std::pow(body, 1.6f) * 0.9f + std::exp(-r * r * 14.0f) * 0.4f, 0, 1);
    return Color{1, 1, 1, a};
  });
  return c.ToTexture();
}

std::shared_ptr<zel::Texture> Ring() {
  Canvas c(128, 128, 64);
  c.Paint([&c](Vec2 p) {
    const float r = Len(p);
    const float line = c.Cov(std::fabs(r - 0.86f) - 0.045f);
    const float halo = std::exp(-(r - 0.86f) * (r - 0.86f) * 260.0f) * 0.45f * Smooth(1.0f, 0.95f, r);
    return Color{1, 1, 1, std::max(line, halo)};
  });
  return c.ToTexture();
}

std::shared_ptr<zel::Texture> Glow() {
  Canvas c(128, 128, 64);
  c.Paint([](Vec2 p) {
    const float r = Len(p);
    const float fall = Clamp(1 - r, 0, 1);
    return Color{1, 1, 1, std::pow(fall, 2.2f)};
  });
  return c.ToTexture();
}

}  // namespace zellory::art::paint
