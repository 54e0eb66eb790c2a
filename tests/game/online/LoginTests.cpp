// The login controllers against the in-memory backend: the name rule, what
// each kind sends, how a new account is completed (name, Rank) in each of
// the reply's four shapes, and how failures reach the awaiting caller.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/backend/DeviceIdentity.h"
#include "game/online/login/LocalPlatformSignIn.h"
#include "game/online/login/LoginPlayfab.h"
#include "game/online/login/PlayFabLoginEvents.h"
#include "game/online/login/PlayFabLoginManager.h"
#include "tests/game/online/CloudFixture.h"

namespace {

using namespace PlayFabSystems::Login;
using engine::LogType;
using FakeBackend = engine::backend::FakeBackendTransport;
using engine::Json;

// A controller holds the credential and the name passed through the name rule; its Login takes a
// service, and the returned task settles while frames are stepped. A reply without a profile leads
// to a second request for it before the login is announced. A missing name or Rank is then sent to
// the backend. Success and failure travel through the login events, where the manager and the
// fixture listen, and a failure also reaches whoever awaits the task. The controller has to live
// until the reply, or the login reaches nothing.
TEST(LoginNameRule, PadsCutsOrGeneratesTheName) {
  struct Case {
    std::string given;
    std::string expected;
  };
  // Twenty-five characters is the longest name that is kept. One more does not shorten it to 25
  // but cuts it to 12.
  const std::string name25 = "abcdefghijklmnopqrstuvwxy";
  const std::vector<Case> cases{
      {"ab", "ab0"},
      {"a", "a00"},
      {"abc", "abc"},
      {name25, name25},
      {name25 + "z", "abcdefghijkl"},
      // Code points are counted, and a cut keeps them whole.
      {"\xC3\xA9",
       "\xC3\xA9"
       "00"},
      {std::string(11, 'x') + "\xC3\xA9" + std::string(14, 'y'), std::string(11, 'x') + "\xC3\xA9"},
  };
  // The accented letter is two bytes but one code point, so it gets two zeros to reach three. The
  // last name has 26 code points and is cut to 12, eleven x and that letter; a cut after 12 bytes
  // would have split it.
  for (const Case& c : cases) EXPECT_EQ(ApplyNameRule(c.given), c.expected) << c.given;

  // "user-" and seven hexadecimal digits make 12 characters, the same length as a name that was
  // cut.
  const std::regex generated("user-[0-9a-f]{7}");
  const std::string first = ApplyNameRule("");
  EXPECT_TRUE(std::regex_match(first, generated)) << first;
  EXPECT_NE(first, ApplyNameRule("")) << "each empty name gets its own";
  // The constructor applies the rule itself, so a controller given an empty name already holds a
  // generated one before it logs in.
  EXPECT_EQ(LoginPlayFabOnDeviceID("device", "").userName.size(), 12u);
}

// Adds the handlers for completing an account, a manager and listeners for both login events.
// Logins are not accepted yet: each test sets the login replies it needs before it starts a
// controller.
class LoginTest : public CloudTest {
 protected:
  LoginTest() {
    backend->OnFunction("UpdatePlayerStatistics", [this](const std::optional<std::string>& parameter) {
      statistics.push_back(parameter.value_or("<none>"));
      return std::optional<std::string>();
    });
    // Returns the name it was sent, as if the backend had accepted it; a test that needs a refusal
    // replaces this route.
    backend->On("/Client/UpdateUserTitleDisplayName", [](const FakeBackend::SentRequest& request) {
      return FakeBackend::Ok(Json{{"DisplayName", request.body["DisplayName"]}});
    });
    manager = engine::GameObject::Create("Login")->AddComponent<PlayFabLoginManager>();
    succeeded = PlayFabLoginEvents::OnLoginSucceed().Add(
        [this](const engine::backend::LoginResult& result) { announced.push_back(result); });
    failed = PlayFabLoginEvents::OnLoginFailed().Add(
        [this](const engine::backend::PlayFabError& error) { failures.push_back(error.ErrorMessage); });
  }

  std::vector<std::string> DisplayNamesSent() const {
    std::vector<std::string> names;
    for (const auto& r : backend->Received("/Client/UpdateUserTitleDisplayName"))
      names.push_back(r.body["DisplayName"].get<std::string>());
    return names;
  }

