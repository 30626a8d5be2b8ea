// Autoplay: plays whole games through the real pointer path, one frame at a time, so the same code
// plays headless as fast as the machine allows and in the window for a newcomer to watch. Each
// frame it may queue pointer events (press a slot, drag, release, tap a button); after the frame
// it looks at what the game did. Between games it presses "play again" like a player would.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/platform.h"
#include "tools/autoplay_strategy.h"

namespace zel {
class Engine;
}

namespace zellory {
class BlockDrag;
}

namespace zellory::tools {

struct AutoplayOptions {
  int games = 1;
  uint64_t seed = 1;             // reported with every game
  float maxGameSeconds = 3600;   // of game time; a game still running then ends as "limit"
  float stuckSeconds = 20;       // no move and no end for this long: "stuck"
  int dragSteps = 1;             // drag steps from the slot to the place (one frame each)
  float pauseSeconds = 0;        // before each move (so a person can follow in the window)
  // A hasty player: the next slot is pressed as soon as the pointer is up, while earlier releases
  // and drops are still being handled, so drags overlap them.
  bool hasty = false;
  // Countdown bombs put on the board at the start of every game (their start counts), for a soak
  // of play with bombs; each game then also starts with a heart and two of each power-up.
  std::vector<int> bombs;
};

struct GameResult {
  int game = 0;  // 1-based
  uint64_t seed = 0;
  int score = 0;
  int drops = 0;
  int lines = 0;    // rows and columns the drops completed
  int cleared = 0;  // cells cleared
  uint64_t frames = 0;
  std::string ended;  // gameOver, won, stuck, limit
  std::string level;
  bool highScore = false;
  int powerUps = 0;  // bomb blasts and rotate turns played
};

std::string GameResultLine(const GameResult& r);
std::string SummaryLine(const std::vector<GameResult>& results, uint64_t seed);
// A game that did not end by the game's own rules.
bool EndedBadly(const GameResult& r);

// How long either mode's autoplay waits for a new game to start before calling the run stuck.
inline constexpr double kReloadWaitSeconds = 5.0;
// A panel or control the player would see now.
bool Shown(const zel::ObjRef& r);

// The centre where a blast of that area (offsets from its centre) removes the most cells; none on
// an empty board.
std::optional<zel::Vec2> ChooseBlastCentre(const BoardModel& board, const std::vector<zel::Vec2>& area);

class Autoplay {
 public:
  Autoplay(zel::Engine& engine, AutoplayOptions options, std::function<void(const GameResult&)> onGame);

  // Queues the pointer events of the coming frame.
  void BeforeFrame();
  // Looks at what the frame did and decides what comes next.
  void AfterFrame();
  bool done() const { return phase_ == Phase::Done; }
  const std::vector<GameResult>& results() const { return results_; }

 private:
  enum class Phase { Starting, Idle, Pressed, Moving, Ending, Reloading, Done };

  // Presses and releases an active interface element by name; false when there is none.
  bool TapElement(const char* name);
  // Slot k (0 to 2) of the current scene, found once per load.
  BlockDrag* Slot(int k);
  // The active slots in order, in a list the autoplay keeps (asked several times a frame).
  const std::vector<BlockDrag*>& ActiveSlots();
  bool SlotsReady();
  bool AnySlotBusy();
  bool AnySlotFree();
  // Counts the moves whose slot has finished with them: dropped, or sent back.
  void SettleMoves();
  bool GameEnded() const;
  void Decide();
  // Plans a power-up instead of the chosen move (autoplay_power_ups.cpp); false when none is worth it.
  bool UsePowerUp(const BoardModel& board, const std::vector<OfferedPiece>& pieces);
  // The bomb soak's start of a game: its countdown bombs, a heart and power-ups in hand.
  void StartWithBombs();
  void PlanDrag();
  void FinishGame(const std::string& ended);
  void StartNextGame();
  float GameSeconds() const;

  zel::Engine& engine_;
  AutoplayOptions options_;
  std::function<void(const GameResult&)> onGame_;
  std::vector<GameResult> results_;
  Phase phase_ = Phase::Starting;
  GameResult current_;
  uint64_t gameStartFrame_ = 0;
  double gameStartTime_ = 0;
  double waitingSince_ = -1;   // game time when nothing could be done any more
  int loadsSeen_ = 0;
  double phaseSince_ = 0;       // game time the current phase began
  double nextTap_ = 0;
  std::deque<std::vector<zel::InputEvent>> plan_;  // events still to send, one entry per frame
  std::optional<Move> move_;
  std::vector<Move> settling_;  // hasty play: released moves whose slot is still handling them
  std::vector<Move> sentBack_;  // moves the game returned to the slot since the last drop
  std::vector<zel::Handle<BlockDrag>> slots_;
  std::vector<BlockDrag*> activeSlots_;
  int slotsLoad_ = -1;
};

}  // namespace zellory::tools
