// The recorded stand-in for the Android bridge; see android_bridge.h.
#include "engine/android_bridge.h"

#include <vector>

#include "engine/engine.h"
#include "engine/log.h"

namespace zel {

// Held by shared_ptr, so copies of an AndroidJavaObject are handles to one state: a Call through
// one copy is seen through the others.
struct JavaObjectState {
  std::string className;
  int id = 0;
  std::map<std::string, std::string> fields;  // action, type and extras of an intent
  std::shared_ptr<JavaObjectState> target;    // the intent a chooser wraps
};

namespace {

constexpr char kIntent[] = "android.content.Intent";
constexpr char kActionSend[] = "android.intent.action.SEND";
constexpr char kActionChooser[] = "android.intent.action.CHOOSER";
constexpr char kExtraText[] = "android.intent.extra.TEXT";

const std::map<std::string, std::string>& IntentStatics() {
  static const std::map<std::string, std::string> statics = {
      {"ACTION_SEND", kActionSend},
      {"EXTRA_SUBJECT", "android.intent.extra.SUBJECT"},
      {"EXTRA_TEXT", kExtraText},
      {"EXTRA_TITLE", "android.intent.extra.TITLE"},
  };
  return statics;
}

std::shared_ptr<JavaObjectState> NewState(const std::string& className) {
  auto s = std::make_shared<JavaObjectState>();
  s->className = className;
  Engine* e = Engine::Current();
  // Ids come from the running engine; without one, objects get 0 and their names no longer tell
  // them apart.
  s->id = e ? e->NextBridgeObjectId() : 0;
  return s;
}

std::string NameOf(const JavaObjectState& s) { return s.className + "#" + std::to_string(s.id); }

void Record(const std::string& target, const std::string& method, std::initializer_list<BridgeArg> args) {
  BridgeCall call{target, method, {}};
  // An object argument is written as its name, such as android.content.Intent#1, not its fields.
  // With no engine the entry is dropped.
  for (const BridgeArg& a : args) call.args.push_back(a.object ? NameOf(*a.object) : a.text);
  if (Engine* e = Engine::Current()) e->bridgeCalls().push_back(std::move(call));
}

const BridgeArg* Arg(std::initializer_list<BridgeArg> args, size_t i) {
  // The pointer refers into the caller's argument list, so it must not be kept beyond the call.
  return i < args.size() ? args.begin() + i : nullptr;
}

// The desktop's share sheet: the clipboard and a notice.
void StartActivity(const JavaObjectState* intent) {
  // Unwraps one level only: a chooser around a send intent becomes that intent, while a chooser
  // around another chooser fails the next test, as does one with no target.
  if (intent && intent->fields.count("action") && intent->fields.at("action") == kActionChooser) intent = intent->target.get();
  if (!intent || !intent->fields.count("action") || intent->fields.at("action") != kActionSend) {
    Debug::Log("The bridge can only start a share of text here; the activity was not started");
    return;
  }
  auto text = intent->fields.find(kExtraText);
  Engine* e = Engine::Current();
  // A send intent without a text extra ends here with no log line and no notice.
  if (!e || text == intent->fields.end()) return;
  e->platform().SetClipboard(text->second);
  e->ShowNotice(kSharedNotice, kNoticeSeconds);
}

}  // namespace

// The text member stays empty; a set object pointer is what marks the argument as an object for
// Record.
BridgeArg::BridgeArg(const AndroidJavaObject& o) : object(o.state_) {}

AndroidJavaObject::AndroidJavaObject(const std::string& className) : state_(NewState(className)) {
  // The state already has its id here, so the entry carries the same name as later calls on this
  // object.
  Record(name(), "new", {});
}

std::string AndroidJavaObject::name() const { return NameOf(*state_); }

void AndroidJavaObject::Call(const std::string& method, std::initializer_list<BridgeArg> args) {
  // Recorded before the dispatch, so a method the bridge doesn't know still appears in the list.
  Record(name(), method, args);
  JavaObjectState& s = *state_;
  const BridgeArg* a0 = Arg(args, 0);
  const BridgeArg* a1 = Arg(args, 1);
  if (s.className == kIntent && method == "setAction" && a0) {
    s.fields["action"] = a0->text;
  } else if (s.className == kIntent && method == "setType" && a0) {
    s.fields["type"] = a0->text;
  } else if (s.className == kIntent && method == "putExtra" && a0 && a1) {
    // Extras share one map with action and type, keyed by the full extra name that StartActivity
    // later looks up.
    s.fields[a0->text] = a1->text;
  } else if (method == "startActivity" && a0) {
    // Any class may start an activity. A plain text argument has no object, so a null intent
    // arrives and is refused with a log line.
    StartActivity(a0->object.get());
  } else {
    Debug::Log("The bridge has no method " + method + " on " + s.className);
  }
}

std::string AndroidJavaClass::GetStatic(const std::string& field) {
  Record(className_, "GetStatic", {field});
  if (className_ == kIntent) {
    auto it = IntentStatics().find(field);
    if (it != IntentStatics().end()) return it->second;
  }
  Debug::Log("The bridge has no static field " + field + " on " + className_);
  return {};
}

AndroidJavaObject AndroidJavaClass::CallStatic(const std::string& method, std::initializer_list<BridgeArg> args) {
  Record(className_, method, args);
  // Made before the method is checked: an unknown static method also uses up an id and returns an
  // intent with no fields, not a null handle.
  auto result = NewState(kIntent);
  const BridgeArg* a0 = Arg(args, 0);
  const BridgeArg* a1 = Arg(args, 1);
  if (className_ == kIntent && method == "createChooser" && a0) {
    result->fields["action"] = kActionChooser;
    // Shares the wrapped intent's state, so extras put on that intent after the chooser is made
    // still reach the share.
    result->target = a0->object;
    if (a1) result->fields["android.intent.extra.TITLE"] = a1->text;
  } else {
    Debug::Log("The bridge has no static method " + method + " on " + className_);
  }
  return AndroidJavaObject(result);
}

AndroidJavaObject CurrentActivity() {
  // Each call makes a new activity object with its own id, so two calls give differently named
  // objects.
  auto s = NewState("android.app.Activity");
  Record("engine", "currentActivity", {});
  return AndroidJavaObject(s);
}

}  // namespace zel
