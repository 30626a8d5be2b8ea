#include "scene/art/app_icon.h"

#include <algorithm>

#include "scene/art/raster.h"

namespace zellory::art {

std::shared_ptr<zel::Texture> AppIcon(int sizePx) {
  sizePx = std::max(1, sizePx);
  // Shape units: the icon spans -50..50 whatever its pixel size.
  Canvas c(sizePx, sizePx, static_cast<float>(sizePx) / 100.0f);
  const Color top = Color::rgb(0x4a3fb0), bottom = Color::rgb(0x191c46);
  c.Fill([](Vec2 p) { return Box(p, {0, 0}, {48, 48}, 20); },
         [&](Vec2 p) { return Mix(top, bottom, Clamp((p.y + 48) / 96, 0, 1)); });
  struct Cell {
    Vec2 at;
    unsigned colour;
  };
  const Cell cells[] = {{{-18, -18}, 0xff4f86}, {{18, -18}, 0xffc83d}, {{-18, 18}, 0x3f7dff}, {{18, 18}, 0x35c46e}};
  for (const Cell& cell : cells) {
    const Color base = Color::rgb(cell.colour);
    const Color light = Lighten(base, 0.35f), dark = Darken(base, 0.3f);
    c.Fill([&](Vec2 p) { return Box(p, cell.at, {15.5f, 15.5f}, 6); },
           [&](Vec2 p) { return Mix(light, dark, Clamp((p.y - cell.at.y + 15.5f) / 31, 0, 1)); });
    // The cell's face, a touch lighter, so it reads as a raised tile even at 16 pixels.
    c.FillFlat([&](Vec2 p) { return Box(p, {cell.at.x, cell.at.y - 1.5f}, {11, 11}, 4); }, WithAlpha(Lighten(base, 0.12f), 0.9f));
  }
  return c.ToTexture();
}

}  // namespace zellory::art
