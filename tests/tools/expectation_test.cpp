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
    "slots": [{"tag": "DragBlock_1Index", "type": "Block_4sq", "rot": 0, "put": true}, {"type": null, "rot": 0}],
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
      // length counts a list, a text or a record
      {"board.length", "==", "2", false, true},
      {"sounds.length", "==", "0", false, true},
      {"label.length", "==", "9", false, true},
      {"prefs.length", "==", "2", false, true},
      {"score.length", "==", "1", false, false},        // a number has no length
      // a value that is a path of the state is the value there
      {"scoreText", "==", "score", false, false},       // one part: the text "score"
      {"score", "==", "prefs.Highscore", false, false},
      {"score", "<", "prefs.Highscore", false, true},
      {"scoreText", "==", "slots.length", false, false},
      {"slots.0.rot", "==", "slots.1.rot", false, true},
      {"slots.0.type", "!=", "slots.1.type", false, true},
      {"slots.0.type", "==", "slots.0.type", true, false},   // quoted: the text itself
      {"log.1", "==", "BlockIndex.3", false, false},        // no "BlockIndex" member: text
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
      {"score", "==", "prefs.Level", "the value's path is missing: no \"Level\" in prefs"},
      {"score", "==", "prefs.Highscore", "12, prefs.Highscore is 100"},
  };
  for (const Case& c : cases) {
    const auto v = Evaluate(Make(c.path, c.op, c.value), State());
    EXPECT_FALSE(v.pass) << c.path;
    EXPECT_NE(v.actual.find(c.actual), std::string::npos) << c.path << " gave: " << v.actual;
  }
}

TEST(Expectations, InHoldsForOneOfItsValues) {
  struct Case {
    const char* path;
    const char* op;
    std::vector<std::string> values;
    bool pass;
  } cases[] = {
      {"slots.0.type", "in", {"Block_1", "Block_4sq"}, true},
      {"slots.0.type", "in", {"Block_1", "Block_9sq"}, false},
      {"slots.0.type", "!in", {"Block_1", "Block_9sq"}, true},
      {"scoreText", "in", {"11", "12.0"}, true},          // numbers as numbers
      {"slots.1.type", "in", {"null"}, true},
      {"score", "in", {"prefs.Highscore", "12"}, true},   // a path among the values
      {"score", "in", {"prefs.Highscore"}, false},
  };
  for (const Case& c : cases) {
    Expectation e = Make(c.path, c.op, c.values[0]);
    for (const std::string& v : c.values) e.choices.push_back(ParseLiteral(v, false));
    const auto v = Evaluate(e, State());
    EXPECT_EQ(v.pass, c.pass) << c.path << " " << c.op << " " << c.values[0] << " (actual " << v.actual << ")";
  }
  // A path among the values that is not in the state fails and says so.
  Expectation e = Make("score", "in", "prefs.Level");
  e.choices.push_back(e.value);
  const auto v = Evaluate(e, State());
  EXPECT_FALSE(v.pass);
  EXPECT_NE(v.actual.find("no \"Level\" in prefs"), std::string::npos) << v.actual;
}

TEST(Expectations, MissingValuesFailEveryOperator) {
  for (const char* op : {"==", "!=", "<", ">=", "contains", "!contains", "in", "!in"})
    EXPECT_FALSE(Evaluate(Make("prefs.Nothing", op, "0"), State()).pass) << op;
}
