// The documented read and write options of the database: addresses that are not UTF-8, shallow
// reads, print=silent and print=pretty, the depth limit over address and value together, pushes,
// and the method override header.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "database_fixture.h"
#include "raw_client.h"

#include <filesystem>

namespace {

using Json = nlohmann::json;
using zeltest::Database;

std::string Path(int levels) {
  std::string p;
  for (int i = 0; i < levels; ++i) p += "/k" + std::to_string(i);
  return p.empty() ? "/" : p;
}

std::string Nested(int levels) {
  std::string v = "1";
  for (int i = 0; i < levels; ++i) v = "{\"n\":" + v + "}";
  return v;
}

TEST_F(Database, AddressesThatAreNotUtf8AreRefusedAndStoreNothing) {
  const char* bad[] = {"/%FF.json", "/%FE.json", "/a%C3.json", "/%C0%AF.json", "/%ED%A0%80.json", "/%F4%90%80%80.json"};
  for (const char* path : bad) {
    SCOPED_TRACE(path);
    auto put = Call("PUT", path, "1");
    EXPECT_EQ(put->status, 400);
    EXPECT_TRUE(Json::parse(put->text, nullptr, false)["error"].is_string()) << put->text;
    EXPECT_EQ(Call("GET", path)->status, 400);
  }
  // Raw bytes, which the HTTP client would escape, are refused the same way.
  for (const std::string& raw : {std::string("/\xff.json"), std::string("/caf\xe9.json")}) {
    zeltest::RawClient c(server->port());
    ASSERT_TRUE(c.Send("PUT " + raw + " HTTP/1.1\r\nHost: x\r\nContent-Length: 1\r\nConnection: close\r\n\r\n1"));
    const std::string answer = c.ReadAll();
    EXPECT_EQ(zeltest::StatusOf(answer), 400) << answer;
    EXPECT_TRUE(Json::parse(zeltest::BodyOf(answer), nullptr, false)["error"].is_string()) << answer;
  }
  EXPECT_EQ(GetJson("/.json"), Json(nullptr));  // nothing was stored under any replacement

  // Letters beyond ASCII are fine when they are UTF-8, escaped or not.
  EXPECT_EQ(Call("PUT", "/caf%C3%A9.json", "2")->status, 200);
  EXPECT_EQ(GetJson("/.json"), Json({{"caf\xc3\xa9", 2}}));
}

TEST_F(Database, ShallowReadsCutAnObjectsChildrenToTrue) {
  Call("PUT", "/.json", R"({"GamData":{"Highscore":900,"UserName":"A"},"OtherData":{"game_version":1.5},"n":3})");
  EXPECT_EQ(GetJson("/.json?shallow=true"), Json({{"GamData", true}, {"OtherData", true}, {"n", true}}));
  EXPECT_EQ(GetJson("/GamData.json?shallow=true"), Json({{"Highscore", true}, {"UserName", true}}));
  EXPECT_EQ(GetJson("/n.json?shallow=true"), Json(3));          // a plain value comes as it is
  EXPECT_EQ(GetJson("/missing.json?shallow=true"), Json(nullptr));
  EXPECT_EQ(GetJson("/GamData.json?shallow=false"), Json({{"Highscore", 900}, {"UserName", "A"}}));
  // The tag of a shallow read is the value's own, so it can guard a write.
  auto r = Call("GET", "/GamData.json?shallow=true", "", {{"X-Firebase-ETag", "true"}});
  EXPECT_EQ(r->responseHeaders["etag"], ETagOf("/GamData.json"));
  EXPECT_EQ(Call("GET", "/GamData.json?shallow=yes")->status, 400);
}

TEST_F(Database, PrintSilentAnswersNoContentAndPrettyIndents) {
  Call("PUT", "/GamData.json", R"({"Highscore":900})");
  for (const char* method : {"GET", "PUT", "PATCH"}) {
    SCOPED_TRACE(method);
    auto r = Call(method, "/GamData.json?print=silent", std::string(method) == "GET" ? "" : R"({"Highscore":901})");
    EXPECT_EQ(r->status, 204);
    EXPECT_EQ(r->text, "");
  }
  auto pretty = Call("GET", "/GamData.json?print=pretty");
  EXPECT_NE(pretty->text.find('\n'), std::string::npos) << pretty->text;
  EXPECT_EQ(Json::parse(pretty->text), Json({{"Highscore", 901}}));
  // A refused write is not silenced: the client needs the record and its tag.
  auto refused = Call("PUT", "/GamData.json?print=silent", "1", {{"if-match", "stale"}});
  EXPECT_EQ(refused->status, 412);
  EXPECT_EQ(Json::parse(refused->text), Json({{"Highscore", 901}}));
  EXPECT_EQ(Call("GET", "/GamData.json?print=loud")->status, 400);
}

TEST_F(Database, TheDepthLimitCountsTheAddressAndTheValueTogether) {
  struct Case {
    const char* method;
    int pathLevels, valueLevels;
    int status;
  };
  const Case cases[] = {
      {"PUT", 20, 20, 400}, {"PUT", 20, 12, 200}, {"PUT", 32, 0, 200}, {"PUT", 31, 2, 400}, {"PUT", 0, 32, 200},
      {"PATCH", 20, 20, 400}, {"PATCH", 20, 11, 200}, {"POST", 20, 12, 400}, {"POST", 20, 11, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + std::to_string(c.pathLevels) + "+" + std::to_string(c.valueLevels));
    Call("DELETE", "/.json");
    // A PATCH names a child, which adds a level of its own.
    const std::string body = std::string(c.method) == "PATCH" ? "{\"m\":" + Nested(c.valueLevels) + "}" : Nested(c.valueLevels);
    auto r = Call(c.method, Path(c.pathLevels) + ".json", body);
    EXPECT_EQ(r->status, c.status) << r->text;
    if (c.status == 400) {
      EXPECT_EQ(GetJson("/.json"), Json(nullptr));
    }
  }
}

TEST_F(Database, PushesAddChildrenUnderNewKeysInTheOrderPushed) {
  auto first = Call("POST", "/scores.json", R"({"name":"A","score":10})");
  auto second = Call("POST", "/scores.json", R"({"name":"B","score":20})");
  ASSERT_EQ(first->status, 200);
  const std::string a = Json::parse(first->text)["name"];
  const std::string b = Json::parse(second->text)["name"];
  EXPECT_EQ(a.size(), 20u);
  EXPECT_LT(a, b);
  EXPECT_EQ(GetJson("/scores.json"), Json({{a, {{"name", "A"}, {"score", 10}}}, {b, {{"name", "B"}, {"score", 20}}}}));
}

TEST_F(Database, TheMethodOverrideHeaderTurnsAPostIntoThatMethod) {
  Call("PUT", "/GamData.json", R"({"Highscore":900,"UserName":"A"})");
  Call("POST", "/GamData.json", R"({"UserName":"B"})", {{"X-HTTP-Method-Override", "PATCH"}});
  EXPECT_EQ(GetJson("/GamData.json"), Json({{"Highscore", 900}, {"UserName", "B"}}));
  Call("POST", "/GamData.json", "", {{"X-HTTP-Method-Override", "DELETE"}});
  EXPECT_EQ(GetJson("/GamData.json"), Json(nullptr));
}

}  // namespace

