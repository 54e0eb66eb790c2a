// The war history and the profile in the real window (Xvfb in CI), by the
// mouse: once the village is up, its war history is fed a stored history (an
// attack and a defence, names from a stand-in lookup); a click on "War
// history" shows the defence with its revenge button, a click on "Attacks"
// the attack, and a click on "Profile" the name and the four soldier kinds.
// Every text of the shots fits its rect and stands out from what is behind
// it. Then the same through a backend: after a reported battle, the player's
// own war history and profile, by the mouse. Skips when no display can be
// opened.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "AppFixture.h"
#include "WindowShots.h"
#include "app/Runner.h"
#include "app/Window.h"
#include "engine/core/DateTime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/interface/PlayerProfileManager.h"
#include "game/interface/WarHistoryManager.h"
#include "engine/backend/DeviceIdentity.h"
#include "game/online/cloud/CloudRecords.h"
#include "game/online/login/PlayFabLoginManager.h"
#include "server/EmbeddedServer.h"
#include "tests/server/ServerFixture.h"

using namespace apptest;
using app::Options;
using app::Runner;

namespace {

// Replaces the real name lookup, so names need no backend. Only the id b0000000000000bb gives
// "Birch"; any other id, the player's own included, gives "Alder". The checks below rely on that
// split to tell the two battles apart.
class StandInNames final : public InGameUI::IPlayerNameLookup {
 public:
  engine::Task<std::string> GetDisplayName(std::string accountId) override {
    co_return accountId == "b0000000000000bb" ? "Birch" : "Alder";
  }
};

// Builds a list with one battle on each side of `me`: as opponentID the player was attacked, as
// playerID the player attacked. `me` therefore has to be the id the game is logged in with.
std::string StoredHistory(const std::string& me) {
  auto battle = [](const std::string& player, const std::string& opponent, int gold, int stars, int percent,
                   double secondsAgo) {
    engine::Json j = engine::Json::object();
    j["playerID"] = player;
    j["opponentID"] = opponent;
    // Dated back from the current time, so the age shown does not depend on when the test runs:
    // 3725 s is 3600 + 2 * 60 + 5, which the first shot expects as "1h, 2m, 5s".
    j["Date"] = engine::DateTime::UtcNow().AddSeconds(-secondsAgo).ToInvariantString();
    // The soldiers are JSON text held in a string, not a nested array, and the counts below are
    // strings too. The entry with Value 2 is what the attack shot checks as "x2".
    j["spentSoldiers"] = R"([{"Key":2,"Value":2},{"Key":0,"Value":5}])";
    j["goldCount"] = std::to_string(gold);
    j["elixirCount"] = "45";
    j["starCount"] = std::to_string(stars);
    j["totalBuildingPercent"] = std::to_string(percent);
    return j;
  };
  engine::Json list = engine::Json::array();
  list.push_back(battle("a0000000000000aa", me, 30, 1, 40, 3725));
  list.push_back(battle(me, "b0000000000000bb", 120, 3, 57, 90));
  return list.dump();
}

}  // namespace

