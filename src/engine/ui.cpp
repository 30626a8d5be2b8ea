// Interface components that carry behaviour of their own: an input field's typing rule. Layout,
// drawing and hit tests of the interface are the engine's (engine.cpp).
#include "engine/ui.h"

namespace zel {

void InputField::SetTextAsTyped(const std::string& t) {
  std::string v = t;
  if (characterLimit > 0) {
    // Count characters, not bytes, so a limit never cuts a letter in half.
    int chars = 0;
    for (size_t i = 0; i < v.size(); ++i) {
      if ((static_cast<unsigned char>(v[i]) & 0xC0) != 0x80 && ++chars > characterLimit) {
        v.resize(i);
        break;
      }
    }
  }
  if (v == text) return;
  text = v;
  if (onValueChanged) onValueChanged(text);
}

}  // namespace zel
