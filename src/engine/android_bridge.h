// The layer in the place of the phone's bridge to its Android runtime: objects of named classes,
// instance and static calls by name, static fields and the engine's current activity. Every call
// is recorded in the order it is made. No Android runtime runs here, so the layer keeps what the
// share sheet needs (an intent's action, type and extras, a chooser's intent) and, when an
// activity is asked to start a chooser for a text, copies the text to the clipboard and shows a
// short notice instead.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>

namespace zel {

struct JavaObjectState;

class AndroidJavaObject;

// A call argument: a text or a bridge object.
struct BridgeArg {
  BridgeArg(const char* s) : text(s) {}
  BridgeArg(std::string s) : text(std::move(s)) {}
  BridgeArg(const AndroidJavaObject& o);
  std::string text;
  std::shared_ptr<JavaObjectState> object;
};

class AndroidJavaObject {
 public:
  // new className(), without constructor arguments.
  explicit AndroidJavaObject(const std::string& className);
  // An instance method without a result.
  void Call(const std::string& method, std::initializer_list<BridgeArg> args = {});
  // How the object is named in the recorded calls: "android.content.Intent#1".
  std::string name() const;

 private:
  friend struct BridgeArg;
  friend class AndroidJavaClass;
  friend AndroidJavaObject CurrentActivity();
  explicit AndroidJavaObject(std::shared_ptr<JavaObjectState> state) : state_(std::move(state)) {}
  std::shared_ptr<JavaObjectState> state_;
};

class AndroidJavaClass {
 public:
  explicit AndroidJavaClass(std::string className) : className_(std::move(className)) {}
  // A static text field; empty (and logged) for a field the layer does not know.
  std::string GetStatic(const std::string& field);
  // A static method returning an object.
  AndroidJavaObject CallStatic(const std::string& method, std::initializer_list<BridgeArg> args = {});

 private:
  std::string className_;
};

// The engine's current Android activity.
AndroidJavaObject CurrentActivity();

// What the desktop notice says after a share.
inline constexpr char kSharedNotice[] = "Copied to the clipboard";
inline constexpr float kNoticeSeconds = 2.0f;

}  // namespace zel
