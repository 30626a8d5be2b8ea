/*
 * UnpaintedSprites lists what active renderers and images still lack, and PaintSprites turns such
 * a list into pictures in two phases. Painters first run in parallel through RunSideBySide, each
 * filling its own slot of a result list. The calling thread alone then hands the results to the
 * sprites, so storing a texture is never left to a worker.
 */
#include "engine/sprite_painting.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace zel {

namespace {
constexpr unsigned kMaxPainters = 4;  // the calling thread and three workers: enough for a first frame
}

void RunSideBySide(size_t count, const std::function<void(size_t)>& job) {
  if (count == 0) return;
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < count; i = next++) job(i);
  };
#ifdef __EMSCRIPTEN__
  work();
#else
  // The core count may be reported as 0; raising it to 1 keeps cores - 1 from wrapping. Ten jobs
  // on eight cores give min(9, 7, 3) = 3 helpers, while a single job gives none.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t helpers = std::min<size_t>({count - 1, cores - 1, kMaxPainters - 1});
  std::vector<std::thread> workers;
  for (size_t i = 0; i < helpers; ++i) workers.emplace_back(work);
  work();
  for (std::thread& t : workers) t.join();
#endif
}

void PaintSprites(const std::vector<const Sprite*>& sprites) {
  std::vector<const Sprite*> todo;
  for (const Sprite* s : sprites)
    if (s && !s->texture && s->painter && std::find(todo.begin(), todo.end(), s) == todo.end()) todo.push_back(s);
  std::vector<std::shared_ptr<Texture>> painted(todo.size());
  RunSideBySide(todo.size(), [&](size_t i) { painted[i] = todo[i]->painter(); });
  for (size_t i = 0; i < todo.size(); ++i) todo[i]->Adopt(std::move(painted[i]));
}

std::vector<const Sprite*> UnpaintedSprites(const Scene& scene) {
  std::vector<const Sprite*> out;
  auto note = [&out](const SpriteRef& s) {
    if (s && !s->texture && s->painter) out.push_back(s.get());
  };
  scene.ForEachActive([&](GameObject* o) {
    if (auto* sr = o->GetComponent<SpriteRenderer>(); sr && sr->enabled) note(sr->sprite);
    if (auto* im = o->GetComponent<Image>(); im && im->enabled) note(im->sprite);
  });
  return out;
}

}  // namespace zel
