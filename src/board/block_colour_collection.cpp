/*
 * Draws random cell colours from the Block list, one for a whole piece or one for a single object,
 * and leaves sprites alone when the list is empty.
 */
#include "board/block_colour_collection.h"

#include "engine/object.h"
#include "engine/random.h"

namespace zellory {

zel::Handle<BlockColourCollection> BlockColourCollection::Instance;

void BlockColourCollection::Awake() { Instance = this; }

zel::GameObject* BlockColourCollection::RandomColour(zel::GameObject* item) {
  if (!item || Block.empty()) return item;
  // Drawn once before the loop, so all cells of a piece match.
  const zel::SpriteRef& colour = Block[zel::Random::Range(0, static_cast<int>(Block.size()))];
  for (const auto& child : item->children())
    if (auto* sr = child->GetComponent<zel::SpriteRenderer>()) sr->sprite = colour;
  return item;
}

void BlockColourCollection::changeBlock(zel::GameObject* item) {
  if (!item || Block.empty()) return;
  if (auto* sr = item->GetComponent<zel::SpriteRenderer>())
    sr->sprite = Block[zel::Random::Range(0, static_cast<int>(Block.size()))];
}

}  // namespace zellory
