#include "platform/sdl/sdl_text.h"

#include <cstdio>
#include <vector>

namespace zel {

namespace {

constexpr uint64_t kKeepFrames = 300;  // about five seconds at 60 Hz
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
  for (const char* p : paths)
    if (TTF_Font* f = TTF_OpenFont(p, px)) return f;
  return nullptr;
}

std::string Key(const std::string& text, int px, bool bold, TextAlign align) {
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
  for (auto& [k, e] : entries_) SDL_DestroyTexture(e.tex.texture);
  if (regular_.font) TTF_CloseFont(regular_.font);
  if (bold_.font) TTF_CloseFont(bold_.font);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* SdlTextCache::FontAt(bool bold, int px) {
  Face& face = bold ? bold_ : regular_;
  if (!face.font) {
    if (face.tried) return nullptr;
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

const TextTexture* SdlTextCache::Get(const std::string& text, int px, bool bold, TextAlign align) {
  if (text.empty()) return nullptr;
  px = px < kMinPx ? kMinPx : (px > kMaxPx ? kMaxPx : px);
  const bool multiline = text.find('\n') != std::string::npos;
  const std::string key = Key(text, px, bold, multiline ? align : TextAlign::Left);
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.tex.texture ? &it->second.tex : nullptr;
  }
  Entry entry;
  entry.lastUsed = frame_;
  if (TTF_Font* font = FontAt(bold, px)) {
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = nullptr;
    if (multiline) {
      TTF_SetFontWrappedAlign(font, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                    : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                : TTF_WRAPPED_ALIGN_CENTER);
      s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);  // 0: break at newlines only
    } else {
      s = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    }
    if (s) {
      entry.tex.texture = SDL_CreateTextureFromSurface(renderer_, s);
      entry.tex.w = s->w;
      entry.tex.h = s->h;
      SDL_FreeSurface(s);
      if (entry.tex.texture) {
        SDL_SetTextureBlendMode(entry.tex.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.tex.texture, SDL_ScaleModeLinear);
      }
    }
  }
  // A failed label is remembered too, so it is not retried every frame.
  auto [pos, inserted] = entries_.emplace(key, entry);
  (void)inserted;
  return pos->second.tex.texture ? &pos->second.tex : nullptr;
}

void SdlTextCache::EndFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.tex.texture) SDL_DestroyTexture(it->second.tex.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace zel
