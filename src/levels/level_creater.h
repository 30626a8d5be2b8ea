// LevelCreater: the level builder. When the game scene starts it sets the level being played and
// fills the board with random pieces, one every 0.05 s, each at the first place where it fits
// (trying its four rotations), then removes 12 to 16 of them again, so the level starts on a
// scattered board. A level with a fixed board (the tutorials) shows the cells the scene placed for
// it instead. Once the board stands, the level's countdown bombs are placed and the slots check
// their pieces again.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "levels/auto_block.h"
#include "levels/level_data.h"

namespace zellory {

class LevelCreater : public zel::Behaviour {
  ZEL_COMPONENT(LevelCreater)
  ZEL_OPERATIONS(LevelCreater, _CreateNewBlock, BoardBuilt)
 public:
  static zel::Handle<LevelCreater> Instance;

  std::vector<AutoBlock> autoBlocks;        // one record per placed piece, in placing order
  std::vector<zel::ObjRef> currentBlock;    // cells of the piece being placed
  std::vector<zel::ObjRef> BlockPathChecker;  // their copies, moved over the board by the search
  zel::ObjRef BlockList;                    // root of the piece being placed
  zel::ObjRef BlockParent;                  // parent of its first cell (the same root)
  int32_t NumberOfBlock = 20;               // build steps
  int32_t i = 0;                            // build steps done
  int32_t AmountOfStar = 1;                 // stars that win the level
  zel::ObjRef TutorialImage;                // hint picture, hidden by the first pickup
  zel::ObjRef Boom;                         // the countdown bomb that went off last

  // Scene data: every level's entry (level n is entry n - 1; later levels repeat the last one),
  // and the star a star cell carries.
  std::vector<LevelData> Levels;
  // The pre-placed cells of the levels whose entry has a fixed board.
  std::vector<FixedBoard> FixedBoards;
  zel::ObjRef StarDecoration;
  zel::ObjRef StarObject;  // the star that flies to the counter (carries StarEffect)
  // This level's countdown bombs (their start counts), placed once the board stands.
  std::vector<int32_t> Bombs;
  uint32_t starsPut = 0;  // stars put on pieces so far, so the cells take turns

  static constexpr float kBuildPeriod = 0.05f;
  // The board has settled (cells registered, thinned ones gone) this long after the last step.
  static constexpr float kSettleSeconds = 0.1f;
  static constexpr int kThinLeast = 12, kThinMost = 16;

  void Awake() override;
  void Start() override;
  void _CreateNewBlock();
  void CreateNewBlock();
  void AutoFilled();
  // After the board is built: bombs, then the slots' fit check.
  void BoardBuilt();
  // Stops building (tools that set up a board of their own).
  void StopBuilding();
  bool building() const { return IsInvoking("_CreateNewBlock") || IsInvoking("BoardBuilt"); }
  // The entry of a level number.
  const LevelData* DataFor(int level) const;

  // Removes 12 to 16 placed pieces (a bound drawn afresh before each), fewer when fewer are left.
  void Thin();

 private:
  // Shows the pre-placed cells of that level; false when the scene placed none for it.
  bool ShowFixedBoard(int32_t level);
  void Success();
  void Failure();
};

}  // namespace zellory
