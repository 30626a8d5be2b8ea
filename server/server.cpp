// The HTTP side of the database: the polling front (server/http_front.h) on background threads,
// every request routed to the REST handler, the front's own refusals (bad head, oversized body,
// too slow) answered as JSON too.
#include "server/server.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "server/http_front.h"
#include "server/rest.h"

namespace zel::db {
namespace {

// Addresses come from outside; control characters must not reach a terminal through the log.
std::string Printable(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  // Bytes from 0x80 up pass through, so UTF-8 names stay readable; a line break becomes "?", which
  // keeps each request on one log line.
  for (unsigned char c : s) out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
  return out;
}

HttpAnswer Answer(const RestResponse& r) {
  HttpAnswer a;
  a.status = r.status;
  a.body = r.body;
  bool typed = false;
  for (const auto& h : r.headers) {
    typed = typed || h.first == "Content-Type";
    a.headers.push_back(h);
  }
  // A 204, as print=silent gives, has no body and so needs no type.
  if (!typed && r.status != 204) a.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
  return a;
}

// A file under the static folder for a GET of its path ("/" and folders give their index.html).
// Paths that climb out of the folder, or name no regular file, are left to the database.
bool StaticFile(const std::string& root, const std::string& urlPath, HttpAnswer& out) {
  namespace fs = std::filesystem;
  // A NUL would end the name early once it is passed to the system as a C string.
  if (urlPath.empty() || urlPath[0] != '/' || urlPath.find('\0') != std::string::npos) return false;
  fs::path rel = fs::path(urlPath.substr(1)).lexically_normal();
  if (rel.empty() || rel == ".") rel = "index.html";
  for (const auto& part : rel)
    if (part == "..") return false;
  std::error_code ec;
  fs::path file = fs::path(root) / rel;
  // The error_code forms report a failed lookup as false instead of throwing, and the request then
  // goes on to the database.
  if (fs::is_directory(file, ec)) file /= "index.html";
  if (!fs::is_regular_file(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  static const std::pair<const char*, const char*> kTypes[] = {
      {".html", "text/html; charset=utf-8"}, {".js", "text/javascript"}, {".wasm", "application/wasm"},
      {".css", "text/css"}, {".json", "application/json"}, {".png", "image/png"}, {".svg", "image/svg+xml"},
      {".ico", "image/x-icon"}, {".txt", "text/plain; charset=utf-8"}};
  // Stays in force for extensions outside the table. The comparison is case-sensitive, so "A.PNG"
  // is sent with this type too.
  std::string type = "application/octet-stream";
  for (const auto& [ext, t] : kTypes)
    if (file.extension() == ext) type = t;
  out.status = 200;
  out.body = bytes.str();
  out.headers = {{"Content-Type", type}};
  return true;
}

}  // namespace

std::string DefaultDatabasePath() {
  namespace fs = std::filesystem;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  fs::path dir;
  // A relative XDG_DATA_HOME is ignored. With HOME=/home/u and no XDG_DATA_HOME the result is
  // /home/u/.local/share/zellory/leaderboard.sqlite; with neither set, the data goes under the
  // working directory.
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

// The order of the members matters: they are destroyed last to first, so the front goes before the
// handler it calls, and the handler before the store it refers to.
struct Server::Impl {
  Store store;
  std::unique_ptr<RestApi> api;
  std::unique_ptr<HttpFront> http;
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

// Everything is built in a local Impl and moved into the server only once the front is listening,
// so a failed Start tears its parts down again and leaves the reason in error_. When already
// running it returns true and ignores the port given.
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

  // The handler below keeps this plain pointer. It stays valid when impl is moved, since only the
  // owning pointer moves and not the RestApi, and Stop ends the front before the RestApi is
  // destroyed.
  RestApi* api = impl->api.get();
  if (!options_.staticDir.empty() && !std::filesystem::is_directory(options_.staticDir)) {
    error_ = "cannot serve the files of " + options_.staticDir + ": not a folder";
    return false;
  }
  auto serve = [api, files = options_.staticDir](const HttpExchange& req) {
    HttpAnswer file;
    // The folder is asked first, so a file hides a database path of the same name from GET and
    // HEAD; other methods go straight to the database.
    if (!files.empty() && (req.method == "GET" || req.method == "HEAD") && StaticFile(files, req.path, file))
      return file;
    RestRequest r;
    r.method = req.method;
    r.path = req.path;
    r.query = req.query;
    r.headers = req.headers;
    r.body = req.body;
    return Answer(api->Handle(r));
  };
  auto refuse = [](int status, const std::string& message) { return Answer(ErrorResponse(status, message)); };
  HttpFront::Logger logger;
  if (auto log = options_.log)
    logger = [log](const std::string& method, const std::string& path, int status) {
      log(Printable(method + " " + path) + " " + std::to_string(status));
    };
  HttpFrontLimits limits;
  // Limits not set here, such as the write deadline and the number of workers, keep the defaults
  // of HttpFrontLimits.
  limits.maxBodyBytes = options_.maxBodyBytes;
  limits.headDeadline = options_.headDeadline;
  limits.requestDeadline = options_.requestDeadline;
  limits.drainDeadline = options_.drainDeadline;
  impl->http = std::make_unique<HttpFront>(serve, refuse, limits, logger);
  if (!impl->http->Start(options_.host, port, &error_)) return false;
  // Asked of the front because port 0 leaves the choice to it.
  port_ = impl->http->port();
  impl_ = std::move(impl);
  running_ = true;
  return true;
}

// The front has to stop first, while the handler and store its workers use still exist. A second
// call does nothing, so the destructor may follow an explicit Stop.
void Server::Stop() {
  if (!impl_) return;
  impl_->http->Stop();
  impl_.reset();
  running_ = false;
}

}  // namespace zel::db
