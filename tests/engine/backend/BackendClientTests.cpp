// The backend client over the in-memory backend: replies come on the main
// thread a frame later, nothing unauthenticated leaves, the ticket travels
// with every request after a login, an expired ticket is renewed by one
// repeated login, and every failure reaches the caller as an error.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/BackendClient.h"
#include "engine/backend/FakeBackendTransport.h"
#include "tests/support/SteppedAppTest.h"

namespace {

using engine::Json;
using engine::backend::BackendClient;
using engine::backend::ExecuteFunctionRequest;
using engine::backend::ExecuteFunctionResult;
using engine::backend::FakeBackendTransport;
using engine::backend::LoginResult;
using engine::backend::LoginWithCustomIDRequest;
using engine::backend::PlayFabError;

// Routes serve both to script the fake's replies and to pick out what it received, so they must
// match the client's own routes exactly.
constexpr const char* kExecute = "/CloudScript/ExecuteFunction";
constexpr const char* kLogin = "/Client/LoginWithCustomID";

// Puts a client on top of a scriptable transport. The test and the client share the fake, so a
// test can set up replies before a call and inspect the sent requests after it. Callbacks only
// append to the three vectors, and a test reads the outcome from their sizes and contents.
class BackendClientTest : public SteppedAppTest {
 protected:
  BackendClientTest() : fake(std::make_shared<FakeBackendTransport>()), client(fake) {}

  // Sends a login and steps once, so the reply has been delivered when this returns. The fake must
  // have been told how to answer logins before the call.
  void Login() {
    LoginWithCustomIDRequest request;
    request.CustomId = "device";
    request.CreateAccount = true;
    client.LoginWithCustomID(
        request, [this](const LoginResult& r) { logins.push_back(r); },
        [this](const PlayFabError& e) { errors.push_back(e); });
    app.Step();
  }
  // Sends without stepping, so a test can look at the state between the request and its reply. The
  // caller has to step or flush before results or errors can fill.
  void Execute(std::string name) {
    ExecuteFunctionRequest request;
    request.FunctionName = std::move(name);
    request.FunctionParameter = "{}";
    request.GeneratePlayStreamEvent = true;
    client.ExecuteFunction(
        request, [this](const ExecuteFunctionResult& r) { results.push_back(r); },
        [this](const PlayFabError& e) { errors.push_back(e); });
  }

  // Must stay declared above client: members are built in declaration order, and the client is
  // constructed from this pointer.
  std::shared_ptr<FakeBackendTransport> fake;
  BackendClient client;
  std::vector<LoginResult> logins;
  std::vector<ExecuteFunctionResult> results;
  std::vector<PlayFabError> errors;
};

TEST_F(BackendClientTest, BeforeALoginARequestFailsAFrameLaterUnsent) {
  // The function exists on the fake, so the error below cannot be blamed on an unknown name.
  fake->OnFunction("Echo", [](const std::optional<std::string>& p) { return p; });
  Execute("Echo");
  EXPECT_TRUE(errors.empty()) << "never inside the sending call";
  app.Step();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].ErrorMessage, "Not logged in");
  EXPECT_TRUE(fake->received().empty());
  EXPECT_TRUE(results.empty());
}