  PlayFabLoginManager* manager = nullptr;
  std::vector<std::string> statistics;
  std::vector<engine::backend::LoginResult> announced;
  std::vector<std::string> failures;
  // Declared after the lists their handlers write to, so the subscriptions are destroyed before
  // those lists.
  engine::Subscription succeeded;
  engine::Subscription failed;
};

TEST_F(LoginTest, EachReplyShapeCompletesTheAccountAsItNeeds) {
  struct Case {
    const char* what;
    std::string payload;
    std::optional<std::string> fetched;  // the combined-info reply, when asked for
    std::vector<std::string> namesSent;
    std::vector<std::string> statisticsSent;
    std::optional<std::string> logLine;
  };
  const std::string named = R"("PlayerProfile":{"PlayerId":"","DisplayName":"Kept"})";
  // A name of null counts as no name, just as a profile without the field does.
  const std::string unnamed = R"("PlayerProfile":{"PlayerId":"","DisplayName":null})";
  const std::string ranked = R"("PlayerStatistics":[{"StatisticName":"Rank","Value":4}])";
  const std::string unranked = R"("PlayerStatistics":[])";
  // A missing list of statistics is treated like an empty one: both lead to a Rank being set. The
  // value depends on the path: 0 when the login reply carried the profile, 1 when the profile had
  // to be fetched and has no name.
  const std::vector<Case> cases{
      {"named and ranked", "{" + named + "," + ranked + "}", std::nullopt, {}, {}, std::nullopt},
      {"named, no statistics",
       "{" + named + "," + unranked + "}",
       std::nullopt,
       {},
       {R"({"KeyValuePairs":{"Rank":0}})"},
       "Account exists, even has name but had no Rank. So set it to 0."},
      {"unnamed, no statistics",
       "{" + unnamed + "}",
       std::nullopt,
       {"Ann"},
       {R"({"KeyValuePairs":{"Rank":0}})"},
       "Since this account is had no name, 'Ann' set as the default name."},
      {"unnamed and ranked",
       "{" + unnamed + "," + ranked + "}",
       std::nullopt,
       {"Ann"},
       {},
       "Since this account is had no name, 'Ann' set as the default name."},
      {"no profile: fetched, new",
       R"({"TitleData":{}})",
       R"({"PlayerProfile":{"PlayerId":"0123456789abcdef"},"PlayerStatistics":[]})",
       {"Ann"},
       {R"({"KeyValuePairs":{"Rank":1}})"},
       "Since this account is newly created, 'Ann' set as the default name."},
      {"no profile: fetched, named and ranked",
       R"({})",
       R"({"PlayerProfile":{"PlayerId":"0123456789abcdef","DisplayName":"Kept"},)" + ranked + "}",
       {},
       {},
       std::nullopt},
  };
  // The backend, the lists and the log are shared by the cases, so they are emptied first;
  // otherwise the counts and log lines of one case would satisfy the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    backend->ClearReceived();
    statistics.clear();
    announced.clear();
    console.Clear();
    backend->AcceptLogins("0123456789abcdef", "ticket-1", Json::parse(c.payload));
    int fetches = 0;
    // Registered anew for each case, as it refers to the counter and the case of this round. It
    // reads the fetched reply, which just the last two cases have; for the others the count must
    // stay 0.
    backend->On("/Client/GetPlayerCombinedInfo", [&](const FakeBackend::SentRequest& request) {
      ++fetches;
      // The player is left out or null, so the request is about the account that has just logged
      // in.
      EXPECT_FALSE(request.body.contains("PlayFabId") && !request.body["PlayFabId"].is_null());
      const Json& asked = request.body["InfoRequestParameters"];
      EXPECT_EQ(asked["GetPlayerProfile"], true);
      EXPECT_EQ(asked["GetPlayerStatistics"], true);
      EXPECT_EQ(asked["GetUserReadOnlyData"], true);
      EXPECT_EQ(asked["GetUserVirtualCurrency"], true);
      return FakeBackend::Ok(Json{{"PlayFabId", "0123456789abcdef"}, {"InfoResultPayload", Json::parse(*c.fetched)}});
    });

    LoginPlayFabOnDeviceID controller("device-credential", "Ann");
    PlayFabDeviceIDLoginService service;
    engine::Task<> login = controller.Login(service);
    // One frame brings the login reply. With a profile missing, the task must still be open and
    // nothing announced, since listeners are to get a result that has a profile.
    app.Step();
    if (c.fetched) {
      EXPECT_FALSE(login.IsCompleted()) << "the fetch comes first";
      EXPECT_TRUE(announced.empty());
    }
    // Leaves frames for the fetch and for the updates of name and Rank that may follow it.
    app.StepFrames(4);
    ASSERT_TRUE(login.IsCompletedSuccessfully());
    EXPECT_EQ(fetches, c.fetched ? 1 : 0);
    EXPECT_EQ(DisplayNamesSent(), c.namesSent);
    EXPECT_EQ(statistics, c.statisticsSent);
    if (c.logLine) {
      EXPECT_TRUE(Logged(LogType::Log, "PlayFab", *c.logLine)) << *c.logLine;
    }
    EXPECT_TRUE(Logged(LogType::Log, "PlayFab", "Logged in to PlayFab on device ID."));

    ASSERT_EQ(announced.size(), 1u);
    const auto& profile = announced[0].InfoResultPayload->PlayerProfile;
    ASSERT_TRUE(profile.has_value());
    // No name was sent exactly when the account already had one, and in this table that name is
    // "Kept".
    const std::string expectedName = c.namesSent.empty() ? "Kept" : "Ann";
    EXPECT_EQ(profile->DisplayName, expectedName);
    ASSERT_TRUE(manager->result.has_value());
    // The manager got its result through the event, so it too must hold the name set during this
    // login, not the empty one of the reply.
    EXPECT_EQ(manager->result->InfoResultPayload->PlayerProfile->DisplayName, expectedName);
    // The controller keeps the result as well, for a caller that holds the controller and not the
    // manager.
    EXPECT_EQ(controller.LoginResult->PlayFabId, "0123456789abcdef");
    // A fetched account that lacks nothing costs two requests; a complete login reply, checked
    // below, costs one.
    if (c.fetched && c.namesSent.empty()) {
      EXPECT_EQ(backend->received().size(), 2u) << "login and fetch only";
    }
    if (!c.fetched && c.namesSent.empty() && c.statisticsSent.empty()) {
      EXPECT_EQ(backend->received().size(), 1u) << "nothing but the login";
    }
  }
}

