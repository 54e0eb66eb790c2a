// The account initialisers against the in-memory backend's title data: what
// each yields for a full, empty or failed reply, the first-login map's write,
// the debug switch, reruns and the factory's kinds.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "game/online/account/AccountInitializers.h"
#include "tests/game/online/CloudFixture.h"

namespace {

using namespace PlayFabSystems::Account;
using engine::Json;
using engine::LogType;
using FakeBackend = engine::backend::FakeBackendTransport;

// Serves title data from a map that a test may change at any time: the handler holds the fixture
// and reads titleData and refuse when a request is answered, not when it is registered.
class AccountInitializerTest : public CloudTest {
 protected:
  // Login comes last, once the account replies and the title data handler are both in place.
  AccountInitializerTest() {
    ServeAccount();
    backend->On("/Client/GetTitleData", [this](const FakeBackend::SentRequest& request) {
      keysAsked.push_back(request.body["Keys"]);
      if (refuse) return FakeBackend::Refuse(500, "InternalError", "the store failed");
      Json data = Json::object();
      // A key missing from titleData is left out of the reply, not sent as null. With nothing to
      // send the data is an empty object, which is the "no title data" case.
      for (const auto& key : request.body["Keys"])
        if (auto it = titleData.find(key.get<std::string>()); it != titleData.end()) data[it->first] = it->second;
      return FakeBackend::Ok(Json{{"Data", data}});
    });
    Login();
  }

  // Starts a run and steps three frames to let the reply arrive. A task that did not complete
  // yields a marker text, so the caller's comparison fails plainly instead of asking an unfinished
  // task for its result.
  InitializerText RunToEnd(IAccountInitializer& initializer) {
    auto task = initializer.InitializeAccount();
    app.StepFrames(3);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    return task.IsCompletedSuccessfully() ? task.GetResult() : InitializerText("<not completed>");
  }

