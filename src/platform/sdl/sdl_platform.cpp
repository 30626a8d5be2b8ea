#include "platform/sdl/sdl_platform.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/web_services.h"
#else
#include "platform/sdl/sdl_png.h"
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

#include "engine/app_services.h"

namespace zel {

namespace {

constexpr double kFramePeriod = 1.0 / 60.0;
constexpr float kMaxDelta = 0.1f;

Key KeyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    default:
      return Key::None;
  }
}

// Held arrows and backspace repeat like typing; the back key and confirmations do not.
bool Repeats(Key k) { return k == Key::Left || k == Key::Right || k == Key::Down || k == Key::Up || k == Key::Backspace; }

InputEvent Event(InputEvent::Type type, Vec2 pos) {
  InputEvent e;
  e.type = type;
  e.pos = pos;
  return e;
}

// Whether the machine has a graphics device. Without one, OpenGL is Mesa's software rasteriser,
// which costs about 90 MB and 80 ms to load; SDL's own software renderer draws this game just as
// well for a fraction of that.
bool HasGraphicsDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
  struct stat st;
  for (const char* dev : {"/dev/dri/renderD128", "/dev/dri/card0", "/dev/dri/card1", "/dev/nvidia0", "/dev/nvidiactl"})
    if (stat(dev, &st) == 0) return true;
  return false;
#else
  return true;
#endif
}

}  // namespace

bool SdlPlatform::DisplayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
  // A chosen driver (e.g. offscreen, kmsdrm) is the user's call; otherwise X11 or Wayland.
  if (const char* d = std::getenv("SDL_VIDEODRIVER"); d && *d) return true;
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
#else
  return true;
#endif
}

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlOptions& options, std::string* error) {
  std::unique_ptr<SdlPlatform> p = Begin(options, error);
  if (!p || !p->Finish(error)) return nullptr;
  return p;
}

std::unique_ptr<SdlPlatform> SdlPlatform::Begin(const SdlOptions& options, std::string* error) {
  if (!DisplayAvailable()) {
    if (error) *error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
  // One pointer: no mouse events made up from touches, nor touches from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  std::unique_ptr<SdlPlatform> p(new SdlPlatform());
  p->options_ = options;
  p->earlyLabels_ = std::make_unique<SdlTextCache>(nullptr);
  p->outW_ = options.width;  // until the window says otherwise
  p->outH_ = options.height;
  // SDL_RENDER_DRIVER in the environment still picks a renderer by name.
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  p->softwareOnly_ = !(chosen && *chosen) && !HasGraphicsDevice();
  if (p->softwareOnly_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // else SDL would load OpenGL anyway
  // SDL connects to the session bus at its first subsystem start, and without a bus D-Bus
  // forks a helper to look for one. That happens here, on the calling thread, while no other
  // thread runs: a fork while the first pictures are painted on worker threads once left the
  // child stuck (and the start waiting on it for ever). The display's own start forks nothing.
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    p->videoError_ = SDL_GetError();
    return p;  // Finish reports it
  }
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
  // X11 and Wayland take their connection from any thread; it is mostly waiting on the server,
  // and the game is built and its first frame made meanwhile.
  p->connecting_ = std::thread([raw = p.get()] {
    raw->ConnectDisplay();
    SDL_TLSCleanup();  // SDL keeps per-thread data (its error text) that only its own threads free
  });
#else
  p->ConnectDisplay();  // elsewhere (and in a page) video starts on the main thread
#endif
  return p;
}

void SdlPlatform::ConnectDisplay() {
  videoReady_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!videoReady_) videoError_ = SDL_GetError();  // SDL keeps its error per thread
}