TEST_F(LoginTest, EachKindSendsItsCredentialWithTheAccountCreatedAndItsInformation) {
  backend->AcceptLogins("0123456789abcdef");
  // Set on the client before the controllers run, so that the title in a request can be told from
  // a default.
  client().SetTitleId("title-x");
  struct Case {
    std::unique_ptr<LoginPlayfab> controller;
    std::unique_ptr<IPlayFabLoginService> service;
    std::string route;
    std::string field;
    bool titleId;
    bool currency;
    std::string successLine;
  };
  // The cases own their controllers through unique_ptr and cannot be copied, so they are moved in
  // one by one; an initialiser list would need copies.
  std::vector<Case> cases;
  cases.push_back({std::make_unique<LoginPlayFabOnAndroid>("code", "Ann"),
                   std::make_unique<PlayFabAuthCodeLoginService>(), "/Client/LoginWithGooglePlayGamesServices",
                   "ServerAuthCode", true, true, "Successfully logged in to PlayFab via Google Play Games Services."});
  // The Apple request differs from the other three: it does not ask for the virtual currency.
  cases.push_back({std::make_unique<LoginPlayFabOnApple>("code", "Ann"),
                   std::make_unique<PlayFabIdentityTokenLoginService>(), "/Client/LoginWithApple", "IdentityToken",
                   true, false, "-->>> On Apple."});
  cases.push_back({std::make_unique<LoginPlayFabOnDeviceID>("code", "Ann"),
                   std::make_unique<PlayFabDeviceIDLoginService>(), "/Client/LoginWithCustomID", "CustomId", false,
                   true, "Logged in to PlayFab on device ID."});
  cases.push_back({std::make_unique<LoginPlayFabOnGameCenter>("code", "Ann"),
                   std::make_unique<PlayFabGameCenterLoginService>(), "/Client/LoginWithGameCenter", "PlayerId", true,
                   true, "Successfully logged in to PlayFab via Game Center."});
  int androidSucceeded = 0;
  int appleSucceeded = 0;
  // These events belong to one kind of login and are raised besides the common one. After four
  // logins each has fired once, while the common event has fired four times.
  auto android = LoginPlayFabOnAndroid::OnAndroidLoginSucceed().Add([&](const auto&) { ++androidSucceeded; });
  auto apple = LoginPlayFabOnApple::OnAppleLoginSucceed().Add([&](const auto&) { ++appleSucceeded; });
  for (Case& c : cases) {
    SCOPED_TRACE(c.route);
    // Requests of the kind before would otherwise still be counted.
    backend->ClearReceived();
    engine::Task<> login = c.controller->Login(*c.service);
    app.StepFrames(2);
    EXPECT_TRUE(login.IsCompletedSuccessfully());
    const auto sent = backend->Received(c.route);
    ASSERT_EQ(sent.size(), 1u);
    const Json& body = sent[0].body;
    // The same text is the credential of each kind; what differs is the field it travels in.
    EXPECT_EQ(body[c.field], "code");
    EXPECT_EQ(body["CreateAccount"], true);
    // The device login names none of its own; the client then sends its configured one.
    if (c.titleId) {
      EXPECT_EQ(body["TitleId"], "title-x");
    }
    const Json& asked = body["InfoRequestParameters"];
    for (const char* part : {"GetTitleData", "GetPlayerProfile", "GetPlayerStatistics", "GetUserReadOnlyData"})
      EXPECT_EQ(asked[part], true) << part;
    EXPECT_EQ(asked["GetUserVirtualCurrency"], c.currency);
    EXPECT_TRUE(Logged(LogType::Log, "PlayFab", c.successLine));
  }
  EXPECT_EQ(androidSucceeded, 1);
  EXPECT_EQ(appleSucceeded, 1);
  EXPECT_EQ(announced.size(), 4u);
}

