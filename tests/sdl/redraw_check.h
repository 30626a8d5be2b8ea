// The check the window's partial redraws must pass: frame after frame drawn on one painter that
// keeps what it showed (the first frame in full) equals a fresh painter's full redraw of the same
// list. A fresh painter has no kept copies either, so this also shows that they draw exactly
// what scaled copies draw.
#pragma once

#include <functional>
#include <string>

#include "engine/draw_list.h"
#include "platform/sdl/sdl_painter.h"
#include "sdl/canvas.h"

namespace zeltest {

// "none", or the first frame that differs and how.
inline std::string FirstFrameUnlikeAFullRedraw(int w, int h, int frames, const std::function<zel::DrawList(int)>& frame) {
  Canvas canvas(w, h);
  if (!canvas.renderer()) return std::string("no renderer: ") + SDL_GetError();
  zel::SdlPainter painter(canvas.renderer());
  for (int f = 0; f < frames; ++f) {
    const zel::DrawList list = frame(f);
    painter.DrawNext(list, /*keepsFrame=*/true, /*full=*/f == 0);
    painter.EndFrame();
    Canvas fresh(w, h);
    zel::SdlPainter reference(fresh.renderer());
    reference.Draw(list);
    const std::string differences = Differences(canvas.Pixels(), fresh.Pixels(), w);
    if (differences != "none") return "frame " + std::to_string(f) + ": " + differences;
  }
  return "none";
}

}  // namespace zeltest
