// The floor the game's start-up and frame cost are compared with: an empty SDL window of the
// game's size drawing one line of SDL_ttf text on SDL's software renderer, every frame at most
// 60 times a second. It reports its first frame the way the game does when
// ZELLORY_REPORT_FIRST_FRAME is set. bench/startup.sh builds and runs it; it is not part of the game.
//   floor_window [FRAMES]   (default 1)
#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {
const auto kStart = std::chrono::steady_clock::now();
}

int main(int argc, char** argv) {
  const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as the game does without a GPU: no OpenGL
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "floor_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Zellory floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 450, 800,
                                        SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 32);
  if (!renderer || !font) {
    std::fprintf(stderr, "floor_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Surface* line = TTF_RenderUTF8_Blended(font, "Zellory", SDL_Color{255, 255, 255, 255});
  SDL_Texture* text = SDL_CreateTextureFromSurface(renderer, line);
  const SDL_Rect at{(450 - line->w) / 2, (800 - line->h) / 2, line->w, line->h};
  SDL_FreeSurface(line);
  const bool report = std::getenv("ZELLORY_REPORT_FIRST_FRAME") != nullptr;
  for (long f = 0; f < frames; ++f) {
    const Uint64 due = SDL_GetPerformanceCounter() + SDL_GetPerformanceFrequency() / 60;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
    }
    SDL_SetRenderDrawColor(renderer, 26, 26, 38, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, text, nullptr, &at);
    SDL_RenderPresent(renderer);
    if (f == 0 && report) {
      using namespace std::chrono;
      const double ms = duration<double, std::milli>(steady_clock::now() - kStart).count();
      const auto epochUs = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
      std::printf("first frame after %ld ms (epoch_us %lld)\n", static_cast<long>(ms + 0.5),
                  static_cast<long long>(epochUs));
      std::fflush(stdout);
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    if (f + 1 < frames && now < due)
      SDL_Delay(static_cast<Uint32>((due - now) * 1000 / SDL_GetPerformanceFrequency()));
  }
  SDL_DestroyTexture(text);
  TTF_CloseFont(font);
  TTF_Quit();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
