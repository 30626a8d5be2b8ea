/*
 * Bridges C++ calls to browser APIs through small EM_JS functions. Most are fire-and-forget, but
 * mounting storage is a round trip: MountStorage parks its callback in pendingReady, js_mount
 * loads the stored files, and the page calls back into zellory_storage_ready, which runs the
 * callback. SyncStorage writes in the other direction and belongs after that load.
 */
#include "platform/web/web_services.h"

#include <emscripten.h>

#include <utility>

namespace zel::web {
namespace {

std::function<void()>* pendingReady = nullptr;

// clang-format off
EM_JS(int, js_open_link, (const char* url), {
  const w = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
  return w === null ? 0 : 1;
});

EM_JS(void, js_copy, (const char* text), {
  const t = UTF8ToString(text);
  if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(t).catch(() => {});
});

EM_JS(void, js_share, (const char* subject, const char* text), {
  const s = UTF8ToString(subject), t = UTF8ToString(text);
  if (navigator.share) {
    // A share the player cancels rejects the promise; the empty catch keeps that from surfacing as
    // an unhandled rejection.
    navigator.share({ title: s, text: t }).catch(() => {});
  } else if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(t).catch(() => {});
  }
});

EM_JS(void, js_vibrate, (int ms), {
  if (navigator.vibrate) navigator.vibrate(ms);
});

EM_JS(void, js_mount, (const char* folder), {
  const dir = UTF8ToString(folder);
  const done = () => { Module.ccall("zellory_storage_ready", null, [], []); };
  try {
    let path = "";
    // Creates one level at a time, as mkdir needs the parent: "/a/b" makes "/a", then "/a/b". A
    // level that already exists throws, which is ignored.
    for (const part of dir.split("/").filter(p => p.length)) {
      path += "/" + part;
      try { FS.mkdir(path); } catch (e) {}
    }
    FS.mount(IDBFS, {}, dir);
    // True loads from IndexedDB into memory; js_sync passes false to write back. A failed load
    // still calls done, so the game is not left waiting.
    FS.syncfs(true, (err) => { if (err) console.warn("zellory: stored settings could not be loaded", err); done(); });
  } catch (e) {
    console.warn("zellory: no browser storage; settings last as long as the page", e);
    done();
  }
});

// At most one write runs at a time: three calls during a write set the same flag and cause one
// further write, which picks up all their changes.
EM_JS(void, js_sync, (), {
  if (Module.zelSyncing) { Module.zelSyncAgain = true; return; }
  Module.zelSyncing = true;
  const run = () => {
    FS.syncfs(false, (err) => {
      if (err) console.warn("zellory: stored settings could not be written", err);
      if (Module.zelSyncAgain) { Module.zelSyncAgain = false; run(); } else { Module.zelSyncing = false; }
    });
  };
  run();
});

EM_JS(void, js_mark_ready, (), {
  if (Module.onGameReady) Module.onGameReady();
});
// clang-format on

}  // namespace

bool OpenLink(const std::string& url) { return js_open_link(url.c_str()) != 0; }
void Share(const std::string& subject, const std::string& text) { js_share(subject.c_str(), text.c_str()); }
void CopyToClipboard(const std::string& text) { js_copy(text.c_str()); }
void Vibrate(int milliseconds) { js_vibrate(milliseconds); }

void MountStorage(const std::string& folder, std::function<void()> ready) {
  // Stored before js_mount, which calls back before returning when the mount throws.
  pendingReady = new std::function<void()>(std::move(ready));
  js_mount(folder.c_str());
}

void SyncStorage() { js_sync(); }
void MarkReady() { js_mark_ready(); }

}  // namespace zel::web

extern "C" EMSCRIPTEN_KEEPALIVE void zellory_storage_ready() {
  std::function<void()>* ready = zel::web::pendingReady;
  // Cleared before the call, so the callback may itself start another mount without its new entry
  // being lost.
  zel::web::pendingReady = nullptr;
  if (ready) {
    (*ready)();
    delete ready;
  }
}