  std::map<std::string, std::string> titleData;
  std::vector<Json> keysAsked;
  bool refuse = false;
};

// All three keys are available throughout, so each result shows that an initialiser picks its own.
// keysAsked shows that each run sends one request for one key.
TEST_F(AccountInitializerTest, EachFixedKeyInitialiserAsksForItsKeyAndYieldsItsValue) {
  titleData = {{"BuildingStaticData", "balance"}, {"StaticDataVersion", "7"}, {"Debug", "1"}};
  InitBuildingStaticDataFromPlayFab building;
  InitVersionsFromPlayFab versions;
  InitDebuggerFromPlayFab debugger;
  EXPECT_EQ(RunToEnd(building), "balance");
  EXPECT_EQ(RunToEnd(versions), "7");
  EXPECT_EQ(RunToEnd(debugger), "1");
  EXPECT_EQ(keysAsked, (std::vector<Json>{Json::array({"BuildingStaticData"}), Json::array({"StaticDataVersion"}),
                                          Json::array({"Debug"})}));
  EXPECT_TRUE(writes.empty());
}

// Two kinds of nothing are kept apart: an empty reply yields a text, which is also logged, while a
// failed request yields null.
TEST_F(AccountInitializerTest, NoDataYieldsItsTextAndAFailedRequestYieldsNullAfterItsLog) {
  InitBuildingStaticDataFromPlayFab building;
  EXPECT_EQ(RunToEnd(building), "No title data found.");
  EXPECT_TRUE(console.Contains(LogType::Log, "No title data found."));

  // From here the fixture's handler answers with status 500.
  refuse = true;
  InitVersionsFromPlayFab versions;
  EXPECT_EQ(RunToEnd(versions), std::nullopt);
  EXPECT_TRUE(console.Contains(LogType::Error, "Error getting title data: "));
  EXPECT_TRUE(console.Contains(LogType::Error, "the store failed"));
}

TEST_F(AccountInitializerTest, TheFirstLoginMapIsWrittenOnceAsBuildingAndAnEmptyOneNotAtAll) {
  // 1500 characters, so the length in the log line below can be recognised.
  const std::string map(1500, 'm');
  titleData = {{"FirstLoginData", map}};
  InitFirstLoginDataFromPlayFab first;
  EXPECT_EQ(RunToEnd(first), map);
  EXPECT_TRUE(
      console.Contains(LogType::Log, "We successfully recieved 'FirstLoginData' data with 1500 characters long. "));
  ASSERT_EQ(writes.size(), 1u);
  // Compared as exact text, so the body may hold nothing besides the map under "Building". A run
  // of 'm' needs no JSON escaping and can be spliced in as it is.
  EXPECT_EQ(writes[0], R"({"KeyValuePairs":{"Building":")" + map + R"("}})");

  // The same initialiser runs again, so the first run's write and log lines are removed before
  // counting.
  writes.clear();
  console.Clear();
  // The key is present but its value is empty. The reply's data is therefore not empty, and the
  // outcome is null with a warning, not the "No title data found." text.
  titleData = {{"FirstLoginData", ""}};
  EXPECT_EQ(RunToEnd(first), std::nullopt);
  EXPECT_EQ(console.Messages(LogType::Warning).size(), 1u);
  EXPECT_TRUE(
      console.Contains(LogType::Warning, "We successfully recieved some static data but 'FirstLoginData' is null."));
  // The write is a request of its own, so a mistaken one gets two more frames to appear before the
  // list is checked.
  app.StepFrames(2);
  EXPECT_TRUE(writes.empty());
}

TEST_F(AccountInitializerTest, CanDebugIsFalseOnlyForZero) {
  struct Case {
    std::optional<std::string> value;
    bool canDebug;
  };
  // The absent value is the case to watch: only the text "0" turns debugging off, so a missing key
  // leaves it on.
  for (const Case& c : {Case{"0", false}, Case{"1", true}, Case{std::nullopt, true}}) {
    titleData.clear();
    // "StaticDataVersion" keeps the reply's data from being empty when "Debug" is absent.
    titleData["StaticDataVersion"] = "7";
    if (c.value) titleData["Debug"] = *c.value;
    InitDebuggerFromPlayFab debugger;
    // This handler ignores the requested keys and sends the whole map. With "Debug" absent the
    // reply still holds "StaticDataVersion", so the initialiser meets data without its key and
    // yields null.
    backend->On("/Client/GetTitleData", [this](const FakeBackend::SentRequest&) {
      Json data = Json::object();
      for (const auto& [key, value] : titleData) data[key] = value;
      return FakeBackend::Ok(Json{{"Data", data}});
    });
    EXPECT_EQ(RunToEnd(debugger), c.value);
    EXPECT_EQ(debugger.CanDebug(), c.canDebug) << c.value.value_or("null");
  }
}

TEST_F(AccountInitializerTest, ASecondRunCancelsTheFirstAndTheFirstReplyIsDropped) {
  int replies = 0;
  // Replies are numbered as they are made, so the result tells which request it came from: "v1"
  // for the first run, "v2" for the second.
  backend->On("/Client/GetTitleData", [&](const FakeBackend::SentRequest&) {
    return FakeBackend::Ok(Json{{"Data", {{"StaticDataVersion", "v" + std::to_string(++replies)}}}});
  });
  InitVersionsFromPlayFab versions;
  auto first = versions.InitializeAccount();
  auto second = versions.InitializeAccount();
  // The first task is cancelled by the second call itself, before any frame is stepped.
  EXPECT_TRUE(first.IsCanceled());
  app.StepFrames(3);
  // Cancelling does not withdraw the request. Both are answered, so the first reply does arrive
  // and has to be ignored.
  EXPECT_EQ(replies, 2);
  ASSERT_TRUE(second.IsCompletedSuccessfully());
  EXPECT_EQ(second.GetResult(), "v2") << "the older run's reply must not answer the newer one";
}

TEST_F(AccountInitializerTest, TheMultipleInitialiserKeepsEveryPair) {
  titleData = {{"StaticDataVersion", "7"}, {"Debug", "0"}, {"BuildingStaticData", "b"}};
  AccountInitializerFactory factory(std::nullopt);
  // A list of key names, in place of InitializerType values, gives the initialiser for several
  // keys.
  auto multiple = factory.CreateInitializer(std::vector<std::string>{"StaticDataVersion", "Debug"});
  EXPECT_EQ(RunToEnd(*multiple), "Multiple raw data recieved. Cannot set a single result.");
  // "BuildingStaticData" is on offer but was not asked for, so it stays out. The pairs are the
  // real result here; the returned text only says that there is no single value.
  EXPECT_EQ(multiple->RawDataPair, (std::map<std::string, std::string>{{"Debug", "0"}, {"StaticDataVersion", "7"}}));
  EXPECT_EQ(multiple->DataKey(), "");
}

// Needs no backend or login, because the initialisers are only built and never run.
TEST(AccountInitializerFactoryTest, BuildsByTheFirstKindAndRefusesAnUnknownOne) {
  AccountInitializerFactory factory(engine::backend::LoginResult{"0123456789abcdef"});
  EXPECT_EQ(factory.PlayFabLoginResult->PlayFabId, "0123456789abcdef");
  // With two kinds in the list the first one decides, so this must be the debugger.
  auto debugger = factory.CreateInitializer({InitializerType::Debugger, InitializerType::FirstLoginData});
  EXPECT_NE(dynamic_cast<InitDebuggerFromPlayFab*>(debugger.get()), nullptr);
  EXPECT_FALSE(debugger->PlayFabLoginResult().has_value()) << "the factory keeps its copy";
  EXPECT_NE(
      dynamic_cast<InitFirstLoginDataFromPlayFab*>(factory.CreateInitializer({InitializerType::FirstLoginData}).get()),
      nullptr);
  EXPECT_NE(dynamic_cast<InitBuildingStaticDataFromPlayFab*>(
                factory.CreateInitializer({InitializerType::BuildingStaticData}).get()),
            nullptr);
  EXPECT_NE(
      dynamic_cast<InitVersionsFromPlayFab*>(factory.CreateInitializer({InitializerType::StaticDataVersion}).get()),
      nullptr);
  // A value that matches no kind and a list with no first element must end in the same exception.
  for (const std::vector<InitializerType>& kinds :
       {std::vector<InitializerType>{static_cast<InitializerType>(4)}, std::vector<InitializerType>{}}) {
    // Written as try and catch because the message is checked as well as the type. Reaching the
    // line after the call is itself a failure.
    try {
      (void)factory.CreateInitializer(kinds);
      ADD_FAILURE() << "an unknown kind must throw";
    } catch (const engine::ArgumentError& e) {
      EXPECT_STREQ(e.what(), "Invalid initializer type");
    }
  }
}

}  // namespace
