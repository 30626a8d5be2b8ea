#include "platform/sdl/sdl_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/sprite.h"

namespace zel {

namespace {

constexpr uint64_t kKeepFrames = 600;  // uploads unused for about ten seconds are dropped

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void Tint(SDL_Texture* t, const Color& c) {
  SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(t, Byte(c.a));
}

SDL_Texture* MakeTexture(SDL_Renderer* r, int w, int h, const uint32_t* pixels) {
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, pixels, w * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

SDL_Texture* MakeRounded(SDL_Renderer* r, int w, int h, float radius) {
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t a = static_cast<uint32_t>(std::lround(RoundedRectCoverage(x, y, w, h, radius) * 255.0f));
      px[static_cast<size_t>(y) * w + x] = (a << 24) | 0x00ffffffu;
    }
  return MakeTexture(r, w, h, px.data());
}

template <class Map>
void Evict(Map& m, uint64_t frame) {
  for (auto it = m.begin(); it != m.end();) {
    if (frame - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = m.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace

void BleedTransparentEdges(const uint32_t* in, uint32_t* out, int w, int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      out[i] = in[i];
      if ((in[i] >> 24) != 0) continue;
      uint32_t r = 0, g = 0, b = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const uint32_t p = in[static_cast<size_t>(ny) * w + nx];
          if ((p >> 24) == 0) continue;
          r += (p >> 16) & 0xff;
          g += (p >> 8) & 0xff;
          b += p & 0xff;
          ++n;
        }
      if (n) out[i] = ((r / n) << 16) | ((g / n) << 8) | (b / n);  // alpha stays 0
    }
}

float RoundedRectCoverage(int x, int y, int w, int h, float radius) {
  radius = std::min({radius, w / 2.0f, h / 2.0f});
  const float px = x + 0.5f, py = y + 0.5f;
  // Distance from the nearest corner centre, for points in a corner square.
  const float cx = std::clamp(px, radius, w - radius), cy = std::clamp(py, radius, h - radius);
  const float dx = px - cx, dy = py - cy;
  if (dx == 0 && dy == 0) return 1;
  const float d = std::sqrt(dx * dx + dy * dy);
  return std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
}

SdlPainter::SdlPainter(SDL_Renderer* renderer) : renderer_(renderer), text_(renderer), layers_(renderer) {
  SDL_RendererInfo info;
  software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlPainter::~SdlPainter() {
  for (auto& [k, u] : uploads_) SDL_DestroyTexture(u.texture);
  for (auto& [k, u] : discs_) SDL_DestroyTexture(u.texture);
  for (auto& [k, u] : rounded_) SDL_DestroyTexture(u.texture);
  for (auto& [k, s] : scaled_)
    if (s.texture) SDL_DestroyTexture(s.texture);
  if (white_) SDL_DestroyTexture(white_);
}

void SdlPainter::Draw(const DrawList& list, bool useLayers) {
  damage_.Forget();  // the next frame is drawn in full, whatever it compares with
  DrawAll(list, useLayers);
  shown_.Remember(list, targetW_, targetH_);
}

void SdlPainter::SetTarget(SDL_Texture* texture, int w, int h) {
  SDL_SetRenderTarget(renderer_, texture);
  targetW_ = w;
  targetH_ = h;
}

float SdlPainter::PlacedX(float x) const {
  return software_ ? static_cast<float>(static_cast<int>(x) + shiftX_) : x + static_cast<float>(shiftX_);
}

float SdlPainter::PlacedY(float y) const {
  return software_ ? static_cast<float>(static_cast<int>(y) + shiftY_) : y + static_cast<float>(shiftY_);
}

// Asks the layer cache what this frame may take from it, composing the layers first when it says so.
SdlLayerCache::Plan SdlPainter::PlanLayers(const DrawList& list, int w, int h) {
  SdlLayerCache::Plan plan = layers_.Next(list, shown_, w, h);
  if (!plan.compose) return plan;
  const int m = layers_.margin();
  auto into = [&](SDL_Texture* t) {
    if (SDL_SetRenderTarget(renderer_, t) != 0) return false;
    targetW_ = w + 2 * m;
    targetH_ = h + 2 * m;
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    return true;
  };
  bool ok = true;
  if (plan.composeBase && (ok = into(layers_.baseTexture()))) {
    Clear(list.clearColor);
    DrawItems(list, 0, plan.base, m);
  }
  if (ok && plan.cached > plan.base && (ok = into(layers_.texture()))) {
    SDL_RenderCopy(renderer_, layers_.baseTexture(), nullptr, nullptr);  // opaque: an exact copy
    DrawItems(list, plan.base, plan.cached, m);
  }
  SetTarget(nullptr, w, h);
  if (!ok) {
    layers_.Invalidate();
    plan.cached = 0;
  }
  return plan;
}

bool SdlPainter::LayersReach(const DrawList& list) const {
  // The cached items lie within the shifted ones whenever the list shifts any.
  const int m = layers_.margin();
  return list.shiftedItems == 0 || (std::abs(list.shiftX) <= m && std::abs(list.shiftY) <= m);
}

bool SdlPainter::CopyLayers(const DrawList& list, const SDL_Rect* windowRect) {
  if (!LayersReach(list)) return false;
  const int m = layers_.margin();
  const int dx = list.shiftedItems > 0 ? list.shiftX : 0, dy = list.shiftedItems > 0 ? list.shiftY : 0;
  const SDL_Rect window{0, 0, targetW_, targetH_};
  const SDL_Rect& to = windowRect ? *windowRect : window;
  const SDL_Rect from{to.x + m - dx, to.y + m - dy, to.w, to.h};
  SDL_RenderCopy(renderer_, layers_.texture(), &from, &to);
  return true;
}

void SdlPainter::DrawAll(const DrawList& list, bool useLayers) {
  const size_t n = list.items.size();
  size_t from = 0;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  targetW_ = w;
  targetH_ = h;
  if (useLayers) {
    const SdlLayerCache::Plan plan = PlanLayers(list, w, h);
    if (plan.cached > 0) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      clipOn_ = false;
      if (CopyLayers(list, nullptr)) from = plan.cached;
    }
  } else {
    layers_.Invalidate();
  }
  if (from == 0) Clear(list.clearColor);
  DrawItems(list, from, n);
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipOn_ = false;
}

bool SdlPainter::DrawNext(const DrawList& list, bool keepsFrame, bool full) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  targetW_ = w;
  targetH_ = h;
  // Boxes only where the frame is kept and a partial redraw may follow; elsewhere a change is
  // drawn in full and the comparison only says whether there is one.
  boxes_.clear();
  if (keepsFrame) {
    boxes_.resize(list.items.size());
    for (size_t i = 0; i < list.items.size(); ++i) {
      const bool shifted = i < list.shiftedItems;
      boxes_[i] = BoxOf(list.items[i], w, h, shifted ? list.shiftX : 0, shifted ? list.shiftY : 0);
    }
  }
  const SdlDamage::Result& changes = damage_.Next(list, shown_, boxes_, w, h, keepsFrame);
  if (!full && changes.unchanged()) return false;
  if (full || changes.full || !keepsFrame)
    DrawAll(list, /*useLayers=*/true);
  else
    DrawAreas(list, changes.areas);
  shown_.Remember(list, w, h);
  damage_.Remember(boxes_);
  return true;
}

long SdlPainter::DiffersFromFullRedraw(const DrawList& list) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  targetW_ = w;
  targetH_ = h;
  std::vector<uint32_t> before(static_cast<size_t>(w) * h), after(before.size());
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, before.data(), w * 4) != 0) return -1;
  Clear(list.clearColor);
  DrawItems(list, 0, list.items.size());
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipOn_ = false;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, after.data(), w * 4) != 0) return -1;
  long differ = 0;
  for (size_t i = 0; i < before.size(); ++i) differ += ((before[i] ^ after[i]) & 0xffffffu) != 0;
  return differ;
}

