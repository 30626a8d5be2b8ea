// The engine: owns the current scene and every service, and runs one frame at a time in a fixed
// order (a scene load left over from the last load, pending Starts, pointer and key events, Update,
// timed calls, HTTP, routines, physics, animation, destroys, scene loads, settings write, drawing).
// The platform calls Frame(); nothing blocks. Scene loads happen only between frames, never inside
// another load or teardown.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app_services.h"
#include "engine/draw_list.h"
#include "engine/http.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/scene.h"

namespace zel {

class CanvasLayout;
class InputField;

struct EngineOptions {
  uint64_t seed = 1;
  AppConfig config;
  std::unique_ptr<PrefsStorage> storage;  // default: memory only
  std::unique_ptr<HttpClient> http;       // default: libcurl
  bool buildDrawList = true;              // headless tools may skip drawing
  // Requests made while the first frame is built leave at the second one, so the HTTP stack
  // loads after the first picture is on screen (the window asks for it; tests need not).
  bool httpAfterFirstFrame = false;
};

class Engine {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  Engine(Platform& platform, EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that is running now (the most recently constructed one still alive).
  static Engine* Current();

  Platform& platform() { return platform_; }
  Log& log() { return log_; }
  RandomGenerator& random() { return random_; }
  Prefs& prefs() { return *prefs_; }
  HttpClient& http() { return *http_; }
  InputState& input() { return input_; }
  const AppConfig& config() const { return config_; }
  AppConfig& mutableConfig() { return config_; }

  // Scenes by index. LoadScene takes effect at the end of the current frame (at once when no
  // frame is running); the new scene is built, loaded, and its first frame follows. Asked for
  // during a load or a teardown (a creation step, Start, OnDisable, OnDestroy) it waits for the
  // next frame boundary and says so in the log; asked for while the engine ends it is refused.
  void RegisterScene(int index, SceneBuilder builder);
  void LoadScene(int index);
  Scene* scene() { return scene_.get(); }
  int sceneIndex() const { return sceneIndex_; }
  int sceneLoads() const { return sceneLoads_; }

  void Frame();
  bool inFrame() const { return inFrame_; }
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Runs OnApplicationQuit and writes the settings; call once before tearing down.
  void Shutdown();

  double time() const { return time_; }
  float deltaTime() const { return deltaTime_; }
  uint64_t frameCount() const { return frameCount_; }

  // Events from tools and tests, delivered at the next frame as if they came from the platform.
  void QueueEvent(InputEvent e) { injected_.push_back(std::move(e)); }
  // Tools (replay recording) watch every frame: its time step and the events handled in it, from
  // the platform and injected alike, in the order they are handled.
  using FrameObserver = std::function<void(uint64_t frame, float delta, const std::vector<InputEvent>& events)>;
  void SetFrameObserver(FrameObserver observer) { frameObserver_ = std::move(observer); }
  const DrawList& drawList() const { return drawList_; }
  void SetBuildDrawList(bool on) { buildDrawList_ = on; }
  bool focused() const { return focused_; }

  // What the game asked of the machine, for tests and tools.
  void RecordSound(const std::string& name) { sounds_.push_back(name); }
  std::vector<std::string> TakeSounds();
  void RecordVibration() { ++vibrations_; }
  int vibrations() const { return vibrations_; }
  std::vector<std::string>& openedLinks() { return openedLinks_; }
  std::vector<BridgeCall>& bridgeCalls() { return bridgeCalls_; }
  int NextBridgeObjectId() { return ++bridgeObjects_; }
  // A short line of text shown over everything for a few seconds (the desktop's share notice).
  void ShowNotice(std::string text, float seconds);
  std::string notice() const { return time_ < noticeUntil_ ? notice_ : std::string(); }

 private:
  void HandleEvents();
  void HandlePointerDown(Vec2 px);
  void HandlePointerUp(Vec2 px);
  void HandleText(const std::string& text);
  void HandleBackspace();
  InputField* TypingField() const;
  void SendFocus(bool focus);
  void DoLoad(int index);
  void RunLoad(int& pending);  // loads the scene pending there, if any
  void BuildDrawList();
  void AppendNotice(Vec2 screen);
  GameObject* HitWorld(Vec3 world) const;
  GameObject* HitUI(Vec2 px) const;

  Platform& platform_;
  Log log_;
  RandomGenerator random_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<HttpClient> http_;
  AppConfig config_;
  InputState input_;
  std::map<int, SceneBuilder> builders_;
  std::unique_ptr<Scene> scene_;
  int sceneIndex_ = -1, pendingLoad_ = -1, deferredLoad_ = -1, sceneLoads_ = 0;
  double time_ = 0;
  float deltaTime_ = 0;
  uint64_t frameCount_ = 0;
  bool inFrame_ = false, quitRequested_ = false, buildDrawList_ = true, focused_ = true;
  bool shutDown_ = false;
  bool holdingHttp_ = false;
  bool paintAhead_ = false;  // the next draw list is a new scene's first: paint its sprites together
  bool loading_ = false;       // a scene is being torn down, built or loaded
  bool endingEngine_ = false;  // the destructor runs
  std::vector<InputEvent> events_, injected_;
  FrameObserver frameObserver_;
  ObjRef worldPress_, uiPress_, focusedField_;
  DrawList drawList_;
  std::unique_ptr<CanvasLayout> canvasLayout_;  // kept between frames: it remembers its plan
  std::vector<std::string> sounds_;
  int vibrations_ = 0;
  std::vector<std::string> openedLinks_;
  std::vector<BridgeCall> bridgeCalls_;
  int bridgeObjects_ = 0;
  std::string notice_;
  double noticeUntil_ = 0;
};

namespace Time {
float time();
float deltaTime();
int frameCount();
}  // namespace Time

namespace SceneManager {
void LoadScene(int index);
int activeSceneIndex();
}  // namespace SceneManager

// Object services of the running scene, as behaviours use them.
GameObject* Instantiate(const GameObject* original, GameObject* parent);
GameObject* Instantiate(const GameObject* original, Vec3 position);
void Destroy(GameObject* object, float delay = 0);
GameObject* FindObject(std::string_view name);
template <class T>
std::vector<T*> FindObjectsOfType() {
  Engine* e = Engine::Current();
  return e && e->scene() ? e->scene()->FindObjectsOfType<T>() : std::vector<T*>{};
}
template <class T>
T* FindObjectOfType() {
  Engine* e = Engine::Current();
  return e && e->scene() ? e->scene()->FindObjectOfType<T>() : nullptr;
}

}  // namespace zel
