// Draw items for the window tests: a plain filled box, the item most of them compose frames from.
#pragma once

#include "engine/draw_list.h"

namespace zeltest {

inline zel::DrawItem Rect(float cx, float cy, float w, float h, unsigned colour, float alpha = 1) {
  zel::DrawItem d;
  d.kind = zel::DrawItem::Kind::Rect;
  d.cx = cx;
  d.cy = cy;
  d.w = w;
  d.h = h;
  d.color = zel::Color::rgb(colour);
  d.color.a = alpha;
  return d;
}

}  // namespace zeltest
