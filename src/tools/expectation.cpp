/*
 * Judges one scripted expectation against a state dump. Evaluate walks the expectation's path with
 * FindPath, lets Resolve swap a literal that names a path for the value there, and then compares
 * by operator. Equality tries both sides as numbers first and goes by the literal's kind only when
 * one of them is not a number. pass starts false and stays so when a path is missing, so != and
 * !in fail there as well, with the reason in the verdict's text.
 */
#include "tools/expectation.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdlib>
#include <string>

namespace zellory::tools {

namespace {

// Long values (the whole log) are cut in messages; the dump itself prints them whole.
constexpr size_t kMaxShown = 2000;

std::string Show(const zel::JsonValue& v) {
  std::string s = zel::Json::Print(v);
  if (s.size() > kMaxShown) s = s.substr(0, kMaxShown) + "...";
  return s;
}

// A dumped value read as a number: a number, or a text that is one (a label's text).
bool AsNumber(const zel::JsonValue& v, double* out) {
  if (v.is_number()) {
    *out = v.get<double>();
    return true;
  }
  // A label that shows "12" is read as 12 here, while "12 pts" is refused and left to the text
  // comparisons.
  if (v.is_string()) return ReadNumber(v.get_ref<const std::string&>(), out);
  return false;
}

bool LiteralAsNumber(const Literal& l, double* out) {
  if (l.kind == Literal::Kind::Number) {
    *out = l.number;
    return true;
  }
  // Quoted literals have the kind Text too, so "12" in quotes still takes part in number
  // comparisons.
  if (l.kind == Literal::Kind::Text) return ReadNumber(l.text, out);
  return false;
}

// Equal up to the rounding of a float that went through text and back.
bool SameNumber(double a, double b) {
  // The tolerance grows with the larger value but has a floor: near 0 it is 1e-9, at 1000000 it is
  // 0.001.
  const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
  return std::fabs(a - b) <= 1e-9 * scale;
}

bool Equal(const zel::JsonValue& v, const Literal& l) {
  double a = 0, b = 0;
  // Both sides must read as numbers here, so a label "12.0" equals the literal 12 although the
  // texts differ. Otherwise the literal's kind decides below.
  if (AsNumber(v, &a) && LiteralAsNumber(l, &b)) return SameNumber(a, b);
  switch (l.kind) {
    case Literal::Kind::Bool:
      return v.is_boolean() && v.get<bool>() == l.flag;
    case Literal::Kind::Null:
      return v.is_null();
    case Literal::Kind::Number:
      return false;  // a number and a value that is not one
    case Literal::Kind::Text:
      if (v.is_string()) return v.get_ref<const std::string&>() == l.text;
      // A list or record is matched by its printed form, so the literal must have the spacing and
      // member order that Show gives.
      if (v.is_structured()) return Show(v) == l.text;
      return false;
  }
  return false;
}

// A bare false would let !contains pass on a number or null, so *applicable separates "not in it"
// from "cannot hold anything".
bool Contains(const zel::JsonValue& v, const Literal& l, bool* applicable) {
  *applicable = true;
  // List items are compared whole, numbers as numbers. In a text the literal may stand anywhere,
  // so 12 is found in "3120"; in a record it must be a member's name.
  if (v.is_array()) return std::any_of(v.begin(), v.end(), [&](const zel::JsonValue& e) { return Equal(e, l); });
  if (v.is_string()) return v.get_ref<const std::string&>().find(l.text) != std::string::npos;
  if (v.is_object()) return v.contains(l.text);
  *applicable = false;
  return false;
}

}  // namespace

bool ReadNumber(std::string_view text, double* out) {
  // *out is written only on success, so ParseLiteral can pass its own number field and still find
  // 0 there after a refusal.
  if (text.empty() || text.size() > 64) return false;
  const std::string s(text);
  // strtod also reads "inf", "nan" and hex; a label showing those is not a number here.
  for (char c : s)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'))
      return false;
  char* end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  // The character filter lets "1.2.3" and "-" through, but strtod stops before their end. "1e999"
  // is read whole and overflows to infinity, which isfinite refuses.
  if (end != s.c_str() + s.size() || !std::isfinite(d)) return false;
  *out = d;
  return true;
}

bool ParseCompareOp(std::string_view t, CompareOp* out) {
  static const std::pair<const char*, CompareOp> kOps[] = {
      {"==", CompareOp::Eq}, {"!=", CompareOp::Ne}, {"<", CompareOp::Lt},
      {"<=", CompareOp::Le}, {">", CompareOp::Gt},  {">=", CompareOp::Ge},
      {"contains", CompareOp::Contains}, {"!contains", CompareOp::NotContains},
      {"in", CompareOp::In}, {"!in", CompareOp::NotIn},
  };
  for (const auto& [name, op] : kOps)
    if (t == name) {
      *out = op;
      return true;
    }
  return false;
}

const char* CompareOpText(CompareOp op) {
  switch (op) {
    case CompareOp::Eq: return "==";
    case CompareOp::Ne: return "!=";
    case CompareOp::Lt: return "<";
    case CompareOp::Le: return "<=";
    case CompareOp::Gt: return ">";
    case CompareOp::Ge: return ">=";
    case CompareOp::Contains: return "contains";
    case CompareOp::NotContains: return "!contains";
    case CompareOp::In: return "in";
    case CompareOp::NotIn: return "!in";
  }
  return "?";
}

Literal ParseLiteral(std::string_view token, bool quoted) {
  Literal l;
  l.text = std::string(token);
  // Quoted text leaves before maybePath can be set, so it is not looked up in the state even when
  // it spells a member's name.
  if (quoted) return l;
  if (token == "true" || token == "false") {
    l.kind = Literal::Kind::Bool;
    l.flag = token == "true";
  } else if (token == "null") {
    l.kind = Literal::Kind::Null;
  } else if (ReadNumber(token, &l.number)) {
    l.kind = Literal::Kind::Number;
  } else {
    l.maybePath = true;
  }
  return l;
}

bool FindPath(const zel::JsonValue& root, std::string_view path, zel::JsonValue* out, std::string* why) {
  const zel::JsonValue* node = &root;
  std::string walked;
  size_t start = 0;
  // The <= gives an empty path, or one ending in a dot, one more round: for "slots." start equals
  // the size, part is empty and the path is refused.
  while (start <= path.size()) {
    const size_t dot = path.find('.', start);
    const std::string_view part = path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    const std::string where = walked.empty() ? "the state" : walked;
    if (part.empty()) {
      *why = "empty part in path \"" + std::string(path) + "\"";
      return false;
    }
    // The last part `length` counts a list, a text or a record (a member named so wins).
    const bool last = dot == std::string_view::npos;
    if (last && part == "length" && (node->is_array() || node->is_string() || (node->is_object() && !node->contains("length")))) {
      *out = node->is_string() ? node->get_ref<const std::string&>().size() : node->size();
      return true;
    }
    if (node->is_object()) {
      auto it = node->find(std::string(part));
      if (it == node->end()) {
        *why = "no \"" + std::string(part) + "\" in " + where;
        return false;
      }
      node = &*it;
    } else if (node->is_array()) {
      size_t index = 0;
      const bool digits = std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
      // At most nine digits keep std::stoul in range, so a huge index gets a reason instead of an
      // exception. part is not empty here, so digits cannot be true by default.
      if (!digits || part.size() > 9) {
        *why = where + " is a list; \"" + std::string(part) + "\" is not an index";
        return false;
      }
      index = std::stoul(std::string(part));
      if (index >= node->size()) {
        *why = where + " has " + std::to_string(node->size()) + " entries, no index " + std::string(part);
        return false;
      }
      node = &(*node)[index];
    } else {
      *why = where + " is " + Show(*node) + ", it has no \"" + std::string(part) + "\"";
      return false;
    }
    // walked is the route so far, used in the next step's message: after slots.1 a missing member
    // is reported as no "index" in slots.1.
    if (!walked.empty()) walked += '.';
    walked.append(part);
    if (last) break;
    start = dot + 1;
  }
  *out = *node;
  return true;
}

namespace {

// A dumped value as a literal, to compare one path against another.
Literal FromValue(const zel::JsonValue& v) {
  Literal l;
  if (v.is_number()) {
    l.kind = Literal::Kind::Number;
    l.number = v.get<double>();
    l.text = Show(v);
  } else if (v.is_boolean()) {
    l.kind = Literal::Kind::Bool;
    l.flag = v.get<bool>();
    l.text = Show(v);
  } else if (v.is_null()) {
    l.kind = Literal::Kind::Null;
    l.text = "null";
  } else {
    // maybePath stays false, so a text found in the state is not taken for a path in its turn.
    l.text = v.is_string() ? v.get<std::string>() : Show(v);
  }
  return l;
}

// A literal that names a path of the state (its first part is a member) stands for the value there.
bool Resolve(const Literal& l, const zel::JsonValue& state, Literal* out, std::string* why) {
  *out = l;
  // Only the first part decides: slots.1.index is a path when the state has slots, and plain text
  // otherwise. Once it counts as a path, a missing later part is an error, not a return to text.
  if (!l.maybePath || !state.is_object() || !state.contains(l.text.substr(0, l.text.find('.')))) return true;
  zel::JsonValue found;
  if (!FindPath(state, l.text, &found, why)) return false;
  *out = FromValue(found);
  return true;
}

}  // namespace

Verdict Evaluate(const Expectation& e, const zel::JsonValue& state) {
  Verdict v;
  std::string why;
  zel::JsonValue found;
  if (!FindPath(state, e.path, &found, &why)) {
    v.actual = "(missing: " + why + ")";
    return v;
  }
  v.actual = Show(found);
  Literal value;
  if (!Resolve(e.value, state, &value, &why)) {
    v.actual += " (the value's path is missing: " + why + ")";
    return v;
  }
  // Shows both sides when the right one was a path: with 35 found and best holding 40, the message
  // reads "35, best is 40".
  if (e.value.maybePath && value.text != e.value.text) v.actual += ", " + e.value.text + " is " + value.text;
  double a = 0, b = 0;
  switch (e.op) {
    case CompareOp::Eq:
      v.pass = Equal(found, value);
      break;
    case CompareOp::Ne:
      v.pass = !Equal(found, value);
      break;
    case CompareOp::Lt:
    case CompareOp::Le:
    case CompareOp::Gt:
    case CompareOp::Ge:
      if (!AsNumber(found, &a)) {
        v.actual += " (not a number)";
        break;
      }
      if (!LiteralAsNumber(value, &b)) {
        v.actual += " (the expected value is not a number)";
        break;
      }
      // Values within the tolerance count as equal, so with 1 and 1.0000000001 the < fails and the
      // <= holds.
      if (e.op == CompareOp::Lt) v.pass = a < b && !SameNumber(a, b);
      if (e.op == CompareOp::Le) v.pass = a < b || SameNumber(a, b);
      if (e.op == CompareOp::Gt) v.pass = a > b && !SameNumber(a, b);
      if (e.op == CompareOp::Ge) v.pass = a > b || SameNumber(a, b);
      break;
    case CompareOp::Contains:
    case CompareOp::NotContains: {
      bool applicable = false;
      const bool has = Contains(found, value, &applicable);
      // pass stays false here for both operators.
      if (!applicable) {
        v.actual += " (neither a list, a text nor a record)";
        break;
      }
      v.pass = e.op == CompareOp::Contains ? has : !has;
      break;
    }
    case CompareOp::In:
    case CompareOp::NotIn: {
      bool any = false;
      // A match does not end the loop: later choices are still resolved, and a missing path among
      // them fails the check, for !in too. With no choices at all, in fails and !in passes.
      for (const Literal& choice : e.choices) {
        Literal c;
        if (!Resolve(choice, state, &c, &why)) {
          v.actual += " (the path " + choice.text + " is missing: " + why + ")";
          return v;
        }
        any = any || Equal(found, c);
      }
      v.pass = e.op == CompareOp::In ? any : !any;
      break;
    }
  }
  return v;
}

}  // namespace zellory::tools