// Each area is made exactly what a full redraw paints there: the static layers (or the clear
// colour), then every later item that reaches into it, clipped to it.
void SdlPainter::DrawAreas(const DrawList& list, const std::vector<ScreenBox>& areas) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  targetW_ = w;
  targetH_ = h;
  const SdlLayerCache::Plan plan = PlanLayers(list, w, h);
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipOn_ = false;
  const size_t n = list.items.size();
  const size_t cached = LayersReach(list) ? plan.cached : 0;
  for (ScreenBox area : areas) {
    // An item whose pixels depend on the clip is taken whole, and may reach out further.
    for (bool grown = true; grown;) {
      grown = false;
      for (size_t i = cached; i < n; ++i)
        if (boxes_[i].Intersects(area) && !area.Contains(boxes_[i]) && ClipSensitive(list.items[i])) {
          area = area.Union(boxes_[i]);
          grown = true;
        }
    }
    area_ = {area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
    areaOn_ = true;
    SDL_RenderSetClipRect(renderer_, &area_);
    clip_ = area_;
    clipOn_ = true;
    if (cached > 0) {
      CopyLayers(list, &area_);
    } else {
      const Color& c = list.clearColor;
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), 255);
      SDL_RenderFillRect(renderer_, &area_);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    for (size_t i = cached; i < n; ++i)
      if (boxes_[i].Intersects(area)) {
        DrawItems(list, i, i + 1);
      }
  }
  areaOn_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipOn_ = false;
}

