// Two players on one backend, each the whole game in its own data folder,
// headless and fast: B plays once; A finds B through the leaderboard and
// reports a won battle; A's attacks and B's defences then show it, B's
// revenge button changes nothing, A comes back as the same account, and A's
// battle button fights B (its name and its village's levels).
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameInstall.h"
#include "app/Runner.h"
#include "engine/async/Task.h"
#include "engine/backend/DeviceIdentity.h"
#include "engine/core/Application.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"
#include "engine/platform/ProcessReset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/opponent/FakeDataGenerator.h"
#include "game/battle/versus/VSPanelManager.h"
#include "game/interface/UIBattleButton.h"
#include "game/interface/UIWarHistoryElementController.h"
#include "game/interface/WarHistoryManager.h"
#include "game/online/cloud/PlayerLookups.h"
#include "game/online/login/PlayFabLoginManager.h"
#include "game/online/matchmaking/Matchmaker.h"
#include "game/startup/SceneTransitionManager.h"
#include "server/EmbeddedServer.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/SaveEdits.h"
#include "tests/support/TempFolder.h"

namespace {

// The repository's data folder, used both by the server and as the game's data path. A process
// reset is followed by setting this path again, in SetUp before the first run and at the end of
// each Run.
const std::filesystem::path kDataDir = std::filesystem::path(STOCKADE_SOURCE_DIR) / "data";

// Looked up anew at each use instead of being kept, because scenes come and go during a run.
// Callers take a null result to mean that the village is not there at the moment.
engine::Scene* Village() { return engine::SceneManager::GetSceneByName("02_Village"); }

template <class T>
T* Service() {
  // Searches only the scene that outlives scene changes, so the same call works in the village and
  // in the battle. It can find nothing early in a run, so callers test the pointer before using
  // it.
  return engine::SceneManager::DontDestroyOnLoadScene().FindObjectOfType<T>(true);
}

// One war history row as the player sees it.
struct Row {
  // The texts and flags are copies, so they can still be checked after the run has ended. The
  // element pointer belongs to the village scene and is used only in the frame that built the row.
  std::string name, percent, gold;
  std::vector<bool> whiteStars;
  bool revenge = false;
  bool attack = false;
  InGameUI::UIWarHistoryElementController* element = nullptr;
};

// An empty result covers no village, no history manager and no rows yet alike, so a frame callback
// can simply call this again in the next frame until something comes back.
std::vector<Row> Rows() {
  std::vector<Row> rows;
  engine::Scene* village = Village();
  if (!village) return rows;
  auto* history = village->FindObjectOfType<InGameUI::WarHistoryManager>(true);
  if (!history) return rows;
  for (auto* e : village->FindObjectsOfType<InGameUI::UIWarHistoryElementController>(true)) {
    Row row;
    row.name = e->nameText ? e->nameText->text : "";
    row.percent = e->percentText ? e->percentText->text : "";
    row.gold = e->goldCountText ? e->goldCountText->text : "";
    // A star counts only if its color is exactly opaque white. A battle reported with a star count
    // of 3 is therefore expected as true, true, true.
    for (engine::ui::Image* star : e->stars) row.whiteStars.push_back(star->color == engine::Color(1, 1, 1, 1));
    // Reads the button's own active flag, not whether its parents are active, so the answer does
    // not depend on the history panel being open.
    row.revenge = e->revengeButton && e->revengeButton->gameObject()->activeSelf();
    // Attack or defence is told by the list the row hangs under, as the player sees it, not by a
    // field of the record.
    row.attack = history->containerAttackList && e->transform()->IsChildOf(history->containerAttackList);
    row.element = e;
    rows.push_back(row);
  }
  return rows;
}

// Whether a text on screen reads `message`.
bool Shown(const std::string& message) {
  // A message may belong to the village or to an object that persists across scenes, so both are
  // searched. The village entry can be null, which the loop skips.
  for (engine::Scene* scene : {Village(), &engine::SceneManager::DontDestroyOnLoadScene()}) {
    if (!scene) continue;
    // The search takes in inactive objects as well, so a matching text counts only when it and all
    // its parents are active.
    for (engine::ui::Text* text : scene->FindObjectsOfType<engine::ui::Text>(true))
      if (text->text == message && text->gameObject()->activeInHierarchy()) return true;
  }
  return false;
}

// A level 1 barracks and a deck of one kind in the player's saves.
void GiveBarracksAndDeck(const std::filesystem::path& player) {
  // Works on the files an earlier run has saved, so the player must have played once, and must not
  // be running now. The changes take effect when the next run loads them. Only the deck's soldier
  // list is replaced; the other fields are written back as read.
  engine::Json map = engine::Json::parse(ReadTextFile(player / "BuildingMapData.json"));
  test::AddBarracks(map, 1);
  WriteTextFile(player / "BuildingMapData.json", map.dump());
  engine::Json deck = engine::Json::parse(ReadTextFile(player / "SoldierDeckData.json"));
  deck["soldiers"] = std::vector<int>{0};
  WriteTextFile(player / "SoldierDeckData.json", deck.dump());
}

// Empty until the login has a result, so the frame callbacks also use it as the test for being
// logged in.
std::optional<std::string> LoggedInId() {
  auto* login = Service<PlayFabSystems::Login::PlayFabLoginManager>();
  if (!login || !login->result) return std::nullopt;
  return login->result->PlayFabId;
}

std::string LoggedInName() {
  auto* login = Service<PlayFabSystems::Login::PlayFabLoginManager>();
  // Each link down to the profile can be absent, and so can the display name itself. All these
  // cases give an empty string, which the tests treat as no name.
  if (!login || !login->result || !login->result->InfoResultPayload || !login->result->InfoResultPayload->PlayerProfile)
    return "";
  return login->result->InfoResultPayload->PlayerProfile->DisplayName.value_or("");
}

class TwoPlayerScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ProcessState::ResetForTests();
    engine::Paths::SetDataPath(kDataDir);
    // One server and one database serve all the runs of a test, so what one player's run reports
    // is there for the next player's run. The port it returns goes into each run's backend
    // address.
    port = server.Start((backendFolder.path() / "backend.db").string(), kDataDir.string());
  }
  void TearDown() override {
    server.Stop();
    engine::ResetProcessForTests();
  }

  // The whole game in `player`'s folder against the shared backend, with
  // `everyFrame` run in each frame's update. Each frame also gives the
  // backend's replies a moment of real time.
  int Run(const std::filesystem::path& player, double seconds, const std::function<void()>& everyFrame) {
    std::ostringstream out;
    // Emptied for each run, so a failed assertion prints the messages of the run that failed and
    // not those of earlier ones.
    err.str("");
    app::Options o;
    o.headless = true;
    o.fast = true;
    o.seconds = seconds;
    o.dataDir = player;
    o.backendUrl = "http://127.0.0.1:" + std::to_string(port);
    int code = 0;
    {
      // The inner scope destroys the runner before the process state is reset below, and while the
      // callback that its frame hook refers to still exists.
      app::Runner runner(o, out, err);
      runner.SetInstaller([&](const app::GameHooks& hooks) {
        // The game is installed first and the test's hook is added to the application afterwards.
        // The hook calls the test's step and then sleeps 1 ms, since fast frames alone could use
        // up the run before a reply arrives over HTTP.
        app::InstallStockade(hooks);
        engine::Application::Current()
            .AddFrameHook(engine::FramePhase::Update,
                          [&] {
                            if (everyFrame) everyFrame();
                            std::this_thread::sleep_for(std::chrono::milliseconds(1));
                          })
            .Release();
      });
      code = runner.Run();
    }
    // One test plays several runs in the same process, so each must leave nothing behind in
    // memory: state, scene registry and startup callbacks are cleared. What carries over is in the
    // players' folders and on the server. The data path is set last, after the reset.
    engine::ResetProcessForTests();
    engine::SceneManager::ClearRegistry();
    engine::Application::ClearBeforeFirstSceneLoad();
    engine::Paths::SetDataPath(kDataDir);
    return code;
  }

  // Declared before the server, so the folders are destroyed after it. A player's folder stays the
  // same across runs, which is what makes a later run a restart of the same player.
  TempFolder backendFolder, a, b;
  server::EmbeddedServer server;
  int port = 0;
  std::ostringstream err;
};

