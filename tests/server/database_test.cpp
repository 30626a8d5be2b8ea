// The embedded database through the engine's real HTTP client: the REST subset the game uses,
// ETag conflicts, the access token, refused input, and data that survives a restart.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/http.h"
#include "server/server.h"
#include "support/temp_dir.h"

#include "database_fixture.h"

namespace {

using Json = nlohmann::json;
using zeltest::Database;
using zeltest::Headers;

// Sends JSON to the embedded server over HTTP and checks both the answer and what the tree holds
// afterwards. A test writes with PUT, PATCH or DELETE through Call, then reads back with GetJson
// or ETagOf; the calls run one at a time, and later expectations rest on earlier writes. The
// fixture gives each test a new file, so no data passes between tests. The tests of restarts,
// start-up errors, the token and the log stop or replace the fixture's server, or build another
// one on the same file. kBoard is the nine-member record several of them start from.
const char* const kBoard =
    R"({"Highscore":900,"second_Highscore":500,"third_Highscore":100,"UserName":"A","second_UserName":"B",)"
    R"("third_UserName":"C","Player1_medal":3,"Player2_medal":1,"Player3_medal":0})";

TEST_F(Database, MissingPathsReadAsNull) {
  for (const char* path : {"/GamData.json", "/.json", "/a/b/c.json", "/OtherData/game_version.json"}) {
    auto r = Call("GET", path);
    EXPECT_EQ(r->status, 200) << path;
    EXPECT_EQ(r->text, "null") << path;
    EXPECT_NE(r->responseHeaders["content-type"].find("application/json"), std::string::npos);
  }
}

TEST_F(Database, PutReplacesAndNestedPathsAddressOneTree) {
  auto put = Call("PUT", "/GamData.json", kBoard);
  EXPECT_EQ(put->status, 200);
  EXPECT_EQ(Json::parse(put->text), Json::parse(kBoard));
  EXPECT_EQ(GetJson("/GamData.json"), Json::parse(kBoard));
  EXPECT_EQ(GetJson("/GamData/Highscore.json"), 900);
  EXPECT_EQ(GetJson("/GamData/UserName.json"), "A");
  // The root address returns the whole tree, so the record appears under its own name. Json
  // objects compare by member, which makes the order of keys in the answer irrelevant.
  EXPECT_EQ(GetJson("/.json"), Json({{"GamData", Json::parse(kBoard)}}));

  Call("PUT", "/OtherData/game_version.json", "1.5");
  Call("PUT", "/OtherData/Is_Important.json", "true");
  // Two separate writes below OtherData come back as one object: the parent was never written
  // itself.
  EXPECT_EQ(GetJson("/OtherData.json"), Json({{"Is_Important", true}, {"game_version", 1.5}}));

  Call("PUT", "/GamData.json", R"({"Highscore":1})");  // the whole record is replaced
  EXPECT_EQ(GetJson("/GamData.json"), Json({{"Highscore", 1}}));
  EXPECT_EQ(GetJson("/GamData/UserName.json"), nullptr);

  // Highscore holds the number 1 here. Writing below it drops that number and leaves {"deeper":2}
  // in its place.
  Call("PUT", "/GamData/Highscore/deeper.json", "2");  // a value becomes a parent
  EXPECT_EQ(GetJson("/GamData.json"), Json({{"Highscore", {{"deeper", 2}}}}));
}

TEST_F(Database, PatchMergesNamedMembers) {
  Call("PUT", "/GamData.json", kBoard);
  // Covers the kinds of member a merge can name: plain values replace the old ones, null removes
  // Player3_medal, and the key "extra/deep" is taken as a path, giving {"extra":{"deep":1}}. The
  // members left unnamed, such as second_UserName, must stay as they were.
  auto patch = Call("PATCH", "/GamData.json", R"({"Highscore":1000,"UserName":"D","Player3_medal":null,"extra/deep":1})");
  EXPECT_EQ(patch->status, 200);
  Json expected = Json::parse(kBoard);
  expected["Highscore"] = 1000;
  expected["UserName"] = "D";
  expected.erase("Player3_medal");
  expected["extra"] = {{"deep", 1}};
  EXPECT_EQ(GetJson("/GamData.json"), expected);

  Call("PATCH", "/fresh.json", R"({"a":1})");  // under a missing path
  EXPECT_EQ(GetJson("/fresh.json"), Json({{"a", 1}}));
}

TEST_F(Database, DeleteRemovesAndEmptyParentsDisappear) {
  Call("PUT", "/a/b/c.json", "5");
  Call("PUT", "/a/keep.json", "\"x\"");
  // With c gone, b has no children and disappears as well, so a is left with only "keep".
  auto del = Call("DELETE", "/a/b/c.json");
  EXPECT_EQ(del->status, 200);
  EXPECT_EQ(del->text, "null");
  EXPECT_EQ(GetJson("/a.json"), Json({{"keep", "x"}}));
  // This was the last value in the tree, so a vanishes too and even the root reads as null.
  Call("DELETE", "/a/keep.json");
  EXPECT_EQ(GetJson("/.json"), nullptr);
  // Deleting what does not exist counts as success, so a client may repeat a delete.
  EXPECT_EQ(Call("DELETE", "/never/there.json")->status, 200);

  // Writing null or an empty object is a delete too.
  Call("PUT", "/n.json", "1");
  Call("PUT", "/n.json", "null");
  EXPECT_EQ(GetJson("/n.json"), nullptr);
  // Neither {} nor null stores anything, so n has no content left and is itself absent, not an
  // empty object.
  Call("PUT", "/n.json", R"({"a":{},"b":null})");
  EXPECT_EQ(GetJson("/.json"), nullptr);
}

TEST_F(Database, ArraysAreKeptAsTheHostedDatabaseKeepsThem) {
  Call("PUT", "/list.json", "[10, 20, null, 40]");
  EXPECT_EQ(GetJson("/list.json"), Json::parse("[10, 20, null, 40]"));
  EXPECT_EQ(GetJson("/list/1.json"), 20);
  // Without 40 at index 3, the null at index 2 has nothing after it. Nulls are not stored, so the
  // array ends at its last real value and has two elements, not three.
  Call("DELETE", "/list/3.json");
  EXPECT_EQ(GetJson("/list.json"), Json::parse("[10, 20]"));
  // Only 2 of the indices 0 to 9 are filled, so the value reads back as an object with its number
  // keys.
  Call("PUT", "/sparse.json", R"({"0":"a","9":"b"})");  // too sparse to be an array
  EXPECT_EQ(GetJson("/sparse.json"), Json({{"0", "a"}, {"9", "b"}}));
}

TEST_F(Database, ETagFollowsTheValueAtThePath) {
  // A path with no value still has a tag, the fixed text "null_etag", which a client can send to
  // mean that it expects nothing there.
  EXPECT_EQ(ETagOf("/GamData.json"), "null_etag");
  EXPECT_EQ(Call("GET", "/GamData.json")->responseHeaders.count("etag"), 0u) << "only when asked for";
  Call("PUT", "/GamData.json", kBoard);
  const std::string tag = ETagOf("/GamData.json");
  EXPECT_FALSE(tag.empty());
  EXPECT_NE(tag, "null_etag");
  // Reading again without a write in between must give the same tag, or a client's conditional
  // write would be refused for no reason.
  EXPECT_EQ(ETagOf("/GamData.json"), tag);
  Call("PUT", "/Other.json", "1");  // a change elsewhere leaves this path's tag alone
  EXPECT_EQ(ETagOf("/GamData.json"), tag);
  Call("PATCH", "/GamData.json", R"({"Highscore":901})");
  EXPECT_NE(ETagOf("/GamData.json"), tag);
}

TEST_F(Database, ConditionalWritesRefuseAStaleETag) {
  Call("PUT", "/GamData.json", kBoard);
  const std::string tag = ETagOf("/GamData.json");
  // Highscore goes from 900 to 950, which makes tag stale. The value and tag read next are what
  // each refused write has to report.
  Call("PATCH", "/GamData.json", R"({"Highscore":950})");  // someone else writes meanwhile
  const Json current = GetJson("/GamData.json");
  const std::string currentTag = ETagOf("/GamData.json");

  for (const char* method : {"PUT", "DELETE", "PATCH"}) {
    SCOPED_TRACE(method);
    // Wrapping "DELETE" in a std::string makes this compare the text; two const char* would
    // compare addresses.
    auto r = Call(method, "/GamData.json", method == std::string("DELETE") ? "" : R"({"Highscore":1})",
                  {{"if-match", tag}});
    EXPECT_EQ(r->status, 412);
    EXPECT_EQ(r->responseHeaders["etag"], currentTag);
    EXPECT_EQ(Json::parse(r->text), current) << "the answer carries the value to merge with";
    EXPECT_EQ(GetJson("/GamData.json"), current) << "nothing changed";
  }

  // currentTag still matches, because none of the three refused writes touched the record.
  auto fresh = Call("PUT", "/GamData.json", R"({"Highscore":1000})", {{"if-match", currentTag}});
  EXPECT_EQ(fresh->status, 200);
  EXPECT_EQ(GetJson("/GamData/Highscore.json"), 1000);
  // The tag is also accepted inside double quotes, the form HTTP gives entity tags in If-Match.
  auto quoted = Call("PUT", "/GamData.json", R"({"Highscore":1001})",
                     {{"if-match", "\"" + ETagOf("/GamData.json") + "\""}});
  EXPECT_EQ(quoted->status, 200);
  // With "null_etag" the write means "create only": the first PUT finds nothing and succeeds, the
  // second finds 1 and gets 412.
  auto create = Call("PUT", "/New.json", "1", {{"if-match", "null_etag"}});
  EXPECT_EQ(create->status, 200);
  EXPECT_EQ(Call("PUT", "/New.json", "2", {{"if-match", "null_etag"}})->status, 412);
}

// Two players merge into the record at the same time; the retry on 412 keeps both entries.
TEST_F(Database, OverlappingMergesWithRetryLoseNoEntry) {
  Call("PUT", "/GamData.json", R"({"Highscore":100,"UserName":"C"})");
  struct Player {
    std::string name;
    int score;
  };
  // The record is taken by value, so the caller's copy stays unchanged. The old first place has to
  // be copied down before it is overwritten, or the new score would fill both places.
  auto merge = [&](Json record, const Player& p) {
    // Takes the first place and moves the old one down, as the leaderboard client does.
    record["second_Highscore"] = record.value("Highscore", 0);
    record["second_UserName"] = record.value("UserName", "");
    record["Highscore"] = p.score;
    record["UserName"] = p.name;
    return record;
  };
  const Player a{"A", 500}, b{"B", 900};
  // Both players read before either writes, so they hold the same tag and the same record, with C
  // at 100.
  auto readA = Call("GET", "/GamData.json", "", {{"X-Firebase-ETag", "true"}});
  auto readB = Call("GET", "/GamData.json", "", {{"X-Firebase-ETag", "true"}});
  auto writeA = Call("PUT", "/GamData.json", merge(Json::parse(readA->text), a).dump(),
                     {{"if-match", readA->responseHeaders["etag"]}});
  EXPECT_EQ(writeA->status, 200);
  // B's merge is built on C's record and knows nothing of A. Accepting it would lose A's 500, and
  // the stale tag is what stops it.
  auto writeB = Call("PUT", "/GamData.json", merge(Json::parse(readB->text), b).dump(),
                     {{"if-match", readB->responseHeaders["etag"]}});
  ASSERT_EQ(writeB->status, 412);
  // The 412 answer already carries the current value and its tag, so the retry needs no further
  // GET. Merging into A's record moves A's 500 to second place under B's 900.
  auto retryB = Call("PUT", "/GamData.json", merge(Json::parse(writeB->text), b).dump(),
                     {{"if-match", writeB->responseHeaders["etag"]}});
  EXPECT_EQ(retryB->status, 200);
  const Json result = GetJson("/GamData.json");
  EXPECT_EQ(result["UserName"], "B");
  EXPECT_EQ(result["second_UserName"], "A");
  EXPECT_EQ(result["second_Highscore"], 500);
}

TEST_F(Database, AccessTokenIsRequiredWhenConfigured) {
  // The server from SetUp, which has no token, is destroyed before the next one is built on the
  // same file.
  server.reset();
  StartServer("s3cret");
  struct Case {
    std::string query;
    int status;
  };
  // The near misses, one character short and one too many, show that the whole token must match.
  // The last case finds it behind another query parameter.
  const std::vector<Case> cases = {
      {"", 401}, {"?auth=wrong", 401}, {"?auth=s3cre", 401}, {"?auth=s3cret2", 401}, {"?auth=", 401},
      {"?auth=s3cret", 200}, {"?print=pretty&auth=s3cret", 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    auto get = Call("GET", "/GamData.json" + c.query);
    EXPECT_EQ(get->status, c.status);
    auto put = Call("PUT", "/GamData.json" + c.query, R"({"Highscore":7})");
    EXPECT_EQ(put->status, c.status);
    if (c.status == 401) {
      EXPECT_EQ(Json::parse(put->text), Json({{"error", "Permission denied"}}));
    }
  }
  // Clears the 7 left by the accepted writes, so that the null read at the end can only mean the
  // refused PUT stored nothing.
  Call("DELETE", "/GamData.json?auth=s3cret");
  EXPECT_EQ(Call("PUT", "/GamData.json", "1")->status, 401);
  EXPECT_EQ(Call("GET", "/GamData.json?auth=s3cret")->text, "null") << "a refused write changes nothing";
}

TEST_F(Database, BadRequestsGetAJsonErrorAndChangeNothing) {
  Call("PUT", "/GamData.json", kBoard);
  struct Case {
    std::string method, path, body;
    int status;
  };
  // Each row should be refused for one reason. The oversized body is spaces followed by 1, which
  // is valid JSON, so only its length of 1048587 bytes can be the cause.
  const std::vector<Case> cases = {
      {"PUT", "/GamData.json", "{\"Highscore\":", 400},
      {"PUT", "/GamData.json", "not json", 400},
      {"PUT", "/GamData.json", "", 400},
      {"PATCH", "/GamData.json", "{oops}", 400},
      {"PATCH", "/GamData.json", "[1,2]", 400},      // a merge needs an object
      {"PATCH", "/GamData.json", "5", 400},
      {"PATCH", "/GamData.json", R"({"a":1,"a/b":2})", 400},  // a path and one inside it
      {"PUT", "/GamData.json", R"({"a.b":1})", 400},       // keys may not hold . $ # [ ] /
      {"PUT", "/GamData.json", R"({"ok":{"x/y":1}})", 400},
      {"PUT", "/GamData.json", std::string(40, '[') + std::string(40, ']'), 400},  // too deep
      {"PUT", "/Gam$Data.json", "1", 400},
      {"PUT", "/a/b[0].json", "1", 400},
      {"GET", "/GamData", "", 400},  // addresses end in .json
      {"PUT", "/GamData.json", std::string(1024 * 1024 + 10, ' ') + "1", 413},
      {"POST", "/GamData.json", "not json", 400},
      {"OPTIONS", "/GamData.json", "", 405},
  };
  for (const Case& c : cases) {
    // Only the first 40 characters of a body go into the trace, which keeps the body of over a
    // megabyte out of a failure message.
    SCOPED_TRACE(c.method + " " + c.path + " " + c.body.substr(0, 40));
    auto r = Call(c.method, c.path, c.body);
    EXPECT_EQ(r->status, c.status);
    // Parsing without exceptions lets an answer that is not JSON fail the assertion below, with
    // its text shown, instead of throwing.
    const Json body = Json::parse(r->text, nullptr, false);
    ASSERT_TRUE(body.is_object()) << r->text;
    EXPECT_TRUE(body["error"].is_string()) << r->text;
  }
  EXPECT_EQ(GetJson("/GamData.json"), Json::parse(kBoard));
}

// Command-line clients send a body as a form unless told otherwise; the body is JSON all the same,
// and only the server's own size limit applies to it, with a message that says so.
TEST_F(Database, AJsonBodyIsTakenWhateverTypeItIsDeclaredAsUpToTheServersLimit) {
  const Headers form = {{"Content-Type", "application/x-www-form-urlencoded"}};
  Json big = Json::object();
  // The values alone come to 1000 x 40 = 40000 bytes, well past the 20 KB asserted below.
  for (int i = 0; i < 1000; ++i) big["player" + std::to_string(i)] = std::string(40, 'a' + i % 26);
  const std::string text = big.dump();
  ASSERT_GT(text.size(), 20u * 1024);
  for (const char* method : {"PUT", "PATCH"}) {
    SCOPED_TRACE(method);
    auto r = Call(method, "/Big.json", text, form);
    EXPECT_EQ(r->status, 200) << r->text.substr(0, 200);
    // The PATCH names the same members with the same values as the PUT before it, so both rounds
    // must read back as big.
    EXPECT_EQ(GetJson("/Big.json"), big);
  }
  // At 1048587 bytes this is 11 over the limit of 1048576 that the message names.
  auto tooBig = Call("PUT", "/Big.json", std::string(1024 * 1024 + 10, ' ') + "1", form);
  EXPECT_EQ(tooBig->status, 413);
  const Json error = Json::parse(tooBig->text, nullptr, false);
  ASSERT_TRUE(error.is_object()) << tooBig->text;
  EXPECT_EQ(error.value("error", ""), "The request body is larger than 1048576 bytes");
  EXPECT_EQ(GetJson("/Big.json"), big);
}

TEST_F(Database, DataSurvivesARestartOnTheSameFile) {
  Call("PUT", "/GamData.json", kBoard);
  Call("PATCH", "/OtherData.json", R"({"game_version":1.5,"Is_Important":false})");
  const std::string tag = ETagOf("/GamData.json");
  server->Stop();
  EXPECT_FALSE(server->running());
  server->Stop();  // twice is harmless

  zel::db::ServerOptions options;
  options.dbPath = dbFile();
  zel::db::Server again(options);
  ASSERT_TRUE(again.Start(0)) << again.lastError();
  auto r = std::make_shared<zel::HttpRequest>();
  r->url = again.url() + "/GamData.json";
  r->headers = {{"X-Firebase-ETag", "true"}};
  // Call() would address the fixture's server, which is stopped, so the request to the new one is
  // started and pumped by hand.
  client->Start(r);
  for (int i = 0; i < 4000 && !r->done; ++i) {
    client->Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(Json::parse(r->text), Json::parse(kBoard));
  // The tag is the same after the restart, so one a client got earlier can still be used for a
  // conditional write.
  EXPECT_EQ(r->responseHeaders["etag"], tag);
}

TEST_F(Database, StartReportsWhatStopsIt) {
  // The port is taken by the running server.
  zel::db::ServerOptions sameFile;
  sameFile.dbPath = dbFile();
  zel::db::Server second(sameFile);
  // The error must name the port, so that the user can tell which one is taken.
  EXPECT_FALSE(second.Start(server->port()));
  EXPECT_NE(second.lastError().find(std::to_string(server->port())), std::string::npos) << second.lastError();
  // Port numbers end at 65535, so 70000 has to be refused, not cut down to 16 bits (4464).
  EXPECT_FALSE(second.Start(70000));

  // A file that is not a database is reported and left as it was.
  const std::string notDb = tmp / "notes.txt";
  zeltest::WriteFile(notDb, "these are my notes, not a database\n");
  zel::db::ServerOptions wrongFile;
  wrongFile.dbPath = notDb;
  zel::db::Server third(wrongFile);
  EXPECT_FALSE(third.Start(0));
  EXPECT_NE(third.lastError().find("notes.txt"), std::string::npos) << third.lastError();
  EXPECT_EQ(zeltest::ReadFile(notDb), "these are my notes, not a database\n");
}

TEST_F(Database, RequestLogLinesLeaveOutTheQuery) {
  server.reset();
  std::vector<std::string> lines;
  std::mutex m;
  zel::db::ServerOptions options;
  options.dbPath = dbFile();
  options.token = "s3cret";
  // The callback can run on a thread other than the test's, so m guards lines both here and where
  // they are read.
  options.log = [&](const std::string& line) {
    std::lock_guard<std::mutex> lock(m);
    lines.push_back(line);
  };
  server = std::make_unique<zel::db::Server>(options);
  ASSERT_TRUE(server->Start(0));
  Call("PUT", "/GamData.json?auth=s3cret", "1");
  // %1b is the escape character in percent form; followed by [2J it would clear a terminal that
  // printed it raw. The answer's status does not matter here, only the line it leaves in the log.
  Call("GET", "/a%1b[2J.json?auth=s3cret");
  server->Stop();
  std::lock_guard<std::mutex> lock(m);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "PUT /GamData.json 200");
  EXPECT_EQ(lines[1].find('\x1b'), std::string::npos) << "no terminal escapes from the address";
  // Both requests carried the token in their query, so finding it in neither line shows that the
  // query was left out.
  for (const auto& l : lines) EXPECT_EQ(l.find("s3cret"), std::string::npos);
}

}  // namespace
