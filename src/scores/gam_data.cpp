/*
 * Turns the text of a database answer into a record and fits a player's entry into its three
 * places. ReadGamData goes member by member, so one bad member costs only itself, and it notes for
 * each whether it could be read. MergeScore changes the record in place. The two text helpers
 * count UTF-16 units from the lead bytes of UTF-8, without decoding the letters.
 */
#include "scores/gam_data.h"

namespace zellory {

// ReadGamData pairs these names by index with its pointer arrays, so a change of order here must
// be made there too.
const char* const kGamDataMemberNames[kGamDataMembers] = {
    "Highscore",  "second_Highscore", "third_Highscore", "UserName",      "second_UserName",
    "third_UserName", "Player1_medal", "Player2_medal",  "Player3_medal"};

namespace {

// Catches the failure of one member so that the caller's loop goes on; the text of the exception
// becomes the problem line.
template <class T>
bool ReadOne(const zel::JsonValue& j, const char* member, T& out, std::vector<std::string>& problems) {
  auto it = j.find(member);
  if (it == j.end() || it->is_null()) return true;  // missing reads as 0 or no name
  try {
    zel::json_detail::ReadMember(member, *it, out);
    return true;
  } catch (const std::exception& e) {
    problems.push_back(e.what());
    return false;
  }
}

struct Place {
  int32_t& score;
  std::string& name;
  int32_t& medals;
};

}  // namespace

GamDataAnswer ReadGamData(std::string_view body) {
  GamDataAnswer a;
  const zel::JsonValue j = zel::Json::Parse(body);
  if (j.is_discarded()) {
    a.problems.push_back("the answer is not valid JSON");
    return a;
  }
  a.usable = j.is_null() || j.is_object();
  // A null answer counts as readable throughout, so an empty board still fills its labels.
  a.readable.fill(a.usable);
  if (!a.usable) {
    a.problems.push_back(std::string("the answer should be an object but is ") + j.type_name());
    return a;
  }
  if (j.is_null()) return a;
  GamData& r = a.record;
  // For each index one of ints[i] and names[i] is set, and a null in ints sends the member to the
  // text reader.
  int32_t* ints[] = {&r.Highscore, &r.second_Highscore, &r.third_Highscore, nullptr, nullptr, nullptr,
                     &r.Player1_medal, &r.Player2_medal, &r.Player3_medal};
  std::string* names[] = {nullptr, nullptr, nullptr, &r.UserName, &r.second_UserName, &r.third_UserName,
                          nullptr, nullptr, nullptr};
  for (int i = 0; i < kGamDataMembers; ++i) {
    const char* m = kGamDataMemberNames[i];
    a.readable[i] = ints[i] ? ReadOne(j, m, *ints[i], a.problems) : ReadOne(j, m, *names[i], a.problems);
  }
  return a;
}

// An equal score earns no place: with 90, 70 and 50 on the board, 70 changes nothing, while 80
// gives 90, 80, 70.
bool MergeScore(GamData& r, const BoardEntry& e) {
  const int32_t S = e.score;
  Place first{r.Highscore, r.UserName, r.Player1_medal};
  Place second{r.second_Highscore, r.second_UserName, r.Player2_medal};
  Place third{r.third_Highscore, r.third_UserName, r.Player3_medal};
  auto moveDown = [](Place& from, Place& to) {
    to.score = from.score;
    to.name = from.name;
    to.medals = from.medals;
  };
  auto take = [&](Place& p) {
    p.score = e.score;
    p.name = e.name;
    p.medals = e.medals;
  };
  if (r.Highscore < S) {
    // Second place moves down before first does, otherwise its old holder would be overwritten and
    // lost.
    moveDown(second, third);
    moveDown(first, second);
    take(first);
  } else if (S < r.Highscore && r.second_Highscore < S) {
    moveDown(second, third);
    take(second);
  } else if (S < r.second_Highscore && r.third_Highscore < S) {
    take(third);
  } else {
    return false;
  }
  return true;
}

int Utf16Length(std::string_view text) {
  int units = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    // A lead byte from 0xF0 up starts a letter beyond U+FFFF, which UTF-16 writes as a pair.
    units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}

std::string ShownName(std::string_view name) {
  std::string out;
  int units = 0;
  for (size_t i = 0; i < name.size();) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // A sequence cut short by the end of the text is clipped to the bytes that are there.
    if (i + len > name.size()) len = name.size() - i;
    const std::string_view letter = name.substr(i, len);
    i += len;
    // C0 and C1 controls (U+0080..U+009F arrive as C2 80..C2 9F) and DEL.
    const bool control = c < 0x20 || c == 0x7f ||
                         (c == 0xC2 && len == 2 && static_cast<unsigned char>(letter[1]) < 0xA0);
    if (control) continue;
    const int w = c >= 0xF0 ? 2 : 1;
    // Twelve units are kept whole; a thirteenth brings the dots, which come on top of the twelve.
    if (units + w > kShownNameUnits) {
      out += "...";
      break;
    }
    units += w;
    out += letter;
  }
  return out;
}

}  // namespace zellory
