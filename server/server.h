// The embedded leaderboard database: the REST subset of the hosted Realtime Database that the
// game uses, served over HTTP from background threads and stored in one SQLite file. Tests and
// the play command run it in-process; zellory-db runs it as its own process.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace zel::db {

struct ServerOptions {
  std::string host = "127.0.0.1";  // loopback unless asked otherwise
  std::string dbPath;              // the SQLite file; empty means DefaultDatabasePath()
  std::string token;               // when set, requests must carry ?auth=<token>
  size_t maxBodyBytes = 1024 * 1024;  // larger request bodies get 413
  // A request head must arrive whole within headDeadline of the connection's accept, and its
  // body within requestDeadline, or the answer is 408: slow clients hold no worker meanwhile.
  std::chrono::milliseconds headDeadline{5000};
  std::chrono::milliseconds requestDeadline{15000};
  // After a refusal the rest of what the client sends is read and dropped for up to this long.
  std::chrono::milliseconds drainDeadline{1000};
  // When set, files under this folder are served as they are (the browser build's page), and the
  // database answers at the same address, so the page needs no cross-origin requests. Paths that
  // are not files there go to the database.
  std::string staticDir;
  // Receives one line per request ("PUT /GamData.json 200"); none when empty. The query string,
  // which may hold the token, is never part of the line.
  std::function<void(const std::string&)> log;
};

// $XDG_DATA_HOME/zellory/leaderboard.sqlite, else ~/.local/share/zellory/leaderboard.sqlite.
std::string DefaultDatabasePath();

class Server {
 public:
  explicit Server(ServerOptions options = {});
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Opens the database and starts serving on a background thread. Port 0 picks a free port.
  // False, with lastError(), when the file cannot be used or the port cannot be bound.
  bool Start(int port = 8765);
  // Stops serving and closes the database; safe to call twice.
  void Stop();

  bool running() const { return running_; }
  int port() const { return port_; }
  // The base address for clients, e.g. http://127.0.0.1:8765
  std::string url() const;
  const std::string& dbPath() const { return options_.dbPath; }
  const std::string& lastError() const { return error_; }

 private:
  struct Impl;
  ServerOptions options_;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
  bool running_ = false;
  std::string error_;
};

}  // namespace zel::db