TEST(WarHistoryWindowTest, TheWarHistoryAndProfileOpenByMouseAndRead) {
  if (const std::string why = NoDisplayReason(); !why.empty())
    GTEST_SKIP() << "no window here (" << why << "); ./test.sh runs the window tests under xvfb-run";
  TempDir dir;
  Options o = WindowOptions(dir.path() / "player", 6.0);
  constexpr int kShots = 3;
  const char* names[kShots] = {"war-history-defences", "war-history-attacks", "profile"};
  // Each shot falls between the click that opens its view and the step that leaves it: History
  // 3.4, shot 4.0, Attacks 4.2, shot 4.8, close 4.9, Profile 5.0, shot 5.6. Moving one time means
  // checking its neighbours and the 6 s run length.
  const double shotAt[kShots] = {4.0, 4.8, 5.6};
  for (int i = 0; i < kShots; ++i) o.screenshots.push_back({dir.path() / (std::string(names[i]) + ".png"), shotAt[i]});
  Shot shots[kShots];
  int captured = 0;
  double previous = -1;
  std::string playerName;
  bool fed = false, historyShown = false, attacksShown = false, profileShown = false;
  Runner* running = nullptr;
  auto script = [&] {
    const double t = engine::Time::unscaledTimeAsDouble();
    const double last = previous;
    // Updated before any early return. Otherwise the first call that finds the village would still
    // have `last` at -1, and every step already past would fire at once.
    previous = t;
    Scene* village = SceneManager::GetSceneByName("02_Village");
    if (!village || !running || !running->window()) return;
    // This runs in the update, before the current frame is drawn, so the drawer still holds the
    // previous frame. That is why `last`, not `t`, is compared: the frame that reaches 4.0 is
    // saved, and its texts are taken one call later. The 1e-6 absorbs rounding in the summed frame
    // times.
    if (captured < kShots && last + 1e-6 >= shotAt[captured])
      shots[captured++].texts = running->window()->drawer().texts();
    // True on the single call in which time crosses `when`, so a step runs once whatever the frame
    // length. A step whose time passes before the village is ready is skipped, not made up later.
    auto at = [&](double when) { return last < when && t >= when; };
    auto click = [&](double when, engine::Component* c) {
      if (c) ClickAt(last, t, when, CentreOf(c), Screen::height());
    };
    auto* history = village->FindObjectOfType<InGameUI::WarHistoryManager>(true);
    auto* profile = village->FindObjectOfType<InGameUI::PlayerProfileManager>(true);
    if (!history || !profile) return;
    // A flag with >= instead of at(3.0): if the managers appear late, the history is still fed,
    // once, on the first call that has them.
    if (!fed && t >= 3.0) {
      fed = true;
      auto* login =
          SceneManager::DontDestroyOnLoadScene().FindObjectOfType<PlayFabSystems::Login::PlayFabLoginManager>(true);
      std::string me = "c0000000000000cc";
      if (login) {
        // A result that is already there is kept. Otherwise one is made up, and its nested
        // optionals are filled from the outside in, since each must hold a value before the next
        // is reached.
        if (!login->result) {
          engine::backend::LoginResult result;
          result.PlayFabId = me;
          result.InfoResultPayload.emplace();
          result.InfoResultPayload->PlayerProfile.emplace();
          result.InfoResultPayload->PlayerProfile->DisplayName = "Rowan";
          login->result = result;
        }
        // The stored battles use whichever id the login holds; the fixed id above serves only when
        // there is no login component. In that case playerName also stays empty.
        me = login->result->PlayFabId;
        const auto& payload = login->result->InfoResultPayload;
        if (payload && payload->PlayerProfile && payload->PlayerProfile->DisplayName)
          playerName = *payload->PlayerProfile->DisplayName;
      }
      // Set before the load starts, so that the load can already ask it for names.
      history->nameLookup = std::make_shared<StandInNames>();
      // Not awaited: the load has until the click at 3.4 and the shot at 4.0 to finish.
      history->LoadHistory(StoredHistory(me)).Forget();
    }
    engine::GameObject* root = history->gameObject();
    // Finds a button by its object's name anywhere below the history's object. A wrong name gives
    // null, which `click` ignores, so the mistake surfaces only in the later expectations.
    auto button = [&](const char* name) -> engine::Component* {
      for (auto* b : root->GetComponentsInChildren<ui::Button>(true))
        if (b->gameObject()->name() == name) return b;
      return nullptr;
    };
    click(3.4, button("WarHistoryButton"));
    // Read before the Attacks tab is touched, so this also checks that the panel opens on the
    // defences by itself.
    if (at(3.8)) historyShown = history->IsOpen() && history->defenceList->activeInHierarchy();
    click(4.2, button("AttacksTab"));
    if (at(4.6)) attacksShown = history->attackList->activeInHierarchy();
    // Closed by a direct call, after the attacks shot at 4.8 and before the press on Profile at
    // 5.0.
    if (at(4.9)) history->ClosePanel();
    for (auto* b : profile->gameObject()->GetComponentsInChildren<ui::Button>(true))
      if (b->gameObject()->name() == "ProfileButton") click(5.0, b);
    if (at(5.4)) profileShown = profile->IsShown();
  };
  std::ostringstream err;
  const int exitCode = RunWindowGame(
      o,
      [&](Runner* runner) {
        running = runner;
        script();
      },
      err);
  // The runner lived inside RunWindowGame and is gone by now, so the pointer must not outlive the
  // call.
  running = nullptr;
  // Checked before any picture is loaded: a screenshot that was not taken makes the run return 1,
  // and `err` says which.
  ASSERT_EQ(exitCode, 0) << err.str();
  ASSERT_EQ(captured, kShots);
  for (int i = 0; i < kShots; ++i) ExpectInterfaceReadable(dir.path() / (std::string(names[i]) + ".png"), shots[i]);
  EXPECT_TRUE(historyShown) << "the War history button opens the panel on its defences";
  EXPECT_TRUE(Drawn(shots[0], "Alder"));
  EXPECT_TRUE(Drawn(shots[0], "Revenge"));
  EXPECT_TRUE(Drawn(shots[0], "40%"));
  EXPECT_TRUE(Drawn(shots[0], "1h, 2m, 5s"));
  EXPECT_TRUE(attacksShown) << "the Attacks tab shows the attacks";
  EXPECT_TRUE(Drawn(shots[1], "Birch"));
  EXPECT_TRUE(Drawn(shots[1], "57%"));
  EXPECT_TRUE(Drawn(shots[1], "120"));
  EXPECT_TRUE(Drawn(shots[1], "Giant"));
  EXPECT_TRUE(Drawn(shots[1], "x2"));
  // The revenge button belongs to defences, so its absence also shows that the defence list is no
  // longer drawn.
  EXPECT_FALSE(Drawn(shots[1], "Revenge"));
  EXPECT_TRUE(profileShown) << "the Profile button opens the profile";
  EXPECT_TRUE(Drawn(shots[2], "Barbarian"));
  EXPECT_TRUE(Drawn(shots[2], "Goblin"));
  EXPECT_TRUE(Drawn(shots[2], "Locked"));
  // Empty when there was no login component or its profile had no display name; there is then no
  // name to look for.
  if (!playerName.empty()) {
    EXPECT_TRUE(Drawn(shots[2], playerName)) << "the profile shows the login's name";
  }
}

