// The polling front of the database; see http_front.h. POSIX sockets, non-blocking, one poll
// thread for accepting and reading, a few workers for answering.
#include "server/http_front.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <list>
#include <mutex>
#include <thread>

#include "engine/text.h"

namespace zel::db {
namespace {

using Clock = std::chrono::steady_clock;
// Serves one HTTP request per connection and closes it after the answer. The poll thread owns a
// connection while its bytes arrive, parses the head and waits for the declared body; then the
// socket moves into a job, and a worker runs the handler, logs, sends and closes. Requests that
// break a rule or a deadline are answered on the poll thread and never reach the handler. The job
// queue is shared under the mutex, and the stop flag is atomic. Start must succeed before anything
// is served, and Stop joins the poll thread before the workers.
constexpr size_t kNone = std::string::npos;

const char* Reason(int status) {
  switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 412: return "Precondition Failed";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Unknown";
  }
}

bool IsToken(const std::string& s) {
  if (s.empty()) return false;
  // Read as unsigned char because isalnum is undefined for negative values, which bytes above 127
  // would be where char is signed.
  for (unsigned char c : s)
    if (!(std::isalnum(c) || std::strchr("!#$%&'*+-.^_`|~", c))) return false;
  return true;
}

// Clamped at 0 because poll takes a negative timeout as "wait for ever". The result is rounded
// down, so 0 can also mean that less than a millisecond is left.
int MillisLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

// Sends the whole string or returns false. The deadline is looked at only when the socket takes no
// more, so data that fits the socket's buffer goes out even if the deadline has passed.
bool SendAll(int fd, const std::string& data, Clock::time_point deadline) {
  size_t off = 0;
  while (off < data.size()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it SIGPIPE
    // would end the process by default.
    const ssize_t n = ::send(fd, data.data() + off, data.size() - off, MSG_NOSIGNAL);
    if (n > 0) {
      off += static_cast<size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      const int left = MillisLeft(deadline);
      if (left == 0) return false;
      pollfd p{fd, POLLOUT, 0};
      ::poll(&p, 1, left);
    } else {
      return false;
    }
  }
  return true;
}

// A HEAD answer keeps the Content-Length of the body it leaves out. A 204 carries neither length
// nor body.
std::string Serialize(const HttpAnswer& a, bool headOnly) {
  std::string out = "HTTP/1.1 " + std::to_string(a.status) + " " + Reason(a.status) + "\r\n";
  for (const auto& [name, value] : a.headers) out += name + ": " + value + "\r\n";
  if (a.status != 204) out += "Content-Length: " + std::to_string(a.body.size()) + "\r\n";
  out += "Connection: close\r\n\r\n";
  if (!headOnly && a.status != 204) out += a.body;
  return out;
}

}  // namespace

// Returns false on a '%' without two hex digits after it, and out then holds only the part decoded
// so far. With plusIsSpace, "a+b%21" becomes "a b!"; without it the plus stays.
bool PercentDecode(const std::string& in, std::string& out, bool plusIsSpace) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    const char c = in[i];
    if (c == '%') {
      // For "%41" at i = 0 the last digit is at index 2 of 3 and passes; "%4" stops here before
      // anything past the end is read.
      if (i + 2 >= in.size() || !std::isxdigit(static_cast<unsigned char>(in[i + 1])) ||
          !std::isxdigit(static_cast<unsigned char>(in[i + 2])))
        return false;
      out += static_cast<char>(std::stoi(in.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += plusIsSpace && c == '+' ? ' ' : c;
    }
  }
  return true;
}

struct HttpFront::Impl {
  struct Connection {
    // The connection owns this socket until it is closed or handed to a job. -1 marks the entry as
    // finished, and PollLoop then removes it from the list.
    int fd = -1;
    Clock::time_point accepted;
    // Everything received so far, head and body together; headEnd is an offset into it, so nothing
    // may be cut from its front.
    std::string in;
    size_t headEnd = kNone;  // where the body starts, once the head is complete
    size_t bodyLength = 0;
    bool continueSent = false;
    HttpExchange request;
    // Refused and answered: what the client still sends is read and dropped until it stops, the
    // deadline or the cap. Closing with unread input resets the connection, and a client still
    // sending its body would see "broken pipe" instead of the answer.
    bool draining = false;
    Clock::time_point drainUntil;
    size_t drained = 0;
  };
  static constexpr size_t kMaxDrainBytes = 16 * 1024 * 1024;

