// Expectations over a state dump: paths into records and lists, and every operator on numbers,
// label texts, flags, lists and texts, with the actual value reported when one fails.
#include <gtest/gtest.h>

#include "tools/expectation.h"

using zellory::tools::CompareOp;
using zellory::tools::Evaluate;
using zellory::tools::Expectation;
using zellory::tools::ParseCompareOp;
using zellory::tools::ParseLiteral;

namespace {

const zel::JsonValue& State() {
  static const zel::JsonValue s = zel::JsonValue::parse(R"({
    "time": 2.0166666,
    "score": 12,
    "scoreText": "12",
    "currentLevel": "3",
    "paused": false,
    "board": ["PP......", "........"],
    "slots": [{"tag": "DragBlock_1Index", "type": "Block_4sq", "rot": 0, "put": true}, {"type": null}],
    "panels": ["HighscorePanel"],
    "prefs": {"Highscore": 100, "UserName": "Ann"},
    "log": ["True", "BlockIndex = 3"],
    "sounds": [],
    "label": "Score: 12"
  })");
  return s;
}

Expectation Make(const std::string& path, const std::string& op, const std::string& value, bool quoted = false) {
  Expectation e;
  e.path = path;
  EXPECT_TRUE(ParseCompareOp(op, &e.op)) << op;
  e.value = ParseLiteral(value, quoted);
  return e;
}

}  // namespace

TEST(Expectations, HoldOrFailAsAPlayerWouldRead) {
  struct Case {
    const char* path;
    const char* op;
    const char* value;
    bool quoted;
    bool pass;
  } cases[] = {
      {"score", "==", "12", false, true},
      {"score", "==", "12.0", false, true},
      {"score", "!=", "12", false, false},
      {"score", "<", "13", false, true},
      {"score", "<", "12", false, false},
      {"score", "<=", "12", false, true},
      {"score", ">", "11", false, true},
      {"score", ">=", "13", false, false},
      {"scoreText", "==", "12", false, true},      // a label's text compares as a number
      {"scoreText", ">", "9", false, true},        // numerically, not as text ("12" < "9")
      {"scoreText", "==", "12", true, true},       // quoted digits still read as a number
      {"currentLevel", "==", "3", false, true},
      {"time", ">=", "2", false, true},
      {"time", "<", "2.02", false, true},
      {"paused", "==", "false", false, true},
      {"paused", "==", "0", false, false},         // a flag is not a number
      {"paused", "!=", "true", false, true},
      {"board.0", "==", "PP......", false, true},
      {"board.1", "contains", "P", false, false},
      {"slots.0.type", "==", "Block_4sq", false, true},
      {"slots.0.put", "==", "true", false, true},
      {"slots.1.type", "==", "null", false, true},
      {"slots.1.type", "==", "null", true, false},  // quoted: the text "null"
      {"panels", "contains", "HighscorePanel", false, true},
      {"panels", "!contains", "scorePanel", false, true},
      {"log", "contains", "BlockIndex = 3", true, true},
      {"log", "contains", "BlockIndex", false, false},  // a list holds whole entries
      {"log.1", "contains", "Index", false, true},      // a text holds substrings
      {"sounds", "!contains", "Put", false, true},
      {"prefs", "contains", "UserName", false, true},   // a record holds its keys
      {"prefs.Highscore", "==", "100", false, true},
      {"label", "contains", "12", false, true},
      {"label", ">", "3", false, false},               // not a number at all
  };
  for (const Case& c : cases) {
    const auto v = Evaluate(Make(c.path, c.op, c.value, c.quoted), State());
    EXPECT_EQ(v.pass, c.pass) << c.path << " " << c.op << " " << c.value << " (actual " << v.actual << ")";
  }
}

TEST(Expectations, AFailureShowsTheActualValueOrWhyThereIsNone) {
  struct Case {
    const char* path;
    const char* op;
    const char* value;
    const char* actual;  // a part of the reported actual value
  } cases[] = {
      {"score", "==", "13", "12"},
      {"scoreText", "==", "13", "\"12\""},
      {"prefs.Level", "==", "1", "missing: no \"Level\" in prefs"},
      {"slots.5.type", "==", "x", "has 2 entries, no index 5"},
      {"slots.first", "==", "x", "is a list"},
      {"score.value", "==", "1", "it has no \"value\""},
      {"label", ">=", "1", "not a number"},
      {"score", ">", "many", "the expected value is not a number"},
      {"score", "contains", "1", "neither a list"},
  };
  for (const Case& c : cases) {
    const auto v = Evaluate(Make(c.path, c.op, c.value), State());
    EXPECT_FALSE(v.pass) << c.path;
    EXPECT_NE(v.actual.find(c.actual), std::string::npos) << c.path << " gave: " << v.actual;
  }
}

TEST(Expectations, MissingValuesFailEveryOperator) {
  for (const char* op : {"==", "!=", "<", ">=", "contains", "!contains"})
    EXPECT_FALSE(Evaluate(Make("prefs.Nothing", op, "0"), State()).pass) << op;
}