TEST_F(LoginTest, AFailedLoginOrProfileFetchFailsTheAwaitedLoginWithTheBackendsMessage) {
  std::vector<std::string> androidFailures;
  auto android = LoginPlayFabOnAndroid::OnAndroidLoginFailed().Add(
      [&](const engine::backend::PlayFabError& error) { androidFailures.push_back(error.ErrorMessage); });
  // The two refusals carry different messages, so each one can be followed to its own task, log
  // line and event.
  backend->On("/Client/LoginWithCustomID",
              [](const FakeBackend::SentRequest&) { return FakeBackend::Refuse(400, "InvalidParams", "bad id"); });
  backend->On("/Client/LoginWithGooglePlayGamesServices",
              [](const FakeBackend::SentRequest&) { return FakeBackend::Refuse(400, "InvalidParams", "bad code"); });

  LoginPlayFabOnDeviceID device("device", "Ann");
  PlayFabDeviceIDLoginService deviceService;
  engine::Task<> deviceLogin = device.Login(deviceService);
  LoginPlayFabOnAndroid phone("code", "Ann");
  PlayFabAuthCodeLoginService phoneService;
  // Both logins are under way at once on separate controllers, so neither may cancel the other or
  // receive its message.
  engine::Task<> phoneLogin = phone.Login(phoneService);
  app.StepFrames(2);
  ASSERT_TRUE(deviceLogin.IsFaulted());
  try {
    // The failure is stored in the task and thrown here, where the result is asked for. An await
    // gets it in the same way, as a LoginFailedError with the backend's own message.
    deviceLogin.GetResult();
    FAIL() << "a failed login must throw";
  } catch (const LoginFailedError& e) {
    EXPECT_STREQ(e.what(), "bad id");
  }
  EXPECT_TRUE(phoneLogin.IsFaulted());
  EXPECT_THROW(phoneLogin.GetResult(), LoginFailedError);
  EXPECT_TRUE(Logged(LogType::Error, "PlayFab", "Failed to log-in to PlayFab via Device ID: bad id"));
  EXPECT_TRUE(Logged(LogType::Error, "PlayFab", "Failed to log in to PlayFab from Google Play Games: bad code"));
  // The common event hears both failures, in the order the logins were started; the Android event
  // hears just its own.
  EXPECT_EQ(failures, (std::vector<std::string>{"bad id", "bad code"}));
  EXPECT_EQ(androidFailures, (std::vector<std::string>{"bad code"}));
  EXPECT_TRUE(announced.empty());
  // The manager takes nothing from a failed login.
  EXPECT_FALSE(manager->result.has_value());

  // The login itself succeeds but the profile cannot be fetched: a failed login.
  backend->AcceptLogins("0123456789abcdef", "ticket-1", Json::parse("{}"));
  backend->On("/Client/GetPlayerCombinedInfo",
              [](const FakeBackend::SentRequest&) { return FakeBackend::Refuse(500, "InternalError", "store"); });
  failures.clear();
  // The same controller is used again after its failed login, so a failure does not use it up.
  engine::Task<> fetchLogin = device.Login(deviceService);
  app.StepFrames(3);
  EXPECT_TRUE(fetchLogin.IsFaulted());
  EXPECT_EQ(failures, (std::vector<std::string>{"store"}));
  EXPECT_TRUE(announced.empty());
  // Without the profile it is unknown whether the account has a name, so none is sent that might
  // replace it.
  EXPECT_TRUE(backend->Received("/Client/UpdateUserTitleDisplayName").empty());
  EXPECT_THROW(fetchLogin.GetResult(), LoginFailedError);
}

