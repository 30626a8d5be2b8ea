// Plain records to and from JSON: compact, members in declaration order, read by name, strict
// about types, and the record left as it was when the text cannot be read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json.h"

namespace {

// The tests fill this with braces by position, so a member added or moved here changes what those
// values mean.
struct Board {
  int Highscore = 0;
  int second_Highscore = 0;
  std::string UserName;
  std::string second_UserName;
  int Player1_medal = 0;
};
// These names are the member names in the text, listed in the struct's order, which is the order
// the written text is compared with.
ZEL_JSON_RECORD(Board, Highscore, second_Highscore, UserName, second_UserName, Player1_medal)

struct Details {
  bool Is_Important = false;
  // Widened to double, 1.4f is 1.39999997..., so the value has to be written with float precision
  // to come out as 1.4.
  float game_version = 0;
};
ZEL_JSON_RECORD(Details, Is_Important, game_version)

struct Outer {
  std::string name;
  Details details;
};
ZEL_JSON_RECORD(Outer, name, details)

TEST(Json, WritesCompactlyInDeclarationOrder) {
  Board b{900, 500, "Ann", "Bo \"B\"", 3};
  EXPECT_EQ(zel::Json::Write(b),
            R"({"Highscore":900,"second_Highscore":500,"UserName":"Ann","second_UserName":"Bo \"B\"","Player1_medal":3})");
  EXPECT_EQ(zel::Json::Write(Board{}),
            R"({"Highscore":0,"second_Highscore":0,"UserName":"","second_UserName":"","Player1_medal":0})");
  // A float is written as the number it was meant to be.
  EXPECT_EQ(zel::Json::Write(Details{true, 1.4f}), R"({"Is_Important":true,"game_version":1.4})");
  EXPECT_EQ(zel::Json::Write(Outer{"x", {false, 2.5f}}),
            R"({"name":"x","details":{"Is_Important":false,"game_version":2.5}})");
}

TEST(Json, ReadsByNameWithMissingMembersAsDefaults) {
  Board b;
  // The members are out of order, and "other" is unknown and skipped, array and all. A null member
  // counts as missing, whereas null as the whole text is refused further down.
  ASSERT_TRUE(zel::Json::Read(
      R"({ "UserName": "Zoë", "Player1_medal": 4, "other": [1, 2], "Highscore": -7, "second_UserName": null })", b));
  EXPECT_EQ(b.Highscore, -7);
  EXPECT_EQ(b.second_Highscore, 0);
  EXPECT_EQ(b.UserName, "Zoë");
  EXPECT_EQ(b.second_UserName, "");
  EXPECT_EQ(b.Player1_medal, 4);

  Details d;
  // A whole number is accepted for a float, but a fraction such as 1.5 is refused for an int.
  ASSERT_TRUE(zel::Json::Read(R"({"game_version":2})", d));
  EXPECT_FLOAT_EQ(d.game_version, 2.0f);
  EXPECT_FALSE(d.Is_Important);
  ASSERT_TRUE(zel::Json::Read(R"({"Is_Important":true,"game_version":1.5})", d));
  EXPECT_TRUE(d.Is_Important);
  EXPECT_FLOAT_EQ(d.game_version, 1.5f);

  Outer o;
  ASSERT_TRUE(zel::Json::Read(R"({"details":{"game_version":3.25}})", o));
  EXPECT_FLOAT_EQ(o.details.game_version, 3.25f);
}

TEST(Json, WrittenRecordsReadBackEqual) {
  // The two ends of a 32-bit int. The lower one is written as a subtraction because 2147483648
  // alone does not fit an int.
  const Board b{2147483647, -2147483647 - 1, "名前", "\n\t\\", 1};
  Board back;
  ASSERT_TRUE(zel::Json::Read(zel::Json::Write(b), back));
  EXPECT_EQ(back.Highscore, b.Highscore);
  EXPECT_EQ(back.second_Highscore, b.second_Highscore);
  EXPECT_EQ(back.UserName, b.UserName);
  EXPECT_EQ(back.second_UserName, b.second_UserName);
}

TEST(Json, UnreadableTextIsAnErrorAndLeavesTheRecordAlone) {
  // Besides broken syntax, these hold values of the wrong type and numbers an int cannot take:
  // 3000000000 is above 2147483647. "{} trailing" starts with a complete object, so the reader has
  // to check what follows it.
  const std::vector<std::string> bad = {
      "",
      "null",  // what the database answers for a missing record
      "not json",
      "{\"Highscore\": 1",
      "{} trailing",
      "[1, 2]",
      "42",
      R"({"Highscore":"900"})",
      R"({"Highscore":1.5})",
      R"({"Highscore":true})",
      R"({"Highscore":3000000000})",
      R"({"Highscore":-3000000000})",
      R"({"Highscore":1e300})",
      R"({"UserName":5})",
      R"({"UserName":{"first":"a"}})",
  };
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    // No value here is a default, so a record that was reset instead of left alone would show.
    Board b{1, 2, "keep", "me", 3};
    std::string error;
    EXPECT_FALSE(zel::Json::Read(text, b, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(zel::Json::Write(b), zel::Json::Write(Board{1, 2, "keep", "me", 3}));
  }
  // 1e300 fits a double but not a float, whose largest value is about 3.4e38.
  const std::vector<std::string> badDetails = {
      R"({"Is_Important":1})", R"({"Is_Important":"true"})", R"({"game_version":"1.5"})",
      R"({"game_version":1e300})"};
  for (const std::string& text : badDetails) {
    SCOPED_TRACE(text);
    Details d{true, 9.0f};
    EXPECT_FALSE(zel::Json::Read(text, d));
    EXPECT_TRUE(d.Is_Important);
    EXPECT_FLOAT_EQ(d.game_version, 9.0f);
  }
  // The name is valid and comes before the faulty details, so it must not reach the record until
  // the whole text has been read.
  for (const char* text : {R"({"name":"x","details":{"Is_Important":"yes"}})", R"({"name":"x","details":5})"}) {
    SCOPED_TRACE(text);
    Outer o{"keep", {}};
    EXPECT_FALSE(zel::Json::Read(text, o));
    EXPECT_EQ(o.name, "keep");
  }
}

TEST(Json, ErrorNamesTheMember) {
  Board b;
  std::string error;
  EXPECT_FALSE(zel::Json::Read(R"({"Highscore":"900"})", b, &error));
  EXPECT_NE(error.find("Highscore"), std::string::npos) << error;
}

}  // namespace