namespace {

// The box of a rectangle turned by `angle` degrees about (cx, cy), either way round.
void TurnBox(float& x0, float& y0, float& x1, float& y1, float cx, float cy, float angle) {
  const float rad = angle * 3.14159265f / 180.0f, c = std::cos(rad), s = std::sin(rad);
  const float xs[2] = {x0 - cx, x1 - cx}, ys[2] = {y0 - cy, y1 - cy};
  float nx0 = cx, ny0 = cy, nx1 = cx, ny1 = cy;
  for (float sign : {1.0f, -1.0f})
    for (float dx : xs)
      for (float dy : ys) {
        const float x = cx + dx * c - dy * s * sign, y = cy + dx * s * sign + dy * c;
        nx0 = std::min(nx0, x);
        ny0 = std::min(ny0, y);
        nx1 = std::max(nx1, x);
        ny1 = std::max(ny1, y);
      }
  x0 = nx0;
  y0 = ny0;
  x1 = nx1;
  y1 = ny1;
}

}  // namespace

ScreenBox SdlPainter::BoxOf(const DrawItem& d, int outW, int outH, int dx, int dy) {
  if (d.color.a <= 0) return {};  // not drawn at all
  const float w = std::fabs(d.w), h = std::fabs(d.h), fill = std::min(d.fill, 1.0f);
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  switch (d.kind) {
    case DrawItem::Kind::Sprite:
    case DrawItem::Kind::Rect:
      if ((d.kind == DrawItem::Kind::Sprite && !d.texture) || w <= 0 || h <= 0 || fill <= 0) return {};
      x0 = d.cx - w / 2;
      y0 = d.cy - h / 2;
      x1 = x0 + w * fill;
      y1 = y0 + h;
      break;
    case DrawItem::Kind::Text: {
      const int px = static_cast<int>(std::lround(d.fontPx));
      const TextTexture* t = px > 0 ? text_.Get(d.text, px, d.bold, d.align) : nullptr;
      if (!t) return {};
      x0 = d.cx - t->w / 2.0f;
      if (d.align == TextAlign::Left) x0 = d.cx - w / 2;
      if (d.align == TextAlign::Right) x0 = d.cx + w / 2 - t->w;
      y0 = d.cy - t->h / 2.0f;
      x1 = x0 + t->w;
      y1 = y0 + t->h;
      break;
    }
  }
  // Whole pixels, with room for rounding, and more for a turn (the turned image is a little
  // larger than the turned box).
  float pad = 2;
  if (d.angle != 0) {
    TurnBox(x0, y0, x1, y1, d.cx, d.cy, d.angle);
    pad = 4;
  }
  ScreenBox box{static_cast<int>(std::floor(x0 - pad)), static_cast<int>(std::floor(y0 - pad)),
                static_cast<int>(std::ceil(x1 + pad)), static_cast<int>(std::ceil(y1 + pad))};
  if (d.clipped)
    box = box.Intersection({static_cast<int>(std::floor(d.clip.x)) - 1, static_cast<int>(std::floor(d.clip.y)) - 1,
                            static_cast<int>(std::ceil(d.clip.x + d.clip.w)) + 1,
                            static_cast<int>(std::ceil(d.clip.y + d.clip.h)) + 1});
  box = {box.x0 + dx, box.y0 + dy, box.x1 + dx, box.y1 + dy};
  return box.Intersection({0, 0, outW, outH});
}

