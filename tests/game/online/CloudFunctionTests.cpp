// The call objects against the in-memory backend: what each sends, how the
// data reply becomes a map, and what an error or a bad build yields.
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "game/online/cloud/CloudFunctionBase.h"
#include "game/online/cloud/GetUserData.h"
#include "game/online/cloud/UpdatePlayerStatistics.h"
#include "game/online/cloud/UpdateUserData.h"
#include "tests/game/online/CloudFixture.h"

namespace {

using namespace PlayFabSystems::Cloud;
using engine::LogType;
using FakeBackend = engine::backend::FakeBackendTransport;

// Call objects are built with their arguments, run through RunToEnd and judged by the parameter
// the in-memory backend received, the std::any the task yields and the tagged log. The constructor
// serves the account, registers the data handler and logs in, so a test starts with a session. The
// handler records into dataRequests and answers with whatever dataReply holds at that moment, so a
// test shapes a reply by assigning it before the run. To stage an error, tests replace the whole
// cloud-script route or take the backend down.
class CloudFunctionTest : public CloudTest {
 protected:
  CloudFunctionTest() {
    ServeAccount();
    backend->OnFunction("RequestPlayFabData", [this](const std::optional<std::string>& parameter) {
      dataRequests.push_back(parameter.value_or("<none>"));
      return dataReply;
    });
    Login();
  }
  // T has to be the exact type held in the result, since any_cast throws on another one. The tests
  // rely on this: an update yields a bool after a call, but a std::string when it had no pairs to
  // send.
  template <class T>
  T RunToEnd(CloudFunctionBase& call) {
    auto task = call.Run();
    // The reply arrives while the application steps, so without these two frames the task would
    // still be open.
    app.StepFrames(2);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    return std::any_cast<T>(task.GetResult());
  }

  std::vector<std::string> dataRequests;
  // An empty JSON list is a readable reply without records; nullopt makes a reply that carries no
  // function result.
  std::optional<std::string> dataReply = "[]";
};

TEST_F(CloudFunctionTest, GetUserDataAsksForEachKeyOnceAndEveryKeyWhenNoneIsGiven) {
  struct Case {
    std::optional<std::string> name;
    std::vector<UserData> keys;
    std::string sent;
  };
  // A repeated key keeps its first place, so Building, MatchHistory, Building is sent as two names
  // in that order. An empty list is sent as seven names, not as an empty request.
  const std::vector<Case> cases{
      {std::nullopt, {UserData::MatchHistory}, R"({"DataToRequest":["MatchHistory"],"UserDisplayName":null})"},
      {"abcd",
       {UserData::Building, UserData::MatchHistory, UserData::Building},
       R"({"DataToRequest":["Building","MatchHistory"],"UserDisplayName":"abcd"})"},
      {std::nullopt,
       {},
       R"({"DataToRequest":["Building","StaticMilitary","MatchHistory","ArmyCampSoldiers","UnlockedSoldierInfo",)"
       R"("GeneralData","UnderAttack"],"UserDisplayName":null})"},
  };
  for (const Case& c : cases) {
    dataRequests.clear();
    GetUserData call(c.name, c.keys);
    RunToEnd<std::optional<GetUserData::DataMap>>(call);
    ASSERT_EQ(dataRequests.size(), 1u);
    EXPECT_EQ(dataRequests[0], c.sent);
  }
  const auto sent = backend->Calls("RequestPlayFabData").back().body;
  EXPECT_TRUE(sent["FunctionParameter"].is_string()) << "the record travels as one JSON string";
  EXPECT_EQ(sent["GeneratePlayStreamEvent"], true);
}

TEST_F(CloudFunctionTest, GetUserDataMapsKnownKeysAndKeepsItsLastMapAfterAnError) {
  dataReply =
      R"([{"dataKey":"Building","dataRecord":{"Value":"map"}},{"dataKey":"GeneralData","dataRecord":{"Value":null}},)"
      R"({"dataKey":"building","dataRecord":{"Value":"lower"}},{"dataKey":"Clan","dataRecord":{"Value":"x"}}])";
  GetUserData call(std::nullopt, {});
  // Four records come in and two stay. A null value becomes the text "null", while "building" and
  // "Clan" match no key, as names are compared with their case.
  const GetUserData::DataMap expected{{UserData::Building, "map"}, {UserData::GeneralData, "null"}};
  EXPECT_EQ(RunToEnd<std::optional<GetUserData::DataMap>>(call), expected);
  EXPECT_TRUE(Logged(LogType::Log, "PlayFab",
                     "Data recieve process succeed! Result:\nBuilding: map \nGeneralData: null \n</color>"));

  struct Failure {
    const char* name;
    std::function<void()> arrange;
    std::string logged;
  };
  const std::vector<Failure> failures{
      {"refused",
       [&] {
         backend->On("/CloudScript/ExecuteFunction",
                     [](auto&) { return FakeBackend::Refuse(404, "AccountNotFound", "No such player"); });
       },
       "Cloud function execution failed. \n AccountNotFound (404): No such player"},
      {"server down", [&] { backend->SetDown(true); }, "Cloud function execution failed. \n ServiceUnavailable (0)"},
      {"unreadable reply", [&] { dataReply = R"({"not":"a list"})"; },
       "Cloud function execution failed. \n The data reply could not be read"},
      {"no result", [&] { dataReply = std::nullopt; },
       "Cloud function execution failed. \n The data reply could not be read: the reply has no function result"},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.name);
    // An outage left from the case before would hide the failure this case stages.
    backend->SetDown(false);
    f.arrange();
    // The successful first run logged the line that must be absent below, so the log has to start
    // empty.
    console.Clear();
    EXPECT_EQ(RunToEnd<std::optional<GetUserData::DataMap>>(call), expected);
    EXPECT_TRUE(Logged(LogType::Error, "PlayFab", f.logged));
    EXPECT_FALSE(Logged(LogType::Log, "PlayFab", "Data recieve process succeed!"));
    // The refused case replaced the route itself, so the data handler is registered again. The
    // last two cases fail on the content of dataReply and have to reach it.
    backend->OnFunction("RequestPlayFabData", [this](const std::optional<std::string>&) { return dataReply; });
  }
  // dataReply is still nullopt from the last case, so this call fails too, but a new object has no
  // earlier map to fall back on. The temporary lives until the full expression ends, which covers
  // the run.
  EXPECT_EQ(RunToEnd<std::optional<GetUserData::DataMap>>(
                *std::make_unique<GetUserData>(std::nullopt, std::vector<UserData>{})),
            std::nullopt)
      << "a fresh object after an error yields null";
}