TEST_F(TwoPlayerScenarioTest, AReportedBattleShowsOnBothSidesAndTheBattleButtonFightsTheOtherPlayer) {
  // B plays once, so it stands on the leaderboard with its first village.
  std::string bId, bName;
  ASSERT_EQ(Run(b.path(), 3.0,
                [&] {
                  // Repeated in each frame, so the values kept are those of the last frame with
                  // both a village and a login.
                  if (Village() && LoggedInId()) {
                    bId = *LoggedInId();
                    bName = LoggedInName();
                  }
                }),
            0)
      << err.str();
  ASSERT_FALSE(bId.empty()) << "B logged in";
  ASSERT_FALSE(bName.empty());

  // A finds B through the matchmaker and reports a battle won against it.
  std::string aId, aName;
  std::optional<std::string> found;
  std::optional<bool> reported;
  {
    // These live outside the callback because the work spans many frames. The task is declared
    // after the report that started it, so it is destroyed first.
    std::optional<engine::Task<>> load;
    std::unique_ptr<PlayFabSystems::Cloud::HandleEndGame> report;
    std::optional<engine::Task<std::any>> sent;
    ASSERT_EQ(Run(a.path(), 6.0,
                  [&] {
                    auto* matchmaker = Service<PlayFabSystems::Matchmaker>();
                    if (!Village() || !LoggedInId() || !matchmaker) return;
                    // The callback advances one step at a time: start the search once, wait for
                    // it, then send one report. The filled load and report variables mark the
                    // steps already taken, so later frames do not repeat them.
                    if (!load) {
                      aId = *LoggedInId();
                      aName = LoggedInName();
                      load = matchmaker->LoadOpponentData();
                    }
                    if (!load->IsCompleted() || report) return;
                    // A search that ends without an opponent is not started again. The name found
                    // then stays empty and the check after the run fails.
                    if (!matchmaker->opponentInfo) return;
                    found = matchmaker->OpponentName();
                    PlayFabSystems::Cloud::EndMatchRecord record;
                    record.playerID = aId;
                    record.opponentID = matchmaker->opponentInfo->PlayFabId;
                    record.goldCount = 120;
                    record.starCount = 3;
                    record.totalBuildingPercent = 57;
                    // Both are given default values, so the report carries them as present but
                    // without content.
                    record.spentSoldiers.emplace();
                    record.totalLoots.emplace();
                    report = std::make_unique<PlayFabSystems::Cloud::HandleEndGame>(record);
                    sent = report->Run();
                  }),
              0)
        << err.str();
    // A task still unfinished at the end leaves the outcome unset, so the later check tells no
    // answer apart from an answer of false.
    if (sent && sent->IsCompleted()) reported = std::any_cast<bool>(sent->GetResult());
  }
  ASSERT_EQ(found, bName) << "A's only neighbour on the leaderboard is B";
  ASSERT_EQ(reported, true) << "the server took the report";
  ASSERT_NE(aId, bId);

  // B's village is made bigger on the backend, so that the battle shows
  // which map it fights; A gets a barracks and a deck to fight with.
  {
    server_test::Connection connection(port);
    // Logging in with the device identity kept in B's folder reaches B's own account. The check
    // that follows makes sure of this before a map is written to it.
    const server_test::Player asB = connection.Login(engine::backend::DeviceIdentity(b.path()).id());
    ASSERT_EQ(asB.id, bId);
    // Starts from the first village's map and changes only building 50 to level 4. The battle must
    // later show a hall level of 4, which proves that it was built from this stored map.
    engine::Json map = engine::Json::parse(ReadTextFile(kDataDir / "Maps" / "FirstLoginMap.json"))["mapData"];
    for (auto& record : map["content"])
      if (record["commonContent"]["buildingId"] == 50) record["commonContent"]["level"] = 4;
    ASSERT_EQ(connection.Write(asB, "Building", map.dump()).status, 200);
  }
  GiveBarracksAndDeck(a.path());

  // A again: the same account, its attack on B in the war history, and the
  // battle button's opponent is B.
  std::optional<std::string> againId;
  std::vector<Row> aRows;
  bool clicked = false;
  std::string versusName;
  WarZone::FakeData fought;
  bool inBattle = false;
  ASSERT_EQ(Run(a.path(), 9.0,
                [&] {
                  // The battle scene is tested first, and the callback returns there without
                  // touching the village. The opponent is copied again in each battle frame, so
                  // the values checked are the last ones seen.
                  if (auto* zone = engine::SceneManager::GetSceneByName("03_Warzone")) {
                    if (auto* generator = zone->FindObjectOfType<WarZone::FakeDataGenerator>(true)) {
                      inBattle = true;
                      fought = generator->fakeData;
                      if (auto* versus = Service<WarZone::VSPanelManager>();
                          versus && versus->enemyPanel && versus->enemyPanel->enemyName)
                        versusName = versus->enemyPanel->enemyName->text;
                    }
                    return;
                  }
                  if (!Village() || !LoggedInId()) return;
                  againId = LoggedInId();
                  std::vector<Row> rows = Rows();
                  // Rows appearing means that the history has arrived. They are copied before the
                  // battle button is invoked, and the flag keeps later frames from pressing it
                  // again.
                  if (rows.empty() || clicked) return;
                  aRows = rows;
                  clicked = true;
                  auto* battle = Village()->FindObjectOfType<InGameUI::UIBattleButton>(true);
                  if (battle && battle->button) battle->button->onClick.Invoke();
                }),
            0)
      << err.str();
  EXPECT_EQ(againId, aId) << "a restart is the same account";
  ASSERT_EQ(aRows.size(), 1u);
  EXPECT_TRUE(aRows[0].attack);
  EXPECT_EQ(aRows[0].name, bName);
  EXPECT_EQ(aRows[0].percent, "57%");
  EXPECT_EQ(aRows[0].gold, "120");
  EXPECT_EQ(aRows[0].whiteStars, (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(aRows[0].revenge) << "an attack offers no revenge";
  ASSERT_TRUE(inBattle) << "the battle button led to the battle";
  EXPECT_EQ(fought.profile.name, bName) << "the battle fights B";
  EXPECT_EQ(fought.hallLevel, 4) << "B's town hall, from its map";
  EXPECT_EQ(versusName, bName) << "the versus panel names B";

  // B again: A's attack among its defences, with a revenge button that
  // changes nothing.
  std::vector<Row> bRows;
  bool revenged = false, battleLoaded = false, matchLoaded = false;
  std::optional<Core::LoadWarZoneType> typeBefore, typeAfter;
  double revengeAt = 0;
  ASSERT_EQ(Run(b.path(), 6.0,
                [&] {
                  // This and the matchmaker check stand before the early returns and are never set
                  // back to false, so even a load seen in a single frame counts.
                  if (engine::SceneManager::GetSceneByName("03_Warzone")) battleLoaded = true;
                  auto* matchmaker = Service<PlayFabSystems::Matchmaker>();
                  auto* transition =
                      engine::Application::Current().projectContainer().TryResolve<Core::SceneTransitionManager>();
                  if (matchmaker && (matchmaker->IsLoading() || matchmaker->opponentInfo)) matchLoaded = true;
                  if (!Village() || !transition) return;
                  const double t = engine::Time::unscaledTimeAsDouble();
                  if (!revenged) {
                    std::vector<Row> rows = Rows();
                    if (rows.empty()) return;
                    bRows = rows;
                    // Taken just before the click, so that the comparison covers exactly what the
                    // click could change.
                    typeBefore = transition->LoadWarZoneType;
                    if (rows[0].element->revengeButton) rows[0].element->revengeButton->onClick.Invoke();
                    revenged = true;
                    revengeAt = t;
                  } else if (t > revengeAt + 1.0) {
                    // Read only when more than a second of unscaled time has passed since the
                    // click, to give a delayed effect time to show. If the run ends sooner, the
                    // value stays empty and the test fails.
                    typeAfter = transition->LoadWarZoneType;
                  }
                }),
            0)
      << err.str();
  // The one report gives one row on each side with the same 57%, 120 gold and three stars. Only
  // the name, the list and the revenge button differ.
  ASSERT_EQ(bRows.size(), 1u);
  EXPECT_FALSE(bRows[0].attack);
  EXPECT_EQ(bRows[0].name, aName);
  EXPECT_EQ(bRows[0].percent, "57%");
  EXPECT_EQ(bRows[0].gold, "120");
  EXPECT_EQ(bRows[0].whiteStars, (std::vector<bool>{true, true, true}));
  EXPECT_TRUE(bRows[0].revenge) << "a defence offers revenge";
  ASSERT_TRUE(revenged);
  EXPECT_FALSE(battleLoaded) << "revenge loads no battle";
  EXPECT_FALSE(matchLoaded) << "revenge loads no opponent";
  ASSERT_TRUE(typeAfter.has_value());
  EXPECT_EQ(typeAfter, typeBefore);
}

// Alone on the leaderboard there is nobody to fight: the player is told, and
// the battle goes on against a generated opponent.
TEST_F(TwoPlayerScenarioTest, ThePlayerAloneIsToldAndFightsAGeneratedOpponent) {
  std::string name;
  ASSERT_EQ(Run(a.path(), 3.0, [&] { name = LoggedInName(); }), 0) << err.str();
  ASSERT_FALSE(name.empty()) << "logged in";
  GiveBarracksAndDeck(a.path());

  bool clicked = false, told = false;
  std::optional<WarZone::FakeData> fought;
  ASSERT_EQ(Run(a.path(), 8.0,
                [&] {
                  // Stands before the battle branch, which returns early, so the message is looked
                  // for in both scenes. Once seen it stays recorded, even if the text disappears
                  // later.
                  if (clicked) told = told || Shown(InGameUI::UIBattleButton::kNoOpponentMessage);
                  if (auto* zone = engine::SceneManager::GetSceneByName("03_Warzone")) {
                    if (auto* generator = zone->FindObjectOfType<WarZone::FakeDataGenerator>(true))
                      fought = generator->fakeData;
                    return;
                  }
                  if (!Village() || !LoggedInId() || clicked) return;
                  auto* battle = Village()->FindObjectOfType<InGameUI::UIBattleButton>(true);
                  if (!battle || !battle->button) return;
                  // Set only when a button has been found, so until then each frame tries again,
                  // and afterwards the click is not repeated.
                  clicked = true;
                  battle->button->onClick.Invoke();
                }),
            0)
      << err.str();
  EXPECT_TRUE(told) << "the versus panel says that no opponent was found";
  ASSERT_TRUE(fought.has_value()) << "the battle still starts";
  // A generated name is not known beforehand, so the test asks only that there is one and that it
  // differs from the player's.
  EXPECT_FALSE(fought->profile.name.empty());
  EXPECT_NE(fought->profile.name, name) << "a generated opponent, not the player";
}

}  // namespace