TEST_F(LoginTest, ADisabledManagerKeepsItsResultAndAFailedNameUpdateKeepsTheLogin) {
  // The profile is there but has no name, so no fetch is needed and the name update is the step
  // that fails.
  backend->AcceptLogins("0123456789abcdef", "ticket-1", Json::parse(R"({"PlayerProfile":{"PlayerId":""}})"));
  backend->On("/Client/UpdateUserTitleDisplayName",
              [](const FakeBackend::SentRequest&) { return FakeBackend::Refuse(409, "NameNotAvailable", "taken"); });
  // A disabled manager does not take the announced result; the controller still completes and
  // keeps its own.
  manager->setEnabled(false);
  LoginPlayFabOnDeviceID controller("device", "Ann");
  PlayFabDeviceIDLoginService service;
  engine::Task<> login = controller.Login(service);
  app.StepFrames(4);
  EXPECT_TRUE(login.IsCompletedSuccessfully());
  EXPECT_FALSE(manager->result.has_value());
  // The refused name shows up as an error in the log but does not fail the login, as the account
  // itself is usable.
  EXPECT_TRUE(console.Contains(LogType::Error, "taken"));
  EXPECT_EQ(controller.LoginResult->InfoResultPayload->PlayerProfile->DisplayName, "Ann") << "kept locally";
}

TEST_F(LoginTest, ASecondLoginWhileTheFirstWaitsCancelsTheFirstAndCompletes) {
  backend->AcceptLogins("0123456789abcdef");
  LoginPlayFabOnDeviceID controller("device", "Ann");
  PlayFabDeviceIDLoginService service;
  engine::Task<> first = controller.Login(service);
  // Starting again on the same controller ends the first task at once, before any frame is
  // stepped. One controller therefore has at most one login waiting.
  engine::Task<> second = controller.Login(service);
  EXPECT_TRUE(first.IsCanceled());
  app.StepFrames(2);
  EXPECT_TRUE(second.IsCompletedSuccessfully());
  EXPECT_EQ(controller.LoginResult->PlayFabId, "0123456789abcdef");
}

TEST_F(LoginTest, AReplyForAControllerThatIsGoneReachesNothing) {
  backend->AcceptLogins("0123456789abcdef");
  PlayFabDeviceIDLoginService service;
  {
    LoginPlayFabOnDeviceID controller("device", "Ann");
    // Nothing awaits this task, and the controller is destroyed at the end of the block, before a
    // frame could bring the reply. The service lives outside the block, so it is still there when
    // the reply comes.
    controller.Login(service).Forget();
  }
  app.StepFrames(2);
  // The backend accepted the login, yet no success is announced, because the controller that would
  // announce it is gone.
  EXPECT_TRUE(announced.empty());
}

TEST_F(LoginTest, ThePlatformStandInGivesEveryKindTheDevicesStableId) {
  // The identity is taken from the data folder, and the sign-in below is given the same folder,
  // which is why the two agree.
  const std::string device = engine::backend::DeviceIdentity(folder.path()).id();
  const LocalPlatformSignIn signIn(folder.path());
  for (PlatformKind kind : {PlatformKind::GooglePlayGames, PlatformKind::Apple, PlatformKind::GameCenter})
    EXPECT_EQ(signIn.Credential(kind), device);
  // A second object over the same folder stands for a new start of the game: the id comes from the
  // folder and not from the object.
  EXPECT_EQ(LocalPlatformSignIn(folder.path()).Credential(PlatformKind::Apple), device) << "stable across starts";
}

}  // namespace
