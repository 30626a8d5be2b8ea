// The libcurl client against a real server on 127.0.0.1: answers, error statuses, headers,
// refused connections, timeouts, refused addresses, and a request awaited by a routine while
// the real engine runs its frames.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/http.h"
#include "platform/headless/headless_platform.h"

namespace {

using namespace std::chrono_literals;

// Pumps until the request is done. Bounded, so a broken client fails the test instead of hanging.
bool PumpUntilDone(zel::HttpClient& client, const zel::HttpRequest& r) {
  // With a sleep of at least 2 ms a round, a request gets about 8 seconds before this gives up.
  // That is less than the 10 s for which /slow holds its answer, so a slow request that ends in
  // time was ended by the client. A request already done is not pumped at all.
  for (int i = 0; i < 4000 && !r.done; ++i) {
    client.Pump();
    if (!r.done) std::this_thread::sleep_for(2ms);
  }
  return r.done;
}

// A port nothing listens on: bound once to learn a free number, then closed.
int ClosedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port, which getsockname then reads back in network byte
  // order.
  addr.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

class TestServer {
 public:
  // Handlers run on the server's own threads, which is why hellos is atomic and release_ is
  // guarded by mutex_. The routes are all registered before the listening thread starts.
  TestServer() {
    server_.Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
      // Counted before the answer goes out, so a test that holds the response already sees the new
      // count.
      ++hellos;
      res.set_header("X-Test-Header", "yes");
      res.set_content("hello", "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("{\"error\":\"not here\"}", "application/json");
    });
    server_.Put("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_header("X-Seen-Content-Type", req.get_header_value("Content-Type"));
      res.set_header("X-Seen-Custom", req.get_header_value("X-Custom"));
      res.status = 201;
      res.set_content(req.body, "application/json");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock<std::mutex> lock(mutex_);
      // The wait tests release_ rather than relying on the notification, so a request that arrives
      // after the release returns at once. The 10 s bound keeps a handler from holding its thread
      // for good.
      released_.wait_for(lock, 10s, [this] { return release_; });
      res.set_content("late", "text/plain");
    });
    // The 2 MiB echo has to pass and these 9 MiB have to be refused, so the tests need the
    // client's limit on an answer to lie between the two.
    server_.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(9 * 1024 * 1024, 'x'), "text/plain");
    });
    // Binding here rather than in the thread means port_ is known, and Url usable, before the
    // thread starts.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Bounded wait for the accept loop, so stop() in the destructor cannot miss it.
    for (int i = 0; i < 2000 && !server_.is_running(); ++i) std::this_thread::sleep_for(1ms);
  }
  // The order matters: a handler still waiting in /slow is released first, since the listening
  // thread cannot finish while a handler runs. Then stop() ends the accept loop, and the join
  // keeps the members alive until the thread has left them.
  ~TestServer() {
    {
      // The flag changes under the mutex, so a handler that has just found it false cannot fall
      // asleep after the notification and miss it.
      std::lock_guard<std::mutex> lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::atomic<int> hellos{0};  // requests /hello has answered

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
};

class CurlClient : public ::testing::Test {
 protected:
  // Declared before the client, so destroyed after it: the client drops its requests while the
  // server is still there.
  TestServer server;
  std::unique_ptr<zel::HttpClient> client = zel::MakeCurlHttpClient();

  // Runs one request to its end and returns it for inspection. A request that never finishes is
  // reported with its address but still returned, so the caller's own checks run too.
  zel::HttpRequestRef Send(std::string method, std::string url, std::string body = "",
                           std::vector<std::pair<std::string, std::string>> headers = {}) {
    auto r = std::make_shared<zel::HttpRequest>();
    r->method = std::move(method);
    r->url = std::move(url);
    r->body = std::move(body);
    r->headers = std::move(headers);
    client->Start(r);
    EXPECT_TRUE(PumpUntilDone(*client, *r)) << r->url;
    return r;
  }
};

TEST_F(CurlClient, GetGivesStatusBodyAndLowerCaseHeaders) {
  auto r = Send("GET", server.Url("/hello"));
  EXPECT_TRUE(r->ok());
  EXPECT_FALSE(r->networkError);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->text, "hello");
  EXPECT_EQ(r->error, "");
  // The server set "X-Test-Header"; the client files it under the lower-case name. A missing name
  // would read as an empty string here and fail the comparison.
  EXPECT_EQ(r->responseHeaders["x-test-header"], "yes");
  EXPECT_EQ(r->responseHeaders["content-type"], "text/plain");
  EXPECT_EQ(client->inFlight(), 0u);
}

