// Board pieces and flat backgrounds: the raised cell, the empty grid square, the board frame, the
// drop preview, the tintable panel and the screen background. Worked in pixel units (unit = 1 px).
#include "scene/art/painters.h"
#include "scene/art/raster.h"

#include <vector>

namespace zellory::art::paint {

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Vec2 kO{0, 0};
}  // namespace

void PaintCell(Canvas& c, Vec2 at, float size, Color base) {
  // Drawn at 96 units a cell and scaled by k, so the board's 96 px tile and the app icon's
  // small ones are one picture.
  const float k = size / 96;
  const Vec2 half{45 * k, 45 * k};
  const float R = 15 * k;
  const Vec2 faceHalf{36 * k, 36 * k};
  const float faceR = 9 * k;
  const Vec2 faceC{at.x, at.y - 1.5f * k};  // face sits a touch high: the lower bevel reads as the tile's side
  const Vec2 light = Norm({-0.55f, -1.0f});
  const Color top = Lighten(base, 0.50f), bottom = Darken(base, 0.38f), rim = Darken(base, 0.55f);
  const Color faceTop = Lighten(base, 0.24f), faceBottom = Darken(base, 0.06f);

  c.Fill([&](Vec2 p) { return Box(p, at, half, R); },
         [&](Vec2 p) {
           const Vec2 n = BoxNormal(p, at, half, R, 2.0f * k);
           const float s = Dot(n, light);
           Color bevel = s > 0 ? Mix(base, top, s) : Mix(base, bottom, -s);
           const float t = Clamp((p.y - at.y + 36 * k) / (72 * k), 0, 1);
           const Color face = Mix(faceTop, faceBottom, t);
           const float dFace = Box(p, faceC, faceHalf, faceR);
           Color col = Mix(bevel, face, Smooth(1.2f * k, -1.2f * k, dFace));
           // A dark hairline at the outer edge keeps neighbouring tiles apart.
           const float dOut = Box(p, at, half, R);
           col = Mix(col, rim, 0.55f * Smooth(-2.6f * k, -0.4f * k, dOut));
           return col;
         });
  // Gloss over the upper face, strongest at the top and gone by the middle.
  c.PaintBox({at.x - 45 * k, at.y - 40 * k}, {at.x + 45 * k, at.y + 4 * k}, [&](Vec2 p) {
    const float inFace = Canvas::Soft(Box(p, faceC, faceHalf, faceR) + 2.5f * k, 3.0f * k);
    return Color{1, 1, 1, 0.34f * inFace * Smooth(2 * k, -34 * k, p.y - at.y)};
  });
  // A small specular glint near the top-left corner of the face.
  c.PaintBox({at.x - 36 * k, at.y - 36 * k}, {at.x - 12 * k, at.y - 18 * k}, [&](Vec2 p) {
    const float d = Len(Vec2{(p.x - at.x + 24 * k) / 1.6f, p.y - at.y + 27 * k}) - 3.2f * k;
    return Color{1, 1, 1, 0.75f * Canvas::Soft(d, 2.0f * k)};
  });
}

std::shared_ptr<zel::Texture> Cell(Color base) {
  Canvas c(96, 96, 1);
  PaintCell(c, kO, 96, base);
  return c.ToTexture();
}

std::shared_ptr<zel::Texture> GridTile() {
  Canvas c(96, 96, 1);
  const Vec2 half{45, 45};
  const float R = 13;
  const Color base = Color::rgb(0x2A2C63);
  c.Fill([&](Vec2 p) { return Box(p, kO, half, R); },
         [&](Vec2 p) {
           // Inner shadow: pixels near the top edge of a copy shifted down are in its shade.
           const float shade = Smooth(-9, 1, Box(p, {0, 6}, half, R)) * Smooth(8, -40, p.y);
           Color col = Mix(base, Color::rgb(0x15163A), 0.85f * shade);
           // A faint lit lip along the bottom.
           const float lip = Smooth(-3.5f, -0.5f, Box(p, kO, half, R)) * Smooth(20, 44, p.y);
           return Mix(col, Color::rgb(0x4A4D96), 0.7f * lip);
         });
  return c.ToTexture();
}

