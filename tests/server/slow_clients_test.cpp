// Slow and broken clients: a request head must arrive whole within its deadline from accept and
// a body within its own, or the answer is 408; clients that trickle hold no worker meanwhile, so
// every other request is answered. Oversized heads, unsupported bodies and Expect: 100-continue.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "database_fixture.h"
#include "raw_client.h"

namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

class SlowClients : public zeltest::Database {
 protected:
  void SetUp() override {
    zel::db::ServerOptions options;
    options.dbPath = dbFile();
    options.headDeadline = 1500ms;
    options.requestDeadline = 2500ms;
    options.drainDeadline = 10s;  // longer than any test here waits, so a drain never ends by itself
    server = std::make_unique<zel::db::Server>(options);
    ASSERT_TRUE(server->Start(0)) << server->lastError();
  }
};

TEST_F(SlowClients, TricklingHeadsDoNotStarveOtherRequestsAndEndIn408) {
  // More slow clients than the server has workers, each with half a head sent.
  std::vector<std::unique_ptr<zeltest::RawClient>> slow;
  for (int i = 0; i < 24; ++i) {
    slow.push_back(std::make_unique<zeltest::RawClient>(server->port()));
    ASSERT_TRUE(slow.back()->Send("GET /GamData.json HTTP/1.1\r\n"));
  }
  // One more line each, as a trickler would, then an ordinary request from the game's client.
  for (auto& c : slow) c->Send("Host: x\r\n");
  auto put = Call("PUT", "/GamData.json", R"({"Highscore":900})");
  EXPECT_EQ(put->status, 200);
  EXPECT_EQ(GetJson("/GamData.json"), Json({{"Highscore", 900}}));
  // Both were answered while every trickler still waited: a server whose workers sat on the
  // tricklers would only have got to them after the 408s at the head deadline.
  for (auto& c : slow) EXPECT_FALSE(c->HasAnswered()) << "a trickler was answered before the game's requests";
  // At their deadline each gets a 408.
  for (auto& c : slow) {
    const std::string answer = c->ReadAll(5000ms);
    EXPECT_EQ(zeltest::StatusOf(answer), 408) << answer;
    EXPECT_TRUE(Json::parse(zeltest::BodyOf(answer), nullptr, false)["error"].is_string()) << answer;
  }
}

TEST_F(SlowClients, ADeadlineCountsFromAcceptNotFromTheLastLine) {
  zeltest::RawClient c(server->port());
  c.Send("GET /GamData.json HTTP/1.1\r\n");
  // A line every 300 ms would keep any per-read timeout happy forever; stop once answered.
  std::string answer;
  for (int i = 0; i < 30 && answer.empty(); ++i) {
    answer = c.ReadAll(300ms);
    if (answer.empty()) c.Send("X-Line-" + std::to_string(i) + ": 1\r\n");
  }
  answer += c.ReadAll(1000ms);
  EXPECT_EQ(zeltest::StatusOf(answer), 408) << answer;
}

TEST_F(SlowClients, ABodyThatNeverCompletesEndsIn408AndStoresNothing) {
  zeltest::RawClient c(server->port());
  c.Send("PUT /GamData.json HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{\"Highscore\":");
  const std::string answer = c.ReadAll(6000ms);
  EXPECT_EQ(zeltest::StatusOf(answer), 408) << answer;
  EXPECT_EQ(GetJson("/GamData.json"), Json(nullptr));
}

