// The matchmaking and the match report against the real server on a loopback
// port, through the game's HTTP client: the opponent comes from the
// leaderboard and the report lands in the opponent's match history.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/backend/HttpBackendTransport.h"
#include "engine/backend/LocalBackendClient.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "game/data/container/GameDataContainer.h"
#include "game/online/cloud/PlayerLookups.h"
#include "game/online/login/PlayFabLoginManager.h"
#include "game/online/matchmaking/FindOpponent.h"
#include "game/online/matchmaking/LeaderboardManager.h"
#include "game/online/matchmaking/Matchmaker.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/SteppedAppTest.h"
#include "tests/support/TempFolder.h"
#include "game/online/login/PlayFabLoginEvents.h"

namespace {

using server_test::Connection;
using server_test::Json;
using server_test::Player;

// Runs the real server inside the test process and reaches it two ways: connection talks to it
// directly to prepare accounts and read back what was stored, while the game's client goes through
// the HTTP transport. Both use the same port, so whatever the game code sends can be checked from
// the outside.
class MatchmakingServerTest : public SteppedAppTest {
 protected:
  MatchmakingServerTest() {
    engine::Paths::SetPersistentDataPath(folder.path());
    // Start returns the port in use, and both the direct connection and the client's URL are built
    // from it, so the server has to be up before either.
    port = server.Start((folder.path() / "backend.db").string(), server_test::kDataDir);
    connection.emplace(port);
    client().SetTransport(std::make_shared<engine::backend::HttpBackendTransport>(
        engine::backend::HttpBackendSettings{"http://127.0.0.1:" + std::to_string(port)}));
  }
  // The client is a singleton that outlives the fixture, so its transport has to be taken away by
  // hand, or the next user of the client would still point at a server that is gone.
  ~MatchmakingServerTest() override {
    // The client's connections close before the server waits for them.
    client().SetTransport(nullptr);
    connection.reset();
  }

  static engine::backend::LocalBackendClient& client() { return engine::backend::LocalBackendClient::Instance(); }

  // A named account on the leaderboard, set up as the login and the first
  // village write leave it.
  Player Account(const std::string& device, const std::string& name, bool withBuilding) {
    // The device name identifies the account: a later login with the same custom id reaches the
    // same player, which the test relies on for "device-a".
    Player p = connection->Login(device);
    // These are EXPECT and not ASSERT because a fatal assertion returns without a value, which a
    // function returning Player cannot do.
    EXPECT_EQ(connection->SetName(p, name).status, 200);
    EXPECT_EQ(connection->Execute(p, "UpdatePlayerStatistics", Json{{"KeyValuePairs", {{"Rank", 1}}}}).status, 200);
    if (withBuilding) {
      EXPECT_EQ(connection->Write(p, "Building", "[]").status, 200);
    }
    return p;
  }
  // Replies come over a real socket, so a fixed number of frames would not do. The app is stepped
  // until the condition holds, and after ten seconds the answer is false, so a lost reply fails
  // the test instead of hanging it. A condition that already holds returns without a step.
  bool StepUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      app.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // Members are destroyed in reverse order, so the server is gone before the folder that holds its
  // database file.
  TempFolder folder;
  server::EmbeddedServer server;
  int port = 0;
  // Optional because a connection needs the port, which is known only once the server has started.
  std::optional<Connection> connection;
};

TEST_F(MatchmakingServerTest, APlayerFindsAnotherThroughTheLeaderboardAndReportsTheMatchToIt) {
  // Both accounts have Rank 1, so apart from the player's own row only Bravo is there to be
  // picked.
  const Player b = Account("device-b", "Bravo", true);
  const Player a = Account("device-a", "Alpha", true);

  auto* services = engine::GameObject::Create("services");
  auto* login = services->AddComponent<PlayFabSystems::Login::PlayFabLoginManager>();
  auto* leaderboard = services->AddComponent<PlayFabSystems::LeaderboardManager>();
  auto* matchmaker = services->AddComponent<PlayFabSystems::Matchmaker>();
  PlayFabSystems::FindOpponent finder;
  finder.Construct(leaderboard, nullptr, login);
  matchmaker->Construct(&finder, nullptr);

  engine::backend::LoginWithCustomIDRequest request;
  request.CustomId = "device-a";
  request.CreateAccount = true;
  request.InfoRequestParameters.GetPlayerProfile = true;
  client().LoginWithCustomID(request,
                             [](const engine::backend::LoginResult& result) {
                               // The login manager gets its result through this event and not from
                               // the client call, so the manager must exist before the login is
                               // sent.
                               PlayFabSystems::Login::PlayFabLoginEvents::TriggerSuccessEvent(result);
                             },
                             {});
  ASSERT_TRUE(StepUntil([&] { return login->result.has_value(); }));
  ASSERT_EQ(login->result->PlayFabId, a.id);

  auto load = matchmaker->LoadOpponentData();
  ASSERT_TRUE(StepUntil([&] { return load.IsCompleted(); }));
  ASSERT_TRUE(load.IsCompletedSuccessfully());
  ASSERT_TRUE(matchmaker->opponentInfo);
  EXPECT_EQ(matchmaker->opponentInfo->PlayFabId, b.id) << "the player's own row is never picked";
  EXPECT_EQ(matchmaker->OpponentName(), "Bravo");

  PlayFabSystems::Cloud::EndMatchRecord record;
  record.playerID = login->result->PlayFabId;
  record.opponentID = matchmaker->opponentInfo->PlayFabId;
  record.goldCount = 120;
  record.starCount = 3;
  record.totalBuildingPercent = 57;
  // An engaged but empty list is different from an unset one: the backend expects a list here,
  // even when nothing was spent or looted.
  record.spentSoldiers.emplace();
  record.totalLoots.emplace();
  PlayFabSystems::Cloud::HandleEndGame report(record);
  // The report is a local object that has to stay alive until its task has completed, which the
  // wait below ensures.
  auto sent = report.Run();
  ASSERT_TRUE(StepUntil([&] { return sent.IsCompleted(); }));
  EXPECT_TRUE(std::any_cast<bool>(sent.GetResult()));

  const Json stored = connection->Read(b, "MatchHistory");
  ASSERT_TRUE(stored.is_string());
  // The stored value is itself JSON text inside a JSON string, so it is parsed a second time.
  const Json history = Json::parse(stored.get<std::string>());
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0]["playerID"], a.id);
  EXPECT_EQ(history[0]["opponentID"], b.id);
  // The counts go out as numbers but stand in the history as text: 120 comes back as "120".
  EXPECT_EQ(history[0]["goldCount"], "120");
  EXPECT_EQ(history[0]["starCount"], "3");
  EXPECT_EQ(history[0]["totalBuildingPercent"], "57");
}

}  // namespace
