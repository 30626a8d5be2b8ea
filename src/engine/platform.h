// The platform interface: everything the engine needs from the machine it runs on. The window
// back end (SDL) and the headless one implement it; a browser back end can too, because the
// platform drives the engine one frame at a time and nothing here blocks.
#pragma once

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/draw_list.h"
#include "engine/math.h"

namespace zel {

enum class Key { None, Back, Up, Down, Left, Right, Space, Enter, Backspace };

struct InputEvent {
  enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text, Focus, Quit } type = Type::PointerMove;
  Vec2 pos{};             // pointer, window pixels, origin top-left
  Key key = Key::None;
  std::string text{};     // Text
  bool focus = true;      // Focus
};

// The mixer behind audio sources. Voices are small integers; -1 means nothing plays.
class AudioOut {
 public:
  virtual ~AudioOut() = default;
  virtual int Play(const AudioClipRef& clip, float volume, bool loop) = 0;
  virtual void Pause(int voice, bool paused) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
};

// An AudioOut that plays nothing; used headless and when no audio device opens.
class SilentAudio : public AudioOut {
 public:
  int Play(const AudioClipRef&, float, bool) override { return next_++ % 1000000; }
  void Pause(int, bool) override {}
  void Stop(int) override {}
  void SetVolume(int, float) override {}

 private:
  int next_ = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;
  virtual bool IsHeadless() const = 0;
  // Events that arrived since the previous frame.
  virtual void PollEvents(std::vector<InputEvent>& out) = 0;
  // Game time the coming frame advances by.
  virtual float FrameDelta() = 0;
  virtual void Present(const DrawList& list) = 0;
  virtual Vec2 ScreenSize() const = 0;  // pixels
  virtual AudioOut& audio() = 0;
  // Opens an http or https link with the default handler; the engine has checked the scheme.
  virtual bool OpenURL(const std::string& url) = 0;
  virtual void SetClipboard(const std::string& text) = 0;
  virtual void Vibrate(int milliseconds) = 0;
  // Whether anything attached can vibrate now (a phone always can, a desktop only with a
  // controller that rumbles).
  virtual bool CanVibrate() const { return false; }
};

}  // namespace zel
