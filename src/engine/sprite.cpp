// Sprites and their world components. A lazily painted sprite paints its texture on the frame
// thread the first time it is drawn or measured (not thread-safe). Texture ids are unique in the
// process, so the window back end can key its uploads by them.
#include "engine/sprite.h"

#include <atomic>

#include "engine/object.h"

namespace zel {

Texture::Texture(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0) {
  static std::atomic<uint64_t> next{1};
  id = next++;
}

void Texture::ReleasePixels() const {
  if (repaint) std::vector<uint32_t>().swap(pixels);
}

const Texture* Sprite::Tex() const {
  if (!texture && painter) Adopt(painter());
  return texture.get();
}

void Sprite::Adopt(std::shared_ptr<Texture> painted) const {
  if (texture || !painted) return;
  texture = std::move(painted);
  if (!texture->repaint) texture->repaint = painter;
}

Vec2 SpriteRenderer::DrawSize() const {
  if (size.x > 0 && size.y > 0) return size;
  return sprite ? sprite->size() : Vec2{1, 1};
}

bool BoxCollider::Contains(Vec3 p) const {
  const Transform& t = gameObject()->transform();
  Vec3 local = t.InverseTransformPoint(p);
  return local.x >= offset.x - size.x / 2 && local.x <= offset.x + size.x / 2 &&
         local.y >= offset.y - size.y / 2 && local.y <= offset.y + size.y / 2;
}

}  // namespace zel
