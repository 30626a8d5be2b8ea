// The browser's services behind the engine's platform calls: links in a new tab, the clipboard
// and the share sheet, vibration, and the stored-settings folder kept in the browser's storage
// (IndexedDB) across page reloads. Built only by emscripten.
#pragma once

#include <functional>
#include <string>

namespace zel::web {

// Opens an http(s) link in a new tab, without giving the page a handle on it.
bool OpenLink(const std::string& url);
// The Web Share API where the browser has it, else the clipboard.
void Share(const std::string& subject, const std::string& text);
void CopyToClipboard(const std::string& text);
void Vibrate(int milliseconds);

// Mounts the browser's storage at `folder` and loads what an earlier visit stored there; `ready`
// runs once it is in place (at once when the storage cannot be had: the settings then last only
// as long as the page).
void MountStorage(const std::string& folder, std::function<void()> ready);
// Writes the folder back to the browser's storage. Calls made while one write is under way are
// coalesced into one more write after it.
void SyncStorage();

// The page tells the game when its tab is hidden or shown (focus), and test builds read state.
void MarkReady();

}  // namespace zel::web
