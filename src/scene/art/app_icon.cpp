// Worked in a 100-unit square whatever the pixel size, so every size is the same drawing.
#include "scene/art/app_icon.h"

#include "scene/art/art.h"
#include "scene/art/painters.h"
#include "scene/art/raster.h"

namespace zellory::art {

std::shared_ptr<zel::Texture> AppIcon(int sizePx) {
  if (sizePx < 1) return nullptr;
  Canvas c(sizePx, sizePx, sizePx / 100.0f);
  constexpr Vec2 kO{0, 0};
  const Vec2 half{47, 47};
  const float R = 21;
  const Color top = Color::rgb(0x6B4FE0), bottom = Color::rgb(0x1C1760), rim = Color::rgb(0x120F40);
  c.Fill([&](Vec2 p) { return Box(p, kO, half, R); },
         [&](Vec2 p) {
           const Color col = Mix(top, bottom, Clamp((p.y + 47) / 94, 0, 1));
           return Mix(col, rim, 0.8f * Smooth(-3.0f, -0.5f, Box(p, kO, half, R)));
         });
  // The Z: two cells on top, two below shifted one to the right, centred on the tile.
  constexpr float kCell = 25.5f, kStep = 27;
  const struct {
    float col, row;
    const char* colour;
  } cells[] = {{-1, -0.5f, "Pink"}, {0, -0.5f, "Yellow"}, {0, 0.5f, "Sky"}, {1, 0.5f, "Green"}};
  for (const auto& cell : cells)
    paint::PaintCell(c, {cell.col * kStep, cell.row * kStep}, kCell, ColourValue(cell.colour));
  return c.ToTexture(/*dither=*/true);
}

}  // namespace zellory::art
