/*
 * Loads libcurl at run time and hands out a table of its functions. OpenCurl runs Open once; Open
 * loads the library, lets Find fill the pointers of the table, and then initialises libcurl. The
 * outcome, good or bad, is kept in one static Opened, so a failed load is not tried again and
 * later callers get the same answer and error text.
 */
#include "engine/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace zel {

namespace {

struct Opened {
  CurlLibrary api;
  bool ok = false;
  std::string error;
};

template <typename F>
bool Find(void* lib, const char* name, F& out, std::string& error) {
  out = reinterpret_cast<F>(dlsym(lib, name));
  // The first missing name is the one kept, since later failures find the text already set.
  if (!out && error.empty()) error = std::string("libcurl lacks ") + name;
  return out != nullptr;
}

Opened Open() {
  Opened o;
  // The soname the headers were built for; the library stays loaded for the rest of the run.
  void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* why = dlerror();
    o.error = std::string("libcurl could not be loaded: ") + (why ? why : "unknown reason");
    return o;
  }
  CurlLibrary& a = o.api;
  bool ok = true;
  // &= does not short-circuit, so the remaining lookups still run after one has failed.
  ok &= Find(lib, "curl_global_init", a.global_init, o.error);
  ok &= Find(lib, "curl_easy_init", a.easy_init, o.error);
  ok &= Find(lib, "curl_easy_setopt", a.easy_setopt, o.error);
  ok &= Find(lib, "curl_easy_getinfo", a.easy_getinfo, o.error);
  ok &= Find(lib, "curl_easy_strerror", a.easy_strerror, o.error);
  ok &= Find(lib, "curl_easy_cleanup", a.easy_cleanup, o.error);
  ok &= Find(lib, "curl_multi_init", a.multi_init, o.error);
  ok &= Find(lib, "curl_multi_add_handle", a.multi_add_handle, o.error);
  ok &= Find(lib, "curl_multi_remove_handle", a.multi_remove_handle, o.error);
  ok &= Find(lib, "curl_multi_perform", a.multi_perform, o.error);
  ok &= Find(lib, "curl_multi_poll", a.multi_poll, o.error);
  ok &= Find(lib, "curl_multi_wakeup", a.multi_wakeup, o.error);
  ok &= Find(lib, "curl_multi_info_read", a.multi_info_read, o.error);
  ok &= Find(lib, "curl_multi_cleanup", a.multi_cleanup, o.error);
  ok &= Find(lib, "curl_slist_append", a.slist_append, o.error);
  ok &= Find(lib, "curl_slist_free_all", a.slist_free_all, o.error);
  if (!ok) return o;
  // Without a successful global initialisation the table is not handed out, so ok stays false
  // until this has passed.
  if (a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    o.error = "libcurl could not be initialised";
    return o;
  }
  o.ok = true;
  return o;
}

}  // namespace

const CurlLibrary* OpenCurl(std::string* error) {
  static std::once_flag once;
  static Opened opened;
  std::call_once(once, [] { opened = Open(); });
  // error may be null when the caller does not want the reason; on success it is left untouched.
  if (!opened.ok && error) *error = opened.error;
  return opened.ok ? &opened.api : nullptr;
}

}  // namespace zel