TEST_F(CloudFunctionTest, UpdatesSendTheLaterValueOfARepeatedKeyAndNothingWithoutPairs) {
  // The repeat is noticed in the constructor, so its log line is there before the call runs.
  // GeneralData keeps its first place but takes the later value: a, map, b is sent as b, map.
  UpdateUserData twice({{UserData::GeneralData, "a"}, {UserData::Building, "map"}, {UserData::GeneralData, "b"}});
  EXPECT_TRUE(Logged(LogType::Log, "PlayFab",
                     "GeneralData wanted to be updated more then once. Previous value won't be considered."));
  EXPECT_TRUE(RunToEnd<bool>(twice));
  EXPECT_TRUE(std::any_cast<bool>(twice.Result()));
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0], R"({"KeyValuePairs":{"GeneralData":"b","Building":"map"}})");

  backend->OnFunction("UpdatePlayerStatistics", [this](const std::optional<std::string>& p) {
    writes.push_back(p.value_or(""));
    return std::optional<std::string>();
  });
  UpdatePlayerStatistics rank({{PlayerStatistics::Rank, 0}});
  EXPECT_TRUE(RunToEnd<bool>(rank));
  EXPECT_EQ(writes.back(), R"({"KeyValuePairs":{"Rank":0}})");

  // Both empty updates are measured against this count, which shows that they end without any
  // request.
  const size_t sent = backend->received().size();
  UpdateUserData empty({});
  EXPECT_TRUE(Logged(LogType::Error, "PlayFab", "Can not construct this class without a data-value."));
  EXPECT_EQ(RunToEnd<std::string>(empty), "No data-value pair found. Provide at least one to call cloud.");
  UpdatePlayerStatistics noStatistics({});
  EXPECT_EQ(RunToEnd<std::string>(noStatistics), "No data-value pair found. Provide at least one to call cloud.");
  EXPECT_EQ(backend->received().size(), sent);

  backend->On("/CloudScript/ExecuteFunction", [](auto&) { return FakeBackend::Refuse(403, "Forbidden", "No"); });
  UpdateUserData refused({{UserData::MatchHistory, "forged"}});
  // A refusal by the backend is the value false, not an exception; the reason is found in the log.
  EXPECT_FALSE(RunToEnd<bool>(refused));
  EXPECT_TRUE(Logged(LogType::Error, "PlayFab", "Cloud function execution failed. \n Forbidden (403): No"));
}

TEST_F(CloudFunctionTest, ASingleTextParameterTravelsAsItsJsonString) {
  // The smallest call object: Run first sets the function and its parameter, then awaits the base
  // class, which sends the call and yields the bool. The base needs the call to be set before it
  // runs.
  struct Echo : CloudFunctionBase {
    std::any Result() const override { return {}; }
    engine::Task<std::any> Run() override {
      CallCloudFunction(CloudFunctions::RequestUserCombinedInfo, JsonStringText("abcd"), true);
      co_return co_await CloudFunctionBase::Run();
    }
  };
  backend->OnFunction("RequestUserCombinedInfo", [](const std::optional<std::string>& p) { return p; });
  Echo call;
  EXPECT_TRUE(RunToEnd<bool>(call));
  const auto sent = backend->Calls("RequestUserCombinedInfo");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body["FunctionParameter"], "\"abcd\"");
  // Four letters and two quotation marks make six characters, so the quotes are part of the text
  // that travels.
  EXPECT_EQ(sent[0].body["FunctionParameter"].get<std::string>().size(), 6u);
}

TEST_F(CloudFunctionTest, ACallObjectGoneBeforeItsReplyIsNeverCompleted) {
  auto call =
      std::make_unique<UpdateUserData>(std::vector<std::pair<UserData, std::string>>{{UserData::Building, "m"}});
  auto task = call->Run();
  // The task handle outlives its call object here. The reply then finds no object to complete, and
  // the task stays open instead of failing.
  call.reset();
  app.StepFrames(3);
  EXPECT_FALSE(task.IsCompleted());
  EXPECT_EQ(writes.size(), 1u) << "the request itself went out";
}

}  // namespace
