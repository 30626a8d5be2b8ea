// zellory in a browser: the page's canvas through SDL, driven one frame per animation frame. The
// stored settings live in the browser's storage, HTTP goes through fetch, and the leaderboard is
// the database that serves the page (same origin, so no cross-origin requests are needed).
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/config.h"
#include "app/scenes.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/web/web_http.h"
#include "platform/web/web_services.h"
#include "board/calculation.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "tools/pointer_geometry.h"
#include "tools/state_dump.h"
#include "tools/state_feed.h"

namespace {

constexpr const char* kDataDir = "/zellory-data";

// The file store in the folder the browser's storage is mounted at; every write is then copied
// to that storage, so a reload (or a closed tab) keeps what the last frame stored.
class BrowserPrefsStorage : public zel::PrefsStorage {
 public:
  BrowserPrefsStorage() : file_(zel::MakeFilePrefsStorage(kDataDir)) {}
  std::optional<std::string> Load() override { return file_->Load(); }
  bool Save(const std::string& text, std::string* error) override {
    const bool ok = file_->Save(text, error);
    if (ok) zel::web::SyncStorage();
    return ok;
  }
  std::string MoveAside() override {
    std::string kept = file_->MoveAside();
    zel::web::SyncStorage();
    return kept;
  }

 private:
  std::unique_ptr<zel::PrefsStorage> file_;
};

// clang-format off
EM_JS(char*, js_page_origin, (), {
  return stringToNewUTF8(window.location.origin);
});
EM_JS(void, ReportStartFailure, (const char* why), {
  if (Module.onGameError) Module.onGameError(UTF8ToString(why));
});
EM_JS(int, js_canvas_width, (), { return window.innerWidth || 450; });
EM_JS(int, js_canvas_height, (), { return window.innerHeight || 800; });
// clang-format on

std::string PageOrigin() {
  char* s = js_page_origin();
  std::string origin = s ? s : "";
  free(s);
  return origin;
}

struct Game {
  std::unique_ptr<zel::SdlPlatform> window;
  std::unique_ptr<zel::Engine> engine;
  uint64_t frames = 0;
#ifdef ZELLORY_WEB_TEST_HOOK
  zellory::tools::StateFeed feed;
#endif
};
Game* game = nullptr;

void Step(void*) {
  zel::Engine& engine = *game->engine;
  if (engine.quitRequested()) {
    // A page cannot close itself; the game stops drawing and its settings are written.
    engine.Shutdown();
    emscripten_cancel_main_loop();
    return;
  }
  engine.Frame();
  if (++game->frames == 1) zel::web::MarkReady();
#ifdef ZELLORY_WEB_TEST_HOOK
  game->feed.Collect(*game->engine);
#endif
}

void StartGame() {
  std::string why;
  zel::SdlOptions options;
  options.width = js_canvas_width();
  options.height = js_canvas_height();
  game = new Game;
  game->window = zel::SdlPlatform::Create(options, &why);
  if (!game->window) {
    ReportStartFailure(why.c_str());
    return;
  }
  zel::EngineOptions eo;
  eo.seed = (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
  eo.config = zellory::DefaultAppConfig();
  const std::string origin = PageOrigin();
  if (origin.rfind("http", 0) == 0) eo.config.databaseUrl = origin;
  eo.storage = std::make_unique<BrowserPrefsStorage>();
  eo.http = zel::web::MakeFetchHttpClient();
  game->engine = std::make_unique<zel::Engine>(*game->window, std::move(eo));
  zellory::RegisterScenes(*game->engine);
  game->engine->LoadScene(0);
  emscripten_set_main_loop_arg(Step, nullptr, 0, 0);
}

}  // namespace

#ifdef ZELLORY_WEB_TEST_HOOK
// Test builds only: the state as the scenario dump shows it, read-only.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zellory_test_state() {
  static std::string line;
  if (!game || !game->engine) return "null";
  line = zellory::tools::DumpLine(zellory::tools::DumpState(*game->engine, game->feed));
  return line.c_str();
}

// Test builds only: window pixels, as {"x":..,"y":..}, of "slot:K" (slot K's centre), of
// "board:X,Y" (a board position) or of the active object with that name; "null" when absent.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zellory_test_point(const char* what) {
  static std::string line;
  line = "null";
  if (!game || !game->engine || !game->engine->scene()) return line.c_str();
  zel::Engine& engine = *game->engine;
  const std::string w = what ? what : "";
  std::optional<zel::Vec2> p;
  int k = 0;
  float x = 0, y = 0;
  if (std::sscanf(w.c_str(), "slot:%d", &k) == 1 && k >= 1 && k <= 3) {
    if (zel::GameObject* o = engine.scene()->FindWithTag(zellory::Calculation::kSlotTags[k - 1]))
      p = zellory::tools::WindowPointOfWorld(engine, o->transform().position());
  } else if (std::sscanf(w.c_str(), "board:%f,%f", &x, &y) == 2) {
    p = zellory::tools::WindowPointOfWorld(engine, zellory::tools::BoardToWorld(x, y));
  } else if (zel::GameObject* o = engine.scene()->Find(w)) {
    p = zellory::tools::WindowPointOfInterface(engine, *o);
  }
  if (p) line = "{\"x\":" + std::to_string(p->x) + ",\"y\":" + std::to_string(p->y) + "}";
  return line.c_str();
}
#endif

int main() {
  zel::web::MountStorage(kDataDir, StartGame);
  return 0;
}
