// Coloured item sprites: the star, the bomb, the heart, the diamond and the medals. Shape space is
// -1..1 across the 128 px canvas, light comes from the upper left.
#include "scene/art/painters.h"
#include "scene/art/raster.h"

namespace zellory::art::paint {

namespace {
// Points from the surface towards the light, up and left because y grows downwards; about (-0.51,
// -0.86).
const Vec2 kLight = Norm({-0.6f, -1.0f});

// Faceted star: each arm's two halves face different ways, which reads as a bevelled solid.
void PaintFacetedStar(Canvas& c, Vec2 centre, float outer, float inner, Color lightCol, Color darkCol,
                      Color edge) {
  // The points are drawn in first because dist grows the outline by 0.06 to round it. For outer =
  // 0.96 the tip vertices lie at 0.90 and the rounded tips end at 0.96 again.
  const std::vector<Vec2> pts = StarPoints(centre, outer - 0.06f, inner - 0.03f);
  auto dist = [&](Vec2 p) { return Polygon(p, pts) - 0.06f; };
  c.Fill(dist, [&](Vec2 p) {
    const Vec2 d = p - centre;
    const float a = std::atan2(d.y, d.x);
    // Angle of the nearest tip (tips at -90 + k*72 degrees).
    const float step = 2 * kPi / 5;
    // Rounding picks the nearest tip. At a = 0 this is 90 / 72 = 1.25, so k = 1 and the tip is at
    // -18 degrees. The tip angle isn't wrapped, which keeps delta within 36 degrees either way.
    const float k = std::round((a + kPi / 2) / step);
    const float tip = -kPi / 2 + k * step;
    float delta = a - tip;
    const float r = Len(d);
    // r * sin(delta) is the distance from the ridge line; in pixels plus a half it gives a ramp
    // one pixel wide, so the ridge is anti-aliased.
    const float side = Clamp(r * std::sin(delta) * c.unitPx() + 0.5f, 0, 1);  // 0 left of ridge, 1 right
    auto facet = [&](float sgn) {
      // Each half is lit as if it faced 0.3 * 72 = 21.6 degrees to its side of the tip. On the top
      // arm the left half gets a mix of about 0.99 and the right about 0.80.
      const float fa = tip + sgn * step * 0.3f;
      const float s = Dot({std::cos(fa), std::sin(fa)}, kLight);
      return Mix(darkCol, lightCol, 0.5f + 0.5f * s);
    };
    Color col = Mix(facet(-1), facet(1), side);
    // With the larger edge first, Smooth runs backwards: 1 at the centre, falling to 0 at r =
    // 0.22.
    col = Mix(col, Lighten(lightCol, 0.5f), 0.5f * Smooth(0.22f, 0.0f, r));  // raised centre
    // The edge colour sets in 0.07 inside the outline and is full from 0.02 inside, so it follows
    // the rounded shape.
    return Mix(col, edge, Smooth(-0.07f, -0.02f, dist(p)));
  });
}
}  // namespace

std::shared_ptr<zel::Texture> Star() {
  Canvas c(128, 128, 64);
  PaintFacetedStar(c, {0, 0.06f}, 0.96f, 0.47f, Color::rgb(0xFFF07A), Color::rgb(0xF59300),
                   Color::rgb(0xC25E00));
  c.Paint([](Vec2 p) {
    // An ellipse with half axes 0.112 and 0.08. Paint isn't clipped to the star, so the highlight
    // has to lie within it by its position and size.
    const float d = Len(Vec2{(p.x + 0.24f) / 1.4f, p.y + 0.2f}) - 0.08f;
    return Color{1, 1, 1, 0.8f * Canvas::Soft(d, 0.06f)};
  });
  return c.ToTexture();
}

std::shared_ptr<zel::Texture> Bomb() {
  Canvas c(128, 128, 64);
  const Vec2 body{-0.08f, 0.14f};
  const float br = 0.72f;
  // Fuse first so the cap covers its root.
  const std::vector<Vec2> fuse = {{0.42f, -0.5f}, {0.52f, -0.66f}, {0.64f, -0.74f}, {0.74f, -0.8f}};
  c.FillFlat([&](Vec2 p) { return Polyline(p, fuse) - 0.055f; }, Color::rgb(0x8A5A2B));
  // The narrower light stroke leaves 0.025 of the brown one showing on each side as an outline.
  c.FillFlat([&](Vec2 p) { return Polyline(p, fuse) - 0.03f; }, Color::rgb(0xE9C48A));
  c.Fill([&](Vec2 p) { return Circle(p, body, br); },
         [&](Vec2 p) {
           // Shading starts from a point up and left of the centre. The far rim is about 1.16
           // away, so t reaches about 0.97 there and nearly the full dark colour.
           const float t = Clamp(Len(p - (body + Vec2{-0.3f, -0.32f})) / 1.2f, 0, 1);
           Color col = Mix(Color::rgb(0x5B6088), Color::rgb(0x1A1B2B), t);
           return Mix(col, Color::rgb(0x0E0F1A), 0.8f * Smooth(-0.06f, -0.01f, Circle(p, body, br)));
         });
  // 0.02 less than the radius, so the cap overlaps the body's rim instead of merely touching it.
  const Vec2 capC = body + Vec2{0.70710678f, -0.70710678f} * (br - 0.02f);
  auto cap = [&](Vec2 p) { return Box(Rot(p - capC, kPi / 4), {0, 0}, {0.2f, 0.13f}, 0.04f); };
  c.Fill(cap, [&](Vec2 p) {
    const Vec2 q = Rot(p - capC, kPi / 4);
    // In the turned frame q.y runs across the cap, from -0.13 on the upper left side to 0.13 on
    // the lower right, which gives t = 0 to 1 from light to dark.
    Color col = Mix(Color::rgb(0xB8BCD6), Color::rgb(0x5C6079), Clamp((q.y + 0.13f) / 0.26f, 0, 1));
    return Mix(col, Color::rgb(0x2E3044), 0.8f * Smooth(-0.04f, -0.005f, cap(p)));
  });
  // Glossy highlight.
  c.Paint([&](Vec2 p) {
    const Vec2 q = Rot(p - (body + Vec2{-0.3f, -0.32f}), kPi / 4);
    const float d = Len(Vec2{q.x / 1.7f, q.y}) - 0.1f;
    return Color{1, 1, 1, 0.7f * Canvas::Soft(d, 0.12f)};
  });
  // The fuse's spark: a warm glow and a four-point twinkle.
  const Vec2 sparkC{0.76f, -0.82f};
  c.Paint([&](Vec2 p) {
    const float r = Len(p - sparkC);
    // The exponential never reaches zero by itself; the Smooth factor fades it out between 0.1 and
    // 0.22 so the glow has a definite end.
    return Color{1.0f, 0.72f, 0.2f, 0.9f * std::exp(-r * r * 60) * Smooth(0.22f, 0.1f, r)};
  });
  const std::vector<Vec2> twinkle = StarPoints(sparkC, 0.2f, 0.05f, 4);
  c.FillFlat([&](Vec2 p) { return Polygon(p, twinkle); }, Color::rgb(0xFFF3B0));
  return c.ToTexture();
}

std::shared_ptr<zel::Texture> Heart() {
  Canvas c(128, 128, 64);
  // The point is scaled down to draw the heart 1.5 times larger, and the result scaled back up to
  // shape units. Without the last factor the anti-aliased edge would be 1.5 times too wide.
  auto dist = [](Vec2 p) { return HeartShape((p - Vec2{0, 0.86f}) * (1 / 1.5f)) * 1.5f; };
  c.Fill(dist, [&](Vec2 p) {
    const float t = Clamp((p.y + 0.8f) / 1.7f, 0, 1);
    Color col = Mix(Color::rgb(0xFF6B8B), Color::rgb(0xD9123F), t);
    return Mix(col, Color::rgb(0x9E0A2C), 0.75f * Smooth(-0.08f, -0.015f, dist(p)));
  });
  c.Paint([](Vec2 p) {
    const Vec2 q = Rot(p - Vec2{-0.38f, -0.36f}, -kPi / 5);
    const float d = Len(Vec2{q.x / 1.6f, q.y}) - 0.09f;
    return Color{1, 1, 1, 0.75f * Canvas::Soft(d, 0.1f)};
  });
  return c.ToTexture();
}

std::shared_ptr<zel::Texture> Diamond() {
  Canvas c(128, 128, 64);
  const float gy = -0.22f, ty = -0.62f, tip = 0.88f;
  const std::vector<Vec2> outline = {{-0.46f, ty}, {0.46f, ty}, {0.9f, gy}, {0, tip}, {-0.9f, gy}};
  struct Facet {
    std::vector<Vec2> pts;
    Color col;
  };
  // Neighbouring facets share their corner coordinates, and together they cover the outline
  // without gaps. Moving a corner means changing it in every facet that uses it, and in outline if
  // it lies there.
  const Facet facets[] = {
      {{{-0.9f, gy}, {-0.46f, ty}, {-0.3f, gy}}, Color::rgb(0x9DF6FF)},
      {{{-0.46f, ty}, {0.46f, ty}, {0.3f, gy}, {-0.3f, gy}}, Color::rgb(0xC9FCFF)},
      {{{0.46f, ty}, {0.9f, gy}, {0.3f, gy}}, Color::rgb(0x4FDDF6)},
      {{{-0.9f, gy}, {-0.3f, gy}, {0, tip}}, Color::rgb(0x39C8EE)},
      {{{-0.3f, gy}, {0.3f, gy}, {0, tip}}, Color::rgb(0x19A9DE)},
      {{{0.3f, gy}, {0.9f, gy}, {0, tip}}, Color::rgb(0x0C7FBF)},
  };
  auto dist = [&](Vec2 p) { return Polygon(p, outline) + 0.0f; };
  c.Fill(dist, [&](Vec2 p) {
    Color col = facets[4].col;
    float best = 1e9f, seam = 1e9f;
    for (const Facet& f : facets) {
      const float d = Polygon(p, f.pts);
      // The distance is negative only inside a facet, so the smallest one picks the facet holding
      // the point. For edge pixels just outside the outline it picks the nearest facet, so they
      // still get a fitting colour.
      if (d < best) {
        best = d;
        col = f.col;
      }
      // The smallest absolute distance is that to the nearest facet edge, whichever side the point
      // is on.
      seam = std::min(seam, std::fabs(d));
    }
    // Facet edges: thin bright lines where two facets meet.
    col = Mix(col, Color::rgb(0xE8FFFF), 0.45f * c.Cov(seam - 0.012f));
    // Mixed in after the seams, because seam is also zero along the outer outline and would leave
    // a bright line there.
    return Mix(col, Color::rgb(0x06679E), 0.85f * Smooth(-0.06f, -0.015f, dist(p)));
  });
  const std::vector<Vec2> tw = StarPoints({-0.4f, -0.38f}, 0.2f, 0.04f, 4);
  // The box is 0.02 larger than the twinkle on each side, a little over a pixel, which leaves room
  // for its soft edge while the rest of the canvas is skipped.
  c.PaintBox({-0.62f, -0.6f}, {-0.18f, -0.16f}, [&tw](Vec2 p) {
    // The 64 is the canvas's pixels per unit; it must change along with the constructor call
    // above.
    return Color{1, 1, 1, 0.9f * Clamp(0.5f - Polygon(p, tw) * 64, 0, 1)};
  });
  return c.ToTexture();
}

std::shared_ptr<zel::Texture> Medal(const std::string& kind) {
  Color light, mid, dark, ribbon;
  if (kind == "gold") {
    light = Color::rgb(0xFFF07A), mid = Color::rgb(0xF7B21E), dark = Color::rgb(0xB86A00), ribbon = Color::rgb(0xF0446A);
  } else if (kind == "silver") {
    light = Color::rgb(0xFFFFFF), mid = Color::rgb(0xBAC4D4), dark = Color::rgb(0x6E7A8F), ribbon = Color::rgb(0x3F86F0);
  } else if (kind == "bronze") {
    light = Color::rgb(0xFFC58E), mid = Color::rgb(0xD27A3A), dark = Color::rgb(0x84431A), ribbon = Color::rgb(0x37B86A);
  } else {
    // Left before a canvas is made, so an unknown kind costs no painting.
    return nullptr;
  }
  Canvas c(128, 128, 64);
  const Color ribbonDark = Darken(ribbon, 0.3f);
  const std::vector<Vec2> left = {{-0.5f, -0.98f}, {-0.12f, -0.98f}, {0.14f, -0.1f}, {-0.24f, -0.1f}};
  const std::vector<Vec2> right = {{0.12f, -0.98f}, {0.5f, -0.98f}, {0.24f, -0.1f}, {-0.14f, -0.1f}};
  // The right band goes first and darker, so the left one crosses over it. Both end at y = -0.1,
  // behind the disc painted next, whose top is at -0.36.
  c.Fill([&](Vec2 p) { return Polygon(p, right) - 0.02f; },
         [&](Vec2 p) { return Mix(ribbonDark, Darken(ribbon, 0.1f), Smooth(0.1f, 0.4f, p.x)); });
  c.Fill([&](Vec2 p) { return Polygon(p, left) - 0.02f; },
         [&](Vec2 p) { return Mix(ribbon, Lighten(ribbon, 0.25f), Smooth(-0.1f, -0.4f, p.x)); });
  const Vec2 disc{0, 0.3f};
  const float R = 0.66f, r = 0.5f;
  c.Fill([&](Vec2 p) { return Circle(p, disc, R); },
         [&](Vec2 p) {
           // The rim is shaded as if it sloped outwards all round. At the exact centre Norm gives
           // a zero vector, so s is 0 and the colour is mid.
           const Vec2 n = Norm(p - disc);
           const float s = Dot(n, kLight);
           Color rim = s > 0 ? Mix(mid, light, s) : Mix(mid, dark, -s);
           // 0 at the top of the inner face and 1 at its bottom.
           const float t = Clamp((p.y - disc.y + r) / (2 * r), 0, 1);
           // The face is lit the other way round from the rim, so it reads as a sunken centre.
           const Color face = Mix(Mix(mid, light, 0.25f), Mix(mid, dark, 0.15f), 1 - t);
           // The change from rim to face takes 0.02 units, a bit over one pixel, so the inner
           // circle looks sharp but not jagged.
           Color col = Mix(rim, face, Smooth(0.01f, -0.01f, Circle(p, disc, r)));
           return Mix(col, dark, 0.7f * Smooth(-0.05f, -0.01f, Circle(p, disc, R)));
         });
  const std::vector<Vec2> star = StarPoints(disc + Vec2{0, 0.02f}, 0.34f, 0.15f);
  // Shifting the point by (0.02, 0.03) moves the shadow down and right, away from the light. The
  // star painted next covers all but a sliver of it.
  c.FillFlat([&](Vec2 p) { return Polygon(p - Vec2{0.02f, 0.03f}, star) - 0.015f; }, WithAlpha(dark, 0.5f));
  c.Fill([&](Vec2 p) { return Polygon(p, star) - 0.015f; },
         [&](Vec2 p) { return Mix(light, mid, Clamp((p.y - disc.y + 0.34f) / 0.68f, 0, 1) * 0.6f); });
  c.Paint([&](Vec2 p) {
    // The glint is centred about 0.495 from the disc's centre, almost on the inner circle at 0.5,
    // so it lies across both rim and face.
    const Vec2 q = Rot(p - (disc + Vec2{-0.34f, -0.36f}), -kPi / 4);
    const float d = Len(Vec2{q.x / 1.8f, q.y}) - 0.05f;
    return Color{1, 1, 1, 0.75f * Canvas::Soft(d, 0.08f)};
  });
  return c.ToTexture();
}

}  // namespace zellory::art::paint