namespace {

TEST_F(Database, AStaticFolderIsServedBesideTheDatabase) {
  std::filesystem::create_directories(tmp / "site/sub");
  zeltest::WriteFile(tmp / "site/index.html", "<p>zellory</p>");
  zeltest::WriteFile(tmp / "site/sub/game.js", "var x;");
  zeltest::WriteFile(tmp / "secret.txt", "no");
  server->Stop();
  zel::db::ServerOptions options;
  options.dbPath = dbFile();
  options.staticDir = tmp / "site";
  server = std::make_unique<zel::db::Server>(options);
  ASSERT_TRUE(server->Start(0)) << server->lastError();
  auto page = Call("GET", "/");
  EXPECT_EQ(page->text, "<p>zellory</p>");
  EXPECT_NE(page->responseHeaders["content-type"].find("text/html"), std::string::npos);
  EXPECT_EQ(Call("GET", "/sub/game.js")->text, "var x;");
  // Nothing outside the folder, and every other address is the database's.
  zeltest::RawClient c(server->port());
  c.Send("GET /../secret.txt HTTP/1.1\r\nHost: x\r\n\r\n");
  const std::string escaped = c.ReadAll();
  EXPECT_GE(zeltest::StatusOf(escaped), 400) << escaped;
  EXPECT_LT(zeltest::StatusOf(escaped), 500) << escaped;
  EXPECT_NE(zeltest::BodyOf(escaped), "no");
  EXPECT_EQ(Call("PUT", "/GamData.json", "1")->status, 200);
  EXPECT_EQ(GetJson("/GamData.json"), Json(1));
}

}  // namespace
