#include "app/run.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <random>
#include <sys/stat.h>

#include "app/config.h"
#include "app/scenes.h"
#include "engine/prefs.h"
#include "platform/headless/headless_platform.h"
#include "scene/art/app_icon.h"
#include "shell/scene_loader.h"
#include "shell/settings_reset_notice.h"
#include "tools/program_tools.h"
#include "tools/replay_player.h"
#include "tools/scenario_runner.h"
#ifdef ZELLORY_HAS_SDL
#include "platform/sdl/sdl_platform.h"
#endif

namespace zellory {

namespace {

const auto kProcessStart = std::chrono::steady_clock::now();  // as early as static start-up allows

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v && std::string(v) != "0";
}

// The line the start-up benchmark reads; the epoch time lets it measure from before exec.
void ReportFirstFrame(std::ostream& out) {
  using namespace std::chrono;
  const double ms = duration<double, std::milli>(steady_clock::now() - kProcessStart).count();
  const auto epochUs = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  out << "first frame after " << static_cast<long>(ms + 0.5) << " ms (epoch_us " << epochUs << ")" << std::endl;
}

// The engine and the tools of one run, on the platform they draw to.
struct Session {
  std::unique_ptr<zel::Engine> engine;
  std::unique_ptr<tools::ProgramTools> extra;
};

// Builds the engine and the tools, and loads the first scene; false (the reason in why) when the
// tools cannot start as asked.
bool StartSession(Session& session, zel::Platform& platform, bool windowed, const CommandLine& command,
                  zel::AppConfig config, const std::string& dataDir, uint64_t seed, std::ostream& out,
                  std::ostream& err, std::string* why) {
  const bool autoplay = command.autoplay.has_value();
  zel::EngineOptions options;
  options.seed = seed;
  options.config = std::move(config);
  options.storage = autoplay && command.dataDir.empty() ? zel::MakeMemoryPrefsStorage() : zel::MakeFilePrefsStorage(dataDir);
  options.buildDrawList = windowed;  // headless, nobody looks at the picture
  options.httpAfterFirstFrame = windowed;
  session.engine = std::make_unique<zel::Engine>(platform, std::move(options));
  zel::Engine& engine = *session.engine;
  engine.log().SetEcho(EnvSet("ZELLORY_LOG"));
  if (const auto& aside = engine.prefs().setAside()) err << "zellory: " << SettingsResetMessage(*aside) << std::endl;
  if (engine.prefs().heldByAnotherCopy())
    err << "zellory: another copy of the game is running with the settings in " << dataDir
        << "; this copy's changes will not be saved" << std::endl;
  RegisterScenes(engine);
  tools::ToolRequest request;
  request.autoplayGames = command.autoplay.value_or(0);
  request.hasty = command.hasty;
  request.bombs = command.bombs;
  request.recordPath = command.record;
  request.seed = seed;
  request.watchable = windowed;
  request.falling = command.falling;
  session.extra = tools::ProgramTools::Start(engine, request, out, err, why);
  if (!session.extra && !command.record.empty()) {
    err << "zellory: " << *why << std::endl;
    return false;
  }
  engine.LoadScene(command.falling ? SceneLoader::kFallingScene : SceneLoader::kGameScene);
  return true;
}

}  // namespace

AppLoop::AppLoop(zel::Engine& engine, uint64_t maxFrames) : engine_(engine), maxFrames_(maxFrames) {}

bool AppLoop::RunOneFrame() {
  if (engine_.quitRequested() || (maxFrames_ != 0 && frames_ >= maxFrames_)) return false;
  engine_.Frame();
  ++frames_;
  if (frames_ == 1 && afterFirstFrame) afterFirstFrame();
  if (engine_.quitRequested()) return false;
  return maxFrames_ == 0 || frames_ < maxFrames_;
}

