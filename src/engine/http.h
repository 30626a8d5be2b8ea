// Asynchronous HTTP: a request is handed to the client, which moves its transfers off the frame
// thread; once per frame the engine collects the finished answers (Pump), and a routine can
// co_await the request. No frame waits on the network. Connect and total timeouts make sure no
// routine waits forever.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine.h"

namespace zel {

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::string body;  // PUT
  std::vector<std::pair<std::string, std::string>> headers;

  // Filled in when the request completes.
  bool done = false;
  bool networkError = false;  // no answer at all (refused, timed out, bad address)
  long status = 0;            // HTTP status when an answer came
  std::string error;          // what went wrong, for the log; empty on success
  std::string text;           // response body
  std::map<std::string, std::string> responseHeaders;  // names in lower case

  bool ok() const { return done && !networkError && status >= 200 && status < 300; }
  bool httpError() const { return done && !networkError && status >= 400; }

  // co_await *request inside a routine waits for completion. The wait goes through a small
  // awaiter that points at this request: GCC 12 copies an awaitable reached through a
  // reference (such as *sharedPtr), and a copy would never see the request finish.
  struct Awaiter {
    const HttpRequest* request;
    bool await_ready() const noexcept { return request->done; }
    void await_suspend(Routine::Handle h) const {
      const HttpRequest* r = request;
      h.promise().ready = [r] { return r->done; };
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const& noexcept { return Awaiter{this}; }
};
using HttpRequestRef = std::shared_ptr<HttpRequest>;

struct HttpTimeouts {
  long connectMs = 5000;
  long totalMs = 15000;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual void Start(const HttpRequestRef& request) = 0;
  // Completes the requests whose answers have come in, without blocking.
  virtual void Pump() = 0;
  virtual size_t inFlight() const = 0;
  virtual void SetTimeouts(HttpTimeouts t) = 0;
  // While held, requests are accepted and wait; nothing is loaded or sent until it is let go.
  virtual void SetHeld(bool held) { (void)held; }
};

// A hostile or broken server must not be able to fill memory with one answer.
constexpr size_t kMaxHttpAnswerBytes = 8 * 1024 * 1024;

// Why a request must not be sent (empty when it may): only http and https addresses, and no
// address, method or header that could break out of its line. Both clients refuse the same.
std::string RefusalOf(const HttpRequest& request);

// libcurl's multi interface on a worker thread, started (and libcurl initialised) at the first request.
std::unique_ptr<HttpClient> MakeCurlHttpClient();
// The build's client: libcurl on the desktop (http_curl.cpp), fetch in a page (platform/web).
std::unique_ptr<HttpClient> MakeDefaultHttpClient();

// Requests through the running engine's client.
namespace Http {
HttpRequestRef Get(const std::string& url, std::vector<std::pair<std::string, std::string>> headers = {});
HttpRequestRef Put(const std::string& url, const std::string& body,
                   std::vector<std::pair<std::string, std::string>> headers = {});
}  // namespace Http

}  // namespace zel
