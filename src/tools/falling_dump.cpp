/*
 * Builds the falling mode's part of the state as JSON from what Movement, Calculation and
 * FallingGame hold at that moment. FallingState starts from rows of dots, paints the landed cells
 * with the letters Mark picks, and then the falling piece over them. Put turns field positions
 * into row and column.
 */
#include "tools/falling_dump.h"

#include <string>
#include <vector>

#include "board/block.h"
#include "board/calculation.h"
#include "board/game_manager.h"
#include "engine/object.h"
#include "falling/falling_game.h"
#include "falling/movement.h"
#include "levels/level_manager.h"  // complete types for the handles of the board's headers
#include "rules/bomb.h"
#include "tools/state_dump.h"

namespace zellory::tools {

namespace {

// Both edge columns belong to the field, hence the + 1; the rows are counted likewise.
constexpr int kColumns = Movement::kRight - Movement::kLeft + 1;
constexpr int kRows = Movement::kTop - Movement::kBottom + 1;

char Mark(const zel::GameObject* cell, const zel::SpriteRef& grey) {
  const zel::SpriteRef shown = ShownSprite(cell);
  if (!shown) return 'X';
  // Without a GameManager grey is null and N is not used; the cell then gets its colour letter or
  // X.
  if (grey && shown == grey) return 'N';
  const char c = ColourLetter(shown->name);
  return c ? c : 'X';
}

void Put(std::vector<std::string>& rows, zel::Vec2 p, char mark) {
  // Keeps the indexes below in range. Rows run downwards: y = kTop goes to row 0, y = kTop - 2 to
  // row 2.
  if (!Movement::InField(p)) return;
  rows[static_cast<size_t>(Movement::kTop - static_cast<int>(p.y))][static_cast<size_t>(static_cast<int>(p.x) - Movement::kLeft)] =
      mark;
}

}  // namespace

zel::JsonValue FallingState() {
  const Movement* m = Movement::Instance.get();
  if (!m) return nullptr;
  const GameManager* gm = GameManager::Instance.get();
  const zel::SpriteRef grey = gm ? gm->NotAvailable : nullptr;
  std::vector<std::string> rows(kRows, std::string(kColumns, '.'));
  for (size_t i = 0; i < Calculation::isReserved.size(); ++i) {
    // The two lists are matched by index; a position with no block object is still filled and
    // drawn as X.
    const zel::GameObject* cell = i < Calculation::isReservedBlock.size() ? Calculation::isReservedBlock[i].get() : nullptr;
    Put(rows, Calculation::isReserved[i], cell ? Mark(cell, grey) : 'X');
  }
  zel::JsonValue piece = zel::JsonValue::array();
  for (const zel::ObjRef& c : m->currentBlock) {
    if (!c) continue;
    const zel::Vec2 p = Snap(c->transform().localPosition);
    // Painted last, so '@' wins over a landed cell. A cell outside the field is not drawn but is
    // still listed in piece.
    Put(rows, p, '@');
    piece.push_back({{"x", p.x}, {"y", p.y}});
  }
  zel::JsonValue out = zel::JsonValue::object();
  zel::JsonValue field = zel::JsonValue::array();
  for (auto& r : rows) field.push_back(r);
  out["field"] = std::move(field);
  out["piece"] = std::move(piece);
  zel::json_detail::WriteMember(out["pace"], m->fallPeriod());
  const FallingGame* game = FallingGame::Instance.get();
  out["rowsCleared"] = game ? game->rowsCleared : 0;
  out["pieces"] = game ? game->piecesEntered : 0;
  out["ended"] = game && game->ended;
  return out;
}

}  // namespace zellory::tools
