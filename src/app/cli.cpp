/*
 * Turns argv into a ParseOutcome that says either to run a filled-in CommandLine or to print
 * something and exit with a code. The options are bound straight to the fields of the result, so
 * CLI11 fills them during the parse, along with the checks and the rules on which options may be
 * combined. What CLI11 is not asked to check, such as empty names and the window size, is tested
 * afterwards. A refusal leaves run false and gives one line of error text; run becomes true only
 * after the last check.
 */
#include "app/cli.h"

#include <CLI/CLI.hpp>

#include <cstdint>

namespace zellory {

namespace {

// Digits only, within [lo, hi]; CLI11's own range messages print doubles of 300 digits.
CLI::Validator WholeNumber(uint64_t lo, uint64_t hi) {
  const std::string range = "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
  // CLI11 takes an empty string from a validator as acceptance and any other text as the error.
  return CLI::Validator(
      [lo, hi, range](std::string& v) -> std::string {
        uint64_t n = 0;
        // The largest uint64_t has 20 digits, so longer text is refused before any arithmetic;
        // empty text fails too.
        bool ok = !v.empty() && v.size() <= 20;
        for (char ch : v) {
          if (!ok || ch < '0' || ch > '9') {
            ok = false;
            break;
          }
          const uint64_t digit = static_cast<uint64_t>(ch - '0');
          // Tests for overflow before the multiplication. With n at 1844674407370955161, a next
          // digit of 5 gives exactly UINT64_MAX and passes, while 6 lowers the limit to
          // 1844674407370955160 and fails. The n computed after a failure is meaningless, but ok
          // is tested before n is used.
          ok = n <= (UINT64_MAX - digit) / 10;
          n = n * 10 + digit;
        }
        if (!ok || n < lo || n > hi) return "\"" + v + "\" is not " + range;
        return {};
      },
      "");
}

// "WxH" with both sides from 100 to 8192 pixels.
bool ParseWindowSize(const std::string& v, int& w, int& h) {
  const size_t x = v.find('x');
  // Both sides need at least one character. The cap of 11 leaves at most 9 digits for one side, so
  // the sum below cannot overflow an int.
  if (x == std::string::npos || x == 0 || x + 1 >= v.size() || v.size() > 11) return false;
  int out[2] = {0, 0};
  // Splits at the first x: "450x800" gives 450 and 800, while in "100x200x300" the second part
  // still holds an x and fails the digit test.
  const std::string parts[2] = {v.substr(0, x), v.substr(x + 1)};
  for (int i = 0; i < 2; ++i) {
    for (char ch : parts[i]) {
      if (ch < '0' || ch > '9') return false;
      out[i] = out[i] * 10 + (ch - '0');
    }
    if (out[i] < 100 || out[i] > 8192) return false;
  }
  // Written only once both sides have passed, so a refused size leaves w and h alone.
  w = out[0];
  h = out[1];
  return true;
}

// CLI11 messages can span lines, but the error of a ParseOutcome is a single line.
std::string OneLine(std::string s) {
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
}  // namespace

ParseOutcome ParseCommandLine(int argc, const char* const* argv) {
  ParseOutcome result;
  // A reference into result, so the options below write directly into what is returned.
  CommandLine& c = result.command;
  CLI::App app{"Zellory: a block puzzle. Drag pieces onto the 8 by 8 board; full rows and columns clear.",
               "zellory"};
  app.set_help_flag("-h,--help", "Show this help and exit");
  // Only sets a flag: RunProgram prints the version after reading the config file, which may
  // change it.
  app.add_flag("--version", c.showVersion, "Print the version and exit");
  auto* headless = app.add_flag("--headless", c.headless, "Run without a window (fixed time step, no sound)");
  app.add_option("--seed", c.seed, "Seed of the random generator, for a repeatable game")
      ->check(WholeNumber(0, UINT64_MAX))
      ->type_name("N");
  app.add_option("--data-dir", c.dataDir, "Folder of the stored settings (default: ~/.local/share/zellory)")
      ->type_name("DIR");
  app.add_option("--config", c.configPath, "Settings of the build, a JSON file (default: zellory.json in the data folder)")
      ->type_name("FILE");
  // The upper limit is what fits the int in frames.
  app.add_option("--frames", c.frames, "Run N frames, then quit cleanly")->check(WholeNumber(1, INT32_MAX))->type_name("N");
  app.add_option("--screenshot", c.screenshot, "Save the last frame as a PNG before quitting (window only)")
      ->type_name("FILE")
      ->excludes(headless);
  // Kept as text here and split by ParseWindowSize after the parse.
  std::string windowSize;
  auto* size = app.add_option("--window-size", windowSize, "Open the window at W by H pixels (default 450x800)")
                   ->type_name("WxH")
                   ->excludes(headless);
  app.add_flag("--offline", c.offline, "Behave as if there were no internet");
  auto* script = app.add_option("--script", c.script,
                                "Run a scenario script headless (exit 0 passed, 1 an expectation failed, 2 unreadable "
                                "script, 3 an invariant broke)")
                     ->type_name("FILE");
  auto* autoplay = app.add_option("--autoplay", c.autoplay,
                                  "Play N whole games by themselves (watch them in the window); one JSON line per game")
                       ->check(CLI::Range(1, 1000000))
                       ->type_name("N");
  app.add_flag("--hasty", c.hasty, "Autoplay as a hasty player: the next drag starts before the last drop is handled")
      ->needs(autoplay);
  auto* bombs = app.add_option("--bombs", c.bombs,
                               "Autoplay puts N countdown bombs on the board at the start of every game (a soak of "
                               "play with bombs, hearts and power-ups)")
                    ->check(CLI::Range(1, 64))
                    ->type_name("N")
                    ->needs(autoplay);
  auto* record = app.add_option("--record", c.record, "Write a replay of the run: the seed, every input event and frame step")
                     ->type_name("FILE");
  auto* replay = app.add_option("--replay", c.replay, "Play a replay back headless and print the final state")
                     ->type_name("FILE");
  std::string mode = "board";
  // A replay starts on the game scene, so a run that starts in the falling mode is not recorded.
  app.add_option("--mode", mode, "Which game to start in: board (the default) or falling, the falling-piece mode")
      ->check(CLI::IsMember({"board", "falling"}))
      ->type_name("MODE")
      ->excludes(script)
      ->excludes(record)
      ->excludes(replay);
  // An exclusion in CLI11 works in both directions, so each pair is declared once. Script with
  // record stays allowed, as does autoplay with record.
  script->excludes(autoplay)->excludes(replay);
  autoplay->excludes(replay);
  replay->excludes(record);
  // Bombs placed by the autoplay are not input: a replay could not put them there again.
  bombs->excludes(record);
  for (auto* o : {script, replay}) o->excludes("--screenshot")->excludes(size);

  // CallForHelp derives from ParseError, so it has to be caught first or asking for help would end
  // as a usage error.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    result.out = app.help();
    result.exitCode = 0;
    return result;
  } catch (const CLI::ParseError& e) {
    result.error = "zellory: " + OneLine(e.what()) + " (see zellory --help)";
    result.exitCode = kUsageError;
    return result;
  }
  // An empty dataDir stands for the default folder, so a folder given as "" would quietly use the
  // player's own settings. The count tells the two cases apart.
  if (c.dataDir.empty() && app.count("--data-dir")) {
    result.error = "zellory: --data-dir needs a folder name (see zellory --help)";
    result.exitCode = kUsageError;
    return result;
  }
  // RunProgram takes an empty name as the option not being given, so an empty one here would start
  // an ordinary game instead.
  for (const char* flag : {"--script", "--record", "--replay"}) {
    if (app.count(flag) && app.get_option(flag)->as<std::string>().empty()) {
      result.error = std::string("zellory: ") + flag + " needs a file name (see zellory --help)";
      result.exitCode = kUsageError;
      return result;
    }
  }
  if (app.count("--window-size") && !ParseWindowSize(windowSize, c.windowWidth, c.windowHeight)) {
    result.error = "zellory: --window-size \"" + windowSize + "\" is not WxH with sides from 100 to 8192 (see zellory --help)";
    result.exitCode = kUsageError;
    return result;
  }
  c.falling = mode == "falling";
  result.run = true;
  return result;
}

}  // namespace zellory
