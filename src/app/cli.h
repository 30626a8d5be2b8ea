// The command line of the zellory program: what to run (window or headless, how many frames, a
// screenshot) and where its settings live. Parsing never exits the process; the caller prints
// what it is told to and exits with the code given.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zellory {

// Exit code of a command line (or a file it names) that cannot be used.
inline constexpr int kUsageError = 2;

struct CommandLine {
  bool headless = false;
  std::optional<uint64_t> seed;  // none: a fresh seed each run
  std::string dataDir;           // empty: the per-user data folder
  std::string configPath;        // empty: zellory.json in the data folder, when there is one
  std::optional<int> frames;     // run this many frames, then quit
  std::string screenshot;        // PNG of the last frame (window only)
  int windowWidth = 0, windowHeight = 0;  // 0: the default portrait window
  bool offline = false;
  bool showVersion = false;
  std::string script;           // run this scenario script headless
  std::optional<int> autoplay;  // play this many whole games by themselves
  bool hasty = false;           // autoplay drags while earlier drops are still being handled
  int bombs = 0;                // autoplay starts every game with this many countdown bombs
  bool falling = false;         // --mode falling: start in (and autoplay) the falling-piece mode
  std::string record;           // write a replay of the run to this file
  std::string replay;           // play this replay file back headless
};

struct ParseOutcome {
  bool run = false;      // true: go on with `command`
  int exitCode = 0;      // when not running
  std::string out;       // for stdout (help)
  std::string error;     // one line for stderr
  CommandLine command;
};

ParseOutcome ParseCommandLine(int argc, const char* const* argv);

}  // namespace zellory
