// Scenario scripts: the line-based commands that drive the real game headless (seed, settings,
// load, restart, level, wait, board, slot, drag, bomb, pointer, tap, key, focus, dump, expect, repeat blocks),
// parsed up front so that a script that cannot be read fails before anything runs, with its line
// number and the reason.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform.h"
#include "tools/expectation.h"

namespace zellory::tools {

enum class CommandKind {
  Seed,
  PrefsInt,
  PrefsString,
  PrefsDelete,
  Offline,
  Online,
  Load,
  Level,
  Wait,
  Board,
  Slot,
  Drag,
  BombPowerUp,
  Hold,
  Press,
  Move,
  Release,
  Tap,
  Key,
  Type,
  Dump,
  Expect,
  FocusLost,
  FocusGained,
  Restart,
  Repeat,
};

struct ScriptCommand {
  CommandKind kind = CommandKind::Load;
  int line = 0;            // 1-based line of the command in the script
  std::string source;      // the line as written, without its comment, for messages
  uint64_t seed = 0;       // seed
  std::string key;         // prefs: the settings key
  zel::Key pressed = zel::Key::None;  // key: the key that goes down for a frame
  int intValue = 0;        // prefs int
  std::string text;        // prefs string; tap: the object name; load: "falling" or empty; type: the text typed
  double seconds = 0;      // wait
  std::vector<std::string> rows;  // board: 8 rows of 8 marks, top row first
  int slot = 0;            // slot, drag, hold: 1..3
  int level = 0;           // level: the level number
  std::string shape;       // slot: a catalogue index or a BlockType name
  int rot = 0;             // slot: 0..3
  double x = 0, y = 0;     // drag, bomb, press, move: a board position
  Expectation expect;      // expect
  int count = 0;           // repeat: how many times
  std::vector<ScriptCommand> body;  // repeat: the commands up to its end
};

struct Script {
  std::vector<ScriptCommand> commands;
};

struct ScriptError {
  int line = 0;
  std::string reason;
};

// The longest wait one command may ask for; a longer one is surely a typo, not a test.
constexpr double kMaxWaitSeconds = 3600;
// The most times one repeat block may run.
constexpr int kMaxRepeat = 1000000;

// Parses a whole script. On failure returns false and says where and why.
bool ParseScript(std::string_view text, Script& out, ScriptError& error);

// Whether a command acts on the game scene (and so must come after a load).
bool NeedsScene(CommandKind kind);

// Board marks: '.' free, a colour letter, '#' any colour, a digit a countdown bomb.
bool IsBoardMark(char c);

}  // namespace zellory::tools