TEST_F(BackendClientTest, ALoginsTicketTravelsWithLaterRequestsAndRepliesComeAFrameLater) {
  fake->AcceptLogins("0123456789abcdef", "ticket-1");
  fake->OnFunction("Echo", [](const std::optional<std::string>& p) { return p; });
  int announced = 0;
  auto sub = client.OnLoginSucceed().Add([&](const LoginResult&) { ++announced; });
  Login();
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].PlayFabId, "0123456789abcdef");
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(client.IsLoggedIn());
  const auto sentLogin = fake->Received(kLogin);
  ASSERT_EQ(sentLogin.size(), 1u);
  EXPECT_EQ(sentLogin[0].ticket, "");
  // Compares the whole text, so key order and defaults count too: flags left alone are sent as
  // false and lists left alone as null. The title id is present although Login() never sets it.
  EXPECT_EQ(engine::json::Dump(sentLogin[0].body),
            R"({"TitleId":"stockade","CustomId":"device","CreateAccount":true,"InfoRequestParameters":)"
            R"({"GetPlayerProfile":false,"GetPlayerStatistics":false,"PlayerStatisticNames":null,)"
            R"("GetUserData":false,"UserDataKeys":null,"GetUserReadOnlyData":false,)"
            R"("GetUserVirtualCurrency":false,"GetTitleData":false,"TitleDataKeys":null}})");

  Execute("Echo");
  EXPECT_TRUE(results.empty());
  app.Step();
  ASSERT_EQ(results.size(), 1u);
  // The echo hands back the parameter that Execute() always sends.
  EXPECT_EQ(results[0].FunctionResult, "{}");
  const auto calls = fake->Calls("Echo");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].ticket, "ticket-1");
}

TEST_F(BackendClientTest, AnExpiredTicketIsRenewedByOneRepeatedLogin) {
  struct Case {
    const char* name;
    // With 0, the call is refused for ticket-1, a silent login brings ticket-2 and the repeated
    // call succeeds. With 1, the repeated call is refused as well and that second 401 goes to the
    // caller. Both ways there are two logins and two calls.
    int refusalsAfterLogin;  // 401 replies the function gives with the new ticket
    bool succeeds;
    size_t logins;
  };
  for (const Case& c : std::vector<Case>{{"renewed", 0, true, 2}, {"refused again", 1, false, 2}}) {
    SCOPED_TRACE(c.name);
    // Each case gets its own fake because the handlers below hold references to locals of this
    // round. Logging out and clearing the vectors removes what the previous case left in the
    // client and the fixture.
    fake = std::make_shared<FakeBackendTransport>();
    client.SetTransport(fake);
    client.Logout();
    logins.clear();
    results.clear();
    errors.clear();
    int loginCount = 0;
    fake->On(kLogin, [&](const FakeBackendTransport::SentRequest&) {
      ++loginCount;
      Json data = {{"SessionTicket", "ticket-" + std::to_string(loginCount)}, {"PlayFabId", "p"}};
      return FakeBackendTransport::Ok(data);
    });
    int refusals = c.refusalsAfterLogin;
    fake->On(kExecute, [&](const FakeBackendTransport::SentRequest& r) {
      // The ticket is tested first, so refusing ticket-1 does not use up a refusal. The counter
      // only drops for calls that carry a renewed ticket.
      if (r.ticket == "ticket-1" || refusals-- > 0)
        return FakeBackendTransport::Refuse(401, "NotAuthenticated", "The session ticket has expired");
      return FakeBackendTransport::Ok(Json{{"FunctionName", "Echo"}, {"FunctionResult", nullptr}});
    });
    Login();
    Execute("Echo");
    // The refusal, the silent login and the repeated call each wait for a reply in turn, so one
    // step would not do. The spare frames give a wrongful further attempt time to show in the
    // counts.
    app.StepFrames(6);
    EXPECT_EQ(fake->Received(kLogin).size(), c.logins);
    EXPECT_EQ(fake->Received(kExecute).size(), 2u) << "the call is repeated once, not more";
    EXPECT_EQ(results.size(), c.succeeds ? 1u : 0u);
    ASSERT_EQ(errors.size(), c.succeeds ? 0u : 1u);
    if (!c.succeeds) {
      EXPECT_EQ(errors[0].HttpCode, 401);
    }
    EXPECT_EQ(logins.size(), 1u) << "the silent login is not the caller's";
  }
}

