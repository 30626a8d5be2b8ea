// The desktop HTTP client: libcurl's multi interface, driven by a worker thread of its own, so
// that no frame ever waits on a name lookup, a connect or the shutdown of a transfer. The frame
// thread only checks a request and hands it over (Start), and collects finished answers (Pump, at
// the HTTP step of the frame). libcurl is loaded and initialised by the worker at the first
// request, so a run that never goes online does no curl work at all. Only http and https
// addresses are accepted, and every transfer has a connect and a total timeout.
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/curl_library.h"
#include "engine/http.h"
#include "engine/text.h"

namespace zel {
namespace {

// What the frame thread hands to the worker, and what comes back.
struct Job {
  uint64_t id = 0;
  std::string method, url, body;
  std::vector<std::pair<std::string, std::string>> headers;
  HttpTimeouts timeouts;
};

struct Answer {
  uint64_t id = 0;
  bool networkError = false;
  long status = 0;
  std::string error, text;
  std::map<std::string, std::string> headers;
};

struct Transfer {
  explicit Transfer(const CurlLibrary& library) : curl(library) {}
  const CurlLibrary& curl;
  Job job;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string received;
  std::string reason;  // the status line's reason phrase
  std::map<std::string, std::string> responseHeaders;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (headers) curl.slist_free_all(headers);
    if (easy) curl.easy_cleanup(easy);
  }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->received.size() + n > kMaxHttpAnswerBytes) {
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

Answer Failed(uint64_t id, std::string error) {
  Answer a;
  a.id = id;
  a.networkError = true;
  a.error = std::move(error);
  return a;
}

// The mailbox between the two threads. The worker holds it too, so a worker still stuck in a
// lookup when the client ends can finish on its own.
struct Shared {
  std::mutex mutex;
  std::condition_variable wake, ended;
  std::vector<Job> jobs;
  std::vector<Answer> answers;
  CURLM* multi = nullptr;  // the worker's; only to wake it, under the mutex
  const CurlLibrary* curl = nullptr;  // set with multi
  bool stop = false, finished = false;

  void Post(Job job) {
    std::lock_guard<std::mutex> lock(mutex);
    jobs.push_back(std::move(job));
    Wake();
  }
  void Wake() {  // under the mutex
    if (multi) curl->multi_wakeup(multi);
    wake.notify_one();
  }
};

// The worker thread: all libcurl work happens here.
class Worker {
 public:
  explicit Worker(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

  void Run() {
    curl_ = OpenCurl(&unavailable_);
    CURLM* multi = curl_ ? curl_->multi_init() : nullptr;
    {
      std::lock_guard<std::mutex> lock(shared_->mutex);
      shared_->curl = curl_;
      shared_->multi = multi;
    }
    for (;;) {
      std::vector<Job> jobs;
      {
        std::unique_lock<std::mutex> lock(shared_->mutex);
        if (transfers_.empty())
          shared_->wake.wait(lock, [this] { return shared_->stop || !shared_->jobs.empty(); });
        if (shared_->stop) break;
        jobs.swap(shared_->jobs);
      }
      std::vector<Answer> answers;
      for (Job& j : jobs) Add(multi, std::move(j), answers);
      if (!transfers_.empty()) {
        int running = 0;
        curl_->multi_perform(multi, &running);
        Collect(multi, answers);
      }
      if (!answers.empty()) {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        for (Answer& a : answers) shared_->answers.push_back(std::move(a));
      }
      // Sleeps until a socket is ready, a timeout is due or a new request arrives.
      if (!transfers_.empty()) curl_->multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    {
      std::lock_guard<std::mutex> lock(shared_->mutex);
      shared_->multi = nullptr;
    }
    // Ending transfers may wait on a lookup; only this thread waits for it.
    for (auto& [easy, t] : transfers_) curl_->multi_remove_handle(multi, easy);
    transfers_.clear();
    if (multi) curl_->multi_cleanup(multi);
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->finished = true;
    shared_->ended.notify_all();
  }

 private:
  void Add(CURLM* multi, Job job, std::vector<Answer>& answers) {
    if (!curl_) {
      answers.push_back(Failed(job.id, "no HTTP client: " + unavailable_));
      return;
    }
    auto t = std::make_unique<Transfer>(*curl_);
    t->job = std::move(job);
    const Job& r = t->job;
    t->easy = multi ? curl_->easy_init() : nullptr;
    if (!t->easy) {
      answers.push_back(Failed(r.id, "the HTTP client could not start a transfer"));
      return;
    }
    bool hasContentType = false;
    for (const auto& [name, value] : r.headers) {
      if (Lower(name) == "content-type") hasContentType = true;
      t->headers = curl_->slist_append(t->headers, (name + ": " + value).c_str());
    }
    CURL* e = t->easy;
    curl_->easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, r.timeouts.connectMs);
    curl_->easy_setopt(e, CURLOPT_TIMEOUT_MS, r.timeouts.totalMs);
#if LIBCURL_VERSION_NUM >= 0x075700
    // A lookup still running when its transfer ends is left to finish alone, not waited for.
    curl_->easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
#endif
    curl_->easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_->easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_->easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_->easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_->easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxHttpAnswerBytes));
    curl_->easy_setopt(e, CURLOPT_USERAGENT, "Zellory");

    if (r.method == "GET") {
      curl_->easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (r.method == "HEAD") {
      curl_->easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else {
      curl_->easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
      if (!r.body.empty() || r.method == "PUT" || r.method == "POST" || r.method == "PATCH") {
        curl_->easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());  // read in place; the job lives on
        curl_->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        if (!hasContentType) t->headers = curl_->slist_append(t->headers, "Content-Type: application/json");
        // No "Expect: 100-continue" round trip for larger bodies.
        t->headers = curl_->slist_append(t->headers, "Expect:");
      }
    }
    if (t->headers) curl_->easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

    if (curl_->multi_add_handle(multi, e) != CURLM_OK) {
      answers.push_back(Failed(r.id, "the HTTP client could not queue the transfer"));
      return;
    }
    transfers_.emplace(e, std::move(t));
  }

  void Collect(CURLM* multi, std::vector<Answer>& answers) {
    int queued = 0;
    while (CURLMsg* msg = curl_->multi_info_read(multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      const CURLcode code = msg->data.result;
      auto it = transfers_.find(easy);
      if (it == transfers_.end()) continue;
      std::unique_ptr<Transfer> t = std::move(it->second);
      transfers_.erase(it);
      curl_->multi_remove_handle(multi, easy);
      answers.push_back(Complete(*t, code));
    }
  }

  static Answer Complete(Transfer& t, CURLcode code) {
    Answer a;
    a.id = t.job.id;
    t.curl.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &a.status);
    a.headers = std::move(t.responseHeaders);
    if (code == CURLE_OK) {
      if (a.status >= 400) a.error = "HTTP " + std::to_string(a.status) + (t.reason.empty() ? "" : " " + t.reason);
      a.text = std::move(t.received);
      return a;
    }
    a.networkError = true;
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      a.error = "the answer was larger than " + std::to_string(kMaxHttpAnswerBytes) + " bytes";
    } else if (t.errorBuffer[0]) {
      a.error = t.errorBuffer;
    } else {
      a.error = t.curl.easy_strerror(code);
    }
    return a;
  }

  std::shared_ptr<Shared> shared_;
  const CurlLibrary* curl_ = nullptr;
  std::string unavailable_;  // why libcurl could not be opened
  std::map<CURL*, std::unique_ptr<Transfer>> transfers_;
};

class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient() = default;

