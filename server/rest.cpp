// Request handling for the database: the access token first, then the address, then the
// method. Writes are checked against if-match inside the same transaction that stores them.
#include "server/rest.h"

#include <algorithm>

namespace zel::db {
namespace {

const char* const kJson = "application/json; charset=utf-8";

std::string Dump(const Json& v) { return v.dump(-1, ' ', false, Json::error_handler_t::replace); }

RestResponse JsonResponse(int status, const Json& value) {
  RestResponse r;
  r.status = status;
  r.body = Dump(value);
  r.headers.emplace_back("Content-Type", kJson);
  return r;
}

// Compares without stopping at the first difference, so timing tells nothing about the token.
bool SameSecret(const std::string& given, const std::string& expected) {
  size_t diff = given.size() ^ expected.size();
  for (size_t i = 0; i < given.size(); ++i)
    diff |= static_cast<unsigned char>(given[i]) ^ static_cast<unsigned char>(expected[i % expected.size()]);
  return diff == 0;
}

std::string Header(const RestRequest& r, const std::string& name) {
  auto it = r.headers.find(name);
  return it == r.headers.end() ? std::string() : it->second;
}

std::string Query(const RestRequest& r, const std::string& name) {
  auto it = r.query.find(name);
  return it == r.query.end() ? std::string() : it->second;
}

// ETags are sent bare; a client that quotes them (as HTTP usually does) is understood too.
std::string Unquote(std::string tag) {
  if (tag.size() >= 2 && tag.front() == '"' && tag.back() == '"') tag = tag.substr(1, tag.size() - 2);
  return tag;
}

}  // namespace

RestResponse ErrorResponse(int status, const std::string& message) {
  return JsonResponse(status, Json{{"error", message}});
}

RestResponse RestApi::Handle(const RestRequest& request) {
  if (!token_.empty() && !SameSecret(Query(request, "auth"), token_)) return ErrorResponse(401, "Permission denied");

  // Clients that can only send GET and POST name the method they mean in a header.
  std::string m = request.method;
  if (m == "POST") {
    const std::string meant = Header(request, "x-http-method-override");
    if (meant == "PUT" || meant == "PATCH" || meant == "DELETE") m = meant;
  }
  if (m != "GET" && m != "HEAD" && m != "PUT" && m != "POST" && m != "PATCH" && m != "DELETE") {
    RestResponse r = ErrorResponse(405, "Method " + m + " is not supported; use GET, PUT, POST, PATCH or DELETE");
    r.headers.emplace_back("Allow", "GET, PUT, POST, PATCH, DELETE");
    return r;
  }
  Path path;
  std::string error;
  if (!ParsePath(request.path, path, &error)) return ErrorResponse(400, error);
  const std::string print = Query(request, "print");
  if (!print.empty() && print != "pretty" && print != "silent")
    return ErrorResponse(400, "print must be pretty or silent");

  std::lock_guard<std::mutex> lock(mutex_);
  RestResponse r = m == "GET" || m == "HEAD" ? Read(request, path) : Write(request, m, path);
  if (r.status >= 200 && r.status < 300 && print == "silent") {
    RestResponse quiet{204, "", {}};
    for (const auto& h : r.headers)
      if (h.first == "ETag") quiet.headers.push_back(h);
    return quiet;
  }
  if (print == "pretty" && !r.body.empty()) {
    const Json v = Json::parse(r.body, nullptr, false);
    if (!v.is_discarded()) r.body = v.dump(2, ' ', false, Json::error_handler_t::replace);
  }
  return r;
}

RestResponse RestApi::Read(const RestRequest& request, const Path& path) {
  const std::string shallow = Query(request, "shallow");
  if (!shallow.empty() && shallow != "true" && shallow != "false")
    return ErrorResponse(400, "shallow must be true or false");
  Json tree;
  std::string error;
  if (!store_.Read(tree, &error)) return ErrorResponse(500, error);
  const Json value = Get(tree, path);
  RestResponse r = JsonResponse(200, shallow == "true" ? Shallow(value) : value);
  // The tag is always the value's own, so a shallow read can still guard a write.
  if (Header(request, "x-firebase-etag") == "true") r.headers.emplace_back("ETag", ETag(value));
  return r;
}

RestResponse RestApi::Write(const RestRequest& request, const std::string& m, const Path& address) {
  // A push writes a new child under a fresh key and answers with that key.
  Path path = address;
  std::string pushed;
  if (m == "POST") {
    pushed = PushKey();
    path.push_back(pushed);
  }
  // What to store where: PUT and DELETE replace the value at the path, PATCH replaces the
  // children it names (each may be a deeper path such as "a/b").
  std::vector<std::pair<Path, Json>> changes;
  Json echo;  // answered on success, as the hosted database does
  if (m == "DELETE") {
    changes.emplace_back(path, Json());
  } else {
    Json value;
    bool tooDeep = false;
    if (!ParseValue(request.body, value, &tooDeep))
      return ErrorResponse(400, tooDeep ? "Invalid data; the value is nested too deeply"
                                        : "Invalid data; couldn't parse JSON object, array, or value.");
    std::string badKey;
    auto badKeyResponse = [&] {
      return ErrorResponse(400, "Invalid data; couldn't parse key beginning at \"" + badKey + "\"");
    };
    // The limit holds for where a value lands: its address and its own nesting together.
    auto nestedTooDeep = [] { return ErrorResponse(400, "Invalid data; the value is nested too deeply for its path"); };
    if (m == "PUT" || m == "POST") {
      if (!CheckKeys(value, &badKey)) return badKeyResponse();
      if (path.size() + static_cast<size_t>(Depth(value)) > static_cast<size_t>(kMaxDepth)) return nestedTooDeep();
      changes.emplace_back(path, Normalize(value));
    } else {
      if (!value.is_object()) return ErrorResponse(400, "Invalid data; couldn't parse JSON object.");
      for (auto it = value.begin(); it != value.end(); ++it) {
        Path child;
        std::string error;
        // Member names of a PATCH are paths, so "/" is allowed in them.
        if (!ParseRelativePath(it.key(), child, &error)) return ErrorResponse(400, error);
        if (!CheckKeys(it.value(), &badKey)) return badKeyResponse();
        if (path.size() + child.size() > static_cast<size_t>(kMaxDepth))
          return ErrorResponse(400, "Invalid path: Path is too deep");
        if (path.size() + child.size() + static_cast<size_t>(Depth(it.value())) > static_cast<size_t>(kMaxDepth))
          return nestedTooDeep();
        Path full = path;
        full.insert(full.end(), child.begin(), child.end());
        changes.emplace_back(std::move(full), Normalize(it.value()));
      }
      // The hosted database refuses an update that names a path and also something inside it;
      // applied in turn, one would silently undo the other. Extensions of a path sort right
      // after it, so neighbours are enough to find such a pair.
      std::vector<Path> paths;
      for (const auto& change : changes) paths.push_back(change.first);
      std::sort(paths.begin(), paths.end());
      for (size_t i = 1; i < paths.size(); ++i) {
        const Path& a = paths[i - 1];
        const Path& b = paths[i];
        if (a.size() <= b.size() && std::equal(a.begin(), a.end(), b.begin()))
          return ErrorResponse(400, "Invalid data; the update names a path and also a path inside it");
      }
      echo = value;
    }
  }

  const std::string ifMatch = Header(request, "if-match");
  const bool wantETag = Header(request, "x-firebase-etag") == "true";
  RestResponse answer;
  std::string error;
  const bool ok = store_.Update(
      [&](Json& tree) {
        if (!ifMatch.empty()) {
          const Json current = Get(tree, path);
          const std::string tag = ETag(current);
          if (Unquote(ifMatch) != tag) {
            answer = JsonResponse(412, current);
            answer.headers.emplace_back("ETag", tag);
            return false;
          }
        }
        Json next = tree;
        for (const auto& [where, value] : changes) Set(next, where, value);
        if (Dump(next).size() > kMaxTreeBytes) {
          answer = ErrorResponse(413, "The database is full; the write was refused");
          return false;
        }
        tree = std::move(next);
        const Json now = Get(tree, path);
        answer = JsonResponse(200, m == "PATCH" ? echo : m == "POST" ? Json{{"name", pushed}} : now);
        if (wantETag) answer.headers.emplace_back("ETag", ETag(now));
        return true;
      },
      &error);
  if (!ok) return ErrorResponse(500, "The write could not be stored: " + error);
  return answer;
}

}  // namespace zel::db
