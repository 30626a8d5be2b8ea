// The HTTP side of the database: cpp-httplib on a background thread, every method routed to the
// REST handler, library-made errors (unknown address, oversized body) answered as JSON too.
#include "server/server.h"

#include <httplib.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/text.h"
#include "server/rest.h"

namespace zel::db {
namespace {

// Addresses come from outside; control characters must not reach a terminal through the log.
std::string Printable(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (unsigned char c : s) out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
  return out;
}

void Answer(httplib::Response& res, const RestResponse& r) {
  res.status = r.status;
  std::string type = "application/json; charset=utf-8";
  for (const auto& [name, value] : r.headers) {
    if (name == "Content-Type") {
      type = value;
    } else {
      res.set_header(name.c_str(), value);
    }
  }
  if (r.status == 204) {
    res.body.clear();
  } else {
    res.set_content(r.body, type.c_str());
  }
}

}  // namespace

std::string DefaultDatabasePath() {
  namespace fs = std::filesystem;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  fs::path dir;
  if (xdg && xdg[0] == '/') {
    dir = fs::path(xdg) / "zellory";
  } else if (const char* home = std::getenv("HOME"); home && home[0]) {
    dir = fs::path(home) / ".local" / "share" / "zellory";
  } else {
    std::error_code ec;
    dir = fs::current_path(ec) / ".zellory";
  }
  return (dir / "leaderboard.sqlite").string();
}

struct Server::Impl {
  Store store;
  std::unique_ptr<RestApi> api;
  httplib::Server http;
};

Server::Server(ServerOptions options) : options_(std::move(options)) {}

Server::~Server() { Stop(); }

std::string Server::url() const {
  std::string host = options_.host;
  if (host == "0.0.0.0" || host.empty()) host = "127.0.0.1";
  if (host == "::") host = "::1";
  if (host.find(':') != std::string::npos) host = "[" + host + "]";
  return "http://" + host + ":" + std::to_string(port_);
}

bool Server::Start(int port) {
  if (running_) return true;
  error_.clear();
  if (port < 0 || port > 65535) {
    error_ = "port " + std::to_string(port) + " is not between 0 and 65535";
    return false;
  }
  if (options_.dbPath.empty()) options_.dbPath = DefaultDatabasePath();

  auto impl = std::make_unique<Impl>();
  if (!impl->store.Open(options_.dbPath, &error_)) return false;
  impl->api = std::make_unique<RestApi>(impl->store, options_.token);

  RestApi* api = impl->api.get();
  auto log = options_.log;
  auto serve = [api, log](const httplib::Request& req, httplib::Response& res) {
    RestRequest r;
    r.method = req.method;
    r.path = req.path;
    for (const auto& [k, v] : req.params) r.query.emplace(k, v);
    for (const auto& [k, v] : req.headers) r.headers[Lower(k)] = v;
    r.body = req.body;
    Answer(res, api->Handle(r));
  };
  httplib::Server& http = impl->http;
  http.Get(".*", serve);
  http.Put(".*", serve);
  http.Patch(".*", serve);
  http.Delete(".*", serve);
  http.Post(".*", serve);
  http.Options(".*", serve);
  // Plain address reuse only: the library's default port sharing would let a second server
  // start on a port that is already serving, and requests would be split between the two.
  http.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // One request per connection: an idle kept-alive connection would hold Stop for seconds, and
  // a game sends only a few requests anyway.
  http.set_keep_alive_max_count(1);
  http.set_payload_max_length(options_.maxBodyBytes);
  http.set_read_timeout(std::chrono::seconds(5));
  http.set_write_timeout(std::chrono::seconds(5));
  const size_t maxBody = options_.maxBodyBytes;
  http.set_error_handler([maxBody](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return;
    std::string message;
    switch (res.status) {
      case 404: message = "Not found"; break;
      case 413: message = "The request body is larger than " + std::to_string(maxBody) + " bytes"; break;
      case 400: message = "Bad request"; break;
      default: message = "HTTP status " + std::to_string(res.status); break;
    }
    Answer(res, ErrorResponse(res.status, message));
  });
  http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    Answer(res, ErrorResponse(500, "Internal error"));
  });
  if (log) {
    http.set_logger([log](const httplib::Request& req, const httplib::Response& res) {
      log(Printable(req.method + " " + req.path) + " " + std::to_string(res.status));
    });
  }

  int bound = -1;
  if (port == 0) {
    bound = http.bind_to_any_port(options_.host);
  } else if (http.bind_to_port(options_.host, port)) {
    bound = port;
  }
  if (bound <= 0) {
    error_ = "cannot listen on " + options_.host + ":" + std::to_string(port) +
             " (is another server using that port?)";
    return false;
  }

  impl_ = std::move(impl);
  port_ = bound;
  thread_ = std::thread([this] { impl_->http.listen_after_bind(); });
  // Stop must not race the accept loop's start, or it would miss it and wait forever.
  for (int i = 0; i < 5000 && !impl_->http.is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!impl_->http.is_running()) {
    impl_->http.stop();
    thread_.join();
    impl_.reset();
    error_ = "the server did not start";
    return false;
  }
  running_ = true;
  return true;
}

void Server::Stop() {
  if (!impl_) return;
  impl_->http.stop();
  if (thread_.joinable()) thread_.join();
  impl_.reset();
  running_ = false;
}

}  // namespace zel::db
