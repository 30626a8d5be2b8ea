// The tools that ride along with an ordinary run of the program, headless or in the window:
// autoplay (whole games through the real pointer path, one result line per game and a summary)
// and replay recording. The program's frame loop asks before every frame whether to go on and
// tells after it; everything else happens here.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

namespace zel {
class Engine;
}

namespace zellory::tools {

class Autoplay;
class FrameWatch;
class ReplayRecorder;

struct ToolRequest {
  int autoplayGames = 0;   // 0: no autoplay
  std::string recordPath;  // empty: no recording
  uint64_t seed = 1;       // the engine's seed, written into the recording and the results
  bool watchable = false;  // in the window: autoplay moves slowly enough to follow
  bool hasty = false;      // autoplay drags while earlier drops are still being handled
  int bombs = 0;           // countdown bombs the autoplay puts on every game's board
};

class ProgramTools {
 public:
  // Start before the first scene loads. Null (and nothing to do) when no tool is asked for, or
  // when the recording cannot be written (*why says so).
  static std::unique_ptr<ProgramTools> Start(zel::Engine& engine, const ToolRequest& request, std::ostream& out,
                                             std::ostream& err, std::string* why);
  ~ProgramTools();

  // False once the run should end (every game played, an invariant broke).
  bool BeforeFrame();
  void AfterFrame();
  // Final check, summary and the recording's last line; returns the program's exit code:
  // 0, 1 when a game got stuck or ran past its limit (or the recording is incomplete), 3 when
  // an invariant broke.
  int Finish();

 private:
  ProgramTools(zel::Engine& engine, std::ostream& out, std::ostream& err);

  zel::Engine& engine_;
  std::ostream& out_;
  std::ostream& err_;
  uint64_t seed_ = 1;
  std::unique_ptr<FrameWatch> watch_;
  std::unique_ptr<ReplayRecorder> recorder_;
  std::unique_ptr<Autoplay> autoplay_;
  bool finished_ = false;
};

}  // namespace zellory::tools
