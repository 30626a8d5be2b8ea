/*
 * Turns label strings into textures in two steps: SDL_ttf draws a surface, then the renderer
 * uploads it. Get looks a label up by key, renders it on a miss and uploads a waiting surface;
 * Prepare runs the same path ahead of drawing. Without a renderer the upload waits, so a cache can
 * fill early and pass its fonts and entries on through Adopt. EndFrame advances the frame count
 * that Get stamps on entries and sweeps out stale ones.
 */
#include "platform/sdl/sdl_text.h"

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_font_file.h"

namespace zel {

namespace {

constexpr uint64_t kKeepTextFrames = 300;  // about five seconds at 60 Hz
constexpr int kMinPx = 4, kMaxPx = 400;

// Debian's fonts-dejavu-core first; a few other common places after it.
const char* const kRegularPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "fonts/DejaVuSans.ttf",
};
const char* const kBoldPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
    "fonts/DejaVuSans-Bold.ttf",
};

template <size_t N>
TTF_Font* OpenFirst(const char* const (&paths)[N], int px) {
  // The 1 hands the stream to SDL_ttf, which closes it with the font, or at once if the font
  // cannot be opened, so the loop can simply try the next path.
  for (const char* p : paths)
    if (SDL_RWops* file = OpenFontFile(p))
      if (TTF_Font* f = TTF_OpenFontRW(file, 1, px)) return f;
  return nullptr;
}

// The zero byte keeps text and size apart: without it "Lv 1" at 20 px and "Lv " at 120 px would
// both begin "Lv 120".
std::string TextKey(const std::string& text, int px, bool bold, TextAlign align) {
  std::string k = text;
  k += '\0';
  k += std::to_string(px);
  k += bold ? 'b' : 'r';
  k += static_cast<char>('0' + static_cast<int>(align));
  return k;
}

}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlTextCache::~SdlTextCache() {
  for (auto& [k, e] : entries_) {
    if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
    if (e.surface) SDL_FreeSurface(e.surface);
  }
  if (regular_.font) TTF_CloseFont(regular_.font);
  if (bold_.font) TTF_CloseFont(bold_.font);
  if (ttfReady_) TTF_Quit();
}

// Swapping leaves each font, texture and surface with one owner: what this cache held goes to
// `earlier`, whose destructor frees it.
void SdlTextCache::Adopt(SdlTextCache& earlier) {
  std::swap(ttfReady_, earlier.ttfReady_);
  std::swap(regular_, earlier.regular_);
  std::swap(bold_, earlier.bold_);
  entries_.swap(earlier.entries_);
}

TTF_Font* SdlTextCache::FontAt(bool bold, int px) {
  Face& face = bold ? bold_ : regular_;
  if (!face.font) {
    if (face.tried) return nullptr;
    // Set before anything can fail, so a missing font is looked for and reported once per face,
    // not for each label.
    face.tried = true;
    if (!ttfReady_) {
      if (TTF_Init() != 0) {
        std::fprintf(stderr, "zellory: text is off: %s\n", TTF_GetError());
        return nullptr;
      }
      ttfReady_ = true;
    }
    face.font = bold ? OpenFirst(kBoldPaths, px) : OpenFirst(kRegularPaths, px);
    if (!face.font && bold) face.font = OpenFirst(kRegularPaths, px);  // plain beats nothing
    if (!face.font) {
      std::fprintf(stderr, "zellory: DejaVu Sans not found (install fonts-dejavu-core); text is off\n");
      return nullptr;
    }
    face.px = px;
    return face.font;
  }
  if (face.px != px) {
    if (TTF_SetFontSize(face.font, px) != 0) return nullptr;
    face.px = px;
  }
  return face.font;
}

void SdlTextCache::Prepare(const DrawList& list) {
  for (const DrawItem& d : list.items) {
    const int px = static_cast<int>(std::lround(d.fontPx));  // as the painter asks for it
    if (d.kind == DrawItem::Kind::Text && d.color.a > 0 && px > 0) Get(d.text, px, d.bold, d.align);
  }
}

SDL_Surface* SdlTextCache::Render(const std::string& text, int px, bool bold, TextAlign align) {
  TTF_Font* font = FontAt(bold, px);
  if (!font) return nullptr;
  const SDL_Color white{255, 255, 255, 255};
  if (text.find('\n') == std::string::npos) return TTF_RenderUTF8_Blended(font, text.c_str(), white);
  TTF_SetFontWrappedAlign(font, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_CENTER);
  return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);  // 0: break at newlines only
}

bool SdlTextCache::MakeTexture(Entry& entry) {
  if (!entry.surface || !renderer_) return false;
  entry.tex.texture = SDL_CreateTextureFromSurface(renderer_, entry.surface);
  // Freed even when the upload failed: the entry then has neither surface nor texture, and Get
  // returns null for it until it is swept out.
  SDL_FreeSurface(entry.surface);
  entry.surface = nullptr;
  if (!entry.tex.texture) return false;
  SDL_SetTextureBlendMode(entry.tex.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(entry.tex.texture, SDL_ScaleModeLinear);
  return true;
}

const TextTexture* SdlTextCache::Get(const std::string& text, int px, bool bold, TextAlign align) {
  if (text.empty()) return nullptr;
  px = px < kMinPx ? kMinPx : (px > kMaxPx ? kMaxPx : px);
  const bool multiline = text.find('\n') != std::string::npos;
  // Alignment matters only between several lines, so single-line labels share one entry whatever
  // they ask for.
  const std::string key = TextKey(text, px, bold, multiline ? align : TextAlign::Left);
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Entry entry;
    entry.surface = Render(text, px, bold, align);
    if (entry.surface) {
      entry.tex.w = entry.surface->w;
      entry.tex.h = entry.surface->h;
    }
    // A failed label is remembered too, so it is not retried every frame.
    it = entries_.emplace(key, entry).first;
  }
  Entry& entry = it->second;
  entry.lastUsed = frame_;
  MakeTexture(entry);
  // The pointer survives the adding of other labels, since unordered_map does not move its
  // elements, but not the EndFrame that drops this entry.
  return entry.tex.texture ? &entry.tex : nullptr;
}

void SdlTextCache::EndFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With a sweep every 60 frames, a label goes 301 to 360 frames after its last use: one stamped
    // 0 survives the sweep at 300 and goes at 360.
    if (frame_ - it->second.lastUsed > kKeepTextFrames) {
      if (it->second.tex.texture) SDL_DestroyTexture(it->second.tex.texture);
      if (it->second.surface) SDL_FreeSurface(it->second.surface);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace zel