bool SdlPlatform::Finish(std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (window_) return true;
  if (connecting_.joinable()) connecting_.join();
  if (!videoReady_) return fail("no display: " + videoError_);
  perfFreq_ = static_cast<double>(SDL_GetPerformanceFrequency());

  int w = options_.width, h = options_.height;
  SDL_Rect usable;
  if (!options_.exactSize && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && h > usable.h * 9 / 10) {
    h = std::max(320, usable.h * 9 / 10);  // keep 9:16 on short screens
    w = h * 9 / 16;
  }
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_, 100, 100);

  const Uint32 accelerated = SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  if (!softwareOnly_) renderer_ = SDL_CreateRenderer(window_, -1, accelerated);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    const std::string why = std::string("cannot draw in the window: ") + SDL_GetError();
    SDL_DestroyWindow(window_);  // not open, then
    window_ = nullptr;
    return fail(why);
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    rendererName_ = info.name;
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  painter_ = std::make_unique<SdlPainter>(renderer_);
  if (earlyLabels_) painter_->text().Adopt(*earlyLabels_);
  earlyLabels_.reset();
  ShowIcon();
  // A test hook: every drawn frame is compared with a full redraw, which then stays on screen.
  if (const char* c = std::getenv("ZELLORY_CHECK_REDRAWS")) checkRedraws_ = *c && *c != '0';
  UpdateOutputSize();
  return true;
}

SdlPlatform::~SdlPlatform() {
  if (connecting_.joinable()) connecting_.join();
  audio_.Close();
  if (controller_) SDL_GameControllerClose(controller_);
  if (controllersReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  painter_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

void SdlPlatform::UpdateOutputSize() {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (SDL_GetRendererOutputSize(renderer_, &outW_, &outH_) != 0) {
    outW_ = ww;
    outH_ = wh;
  }
  scaleX_ = ww > 0 ? static_cast<float>(outW_) / ww : 1.0f;
  scaleY_ = wh > 0 ? static_cast<float>(outH_) / wh : 1.0f;
}

Vec2 SdlPlatform::ToPixels(int x, int y) const { return {x * scaleX_, y * scaleY_}; }

void SdlPlatform::Push(std::vector<InputEvent>& out, InputEvent e) {
  if (e.type == InputEvent::Type::PointerMove && !out.empty() && out.back().type == InputEvent::Type::PointerMove) {
    out.back().pos = e.pos;  // only where the pointer ended up matters
    return;
  }
  out.push_back(std::move(e));
}

void SdlPlatform::StartDeferred() {
  deferredDone_ = true;
  audio_.Open();
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    controllersReady_ = true;
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
      if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
  }
}

void SdlPlatform::HandleWindowEvent(const SDL_WindowEvent& w, std::vector<InputEvent>& out) {
  switch (w.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      UpdateOutputSize();
      dirty_ = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      hidden_ = false;
      dirty_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      hidden_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: {
      InputEvent e = Event(InputEvent::Type::Focus, Vec2{});
      e.focus = true;
      out.push_back(e);
      break;
    }
    case SDL_WINDOWEVENT_FOCUS_LOST: {
      // A press cannot outlive the focus: let go where the pointer was.
      if (mouseHeld_ || fingerHeld_) {
        mouseHeld_ = fingerHeld_ = false;
        out.push_back(Event(InputEvent::Type::PointerUp, lastPointer_));
      }
      InputEvent e = Event(InputEvent::Type::Focus, Vec2{});
      e.focus = false;
      out.push_back(e);
      break;
    }
    default:
      break;
  }
}

void SdlPlatform::PollEvents(std::vector<InputEvent>& out) {
  if (!window_) return;  // nothing can have happened in a window not yet open
  if (!deferredDone_ && presented_ + (hidden_ ? 1 : 0) > 0) StartDeferred();
  audio_.Pump();
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        out.push_back(Event(InputEvent::Type::Quit, Vec2{}));
        break;
      case SDL_WINDOWEVENT:
        HandleWindowEvent(ev.window, out);
        break;
      case SDL_APP_DIDENTERBACKGROUND:
      case SDL_APP_DIDENTERFOREGROUND: {
        InputEvent e = Event(InputEvent::Type::Focus, Vec2{});
        e.focus = ev.type == SDL_APP_DIDENTERFOREGROUND;
        out.push_back(e);
        dirty_ = true;
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || fingerHeld_) break;
        mouseHeld_ = true;
        lastPointer_ = ToPixels(ev.button.x, ev.button.y);
        out.push_back(Event(InputEvent::Type::PointerDown, lastPointer_));
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID || fingerHeld_) break;
        lastPointer_ = ToPixels(ev.motion.x, ev.motion.y);
        Push(out, Event(InputEvent::Type::PointerMove, lastPointer_));
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || !mouseHeld_) break;
        mouseHeld_ = false;
        lastPointer_ = ToPixels(ev.button.x, ev.button.y);
        out.push_back(Event(InputEvent::Type::PointerUp, lastPointer_));
        break;
      case SDL_FINGERDOWN:
        if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID || fingerHeld_ || mouseHeld_) break;
        fingerHeld_ = true;
        finger_ = ev.tfinger.fingerId;
        lastPointer_ = {ev.tfinger.x * outW_, ev.tfinger.y * outH_};
        out.push_back(Event(InputEvent::Type::PointerDown, lastPointer_));
        break;
      case SDL_FINGERMOTION:
        if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID || !fingerHeld_ || ev.tfinger.fingerId != finger_) break;
        lastPointer_ = {ev.tfinger.x * outW_, ev.tfinger.y * outH_};
        Push(out, Event(InputEvent::Type::PointerMove, lastPointer_));
        break;
      case SDL_FINGERUP:
        if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID || !fingerHeld_ || ev.tfinger.fingerId != finger_) break;
        fingerHeld_ = false;
        lastPointer_ = {ev.tfinger.x * outW_, ev.tfinger.y * outH_};
        out.push_back(Event(InputEvent::Type::PointerUp, lastPointer_));
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const Key k = KeyOf(ev.key.keysym.sym);
        if (k == Key::None || (ev.key.repeat && !Repeats(k))) break;
        InputEvent e = Event(ev.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, lastPointer_);
        e.key = k;
        out.push_back(e);
        break;
      }
      case SDL_TEXTINPUT: {
        InputEvent e = Event(InputEvent::Type::Text, lastPointer_);
        e.text = ev.text.text;
        out.push_back(e);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        if (!controller_ && SDL_IsGameController(ev.cdevice.which)) controller_ = SDL_GameControllerOpen(ev.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (controller_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == ev.cdevice.which) {
          SDL_GameControllerClose(controller_);
          controller_ = nullptr;
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        painter_->ForgetLayers();  // the composed texture's contents are gone
        dirty_ = true;
        break;
      default:
        break;
    }
  }
}

