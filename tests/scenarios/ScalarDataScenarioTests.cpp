// The player's experience end to end, the whole game headless against the
// embedded backend over HTTP: clearing an obstacle adds its experience, the
// value reaches the server's "GeneralData" hashed with the account's key, a
// restart restores it from the data folder, and a data folder that lost the
// values' file takes them back from the server.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/backend/HttpBackendTransport.h"
#include "engine/backend/LocalBackendClient.h"
#include "engine/platform/Json.h"
#include "game/interface/UIBuildingDownPanelManager.h"
#include "game/online/crypto/EncryptionService.h"
#include "game/online/data/DataAssetTypes.h"
#include "game/online/data/IntegerData.h"
#include "game/online/login/PlayFabLoginManager.h"
#include "server/EmbeddedServer.h"
#include "tests/game/village/VillageScene.h"

namespace {

constexpr int kLittleTree = 70;

class ScalarDataScenarioTest : public VillageSceneFixture {
 protected:
  ScalarDataScenarioTest() {
    port = server.Start((folder.path() / "server.db").string(),
                        (std::filesystem::path(STOCKADE_SOURCE_DIR) / "data").string());
  }
  // The client and its transport went with the Application (TearDown).
  ~ScalarDataScenarioTest() override { server.Stop(); }
  void UseServer() {
    engine::backend::HttpBackendSettings settings;
    settings.baseUrl = "http://127.0.0.1:" + std::to_string(port);
    engine::backend::LocalBackendClient::Instance().SetTransport(
        std::make_shared<engine::backend::HttpBackendTransport>(settings));
  }
  void Start(bool cleanStart) {
    UseServer();
    StartVillage(cleanStart);
  }
  void Restart() {
    ASSERT_TRUE(Quit());
    EndApplication();
    NewApplication();
    Start(false);
  }
  DataSystem::IntegerData* Experience() {
    return engine::Resources::Load<DataSystem::IntegerData>(DataSystem::ExperienceDataPath);
  }
  std::string AccountId() {
    auto* login = Service<PlayFabSystems::Login::PlayFabLoginManager>();
    return login && login->result ? login->result->PlayFabId : std::string();
  }
  // The experience the server holds for the account, decrypted with its id.
  std::optional<int32_t> ServerExperience(const std::string& id) {
    std::optional<std::string> general;
    server.GetStore().Read([&](server::StoreTx& tx) {
      if (auto account = tx.AccountById(id))
        if (auto value = tx.UserValue(account->seq, "GeneralData")) general = value->value;
    });
    if (!general) return std::nullopt;
    for (const auto& record : engine::Json::parse(*general))
      if (record["ID"] == "Experience" && record["Value"].is_string())
        return EncryptionSystem::EncryptionService().Decrypt<int32_t>(record["Value"].get<std::string>(),
                                                                      std::string_view(id));
    return std::nullopt;
  }
  // Runs frames (the write queue waits 5 s of quiet) until the server holds `expected`.
  bool ServerReaches(const std::string& id, int32_t expected) {
    for (int i = 0; i < 200; ++i) {
      if (ServerExperience(id) == expected) return true;
      Seconds(0.1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return ServerExperience(id) == expected;
  }

  server::EmbeddedServer server;
  int port = 0;
};

TEST_F(ScalarDataScenarioTest, AnObstaclesExperienceReachesTheServerAndSurvivesARestartAndALostFile) {
  Start(true);
  const std::string id = AccountId();
  ASSERT_EQ(id.size(), 16u) << "logged in";
  EXPECT_EQ(Experience()->Get(), 0);

  VillageBuilding* tree = Building(kLittleTree);
  ASSERT_NE(tree, nullptr);
  Tap(CellOf(tree));
  Village()->FindObjectOfType<InGameUI::UIBuildingDownPanelManager>(true)->RemoveButtonOnClick();
  ASSERT_TRUE(tree->SharedData()->IsRemoving);
  Seconds(11);
  ASSERT_EQ(Building(kLittleTree), nullptr);
  const int32_t experience = Experience()->Get();
  ASSERT_GT(experience, 0) << "the removal's reward counts";
  EXPECT_TRUE(ServerReaches(id, experience)) << "GeneralData reaches the server";
  EXPECT_EQ(engine::Json::parse(ReadText(File("ScalarData")))["Experience"], experience);

  Restart();
  EXPECT_EQ(AccountId(), id);
  EXPECT_EQ(Experience()->Get(), experience) << "the data folder restores it";

  // The values' file is lost, the device identity kept: the server's value comes back.
  ASSERT_TRUE(Quit());
  EndApplication();
  std::filesystem::remove(File("ScalarData"));
  NewApplication();
  Start(false);
  ASSERT_EQ(AccountId(), id);
  for (int i = 0; i < 100 && Experience()->Get() != experience; ++i) {
    Seconds(0.1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(Experience()->Get(), experience);
  EXPECT_TRUE(ServerReaches(id, experience));
}

}  // namespace
