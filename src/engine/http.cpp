// Http::Get and Http::Put: requests through the running engine's client. Kept apart from the
// libcurl client so another back end (a browser's fetch) can stand behind the same calls.
#include "engine/http.h"

#include "engine/engine.h"

namespace zel {
namespace {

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
