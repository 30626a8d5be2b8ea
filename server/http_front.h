// The database's own small HTTP/1.1 front: it accepts connections, reads each request head and
// body on one polling thread with deadlines counted from accept, and hands only complete requests
// to a few workers. A client that trickles its head, or never finishes its body, costs one entry
// in the poll and is answered 408 at its deadline; it never holds a worker, so slow clients cannot
// starve the others. One request per connection, answered with Connection: close.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zel::db {

struct HttpExchange {
  std::string method;
  std::string path;  // percent-decoded, without the query
  std::multimap<std::string, std::string> query;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

struct HttpAnswer {
  int status = 200;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // Content-Type among them
};

struct HttpFrontLimits {
  size_t maxHeadBytes = 16 * 1024;
  size_t maxBodyBytes = 1024 * 1024;
  std::chrono::milliseconds headDeadline{5000};     // from accept to the end of the head
  std::chrono::milliseconds requestDeadline{15000};  // from accept to the end of the body
  std::chrono::milliseconds writeDeadline{5000};
  // After a refusal, what the client still sends (a body refused unread) is read and dropped for up
  // to this long, so it finishes sending and reads the answer instead of a reset connection.
  std::chrono::milliseconds drainDeadline{1000};
  size_t maxConnections = 512;  // open at once; more are answered 503 and closed
  int workers = 4;
};

class HttpFront {
 public:
  using Handler = std::function<HttpAnswer(const HttpExchange&)>;
  // Answers for requests that never reach the handler (bad head, too large, too slow).
  using ErrorBody = std::function<HttpAnswer(int status, const std::string& message)>;
  using Logger = std::function<void(const std::string& method, const std::string& path, int status)>;

  HttpFront(Handler handler, ErrorBody errors, HttpFrontLimits limits, Logger log);
  ~HttpFront();
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  // Binds host:port (0 picks a free port) and starts serving. False with the reason.
  bool Start(const std::string& host, int port, std::string* error);
  void Stop();
  int port() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// "%41b" -> "Ab"; '+' stays. False for a broken escape.
bool PercentDecode(const std::string& in, std::string& out, bool plusIsSpace);

}  // namespace zel::db
