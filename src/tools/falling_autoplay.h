// Autoplay of the falling-piece mode: whole games through the real pointer path, pressing the
// mode's on-screen buttons. When a piece enters it plans the turns and sideways moves of the
// beginner's strategy, presses them one frame at a time, then the faster-fall button; after each
// game it presses "play again" on the end panel. Results use the board autoplay's lines: drops
// are pieces landed, lines are rows cleared.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform.h"
#include "tools/autoplay.h"

namespace zel {
class Engine;
}

namespace zellory::tools {

class FallingAutoplay {
 public:
  FallingAutoplay(zel::Engine& engine, AutoplayOptions options, std::function<void(const GameResult&)> onGame);

  void BeforeFrame();
  void AfterFrame();
  bool done() const { return done_; }
  const std::vector<GameResult>& results() const { return results_; }

 private:
  bool Tap(const char* name);
  void Plan();
  void FinishGame(const std::string& ended);
  void StartNextGame();

  zel::Engine& engine_;
  AutoplayOptions options_;
  std::function<void(const GameResult&)> onGame_;
  std::vector<GameResult> results_;
  GameResult current_;
  bool done_ = false;
  bool ending_ = false;         // the game ended; waiting for play again to reload
  int loadsSeen_ = 0;
  uint64_t gameStartFrame_ = 0;
  double gameStartTime_ = 0;
  double lastProgress_ = 0;     // game time a piece last entered
  int piecesSeen_ = -1;
  double nextTap_ = 0;
  std::deque<std::vector<zel::InputEvent>> plan_;
};

}  // namespace zellory::tools
