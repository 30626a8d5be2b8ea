// A zellory-db server started on 127.0.0.1 (a free port) over a fresh database file, and the
// engine's real HTTP client to call it, waiting for each answer.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/http.h"
#include "server/server.h"
#include "support/temp_dir.h"

namespace zeltest {

using Headers = std::vector<std::pair<std::string, std::string>>;

// Gives a test its own server over a database file inside tmp, and a client that makes progress
// only while the test thread pumps it. SetUp starts a server without a token; a test that needs
// other options replaces server, and since dbFile() depends only on tmp, the replacement opens the
// same data. GetJson and ETagOf both go through Call, which turns the asynchronous client into a
// blocking one.
class Database : public ::testing::Test {
 protected:
  zeltest::TempDir tmp;
  std::unique_ptr<zel::db::Server> server;
  std::unique_ptr<zel::HttpClient> client = zel::MakeCurlHttpClient();

  std::string dbFile() const { return tmp / "db/leaderboard.sqlite"; }

  void SetUp() override { StartServer(); }

  void StartServer(const std::string& token = "") {
    zel::db::ServerOptions options;
    options.dbPath = dbFile();
    options.token = token;
    server = std::make_unique<zel::db::Server>(options);
    ASSERT_TRUE(server->Start(0)) << server->lastError();
  }

  // Gives up after 4000 rounds of about 2 ms, so at least 8 seconds. A timeout is a non-fatal
  // failure: the unfinished request is still returned and the test goes on.
  zel::HttpRequestRef Call(const std::string& method, const std::string& path, const std::string& body = "",
                           Headers headers = {}) {
    auto r = std::make_shared<zel::HttpRequest>();
    r->method = method;
    r->url = server->url() + path;
    r->body = body;
    r->headers = std::move(headers);
    client->Start(r);
    for (int i = 0; i < 4000 && !r->done; ++i) {
      client->Pump();
      if (!r->done) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(r->done) << method << " " << path;
    EXPECT_FALSE(r->networkError) << r->error;
    return r;
  }
  nlohmann::json GetJson(const std::string& path) {
    auto r = Call("GET", path);
    EXPECT_EQ(r->status, 200) << path << ": " << r->text;
    return nlohmann::json::parse(r->text, nullptr, false);
  }
  std::string ETagOf(const std::string& path) {
    auto r = Call("GET", path, "", {{"X-Firebase-ETag", "true"}});
    return r->responseHeaders["etag"];
  }
};

}  // namespace zeltest