  // A complete request handed to a worker.
  struct Job {
    int fd = -1;
    HttpExchange request;
  };

  // Workers call the handler without a lock, so with several workers it must allow calls at the
  // same time. The error body and the log are used by the poll thread as well as the workers. Only
  // the log is tested before use and may be left empty.
  Handler handler;
  ErrorBody errors;
  HttpFrontLimits limits;
  Logger log;
  int listenFd = -1;
  // A pipe that Stop writes to and PollLoop polls, so that stopping need not wait for the poll
  // timeout.
  int wake[2] = {-1, -1};
  int port = 0;
  std::atomic<bool> stopping{false};
  std::thread io;
  std::vector<std::thread> workers;
  std::mutex mutex;
  std::condition_variable ready;
  std::deque<Job> jobs;
  // A list, because PollLoop keeps pointers to the entries while it erases others.
  std::list<Connection> connections;  // only the poll thread touches these

  void Hand(Job job) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      jobs.push_back(std::move(job));
    }
    ready.notify_one();
  }

  // Answers on the poll thread, so a refused client holds no worker: the answer is small and the
  // socket's buffer takes it whole. Then the connection drains, unless asked to close at once.
  void Refuse(Connection& c, int status, const std::string& message, bool drain = true) {
    const HttpAnswer a = errors(status, message);
    if (log) log(c.request.method, c.request.path, status);
    // The method is still empty when the head was never parsed, so such a refusal carries its
    // body.
    const std::string out = Serialize(a, c.request.method == "HEAD");
    const bool sent = ::send(c.fd, out.data(), out.size(), MSG_NOSIGNAL | MSG_DONTWAIT) ==
                      static_cast<ssize_t>(out.size());
    ::shutdown(c.fd, SHUT_WR);
    // A partly sent answer cannot be finished here without holding up the other connections, so
    // the socket is closed at once.
    if (!sent || !drain) {
      ::close(c.fd);
      c.fd = -1;
      return;
    }
    c.draining = true;
    c.drainUntil = Clock::now() + limits.drainDeadline;
    // Swapping with an empty string gives the buffer's memory back during the drain; clear() would
    // usually keep it.
    std::string().swap(c.in);
  }

  // Reads the head once it is complete. 0, or the status to refuse the request with.
  int ParseHead(Connection& c, std::string* why) {
    const std::string head = c.in.substr(0, c.headEnd);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < head.size()) {
      size_t nl = head.find('\n', start);
      if (nl == kNone) nl = head.size();
      std::string line = head.substr(start, nl - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // Empty lines are skipped, which drops the blank line that ends the head and also allows one
      // before the request line.
      if (!line.empty()) lines.push_back(std::move(line));
      start = nl + 1;
    }
    // The comma operator sets the message first and then returns 400; the same form is used for
    // the other refusals.
    if (lines.empty()) return *why = "empty request", 400;
    const std::string& first = lines[0];
    const size_t a = first.find(' '), b = a == kNone ? kNone : first.find(' ', a + 1);
    // Exactly two spaces are accepted: "GET /a HTTP/1.1" passes, while "GET /a" and "GET /a b
    // HTTP/1.1" are refused.
    if (a == kNone || b == kNone || first.find(' ', b + 1) != kNone) return *why = "malformed request line", 400;
    HttpExchange& r = c.request;
    r.method = first.substr(0, a);
    const std::string target = first.substr(a + 1, b - a - 1);
    const std::string version = first.substr(b + 1);
    if (!IsToken(r.method) || (version != "HTTP/1.1" && version != "HTTP/1.0") || target.empty() || target[0] != '/')
      return *why = "malformed request line", 400;
    const size_t q = target.find('?');
    // Without a '?' q is npos, and substr then takes the whole target. A plus in the path stays a
    // plus.
    if (!PercentDecode(target.substr(0, q), r.path, false)) return *why = "malformed escape in the address", 400;
    if (q != kNone) {
      const std::string query = target.substr(q + 1);
      size_t s = 0;
      while (s <= query.size()) {
        size_t amp = query.find('&', s);
        if (amp == kNone) amp = query.size();
        const std::string pair = query.substr(s, amp - s);
        if (!pair.empty()) {
          const size_t eq = pair.find('=');
          std::string k, v;
          // Decoding comes after the split at '&' and '=', so escaped separators stay data:
          // "a%26b=1" gives the key "a&b" with the value "1". A pair without '=' gets an empty
          // value, and "a=b=c" gives "b=c".
          if (!PercentDecode(pair.substr(0, eq), k, true) ||
              !PercentDecode(eq == kNone ? "" : pair.substr(eq + 1), v, true))
            return *why = "malformed escape in the query", 400;
          r.query.emplace(std::move(k), std::move(v));
        }
        s = amp + 1;
      }
    }
    for (size_t i = 1; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      const size_t colon = line.find(':');
      // A line that starts with a blank would continue the header above it, and that form is
      // refused. The token test also refuses a blank between the name and the colon.
      if (line[0] == ' ' || line[0] == '\t' || colon == kNone || !IsToken(line.substr(0, colon)))
        return *why = "malformed header line", 400;
      // Names are stored in lower case, so lookups such as "content-length" match however the
      // client wrote them.
      const std::string name = Lower(line.substr(0, colon));
      const std::string value(Trim(std::string_view(line).substr(colon + 1)));
      auto [it, fresh] = r.headers.emplace(name, value);
      if (!fresh) {
        if (name == "content-length" && it->second != value) return *why = "conflicting Content-Length", 400;
        // Repeated headers are joined in order of arrival: "a" and then "b" become "a, b". A
        // repeated Content-Length must be identical and is kept once, since a joined value would
        // fail the digit test below.
        if (name != "content-length") it->second += ", " + value;
      }
    }
    // The body's end is found by Content-Length alone, so any transfer encoding is refused, even
    // beside a length.
    if (r.headers.count("transfer-encoding")) return *why = "send the body with a Content-Length", 411;
    if (auto it = r.headers.find("content-length"); it != r.headers.end()) {
      const std::string& v = it->second;
      // Digits only and at most 12 of them, so stoull can neither throw nor overflow. The signs
      // and blanks it would accept are refused here.
      if (v.empty() || v.size() > 12 || v.find_first_not_of("0123456789") != kNone)
        return *why = "malformed Content-Length", 400;
      c.bodyLength = std::stoull(v);
      // Judged by the declared size, before the body is collected. Without the header bodyLength
      // stays 0 and the request is complete with its head.
      if (c.bodyLength > limits.maxBodyBytes)
        return *why = "The request body is larger than " + std::to_string(limits.maxBodyBytes) + " bytes", 413;
    }
    return 0;
  }

  // Takes in what the socket holds; false when the connection has ended or been handed on.
  bool Read(Connection& c) {
    char buf[8192];
    for (;;) {
      const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
      if (n > 0 && c.draining) {
        c.drained += static_cast<size_t>(n);
        if (c.drained < kMaxDrainBytes) continue;
        ::close(c.fd);
        c.fd = -1;
        return false;
      }
      if (n > 0) {
        const size_t before = c.in.size();
        c.in.append(buf, static_cast<size_t>(n));
        if (c.headEnd == kNone) {
          // The blank line may be split between two reads, so the search starts three bytes back.
          // With 100 bytes held that end in "\r\n\r", a new "\n" is found from offset 97 and
          // headEnd becomes 101.
          const size_t from = before >= 3 ? before - 3 : 0;
          const size_t end = c.in.find("\r\n\r\n", from);
          if (end == kNone) {
            if (c.in.size() > limits.maxHeadBytes) return Refuse(c, 431, "The request head is too large"), false;
            continue;
          }
          c.headEnd = end + 4;
          // Checked again because one read can bring up to 8192 bytes: with a limit of 16000 and
          // 15000 bytes held, a head that ends at 20000 would get past the test above.
          if (c.headEnd > limits.maxHeadBytes) return Refuse(c, 431, "The request head is too large"), false;
          std::string why;
          if (const int status = ParseHead(c, &why)) return Refuse(c, status, why), false;
          const auto expect = c.request.headers.find("expect");
          if (expect != c.request.headers.end() && Lower(expect->second) == "100-continue" &&
              c.in.size() < c.headEnd + c.bodyLength && !c.continueSent) {
            c.continueSent = true;
            // This runs on the poll thread, so the short deadline bounds how long a client that
            // does not read can hold up the others.
            SendAll(c.fd, "HTTP/1.1 100 Continue\r\n\r\n", Clock::now() + std::chrono::milliseconds(200));
          }
        }
        // The request leaves as soon as its last byte is here, so a client that then shuts its
        // sending side still gets an answer. Bytes after the body are dropped.
        if (c.headEnd != kNone && c.in.size() >= c.headEnd + c.bodyLength) {
          Job j;
          j.fd = c.fd;
          j.request = std::move(c.request);
          j.request.body = c.in.substr(c.headEnd, c.bodyLength);
          // The job owns the socket now; a descriptor left here would be closed a second time when
          // the entry ends.
          c.fd = -1;
          Hand(std::move(j));
          return false;
        }
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        return true;  // nothing more for now
      } else {
        ::close(c.fd);  // the client went away
        c.fd = -1;
        return false;
      }
    }
  }

  Clock::time_point DeadlineOf(const Connection& c) const {
    if (c.draining) return c.drainUntil;
    // Both limits count from the accept, so sending slowly gains no time. With limits of 5 and 30
    // seconds, a head that is complete after 4 leaves 26 for the body.
    return c.accepted + (c.headEnd == kNone ? limits.headDeadline : limits.requestDeadline);
  }

  void Accept() {
    for (;;) {
      const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      // The listener does not block, so the loop takes the waiting clients until accept4 fails,
      // which normally means none are left.
      if (fd < 0) return;
      Connection c;
      c.fd = fd;
      c.accepted = Clock::now();
      if (connections.size() >= limits.maxConnections) {
        // This connection never enters the list, so nothing could drain or close it later; Refuse
        // has to close it here.
        Refuse(c, 503, "Too many connections; try again", false);
        continue;
      }
      connections.push_back(std::move(c));
    }
  }

  void PollLoop() {
    std::vector<pollfd> fds;
    std::vector<Connection*> order;
    while (!stopping) {
      fds.clear();
      order.clear();
      fds.push_back({wake[0], POLLIN, 0});
      fds.push_back({listenFd, POLLIN, 0});
      const auto now = Clock::now();
      int timeout = 1000;
      for (auto it = connections.begin(); it != connections.end();) {
        Connection& c = *it;
        if (now >= DeadlineOf(c)) {
          if (c.draining) {
            ::close(c.fd);
            c.fd = -1;
          } else {
            // A refused connection usually stays open to drain. It then falls through to be polled
            // again, now under its drain deadline.
            Refuse(c, 408, c.headEnd == kNone ? "The request head did not arrive in time"
                                              : "The request body did not arrive in time");
          }
          if (c.fd < 0) {
            it = connections.erase(it);
            continue;
          }
        }
        // MillisLeft rounds down, so 0.4 ms left would give a timeout of 0 and a busy loop; adding
        // one wakes just after the deadline instead.
        timeout = std::min(timeout, MillisLeft(DeadlineOf(c)) + 1);
        fds.push_back({c.fd, POLLIN, 0});
        order.push_back(&c);
        ++it;
      }
      if (::poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) break;
      if (fds[0].revents) {
        char drain[64];
        while (::read(wake[0], drain, sizeof drain) > 0) {
        }
      }
      for (size_t i = 0; i < order.size(); ++i)
        if (fds[i + 2].revents) Read(*order[i]);
      // Before Accept, so that finished and handed-on connections no longer count against
      // maxConnections.
      connections.remove_if([](const Connection& c) { return c.fd < 0; });
      if (fds[1].revents) Accept();
    }
  }

  void Work() {
    for (;;) {
      Job j;
      {
        std::unique_lock<std::mutex> lock(mutex);
        ready.wait(lock, [&] { return stopping || !jobs.empty(); });
        // Reached with an empty queue only when stopping. Jobs still queued are answered first, so
        // none is lost at shutdown.
        if (jobs.empty()) return;
        j = std::move(jobs.front());
        jobs.pop_front();
      }
      HttpAnswer a;
      // An exception that left the thread's function would end the whole process, so it becomes a
      // 500 for this one request.
      try {
        a = handler(j.request);
      } catch (...) {
        a = errors(500, "Internal error");
      }
      // Logged before the answer goes out, so whoever has the answer finds its line already there.
      if (log) log(j.request.method, j.request.path, a.status);
      SendAll(j.fd, Serialize(a, j.request.method == "HEAD"), Clock::now() + limits.writeDeadline);
      ::shutdown(j.fd, SHUT_WR);
      ::close(j.fd);
    }
  }
};

