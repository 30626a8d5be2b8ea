// White glyph icons for buttons, each a signed distance built from strokes, discs and polygons
// in -1..1 shape space (128 px). Bold strokes so they stay legible when drawn small.
#include <functional>
#include <map>
#include <string>

#include "scene/art/painters.h"
#include "scene/art/raster.h"

namespace zellory::art::paint {

namespace {
using Shape = std::function<float(Vec2)>;
constexpr float kStroke = 0.075f;  // half width of line glyphs

// Evaluating a left-hand shape at the mirrored point draws its right-hand twin, so symmetric parts
// need only one set of coordinates.
Vec2 Mirror(Vec2 p) { return {-p.x, p.y}; }

float Speaker(Vec2 p, float dx) {
  const std::vector<Vec2> cone = {{-0.72f + dx, -0.22f}, {-0.42f + dx, -0.22f}, {-0.04f + dx, -0.56f},
                                  {-0.04f + dx, 0.56f},  {-0.42f + dx, 0.22f},  {-0.72f + dx, 0.22f}};
  // Taking 0.05 off an exact distance moves the outline out by 0.05 and rounds the convex corners.
  return Polygon(p, cone) - 0.05f;
}

// r is the reach along each axis, not the arm length: r = 0.5 puts the ends at (±0.5, ±0.5), about
// 0.71 from c. w is the stroke's half width.
float Cross(Vec2 p, Vec2 c, float r, float w) {
  return std::min(Segment(p, c + Vec2{-r, -r}, c + Vec2{r, r}), Segment(p, c + Vec2{-r, r}, c + Vec2{r, -r})) - w;
}

float Phone(Vec2 p) {
  // The absolute value turns the filled box into a band around its outline, 0.065 to each side:
  // 0.365 x 0.625 half size outside, 0.235 x 0.495 inside.
  const float frame = std::fabs(Box(p, {0, 0}, {0.3f, 0.56f}, 0.12f)) - 0.065f;
  const float button = Circle(p, {0, 0.38f}, 0.06f);
  return std::min(frame, button);
}

float Buzz(Vec2 p) {
  const std::vector<Vec2> z = {{-0.52f, -0.34f}, {-0.68f, -0.17f}, {-0.52f, 0}, {-0.68f, 0.17f}, {-0.52f, 0.34f}};
  // The zigzag's inner edge lies at x = -0.465 and the phone's outer edge at -0.365, so a gap of
  // 0.1 keeps the two apart.
  return std::min(Polyline(p, z), Polyline(Mirror(p), z)) - 0.055f;
}

float Gear(Vec2 p) {
  // Kept static because the distance is evaluated for a great many points, and the sines and
  // cosines are the same for each.
  static const std::vector<Vec2> turns = [] {
    std::vector<Vec2> t;
    // The angle is negative so that the point is turned back onto one tooth, rather than the tooth
    // out to the point.
    for (int i = 0; i < 8; ++i) t.push_back({std::cos(-i * kPi / 4), std::sin(-i * kPi / 4)});
    return t;
  }();
  float d = Circle(p, {0, 0}, 0.56f);
  for (const Vec2& r : turns) {
    // For i = 1 the point (0.5, 0.5) lands on about (0.71, 0), the axis on which the tooth is
    // defined.
    const Vec2 q{r.x * p.x - r.y * p.y, r.y * p.x + r.x * p.y};
    // The tooth runs from 0.49 to 0.83 along x, so its root overlaps the 0.56 disc and leaves no
    // seam.
    d = std::min(d, Box(q, {0.66f, 0}, {0.17f, 0.14f}, 0.05f));
  }
  return Subtract(d, Circle(p, {0, 0}, 0.24f));
}

// An arc stroke ending in an arrowhead.
struct ArrowArc {
  Vec2 c;
  float r, a0, sweep;
  std::vector<Vec2> head;
  // The head is worked out once here, since operator() runs for every sampled point. It gets the
  // same start and sweep as the arc, so a negative sweep also turns the arrow round.
  ArrowArc(Vec2 c_, float r_, float a0_, float sweep_, float size)
      : c(c_), r(r_), a0(a0_), sweep(sweep_), head(ArcArrowHead(c_, r_, a0_, sweep_, size)) {}
  float operator()(Vec2 p) const { return std::min(Arc(p, c, r, a0, sweep) - kStroke, Polygon(p, head) - 0.02f); }
};

float StarGlyph(Vec2 p) {
  // With the 0.07 rounding the top tip reaches y = -0.86 and the lower tips about 0.80; the 0.05
  // shift down is what brings these nearly level.
  static const std::vector<Vec2> star = StarPoints({0, 0.05f}, 0.84f, 0.4f);
  return Polygon(p, star) - 0.07f;
}

float BombGlyph(Vec2 p) {
  const Vec2 body{-0.08f, 0.14f};
  float d = Circle(p, body, 0.62f);
  // The cap sits 0.6 from the body's centre on the up-right diagonal, just inside the 0.62 radius,
  // so it straddles the rim.
  const Vec2 capC = body + Vec2{0.70710678f, -0.70710678f} * 0.6f;
  // Turning by 45 degrees maps that diagonal to the box's x axis, so 0.18 is the half length
  // outwards and 0.12 the half width across.
  d = std::min(d, Box(Rot(p - capC, kPi / 4), {0, 0}, {0.18f, 0.12f}, 0.03f));
  d = std::min(d, Polyline(p, {{0.42f, -0.5f}, {0.55f, -0.68f}, {0.7f, -0.78f}}) - 0.05f);
  static const std::vector<Vec2> spark = StarPoints({0.76f, -0.84f}, 0.2f, 0.06f, 4);
  d = std::min(d, Polygon(p, spark));
  // A hollow highlight keeps the glyph from being a plain blob.
  const Vec2 q = Rot(p - (body + Vec2{-0.26f, -0.26f}), kPi / 4);
  // Dividing q.x by 1.6 stretches the circle to half axes of 0.144 and 0.09. The value is no
  // longer an exact distance, but it never grows faster than one, which is what Canvas::Fill needs
  // to skip blocks.
  return Subtract(d, Len(Vec2{q.x / 1.6f, q.y}) - 0.09f);
}

float Trophy(Vec2 p) {
  const float rim = Box(p, {0, -0.62f}, {0.5f, 0.08f}, 0.03f);
  // The second term is negative only below y = -0.57, so the upper part of the disc is cut off.
  // The rim spans -0.70 to -0.54 and covers the cut.
  const float bowl = Intersect(Circle(p, {0, -0.55f}, 0.5f), -(p.y + 0.57f));
  // Angles grow clockwise on screen, so the arc starts at the bottom, passes the left side and
  // ends just beyond the top. The mirrored copy makes the right handle.
  const float handles = std::min(Arc(p, {-0.5f, -0.36f}, 0.2f, kPi / 2, kPi * 1.2f),
                                 Arc(Mirror(p), {-0.5f, -0.36f}, 0.2f, kPi / 2, kPi * 1.2f)) - 0.06f;
  const float stem = Box(p, {0, 0.2f}, {0.08f, 0.22f}, 0.02f);
  const float plinth = Box(p, {0, 0.47f}, {0.24f, 0.07f}, 0.03f);
  const float base = Box(p, {0, 0.66f}, {0.4f, 0.1f}, 0.04f);
  float d = std::min({rim, bowl, handles, stem, plinth, base});
  static const std::vector<Vec2> star = StarPoints({0, -0.3f}, 0.17f, 0.075f);
  return Subtract(d, Polygon(p, star));
}

float Lock(Vec2 p) {
  const float body = Box(p, {0, 0.28f}, {0.55f, 0.42f}, 0.12f);
  const float keyhole = std::min(Circle(p, {0, 0.2f}, 0.12f), Box(p, {0, 0.38f}, {0.055f, 0.16f}, 0.03f));
  // The arc from pi over pi is the upper half circle. With their round caps the legs reach y =
  // 0.04, well inside the body, whose top is at -0.14, so the caps don't show.
  const float shackle = std::min({Arc(p, {0, -0.28f}, 0.33f, kPi, kPi), Segment(p, {-0.33f, -0.28f}, {-0.33f, -0.05f}),
                                  Segment(p, {0.33f, -0.28f}, {0.33f, -0.05f})}) - 0.09f;
  // The keyhole is cut from the body before the shackle joins, so it can't bite into the shackle.
  return std::min(Subtract(body, keyhole), shackle);
}

const std::map<std::string, Shape>& Glyphs() {
  // Built on the first call and kept for the whole run. A glyph added here also needs its name in
  // IconNameList, which is kept by hand.
  static const std::map<std::string, Shape> glyphs = {
      {"sound",
       [](Vec2 p) {
         // Each sweep is twice its start angle, which centres the waves on the x axis: 45 degrees
         // to each side for the inner one, about 56 for the outer.
         const float waves = std::min(Arc(p, {-0.04f, 0}, 0.3f, -kPi / 4, kPi / 2), Arc(p, {-0.04f, 0}, 0.58f, -kPi / 3.2f, kPi / 1.6f));
         return std::min(Speaker(p, 0.08f), waves - 0.07f);
       }},
      {"sound_off", [](Vec2 p) { return std::min(Speaker(p, -0.02f), Cross(p, {0.48f, 0}, 0.22f, 0.075f)); }},
      {"vibrate", [](Vec2 p) { return std::min(Phone(p), Buzz(p)); }},
      {"vibrate_off",
       [](Vec2 p) {
         const float slash = Segment(p, {-0.72f, -0.72f}, {0.72f, 0.72f});
         // A band of half width 0.16 is cleared first and the slash of 0.075 drawn in it, leaving
         // a gap of 0.085 on both sides so the slash stays readable in a single colour.
         return std::min(Subtract(std::min(Phone(p), Buzz(p)), slash - 0.16f), slash - 0.075f);
       }},
      {"settings", Gear},
      {"back",
       [](Vec2 p) {
         return std::min({Segment(p, {-0.58f, 0}, {0.62f, 0}), Segment(p, {-0.6f, 0}, {-0.14f, -0.46f}),
                          Segment(p, {-0.6f, 0}, {-0.14f, 0.46f})}) - 0.09f;
       }},
      {"play", [](Vec2 p) { return Polygon(p, {{-0.36f, -0.58f}, {0.62f, 0}, {-0.36f, 0.58f}}) - 0.08f; }},
      {"replay",
       [arrow = ArrowArc({0, 0}, 0.62f, -kPi * 0.35f, -kPi * 1.55f, 0.24f)](Vec2 p) {
         // The arc starts at -63 degrees and sweeps -279, counter-clockwise, to end at 18. The 81
         // degrees left open at the upper right give the head its room.
         const float a = arrow(p);
         const float tri = Polygon(p, {{-0.12f, -0.22f}, {0.24f, 0}, {-0.12f, 0.22f}}) - 0.03f;
         return std::min(a, tri);
       }},
      {"home",
       [](Vec2 p) {
         const float roof = Polyline(p, {{-0.74f, -0.02f}, {0, -0.7f}, {0.74f, -0.02f}}) - 0.09f;
         // The door reaches down to y = 0.76, past the wall's end at 0.70, so it opens through the
         // bottom and its lower rounded corners fall outside the wall.
         const float body = Subtract(Box(p, {0, 0.32f}, {0.46f, 0.38f}, 0.06f), Box(p, {0, 0.5f}, {0.13f, 0.26f}, 0.06f));
         return std::min(roof, body);
       }},
      {"share",
       [](Vec2 p) {
         const Vec2 a{0.44f, -0.52f}, b{-0.44f, 0}, c{0.44f, 0.52f};
         const float dots = std::min({Circle(p, a, 0.19f), Circle(p, b, 0.19f), Circle(p, c, 0.19f)});
         return std::min(dots, std::min(Segment(p, a, b), Segment(p, b, c)) - 0.06f);
       }},
      {"rotate",
       [a = ArrowArc({0, 0}, 0.62f, kPi * 1.08f, kPi * 0.72f, 0.22f),
        b = ArrowArc({0, 0}, 0.62f, kPi * 0.08f, kPi * 0.72f, 0.22f)](Vec2 p) {
         // The arcs start half a turn apart and sweep about 130 degrees each, leaving about 50
         // degrees before the next one for each head.
         return std::min({a(p), b(p), Box(p, {0, 0}, {0.2f, 0.2f}, 0.05f)});
       }},
      {"bomb", BombGlyph},
      {"star", StarGlyph},
      {"trophy", Trophy},
      {"list",
       [](Vec2 p) {
         // Larger than any distance on the canvas, so the first min replaces it.
         float d = 1e9f;
         for (float y : {-0.46f, 0.0f, 0.46f}) {
           d = std::min(d, Circle(p, {-0.6f, y}, 0.11f));
           d = std::min(d, Segment(p, {-0.28f, y}, {0.68f, y}) - 0.08f);
         }
         return d;
       }},
      {"left", [](Vec2 p) { return Polyline(p, {{0.22f, -0.56f}, {-0.34f, 0}, {0.22f, 0.56f}}) - 0.12f; }},
      {"right", [](Vec2 p) { return Polyline(p, {{-0.22f, -0.56f}, {0.34f, 0}, {-0.22f, 0.56f}}) - 0.12f; }},
      {"down", [](Vec2 p) { return Polyline(p, {{-0.56f, -0.22f}, {0, 0.34f}, {0.56f, -0.22f}}) - 0.12f; }},
      {"turn", ArrowArc({0, 0.04f}, 0.58f, -kPi * 0.9f, kPi * 1.45f, 0.26f)},
      {"close", [](Vec2 p) { return Cross(p, {0, 0}, 0.5f, 0.1f); }},
      {"lock", Lock},
  };
  return glyphs;
}
}  // namespace

const char* const* IconNameList() {
  // Must hold the same names as the map in Glyphs, as Icon returns null for one that is missing
  // there. The closing nullptr is the only end mark callers get.
  static const char* const names[] = {"sound", "sound_off", "vibrate", "vibrate_off", "settings", "back", "play",
                                      "replay", "home", "share", "rotate", "bomb", "star", "trophy", "list",
                                      "left", "right", "down", "turn", "close", "lock", nullptr};
  return names;
}

std::shared_ptr<zel::Texture> Icon(const std::string& name) {
  const auto& glyphs = Glyphs();
  const auto it = glyphs.find(name);
  if (it == glyphs.end()) return nullptr;
  // 128 pixels at 64 per unit make the canvas exactly -1..1.
  Canvas c(128, 128, 64);
  c.FillFlat(it->second, Color{1, 1, 1, 1});
  return c.ToTexture();
}

}  // namespace zellory::art::paint