  ~CurlHttpClient() override {
    for (auto& [id, request] : waiting_)
      Finish(*request, true, 0, "the request was cancelled because the client shut down", {}, {});
    waiting_.clear();
    if (!worker_.joinable()) return;
    {
      std::lock_guard<std::mutex> lock(shared_->mutex);
      shared_->stop = true;
      shared_->Wake();
    }
    // A worker stuck in a lookup is not waited for beyond a moment: it ends by itself.
    std::unique_lock<std::mutex> lock(shared_->mutex);
    const bool finished = shared_->ended.wait_for(lock, std::chrono::milliseconds(250), [this] { return shared_->finished; });
    lock.unlock();
    if (finished)
      worker_.join();
    else
      worker_.detach();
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

    if (const std::string refusal = RefusalOf(r); !refusal.empty()) {
      Finish(r, true, 0, refusal, {}, {});
      return;
    }
    Job job;
    job.id = ++lastId_;
    job.method = r.method;
    job.url = r.url;
    job.body = r.body;
    job.headers = r.headers;
    job.timeouts = timeouts_;
    waiting_.emplace(job.id, request);
    shared_->Post(std::move(job));
    if (!held_) StartWorker();
  }

  void SetHeld(bool held) override {
    held_ = held;
    if (!held_ && !waiting_.empty()) StartWorker();
  }

  void Pump() override {
    if (waiting_.empty()) return;
    std::vector<Answer> answers;
    {
      std::lock_guard<std::mutex> lock(shared_->mutex);
      answers.swap(shared_->answers);
    }
    for (Answer& a : answers) {
      auto it = waiting_.find(a.id);
      if (it == waiting_.end()) continue;
      HttpRequestRef request = std::move(it->second);
      waiting_.erase(it);
      Finish(*request, a.networkError, a.status, std::move(a.error), std::move(a.text), std::move(a.headers));
    }
  }

  size_t inFlight() const override { return waiting_.size(); }
  void SetTimeouts(HttpTimeouts t) override { timeouts_ = t; }

 private:
  void StartWorker() {
    if (worker_.joinable()) return;
    std::shared_ptr<Shared> shared = shared_;
    worker_ = std::thread([shared] { Worker(shared).Run(); });
  }

  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  std::thread worker_;  // started at the first request (once let go, when held)
  bool held_ = false;
  HttpTimeouts timeouts_;
  uint64_t lastId_ = 0;
  std::map<uint64_t, HttpRequestRef> waiting_;  // handed over, answer not yet collected
};

}  // namespace

std::unique_ptr<HttpClient> MakeCurlHttpClient() { return std::make_unique<CurlHttpClient>(); }

}  // namespace zel

namespace zel {
std::unique_ptr<HttpClient> MakeDefaultHttpClient() { return MakeCurlHttpClient(); }
}  // namespace zel
