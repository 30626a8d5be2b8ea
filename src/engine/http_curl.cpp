// The desktop HTTP client: libcurl's multi interface, moved along once per frame by Pump without
// ever waiting, so a slow or silent server never stalls the game. Only http and https addresses
// are accepted, and every transfer has a connect and a total timeout.
#include <curl/curl.h>

#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/http.h"
#include "engine/text.h"

namespace zel {
namespace {

// A hostile or broken server must not be able to fill memory with one answer.
constexpr size_t kMaxResponseBytes = 8 * 1024 * 1024;

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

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

struct Transfer {
  HttpRequestRef request;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;  // the bytes sent; curl reads them in place
  std::string received;
  std::string reason;  // the status line's reason phrase
  std::map<std::string, std::string> responseHeaders;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (headers) curl_slist_free_all(headers);
    if (easy) curl_easy_cleanup(easy);
  }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->received.size() + n > kMaxResponseBytes) {
    t->tooLarge = true;
    return 0;  // curl ends the transfer with a write error
  }
  t->received.append(data, n);
  return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  const std::string line(data, n);
  if (line.rfind("HTTP/", 0) == 0) {
    // A new status line (after 100 Continue, say) starts a new set of headers.
    t->responseHeaders.clear();
    const size_t first = line.find(' ');
    const size_t second = first == std::string::npos ? std::string::npos : line.find(' ', first + 1);
    t->reason = second == std::string::npos ? std::string() : std::string(Trim(line.substr(second + 1)));
    return n;
  }
  const size_t colon = line.find(':');
  if (colon == std::string::npos || colon == 0) return n;
  const std::string name = Lower(std::string(Trim(line.substr(0, colon))));
  const std::string value(Trim(line.substr(colon + 1)));
  auto [it, fresh] = t->responseHeaders.emplace(name, value);
  if (!fresh) it->second += ", " + value;  // repeated headers combine as a list
  return n;
}

void Finish(HttpRequest& r, bool networkError, long status, std::string error, std::string text,
            std::map<std::string, std::string> headers) {
  r.networkError = networkError;
  r.status = status;
  r.error = std::move(error);
  r.text = std::move(text);
  r.responseHeaders = std::move(headers);
  r.done = true;  // last, so a waiting routine sees a complete answer
}

class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient() {
    InitCurlOnce();
    multi_ = curl_multi_init();
  }

  ~CurlHttpClient() override {
    for (auto& [easy, t] : transfers_) {
      curl_multi_remove_handle(multi_, easy);
      Finish(*t->request, true, 0, "the request was cancelled because the client shut down", {}, {});
    }
    transfers_.clear();
    if (multi_) curl_multi_cleanup(multi_);
  }

  void Start(const HttpRequestRef& request) override {
    if (!request) return;
    HttpRequest& r = *request;
    r.done = false;
    r.networkError = false;
    r.status = 0;
    r.error.clear();
    r.text.clear();
    r.responseHeaders.clear();

    if (!HasScheme(r.url, "http://") && !HasScheme(r.url, "https://")) {
      Finish(r, true, 0, "refused: only http and https addresses can be requested", {}, {});
      return;
    }
    if (HasLineBreak(r.url) || !IsToken(r.method)) {
      Finish(r, true, 0, "refused: malformed address or method", {}, {});
      return;
    }
    if (!multi_) {
      Finish(r, true, 0, "the HTTP client could not be initialised", {}, {});
      return;
    }

    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->easy = curl_easy_init();
    if (!t->easy) {
      Finish(r, true, 0, "the HTTP client could not start a transfer", {}, {});
      return;
    }
    bool hasContentType = false;
    for (const auto& [name, value] : r.headers) {
      if (HasLineBreak(name) || HasLineBreak(value) || !IsToken(name)) {
        Finish(r, true, 0, "refused: malformed request header", {}, {});
        return;
      }
      if (Lower(name) == "content-type") hasContentType = true;
      t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    }

    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeouts_.connectMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeouts_.totalMs);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxResponseBytes));
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Zellory");

    if (r.method == "GET") {
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (r.method == "HEAD") {
      curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else {
      curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
      if (!r.body.empty() || r.method == "PUT" || r.method == "POST" || r.method == "PATCH") {
        t->body = r.body;
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
        if (!hasContentType) t->headers = curl_slist_append(t->headers, "Content-Type: application/json");
        // No "Expect: 100-continue" round trip for larger bodies.
        t->headers = curl_slist_append(t->headers, "Expect:");
      }
    }
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

    if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
      Finish(r, true, 0, "the HTTP client could not queue the transfer", {}, {});
      return;
    }
    transfers_.emplace(e, std::move(t));
  }

  void Pump() override {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      const CURLcode code = msg->data.result;
      auto it = transfers_.find(easy);
      if (it == transfers_.end()) continue;
      std::unique_ptr<Transfer> t = std::move(it->second);
      transfers_.erase(it);
      curl_multi_remove_handle(multi_, easy);
      Complete(*t, code);
    }
  }

  size_t inFlight() const override { return transfers_.size(); }
  void SetTimeouts(HttpTimeouts t) override { timeouts_ = t; }

 private:
  static void Complete(Transfer& t, CURLcode code) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_OK) {
      std::string error;
      if (status >= 400) error = "HTTP " + std::to_string(status) + (t.reason.empty() ? "" : " " + t.reason);
      Finish(*t.request, false, status, std::move(error), std::move(t.received), std::move(t.responseHeaders));
      return;
    }
    std::string error;
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      error = "the answer was larger than " + std::to_string(kMaxResponseBytes) + " bytes";
    } else if (t.errorBuffer[0]) {
      error = t.errorBuffer;
    } else {
      error = curl_easy_strerror(code);
    }
    Finish(*t.request, true, status, std::move(error), {}, std::move(t.responseHeaders));
  }

  CURLM* multi_ = nullptr;
  HttpTimeouts timeouts_;
  std::map<CURL*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace

std::unique_ptr<HttpClient> MakeCurlHttpClient() { return std::make_unique<CurlHttpClient>(); }

}  // namespace zel

namespace zel {
std::unique_ptr<HttpClient> MakeDefaultHttpClient() { return MakeCurlHttpClient(); }
}  // namespace zel
