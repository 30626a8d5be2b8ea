// The headless platform: no window, no sound, a fixed time step, so every run is deterministic.
// Tests and tools drive the engine through it; what the game asks of the machine is recorded.
#pragma once

#include <string>
#include <vector>

#include "engine/platform.h"

namespace zel {

class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(float step = 1.0f / 60.0f, Vec2 screen = {720, 1280}) : step_(step), screen_(screen) {}

  bool IsHeadless() const override { return true; }
  void PollEvents(std::vector<InputEvent>& out) override;
  float FrameDelta() override { return step_; }
  void Present(const DrawList& list) override { presented_ = list.items.size(); }
  Vec2 ScreenSize() const override { return screen_; }
  AudioOut& audio() override { return audio_; }
  bool OpenURL(const std::string& url) override;
  void SetClipboard(const std::string& text) override { clipboard_ = text; }
  void Vibrate(int milliseconds) override { vibrations_.push_back(milliseconds); }

  void Push(InputEvent e) { pending_.push_back(std::move(e)); }
  void SetStep(float step) { step_ = step; }
  void SetScreen(Vec2 s) { screen_ = s; }
  const std::string& clipboard() const { return clipboard_; }
  const std::vector<std::string>& openedLinks() const { return links_; }
  const std::vector<int>& vibrations() const { return vibrations_; }
  size_t presentedItems() const { return presented_; }

 private:
  float step_;
  Vec2 screen_;
  SilentAudio audio_;
  std::vector<InputEvent> pending_;
  std::string clipboard_;
  std::vector<std::string> links_;
  std::vector<int> vibrations_;
  size_t presented_ = 0;
};

}  // namespace zel
