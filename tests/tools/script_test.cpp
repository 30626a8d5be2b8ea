// Scenario scripts: what a readable script turns into, and where and why an unreadable one fails.
#include <gtest/gtest.h>

#include "tools/script.h"

using zellory::tools::CommandKind;
using zellory::tools::CompareOp;
using zellory::tools::Literal;
using zellory::tools::ParseScript;
using zellory::tools::Script;
using zellory::tools::ScriptError;

namespace {

// Parses a script that is meant to be readable. A parse failure is recorded with the script's line
// and reason, but the calling test keeps running and gets whatever the parser left in the result,
// so callers check the number of commands before they index into it.
Script MustParse(const std::string& text) {
  Script s;
  ScriptError e;
  // EXPECT rather than ASSERT, because the fatal form returns without a value and so only compiles
  // in a void function.
  EXPECT_TRUE(ParseScript(text, s, e)) << "line " << e.line << ": " << e.reason;
  return s;
}

}  // namespace

TEST(ScriptParse, EveryCommandWithItsArguments) {
  const Script s = MustParse(
      "# a whole game\n"
      "seed 42\n"
      "prefs int Level 3   # skip the tutorials\n"
      "prefs string UserName \"Ann Lee\"\n"
      "prefs delete Tips\n"
      "offline\n"
      "load\n"
      "wait 1.5\n"
      "slot 2 Block_4sq 1\n"
      "slot 3 7 0\n"
      "drag 1 4 -5\n"
      "press 2.5 -9.25\n"
      "move 3 -4\n"
      "release\n"
      "tap PlayButton\n"
      "key back\n"
      "key down\n"
      "online\n"
      "dump\n"
      "expect slots.0.type == Block_4sq\n");
  // Stops the test on a wrong count, since the checks below index up to c[18] and would read past
  // the end of a shorter list.
  ASSERT_EQ(s.commands.size(), 19u);
  const auto& c = s.commands;
  EXPECT_EQ(c[0].kind, CommandKind::Seed);
  EXPECT_EQ(c[0].seed, 42u);
  EXPECT_EQ(c[0].line, 2);
  EXPECT_EQ(c[1].kind, CommandKind::PrefsInt);
  EXPECT_EQ(c[1].key, "Level");
  EXPECT_EQ(c[1].intValue, 3);
  // The source text ends at the last argument: the trailing comment and the spaces before it are
  // gone.
  EXPECT_EQ(c[1].source, "prefs int Level 3");
  EXPECT_EQ(c[2].kind, CommandKind::PrefsString);
  EXPECT_EQ(c[2].text, "Ann Lee");
  EXPECT_EQ(c[3].kind, CommandKind::PrefsDelete);
  EXPECT_EQ(c[4].kind, CommandKind::Offline);
  EXPECT_EQ(c[5].kind, CommandKind::Load);
  EXPECT_DOUBLE_EQ(c[6].seconds, 1.5);
  EXPECT_EQ(c[7].slot, 2);
  EXPECT_EQ(c[7].shape, "Block_4sq");
  EXPECT_EQ(c[7].rot, 1);
  // A shape stays text even when it is written as a number.
  EXPECT_EQ(c[8].shape, "7");
  EXPECT_EQ(c[9].kind, CommandKind::Drag);
  EXPECT_EQ(c[9].slot, 1);
  EXPECT_DOUBLE_EQ(c[9].x, 4);
  EXPECT_DOUBLE_EQ(c[9].y, -5);
  EXPECT_DOUBLE_EQ(c[10].x, 2.5);
  EXPECT_DOUBLE_EQ(c[10].y, -9.25);
  EXPECT_EQ(c[11].kind, CommandKind::Move);
  EXPECT_EQ(c[12].kind, CommandKind::Release);
  EXPECT_EQ(c[13].text, "PlayButton");
  EXPECT_EQ(c[14].kind, CommandKind::Key);
  EXPECT_EQ(c[14].pressed, zel::Key::Back);
  EXPECT_EQ(c[15].pressed, zel::Key::Down);
  EXPECT_EQ(c[16].kind, CommandKind::Online);
  EXPECT_EQ(c[17].kind, CommandKind::Dump);
  EXPECT_EQ(c[18].expect.path, "slots.0.type");
  EXPECT_EQ(c[18].expect.op, CompareOp::Eq);
  // A word without quotes that is no number, true, false or null is read as text.
  EXPECT_EQ(c[18].expect.value.kind, Literal::Kind::Text);
  EXPECT_EQ(c[18].expect.value.text, "Block_4sq");
}

