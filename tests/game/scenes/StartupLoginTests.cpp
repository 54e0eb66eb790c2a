// The loading scene's login against the in-memory backend: it logs in with
// the device's identity and a generated name, gives an account without
// "Building" the first-login map once, and ends at once when there is no
// backend or the login fails, so the village is not held up.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>

#include "engine/backend/DeviceIdentity.h"
#include "engine/core/GameObject.h"
#include "game/data/container/GameDataContainer.h"
#include "game/online/cloud/CloudFunctionManager.h"
#include "game/online/login/PlayFabLoginEvents.h"
#include "game/scenes/loading/StartupLogin.h"
#include "tests/game/online/CloudFixture.h"

namespace {

using engine::Json;
using FakeBackend = engine::backend::FakeBackendTransport;

// The constructor scripts a reply for the requests of a full login run and then creates the
// component. No frame has run by then, so a test can still swap a single reply before the login
// begins.
class StartupLoginTest : public CloudTest {
 protected:
  StartupLoginTest() {
    ServeAccount();
    backend->AcceptLogins("0123456789abcdef", "ticket-1", Json::parse(R"({"PlayerProfile":{"PlayerId":""}})"));
    backend->On("/Client/GetPlayerCombinedInfo", [](const FakeBackend::SentRequest&) {
      return FakeBackend::Ok(Json{{"PlayFabId", "0123456789abcdef"},
                                  {"InfoResultPayload", {{"PlayerProfile", {{"PlayerId", "0123456789abcdef"}}}}}});
    });
    // Echoes the requested name, so the reply agrees with whatever name was generated and the test
    // can judge the name from the request alone.
    backend->On("/Client/UpdateUserTitleDisplayName", [](const FakeBackend::SentRequest& request) {
      return FakeBackend::Ok(Json{{"DisplayName", request.body["DisplayName"]}});
    });
    backend->OnFunction("UpdatePlayerStatistics", [](const auto&) { return std::optional<std::string>(); });
    // Captures the fixture and reads storedData when the request comes in. A copy taken here would
    // keep the "[]" of the new account even after a test has set other records.
    backend->OnFunction("RequestPlayFabData", [this](const auto&) { return storedData; });
    backend->On("/Client/GetTitleData", [](const FakeBackend::SentRequest&) {
      return FakeBackend::Ok(Json{{"Data", {{"FirstLoginData", "first map"}}}});
    });
    auto* root = engine::GameObject::Create("Services");
    cloud = root->AddComponent<PlayFabSystems::Cloud::CloudFunctionManager>();
    login = root->AddComponent<Scenes::StartupLogin>();
    login->Construct(cloud);
  }

  // An empty JSON array by default: an account without records, hence without "Building".
  std::optional<std::string> storedData = "[]";
  PlayFabSystems::Cloud::CloudFunctionManager* cloud = nullptr;
  Scenes::StartupLogin* login = nullptr;
};

TEST_F(StartupLoginTest, LogsInWithTheDeviceIdentityAndGivesANewAccountItsMapOnce) {
  engine::Task<> wait = login->WaitForLogin();
  app.StepFrames(8);
  EXPECT_TRUE(wait.IsCompletedSuccessfully());
  EXPECT_TRUE(login->loggedIn());
  const auto logins = backend->Received("/Client/LoginWithCustomID");
  ASSERT_EQ(logins.size(), 1u);
  // A second DeviceIdentity on the same folder must yield the id that was sent, which ties the
  // login to the device's stored identity and not to one object.
  EXPECT_EQ(logins[0].body["CustomId"], engine::backend::DeviceIdentity(folder.path()).id());
  const auto names = backend->Received("/Client/UpdateUserTitleDisplayName");
  ASSERT_EQ(names.size(), 1u);
  // regex_match has to cover the whole string, so "user-0a1b2c3" passes, while an eighth digit or
  // a capital letter fails.
  EXPECT_TRUE(std::regex_match(names[0].body["DisplayName"].get<std::string>(), std::regex("user-[0-9a-f]{7}")));
  EXPECT_EQ(backend->Received("/Client/GetTitleData").size(), 1u);
  // Comparing the whole list shows two things at once: the title data's text goes under
  // "Building", and nothing else is written.
  EXPECT_EQ(writes, (std::vector<std::string>{R"({"KeyValuePairs":{"Building":"first map"}})"}));
}

TEST_F(StartupLoginTest, AnAccountWithItsMapGetsNoFirstLoginData) {
  storedData = R"([{"dataKey":"Building","dataRecord":{"Value":"own map"}}])";
  // Nobody asks for the wait here; stepping the frames is enough to run the login.
  app.StepFrames(8);
  EXPECT_TRUE(login->loggedIn());
  // One request for the stored data shows that the login got as far as looking. Without this, the
  // empty lists below could also come from a run that stopped early.
  EXPECT_EQ(backend->Calls("RequestPlayFabData").size(), 1u);
  EXPECT_TRUE(backend->Received("/Client/GetTitleData").empty());
  EXPECT_TRUE(writes.empty());
}

TEST_F(StartupLoginTest, AFailedLoginOrNoBackendEndsTheWaitAtOnceAndPlaysOffline) {
  // Takes the place of the accepting reply from the constructor; it must be set before the first
  // frame, when the login has not been sent yet.
  backend->On("/Client/LoginWithCustomID",
              [](const FakeBackend::SentRequest&) { return FakeBackend::Refuse(400, "InvalidParams", "refused"); });
  engine::Task<> wait = login->WaitForLogin();
  app.StepFrames(3);
  EXPECT_TRUE(wait.IsCompletedSuccessfully());
  // The two flags answer different questions: ended() says that waiting is over, loggedIn()
  // whether there is an account. A refused login gives true and false.
  EXPECT_TRUE(login->ended());
  EXPECT_FALSE(login->loggedIn());
  EXPECT_TRUE(backend->Calls("RequestPlayFabData").empty());

  // The first component has already ended, so the case without a backend needs a new one, created
  // after the transport is gone.
  client().SetTransport(nullptr);
  auto* offline = engine::GameObject::Create("Offline")->AddComponent<Scenes::StartupLogin>();
  engine::Task<> offlineWait = offline->WaitForLogin();
  app.Step();
  app.Step();
  EXPECT_TRUE(offlineWait.IsCompletedSuccessfully());
  EXPECT_FALSE(offline->loggedIn());
  EXPECT_TRUE(Logged(engine::LogType::Log, "PlayFab", "No backend: playing offline."));
}

}  // namespace
