/*
 * Runs each request as one browser fetch and holds its answer back until the next Pump. Start
 * wraps the request in a heap-allocated Transfer, which travels through the fetch as userData;
 * OnDone gets it back, lets Finish fill in the request and queue it in ready_, then frees both.
 * Pump alone sets `done`, for refused requests too, so a caller sees no result before that.
 */
#include "platform/web/web_http.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/text.h"

namespace zel::web {
namespace {

class FetchClient;

// Keeps alive what the fetch points at: the header strings and, through the request reference, the
// body. OnDone deletes it once the fetch is over.
struct Transfer {
  FetchClient* client = nullptr;
  HttpRequestRef request;
  std::vector<std::string> headerText;  // owns what headerPtrs points at
  std::vector<const char*> headerPtrs;
  bool finished = false;
};

class FetchClient : public HttpClient {
 public:
  ~FetchClient() override {
    // The browser may still call back: detach the transfers so those calls only free them.
    for (Transfer* t : live_) t->client = nullptr;
  }

  void Start(const HttpRequestRef& r) override {
    if (const std::string refusal = RefusalOf(*r); !refusal.empty()) {
      Fail(r, refusal);
      return;
    }
    auto* t = new Transfer;
    t->client = this;
    t->request = r;
    for (const auto& [name, value] : r->headers) {
      t->headerText.push_back(name);
      t->headerText.push_back(value);
    }
    // Pointers are taken only after the last push_back, because a growing headerText moves its
    // strings and would leave earlier pointers dangling.
    for (const std::string& s : t->headerText) t->headerPtrs.push_back(s.c_str());
    // The fetch API expects name, value, name, value and then a null: two headers make five
    // pointers.
    t->headerPtrs.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, r->method.c_str(), sizeof(attr.requestMethod) - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.requestHeaders = t->headerPtrs.data();
    if (!r->body.empty()) {
      attr.requestData = r->body.data();
      attr.requestDataSize = r->body.size();
    }
    attr.timeoutMSecs = static_cast<unsigned long>(timeouts_.totalMs);
    attr.userData = t;
    attr.onsuccess = &FetchClient::OnDone;
    attr.onerror = &FetchClient::OnDone;
    live_.push_back(t);
    emscripten_fetch(&attr, r->url.c_str());
  }

  void Pump() override {
    // Answers arrive from the browser between frames; they are handed over here so a routine
    // sees them at a frame boundary, as with the desktop client.
    for (HttpRequestRef& r : ready_) r->done = true;
    ready_.clear();
  }

  // Answers waiting for Pump still count, since their requests are not yet `done`.
  size_t inFlight() const override { return live_.size() + ready_.size(); }
  void SetTimeouts(HttpTimeouts t) override { timeouts_ = t; }

 private:
  void Fail(const HttpRequestRef& r, const std::string& why) {
    r->networkError = true;
    r->error = why;
    ready_.push_back(r);
  }

  static void OnDone(emscripten_fetch_t* f) {
    auto* t = static_cast<Transfer*>(f->userData);
    // A null client means the FetchClient was destroyed first; the answer is dropped and only the
    // clean-up below runs. Finish must come before the close, as it reads the fetch's data.
    if (t->client) t->client->Finish(t, f);
    emscripten_fetch_close(f);
    delete t;
  }

  void Finish(Transfer* t, emscripten_fetch_t* f) {
    live_.erase(std::remove(live_.begin(), live_.end(), t), live_.end());
    HttpRequest& r = *t->request;
    if (f->status == 0) {
      r.networkError = true;
      r.error = "no answer from " + r.url;
    } else if (f->numBytes > kMaxHttpAnswerBytes) {
      r.networkError = true;
      r.error = "the answer was larger than " + std::to_string(kMaxHttpAnswerBytes) + " bytes";
    } else {
      r.status = f->status;
      r.text.assign(f->data ? f->data : "", static_cast<size_t>(f->numBytes));
      ReadHeaders(f, r);
      // An HTTP error keeps its status, body and headers and leaves networkError alone; a 404
      // gives an error starting "404 ".
      if (r.status >= 400) r.error = std::to_string(r.status) + " " + f->statusText;
    }
    ready_.push_back(t->request);
  }

  static void ReadHeaders(emscripten_fetch_t* f, HttpRequest& r) {
    const size_t n = emscripten_fetch_get_response_headers_length(f);
    if (n == 0) return;
    std::string raw(n + 1, '\0');
    emscripten_fetch_get_response_headers(f, raw.data(), raw.size());
    char** pairs = emscripten_fetch_unpack_response_headers(raw.c_str());
    for (char** p = pairs; p && p[0] && p[1]; p += 2) {
      std::string value = p[1];
      while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ')) value.pop_back();
      // Names are stored in lower case, so look up "content-type"; if a name comes twice, the
      // later value replaces the earlier.
      r.responseHeaders[Lower(p[0])] = value;
    }
    emscripten_fetch_free_unpacked_response_headers(pairs);
  }

  HttpTimeouts timeouts_;
  std::vector<Transfer*> live_;
  std::vector<HttpRequestRef> ready_;
};

}  // namespace

std::unique_ptr<HttpClient> MakeFetchHttpClient() { return std::make_unique<FetchClient>(); }

}  // namespace zel::web

namespace zel {
// In a page the browser's fetch is the only client there is.
std::unique_ptr<HttpClient> MakeDefaultHttpClient() { return web::MakeFetchHttpClient(); }
}  // namespace zel