// The mark # has two meanings inside a board block: "#......." is a row, while "# a comment line"
// is skipped. Comment lines and blank lines add no row but still count as script lines.
TEST(ScriptParse, BoardRowsMayStartWithTheAnyColourMarkAndCarryComments) {
  const Script s = MustParse(
      "load\n"
      "board\n"
      "#.......   # top row, x = 1 is any colour\n"
      "PYBGS...\n"
      "# a comment line inside the block\n"
      "........\n"
      "\n"
      "...3....\n"
      "........\n"
      "........\n"
      "........\n"
      "########\n"
      "end\n"
      "dump\n");
  ASSERT_EQ(s.commands.size(), 3u);
  const auto& board = s.commands[1];
  ASSERT_EQ(board.rows.size(), 8u);
  EXPECT_EQ(board.rows[0], "#.......");
  EXPECT_EQ(board.rows[3], "...3....");
  EXPECT_EQ(board.rows[7], "########");
  EXPECT_EQ(s.commands[2].line, 14);
}

// The spelling of a value decides its kind: 12 is a number but "12" in quotes is text. The scripts
// here also have no newline at the end, so a last line without one must still parse.
TEST(ScriptParse, ExpectationLiterals) {
  struct Case {
    const char* line;
    CompareOp op;
    Literal::Kind kind;
    const char* text;
  } cases[] = {
      {"expect score >= 12", CompareOp::Ge, Literal::Kind::Number, "12"},
      {"expect paused == false", CompareOp::Eq, Literal::Kind::Bool, "false"},
      {"expect slots.1.type == null", CompareOp::Eq, Literal::Kind::Null, "null"},
      {"expect log contains \"BlockIndex = 3\"", CompareOp::Contains, Literal::Kind::Text, "BlockIndex = 3"},
      {"expect scoreText == \"12\"", CompareOp::Eq, Literal::Kind::Text, "12"},
      {"expect panels !contains HighscorePanel", CompareOp::NotContains, Literal::Kind::Text, "HighscorePanel"},
      {"expect time < -0.5e1", CompareOp::Lt, Literal::Kind::Number, "-0.5e1"},
      {"expect log contains \"say \\\"hi\\\"\"", CompareOp::Contains, Literal::Kind::Text, "say \"hi\""},
  };
  for (const Case& c : cases) {
    const Script s = MustParse(c.line);
    ASSERT_EQ(s.commands.size(), 1u) << c.line;
    const auto& e = s.commands[0].expect;
    EXPECT_EQ(e.op, c.op) << c.line;
    EXPECT_EQ(e.value.kind, c.kind) << c.line;
    // Numbers keep their spelling, so -0.5e1 is not rewritten as -5, while quoted text loses its
    // outer quotes and its backslash escapes.
    EXPECT_EQ(e.value.text, c.text) << c.line;
  }
}

