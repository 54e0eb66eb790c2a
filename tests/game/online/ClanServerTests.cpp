// The clan operations against the real server on a loopback port, through the
// game's HTTP client: a clan made by one player, joined by another, whose
// admin-only requests the server turns down.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/backend/HttpBackendTransport.h"
#include "engine/backend/LocalBackendClient.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "game/online/clans/ClanManager.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/SteppedAppTest.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace ClanSystem;
using server_test::Connection;
using server_test::Json;
using server_test::Player;

// Each test gets its own server, database and temporary folder. Requests travel two ways: the
// game's client singleton, which the clan managers use, and `connection`, a separate line to the
// same server for checking what it really stored.
class ClanServerTest : public SteppedAppTest {
 protected:
  // The order matters: the data path points into the temporary folder before anything is saved,
  // and the server must be started to learn the port that both the connection and the game's
  // transport need.
  ClanServerTest() {
    engine::Paths::SetPersistentDataPath(folder.path());
    port = server.Start((folder.path() / "backend.db").string(), server_test::kDataDir);
    connection.emplace(port);
    client().SetTransport(std::make_shared<engine::backend::HttpBackendTransport>(
        engine::backend::HttpBackendSettings{"http://127.0.0.1:" + std::to_string(port)}));
  }
  ~ClanServerTest() override {
    // The client is a singleton that outlives the test, so its transport to this server is removed
    // while the server member still exists.
    client().SetTransport(nullptr);
    connection.reset();
  }

  static engine::backend::LocalBackendClient& client() { return engine::backend::LocalBackendClient::Instance(); }

  // The game logs in on this device; the server's id of the account.
  std::string LogIn(const std::string& device) {
    // The client holds one session, so logging in switches the account for every manager in the
    // process. Whoever logged in last is the one making the requests.
    client().Logout();
    engine::backend::LoginWithCustomIDRequest request;
    request.CustomId = device;
    request.CreateAccount = true;
    std::string id;
    client().LoginWithCustomID(request, [&id](const engine::backend::LoginResult& r) { id = r.PlayFabId; }, {});
    // The answer arrives while the app steps. A failed login has no handler and shows up as an id
    // that stays empty until the wait runs out.
    EXPECT_TRUE(StepUntil([&] { return !id.empty(); }));
    return id;
  }
  // Steps the app until the condition holds or ten seconds have passed. The condition is checked
  // before the first step, and the short sleep gives the server time to answer between frames.
  bool StepUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      app.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Searches everything captured since the test began, so each wait needs a text that has not
  // appeared earlier.
  bool ConsoleSays(engine::LogType type, const std::string& text) const {
    for (const std::string& line : console.Messages(type))
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  // The group's member ids as the server keeps them.
  std::vector<std::string> Members(const Player& asker, const std::string& group) {
    server_test::Answer a = connection->Post("/Group/ListGroupMembers", Json{{"Group", {{"Id", group}}}}, asker.ticket);
    std::vector<std::string> ids;
    for (const Json& role : a.data().at("Members"))
      for (const Json& m : role.at("Members")) ids.push_back(m["Key"]["Id"].get<std::string>());
    return ids;
  }

  // Declared first and so destroyed last, after the server that keeps its database in it.
  TempFolder folder;
  engine::ConsoleCapture console;
  server::EmbeddedServer server;
  int port = 0;
  std::optional<Connection> connection;
};

TEST_F(ClanServerTest, AClanIsMadeJoinedAndGuardedByTheServer) {
  auto* manager = engine::GameObject::Create("Clans")->AddComponent<ClanManager>();
  const std::string a = LogIn("device-a");
  ClanData wolves;
  wolves.WritableDatas.Name = "Wolves";
  wolves.WritableDatas.Description = "We fight";
  // With this type B's application is answered by an immediate addition; A does nothing in
  // between.
  wolves.Type = ClanType::AnyoneCanJoin;
  manager->CreateGroup(wolves);
  // Creation takes several requests. Waiting for the saved objects ensures that the clan's id and
  // data are there before they are used.
  ASSERT_TRUE(StepUntil([&] { return ConsoleSays(engine::LogType::Log, "Clan Data(Objects) Saved. Version: 2"); }));
  const std::string group = manager->ClanIDCard()->ClanID;
  ASSERT_EQ(group.size(), 16u);
  EXPECT_EQ(manager->ClanIDCard()->CitizenKeys().size(), 1u);

  // A second clan for the same player: the server refuses, the console says why.
  ClanData bears = wolves;
  bears.WritableDatas.Name = "Bears";
  manager->CreateGroup(bears);
  // 409 is HTTP's conflict status. This refusal is also the first of the errors counted further
  // down.
  ASSERT_TRUE(StepUntil([&] { return ConsoleSays(engine::LogType::Error, "AlreadyInClan (409"); }));

  // B joins on its own and reads the clan whole.
  auto* joiner = engine::GameObject::Create("Clans B")->AddComponent<ClanManager>();
  const std::string b = LogIn("device-b");
  joiner->ApplyToGroup(group, EntityKeyGenerator::PlayerEntityKey(b));
  ASSERT_TRUE(
      StepUntil([&] { return ConsoleSays(engine::LogType::Log, "Entity Added to Group: " + b + " to " + group); }));
  // B's manager starts without the clan's details, so what the card holds afterwards came from the
  // server. Comparing it with `wolves` checks the full round trip.
  auto loaded = joiner->InitializeMyClan();
  ASSERT_TRUE(StepUntil([&] { return loaded.IsCompleted(); }));
  const auto& card = joiner->ClanIDCard();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->ClanName, "Wolves");
  EXPECT_EQ(card->ClanData, wolves);
  ASSERT_EQ(card->CitizenKeys().size(), 2u);
  EXPECT_EQ(card->CitizenKeys()[0].Id, a);
  EXPECT_EQ(card->CitizenKeys()[1].Id, b);

  // B's delete and kick of A change nothing.
  joiner->DeleteGroup(group);
  joiner->KickMember(group, EntityKeyGenerator::PlayerEntityKey(a));
  // The refused second clan accounts for one error, B's delete and kick for the other two.
  ASSERT_TRUE(StepUntil([&] { return console.Messages(engine::LogType::Error).size() >= 3; }));
  // This login uses the separate connection, so the game's client remains B while the member list
  // is read with A's ticket.
  const Player admin = connection->Login("device-a");
  EXPECT_EQ(Members(admin, group), (std::vector<std::string>{a, b}));
  EXPECT_FALSE(ConsoleSays(engine::LogType::Log, "Group Deleted"));

  // A kicks B.
  LogIn("device-a");
  // The same request B was refused goes through now that the client is logged in as A again, and
  // the server's own list confirms it.
  manager->KickMember(group, EntityKeyGenerator::PlayerEntityKey(b));
  ASSERT_TRUE(StepUntil([&] { return ConsoleSays(engine::LogType::Log, "Entity kicked from Group: " + b); }));
  EXPECT_EQ(Members(admin, group), std::vector<std::string>{a});
}

}  // namespace
