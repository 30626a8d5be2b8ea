/*
 * Counts the pieces offered in the three slots and reports the counts as JSON. Observe has to run
 * after each frame: it recognises a new piece by its first cell being a different object from the
 * one last seen, so a piece that stays put is counted once. DumpOffered reads those counts through
 * the state feed and groups them by shape.
 */
#include "tools/offer_counter.h"

#include "board/block_drag.h"
#include "board/block_type.h"
#include "board/calculation.h"
#include "board/game_manager.h"
#include "engine/object.h"
#include "tools/dump_sections.h"
#include "tools/state_feed.h"

namespace zellory::tools {

std::array<BlockDrag*, 3> OfferCounter::Slots(zel::Scene* scene) {
  std::array<BlockDrag*, 3> slots{};
  bool known = true;
  for (size_t k = 0; k < 3; ++k) {
    BlockDrag* s = slots_[k].get();
    // The tag is compared too, so a cached slot that no longer carries its own tag forces a new
    // search.
    known = known && s && !s->gameObject()->destroyed() && s->gameObject()->tag == Calculation::kSlotTags[k];
    slots[k] = s;
  }
  if (known) return slots;
  slots = FindSlots(scene);
  for (size_t k = 0; k < 3; ++k) slots_[k] = slots[k];
  return slots;
}

void OfferCounter::Observe(zel::Scene* scene) {
  const std::array<BlockDrag*, 3> slots = Slots(scene);
  for (size_t k = 0; k < 3; ++k) {
    const BlockDrag* slot = slots[k];
    zel::GameObject* first = slot && !slot->currentBlock.empty() ? slot->currentBlock[0].get() : nullptr;
    if (!first || first == seen_[k].get()) continue;
    // Remembered before the index is checked, so a piece with no valid index is passed over for
    // good.
    seen_[k] = first;
    // The slot's static holds the catalogue index of the piece it was offered.
    if (const int32_t* index = Calculation::SlotIndexForTag(slot->gameObject()->tag); index && *index >= 0) {
      ++counts_[*index];
      ++total_;
    }
  }
}

zel::JsonValue DumpOffered(const DumpContext& c) {
  const OfferCounter& offers = c.feed.offers();
  zel::JsonValue byType = zel::JsonValue::object(), byTemplate = zel::JsonValue::array();
  // Every template of the catalogue is listed, so that "never offered" reads 0.
  const GameManager* gm = GameManager::Instance.get();
  const int n = gm ? static_cast<int>(gm->Block.size()) : 0;
  for (int i = 0; i < n; ++i) {
    const auto it = offers.byTemplate().find(i);
    const int count = it == offers.byTemplate().end() ? 0 : it->second;
    byTemplate.push_back(count);
    BlockType type;
    if (!gm->TemplateType(i, &type)) continue;
    zel::JsonValue& sum = byType[BlockTypeName(type)];
    // Templates of one shape add up: counts of 3 and 2 give 5. A template without a type appears
    // in byTemplate alone.
    sum = (sum.is_null() ? 0 : sum.get<int>()) + count;
  }
  return {{"total", offers.total()}, {"byType", std::move(byType)}, {"byTemplate", std::move(byTemplate)}};
}

}  // namespace zellory::tools