TEST_F(CurlClient, PutSendsTheBodyAsJsonUnlessToldOtherwise) {
  auto r = Send("PUT", server.Url("/echo"), R"({"Highscore":900})");
  EXPECT_TRUE(r->ok());
  EXPECT_EQ(r->status, 201);
  EXPECT_EQ(r->text, R"({"Highscore":900})");
  // /echo returns the request's headers under X-Seen names, so this shows what was really sent:
  // JSON, although the request named no content type.
  EXPECT_EQ(r->responseHeaders["x-seen-content-type"], "application/json");

  auto plain = Send("PUT", server.Url("/echo"), "just text", {{"Content-Type", "text/plain"}, {"X-Custom", "1"}});
  EXPECT_EQ(plain->text, "just text");
  EXPECT_EQ(plain->responseHeaders["x-seen-content-type"], "text/plain");
  EXPECT_EQ(plain->responseHeaders["x-seen-custom"], "1");

  auto big = Send("PUT", server.Url("/echo"), std::string(2 * 1024 * 1024, 'b'));
  EXPECT_TRUE(big->ok());
  EXPECT_EQ(big->text.size(), 2u * 1024 * 1024);

  auto empty = Send("PUT", server.Url("/echo"), "");
  EXPECT_TRUE(empty->ok());
  EXPECT_EQ(empty->text, "");
}

TEST_F(CurlClient, ErrorStatusKeepsTheAnswer) {
  auto r = Send("GET", server.Url("/missing"));
  EXPECT_TRUE(r->done);
  // Any answer from the server, even a 404, is not a network error: networkError and httpError are
  // separate outcomes, and ok() is false for both.
  EXPECT_FALSE(r->networkError);
  EXPECT_FALSE(r->ok());
  EXPECT_TRUE(r->httpError());
  EXPECT_EQ(r->status, 404);
  EXPECT_EQ(r->text, "{\"error\":\"not here\"}");
  EXPECT_EQ(r->error, "HTTP 404 Not Found");
}

TEST_F(CurlClient, NoAnswerIsANetworkErrorWithAReason) {
  auto refused = Send("GET", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x");
  EXPECT_TRUE(refused->networkError);
  EXPECT_FALSE(refused->ok());
  EXPECT_FALSE(refused->httpError());
  EXPECT_FALSE(refused->error.empty());

  // Connecting to /slow succeeds at once and the answer is then held back, so the second limit,
  // 300 ms, ends the request and not the first.
  client->SetTimeouts({1000, 300});
  auto slow = Send("GET", server.Url("/slow"));
  EXPECT_TRUE(slow->networkError);
  EXPECT_NE(slow->error.find("timed out"), std::string::npos) << slow->error;

  // Back to the defaults, so that the large answer is ended by its size and not by the 300 ms
  // limit.
  client->SetTimeouts({});
  auto huge = Send("GET", server.Url("/huge"));
  EXPECT_TRUE(huge->networkError);
  // The part received before the limit was reached is not handed to the caller.
  EXPECT_TRUE(huge->text.empty());
  EXPECT_NE(huge->error.find("larger than"), std::string::npos) << huge->error;
}

TEST_F(CurlClient, OnlyWebAddressesAndWellFormedRequestsAreSent) {
  struct Case {
    std::string method, url;
    std::vector<std::pair<std::string, std::string>> headers;
  };
  // The first five have another scheme or none. In the next three a line break would end its line
  // early and let the rest pass as a header of its own, and the last has a space in a header name.
  const std::vector<Case> refused = {
      {"GET", "file:///etc/passwd", {}},
      {"GET", "ftp://127.0.0.1/x", {}},
      {"GET", "gopher://127.0.0.1/", {}},
      {"GET", "127.0.0.1/hello", {}},
      {"GET", "", {}},
      {"GET", server.Url("/hello\r\nX-Injected: 1"), {}},
      {"GET\r\nX", server.Url("/hello"), {}},
      {"GET", server.Url("/hello"), {{"X-A", "1\r\nX-Injected: 1"}}},
      {"GET", server.Url("/hello"), {{"Bad Name", "1"}}},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.url);
    auto r = std::make_shared<zel::HttpRequest>();
    r->method = c.method;
    r->url = c.url;
    r->headers = c.headers;
    // No Pump follows, so the checks below hold only if Start itself completes the refused request
    // and never counts it as in flight.
    client->Start(r);
    EXPECT_TRUE(r->done) << "refused at once";
    EXPECT_TRUE(r->networkError);
    EXPECT_FALSE(r->error.empty());
    EXPECT_EQ(client->inFlight(), 0u);
  }
  EXPECT_TRUE(Send("GET", "HTTP://127.0.0.1:" + server.Url("/hello").substr(17))->ok()) << "schemes ignore case";
}

