// libcurl, opened at the first HTTP request instead of at program start: the library and the
// two dozen it pulls in (TLS, Kerberos, LDAP, ...) cost milliseconds and megabytes that a run
// which never goes online need not pay. Only the HTTP worker thread calls these.
#pragma once

#include <curl/curl.h>

#include <string>

namespace zel {

// The libcurl functions the HTTP client uses, with libcurl's own signatures.
struct CurlLibrary {
  decltype(&::curl_global_init) global_init = nullptr;
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&::curl_easy_strerror) easy_strerror = nullptr;
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&::curl_multi_init) multi_init = nullptr;
  decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&::curl_multi_perform) multi_perform = nullptr;
  decltype(&::curl_multi_poll) multi_poll = nullptr;
  decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;
  decltype(&::curl_multi_info_read) multi_info_read = nullptr;
  decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&::curl_slist_append) slist_append = nullptr;
  decltype(&::curl_slist_free_all) slist_free_all = nullptr;
};

// Opens and initialises libcurl once (later calls return the same answer). Null when the library
// or one of its functions is missing; *error then says which.
const CurlLibrary* OpenCurl(std::string* error);

}  // namespace zel
