/*
 * Holds the state the game scene's behaviours share, and the operations that keep the occupancy
 * record consistent. Positions and cells sit in two parallel lists: a lookup turns a position into
 * an index, and that index then reads or removes the entry in both. Reserve adds an entry,
 * ReleaseAt forgets one, and ClearAt also destroys its cell. Since the members are static, values
 * stay until something resets them.
 */
#include "board/calculation.h"

#include <cstdlib>

#include "engine/engine.h"
#include "engine/object.h"

namespace zellory {

std::vector<zel::Vec2> Calculation::isReserved;
std::vector<zel::ObjRef> Calculation::isReservedBlock;
std::vector<zel::Vec2> Calculation::isReservedTemp;
int32_t Calculation::Moves = 0;
int32_t Calculation::DragBlock_1Index = kNoPiece;
int32_t Calculation::DragBlock_2Index = kNoPiece;
int32_t Calculation::DragBlock_3Index = kNoPiece;
std::string Calculation::CurrentLevel;
int32_t Calculation::score = 0;
int32_t Calculation::TotalDestroyedBlock = 0;
int32_t Calculation::NumOfMoves = 0;
int32_t Calculation::NumOfStarReached = 0;
int32_t Calculation::Gold_M = 0;
int32_t Calculation::silver_M = 0;
int32_t Calculation::Brown_M = 0;
zel::Vec2 Calculation::PutPos;
int32_t Calculation::YupGravity = 0;
bool Calculation::paused = false;
bool Calculation::RotON = false;
bool Calculation::BombAds = false;
bool Calculation::IshighSore = false;
bool Calculation::revive_ = false;

// Ties go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. z is dropped to 0.
zel::Vec3 Calculation::intConverter(zel::Vec3 v) { return {zel::RoundHalfEven(v.x), zel::RoundHalfEven(v.y), 0}; }

void Calculation::ResetForNewRun() {
  isReserved.clear();
  isReservedBlock.clear();
  isReservedTemp.clear();
  Moves = 0;
  DragBlock_1Index = DragBlock_2Index = DragBlock_3Index = kNoPiece;
  CurrentLevel.clear();
  score = TotalDestroyedBlock = NumOfMoves = NumOfStarReached = 0;
  Gold_M = silver_M = Brown_M = 0;
  PutPos = {};
  YupGravity = 0;
  paused = RotON = BombAds = IshighSore = revive_ = false;
}

int Calculation::IndexOfReserved(zel::Vec2 pos) {
  for (size_t i = 0; i < isReserved.size(); ++i)
    if (isReserved[i] == pos) return static_cast<int>(i);
  return -1;
}

bool Calculation::IsReservedTemp(zel::Vec2 pos) {
  for (const zel::Vec2& p : isReservedTemp)
    if (p == pos) return true;
  return false;
}

int Calculation::IndexOfReservedBlock(const zel::GameObject* cell) {
  for (size_t i = 0; i < isReservedBlock.size(); ++i)
    if (isReservedBlock[i].get() == cell) return static_cast<int>(i);
  return -1;
}

// There is no check for an occupied position: a second entry for it would be appended, and lookups
// return the earlier one.
void Calculation::Reserve(zel::Vec2 pos, zel::GameObject* cell) {
  isReserved.push_back(pos);
  isReservedBlock.emplace_back(cell);
}

// An index of -1 from a failed lookup is ignored. Erasing shifts later entries down by one, so
// indices taken before this call no longer hold after it.
void Calculation::ReleaseAt(int index) {
  if (index < 0 || index >= static_cast<int>(isReserved.size())) return;
  isReserved.erase(isReserved.begin() + index);
  if (index < static_cast<int>(isReservedBlock.size())) isReservedBlock.erase(isReservedBlock.begin() + index);
}

zel::GameObject* Calculation::CellAt(zel::Vec2 pos) {
  const int i = IndexOfReserved(pos);
  return i >= 0 && i < static_cast<int>(isReservedBlock.size()) ? isReservedBlock[static_cast<size_t>(i)].get()
                                                               : nullptr;
}

bool Calculation::ClearAt(zel::Vec2 pos) {
  const int i = IndexOfReserved(pos);
  if (i < 0) return false;
  zel::GameObject* cell =
      i < static_cast<int>(isReservedBlock.size()) ? isReservedBlock[static_cast<size_t>(i)].get() : nullptr;
  // The entry goes first, so the record no longer lists the cell by the time it is handed to
  // Destroy.
  ReleaseAt(i);
  if (cell) zel::Destroy(cell);
  return true;
}

int32_t* Calculation::SlotIndexForTag(const std::string& tag) {
  // Same order as kSlotTags, because the position of the matching tag picks the static. The caller
  // gets a pointer it can write the slot's new index through.
  int32_t* const statics[3] = {&DragBlock_1Index, &DragBlock_2Index, &DragBlock_3Index};
  for (int k = 0; k < 3; ++k)
    if (tag == kSlotTags[k]) return statics[k];
  return nullptr;
}

int Calculation::CurrentLevelNumber() {
  if (CurrentLevel.empty()) return 0;
  char* end = nullptr;
  const long v = std::strtol(CurrentLevel.c_str(), &end, 10);
  // The whole text must be a number: "12" gives 12, but "12a" leaves end at the 'a' and gives 0.
  // The upper limit keeps the value well inside int.
  if (end == CurrentLevel.c_str() || *end != '\0' || v < 0 || v > 1000000) return 0;
  return static_cast<int>(v);
}

}  // namespace zellory