bool SdlPainter::ClipSensitive(const DrawItem& d) const {
  // Turned and mirrored sprites are scaled whole before they are cut, and sprites scaled whole
  // are kept scaled (ScaledCopy); what is left is a sprite drawn at another size that is partly
  // filled or shown inside a mask (kept as drawn before: a kept copy would shift its pixels).
  return software_ && d.kind == DrawItem::Kind::Sprite && d.texture && d.angle == 0 && d.w > 0 && d.h > 0 &&
         (d.fill < 1 || d.clipped) &&
         (d.texture->width != static_cast<int>(d.w) || d.texture->height != static_cast<int>(d.h));
}

const SdlPainter::Scaled* SdlPainter::ScaledCopy(const Texture& t, SDL_Texture* source, int w, int h,
                                                 uint32_t tint) {
  Scaled& s = scaled_[std::make_tuple(t.id, w, h, tint)];
  s.reused |= s.lastUsed != frame_ && (s.texture || s.failed);
  s.lastUsed = frame_;
  if (s.texture) return &s;
  if (s.failed) return nullptr;
  // A tinted copy at another size is tinted from the untinted one: SDL's tinted stretch is that
  // same stretch into a scratch surface (after a scratch copy of the whole source) and that same
  // tinted copy of it, so the pixels are the same, and a fade scales once, not every frame.
  const bool rescaled = w != t.width || h != t.height;
  if (tint != 0xffffffffu && rescaled) {
    const Scaled* plain = ScaledCopy(t, source, w, h, 0xffffffffu);
    if (plain) source = plain->texture;
  }
  SDL_Texture* out = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  if (!out || SDL_SetRenderTarget(renderer_, out) != 0) {
    if (out) SDL_DestroyTexture(out);
    s.failed = true;
    return nullptr;
  }
  // The same linear stretch (and tint) a scaled copy makes, once. Untinted, a copy of the result
  // tinted as the sprite is draws exactly the pixels the scaled copy drew; with a colour in it,
  // a plain blend of it rounds a step apart from SDL's tinted one.
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(source, tint >> 24, (tint >> 16) & 0xff, (tint >> 8) & 0xff);
  SDL_SetTextureAlphaMod(source, tint & 0xff);
  SDL_RenderCopy(renderer_, source, nullptr, nullptr);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);  // as an original, or a copy, is drawn
  SDL_SetRenderTarget(renderer_, target);
  // Changing targets resets the clip; the next draw sets its own.
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipOn_ = false;
  s.opaque = Opaque(t) && (tint & 0xff) == 0xff;
  SDL_SetTextureScaleMode(out, SDL_ScaleModeLinear);  // a turn smooths as it does the original
  s.texture = out;
  return &s;
}

const SdlPainter::Scaled* SdlPainter::ReadyCopy(const Texture& t, int w, int h, uint32_t tint) {
  auto it = scaled_.find(std::make_tuple(t.id, w, h, tint));
  if (it == scaled_.end() || !it->second.texture) return nullptr;
  it->second.reused |= it->second.lastUsed != frame_;
  it->second.lastUsed = frame_;
  return &it->second;
}

void SdlPainter::AdoptScaledAhead(std::vector<ScaledAhead>& copies) {
  for (ScaledAhead& c : copies) {
    SDL_Texture* tex = MakeTexture(renderer_, c.w, c.h, c.pixels.data());
    std::vector<uint32_t>().swap(c.pixels);
    if (!tex) continue;
    Scaled& s = scaled_[std::make_tuple(c.texture->id, c.w, c.h, 0xffffffffu)];
    if (s.texture) SDL_DestroyTexture(s.texture);
    s = Scaled{};
    s.texture = tex;
    s.lastUsed = frame_;
    s.reused = true;  // the first frame's: kept as any copy in use
    s.opaque = c.opaque;
  }
}

void SdlPainter::ForgetLayers() {
  layers_.Invalidate();
  damage_.Forget();
  for (auto& [k, s] : scaled_)
    if (s.texture) SDL_DestroyTexture(s.texture);
  scaled_.clear();
}

