// Http::Get and Http::Put: requests through the running engine's client. Kept apart from the
// libcurl client so another back end (a browser's fetch) can stand behind the same calls.
#include "engine/http.h"

#include <cctype>
#include <cstring>

#include "engine/engine.h"
#include "engine/text.h"

namespace zel {
namespace {

bool HasScheme(const std::string& url, const char* scheme) {
  const std::string s(scheme);
  return url.size() > s.size() && Lower(url.substr(0, s.size())) == s;
}

// Characters that would let a header or method break out of its line.
bool HasLineBreak(const std::string& s) {
  for (unsigned char c : s)
    if (c == '\r' || c == '\n' || c == '\0') return true;
  return false;
}

bool IsToken(const std::string& s) {
  if (s.empty()) return false;
  for (unsigned char c : s)
    if (!(std::isalnum(c) || std::strchr("!#$%&'*+-.^_`|~", c))) return false;
  return true;
}

HttpRequestRef Send(HttpRequestRef r) {
  Engine* e = Engine::Current();
  // Forced offline means no request leaves the program, as if there were no network at all.
  if (e && e->config().forceOffline) {
    r->done = true;
    r->networkError = true;
    r->error = "no internet connection (the game is set to offline)";
  } else if (e) {
    e->http().Start(r);
  } else {
    r->done = true;
    r->networkError = true;
    r->error = "no engine is running to send the request";
  }
  return r;
}

}  // namespace

std::string RefusalOf(const HttpRequest& r) {
  if (!HasScheme(r.url, "http://") && !HasScheme(r.url, "https://"))
    return "refused: only http and https addresses can be requested";
  if (HasLineBreak(r.url) || !IsToken(r.method)) return "refused: malformed address or method";
  for (const auto& [name, value] : r.headers)
    if (HasLineBreak(name) || HasLineBreak(value) || !IsToken(name)) return "refused: malformed request header";
  return {};
}

HttpRequestRef Http::Get(const std::string& url, std::vector<std::pair<std::string, std::string>> headers) {
  auto r = std::make_shared<HttpRequest>();
  r->method = "GET";
  r->url = url;
  r->headers = std::move(headers);
  return Send(std::move(r));
}

HttpRequestRef Http::Put(const std::string& url, const std::string& body,
                         std::vector<std::pair<std::string, std::string>> headers) {
  auto r = std::make_shared<HttpRequest>();
  r->method = "PUT";
  r->url = url;
  r->body = body;
  r->headers = std::move(headers);
  return Send(std::move(r));
}

}  // namespace zel