HttpFront::HttpFront(Handler handler, ErrorBody errors, HttpFrontLimits limits, Logger log)
    : impl_(std::make_unique<Impl>()) {
  impl_->handler = std::move(handler);
  impl_->errors = std::move(errors);
  impl_->limits = limits;
  impl_->log = std::move(log);
}

HttpFront::~HttpFront() { Stop(); }

int HttpFront::port() const { return impl_->port; }

// Expects a front that is not running, and may be called again after Stop. On failure it returns
// false with no thread started and the listener closed; error may be null.
bool HttpFront::Start(const std::string& host, int port, std::string* error) {
  Impl& m = *impl_;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  // An empty host passes null, which together with AI_PASSIVE means every local address.
  if (::getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &found) != 0 || !found) {
    if (error) *error = "cannot resolve " + host;
    return false;
  }
  // Tries the resolved addresses in turn and keeps the first that can be bound, so there is a
  // single listener.
  for (addrinfo* ai = found; ai && m.listenFd < 0; ai = ai->ai_next) {
    const int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
    if (fd < 0) continue;
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(fd, ai->ai_addr, ai->ai_addrlen) == 0 && ::listen(fd, 128) == 0) {
      m.listenFd = fd;
    } else {
      ::close(fd);
    }
  }
  ::freeaddrinfo(found);
  if (m.listenFd < 0) {
    if (error) *error = "cannot listen on " + host + ":" + service + " (is another server using that port?)";
    return false;
  }
  sockaddr_storage bound{};
  socklen_t len = sizeof bound;
  ::getsockname(m.listenFd, reinterpret_cast<sockaddr*>(&bound), &len);
  // Read back from the socket because port 0 lets the system choose one. The number is stored in
  // network byte order, hence ntohs.
  m.port = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                             : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
  if (::pipe2(m.wake, O_NONBLOCK | O_CLOEXEC) != 0) {
    if (error) *error = std::string("cannot start: ") + std::strerror(errno);
    ::close(m.listenFd);
    m.listenFd = -1;
    return false;
  }
  // Reset before the threads start, since after an earlier Stop it is still true and they would
  // end at once.
  m.stopping = false;
  // The threads hold a reference to the Impl, so they must be joined before it is destroyed; the
  // destructor does that through Stop.
  m.io = std::thread([&m] { m.PollLoop(); });
  for (int i = 0; i < std::max(1, m.limits.workers); ++i) m.workers.emplace_back([&m] { m.Work(); });
  return true;
}

// Waits for queued requests to be answered, so it can take as long as their handlers and sends. It
// must not be called from a handler, which would make a worker join itself.
void HttpFront::Stop() {
  Impl& m = *impl_;
  // Makes a second call harmless, such as the destructor's after an explicit Stop.
  if (m.listenFd < 0) return;
  m.stopping = true;
  if (m.wake[1] >= 0) (void)!::write(m.wake[1], "x", 1);
  // Joined before the workers: after this no job can be added, and the connection list may be
  // touched from this thread.
  if (m.io.joinable()) m.io.join();
  m.ready.notify_all();
  for (auto& w : m.workers) w.join();
  m.workers.clear();
  // Requests that had not fully arrived are closed without an answer.
  for (Impl::Connection& c : m.connections)
    if (c.fd >= 0) ::close(c.fd);
  m.connections.clear();
  for (Impl::Job& j : m.jobs) ::close(j.fd);
  m.jobs.clear();
  ::close(m.listenFd);
  m.listenFd = -1;
  for (int& fd : m.wake) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

}  // namespace zel::db