void SdlPainter::Clear(const Color& c) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipOn_ = false;
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlPainter::DrawItems(const DrawList& list, size_t from, size_t to, int margin) {
  for (size_t i = from; i < to; ++i) {
    const DrawItem& d = list.items[i];
    if (d.color.a <= 0) continue;
    const bool shifted = margin < 0 && i < list.shiftedItems;
    shiftX_ = margin >= 0 ? margin : shifted ? list.shiftX : 0;
    shiftY_ = margin >= 0 ? margin : shifted ? list.shiftY : 0;
    switch (d.kind) {
      case DrawItem::Kind::Sprite:
        DrawSprite(d);
        break;
      case DrawItem::Kind::Rect:
        DrawRect(d);
        break;
      case DrawItem::Kind::Text:
        DrawText(d);
        break;
    }
  }
  shiftX_ = shiftY_ = 0;
}

void SdlPainter::EndFrame() {
  ++frame_;
  text_.EndFrame();
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    const Scaled& s = it->second;
    if (frame_ - s.lastUsed > (s.reused ? kScaledKeepFrames : kPassingKeepFrames)) {
      if (s.texture) SDL_DestroyTexture(s.texture);
      it = scaled_.erase(it);
    } else {
      ++it;
    }
  }
  if (frame_ % 60 != 0) return;
  Evict(uploads_, frame_);
  Evict(discs_, frame_);
  Evict(rounded_, frame_);
}

void SdlPainter::ApplyClip(const DrawItem& d, float left, float right) {
  bool on = d.clipped;
  float x0 = d.clip.x, y0 = d.clip.y, x1 = d.clip.x + d.clip.w, y1 = d.clip.y + d.clip.h;
  if (right > left) {
    if (!on) {
      y0 = -1e6f;
      y1 = 1e6f;
      x0 = left;
      x1 = right;
    } else {
      x0 = std::max(x0, left);
      x1 = std::min(x1, right);
    }
    on = true;
  }
  if (!on && !areaOn_) {
    if (clipOn_) SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    return;
  }
  SDL_Rect r = area_;
  if (on) {
    auto px = [](float v, int shift, int hi) {
      return static_cast<int>(std::clamp(std::lround(v) + shift, 0L, static_cast<long>(hi)));
    };
    r = {px(x0, shiftX_, targetW_), px(y0, shiftY_, targetH_), 0, 0};
    r.w = std::max(0, px(x1, shiftX_, targetW_) - r.x);
    r.h = std::max(0, px(y1, shiftY_, targetH_) - r.y);
    if (areaOn_ && !SDL_IntersectRect(&r, &area_, &r)) r = {0, 0, 0, 0};
  }
  if (clipOn_ && r.x == clip_.x && r.y == clip_.y && r.w == clip_.w && r.h == clip_.h) return;
  // An empty rectangle would switch clipping off in SDL; clip to one pixel off-screen instead.
  if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &r);
  clip_ = r;
  clipOn_ = true;
}