std::shared_ptr<zel::Texture> BoardFrame() {
  return PaintInBands(512, 512, 1, [](Canvas& c) {
    const Vec2 half{254, 254}, inner{242, 242};
    const float R = 36, innerR = 24;
    const Color wellTop = Color::rgb(0x1E1B4E), wellShade = Color::rgb(0x120F33);
    c.Fill([&](Vec2 p) { return Box(p, kO, half, R); },
           [&](Vec2 p) {
             // Most of the frame is the flat floor of the well: skip the edge work there.
             if (std::max(std::fabs(p.x), std::fabs(p.y - 8)) < 200) return wellTop;
             const float dIn = Box(p, kO, inner, innerR);
             const float deep = Smooth(-14, 1, Box(p, {0, 8}, inner, innerR));
             const Color well = Mix(wellTop, wellShade, 0.9f * deep);
             if (dIn < -1.5f) return well;
             const float t = Clamp((p.y + 254) / 508, 0, 1);
             Color rim = Mix(Color::rgb(0x7A6CF0), Color::rgb(0x3A2F9A), t);
             // The rim's top edge catches the light.
             rim = Mix(rim, Color::rgb(0xB8B0FF), 0.6f * Smooth(-3, -0.5f, Box(p, {0, 3}, half, R)) * (1 - t));
             return Mix(rim, well, Smooth(1, -1, dIn));
           });
  });
}

std::shared_ptr<zel::Texture> Preview() {
  Canvas c(96, 96, 1);
  const Vec2 half{45, 45};
  const float R = 15;
  c.Paint([&](Vec2 p) {
    const float d = Box(p, kO, half, R);
    const float fill = c.Cov(d) * 0.38f;
    const float border = c.Cov(std::fabs(d + 2.75f) - 2.75f);
    return Color{1, 1, 1, std::max(fill, border)};
  });
  return c.ToTexture();
}

std::shared_ptr<zel::Texture> RoundedPanel() {
  Canvas c(128, 128, 1);
  c.FillFlat([](Vec2 p) { return Box(p, kO, {63, 63}, 30); }, kWhite);
  return c.ToTexture();
}

std::shared_ptr<zel::Texture> Background() {
  return PaintInBands(360, 640, 1, [](Canvas& c) {
    const Color top = Color::rgb(0x6B4FE0), mid = Color::rgb(0x3E2FA8), bottom = Color::rgb(0x1C1760);
    // The light from the upper left is a Gaussian, which separates into a row and a column factor.
    const Vec2 lightAt{-120, -300};
    const float k = 1 / (2 * 190.0f * 190.0f);
    std::vector<float> column(360);
    for (int x = 0; x < 360; ++x) {
      const float dx = x + 0.5f - 180 - lightAt.x;
      column[x] = std::exp(-dx * dx * k);
    }
    const Color haze = Color::rgb(0xA58CFF);
    float rowGlow = 0;
    Color rowColour;
    float rowY = 1e9f;
    c.Paint([&](Vec2 p) {
      if (p.y != rowY) {
        rowY = p.y;
        const float t = Clamp((p.y + 320) / 640, 0, 1);
        rowColour = t < 0.45f ? Mix(top, mid, t / 0.45f) : Mix(mid, bottom, (t - 0.45f) / 0.55f);
        const float dy = p.y - lightAt.y;
        rowGlow = 0.35f * std::exp(-dy * dy * k);
      }
      const int x = static_cast<int>(p.x + 180);
      return Mix(rowColour, haze, rowGlow * column[x]);
  });
  // Faint large bokeh discs give the flat gradient some depth.
  struct Disc {
    Vec2 c;
    float r, a;
  };
  const Disc discs[] = {{{130, -250}, 70, 0.07f}, {{-140, -40}, 46, 0.05f}, {{150, 120}, 90, 0.045f},
                        {{-110, 250}, 64, 0.05f}, {{40, -120}, 24, 0.06f},  {{-30, 300}, 30, 0.05f}};
  for (const Disc& d : discs) {
    const Vec2 reach{d.r + 6, d.r + 6};
    c.PaintBox(d.c - reach, d.c + reach, [&](Vec2 p) {
      const float dist = Circle(p, d.c, d.r);
      return Color{1, 1, 1, d.a * Canvas::Soft(dist, 10) * (0.6f + 0.4f * Smooth(d.r, -d.r, p.y - d.c.y))};
    });
  }
  }, /*dither=*/true);
}

}  // namespace zellory::art::paint
