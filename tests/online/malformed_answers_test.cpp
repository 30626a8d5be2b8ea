// Broken and hostile answers to the leaderboard's read and write, from a tiny server of the
// test's own: the game never crashes or freezes, shows what it safely can, logs what was wrong,
// and never writes over a record it could not read.
#include <httplib.h>

#include <atomic>
#include <thread>

#include "online_fixture.h"
#include "scores/gam_data.h"
#include "scores/highscore.h"
#include "shared/game_shared.h"
#include "shared/object_stroller.h"

namespace {

// Three valid places, 900 A 3, 500 B 1 and 100 C 0, which the cases damage one member at a time.
const std::string kBoard =
    R"({"Highscore":900,"second_Highscore":500,"third_Highscore":100,"UserName":"A","second_UserName":"B",)"
    R"("third_UserName":"C","Player1_medal":3,"Player2_medal":1,"Player3_medal":0})";

// `value` is JSON text, not a plain string, so the caller picks the type: 7 stores a number, while
// "900" with its quotes stores a string. Text that does not parse throws.
std::string BoardWith(const std::string& member, const std::string& value) {
  nlohmann::json j = nlohmann::json::parse(kBoard);
  j[member] = nlohmann::json::parse(value);
  return j.dump();
}

// Answers every read and write with what the case says; a hang holds the answer back.
class FixedServer {
 public:
  // The case table fills this by position, so the order of the fields matters. An empty {} means
  // status 200 with an empty body and no tag.
  struct Answer {
    int status = 200;
    std::string body;
    std::string etag;  // empty: no ETag header
    bool hang = false;
  };
  // Plain fields read by the server's threads: set them before the game sends its first request
  // and leave them alone afterwards.
  Answer get, put;
  // Atomic because the handlers count on the server's threads while the test reads from its own.
  std::atomic<int> puts{0};

