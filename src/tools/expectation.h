// Expectations of scenario scripts: a dotted path into the state dump (numeric parts index
// lists, `length` counts a list, text or record), an operator and a literal, another path, or
// for `in` a list of them. Numbers compare as numbers, also when the dumped value is the text of
// a label, so `expect scoreText == 12` holds when the label shows "12".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"

namespace zellory::tools {

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge, Contains, NotContains, In, NotIn };

// The operator spelled as in scripts ("==", "contains" ...); false when it is none of them.
bool ParseCompareOp(std::string_view text, CompareOp* out);
const char* CompareOpText(CompareOp op);

struct Literal {
  enum class Kind { Number, Bool, Null, Text } kind = Kind::Text;
  double number = 0;
  bool flag = false;
  std::string text;  // as written (for a number too, so `contains 12` looks for "12")
  // Unquoted dotted text (`slots.1.index`): read as a path when its first part is a member of
  // the state, as text otherwise.
  bool maybePath = false;
};

// A script literal: quoted text stays text; otherwise true/false, null, a number, or text.
Literal ParseLiteral(std::string_view token, bool quoted);

struct Expectation {
  std::string path;
  CompareOp op = CompareOp::Eq;
  Literal value;
  std::vector<Literal> choices;  // in, !in: the values one of which it must (not) equal
};

struct Verdict {
  bool pass = false;
  std::string actual;  // the value found, as the dump prints it, or why there is none
};

// The value at a dotted path into *out; false with the reason in *why when there is none.
bool FindPath(const zel::JsonValue& root, std::string_view path, zel::JsonValue* out, std::string* why);

Verdict Evaluate(const Expectation& e, const zel::JsonValue& state);

// A whole text read as a finite number (no trailing characters); false otherwise.
bool ReadNumber(std::string_view text, double* out);

}  // namespace zellory::tools
