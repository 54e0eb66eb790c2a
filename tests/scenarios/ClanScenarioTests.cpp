// Two players and one clan on the real embedded backend over HTTP: A makes
// "Wolves" (AnyoneCanJoin) through the village's clan panel, B applies and
// accepts itself, and its read of the clan lists both members; B's delete and
// its kick of A are refused by the server and change nothing; A kicks B.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/GameInstall.h"
#include "app/Runner.h"
#include "engine/backend/HttpBackendTransport.h"
#include "engine/backend/LocalBackendClient.h"
#include "engine/core/Console.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Paths.h"
#include "engine/platform/ProcessReset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/interface/UIPanelActivateControllerBase.h"
#include "game/online/clans/ClanManager.h"
#include "game/online/clans/panels/ClanPanelAssets.h"
#include "game/online/clans/panels/ClanPanelManager.h"
#include "game/online/login/LoginPlayfab.h"
#include "game/scenes/village/VillageClanPanel.h"
#include "server/EmbeddedServer.h"
#include "tests/support/SteppedAppTest.h"
#include "tests/support/TempFolder.h"

namespace {

using ClanSystem::ClanIDCard;
using ClanSystem::ClanManager;
using engine::backend::EntityKey;

const std::filesystem::path kDataDir = std::filesystem::path(STOCKADE_SOURCE_DIR) / "data";

class ClanScenarioTest : public SteppedAppTest {
 protected:
  ClanScenarioTest() {
    ClanSystem::RegisterClanAssetTypes();
    engine::Paths::SetPersistentDataPath(folder.path());
    const int port = server.Start((folder.path() / "backend.db").string(), kDataDir.string());
    engine::backend::HttpBackendSettings settings;
    settings.baseUrl = "http://127.0.0.1:" + std::to_string(port);
    engine::backend::LocalBackendClient::Instance().SetTransport(
        std::make_shared<engine::backend::HttpBackendTransport>(settings));
  }
  ~ClanScenarioTest() override {
    engine::backend::LocalBackendClient::Instance().SetTransport(nullptr);
    server.Stop();
  }

  template <class Done>
  void StepUntil(Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < end) {
      app.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Lets every sent request and its follow-ups come back.
  void Settle() {
    for (int i = 0; i < 4; ++i) {
      (void)engine::backend::LocalBackendClient::Instance().Flush(5);
      app.StepFrames(3);
    }
  }
  // Logs the device in (the backend client then speaks for it); its player key.
  EntityKey LogIn(const std::string& deviceId) {
    PlayFabSystems::Login::LoginPlayFabOnDeviceID controller(deviceId, "");
    PlayFabSystems::Login::PlayFabDeviceIDLoginService service;
    engine::Task<> login = controller.Login(service);
    StepUntil([&] { return login.IsCompleted(); });
    EXPECT_TRUE(login.IsCompletedSuccessfully());
    Settle();
    const std::string id = controller.LoginResult ? controller.LoginResult->PlayFabId : std::string();
    EXPECT_FALSE(id.empty());
    return EntityKey{id, std::string("title_player_account")};
  }
  std::shared_ptr<ClanIDCard> ReadClan(ClanManager* manager, std::optional<EntityKey> key = std::nullopt) {
    engine::Task<std::shared_ptr<ClanIDCard>> read = manager->GetUserClan(std::move(key));
    StepUntil([&] { return read.IsCompleted(); });
    return read.IsCompletedSuccessfully() ? read.GetResult() : nullptr;
  }

  TempFolder folder;
  engine::ConsoleCapture console;
  server::EmbeddedServer server;
};

TEST_F(ClanScenarioTest, AClanIsMadeInThePanelJoinedAndManagedUnderTheServersRights) {
  const EntityKey a = LogIn("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
  auto* aClans = engine::GameObject::Create("ClansOfA")->AddComponent<ClanManager>();

  // A, through the panel: the name typed in, the type stepped to AnyoneCanJoin, Create.
  engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  Scenes::VillageClanPanel panel = Scenes::VillageClanPanel::CreateOn(canvas);
  panel.status->clanManager = aClans;
  panel.controller->panel->SetActive(true);
  app.Step();
  ASSERT_EQ(panel.manager->_groupManager, aClans);
  panel.nameField->setText("Wolves");
  panel.typeForward->onClick.Invoke();
  panel.createButton->onClick.Invoke();
  Settle();
  app.Step();
  ASSERT_NE(aClans->ClanIDCard(), nullptr);
  const std::string group = aClans->ClanIDCard()->ClanID;
  ASSERT_FALSE(group.empty()) << "the server made the group";
  EXPECT_EQ(panel.statusText->text, "Clan: Wolves");
  const std::shared_ptr<ClanIDCard> made = ReadClan(aClans);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->ClanName, "Wolves");
  EXPECT_EQ(made->ClanData.Type, ClanSystem::ClanType::AnyoneCanJoin);
  EXPECT_EQ(made->CitizenKeys(), std::vector<EntityKey>{a});

  // B applies and accepts itself, then reads the clan with both members.
  const EntityKey b = LogIn("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
  auto* bClans = engine::GameObject::Create("ClansOfB")->AddComponent<ClanManager>();
  bClans->ApplyToGroup(group, b);
  Settle();
  EXPECT_TRUE(console.Contains(engine::LogType::Log, "Entity Added to Group: " + b.Id + " to " + group));
  std::shared_ptr<ClanIDCard> joined = ReadClan(bClans);
  ASSERT_NE(joined, nullptr);
  EXPECT_EQ(joined->ClanID, group);
  EXPECT_EQ(joined->CitizenKeys().size(), 2u);

  // B is no admin: its delete and its kick of A come back refused.
  console.Clear();
  bClans->DeleteGroup(group);
  bClans->KickMember(group, a);
  Settle();
  EXPECT_EQ(console.Count(engine::LogType::Error), 2u);
  EXPECT_FALSE(console.Contains("Group Deleted"));
  EXPECT_FALSE(console.Contains("Entity kicked from Group"));
  joined = ReadClan(bClans);
  ASSERT_NE(joined, nullptr) << "the clan is still there";
  EXPECT_EQ(joined->CitizenKeys().size(), 2u);

  // A, the admin, kicks B: the clan keeps A alone, and B is in none.
  LogIn("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
  aClans->KickMember(group, b);
  Settle();
  EXPECT_TRUE(console.Contains(engine::LogType::Log, "Entity kicked from Group: " + b.Id + " to " + group));
  const std::shared_ptr<ClanIDCard> after = ReadClan(aClans);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->CitizenKeys(), std::vector<EntityKey>{a});
  EXPECT_EQ(ReadClan(aClans, b), nullptr);
}

// The whole game, headless: a clan made in the first run is the player's
// clan card from the start of the next (loaded once after the login), and a
// clean start's new player has none.
class ClanGameScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ProcessState::ResetForTests();
    engine::Paths::SetDataPath(kDataDir);
  }
  void TearDown() override { engine::ResetProcessForTests(); }