TEST_F(CurlClient, ManyRequestsAtOnceAllComplete) {
  std::vector<zel::HttpRequestRef> all;
  for (int i = 0; i < 12; ++i) {
    auto r = std::make_shared<zel::HttpRequest>();
    r->method = "PUT";
    r->url = server.Url("/echo");
    // Each body is different, so an answer delivered to the wrong request would show.
    r->body = std::to_string(i);
    client->Start(r);
    all.push_back(r);
  }
  EXPECT_EQ(client->inFlight(), 12u);
  // Pumping for one request moves the others along as well, so later ones may be done before their
  // turn.
  for (auto& r : all) ASSERT_TRUE(PumpUntilDone(*client, *r));
  for (int i = 0; i < 12; ++i) EXPECT_EQ(all[i]->text, std::to_string(i));
}

TEST_F(CurlClient, ShuttingDownCompletesWhatIsInFlight) {
  auto r = std::make_shared<zel::HttpRequest>();
  r->url = server.Url("/slow");
  client->Start(r);
  // One Pump gets the request going, but /slow holds its answer, so only the end of the client can
  // complete it.
  client->Pump();
  client.reset();
  EXPECT_TRUE(r->done);
  EXPECT_TRUE(r->networkError);
}

// The game's way: a routine awaits the request while the engine runs frames.
class Fetcher : public zel::Behaviour {
  ZEL_COMPONENT(Fetcher)
 public:
  std::string url;
  std::vector<std::string> seen;
  // The local references live in the coroutine's frame, so each request outlasts the frames it is
  // awaited for. Each await adds one entry to seen, and the fourth entry tells the test that the
  // routine is over.
  zel::Routine Fetch() {
    auto get = zel::Http::Get(url + "/hello");
    co_await *get;
    seen.push_back(std::to_string(get->status) + " " + get->text);
    auto put = zel::Http::Put(url + "/echo", R"({"a":1})");
    co_await *put;
    seen.push_back(std::to_string(put->status) + " " + put->text);
    auto missing = zel::Http::Get(url + "/missing");
    co_await *missing;
    seen.push_back(missing->error);
    // The temporary reference lives until the end of the full expression, which includes the
    // suspension.
    co_await *zel::Http::Get(url + "/hello");  // awaiting a request nobody else holds
    seen.push_back("done");
  }
};

