// What a frame shows, in window pixels (origin top-left, y down), back to front. The engine
// builds it from the scene; a platform back end only has to draw it.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ui.h"

namespace zel {

struct Texture;

struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
};

struct DrawItem {
  enum class Kind { Sprite, Rect, Text } kind = Kind::Sprite;
  const Texture* texture = nullptr;  // Sprite
  float cx = 0, cy = 0;              // centre
  float w = 0, h = 0;                // size (Text: the box the text is aligned in)
  float angle = 0;                   // degrees, clockwise on screen
  Color color;
  bool clipped = false;
  PixelRect clip;
  float fill = 1;           // Rect and Sprite: drawn fraction, from the left
  float cornerRadius = 0;   // Rect
  std::string text;         // Text
  float fontPx = 16;
  TextAlign align = TextAlign::Center;
  bool bold = false;
};

struct DrawList {
  Color clearColor{0.1f, 0.1f, 0.15f, 1};
  std::vector<DrawItem> items;
  // A camera shake in whole pixels: the first `shiftedItems` items (the world) are drawn moved by
  // (shiftX, shiftY); their own positions are where they stand at rest.
  size_t shiftedItems = 0;
  int shiftX = 0, shiftY = 0;
};

}  // namespace zel
