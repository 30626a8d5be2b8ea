// The game state every behaviour of the game scene shares: the occupancy record of the board, the
// preview record of the piece being dragged, counters, flags and the current level. It is static
// and lives for the whole run of the app; reloading the game scene resets only what the scene's
// start-up resets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"

namespace zellory {

class Calculation {
 public:
  // Occupancy record: entry i of isReservedBlock is the cell standing at board position entry i
  // of isReserved. Always changed together.
  static std::vector<zel::Vec2> isReserved;
  static std::vector<zel::ObjRef> isReservedBlock;
  // Where the previews of the dragged piece are shown now.
  static std::vector<zel::Vec2> isReservedTemp;

  static int32_t Moves;
  // A slot's drawn template index; kNoPiece before its first draw. 10 keeps template 10 from
  // being any slot's first piece.
  static constexpr int32_t kNoPiece = 10;
  static int32_t DragBlock_1Index, DragBlock_2Index, DragBlock_3Index;
  static std::string CurrentLevel;
  static int32_t score;
  static int32_t TotalDestroyedBlock;
  static int32_t NumOfMoves;
  static int32_t NumOfStarReached;
  static int32_t Gold_M, silver_M, Brown_M;
  static zel::Vec2 PutPos;
  static int32_t YupGravity;
  static bool paused;
  static bool RotON;
  static bool BombAds;  // cleared by the rotate button's OnClickGet; nothing reads it
  static bool IshighSore;

  static bool Revive() { return revive_; }
  static void Revive(bool on) { revive_ = on; }

  // (snapped x, snapped y, 0): nearest whole numbers, ties to even.
  static zel::Vec3 intConverter(zel::Vec3 v);

  // Back to the values of a fresh start of the app. Run at program start and by test fixtures,
  // since the statics otherwise carry over from one game (or test) to the next.
  static void ResetForNewRun();

  // Lookups in the occupancy record.
  static int IndexOfReserved(zel::Vec2 pos);
  static bool IsReserved(zel::Vec2 pos) { return IndexOfReserved(pos) >= 0; }
  static bool IsReservedTemp(zel::Vec2 pos);
  static int IndexOfReservedBlock(const zel::GameObject* cell);
  // Appends a position and its cell together.
  static void Reserve(zel::Vec2 pos, zel::GameObject* cell);
  // Removes entry i from both lists.
  static void ReleaseAt(int index);
  // The cell registered at a position, or null.
  static zel::GameObject* CellAt(zel::Vec2 pos);
  // Takes the position's entry away and destroys its cell; false when the position was free.
  static bool ClearAt(zel::Vec2 pos);

  // The tags of the three drag slots, slot 1 first; each names the static holding the slot's
  // catalogue index.
  static constexpr const char* kSlotTags[3] = {"DragBlock_1Index", "DragBlock_2Index", "DragBlock_3Index"};
  // The drag slot static named by a slot's tag (one of kSlotTags); null for another tag.
  static int32_t* SlotIndexForTag(const std::string& tag);
  // The current level read as a whole number; 0 when none is set or it is not a number.
  static int CurrentLevelNumber();
  static bool IsTutorialLevel() { return CurrentLevel == "1" || CurrentLevel == "2"; }

 private:
  static bool revive_;
};

// Board positions are inside the board when 1 <= x <= 8 and -8 <= y <= -1.
inline bool IsOnBoard(zel::Vec2 p) { return p.x >= 1 && p.x <= 8 && p.y <= -1 && p.y >= -8; }
inline zel::Vec2 Snap(zel::Vec3 v) { return {zel::RoundHalfEven(v.x), zel::RoundHalfEven(v.y)}; }

}  // namespace zellory
