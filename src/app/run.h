// Running the program: picks the platform (a window, or headless when asked or when there is no
// display), builds the engine with the settings and stored-settings folder, and steps it frame
// by frame until it quits or the frame budget is spent.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>

#include "app/cli.h"
#include "engine/engine.h"

namespace zellory {

// One frame at a time, so that a desktop loop and a browser's animation callback can drive it alike.
class AppLoop {
 public:
  // maxFrames 0: until the game quits.
  AppLoop(zel::Engine& engine, uint64_t maxFrames);
  // Runs one frame; false once the program should stop (quit asked, or the budget is spent).
  bool RunOneFrame();
  uint64_t framesRun() const { return frames_; }
  // Called once after the first frame (start-up reporting).
  std::function<void()> afterFirstFrame;

 private:
  zel::Engine& engine_;
  uint64_t maxFrames_;
  uint64_t frames_ = 0;
};

// Frames a headless run makes when no --frames is given.
constexpr uint64_t kDefaultHeadlessFrames = 600;

// Runs the program for a parsed command line and returns the exit code. Messages go to out/err.
int RunProgram(const CommandLine& command, std::ostream& out, std::ostream& err);

}  // namespace zellory