float SdlPlatform::FrameDelta() {
  if (!window_) return static_cast<float>(kFramePeriod);
  const uint64_t now = SDL_GetPerformanceCounter();
  if (lastDeltaAt_ == 0) {
    lastDeltaAt_ = now;
    return static_cast<float>(kFramePeriod);
  }
  const double dt = static_cast<double>(now - lastDeltaAt_) / perfFreq_;
  lastDeltaAt_ = now;
  return std::clamp(static_cast<float>(dt), 0.0f, kMaxDelta);
}

void SdlPlatform::WaitForNextFrame() {
  if (!window_) return;
  const double now = static_cast<double>(SDL_GetPerformanceCounter()) / perfFreq_;
  if (nextFrameDue_ <= 0) nextFrameDue_ = now;
  nextFrameDue_ += kFramePeriod;
  if (nextFrameDue_ <= now) {  // running late: go on at once and keep the pace from here
    nextFrameDue_ = now;
    return;
  }
  SDL_Delay(static_cast<Uint32>((nextFrameDue_ - now) * 1000.0));
}

void SdlPlatform::Present(const DrawList& list) {
  if (!window_) {
    // The first frame: its labels are rendered, and on the software renderer its scaled sprites
    // scaled, before the window opens; then it is shown.
    if (!openError_.empty()) return;
    auto labels = [&] {
      if (earlyLabels_) earlyLabels_->Prepare(list);
    };
    std::vector<ScaledAhead> ahead;
    if (softwareOnly_)
      ahead = ScaleAhead(list, labels);
    else
      labels();
    std::string why;
    if (!Finish(&why)) {
      openError_ = why.empty() ? "cannot open a window" : why;
      return;
    }
    // Laid out for the size asked for; a window that came out another size shows the next frame.
    if (outW_ != options_.width || outH_ != options_.height) return;
    if (software_) painter_->AdoptScaledAhead(ahead);
  }
  if (hidden_) return;
  // The software renderer draws into the window's own surface, which keeps the last frame, so
  // only what changed is drawn again; other renderers draw every changed frame in full.
  const bool full = dirty_ || presented_ == 0;
  if (!painter_->DrawNext(list, /*keepsFrame=*/software_, full)) return;  // nothing moved
  if (checkRedraws_) {
    const long differ = painter_->DiffersFromFullRedraw(list);
    if (differ != 0) std::fprintf(stderr, "zellory: redraw check: frame %llu differs from a full redraw in %ld pixels\n",
                                  static_cast<unsigned long long>(presented_), differ);
  }
  SDL_RenderPresent(renderer_);
  painter_->EndFrame();
  dirty_ = false;
  ++presented_;
}

