// zellory-db: the embedded leaderboard database as its own process, until SIGINT or SIGTERM.
//   zellory-db [--host 127.0.0.1] [--port 8765] [--db FILE] [--token TOKEN] [--static DIR] [--quiet]
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>

#include "server/server.h"

int main(int argc, char** argv) {
  CLI::App app{"zellory-db: the leaderboard database (a subset of the Realtime Database REST interface)"};
  app.name("zellory-db");  // not argv[0]: the help (and the man page made from it) names the command
  zel::db::ServerOptions options;
  int port = 8765;
  bool quiet = false;
  app.add_option("--host", options.host, "Address to listen on")->capture_default_str();
  app.add_option("--port", port, "Port to listen on (0 picks a free one)")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  app.add_option("--db", options.dbPath, "SQLite file to keep the data in (default: " +
                                             zel::db::DefaultDatabasePath() + ")");
  app.add_option("--token", options.token,
                 "Access token that requests must carry as ?auth=TOKEN (also read from ZELLORY_DB_TOKEN, "
                 "which keeps it out of the process list)")
      ->envname("ZELLORY_DB_TOKEN");
  app.add_option("--static", options.staticDir,
                 "Also serve the files of this folder (the browser build), beside the database")
      ->check(CLI::ExistingDirectory);
  app.add_flag("--quiet", quiet, "Do not print a line per request");
  CLI11_PARSE(app, argc, argv);

  std::mutex out;
  if (!quiet) {
    options.log = [&out](const std::string& line) {
      std::lock_guard<std::mutex> lock(out);
      std::cout << line << std::endl;
    };
  }

  // Block the stop signals before any thread starts, so only sigwait below receives them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  const bool loopback = options.host == "127.0.0.1" || options.host == "localhost" || options.host == "::1";
  zel::db::Server server(options);
  if (!server.Start(port)) {
    std::cerr << "zellory-db: " << server.lastError() << "\n";
    return 1;
  }
  if (!loopback && options.token.empty())
    std::cerr << "zellory-db: warning: listening on " << options.host
              << " without an access token; anyone who can reach it can change the data\n";
  {
    std::lock_guard<std::mutex> lock(out);
    std::cout << "zellory-db: serving " << server.url() << " from " << server.dbPath() << std::endl;
  }

  int received = 0;
  sigwait(&stopSignals, &received);
  server.Stop();
  if (!quiet) std::cout << "zellory-db: stopped" << std::endl;
  return 0;
}