TEST_F(SlowClients, BrokenHeadsAreAnsweredWithJsonErrors) {
  struct Case {
    std::string request;
    int status;
  };
  const Case cases[] = {
      {"GET /GamData.json HTTP/1.1\r\nX-Big: " + std::string(20000, 'a') + "\r\n\r\n", 431},
      {"GET /GamData.json\r\n\r\n", 400},
      {"GET GamData.json HTTP/1.1\r\n\r\n", 400},
      {"GET /Gam%ZZ.json HTTP/1.1\r\n\r\n", 400},
      {"PUT /GamData.json HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n1\r\n1\r\n0\r\n\r\n", 411},
      {"PUT /GamData.json HTTP/1.1\r\nContent-Length: 2000000\r\n\r\n", 413},
      {"PUT /GamData.json HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n1", 400},
      {"PUT /GamData.json HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
      {"PUT /GamData.json HTTP/1.1\r\n Folded: line\r\n\r\n", 400},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.request.substr(0, 60));
    zeltest::RawClient c(server->port());
    c.Send(k.request);
    const std::string answer = c.ReadAll();
    EXPECT_EQ(zeltest::StatusOf(answer), k.status) << answer.substr(0, 200);
    EXPECT_TRUE(Json::parse(zeltest::BodyOf(answer), nullptr, false)["error"].is_string()) << answer.substr(0, 200);
  }
  EXPECT_EQ(GetJson("/GamData.json"), Json(nullptr));
}

TEST_F(SlowClients, ExpectContinueGetsItsGoAhead) {
  zeltest::RawClient c(server->port());
  const std::string body = R"({"Highscore":700})";
  c.Send("PUT /GamData.json HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n");
  const std::string go = c.ReadAll(300ms);
  EXPECT_EQ(zeltest::StatusOf(go), 100) << go;
  c.Send(body);
  const std::string answer = c.ReadAll();
  EXPECT_NE(answer.find("HTTP/1.1 200 OK"), std::string::npos) << answer;
  EXPECT_EQ(GetJson("/GamData.json"), Json({{"Highscore", 700}}));
}

// A body over the limit is refused from its head alone, but the client goes on sending it: the
// server reads and drops the rest, so the sending ends well and the 413 can be read after it.
TEST_F(SlowClients, AnOversizedBodyIsRefusedAndTheClientCanStillReadWhy) {
  zeltest::RawClient c(server->port());
  const std::string body(3 * 1024 * 1024, ' ');
  ASSERT_TRUE(c.Send("PUT /GamData.json HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(body.size()) +
                     "\r\n\r\n"));
  std::this_thread::sleep_for(100ms);  // the refusal is out before the body is
  for (size_t at = 0; at < body.size(); at += 64 * 1024)
    ASSERT_TRUE(c.Send(body.substr(at, 64 * 1024))) << "sending stopped at " << at;
  const std::string answer = c.ReadAll();
  EXPECT_EQ(zeltest::StatusOf(answer), 413) << answer.substr(0, 200);
  EXPECT_TRUE(Json::parse(zeltest::BodyOf(answer), nullptr, false)["error"].is_string()) << answer.substr(0, 200);
  EXPECT_EQ(GetJson("/GamData.json"), Json(nullptr));
}

// Refused clients that go quiet, neither sending nor closing, hold no worker while their
// connections drain: each is answered at once, and so is the game after them.
TEST_F(SlowClients, RefusedClientsThatGoQuietHoldNoWorker) {
  std::vector<std::unique_ptr<zeltest::RawClient>> quiet;
  for (int i = 0; i < 8; ++i) {  // twice the workers
    quiet.push_back(std::make_unique<zeltest::RawClient>(server->port()));
    ASSERT_TRUE(quiet.back()->Send("PUT /GamData.json HTTP/1.1\r\nHost: x\r\nContent-Length: 99999999\r\n\r\n"));
  }
  for (auto& c : quiet) EXPECT_EQ(zeltest::StatusOf(c->ReadAll()), 413);
  Call("PUT", "/GamData.json", R"({"Highscore":700})");
  EXPECT_EQ(GetJson("/GamData.json"), Json({{"Highscore", 700}}));
  for (auto& c : quiet) {  // still draining: a closed connection would refuse the second send
    EXPECT_TRUE(c->Send("x"));
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(c->Send("x"));
  }
}

}  // namespace
