// Interface components that carry behaviour of their own: an input field's typing rule. Layout,
// drawing and hit tests of the interface are the engine's (engine.cpp).
#include "engine/ui.h"

namespace zel {

namespace {
bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }
}  // namespace

size_t Utf8Length(const std::string& text) {
  size_t n = 0;
  for (char c : text) n += StartsCharacter(c) ? 1 : 0;
  return n;
}

void InputField::SetTextAsTyped(const std::string& t) {
  std::string v = t;
  if (characterLimit > 0) {
    // Count characters, not bytes, so a limit never cuts a letter in half.
    int chars = 0;
    for (size_t i = 0; i < v.size(); ++i) {
      if (StartsCharacter(v[i]) && ++chars > characterLimit) {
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