// A repeat holds its body once, next to its count, instead of being unrolled. The top level
// therefore has 7 commands, and the inner repeat is one entry in the outer body.
TEST(ScriptParse, RepeatBlocksNestAndKeepTheirBodies) {
  const Script s = MustParse(
      "load\n"
      "repeat 3   # three rounds\n"
      "  tap PlayButton\n"
      "  repeat 2\n"
      "    board\n"
      "........\n........\n........\n........\n........\n........\n........\n........\n"
      "    end\n"
      "    wait 0.5\n"
      "  end\n"
      "  dump\n"
      "end\n"
      "expect slots.0.type in Block_1 \"Block_4sq\" slots.1.type\n"
      "restart\n"
      "focus lost\n"
      "focus gained\n"
      "hold 2 4 -5\n");
  const auto& c = s.commands;
  ASSERT_EQ(c.size(), 7u);
  ASSERT_EQ(c[1].kind, CommandKind::Repeat);
  EXPECT_EQ(c[1].count, 3);
  ASSERT_EQ(c[1].body.size(), 3u);
  EXPECT_EQ(c[1].body[0].kind, CommandKind::Tap);
  ASSERT_EQ(c[1].body[1].kind, CommandKind::Repeat);
  EXPECT_EQ(c[1].body[1].count, 2);
  ASSERT_EQ(c[1].body[1].body.size(), 2u);  // the board's end closes the board, not the repeat
  EXPECT_EQ(c[1].body[1].body[0].kind, CommandKind::Board);
  EXPECT_EQ(c[1].body[1].body[1].line, 15);
  EXPECT_EQ(c[1].body[2].kind, CommandKind::Dump);
  EXPECT_EQ(c[2].expect.op, CompareOp::In);
  ASSERT_EQ(c[2].expect.choices.size(), 3u);
  EXPECT_TRUE(c[2].expect.choices[0].maybePath);  // decided against the state: no member Block_1
  EXPECT_FALSE(c[2].expect.choices[1].maybePath);  // quoted
  EXPECT_EQ(c[2].expect.choices[1].text, "Block_4sq");
  EXPECT_TRUE(c[2].expect.choices[2].maybePath);
  EXPECT_EQ(c[3].kind, CommandKind::Restart);
  EXPECT_EQ(c[4].kind, CommandKind::FocusLost);
  EXPECT_EQ(c[5].kind, CommandKind::FocusGained);
  EXPECT_EQ(c[6].kind, CommandKind::Hold);
  EXPECT_EQ(c[6].slot, 2);
  // A restart starts the program, so the scene is there after it.
  MustParse("restart\ntap PlayButton\n");
}

