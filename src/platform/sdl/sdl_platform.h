// The window back end: an SDL2 window in portrait, drawn in real pixels (sharp on high-DPI
// screens) with SDL_Renderer, SDL_ttf text and a small mixer of our own on SDL's audio device;
// mouse and touch as one pointer, the keyboard, focus, clipboard, links and controller rumble.
// The program calls the engine's frame once per step and WaitForNextFrame between steps; a
// browser loop would skip the wait.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_painter.h"

namespace zel {

struct SdlOptions {
  std::string title = "Zellory";
  int width = 450, height = 800;  // logical size, 9:16; shrunk to fit smaller screens
  bool exactSize = false;         // asked for on the command line: never shrunk
  bool vsync = true;
};

class SdlPlatform : public Platform {
 public:
  // Opens the window, or returns null with the reason (no display, no renderer).
  static std::unique_ptr<SdlPlatform> Create(const SdlOptions& options, std::string* error);
  // Create in two steps. Begin starts SDL and, on Linux, connects to the display on a thread of
  // its own (most of a start's wait), so the game is built and its first frame made meanwhile;
  // call it before the program starts any thread of its own (see Begin). The window opens at
  // the first Present. Until then the platform reports no events, a frame step of 1/60 s and
  // the size asked for, and the first Present renders the frame's labels (and on the software
  // renderer scales its scaled sprites, see ScaleAhead) before it waits for the display, in Finish.
  // Begin returns null when there is plainly no display; a video start that fails is reported by
  // Finish, which opens the window or returns false with the reason (openError() keeps it when
  // Present called it). A platform that could not open draws nothing.
  static std::unique_ptr<SdlPlatform> Begin(const SdlOptions& options, std::string* error);
  bool Finish(std::string* error);
  bool open() const { return window_ != nullptr; }
  const std::string& openError() const { return openError_; }
  // False when there is plainly no display to open a window on (no X11 or Wayland address).
  static bool DisplayAvailable();
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  bool IsHeadless() const override { return false; }
  void PollEvents(std::vector<InputEvent>& out) override;
  float FrameDelta() override;
  void Present(const DrawList& list) override;
  Vec2 ScreenSize() const override { return {static_cast<float>(outW_), static_cast<float>(outH_)}; }
  AudioOut& audio() override { return audio_; }
  bool OpenURL(const std::string& url) override;
  void SetClipboard(const std::string& text) override;
  void Vibrate(int milliseconds) override;
  bool CanVibrate() const override;

  // The window's icon, from an image of the engine's pixel format (kept until the window opens).
  void SetIcon(const Texture& image);
  // Sleeps until the next frame is due, at most 60 frames a second, whether or not the
  // swap waited for the display (a virtual display never does).
  void WaitForNextFrame();
  // Draws the list again and writes it as a PNG. Call it with the list of the frame just shown.
  bool SaveScreenshot(const DrawList& list, const std::string& path, std::string* error);

  SDL_Window* window() const { return window_; }
  bool vsync() const { return vsync_; }
  const char* rendererName() const { return rendererName_; }
  uint64_t framesPresented() const { return presented_; }

 private:
  SdlPlatform() = default;
  void ConnectDisplay();  // SDL's video start: the display connection, input methods
  void UpdateOutputSize();
  Vec2 ToPixels(int x, int y) const;  // window coordinates to drawable pixels
  void Push(std::vector<InputEvent>& out, InputEvent e);
  void HandleWindowEvent(const SDL_WindowEvent& w, std::vector<InputEvent>& out);
  void StartDeferred();  // audio and controllers, once the first frame is on screen
  void ShowIcon();

  SdlOptions options_;
  std::thread connecting_;  // running ConnectDisplay, until Finish
  bool videoReady_ = false;
  std::string videoError_;
  bool softwareOnly_ = false;  // no graphics device: SDL's software renderer, no OpenGL
  std::string openError_;
  std::unique_ptr<SdlTextCache> earlyLabels_;  // the first frame's, rendered before the window
  std::vector<uint32_t> icon_;  // until the window shows it
  int iconW_ = 0, iconH_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
  SdlAudio audio_;
  SDL_GameController* controller_ = nullptr;
  bool controllersReady_ = false;
  bool deferredDone_ = false;
  const char* rendererName_ = "";
  bool vsync_ = false;
  bool software_ = false;
  bool checkRedraws_ = false;
  int outW_ = 0, outH_ = 0;
  float scaleX_ = 1, scaleY_ = 1;  // drawable pixels per window coordinate

  // Pointer: the mouse, or the first finger down; nothing else until it lifts.
  bool mouseHeld_ = false;
  bool fingerHeld_ = false;
  SDL_FingerID finger_ = 0;
  Vec2 lastPointer_;

  // Frame timing.
  uint64_t lastDeltaAt_ = 0;
  double nextFrameDue_ = 0;
  double perfFreq_ = 1;

  // Whether the screen must be drawn in full; the painter compares the rest with what it drew.
  bool dirty_ = true;
  bool hidden_ = false;
  uint64_t presented_ = 0;
};

}  // namespace zel
