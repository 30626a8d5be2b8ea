// A small software rasteriser for the generated art: a premultiplied float canvas, signed
// distance shapes with one-pixel analytic anti-aliasing, and colour helpers. Shape space has its
// origin at the canvas centre, y pointing down, and a chosen number of pixels per shape unit.
#pragma once

#include <functional>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/sprite.h"

namespace zellory::art {

using zel::Color;
using zel::Vec2;

constexpr float kPi = 3.14159265358979f;

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Smooth(float e0, float e1, float x) {
  const float t = Clamp((x - e0) / (e1 - e0), 0, 1);
  return t * t * (3 - 2 * t);
}
inline float Len(Vec2 p) { return std::sqrt(p.x * p.x + p.y * p.y); }
inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline Vec2 Norm(Vec2 p) {
  const float l = Len(p);
  return l > 0 ? Vec2{p.x / l, p.y / l} : Vec2{0, 0};
}
inline Vec2 Rot(Vec2 p, float rad) {
  const float c = std::cos(rad), s = std::sin(rad);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

inline Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Color Lighten(Color c, float t) { return Mix(c, {1, 1, 1, c.a}, t); }
inline Color Darken(Color c, float t) { return Mix(c, {0, 0, 0, c.a}, t); }
inline Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// Signed distances: negative inside.
inline float Circle(Vec2 p, Vec2 c, float r) { return Len(p - c) - r; }
// Rounded box centred at c with half size h and corner radius r.
float Box(Vec2 p, Vec2 c, Vec2 h, float r);
// Outward direction of the nearest box edge; blends over about `soft` units at the mitre lines.
Vec2 BoxNormal(Vec2 p, Vec2 c, Vec2 h, float r, float soft);
// Distance to a segment (subtract a half width for a stroke with round caps).
float Segment(Vec2 p, Vec2 a, Vec2 b);
// Distance to an open polyline.
float Polyline(Vec2 p, const std::vector<Vec2>& pts);
// Exact distance to a simple polygon.
float Polygon(Vec2 p, const std::vector<Vec2>& pts);
// Distance to an arc of radius r about c, from angle a0 sweeping by `sweep` radians (angles
// grow clockwise on screen because y points down).
float Arc(Vec2 p, Vec2 c, float r, float a0, float sweep);
// A heart with its tip at the origin pointing down, about 1.2 wide and 1.1 tall.
float HeartShape(Vec2 p);
// Star outline points: n tips of radius outer alternating with inner corners, first tip up.
std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int n = 5, float turn = 0);
// An arrowhead triangle at the end of an arc, pointing along the sweep.
std::vector<Vec2> ArcArrowHead(Vec2 c, float r, float a0, float sweep, float size);

inline float Subtract(float a, float b) { return std::max(a, -b); }
inline float Intersect(float a, float b) { return std::max(a, b); }

class Canvas {
 public:
  Canvas(int w, int h, float unitPx);
  // Only rows [rowFrom, rowTo) of a w x h picture are held and painted (see PaintInBands).
  Canvas(int w, int h, float unitPx, int rowFrom, int rowTo);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return w_; }
  int height() const { return h_; }
  float unitPx() const { return unit_; }
  // Coverage of a pixel by a shape at signed distance d (shape units), anti-aliased over a pixel.
  float Cov(float d) const { return Clamp(0.5f - d * unit_, 0, 1); }
  // Coverage with a wider soft edge of `feather` shape units.
  static float Soft(float d, float feather) { return Clamp(0.5f - d / feather, 0, 1); }