SDL_Texture* SdlPainter::TextureFor(const Texture& t) {
  auto it = uploads_.find(t.id);
  if (it != uploads_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  SDL_Texture* tex = nullptr;
  bool opaque = false;
  // Pixels let go after an earlier upload (since dropped) are painted again for this one.
  std::shared_ptr<Texture> again = t.pixels.empty() && t.repaint ? t.repaint() : nullptr;
  const Texture& src = again ? *again : t;
  if (src.width > 0 && src.height > 0 && src.pixels.size() >= static_cast<size_t>(src.width) * src.height) {
    if (src.edgesBled) {
      tex = MakeTexture(renderer_, src.width, src.height, src.pixels.data());
    } else {
      std::vector<uint32_t> bled(src.pixels.size());
      BleedTransparentEdges(src.pixels.data(), bled.data(), src.width, src.height);
      tex = MakeTexture(renderer_, src.width, src.height, bled.data());
    }
    opaque = std::all_of(src.pixels.begin(), src.pixels.end(), [](uint32_t p) { return (p >> 24) == 0xff; });
  }
  if (tex) t.ReleasePixels();  // SDL holds the picture now
  if (!tex && !warnedUpload_) {
    std::fprintf(stderr, "zellory: a %dx%d sprite could not be uploaded: %s\n", t.width, t.height, SDL_GetError());
    warnedUpload_ = true;
  }
  uploads_[t.id] = {tex, frame_, opaque};  // a failure is remembered, not retried every frame
  return tex;
}

bool SdlPainter::Opaque(const Texture& t) const {
  auto it = uploads_.find(t.id);
  return it != uploads_.end() && it->second.opaque;
}

SDL_Texture* SdlPainter::White() {
  if (!white_) {
    const uint32_t px = 0xffffffffu;
    white_ = MakeTexture(renderer_, 1, 1, &px);
  }
  return white_;
}

SDL_Texture* SdlPainter::Disc(int radius) {
  auto it = discs_.find(radius);
  if (it != discs_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  SDL_Texture* t = MakeRounded(renderer_, radius * 2, radius * 2, static_cast<float>(radius));
  discs_[radius] = {t, frame_};
  return t;
}

SDL_Texture* SdlPainter::RoundedTexture(int w, int h, int radius) {
  const auto key = std::make_tuple(w, h, radius);
  auto it = rounded_.find(key);
  if (it != rounded_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  SDL_Texture* t = MakeRounded(renderer_, w, h, static_cast<float>(radius));
  rounded_[key] = {t, frame_};
  return t;
}

void SdlPainter::DrawSprite(const DrawItem& d) {
  if (!d.texture || d.w == 0 || d.h == 0 || d.fill <= 0) return;
  SDL_Rect at{};
  uint32_t tint = 0;
  const bool keepable = software_ && KeptCopyPlace(d, &at, &tint);
  // A copy that is there already needs no original (one scaled ahead may never have had one).
  const Scaled* kept = keepable ? ReadyCopy(*d.texture, at.w, at.h, tint) : nullptr;
  SDL_Texture* tex = kept ? nullptr : TextureFor(*d.texture);
  if (!kept && !tex) return;
  if (!kept && keepable) kept = ScaledCopy(*d.texture, tex, at.w, at.h, tint);
  ApplyClip(d);  // after a new copy, which resets the clip
  SDL_Texture* from = kept ? kept->texture : tex;
  Tint(from, kept && tint != 0xffffffffu ? Color::white() : d.color);
  // An opaque sprite drawn opaque replaces what is under it: a copy, not a blend.
  const bool replace = software_ && Byte(d.color.a) == 255 && (kept ? kept->opaque : Opaque(*d.texture));
  if (kept && d.angle == 0) {
    at.x += shiftX_;  // whole pixels moved after the truncation, as PlacedX does
    at.y += shiftY_;
    SDL_SetTextureBlendMode(from, replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, from, nullptr, &at);
    return;
  }
  const float w = std::fabs(d.w), h = std::fabs(d.h), fill = std::min(d.fill, 1.0f);
  int flip = SDL_FLIP_NONE;
  if (d.w < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (d.h < 0) flip |= SDL_FLIP_VERTICAL;
  const SDL_Rect src = kept ? SDL_Rect{0, 0, at.w, at.h}
                            : SDL_Rect{0, 0, std::max(1, static_cast<int>(std::lround(d.texture->width * fill))),
                                       d.texture->height};
  const SDL_FRect dst{PlacedX(d.cx - w / 2), PlacedY(d.cy - h / 2), w * fill, h};
  const SDL_FPoint centre{w / 2, h / 2};  // turn about the whole sprite's centre, also when cut
  if (d.angle != 0 || flip != SDL_FLIP_NONE) {
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);  // the turn keeps the corners clear
    SDL_RenderCopyExF(renderer_, from, &src, &dst, d.angle, &centre, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  if (replace) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
  SDL_RenderCopyF(renderer_, tex, &src, &dst);
  if (replace) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

void SdlPainter::DrawRect(const DrawItem& d) {
  const float w = std::fabs(d.w), h = std::fabs(d.h), fill = std::min(d.fill, 1.0f);
  if (w <= 0 || h <= 0 || fill <= 0) return;
  const float radius = std::min({d.cornerRadius, w / 2, h / 2});
  if (d.angle != 0) {
    // Turned rectangles are rare (no UI turns today); draw them from a texture.
    const int iw = std::max(1, static_cast<int>(std::lround(w))), ih = std::max(1, static_cast<int>(std::lround(h)));
    const int ir = static_cast<int>(std::lround(radius));
    SDL_Texture* tex = ir > 0 ? RoundedTexture(iw, ih, ir) : White();
    if (!tex) return;
    ApplyClip(d);
    Tint(tex, d.color);
    int tw = 1, th = 1;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(tw * fill))), th};
    const SDL_FRect dst{PlacedX(d.cx - w / 2), PlacedY(d.cy - h / 2), w * fill, h};
    const SDL_FPoint centre{w / 2, h / 2};
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, d.angle, &centre, SDL_FLIP_NONE);
    return;
  }
  const float left = d.cx - w / 2;
  // No right edge (right == left) unless part of the rectangle is cut off: a rectangle starting
  // a hair left of the window took a right edge of 0 for a cut and vanished.
  ApplyClip(d, left, fill < 1 ? left + w * fill : left);
  if (radius >= 1) {
    DrawRoundedRect(d, radius);
    return;
  }
  SDL_SetRenderDrawColor(renderer_, Byte(d.color.r), Byte(d.color.g), Byte(d.color.b), Byte(d.color.a));
  const SDL_FRect r{PlacedX(left), PlacedY(d.cy - h / 2), w, h};
  SDL_RenderFillRectF(renderer_, &r);
}

// Four corner quarters of a disc and three bands between them; the pieces never overlap, so a
// translucent colour blends evenly. Whole pixels keep the seams invisible.
void SdlPainter::DrawRoundedRect(const DrawItem& d, float radius) {
  const float w = std::fabs(d.w), h = std::fabs(d.h);
  const int x0 = static_cast<int>(std::lround(d.cx - w / 2)) + shiftX_;
  const int x1 = static_cast<int>(std::lround(d.cx + w / 2)) + shiftX_;
  const int y0 = static_cast<int>(std::lround(d.cy - h / 2)) + shiftY_;
  const int y1 = static_cast<int>(std::lround(d.cy + h / 2)) + shiftY_;
  const int W = x1 - x0, H = y1 - y0;
  const int r = std::min({static_cast<int>(std::lround(radius)), W / 2, H / 2});
  if (W <= 0 || H <= 0) return;
  SDL_SetRenderDrawColor(renderer_, Byte(d.color.r), Byte(d.color.g), Byte(d.color.b), Byte(d.color.a));
  SDL_Texture* disc = r > 0 ? Disc(r) : nullptr;
  if (!disc) {
    const SDL_Rect all{x0, y0, W, H};
    SDL_RenderFillRect(renderer_, &all);
    return;
  }
  Tint(disc, d.color);
  const SDL_Rect corners[4][2] = {
      {{0, 0, r, r}, {x0, y0, r, r}},
      {{r, 0, r, r}, {x1 - r, y0, r, r}},
      {{0, r, r, r}, {x0, y1 - r, r, r}},
      {{r, r, r, r}, {x1 - r, y1 - r, r, r}},
  };
  for (const auto& c : corners) SDL_RenderCopy(renderer_, disc, &c[0], &c[1]);
  const SDL_Rect bands[3] = {
      {x0 + r, y0, W - 2 * r, r},
      {x0 + r, y1 - r, W - 2 * r, r},
      {x0, y0 + r, W, H - 2 * r},
  };
  for (const auto& b : bands)
    if (b.w > 0 && b.h > 0) SDL_RenderFillRect(renderer_, &b);
}

void SdlPainter::DrawText(const DrawItem& d) {
  const int px = static_cast<int>(std::lround(d.fontPx));
  if (px <= 0) return;
  const TextTexture* t = text_.Get(d.text, px, d.bold, d.align);
  if (!t) return;
  ApplyClip(d);
  Tint(t->texture, d.color);
  const float left = d.cx - std::fabs(d.w) / 2, right = d.cx + std::fabs(d.w) / 2;
  float x = d.cx - t->w / 2.0f;
  if (d.align == TextAlign::Left) x = left;
  if (d.align == TextAlign::Right) x = right - t->w;
  const SDL_Rect dst{static_cast<int>(std::lround(x)) + shiftX_, static_cast<int>(std::lround(d.cy - t->h / 2.0f)) + shiftY_,
                     t->w, t->h};
  if (d.angle == 0) {
    SDL_RenderCopy(renderer_, t->texture, nullptr, &dst);
  } else {
    const SDL_Point centre{static_cast<int>(std::lround(d.cx)) + shiftX_ - dst.x,
                           static_cast<int>(std::lround(d.cy)) + shiftY_ - dst.y};
    SDL_RenderCopyEx(renderer_, t->texture, nullptr, &dst, d.angle, &centre, SDL_FLIP_NONE);
  }
}

}  // namespace zel
