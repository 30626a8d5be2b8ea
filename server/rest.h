// The REST interface of the database, apart from any HTTP library: GET, PUT, POST (push), PATCH
// and DELETE of JSON at /<path>.json, the method override header, shallow reads, print=pretty and
// print=silent, ETags and if-match, the optional access token, JSON error bodies.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "server/store.h"

namespace zel::db {

struct RestRequest {
  std::string method;
  std::string path;  // decoded, without the query
  std::multimap<std::string, std::string> query;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

struct RestResponse {
  int status = 200;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

// Largest tree the database keeps; a write that would grow it beyond is refused.
constexpr size_t kMaxTreeBytes = 64 * 1024 * 1024;

class RestApi {
 public:
  // With a token, every request must carry ?auth=<token>.
  RestApi(Store& store, std::string token) : store_(store), token_(std::move(token)) {}
  RestResponse Handle(const RestRequest& request);

 private:
  RestResponse Read(const RestRequest& request, const Path& path);
  RestResponse Write(const RestRequest& request, const std::string& method, const Path& path);

  Store& store_;
  std::string token_;
  std::mutex mutex_;  // one request at a time: each write is a read-check-write of the tree
};

// {"error":"..."} with the given status.
RestResponse ErrorResponse(int status, const std::string& message);

}  // namespace zel::db