  // Composites f(p) over every pixel; f returns a straight colour whose alpha includes coverage.
  template <class F>
  void Paint(F f) {
    for (int y = y0_; y < y1_; ++y) {
      for (int x = 0; x < w_; ++x) {
        const Vec2 p{(x + 0.5f - w_ * 0.5f) / unit_, (y + 0.5f - h_ * 0.5f) / unit_};
        Over(At(x, y), f(p));
      }
    }
  }
  // Composites f(p) over the pixels whose centres lie in the shape-space rectangle lo..hi.
  template <class F>
  void PaintBox(Vec2 lo, Vec2 hi, F f) {
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x * unit_ + w_ * 0.5f)));
    const int x1 = std::min(w_, static_cast<int>(std::ceil(hi.x * unit_ + w_ * 0.5f)));
    const int y0 = std::max(y0_, static_cast<int>(std::floor(lo.y * unit_ + h_ * 0.5f)));
    const int y1 = std::min(y1_, static_cast<int>(std::ceil(hi.y * unit_ + h_ * 0.5f)));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const Vec2 p{(x + 0.5f - w_ * 0.5f) / unit_, (y + 0.5f - h_ * 0.5f) / unit_};
        Over(At(x, y), f(p));
      }
    }
  }
  // Fills a shape: colour(p) inside dist(p) < 0, anti-aliased at the edge. The distance must
  // not grow faster than the distance to the shape (true of exact distances and of min/max of
  // them), which lets whole 8x8 blocks be skipped or taken as fully covered from their centre.
  template <class D, class C>
  void Fill(D dist, C colour) {
    constexpr int kBlock = 8;
    const float reach = (kBlock * 0.70710678f + 1.0f) / unit_;
    for (int by = y0_ - y0_ % kBlock; by < y1_; by += kBlock) {
      for (int bx = 0; bx < w_; bx += kBlock) {
        const int ex = std::min(w_, bx + kBlock), ey = std::min(h_, by + kBlock);
        const Vec2 centre{((bx + ex) * 0.5f - w_ * 0.5f) / unit_, ((by + ey) * 0.5f - h_ * 0.5f) / unit_};
        const float dc = dist(centre);
        if (dc > reach) continue;
        const bool inside = dc < -reach;
        for (int y = std::max(by, y0_); y < std::min(ey, y1_); ++y) {
          for (int x = bx; x < ex; ++x) {
            const Vec2 p{(x + 0.5f - w_ * 0.5f) / unit_, (y + 0.5f - h_ * 0.5f) / unit_};
            const float cov = inside ? 1.0f : Cov(dist(p));
            if (cov <= 0) continue;
            Color c = colour(p);
            c.a *= cov;
            Over(At(x, y), c);
          }
        }
      }
    }
  }
  template <class D>
  void FillFlat(D dist, Color c) {
    Fill(dist, [c](Vec2) { return c; });
  }

  std::shared_ptr<zel::Texture> ToTexture(bool dither = false) const;
  // Writes the rows this canvas holds into a texture of the whole picture, edges not yet bled.
  void WriteRows(zel::Texture& tex, bool dither) const;

 private:
  struct Px {
    float r = 0, g = 0, b = 0, a = 0;  // premultiplied
  };
  class Store;  // the storage of finished canvases, for the next ones
  static Store& store();
  Px& At(int x, int y) { return px_[static_cast<size_t>(y - y0_) * w_ + x]; }
  static void Over(Px& d, Color c) {
    if (c.a <= 0) return;
    const float a = std::min(c.a, 1.0f), k = 1 - a;
    d.r = c.r * a + d.r * k;
    d.g = c.g * a + d.g * k;
    d.b = c.b * a + d.b * k;
    d.a = a + d.a * k;
  }
  int w_, h_;
  float unit_;
  int y0_, y1_;  // the rows held
  std::vector<Px> px_;
};

// Paints a large picture a band of rows at a time, running `paint` once per band (bands side by
// side on several threads), so each float canvas is a fraction of the picture's size; the result
// is the same as one whole canvas. `paint` must keep no state between calls.
std::shared_ptr<zel::Texture> PaintInBands(int w, int h, float unitPx, const std::function<void(Canvas&)>& paint,
                                           bool dither = false);

// A sprite painted by painter the first time it is drawn or measured.
zel::SpriteRef MakeLazySprite(const std::string& name, std::function<std::shared_ptr<zel::Texture>()> painter,
                              float pixelsPerUnit);

}  // namespace zellory::art
