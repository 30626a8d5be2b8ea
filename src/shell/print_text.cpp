/*
 * Reads the stored count every frame, so whatever changes the balance need not notify the label;
 * an object without a label is skipped.
 */
#include "shell/print_text.h"

#include <string>

#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "shared/game_shared.h"

namespace zellory {

void PrintText::Update() {
  auto* label = gameObject()->GetComponent<zel::Text>();
  if (!label) return;
  const std::string diamonds = std::to_string(zel::PlayerPrefs::GetInt(keys::Diamond));
  if (label->text != diamonds) label->text = diamonds;
}

}  // namespace zellory
