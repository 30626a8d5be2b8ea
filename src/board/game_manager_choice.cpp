// The random choice of the piece a slot is offered: a rotation, a candidate that no slot holds now,
// and a fit test, drawn again until a candidate fits. The number of draws is bounded; when the
// draws find nothing, a search over every template and rotation decides.
#include <string>
#include <utility>
#include <vector>

#include "board/block_drag.h"
#include "board/calculation.h"
#include "board/game_manager.h"
#include "board/timer.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/random.h"
#include "shared/level_hooks.h"

namespace zellory {

namespace {

// Enough that a board with any fitting allowed piece almost always finds it by drawing; the
// search below covers the rest, so the choice always ends.
constexpr int kMaxDraws = 64;
constexpr int kNeverOffered = 6;

bool HeldBySomeSlot(int index) {
  return index == Calculation::DragBlock_1Index || index == Calculation::DragBlock_2Index ||
         index == Calculation::DragBlock_3Index;
}

}  // namespace

zel::GameObject* GameManager::CreateNewBlock(zel::GameObject* Dragblock) {
  if (!Dragblock) return nullptr;
  zellory::BlockDrag* slot = Dragblock->GetComponent<zellory::BlockDrag>();
  int32_t* own = Calculation::SlotIndexForTag(Dragblock->tag);
  const int n = static_cast<int>(Block.size());
  if (n == 0) return nullptr;
  const int previous = own ? *own : -1;
  int candidate = 0;
  int star = 0;
  bool found = false;
  for (int draw = 0; draw < kMaxDraws && !found; ++draw) {
    const int r = zel::Random::Range(1, 5) - 1;
    if (slot) slot->rot = r;
    candidate = zel::Random::Range(0, n);
    star = zel::Random::Range(1, 4);
    if (candidate == kNeverOffered) {
      candidate = 1;
    } else if (candidate == 0) {
      candidate = zel::Random::Range(0, n);  // the rare one: a second 0 stands
      if (candidate == kNeverOffered) candidate = 1;
    }
    if (HeldBySomeSlot(candidate)) continue;
    if (own) *own = candidate;
    if (!checkPath(candidate, slot)) {
      zel::Debug::Log("False");
      zel::Debug::Log("BlockIndexFalse = " + std::to_string(candidate));
      continue;
    }
    found = true;
  }
  if (!found) {
    candidate = ChooseWhenDrawsFail(slot, candidate, previous);
    if (own) *own = candidate;
  }
  zel::Debug::Log("True");
  zel::Debug::Log("BlockIndex = " + std::to_string(candidate));
  if (candidate < 0 || candidate >= n || !Block[candidate]) return nullptr;
  for (const auto& child : Block[candidate]->children())
    if (auto* sr = child->GetComponent<zel::SpriteRenderer>()) sr->maskInteraction = zel::MaskInteraction::None;
  zel::GameObject* piece = CreateNewBlock(candidate);
  const int level = Calculation::CurrentLevelNumber();
  if (star == 1 && level >= 4) {
    ++AmountOfStar;
    if (AmountOfStar == level) lastStarTime = static_cast<int32_t>(Timer::time);
  }
  // A hit puts a star on one of the piece's cells; the tutorials bring their own stars.
  if (star == 1 && !Calculation::IsTutorialLevel() && level_hooks::starRollHit) level_hooks::starRollHit(piece);
  return piece;
}

int GameManager::ChooseWhenDrawsFail(zellory::BlockDrag* slot, int lastCandidate, int previous) {
  const int n = static_cast<int>(Block.size());
  const std::string ownTag = slot ? slot->gameObject()->tag : std::string();
  auto heldByAnother = [&](int index) {
    for (const char* t : Calculation::kSlotTags)
      if (ownTag != t && *Calculation::SlotIndexForTag(t) == index) return true;
    return false;
  };
  // First the templates the draws may offer, then any template, each in every rotation.
  for (int tier = 0; tier < 2; ++tier) {
    std::vector<std::pair<int, int>> fitting;
    for (int index = 0; index < n; ++index) {
      if (index == kNeverOffered && n > kNeverOffered + 1) continue;
      if (tier == 0 && (heldByAnother(index) || index == previous)) continue;
      for (int r = 0; r < 4; ++r)
        if (Fits(index, r)) fitting.emplace_back(index, r);
    }
    if (fitting.empty()) continue;
    const auto [index, r] = fitting[zel::Random::Range(0, static_cast<int>(fitting.size()))];
    if (slot) slot->rot = r;
    return index;
  }
  // Nothing fits anywhere: the offered piece shows grey and the slot's check can end the game.
  zel::Debug::Log("No piece fits the board");
  if (lastCandidate >= 0 && lastCandidate < n) return lastCandidate;
  return n > 1 ? 1 : 0;
}

}  // namespace zellory