  // Returns only once the server is running, so a game started next finds it listening.
  FixedServer() {
    http_.Get("/GamData.json", [this](const httplib::Request&, httplib::Response& res) { Reply(get, res); });
    http_.Put("/GamData.json", [this](const httplib::Request&, httplib::Response& res) {
      // Counted before the answer is held back, so a write that times out still counts as one.
      ++puts;
      Reply(put, res);
    });
    // One request per connection, so stopping never waits on a connection kept open.
    http_.set_keep_alive_max_count(1);
    port_ = http_.bind_to_any_port("127.0.0.1");
    // The listening call blocks until stop(), so it needs a thread of its own; the port is already
    // bound and known by then.
    thread_ = std::thread([this] { http_.listen_after_bind(); });
    while (!http_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~FixedServer() {
    // Raised first so that a held answer leaves its wait within about 10 ms; otherwise the join
    // could last until the hold runs out.
    stopping_ = true;
    http_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  void Reply(const Answer& a, httplib::Response& res) {
    // A hold lasts at most 400 waits of 10 ms, about 4 s, and then the answer is sent after all.
    for (int i = 0; a.hang && !stopping_ && i < 400; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    res.status = a.status;
    if (!a.etag.empty()) res.set_header("ETag", a.etag);
    res.set_content(a.body, "application/json");
  }
  httplib::Server http_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
};

class MalformedAnswers : public zeltest::OnlineTest {
 protected:
  // One "score name medals" string per place, read from the panel's texts whether or not they are
  // visible.
  std::vector<std::string> Places() {
    std::vector<std::string> out;
    for (const char* row : {"BestFirst", "BestSecond", "BestThird"}) {
      const std::string n = row;
      out.push_back(TextOf(n + "PlaceScore") + " " + TextOf(n + "PlaceName") + " " + TextOf(n + "PlaceMedals"));
    }
    return out;
  }
};

}  // namespace

TEST_F(MalformedAnswers, NothingCrashesOrFreezesAndWhatCanBeReadIsShown) {
  const std::string longName(10000, 'N');
  struct Case {
    const char* what;
    FixedServer::Answer get;
    FixedServer::Answer put;
    // The exact number of writes expected; 0 shows that a record with an unreadable member is not
    // overwritten, even though its readable members are displayed.
    int puts;
    const char* logged;                // part of a log line
    std::vector<std::string> shown;    // the three places afterwards
  };
  const std::vector<std::string> nothing = {"- - -", "- - -", "- - -"};
  // Player D's 640 lies between 900 and 500, so D takes second place with 4 medals, B moves to
  // third and C drops out.
  const std::vector<std::string> merged = {"900 A 3", "640 D 4", "500 B 1"};
  const Case cases[] = {
      {"an array", {200, "[1,2]", "e1"}, {}, 0, "should be an object but is array", nothing},
      {"a string", {200, "\"hello\"", "e1"}, {}, 0, "should be an object but is string", nothing},
      {"not JSON", {200, "{\"Highscore\":", "e1"}, {}, 0, "not valid JSON", nothing},
      {"a name that is a number", {200, BoardWith("UserName", "7"), "e1"}, {}, 0, "\"UserName\" should be a string",
       {"900 - 3", "500 B 1", "100 C 0"}},
      {"a score that is text", {200, BoardWith("Highscore", "\"900\""), "e1"}, {}, 0,
       "\"Highscore\" should be an integer", {"- A 3", "500 B 1", "100 C 0"}},
      {"a score out of range", {200, BoardWith("second_Highscore", "1e10"), "e1"}, {}, 0, "second_Highscore",
       {"900 A 3", "- B 1", "100 C 0"}},
      {"a score below range", {200, BoardWith("third_Highscore", "-3000000000"), "e1"}, {}, 0, "third_Highscore",
       {"900 A 3", "500 B 1", "- C 0"}},
      {"a fraction", {200, BoardWith("Player1_medal", "1.5"), "e1"}, {}, 0, "Player1_medal",
       {"900 A -", "500 B 1", "100 C 0"}},
      {"a medal count that is a flag", {200, BoardWith("Player2_medal", "true"), "e1"}, {}, 0, "Player2_medal",
       {"900 A 3", "500 B -", "100 C 0"}},
      {"a very long name", {200, BoardWith("UserName", "\"" + longName + "\""), "e1"}, {200, "{}", ""}, 1,
       "Puted successfully", {"900 NNNNNNNNNNNN... 3", "640 D 4", "500 B 1"}},
      {"control characters in a name", {200, BoardWith("second_UserName", "\"B\\u0007\\u001b[2J\""), "e1"},
       {200, "{}", ""}, 1, "Puted successfully", {"900 A 3", "640 D 4", "500 B[2J 1"}},
      {"a refusal every time", {200, kBoard, "e1"}, {412, kBoard, "e2"}, zellory::Highscore::kMaxWriteAttempts,
       "gave up after", merged},
      {"a refusal without a tag", {200, kBoard, "e1"}, {412, kBoard, ""}, 1, "without the record's ETag",
       {"900 A 3", "500 B 1", "100 C 0"}},  // the record as the refusal carried it
      {"a refusal that is not a record", {200, kBoard, "e1"}, {412, "<html>", "e2"}, 1, "not valid JSON", merged},
      {"a read that never answers", {200, kBoard, "e1", true}, {}, 0, "timed out", nothing},
      {"a write that never answers", {200, kBoard, "e1"}, {200, "{}", "", true}, 1, "timed out", merged},
      {"a server error", {500, "{\"error\":\"down\"}", ""}, {}, 0, "HTTP 500", nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new server for each case, so its write count starts at zero.
    FixedServer fixed;
    fixed.get = c.get;
    fixed.put = c.put;
    StartGame(fixed.url());
    // StartGame builds a new engine, so the limits are set after it and before the panel opens and
    // starts the read. They are short so that the held answers end well within the 15 s given to
    // Settle.
    engine().http().SetTimeouts({500, 1000});
    zel::PlayerPrefs::SetString(zellory::keys::UserName, "D");
    zellory::Calculation::Gold_M = 4;
    zellory::Calculation::score = 640;
    zellory::ObjectStroller::Instance->highscorePanel->SetActive(true);
    const uint64_t before = engine().frameCount();
    Settle(15);
    EXPECT_GT(engine().frameCount(), before);
    // Settle also returns when its time is up, so this is what proves the request really ended.
    EXPECT_EQ(engine().http().inFlight(), 0u);
    EXPECT_EQ(fixed.puts.load(), c.puts);
    EXPECT_TRUE(LogHas(c.logged)) << "no log line with: " << c.logged;
    EXPECT_EQ(Places(), c.shown);
    EXPECT_EQ(zel::PlayerPrefs::GetString(zellory::keys::UserName), "D");  // nothing local is lost
  }
}

TEST(ShownNames, DropControlsAndCutLongNames) {
  EXPECT_EQ(zellory::ShownName("Ann"), "Ann");
  EXPECT_EQ(zellory::ShownName("A\tB\nC\x7f"), "ABC");
  // U+0085 takes two bytes in UTF-8, and both must go. The literal is split because B is a hex
  // digit and would otherwise join the escape.
  EXPECT_EQ(zellory::ShownName("A\xc2\x85" "B"), "AB");  // a C1 control
  // Each accented letter is the bytes C3 A9; a filter that dropped single bytes from the 80 to 9F
  // range or above would damage such names.
  EXPECT_EQ(zellory::ShownName("\xc3\xa9t\xc3\xa9"), "\xc3\xa9t\xc3\xa9");
  // Thirteen characters are one too many: twelve stay and three dots follow.
  EXPECT_EQ(zellory::ShownName(std::string(13, 'x')), std::string(12, 'x') + "...");
  EXPECT_EQ(zellory::Utf16Length("\xf0\x9f\x98\x80"), 2);  // beyond the basic plane: two units
  // Four bytes but two UTF-16 units, so the length is not a byte count.
  EXPECT_EQ(zellory::Utf16Length("\xc3\xa9\xc3\xa9"), 2);
}
