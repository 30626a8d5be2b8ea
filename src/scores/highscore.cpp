/*
 * Runs the online board as a chain of coroutines. UpdateScore waits for a network and then starts
 * Get_Data, while GetHighscore starts it at once. Get_Data reads the record, merges the entry and
 * shows the result; a changed record goes on to Put_Data, which writes it and merges again after a
 * refusal. OnEnable sets DataURL, so it has to run before a request is made.
 */
#include "scores/highscore.h"

#include "board/calculation.h"
#include "engine/app_services.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "scores/database_address.h"
#include "shared/game_shared.h"

namespace zellory {

zel::Handle<Highscore> Highscore::Instance;

namespace {

void Set(const zel::Handle<zel::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

// Statuses from 400 up count as failed too, although the transfer itself went through.
bool Failed(const zel::HttpRequest& r) { return r.networkError || r.status >= 400; }

// The closing line says that nothing was written, so a caller has to return without a write.
void LogProblems(const GamDataAnswer& a, const char* what) {
  for (const std::string& p : a.problems) zel::Debug::Log(std::string("Leaderboard ") + what + ": " + p);
  zel::Debug::Log("The leaderboard record could not be read whole; it was shown as far as it could be and not written");
}

}  // namespace

void Highscore::OnEnable() {
  Instance = this;
  LeaderboardLink::Register(this);
  DataURL = DatabaseAddress(kPath);
  FillOwnRow();
}

void Highscore::FillOwnRow() {
  Set(Your_Highscore, std::to_string(zel::PlayerPrefs::GetInt(keys::Highscore)));
  Set(Your_UserName, ShownName(zel::PlayerPrefs::GetString(keys::UserName)));
  Set(Your_medal, std::to_string(Calculation::Gold_M));
}

void Highscore::UpdateScore() {
  FillOwnRow();
  StartCoroutine(OnOffline());
}

void Highscore::GetHighscore(int32_t s) { StartCoroutine(Get_Data(s)); }

zel::Routine Highscore::OnOffline() {
  // Reachability is tested before the first wait, so with a network the fetch starts without
  // delay.
  while (zel::Application::internetReachability() == zel::NetworkReachability::NotReachable)
    co_await zel::WaitForSeconds{kOfflinePollSeconds};
  StartCoroutine(Get_Data(score));
}

zel::Routine Highscore::Get_Data(int32_t s) {
  // Asking for the ETag lets the write below be refused if someone else writes first.
  zel::HttpRequestRef request = zel::Http::Get(DataURL, {{"X-Firebase-ETag", "true"}});
  co_await *request;
  if (Failed(*request)) {
    zel::Debug::Log(request->error);
    co_return;
  }
  // Zero stands for "no score given", and the stored best takes its place.
  if (s == 0) s = zel::PlayerPrefs::GetInt(keys::Highscore);
  // The entry is fixed here, so later retries merge the same score, name and medals even if those
  // change meanwhile.
  const BoardEntry me{s, zel::PlayerPrefs::GetString(keys::UserName), Calculation::Gold_M};
  const GamDataAnswer answer = ReadGamData(request->text);
  // A partly read record must not be written: the write sends the whole record and would replace
  // the unread members with their defaults.
  if (!answer.clean()) {
    LogProblems(answer, "answer");
    Show(answer);
    co_return;
  }
  GamData r = answer.record;
  // The qualifier is needed because the member MergeScore(int) hides the free function of that
  // name.
  const bool changed = zellory::MergeScore(r, me);
  ShowRecord(r);
  if (changed) StartCoroutine(Put_Data(r, request->responseHeaders["etag"], me));
}

// The parameters are taken by value because they must stay alive while the coroutine is suspended,
// after its caller has returned.
zel::Routine Highscore::Put_Data(GamData record, std::string etag, BoardEntry entry) {
  for (int attempt = 1;; ++attempt) {
    // Without an ETag (a database that does not give one) the write is unconditional.
    std::vector<std::pair<std::string, std::string>> headers;
    if (!etag.empty()) headers = {{"if-match", etag}, {"X-Firebase-ETag", "true"}};
    zel::HttpRequestRef request = zel::Http::Put(DataURL, zel::Json::Write(record), headers);
    co_await *request;
    // Only a 412 to a conditional write leads to another try; success and other failures both end
    // here.
    if (request->networkError || request->status != 412 || etag.empty()) {
      zel::Debug::Log(Failed(*request) ? request->error : "Puted successfully");
      co_return;
    }
    // Another merge wrote first: the refusal carries the record as it is now.
    if (attempt >= kMaxWriteAttempts) {
      zel::Debug::Log("The leaderboard kept changing under every write; gave up after " +
                      std::to_string(kMaxWriteAttempts) + " tries");
      co_return;
    }
    const GamDataAnswer now = ReadGamData(request->text);
    // The next write needs the tag of the record just received, since the old tag no longer
    // matches.
    etag = request->responseHeaders["etag"];
    if (!now.clean() || etag.empty()) {
      GamDataAnswer shown = now;
      if (etag.empty()) shown.problems.push_back("the refused write came back without the record's ETag");
      LogProblems(shown, "refusal");
      Show(now);
      co_return;
    }
    record = now.record;
    // Merging into the fresh record keeps the other writer's change. If that record now holds 95,
    // 90 and 85, an entry of 80 finds no place and the loop ends without a write.
    const bool changed = zellory::MergeScore(record, entry);
    ShowRecord(record);
    if (!changed) co_return;  // the board no longer has a place for this score
  }
}

// Marks a merged record as readable throughout, so that Show refreshes all nine labels.
void Highscore::ShowRecord(const GamData& record) {
  GamDataAnswer all;
  all.record = record;
  all.usable = true;
  all.readable.fill(true);
  Show(all);
}

void Highscore::Show(const GamDataAnswer& a) {
  if (!a.usable) return;
  const GamData& r = a.record;
  // Labels and texts follow the order of kGamDataMemberNames, because readable is indexed by it.
  const zel::Handle<zel::Text>* labels[kGamDataMembers] = {&_Highscore,      &second_Highscore, &third_Highscore,
                                                           &UserName,        &second_UserName,  &third_UserName,
                                                           &Player1_medal,   &Player2_medal,    &Player3_medal};
  const std::string texts[kGamDataMembers] = {
      std::to_string(r.Highscore),     std::to_string(r.second_Highscore), std::to_string(r.third_Highscore),
      ShownName(r.UserName),           ShownName(r.second_UserName),       ShownName(r.third_UserName),
      std::to_string(r.Player1_medal), std::to_string(r.Player2_medal),    std::to_string(r.Player3_medal)};
  // An unreadable member keeps what its label showed before.
  for (int i = 0; i < kGamDataMembers; ++i)
    if (a.readable[static_cast<size_t>(i)]) Set(*labels[i], texts[i]);
}

}  // namespace zellory
