// The game scene online: a real zellory-db started on 127.0.0.1 (a free port) over a fresh file,
// and the game on a headless engine pointed at it through the build's settings. Frames step the
// fixed 1/60 s clock; waits for answers also give the server a little real time.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "board/calculation.h"
#include "engine/engine.h"
#include "engine/http.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "server/server.h"
#include "support/temp_dir.h"
#include "tools/game_driver.h"

namespace zeltest {

class OnlineTest : public ::testing::Test {
 protected:
  TempDir tmp;
  std::unique_ptr<zel::db::Server> server;
  std::unique_ptr<zellory::GameDriver> game;
  std::mutex logMutex;
  std::vector<std::string> serverLog;  // "PUT /GamData.json 200", one line per request

  void SetUp() override { StartServer(); }
  void TearDown() override {
    game.reset();
    server.reset();
  }

  void StartServer(zel::db::ServerOptions options = {}) {
    if (options.dbPath.empty()) options.dbPath = tmp / "db/leaderboard.sqlite";
    options.log = [this](const std::string& line) {
      std::lock_guard<std::mutex> lock(logMutex);
      serverLog.push_back(line);
    };
    server = std::make_unique<zel::db::Server>(options);
    ASSERT_TRUE(server->Start(0)) << server->lastError();
  }

  // A fresh run of the app pointed at `base` (the test's server unless given), scene loaded.
  void StartGame(std::string base = "", bool offline = false) {
    zellory::GameDriver::Options o;
    o.offline = false;
    o.load = false;
    game = std::make_unique<zellory::GameDriver>(o);
    engine().mutableConfig().databaseUrl = base.empty() ? server->url() : base;
    engine().mutableConfig().forceOffline = offline;
    game->Load();
  }

  zel::Engine& engine() { return game->engine(); }

  // Runs frames until no request is in flight (and at least one frame), giving the server time.
  void Settle(double maxWallSeconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxWallSeconds);
    do {
      game->RunFrames(1);
      if (engine().http().inFlight() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (engine().http().inFlight() > 0 && std::chrono::steady_clock::now() < end);
    game->RunFrames(1);
  }

  int Requests(const std::string& prefix) {
    std::lock_guard<std::mutex> lock(logMutex);
    return static_cast<int>(std::count_if(serverLog.begin(), serverLog.end(),
                                          [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }

  // A request of the test's own, outside the game, answered before it returns.
  zel::HttpRequestRef Direct(const std::string& method, const std::string& path, const std::string& body = "") {
    static std::unique_ptr<zel::HttpClient> client = zel::MakeCurlHttpClient();
    auto r = std::make_shared<zel::HttpRequest>();
    r->method = method;
    r->url = server->url() + path;
    r->body = body;
    client->Start(r);
    for (int i = 0; i < 5000 && !r->done; ++i) {
      client->Pump();
      if (!r->done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return r;
  }
  void Seed(const std::string& path, const std::string& json) {
    auto r = Direct("PUT", path, json);
    ASSERT_EQ(r->status, 200) << r->text;
  }
  nlohmann::json Stored(const std::string& path) {
    return nlohmann::json::parse(Direct("GET", path)->text, nullptr, false);
  }

  // Any object by name, shown or not.
  zel::GameObject* Object(const std::string& name) {
    zel::GameObject* found = nullptr;
    game->scene().ForEach([&](zel::GameObject* o) {
      if (!found && o->name == name && !o->destroyed()) found = o;
    });
    return found;
  }
  std::string TextOf(const std::string& name) {
    zel::GameObject* o = Object(name);
    auto* t = o ? o->GetComponent<zel::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  bool LogHas(const std::string& part) {
    for (const std::string& l : engine().log().Lines())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  int LogCount(const std::string& line) {
    const auto& lines = engine().log().Lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
};

}  // namespace zeltest
