#include "engine/ui.h"

namespace zel {

void InputField::SetTextAsTyped(const std::string& t) {
  std::string v = t;
  if (characterLimit > 0 && static_cast<int>(v.size()) > characterLimit) v.resize(characterLimit);
  if (v == text) return;
  text = v;
  if (onValueChanged) onValueChanged(text);
}

}  // namespace zel