bool SdlPlatform::SaveScreenshot(const DrawList& list, const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (!window_) return fail("the window is not open");
  painter_->Draw(list);
  std::vector<uint32_t> shot(static_cast<size_t>(std::max(0, outW_)) * std::max(0, outH_));
  bool ok = !shot.empty() &&
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot.data(), outW_ * 4) == 0;
  std::string why = ok ? "" : SDL_GetError();
#ifdef __EMSCRIPTEN__
  (void)path;
  ok = false;
  why = "a page cannot write screenshots";
#else
  if (ok) ok = WritePng(path, outW_, outH_, shot.data(), static_cast<size_t>(outW_), /*withAlpha=*/false, &why);
#endif
  SDL_RenderPresent(renderer_);
  dirty_ = true;
  return ok ? true : fail(why);
}

bool SdlPlatform::OpenURL(const std::string& url) {
  if (!IsWebLink(url)) return false;
#ifdef __EMSCRIPTEN__
  return web::OpenLink(url);  // a new tab
#else
  // SDL hands the link to the desktop's opener (xdg-open and the like) directly, not via a shell.
  return SDL_OpenURL(url.c_str()) == 0;
#endif
}

void SdlPlatform::SetClipboard(const std::string& text) {
  if (!window_) return;  // the clipboard belongs to the display connection
#ifdef __EMSCRIPTEN__
  web::CopyToClipboard(text);
#else
  SDL_SetClipboardText(text.c_str());
#endif
}

void SdlPlatform::SetIcon(const Texture& image) {
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() < static_cast<size_t>(image.width) * image.height)
    return;
  icon_ = image.pixels;
  iconW_ = image.width;
  iconH_ = image.height;
  if (window_) ShowIcon();
}

void SdlPlatform::ShowIcon() {
  if (iconW_ <= 0) return;
  if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon_.data(), iconW_, iconH_, 32, iconW_ * 4,
                                                          SDL_PIXELFORMAT_ARGB8888)) {
    SDL_SetWindowIcon(window_, s);  // SDL keeps its own copy
    SDL_FreeSurface(s);
  }
  icon_ = {};
  iconW_ = iconH_ = 0;
}

bool SdlPlatform::CanVibrate() const {
#if SDL_VERSION_ATLEAST(2, 0, 18)
  return controller_ && SDL_GameControllerHasRumble(controller_);
#else
  return controller_ != nullptr;
#endif
}

void SdlPlatform::Vibrate(int milliseconds) {
#ifdef __EMSCRIPTEN__
  if (milliseconds > 0) web::Vibrate(milliseconds);
  return;
#endif
  if (!controller_ || milliseconds <= 0) return;
  SDL_GameControllerRumble(controller_, 0xC000, 0xC000, static_cast<Uint32>(milliseconds));
}

}  // namespace zel