  // Runs the game for 3 s, calling `everyFrame` on each frame's update.
  int Run(bool cleanStart, std::function<void()> everyFrame) {
    app::Options o;
    o.headless = true;
    o.fast = true;
    o.seconds = 3.0;
    o.dataDir = folder.path();
    o.cleanStart = cleanStart;
    app::Runner runner(o, out, err);
    runner.SetInstaller([&](const app::GameHooks& hooks) {
      app::InstallStockade(hooks);
      engine::Application::Current().AddFrameHook(engine::FramePhase::Update, everyFrame).Release();
    });
    const int code = runner.Run();
    engine::ResetProcessForTests();
    engine::Paths::SetDataPath(kDataDir);
    return code;
  }
  static ClanManager* GameClans() {
    return engine::SceneManager::DontDestroyOnLoadScene().FindObjectOfType<ClanManager>(true);
  }

  TempFolder folder;
  engine::ConsoleCapture console;
  std::ostringstream out, err;
};

TEST_F(ClanGameScenarioTest, ARestartLoadsThePlayersClanAndACleanStartHasNone) {
  bool created = false, saved = false;
  ASSERT_EQ(Run(false,
                [&] {
                  engine::Scene* village = engine::SceneManager::GetSceneByName("02_Village");
                  if (!village || engine::Time::unscaledTimeAsDouble() < 1.5) return;
                  auto* panel = village->FindObjectOfType<ClanSystem::ClanPanelManager>(true);
                  if (!panel) return;
                  if (!created) {
                    created = true;
                    panel->_groupManager = GameClans();
                    panel->ClanNameInputField->setText("Wolves");
                    panel->CreateClanButton();
                  }
                  // A fast run's frames outpace the wire: wait here for each reply.
                  if (!saved) {
                    (void)engine::backend::LocalBackendClient::Instance().Flush(2);
                    saved = console.Contains(engine::LogType::Log, "Clan Data(Objects) Saved.");
                  }
                }),
            0)
      << err.str();
  ASSERT_TRUE(created);
  ASSERT_TRUE(saved) << err.str();

  std::string loaded = "(none)";
  ASSERT_EQ(Run(false,
                [&] {
                  (void)engine::backend::LocalBackendClient::Instance().Flush(0.5);
                  ClanManager* clans = GameClans();
                  if (clans && clans->ClanIDCard()) loaded = clans->ClanIDCard()->ClanName;
                }),
            0)
      << err.str();
  EXPECT_EQ(loaded, "Wolves") << "the clan card is loaded after the login";

  bool hasCard = true;
  ASSERT_EQ(Run(true,
                [&] {
                  (void)engine::backend::LocalBackendClient::Instance().Flush(0.5);
                  ClanManager* clans = GameClans();
                  hasCard = clans && clans->ClanIDCard() && !clans->ClanIDCard()->ClanName.empty();
                }),
            0)
      << err.str();
  EXPECT_FALSE(hasCard) << "a new player is in no clan";
}

}  // namespace
