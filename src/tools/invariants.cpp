#include "tools/invariants.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <sstream>

#include "board/calculation.h"
#include "board/game_manager.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "falling/movement.h"
#include "rules/bomb.h"  // complete types for the handles game_manager.h holds

namespace zellory::tools {

namespace {

std::string Pos(zel::Vec2 p) {
  std::ostringstream s;
  s << "(" << p.x << ", " << p.y << ")";
  return s.str();
}

std::string Describe(const zel::GameObject* o) { return "\"" + o->name + "\""; }

// One bit per position of a field of at most 256, for the quick pass below.
class FieldMarks {
 public:
  explicit FieldMarks(FieldBounds b) : bounds_(b) {}
  bool Fits() const { return Width() > 0 && Height() > 0 && Width() * Height() <= 256; }
  // Marks a whole-numbered position inside the field; false when it is not one or is marked already.
  bool MarkNew(zel::Vec2 p) {
    if (!(p.x >= bounds_.minX && p.x <= bounds_.maxX && p.y >= bounds_.minY && p.y <= bounds_.maxY)) return false;
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    if (static_cast<float>(x) != p.x || static_cast<float>(y) != p.y) return false;
    const int bit = (y - bounds_.minY) * Width() + (x - bounds_.minX);
    uint64_t& word = words_[bit / 64];
    const uint64_t mask = uint64_t{1} << (bit % 64);
    if (word & mask) return false;
    word |= mask;
    return true;
  }

