#include "scene/art/raster.h"

#include <cstdint>
#include <mutex>

#include "engine/sprite_painting.h"

namespace zellory::art {

namespace {

// Gives fully transparent pixels next to a shape the shape's colour, alpha kept at 0.
void BleedEdges(zel::Texture& tex) {
  // Linear filtering blends a shape's edge with its transparent neighbours' colour; giving
  // those neighbours the edge's colour (alpha stays 0) keeps dark fringes off scaled sprites.
  // Done in place: a pixel given a colour keeps alpha 0, so it weighs nothing for its neighbours.
  const std::vector<uint32_t>& src = tex.pixels;
  const int w = tex.width, h = tex.height;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (src[static_cast<size_t>(y) * w + x] >> 24) continue;
      float r = 0, g = 0, b = 0, weight = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const uint32_t q = src[static_cast<size_t>(ny) * w + nx];
          const float a = static_cast<float>(q >> 24);
          r += a * ((q >> 16) & 255);
          g += a * ((q >> 8) & 255);
          b += a * (q & 255);
          weight += a;
        }
      }
      if (weight <= 0) continue;
      tex.pixels[static_cast<size_t>(y) * w + x] = (static_cast<uint32_t>(r / weight + 0.5f) << 16) |
                                                   (static_cast<uint32_t>(g / weight + 0.5f) << 8) |
                                                   static_cast<uint32_t>(b / weight + 0.5f);
    }
  }
  tex.edgesBled = true;
}

}  // namespace

float Box(Vec2 p, Vec2 c, Vec2 h, float r) {
  const float qx = std::fabs(p.x - c.x) - h.x + r, qy = std::fabs(p.y - c.y) - h.y + r;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

Vec2 BoxNormal(Vec2 p, Vec2 c, Vec2 h, float r, float soft) {
  const Vec2 d = p - c;
  const float sx = d.x < 0 ? -1.0f : 1.0f, sy = d.y < 0 ? -1.0f : 1.0f;
  const float qx = std::fabs(d.x) - h.x + r, qy = std::fabs(d.y) - h.y + r;
  if (qx > 0 && qy > 0) return Norm({sx * qx, sy * qy});
  // Inside the straight parts: the nearer edge wins, blended so the mitre line is not a jagged seam.
  const float b = Smooth(-soft, soft, qx - qy);
  return Norm({sx * b, sy * (1 - b)});
}

float Segment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a, ba = b - a;
  const float l2 = Dot(ba, ba);
  const float t = l2 > 0 ? Clamp(Dot(pa, ba) / l2, 0, 1) : 0;
  return Len(pa - ba * t);
}

float Polyline(Vec2 p, const std::vector<Vec2>& pts) {
  float d = 1e9f;
  for (size_t i = 1; i < pts.size(); ++i) d = std::min(d, Segment(p, pts[i - 1], pts[i]));
  return d;
}

float Polygon(Vec2 p, const std::vector<Vec2>& v) {
  const size_t n = v.size();
  float d = Dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const float t = Clamp(Dot(w, e) / Dot(e, e), 0, 1);
    const Vec2 b = w - e * t;
    d = std::min(d, Dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float Arc(Vec2 p, Vec2 c, float r, float a0, float sweep) {
  if (sweep < 0) {  // the same arc walked the other way
    a0 += sweep;
    sweep = -sweep;
  }
  const Vec2 d = p - c;
  float a = std::atan2(d.y, d.x) - a0;
  a = std::fmod(a, 2 * kPi);
  if (a < 0) a += 2 * kPi;
  if (a <= sweep) return std::fabs(Len(d) - r);
  const Vec2 e0 = c + Vec2{std::cos(a0), std::sin(a0)} * r;
  const Vec2 e1 = c + Vec2{std::cos(a0 + sweep), std::sin(a0 + sweep)} * r;
  return std::min(Len(p - e0), Len(p - e1));
}

float HeartShape(Vec2 q) {
  // Worked in y-up space with the tip at the origin.
  Vec2 p{std::fabs(q.x), -q.y};
  if (p.y + p.x > 1.0f) return Len(p - Vec2{0.25f, 0.75f}) - std::sqrt(2.0f) / 4;
  const Vec2 a = p - Vec2{0, 1};
  const float m = 0.5f * std::max(p.x + p.y, 0.0f);
  const Vec2 b = p - Vec2{m, m};
  const float d = std::sqrt(std::min(Dot(a, a), Dot(b, b)));
  return p.x - p.y < 0 ? -d : d;
}

std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int n, float turn) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 2 * n; ++i) {
    const float a = -kPi / 2 + turn + i * kPi / n;
    const float r = i % 2 == 0 ? outer : inner;
    pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
  }
  return pts;
}

std::vector<Vec2> ArcArrowHead(Vec2 c, float r, float a0, float sweep, float size) {
  const float ae = a0 + sweep;
  const Vec2 radial{std::cos(ae), std::sin(ae)};
  const Vec2 tangent = sweep >= 0 ? Vec2{-radial.y, radial.x} : Vec2{radial.y, -radial.x};
  const Vec2 end = c + radial * r;
  return {end + tangent * size, end + radial * size - tangent * (size * 0.15f),
          end - radial * size - tangent * (size * 0.15f)};
}

