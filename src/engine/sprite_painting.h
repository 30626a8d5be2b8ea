// Painting many lazily painted sprites at once: the first frame of a scene shows a dozen or more
// generated pictures, and painting them one after another on the frame thread is most of the
// time to that frame. Painters are pure functions of their own, so several run side by side on
// worker threads (one after another in a page, which has none).
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/sprite.h"

namespace zel {

class Scene;

// Runs job(0) .. job(count - 1), several at a time on worker threads and the calling one (in
// turn in a page), and returns when all are done. The jobs must not touch shared state.
void RunSideBySide(size_t count, const std::function<void(size_t)>& job);

// Paints every sprite in the list that has a painter and no picture yet (a sprite listed twice
// is painted once), as Sprite::Tex would, but several at a time.
void PaintSprites(const std::vector<const Sprite*>& sprites);

// The sprites of the scene's active sprite renderers and interface images that are not painted yet.
std::vector<const Sprite*> UnpaintedSprites(const Scene& scene);

}  // namespace zel