TEST(HttpInEngine, RoutineAwaitsRequestsWhileFramesRun) {
  TestServer server;
  zel::HeadlessPlatform platform;
  zel::Engine engine(platform, zel::EngineOptions{});
  Fetcher* f = nullptr;
  // The builder fills in f through the reference, and LoadScene has to run it before f is used
  // below.
  engine.RegisterScene(0, [&](zel::Scene& s) {
    f = s.CreateObject("fetcher")->AddComponent<Fetcher>();
    f->url = server.Url("");
  });
  engine.LoadScene(0);
  f->StartCoroutine(f->Fetch());
  EXPECT_TRUE(f->seen.empty()) << "nothing completes before a frame pumps the client";
  for (int i = 0; i < 4000 && f->seen.size() < 4; ++i) {
    engine.Frame();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(f->seen, (std::vector<std::string>{"200 hello", "201 {\"a\":1}", "HTTP 404 Not Found", "done"}));
  EXPECT_EQ(engine.http().inFlight(), 0u);
}

// A held client takes requests and sends none of them (libcurl is not even loaded for them)
// until it is let go; one that ends while held cancels them.
TEST_F(CurlClient, AHeldClientSendsNothingUntilLetGo) {
  client->SetHeld(true);
  auto r = std::make_shared<zel::HttpRequest>();
  r->url = server.Url("/hello");
  client->Start(r);
  // Fifty rounds of 2 ms give a request sent by mistake at least 100 ms to reach the server.
  for (int i = 0; i < 50; ++i) {
    client->Pump();
    std::this_thread::sleep_for(2ms);
  }
  EXPECT_FALSE(r->done);
  EXPECT_EQ(server.hellos, 0);
  // A held request counts as in flight although nothing has been sent.
  EXPECT_EQ(client->inFlight(), 1u);
  client->SetHeld(false);
  ASSERT_TRUE(PumpUntilDone(*client, *r));
  EXPECT_TRUE(r->ok());
  EXPECT_EQ(server.hellos, 1);

  auto held = zel::MakeCurlHttpClient();
  held->SetHeld(true);
  auto cancelled = std::make_shared<zel::HttpRequest>();
  cancelled->url = server.Url("/hello");
  held->Start(cancelled);
  held.reset();
  EXPECT_TRUE(cancelled->done && cancelled->networkError);
  EXPECT_EQ(server.hellos, 1);
}

// The window's engine sends what the first frame asked for at the second frame, after the first
// picture is on screen.
TEST(HttpInEngine, RequestsOfTheFirstFrameLeaveAtTheSecondWhenAskedTo) {
  TestServer server;
  zel::HeadlessPlatform platform;
  zel::EngineOptions options;
  options.httpAfterFirstFrame = true;
  zel::Engine engine(platform, std::move(options));
  engine.RegisterScene(0, [](zel::Scene& s) { s.CreateObject("empty"); });
  engine.LoadScene(0);
  // Asked for before any frame has run, so it belongs to the first frame.
  auto r = zel::Http::Get(server.Url("/hello"));
  engine.Frame();
  // Time for a request that left too early to be counted, without which the zero below would prove
  // little.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(server.hellos, 0);
  EXPECT_FALSE(r->done);
  engine.Frame();
  // The second frame lets it go: the server sees it with no further frame run.
  for (int i = 0; i < 5000 && server.hellos == 0; ++i) std::this_thread::sleep_for(1ms);
  EXPECT_EQ(server.hellos, 1);
  for (int i = 0; i < 4000 && !r->done; ++i) {
    engine.Frame();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_TRUE(r->ok());
  EXPECT_EQ(server.hellos, 1);
}

TEST(HttpInEngine, WithoutAnEngineARequestFailsAtOnce) {
  // The case needs no current engine, so engines of earlier tests must have withdrawn themselves
  // when they ended.
  ASSERT_EQ(zel::Engine::Current(), nullptr);
  auto r = zel::Http::Get("http://127.0.0.1:1/");
  EXPECT_TRUE(r->done);
  EXPECT_TRUE(r->networkError);
  EXPECT_FALSE(r->error.empty());
  auto p = zel::Http::Put("http://127.0.0.1:1/", "{}");
  EXPECT_TRUE(p->done && p->networkError);
}

}  // namespace