int RunProgram(const CommandLine& command, std::ostream& out, std::ostream& err) {
  const std::string dataDir = command.dataDir.empty() ? zel::DefaultDataDir() : command.dataDir;
  zel::AppConfig config = DefaultAppConfig();
  std::string why;
  // A named config file must load; without one, the data folder's own is read when it is there.
  const std::string localConfig = dataDir + "/zellory.json";
  const std::string configPath =
      !command.configPath.empty() ? command.configPath : FileExists(localConfig) ? localConfig : std::string();
  if (!configPath.empty() && !LoadConfigFile(configPath, config, &why)) {
    err << "zellory: config file " << why << std::endl;
    return kUsageError;
  }
  if (command.offline) config.forceOffline = true;
  if (command.showVersion) {
    out << "zellory " << config.version << std::endl;
    return 0;
  }
  // Scripts and replays run headless on their own engine; settings stay in memory unless a
  // folder is named, so they never touch the player's records.
  if (!command.script.empty()) {
    tools::ScenarioOptions so;
    so.seed = command.seed.value_or(1);
    so.dataDir = command.dataDir;
    so.config = config;
    so.recordPath = command.record;
    return tools::RunScenarioFile(command.script, so, out, err);
  }
  if (!command.replay.empty()) {
    tools::ReplayOptions ro;
    ro.config = config;
    ro.registerScenes = RegisterScenes;
    return tools::PlayReplayFile(command.replay, ro, out, err);
  }
  // Autoplay's games are not a player's: no leaderboard writes, no stored records unless asked.
  const bool autoplay = command.autoplay.has_value();
  if (autoplay) config.forceOffline = true;

  const uint64_t seed =
      command.seed ? *command.seed : (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
  // The platform outlives the engine that uses it.
  zel::HeadlessPlatform headless;
#ifdef ZELLORY_HAS_SDL
  std::unique_ptr<zel::SdlPlatform> window;
  if (!command.headless) {
    zel::SdlOptions windowOptions;
    if (command.windowWidth > 0) {
      windowOptions.width = command.windowWidth;
      windowOptions.height = command.windowHeight;
      windowOptions.exactSize = true;
    }
    // Before the game starts threads of its own: SDL starts here and the display connects
    // while the game is built; the window opens at the first frame's present.
    window = zel::SdlPlatform::Begin(windowOptions, &why);
    if (!window) out << "No display found; running headless." << std::endl;
  }
#else
  if (!command.headless) out << "No display found; running headless." << std::endl;
#endif
  Session session;
  auto start = [&](zel::Platform& platform, bool windowed) {
    return StartSession(session, platform, windowed, command, config, dataDir, seed, out, err, &why);
  };
#ifdef ZELLORY_HAS_SDL
  if (window) {
    window->SetIcon(*art::AppIcon(64));
    if (!start(*window, true)) return kUsageError;
  }
#endif
  if (!session.engine && !start(headless, false)) return kUsageError;
  bool windowed = !session.engine->platform().IsHeadless();

  // Steps the session until it quits or its budget is spent; false when the window did not open
  // at the first frame's present, so nothing was shown.
  auto runFrames = [&] {
    tools::ProgramTools* extra = session.extra.get();
    const uint64_t budget =
        command.frames ? static_cast<uint64_t>(*command.frames) : (windowed || autoplay ? 0 : kDefaultHeadlessFrames);
    AppLoop loop(*session.engine, budget);
    if (EnvSet("ZELLORY_REPORT_FIRST_FRAME")) loop.afterFirstFrame = [&out] { ReportFirstFrame(out); };
    while ((!extra || extra->BeforeFrame()) && loop.RunOneFrame()) {
#ifdef ZELLORY_HAS_SDL
      if (window && !window->open()) return false;
#endif
      if (extra) extra->AfterFrame();
#ifdef ZELLORY_HAS_SDL
      if (window) window->WaitForNextFrame();
#endif
    }
#ifdef ZELLORY_HAS_SDL
    if (window && !window->open() && loop.framesRun() > 0) return false;
#endif
    return true;
  };
  if (!runFrames()) {
#ifdef ZELLORY_HAS_SDL
    out << "No display found; running headless." << std::endl;
    err << "zellory: " << window->openError() << std::endl;
    session.extra.reset();  // the tools before the engine they watch
    session.engine.reset();
    window.reset();
#endif
    windowed = false;
    if (!start(headless, false)) return kUsageError;
    runFrames();
  }

  zel::Engine& engine = *session.engine;
  int code = session.extra ? session.extra->Finish() : 0;
  if (!command.screenshot.empty()) {
#ifdef ZELLORY_HAS_SDL
    if (window && !window->SaveScreenshot(engine.drawList(), command.screenshot, &why)) {
      err << "zellory: could not save the screenshot " << command.screenshot << ": " << why << std::endl;
      if (code == 0) code = 1;
    }
#endif
    if (!windowed) {
      err << "zellory: no window, so no screenshot was written to " << command.screenshot << std::endl;
      if (code == 0) code = 1;
    }
  }
  engine.Shutdown();
  return code;
}

}  // namespace zellory