// Float canvases are 16 bytes a pixel, and a first frame paints dozens of them several at a time.
// Each one newly allocated was mapped and faulted in page by page, and unmapped when it went: the
// kernel's page work was a good part of a start's CPU. While canvases are being painted, the
// storage of finished ones is kept (a few, up to 1 MiB) for the next; it is let go once the last
// canvas is done, so nothing stays held between paintings.
class Canvas::Store {
 public:
  std::vector<Px> Take(size_t n) {
    std::vector<Px> px;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++painting_;
      size_t best = spare_.size();
      for (size_t i = 0; i < spare_.size(); ++i)
        if (spare_[i].capacity() >= n && (best == spare_.size() || spare_[i].capacity() < spare_[best].capacity()))
          best = i;
      if (best < spare_.size()) {
        px = std::move(spare_[best]);
        spare_.erase(spare_.begin() + static_cast<long>(best));
      }
    }
    px.assign(n, Px{});
    return px;
  }
  void Give(std::vector<Px> px) {
    std::vector<std::vector<Px>> drop;  // freed outside the lock
    std::lock_guard<std::mutex> lock(mutex_);
    if (--painting_ == 0) {
      drop.swap(spare_);
      return;
    }
    size_t held = px.capacity();
    for (const std::vector<Px>& s : spare_) held += s.capacity();
    if (px.capacity() == 0 || spare_.size() >= kMaxSpare || held * sizeof(Px) > kMaxSpareBytes) return;
    spare_.push_back(std::move(px));
  }

 private:
  static constexpr size_t kMaxSpare = 4, kMaxSpareBytes = 1 << 20;
  std::mutex mutex_;
  int painting_ = 0;  // canvases alive
  std::vector<std::vector<Px>> spare_;
};

Canvas::Store& Canvas::store() {
  static Store* s = new Store;  // never destroyed: a canvas may be let go at exit
  return *s;
}

Canvas::Canvas(int w, int h, float unitPx) : Canvas(w, h, unitPx, 0, h) {}

Canvas::Canvas(int w, int h, float unitPx, int rowFrom, int rowTo)
    : w_(w),
      h_(h),
      unit_(unitPx),
      y0_(std::clamp(rowFrom, 0, h)),
      y1_(std::clamp(rowTo, y0_, h)),
      px_(store().Take(static_cast<size_t>(w) * (y1_ - y0_))) {}

Canvas::~Canvas() { store().Give(std::move(px_)); }

std::shared_ptr<zel::Texture> Canvas::ToTexture(bool dither) const {
  auto tex = std::make_shared<zel::Texture>(w_, h_);
  WriteRows(*tex, dither);
  BleedEdges(*tex);
  return tex;
}

void Canvas::WriteRows(zel::Texture& tex, bool dither) const {
  // A 4x4 ordered dither keeps wide gradients from banding.
  static const float bayer[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
  for (int y = y0_; y < y1_; ++y) {
    for (int x = 0; x < w_; ++x) {
      const size_t i = static_cast<size_t>(y) * w_ + x;
      const Px& p = px_[static_cast<size_t>(y - y0_) * w_ + x];
      const float off = dither ? (bayer[(y & 3) * 4 + (x & 3)] + 0.5f) / 16.0f : 0.5f;
      auto ch = [off](float v) {
        return static_cast<uint32_t>(Clamp(v * 255.0f + off, 0, 255));
      };
      const float a = Clamp(p.a, 0, 1);
      const float inv = a > 0 ? 1 / a : 0;
      tex.pixels[i] = (ch(a) << 24) | (ch(p.r * inv) << 16) | (ch(p.g * inv) << 8) | ch(p.b * inv);
    }
  }
}

std::shared_ptr<zel::Texture> PaintInBands(int w, int h, float unitPx, const std::function<void(Canvas&)>& paint,
                                           bool dither) {
  constexpr int kBandRows = 32;  // a multiple of the fill's 8-pixel blocks
  auto tex = std::make_shared<zel::Texture>(w, h);
  // Bands write disjoint rows, so they are painted side by side too.
  zel::RunSideBySide(static_cast<size_t>((h + kBandRows - 1) / kBandRows), [&](size_t b) {
    const int y = static_cast<int>(b) * kBandRows;
    Canvas band(w, h, unitPx, y, y + kBandRows);
    paint(band);
    band.WriteRows(*tex, dither);
  });
  BleedEdges(*tex);
  return tex;
}


zel::SpriteRef MakeLazySprite(const std::string& name, std::function<std::shared_ptr<zel::Texture>()> painter,
                              float pixelsPerUnit) {
  auto s = std::make_shared<zel::Sprite>();
  s->name = name;
  s->painter = std::move(painter);
  s->pixelsPerUnit = pixelsPerUnit;
  return s;
}

}  // namespace zellory::art