// Argument errors win over a missing scene: "drag 1 4.5 -5" without load complains about the
// position. A block with no end is reported at its opening line, but a board with too few rows at
// its end line, where the count is known. A load further down does not help an earlier command.
TEST(ScriptParse, UnreadableScriptsNameTheLineAndTheReason) {
  struct Case {
    const char* script;
    int line;
    const char* reason;  // a part of the reason
  } cases[] = {
      {"load\nfly 3\n", 2, "unknown command \"fly\""},
      {"seed -1\n", 1, "seed must be a whole number"},
      {"seed\n", 1, "expected seed N"},
      {"wait soon\n", 1, "must be a number"},
      {"wait -1\n", 1, "negative"},
      {"wait 100000\n", 1, "at most 3600"},
      {"wait inf\n", 1, "must be a number"},
      {"slot 4 Block_1 0\n", 1, "1, 2 or 3"},
      {"slot 1 Block_1 4\n", 1, "0 to 3"},
      {"slot 1 Block_1\n", 1, "expected slot K SHAPE ROT"},
      {"drag 1 4.5 -5\n", 1, "whole board position"},
      {"drag 1 4 -500\n", 1, "far outside"},
      {"press 1\n", 1, "expected press X Y"},
      {"load\nbomb 4\n", 2, "expected bomb X Y"},
      {"load\nbomb 4 -5.5\n", 2, "bomb needs a whole board position"},
      {"bomb 4 -5\nload\n", 1, "needs the game scene"},
      {"prefs int Level three\n", 1, "32-bit whole number"},
      {"prefs int Level 99999999999\n", 1, "32-bit whole number"},
      {"prefs float Level 1\n", 1, "int, string or delete"},
      {"prefs string Name \"Ann\n", 1, "unterminated quoted text"},
      {"tap \"Play\"Button\n", 1, "right after a closing quote"},
      {"key tab\n", 1, "back, down, left, right, up, space, enter or backspace"},
      {"key none\n", 1, "the key must be"},
      {"key \"back\"\n", 1, "the key must be"},
      {"load now\n", 1, "takes no arguments"},
      {"load \"falling\"\n", 1, "or falling"},
      {"expect score ~ 3\n", 1, "unknown operator"},
      {"expect score == 3 4\n", 1, "expected expect PATH OP VALUE"},
      {"expect score. == 3\n", 1, "not a dotted path"},
      {"\n\nboard\n........\nend\n", 5, "has 1 rows"},
      {"board\n........\n", 1, "no end line"},
      {"board\n.......\n", 2, "has 7"},
      {"board\n....X...\n", 2, "unknown board mark 'X' in column 5"},
      {"board\n........ extra\n", 2, "one word of 8 marks"},
      {"board\n........\n........\n........\n........\n........\n........\n........\n........\n........\nend\n", 10,
       "expected end"},
      {"board 1\n", 1, "takes no arguments"},
      {"dump\n\"load\"\n", 2, "must not be quoted"},
      {"load\nend\n", 2, "end without a repeat"},
      {"load\nrepeat 2\n  dump\n  repeat 3\n  end\n", 2, "repeat has no end line"},
      {"repeat -1\nend\n", 1, "0 to 1000000"},
      {"repeat many\nend\n", 1, "must be a whole number"},
      {"repeat 2\nend 2\n", 2, "end takes no arguments"},
      {"repeat 2\n  tap PlayButton\nend\nload\n", 2, "needs the game scene"},
      {"focus away\n", 1, "lost or gained"},
      {"load\nhold 1 2.5 -1\n", 2, "whole board position"},
      {"expect slots.0.type in\n", 1, "expected expect PATH in VALUE"},
      {"restart now\n", 1, "takes no arguments"},
      {"seed 3\nwait 1\ndump\ndrag 1 4 -5\nload\n", 4, "\"drag 1 4 -5\" needs the game scene: put load before it"},
  };
  for (const Case& c : cases) {
    // Fresh objects for every case, so a line or reason left by the previous one can't satisfy the
    // checks.
    Script s;
    ScriptError e;
    EXPECT_FALSE(ParseScript(c.script, s, e)) << c.script;
    EXPECT_EQ(e.line, c.line) << c.script;
    // Only a part of the reason is compared, so the rest of the wording can change without
    // breaking the table.
    EXPECT_NE(e.reason.find(c.reason), std::string::npos) << c.script << " gave: " << e.reason;
  }
}

TEST(ScriptParse, BinaryInputIsRefusedAndEmptyScriptsAreEmpty) {
  Script s;
  ScriptError e;
  EXPECT_FALSE(ParseScript(std::string("load\n\0\x01", 7), s, e));
  EXPECT_EQ(e.line, 2);
  // The same objects are used again after the failure, so this also shows that a load read before
  // the bad byte does not stay in the result. Windows line ends count as blank space here.
  EXPECT_TRUE(ParseScript("# nothing but comments\r\n\r\n   # here\n", s, e));
  EXPECT_TRUE(s.commands.empty());
}

// Both forms give the same command kind and differ only in the text, which is empty for load
// alone. The tap in between also shows that the falling mode counts as a scene for commands that
// need one.
TEST(ScriptParse, LoadFallingNamesTheFallingModeAndLoadAloneTheGameScene) {
  const Script s = MustParse("load falling\ntap FallingLeftButton\nload\n");
  ASSERT_EQ(s.commands.size(), 3u);
  EXPECT_EQ(s.commands[0].kind, CommandKind::Load);
  EXPECT_EQ(s.commands[0].text, "falling");
  EXPECT_EQ(s.commands[2].kind, CommandKind::Load);
  EXPECT_EQ(s.commands[2].text, "");
}
