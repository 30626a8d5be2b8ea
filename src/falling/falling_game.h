// FallingGame: the falling-piece mode around its falling piece. It brings in each new piece (a
// random catalogue piece in a random colour and turn, at the top centre of the field, 0.5 s after
// the last one landed), clears the rows a landing completed with the board's sweeps, bursts and
// sound and lets what lay above settle down, keeps the score, quickens the fall a little with
// every cleared row, and ends the game with its end panels when a new piece cannot enter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace zellory {

class FallingGame : public zel::Behaviour {
  ZEL_COMPONENT(FallingGame)
  ZEL_OPERATIONS(FallingGame, CreateNewBlock, ClearRows, OnWInTRue, OnWinSet)
 public:
  static zel::Handle<FallingGame> Instance;

  static constexpr float kNextPieceDelay = 0.5f;
  static constexpr float kClearDelay = 0.2f;       // marked rows burst and settle after this
  static constexpr float kFastFall = 0.05f;        // the faster-fall control's pace
  static constexpr float kSpeedUpPerRow = 0.97f;   // each cleared row shortens the pace by 3 %
  static constexpr float kFastestPace = 0.2f;
  static constexpr float kEndStepDelay = 1.0f, kPanelsDelay = 0.2f;

  // Scene data.
  std::vector<int32_t> Pieces;  // catalogue indexes a new piece is drawn from
  zel::ObjRef BestPanel;        // opened when the game set a new best of the mode
  zel::ObjRef ScorePanel;       // opened otherwise
  std::string BestKey;          // stored best score of the mode

  // State.
  int32_t rowsCleared = 0;
  int32_t piecesEntered = 0;
  bool ended = false;

  void Awake() override;
  void Start() override;

  // Movement reports a landing with the cells that landed (already in the occupancy record).
  void OnLanded(const std::vector<zel::ObjRef>& cells);
  // The next piece enters, or the game ends when it cannot.
  void CreateNewBlock();
  void ClearRows();
  // The faster-fall control: the falling piece drops fast until it lands.
  void FasterFall();
  // Seconds per row for a new piece after the rows cleared so far.
  float Pace() const;
  void OnWInTRue();
  void OnWinSet();

  // Whether every position of the field's row y is occupied.
  static bool RowFull(int y);
  // Rows the last landing completed, waiting for the clearing step, top row first.
  const std::vector<int>& markedRows() const { return marked_; }

 private:
  void EndGame();

  std::vector<int> marked_;
};

}  // namespace zellory
