// Floats as text: the shortest decimal that reads back as the same float, and a strict reader.
// std::to_chars and std::from_chars do this where the C++ library has them for floating point;
// the browser toolchain's library lacks them, so there the C library's printf and strtof stand in.
#pragma once

#include <string>
#include <string_view>

namespace zel {

// "1.4" for 1.4f, not "1.399999976158142". Finite values only.
std::string ShortestFloatText(float value);
// The whole of `text` as a float; false on anything else (empty, trailing characters, out of range).
bool ParseFloatText(std::string_view text, float* out);

}  // namespace zel