// Against a running backend: B is on it, and A (the game's own account, by
// the data folder's device identity) has reported a battle against B. The
// game fetches A's history itself.
TEST(WarHistoryWindowTest, AReportedBattleShowsInTheAttacksAndTheProfileNamesThePlayer) {
  if (const std::string why = NoDisplayReason(); !why.empty())
    GTEST_SKIP() << "no window here (" << why << "); ./test.sh runs the window tests under xvfb-run";
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "player");
  // Declared after `dir`, so it is destroyed first, before the folder holding its database, even
  // when an assertion returns early.
  server::EmbeddedServer backend;
  const int port = backend.Start((dir.path() / "backend.db").string(), server_test::kDataDir);
  {
    server_test::Connection c(port);
    // Uses EXPECT, not ASSERT, because the lambda returns a value and a fatal assertion can only
    // return void. A failed step is reported and the setup goes on.
    auto account = [&](const std::string& device, const std::string& name) {
      const server_test::Player p = c.Login(device);
      EXPECT_EQ(c.SetName(p, name).status, 200);
      EXPECT_EQ(c.Execute(p, "UpdatePlayerStatistics", server_test::Json{{"KeyValuePairs", {{"Rank", 1}}}}).status,
                200);
      EXPECT_EQ(c.Write(p, "Building", R"({"content":[]})").status, 200);
      return p;
    };
    const server_test::Player b = account("fedcba9876543210fedcba9876543210", "Birchwood");
    engine::backend::DeviceIdentity device(dir.path() / "player");
    // The game reads this identity from the folder in its own run. Unless it was saved, the game
    // would log in as another account and A's battle would not be its own.
    ASSERT_TRUE(device.saved());
    const server_test::Player a = account(device.id(), "Rowan");
    PlayFabSystems::Cloud::EndMatchRecord record;
    record.playerID = a.id;
    record.opponentID = b.id;
    record.goldCount = 120;
    record.starCount = 3;
    record.totalBuildingPercent = 57;
    // Makes both optional lists present but empty, rather than absent, in the record that is sent.
    record.spentSoldiers.emplace();
    record.totalLoots.emplace();
    ASSERT_EQ(c.Execute(a, "HandleEndGame", record.ToJson()).status, 200);
  }

  Options o = WindowOptions(dir.path() / "player", 6.0);
  // A clean start would discard that identity, and with it the link to account A.
  o.cleanStart = false;  // the device identity made above
  o.backendUrl = "http://127.0.0.1:" + std::to_string(port);
  constexpr int kShots = 2;
  const char* names[kShots] = {"reported-attacks", "reported-profile"};
  const double shotAt[kShots] = {4.8, 5.6};
  for (int i = 0; i < kShots; ++i) o.screenshots.push_back({dir.path() / (std::string(names[i]) + ".png"), shotAt[i]});
  Shot shots[kShots];
  int captured = 0;
  double previous = -1;
  bool attacksShown = false, profileShown = false;
  Runner* running = nullptr;
  auto script = [&] {
    const double t = engine::Time::unscaledTimeAsDouble();
    const double last = previous;
    previous = t;
    Scene* village = SceneManager::GetSceneByName("02_Village");
    if (!village || !running || !running->window()) return;
    if (captured < kShots && last + 1e-6 >= shotAt[captured])
      shots[captured++].texts = running->window()->drawer().texts();
    auto at = [&](double when) { return last < when && t >= when; };
    auto click = [&](double when, engine::Component* c) {
      if (c) ClickAt(last, t, when, CentreOf(c), Screen::height());
    };
    auto* history = village->FindObjectOfType<InGameUI::WarHistoryManager>(true);
    auto* profile = village->FindObjectOfType<InGameUI::PlayerProfileManager>(true);
    // No history is fed in this script; the game's own fetch has to be done by the check at 4.6
    // and the shot at 4.8.
    if (!history || !profile) return;
    auto button = [&](engine::GameObject* root, const char* name) -> engine::Component* {
      for (auto* b : root->GetComponentsInChildren<ui::Button>(true))
        if (b->gameObject()->name() == name) return b;
      return nullptr;
    };
    click(3.4, button(history->gameObject(), "WarHistoryButton"));
    click(4.2, button(history->gameObject(), "AttacksTab"));
    if (at(4.6)) attacksShown = history->IsOpen() && history->attackList->activeInHierarchy();
    if (at(4.9)) history->ClosePanel();
    click(5.0, button(profile->gameObject(), "ProfileButton"));
    if (at(5.4)) profileShown = profile->IsShown();
  };
  std::ostringstream err;
  const int exitCode = RunWindowGame(
      o,
      [&](Runner* runner) {
        running = runner;
        script();
      },
      err);
  running = nullptr;
  // Stopped only after the game has exited, and ahead of the assertions, which may return early.
  backend.Stop();
  ASSERT_EQ(exitCode, 0) << err.str();
  ASSERT_EQ(captured, kShots);
  for (int i = 0; i < kShots; ++i) ExpectInterfaceReadable(dir.path() / (std::string(names[i]) + ".png"), shots[i]);
  EXPECT_TRUE(attacksShown) << "War history, then Attacks";
  EXPECT_TRUE(Drawn(shots[0], "Birchwood")) << "the attack names B";
  EXPECT_TRUE(Drawn(shots[0], "57%"));
  EXPECT_TRUE(Drawn(shots[0], "120"));
  EXPECT_FALSE(Drawn(shots[0], "Revenge"));
  EXPECT_TRUE(profileShown);
  // This name was set on the account of the folder's device identity, so seeing it shows that the
  // game logged in as A.
  EXPECT_TRUE(Drawn(shots[1], "Rowan")) << "the profile names the player";
}