 private:
  int Width() const { return bounds_.maxX - bounds_.minX + 1; }
  int Height() const { return bounds_.maxY - bounds_.minY + 1; }
  FieldBounds bounds_;
  uint64_t words_[4] = {};
};

// True when every position is whole-numbered, inside the field and recorded once: then the
// position rules need no closer look. A false answer sends the check down the slow path, which
// says what broke.
bool PositionsPlainlyHold(const std::vector<zel::Vec2>& positions, FieldBounds bounds) {
  FieldMarks marks(bounds);
  if (!marks.Fits()) return false;
  for (const zel::Vec2& p : positions)
    if (!marks.MarkNew(p)) return false;
  return true;
}

// True when no cell is missing and none is listed twice.
bool CellsPlainlyDistinct(const std::vector<const zel::GameObject*>& cells) {
  thread_local std::vector<const zel::GameObject*> sorted;
  sorted.assign(cells.begin(), cells.end());
  std::sort(sorted.begin(), sorted.end(), std::less<const zel::GameObject*>());
  if (!sorted.empty() && !sorted.front()) return false;
  return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

// Where cell stands in board's space. A cell placed on the board is its child, and there its own
// local position is the answer: the same as the round trip through world space, without the cost
// of two conversions for every cell every frame.
zel::Vec3 PositionUnder(const zel::GameObject& board, const zel::GameObject& cell) {
  if (cell.parent() == &board) return cell.transform().localPosition;
  return board.transform().InverseTransformPoint(cell.transform().position());
}

// A break: the cell does not stand within the tolerance of its record (a place that is not a
// number stands within reach of none).
bool StandsAway(zel::Vec3 local, zel::Vec2 want) {
  return !(std::fabs(local.x - want.x) <= kPositionTolerance && std::fabs(local.y - want.y) <= kPositionTolerance);
}

// True when the lists pair up, every position is whole-numbered, inside the field and recorded
// once, and every cell is there and stands within the tolerance of its own position (a position
// that is not a number is not within it). Then no cell is listed twice either: its two positions
// would be a whole step apart, far more than it may stand from each. Without a board parent the
// cells' places are unknown and this answers false.
static_assert(kPositionTolerance < 0.5f, "one cell must not stand within reach of two whole positions");
bool RecordPlainlyHolds(const std::vector<zel::Vec2>& positions, const std::vector<zel::ObjRef>& cells,
                        const zel::GameObject* boardParent, FieldBounds bounds) {
  if (!boardParent || positions.size() != cells.size() || !PositionsPlainlyHold(positions, bounds)) return false;
  for (size_t i = 0; i < cells.size(); ++i) {
    const zel::GameObject* cell = cells[i].get();
    if (!cell) return false;
    const zel::Vec3 local = PositionUnder(*boardParent, *cell);
    const zel::Vec2 want = positions[i];
    if (StandsAway(local, want)) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> CheckOccupancy(const std::vector<zel::Vec2>& positions, const std::vector<zel::ObjRef>& cells,
                                        const zel::GameObject* boardParent, FieldBounds bounds) {
  // This runs every frame: a quick pass with no allocation says whether all is well, and only a
  // record that breaks a rule gets the scans that name each break.
  if (RecordPlainlyHolds(positions, cells, boardParent, bounds)) return {};
  std::vector<std::string> broken;
  if (positions.size() != cells.size())
    broken.push_back("the occupancy lists differ in length: " + std::to_string(positions.size()) + " positions, " +
                     std::to_string(cells.size()) + " cells");
  if (!PositionsPlainlyHold(positions, bounds))
    for (size_t i = 0; i < positions.size(); ++i) {
      const zel::Vec2 p = positions[i];
      const auto entry = [&] { return "entry " + std::to_string(i) + " " + Pos(p); };
      for (size_t j = 0; j < i; ++j)
        if (positions[j].x == p.x && positions[j].y == p.y) {
          broken.push_back(entry() + ": the position is recorded twice");
          break;
        }
      if (p.x != std::round(p.x) || p.y != std::round(p.y)) broken.push_back(entry() + ": not a whole-numbered position");
      if (p.x < bounds.minX || p.x > bounds.maxX || p.y < bounds.minY || p.y > bounds.maxY)
        broken.push_back(entry() + ": outside the field");
    }
  // Each weak handle is resolved once. The buffer is kept between checks (a field without a board
  // parent comes this way every frame), so it allocates only when the board first grows.
  thread_local std::vector<const zel::GameObject*> resolved;
  resolved.clear();
  for (const zel::ObjRef& ref : cells) resolved.push_back(ref.get());
  const bool distinct = CellsPlainlyDistinct(resolved);
  for (size_t i = 0; i < cells.size(); ++i) {
    const auto entry = [&] { return "cell entry " + std::to_string(i); };
    const zel::GameObject* cell = resolved[i];
    if (!distinct) {
      if (!cell) {
        broken.push_back(entry() + ": the object is destroyed (or was never there)");
        continue;
      }
      for (size_t j = 0; j < i; ++j)
        if (resolved[j] == cell) {
          broken.push_back(entry() + ": " + Describe(cell) + " is also entry " + std::to_string(j));
          break;
        }
    }
    if (!boardParent || i >= positions.size()) continue;
    const zel::Vec3 local = PositionUnder(*boardParent, *cell);
    const zel::Vec2 want = positions[i];
    if (StandsAway(local, want))
      broken.push_back(entry() + ": " + Describe(cell) + " stands at " + Pos({local.x, local.y}) + " but is recorded at " +
                       Pos(want));
  }
  return broken;
}

std::vector<std::string> CheckFallingPiece(const std::vector<zel::ObjRef>& piece, const std::vector<zel::Vec2>& occupied,
                                           FieldBounds bounds) {
  std::vector<std::string> broken;
  std::vector<zel::Vec2> seen;
  for (size_t i = 0; i < piece.size(); ++i) {
    const zel::GameObject* cell = piece[i].get();
    const std::string entry = "falling cell " + std::to_string(i);
    if (!cell) {
      broken.push_back(entry + ": the object is destroyed");
      continue;
    }
    const zel::Vec3 lp = cell->transform().localPosition;
    const zel::Vec2 p{lp.x, lp.y};
    if (p.x != std::round(p.x) || p.y != std::round(p.y)) broken.push_back(entry + " " + Pos(p) + ": not a whole-numbered position");
    if (p.x < bounds.minX || p.x > bounds.maxX || p.y < bounds.minY || p.y > bounds.maxY)
      broken.push_back(entry + " " + Pos(p) + ": outside the field");
    for (const zel::Vec2& o : occupied)
      if (o.x == p.x && o.y == p.y) {
        broken.push_back(entry + " " + Pos(p) + ": on an occupied position");
        break;
      }
    for (const zel::Vec2& o : seen)
      if (o.x == p.x && o.y == p.y) {
        broken.push_back(entry + " " + Pos(p) + ": another falling cell is there");
        break;
      }
    seen.push_back(p);
  }
  return broken;
}

std::string InvariantChecker::Check(zel::Engine& engine) {
  zel::Scene* scene = engine.scene();
  if (!scene) return {};
  const size_t count = scene->ObjectCount();
  if (engine.sceneLoads() != loadSeen_) {
    loadSeen_ = engine.sceneLoads();
    limit_ = count + kObjectHeadroom;
  }
  if (count > largest_) largest_ = count;
  std::vector<std::string> broken;
  const GameManager* gm = GameManager::Instance.get();
  const zel::GameObject* board = gm ? gm->BlockParent.get() : nullptr;
  const Movement* falling = Movement::Instance.get();
  broken = CheckOccupancy(Calculation::isReserved, Calculation::isReservedBlock, board,
                          falling ? kFallingBounds : kBoardBounds);
  if (falling) {
    const std::vector<std::string> piece = CheckFallingPiece(falling->currentBlock, Calculation::isReserved, kFallingBounds);
    broken.insert(broken.end(), piece.begin(), piece.end());
  }
  if (count > limit_)
    broken.push_back("the scene holds " + std::to_string(count) + " objects, more than " + std::to_string(limit_) +
                     " (its size after loading plus " + std::to_string(kObjectHeadroom) + "): something leaks");
  if (broken.empty()) return {};
  std::string out = broken[0];
  const size_t shown = std::min<size_t>(broken.size(), 8);
  for (size_t i = 1; i < shown; ++i) out += "\n  " + broken[i];
  if (broken.size() > shown) out += "\n  ... and " + std::to_string(broken.size() - shown) + " more";
  return out;
}

}  // namespace zellory::tools