TEST_F(BackendClientTest, FailuresReachTheCallerAsErrors) {
  struct Case {
    const char* name;
    // Run just before the call, to set the fake up for this one failure.
    std::function<void()> arrange;
    int httpCode;
    std::string error;
    std::string message;
  };
  // The code is 0 when no reply came at all; otherwise it is the reply's own status. That includes
  // 200 in the last row, where the reply arrived but its contents could not be read.
  const std::vector<Case> cases{
      {"refused",
       [&] { fake->On(kExecute, [](auto&) { return FakeBackendTransport::Refuse(403, "Forbidden", "No"); }); }, 403,
       "Forbidden", "No"},
      {"server down", [&] { fake->SetDown(true); }, 0, "ServiceUnavailable",
       "The backend could not be reached: connection refused"},
      {"not an envelope",
       [&] { fake->On(kExecute, [](auto&) {
               // The body is a bare JSON string with no error fields to read, so the client falls
               // back to a general error name while keeping the status.
               return FakeBackendTransport::Reply{500, Json("<html>")};
             }); }, 500,
       "UnknownError", ""},
      {"unreadable result",
       [&] { fake->On(kExecute, [](auto&) {
               // A number where text is expected. The message must name the field and the expected
               // type.
               return FakeBackendTransport::Ok(Json{{"FunctionName", 7}});
             }); }, 200,
       "BadReply", "The reply could not be read: Field 'FunctionName' must be a string"},
  };
  fake->AcceptLogins("p");
  Login();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The down switch would otherwise carry over from its row into the following ones. It has to
    // be reset before arrange(), which may set it again. The execute handlers need no reset, since
    // a later On for the same route replaces the earlier one.
    fake->SetDown(false);
    errors.clear();
    c.arrange();
    Execute("Echo");
    // A single step is enough because none of these failures leads to a new login or a repeated
    // call.
    app.Step();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].HttpCode, c.httpCode);
    EXPECT_EQ(errors[0].Error, c.error);
    EXPECT_EQ(errors[0].ErrorMessage, c.message);
    EXPECT_TRUE(results.empty());
  }
}

TEST_F(BackendClientTest, RepliesAreReadWhateverTheCaseOfTheirNames) {
  fake->On(kLogin, [](auto&) {
    return FakeBackendTransport::Ok(
        Json::parse(R"({"sessionticket":"t","playfabid":"abc","infoResultPayload":{"playerprofile":{"PLAYERID":"abc",)"
                    R"("displayname":null},"playerStatistics":[{"statisticname":"Rank","value":3}],)"
                    R"("userdata":{"Building":{"value":"map","lastupdated":"2026-12-27T06:45:40Z"}}}})"));
  });
  Login();
  ASSERT_EQ(logins.size(), 1u);
  const LoginResult& r = logins[0];
  EXPECT_EQ(r.PlayFabId, "abc");
  // An ASSERT, since the lines below dereference both levels.
  ASSERT_TRUE(r.InfoResultPayload && r.InfoResultPayload->PlayerProfile);
  EXPECT_EQ(r.InfoResultPayload->PlayerProfile->PlayerId, "abc");
  // A JSON null reads as no value, not as text.
  EXPECT_FALSE(r.InfoResultPayload->PlayerProfile->DisplayName.has_value());
  ASSERT_TRUE(r.InfoResultPayload->PlayerStatistics);
  ASSERT_EQ(r.InfoResultPayload->PlayerStatistics->size(), 1u);
  EXPECT_EQ((*r.InfoResultPayload->PlayerStatistics)[0].Value, 3);
  EXPECT_EQ(r.InfoResultPayload->UserData.at("Building").Value, "map");
  // Shows that the lower-case ticket field was read too, not just the fields visible in the
  // result.
  EXPECT_TRUE(client.IsLoggedIn());
}

