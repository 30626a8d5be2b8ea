#include "shell/print_text.h"

#include <cstdlib>
#include <string>

#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "scores/prefs_keys.h"

namespace zellory {

void PrintText::Update() {
  auto* label = gameObject()->GetComponent<zel::Text>();
  if (!label) return;
  const int diamonds = zel::PlayerPrefs::GetInt(keys::Diamond);
  // A label that is not a number yet (empty, or placeholder text) is simply rewritten.
  char* end = nullptr;
  const long shown = std::strtol(label->text.c_str(), &end, 10);
  const bool isNumber = !label->text.empty() && end && *end == '\0';
  if (!isNumber || shown != diamonds) label->text = std::to_string(diamonds);
}

}  // namespace zellory
