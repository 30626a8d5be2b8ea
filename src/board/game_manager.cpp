/*
 * Starts the scene's game state and serves the piece catalogue. Awake loads the medal counts,
 * settles the score and empties the board record. The creation methods clone a template under the
 * board parent, remember its index in BlockIndex and have the clone coloured if a colour
 * collection exists. The layout lookups map a type and rotation, through a list name, to one of
 * the manager's own lists, which the pickup layout reads.
 */
#include "board/game_manager.h"

#include "board/block_colour_collection.h"
#include "board/calculation.h"
#include "board/path.h"
#include "board/shape_scan.h"
#include "engine/animation.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "shared/game_shared.h"

namespace zellory {

zel::Handle<GameManager> GameManager::Instance;
zel::Handle<zellory::BlockDrag> GameManager::BlockDrag;

void GameManager::Awake() {
  Calculation::Brown_M = zel::PlayerPrefs::GetInt(keys::Brown_M);
  Calculation::Gold_M = zel::PlayerPrefs::GetInt(keys::Gold_M);
  Calculation::silver_M = zel::PlayerPrefs::GetInt(keys::silver_M);
  Calculation::NumOfMoves = 0;
  Calculation::NumOfStarReached = 0;
  // The revive flag lasts for one load: it keeps the score this time and is lowered here, so the
  // next load starts from 0 unless it is raised again.
  if (Calculation::Revive())
    Calculation::Revive(false);  // the revived game goes on with its score
  else
    Calculation::score = 0;
  Instance = this;
  // The new load starts on an empty board, before any level cell registers itself.
  Calculation::isReserved.clear();
  Calculation::isReservedBlock.clear();
  UpdateStarText();
}

// An index outside the catalogue or an empty entry is logged and gives null, leaving BlockIndex as
// it was, so callers must handle a null piece.
zel::GameObject* GameManager::CreateNewBlock(int index) {
  if (index < 0 || index >= static_cast<int>(Block.size()) || !Block[index]) {
    zel::Debug::Log("No piece template at index " + std::to_string(index));
    return nullptr;
  }
  BlockIndex = index;
  zel::GameObject* piece = zel::Instantiate(Block[index].get(), BlockParent.get());
  if (BlockColourCollection* colours = BlockColourCollection::Instance.get()) colours->RandomColour(piece);
  return piece;
}

zel::GameObject* GameManager::CreateNewBlock_Auto() {
  // The upper bound is exclusive, so this draws 1, 2 or 3.
  const int index = zel::Random::Range(1, 4);
  if (index >= static_cast<int>(Block.size()) || !Block[index]) return nullptr;
  BlockIndex = index;
  zel::GameObject* tmpl = Block[index].get();
  // The mask is set on the template itself before cloning, so the clone comes out with it. The
  // template keeps the setting afterwards, which is why the choice for a slot sets None again
  // before it clones.
  for (const auto& child : tmpl->children())
    if (auto* sr = child->GetComponent<zel::SpriteRenderer>()) sr->maskInteraction = zel::MaskInteraction::VisibleInsideMask;
  zel::GameObject* piece = zel::Instantiate(tmpl, BlockParent.get());
  if (BlockColourCollection* colours = BlockColourCollection::Instance.get()) colours->RandomColour(piece);
  return piece;
}

void GameManager::CameraEffect() {
  zel::Camera* cam = zel::Camera::main();
  // The player asked for less motion: the clear's sound and sweeps stay, the screen holds still.
  if (!cam || zel::PlayerPrefs::GetInt(keys::ReduceMotion) == 1) return;
  if (auto* anim = cam->gameObject()->GetComponent<zel::Animator>()) anim->Play("camera");
}

std::vector<zel::ObjRef>* GameManager::LayoutList(const std::string& name) {
  struct Entry {
    const char* name;
    std::vector<zel::ObjRef> GameManager::*list;
  };
  // The table stores pointers to members rather than to lists, so one static table serves
  // whichever manager the call is made on. Names are compared whole, which keeps "Block_4l1" apart
  // from "Block_4l190" and "Block_4l1180".
  static const Entry kLists[] = {
      {"Block_1", &GameManager::Block_1},           {"Block_4sq", &GameManager::Block_4sq},
      {"Block_9sq", &GameManager::Block_9sq},       {"Block_2h", &GameManager::Block_2h},
      {"Block_2h90", &GameManager::Block_2h90},     {"Block_2h180", &GameManager::Block_2h180},
      {"Block_2h270", &GameManager::Block_2h270},   {"Block_3l", &GameManager::Block_3l},
      {"Block_3l90", &GameManager::Block_3l90},     {"Block_3l180", &GameManager::Block_3l180},
      {"Block_3l270", &GameManager::Block_3l270},   {"Block_3h", &GameManager::Block_3h},
      {"Block_3h90", &GameManager::Block_3h90},     {"Block_3h180", &GameManager::Block_3h180},
      {"Block_3h270", &GameManager::Block_3h270},   {"Block_4t", &GameManager::Block_4t},
      {"Block_4t90", &GameManager::Block_4t90},     {"Block_4t180", &GameManager::Block_4t180},
      {"Block_4t270", &GameManager::Block_4t270},   {"Block_4l", &GameManager::Block_4l},
      {"Block_4l90", &GameManager::Block_4l90},     {"Block_4l180", &GameManager::Block_4l180},
      {"Block_4l270", &GameManager::Block_4l270},   {"Block_4l1", &GameManager::Block_4l1},
      {"Block_4l190", &GameManager::Block_4l190},   {"Block_4l1180", &GameManager::Block_4l1180},
      {"Block_4l1270", &GameManager::Block_4l1270}, {"Block_5l", &GameManager::Block_5l},
      {"Block_5l90", &GameManager::Block_5l90},     {"Block_5l180", &GameManager::Block_5l180},
      {"Block_5l270", &GameManager::Block_5l270},
  };
  // The result points at the manager's own list, not a copy: changes made through it stay, and it
  // must not be used after the manager is gone.
  for (const Entry& e : kLists)
    if (name == e.name) return &(this->*e.list);
  return nullptr;
}

std::vector<zel::ObjRef>* GameManager::LayoutList(zellory::BlockType type, int rot) {
  const char* name = LayoutListName(type, rot);
  // An empty name means the type and rotation have no list, and that becomes null.
  return *name ? LayoutList(std::string(name)) : nullptr;
}

// The first child speaks for the whole piece, so its PiecePath must carry the right type. On
// false, *out is left untouched and must not be read as a result.
bool GameManager::TemplateType(int index, zellory::BlockType* out) const {
  if (index < 0 || index >= static_cast<int>(Block.size()) || !Block[index]) return false;
  const zel::GameObject* tmpl = Block[index].get();
  if (tmpl->children().empty()) return false;
  const PiecePath* path = tmpl->children().front()->GetComponent<PiecePath>();
  if (!path) return false;
  *out = path->BlockType;
  return true;
}

}  // namespace zellory