TEST_F(BackendClientTest, EachRequestGoesToItsRouteAsItsJson) {
  using namespace engine::backend;
  fake->AcceptLogins("p");
  Login();
  fake->ClearReceived();
  struct Case {
    // The lambdas capture the request objects by reference, so those are declared first and must
    // not change before the loop runs.
    std::function<void()> send;
    std::string route;
    std::string body;
  };
  GetPlayerCombinedInfoRequest info;
  info.InfoRequestParameters.GetPlayerProfile = true;
  info.InfoRequestParameters.GetUserData = true;
  // A list that is set goes out as an array, while the untouched TitleDataKeys in the same request
  // goes out as null.
  info.InfoRequestParameters.UserDataKeys = std::vector<std::string>{"Building"};
  GetLeaderboardAroundPlayerRequest board;
  board.StatisticName = "Rank";
  board.MaxResultsCount = 20;
  LoginWithAppleRequest apple;
  apple.IdentityToken = "token";
  // A title id given by the caller must reach the wire unchanged.
  apple.TitleId = "other";
  const std::vector<Case> cases{
      {[&] { client.GetPlayerCombinedInfo(info, {}, {}); }, "/Client/GetPlayerCombinedInfo",
       R"({"PlayFabId":null,"InfoRequestParameters":{"GetPlayerProfile":true,"GetPlayerStatistics":false,)"
       R"("PlayerStatisticNames":null,"GetUserData":true,"UserDataKeys":["Building"],"GetUserReadOnlyData":false,)"
       R"("GetUserVirtualCurrency":false,"GetTitleData":false,"TitleDataKeys":null}})"},
      {[&] { client.GetTitleData(GetTitleDataRequest{{"FirstLoginData"}}, {}, {}); }, "/Client/GetTitleData",
       R"({"Keys":["FirstLoginData"]})"},
      {[&] { client.GetLeaderboardAroundPlayer(board, {}, {}); }, "/Client/GetLeaderboardAroundPlayer",
       R"({"StatisticName":"Rank","MaxResultsCount":20})"},
      {[&] { client.UpdateUserTitleDisplayName(UpdateUserTitleDisplayNameRequest{"Chief"}, {}, {}); },
       "/Client/UpdateUserTitleDisplayName", R"({"DisplayName":"Chief"})"},
      {[&] { client.LoginWithApple(apple, {}, {}); }, "/Client/LoginWithApple",
       R"({"TitleId":"other","IdentityToken":"token","CreateAccount":false,"InfoRequestParameters":)"
       R"({"GetPlayerProfile":false,"GetPlayerStatistics":false,"PlayerStatisticNames":null,"GetUserData":false,)"
       R"("UserDataKeys":null,"GetUserReadOnlyData":false,"GetUserVirtualCurrency":false,"GetTitleData":false,)"
       R"("TitleDataKeys":null}})"},
  };
  for (const Case& c : cases) {
    fake->ClearReceived();
    c.send();
    // No step comes before this check: the request reaches the transport inside the sending call,
    // and only the reply waits for a frame. The callbacks can therefore be left empty.
    ASSERT_EQ(fake->received().size(), 1u) << c.route;
    EXPECT_EQ(fake->received()[0].route, c.route);
    EXPECT_EQ(engine::json::Dump(fake->received()[0].body), c.body);
  }
  // For these two logins only the route is checked, not the body. The client method is chosen by
  // looking for "Google" in the route.
  for (const char* route : {"/Client/LoginWithGooglePlayGamesServices", "/Client/LoginWithGameCenter"}) {
    fake->ClearReceived();
    if (std::string(route).find("Google") != std::string::npos)
      client.LoginWithGooglePlayGamesServices(LoginWithGooglePlayGamesServicesRequest{"code"}, {}, {});
    else
      client.LoginWithGameCenter(LoginWithGameCenterRequest{"player"}, {}, {});
    ASSERT_EQ(fake->received().size(), 1u);
    EXPECT_EQ(fake->received()[0].route, route);
  }
}

TEST_F(BackendClientTest, FlushRunsTheRepliesWithoutAFrame) {
  fake->AcceptLogins("p");
  fake->OnFunction("Echo", [](const std::optional<std::string>& p) { return p; });
  Login();
  Execute("Echo");
  // Login() has already stepped, so the Echo reply is the one still waiting, and Flush has to
  // deliver it before returning.
  EXPECT_TRUE(client.Flush(2.0));
  EXPECT_EQ(results.size(), 1u);
}

}  // namespace
