// The shared top-three record kept in the online database at "/GamData.json", its merge with a
// player's score, and reading it from an answer that may be broken or hostile: every member that
// can be read is taken, every one that cannot is named, so the board shows what it safely can.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"

namespace zellory {

struct GamData {
  int32_t Highscore = 0;
  int32_t second_Highscore = 0;
  int32_t third_Highscore = 0;
  std::string UserName;
  std::string second_UserName;
  std::string third_UserName;
  int32_t Player1_medal = 0;
  int32_t Player2_medal = 0;
  int32_t Player3_medal = 0;
  bool operator==(const GamData&) const = default;
};
ZEL_JSON_RECORD(GamData, Highscore, second_Highscore, third_Highscore, UserName, second_UserName, third_UserName,
                Player1_medal, Player2_medal, Player3_medal)

// The nine members in their written order, for reading one at a time and for the dump.
inline constexpr int kGamDataMembers = 9;
extern const char* const kGamDataMemberNames[kGamDataMembers];

struct GamDataAnswer {
  GamData record;
  std::array<bool, kGamDataMembers> readable{};  // member i was present and of its type, or absent
  std::vector<std::string> problems;             // what was wrong, one line each
  bool usable = false;  // an object (or null: no record yet); otherwise nothing of it is shown
  bool clean() const { return usable && problems.empty(); }
};

// Reads an answer body. A missing record (null) reads as an empty one.
GamDataAnswer ReadGamData(std::string_view body);

// What one player brings to the board: a score, the stored name and the gold medals held now.
struct BoardEntry {
  int32_t score = 0;
  std::string name;
  int32_t medals = 0;
};

// Merges the entry into the record: first, second or third place when its score beats that
// place strictly, the places below moving down. False when the record stays as it was.
bool MergeScore(GamData& r, const BoardEntry& entry);

// A name as the board shows it: control characters dropped, and at most kShownNameUnits UTF-16
// units (longer names end in "..."), so a hostile record cannot flood the panel.
inline constexpr int kShownNameUnits = 12;
std::string ShownName(std::string_view name);

// Length in UTF-16 code units of UTF-8 text (a letter beyond the basic plane counts two).
int Utf16Length(std::string_view text);

}  // namespace zellory
