// The calls about other players and finished battles against the in-memory
// backend: what each sends, what it yields on success and on an error, and
// the battle's finish record becoming the match report.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/WarEvents.h"
#include "game/online/cloud/PlayerLookups.h"
#include "game/online/cloud/UpdatePlayerStatistics.h"
#include "game/online/matchmaking/EndGameReportSender.h"
#include "game/online/matchmaking/LeaderboardManager.h"
#include "game/online/matchmaking/UpdateEnemyAttackData.h"
#include "tests/game/online/CloudFixture.h"

namespace {

using namespace PlayFabSystems::Cloud;
using engine::Json;
using engine::LogType;
using PlayFabSystems::UpdateEnemyAttackData;
using FakeBackend = engine::backend::FakeBackendTransport;
using Info = std::optional<engine::backend::GetPlayerCombinedInfoResult>;

// Every test starts logged in, since the constructor serves the account and logs in before the
// body runs. The tests then script a reply, run a call object to its end and compare what was sent
// with what it yielded.
class PlayerLookupsTest : public CloudTest {
 protected:
  PlayerLookupsTest() {
    ServeAccount();
    Login();
  }
  // The result comes back as std::any, so T must be exactly the type the call stores, or the cast
  // throws. For a lookup that is the whole optional, not the value inside it. Two frames cover
  // sending the request and receiving the reply.
  template <class T>
  T RunToEnd(CloudFunctionBase& call) {
    auto task = call.Run();
    app.StepFrames(2);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    return std::any_cast<T>(task.GetResult());
  }
  // Records every call of `function` and answers it with `reply`.
  void Serve(const std::string& function, std::optional<std::string> reply = std::nullopt) {
    // The reply is captured by copy because the handler runs long after Serve has returned.
    backend->OnFunction(function, [this, reply](const std::optional<std::string>& parameter) {
      parameters.push_back(parameter);
      return reply;
    });
  }

  // Optional, so that a call without any parameter can be told from one that sent text.
  std::vector<std::optional<std::string>> parameters;
};

TEST_F(PlayerLookupsTest, ALookupByIdAsksForProfileStatisticsAndReadOnlyDataAndYieldsNullOnAnError) {
  backend->On("/Client/GetPlayerCombinedInfo", [](const FakeBackend::SentRequest& r) {
    // Only the one known id is answered, so the same handler covers both the found and the refused
    // lookup.
    if (r.body["PlayFabId"] != "00000000000000aa") return FakeBackend::Refuse(404, "AccountNotFound", "No such player");
    return FakeBackend::Ok(Json::parse(
        R"({"PlayFabId":"00000000000000aa","InfoResultPayload":{"PlayerProfile":{"DisplayName":"Rook"}}})"));
  });
  GetUserCombinedInfoFromID known("00000000000000aa");
  const Info info = RunToEnd<Info>(known);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->InfoResultPayload->PlayerProfile->DisplayName, "Rook");
  EXPECT_TRUE(Logged(LogType::Log, "PlayFab", "Awaiting combined info for ID: 00000000000000aa..."));
  EXPECT_TRUE(Logged(LogType::Log, "PlayFab", "GetPlayerCombinedInfoResult recieved for: 00000000000000aa"));
  // The flags are checked in both directions: the profile, statistics and read-only data are asked
  // for, while the ordinary user data and the currency are not.
  const Json asked = backend->Received("/Client/GetPlayerCombinedInfo").back().body["InfoRequestParameters"];
  EXPECT_EQ(asked["GetPlayerProfile"], true);
  EXPECT_EQ(asked["GetPlayerStatistics"], true);
  EXPECT_EQ(asked["GetUserReadOnlyData"], true);
  EXPECT_EQ(asked["GetUserData"], false);
  EXPECT_EQ(asked["GetUserVirtualCurrency"], false);

  GetUserCombinedInfoFromID unknown("00000000000000bb");
  // This object has had no success before, so the error leaves its result empty.
  EXPECT_EQ(RunToEnd<Info>(unknown), std::nullopt);
  EXPECT_TRUE(Logged(LogType::Error, "PlayFab", "Cloud function execution failed. \n AccountNotFound (404)"));
  backend->SetDown(true);
  // The same object runs a second time with the backend down. Run does not clear the earlier
  // result, so a caller that reuses an object can't tell from the value alone that the latest call
  // failed; a new object is needed for that.
  const Info again = RunToEnd<Info>(known);
  ASSERT_TRUE(again) << "an error keeps the earlier success of the same object";
  EXPECT_EQ(again->PlayFabId, "00000000000000aa");
}

TEST_F(PlayerLookupsTest, ALookupByNameSendsTheNameAsAJsonStringAndReadsTheFunctionResult) {
  struct Case {
    const char* name;
    std::optional<std::string> reply;
    bool found;
  };
  // The found reply spells its key "playfabid" in lower case, and the id must still be read. The
  // unreadable one is valid JSON but a list where an object is needed, and it ends the same way as
  // no result at all: a null and an error line.
  const std::vector<Case> cases{
      {"found", R"({"playfabid":"00000000000000cc","InfoResultPayload":{"UserData":{"Building":{"Value":"map"}}}})",
       true},
      {"unreadable", "[1,2]", false},
      {"no result", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so that the count of one and the error line belong to this case
    // alone.
    parameters.clear();
    console.Clear();
    Serve("RequestUserCombinedInfo", c.reply);
    GetUserCombinedInfoFromName call("abcd");
    const Info info = RunToEnd<Info>(call);
    ASSERT_EQ(parameters.size(), 1u);
    EXPECT_EQ(parameters[0], "\"abcd\"") << "the 6 characters of the name in quotes";
    EXPECT_EQ(info.has_value(), c.found);
    if (info) {
      EXPECT_EQ(info->PlayFabId, "00000000000000cc");
      EXPECT_EQ(info->InfoResultPayload->UserData.at("Building").Value, "map");
    } else {
      EXPECT_TRUE(Logged(LogType::Error, "PlayFab", "Cloud function execution failed."));
    }
  }
  // Only the parameter matters from here on, so the function is served without a result.
  Serve("RequestUserCombinedInfo");
  GetUserCombinedInfoFromName quoted("a\"b");
  RunToEnd<Info>(quoted);
  // A quote inside the name has to be escaped: the three characters a"b become six, with the outer
  // quotes and the backslash. Merely putting quotes around the name would send broken JSON.
  EXPECT_EQ(parameters.back(), R"("a\"b")");
}

TEST_F(PlayerLookupsTest, TheMatchReportSendsItsRecordAndARefusedOneGoesWithoutAParameter) {
  Serve("HandleEndGame");
  EndMatchRecord record;
  record.playerID = "0123456789abcdef";
  record.opponentID = "00000000000000aa";
  record.goldCount = 120;
  record.starCount = 3;
  record.totalBuildingPercent = 57;
  HandleEndGame report(record);
  EXPECT_TRUE(RunToEnd<bool>(report));
  // The outcome is available both from the task and from the object afterwards, and the two have
  // to agree.
  EXPECT_TRUE(std::any_cast<bool>(report.Result()));
  EXPECT_EQ(parameters.back(), ToJsonText(record));

  record.opponentID.clear();
  // The record is checked and turned into text in the constructor, which is why the log line and
  // the empty JSON can be tested before Run. Later changes to the record do not reach a report
  // that already exists.
  HandleEndGame refused(record);
  EXPECT_TRUE(Logged(LogType::Log, "PlayFab", "Please provide a decent EndMatchRecord"));
  EXPECT_EQ(refused.endMatchDataJSON, std::nullopt);
  // The backend turns a report without a record down.
  backend->On("/CloudScript/ExecuteFunction", [](const FakeBackend::SentRequest&) {
    return FakeBackend::Refuse(400, "InvalidParameter", "FunctionParameter must be an EndMatchRecord, not null");
  });
  EXPECT_FALSE(RunToEnd<bool>(refused));
  // Read from the backend's record because the refusing handler has taken the place of the one
  // that fills parameters. The two calls are the accepted report and the refused one.
  const auto sent = backend->Calls("HandleEndGame");
  ASSERT_EQ(sent.size(), 2u) << "still sent";
  EXPECT_TRUE(sent.back().body["FunctionParameter"].is_null());
  EXPECT_TRUE(Logged(LogType::Error, "PlayFab", "Cloud function execution failed. \n InvalidParameter (400)"));
  EXPECT_FALSE(std::any_cast<bool>(refused.Result()));
}

TEST_F(PlayerLookupsTest, TheBattlesFinishRecordIsSentAsTheMatchReportWhileTheSenderIsEnabled) {
  Serve("HandleEndGame");
  auto* sender = engine::GameObject::Create("sender")->AddComponent<PlayFabSystems::EndGameReportSender>();
  // One entry, two soldiers of type 2. The map goes out as a list of Key and Value pairs, not as a
  // JSON object.
  auto spent =
      std::make_shared<Events::SpentSoldierMap>(Events::SpentSoldierMap{{Global::Data::BarracksSoldier(2), 2}});
  auto loots = std::make_shared<Events::BuildingLootMap>();
  // The numbers are told apart by position alone: gold 120, elixir 30, percent 57, then stars 3.
  // They are all different, so a swap on the way to the report would show in the checks below.
  Events::WarFinishDataEvent finish("0123456789abcdef", "00000000000000aa", 120, 30, 57, 3, spent, loots);
  // No frame runs between adding the component and publishing, so the sender must already be
  // listening once it has been added.
  Events::EventBusProvider::Instance().Publish(finish);
  app.StepFrames(2);
  ASSERT_EQ(parameters.size(), 1u);
  const Json sent = Json::parse(parameters[0].value_or("null"));
  EXPECT_EQ(sent["playerID"], "0123456789abcdef");
  EXPECT_EQ(sent["opponentID"], "00000000000000aa");
  EXPECT_EQ(sent["goldCount"], 120);
  EXPECT_EQ(sent["elixirCount"], 30);
  EXPECT_EQ(sent["totalBuildingPercent"], 57);
  EXPECT_EQ(sent["starCount"], 3);
  EXPECT_EQ(sent["spentSoldiers"].dump(), R"([{"Key":2,"Value":2}])");
  EXPECT_EQ(sent["totalLoots"], Json::array()) << "the backend wants a list, never null";

  sender->setEnabled(false);
  // The very same event is published again, so the enabled state is the only thing that differs
  // from the first time.
  Events::EventBusProvider::Instance().Publish(finish);
  app.StepFrames(2);
  EXPECT_EQ(parameters.size(), 1u) << "a disabled sender no longer listens";
}

TEST_F(PlayerLookupsTest, TheAttackReportLogsAtOnceAndYieldsWhetherTheBackendTookIt) {
  Serve("AttackPlayer");
  UpdateEnemyAttackData taken(AttackEnemyRecord{"Player", "00000000000000aa", "12/27/2026 06:00:00"});
  // Run is called directly and not through RunToEnd, because the log has to be looked at before
  // the first frame.
  auto task = taken.Run();
  // The line is written before the outcome is known, so it does not show that the backend accepted
  // the attack; only the result does.
  EXPECT_TRUE(Logged(LogType::Log, "Data", "AttackPlayer data updated.")) << "before any reply";
  app.StepFrames(2);
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_TRUE(std::any_cast<bool>(task.GetResult()));
  EXPECT_EQ(parameters.back(), ToJsonText(AttackEnemyRecord{"Player", "00000000000000aa", "12/27/2026 06:00:00"}));

  backend->On("/CloudScript/ExecuteFunction",
              [](auto&) { return FakeBackend::Refuse(404, "NotFound", "No account with id '00000000000000bb'"); });
  UpdateEnemyAttackData refused(AttackEnemyRecord{"Player", "00000000000000bb", "12/27/2026 06:00:00"});
  EXPECT_FALSE(RunToEnd<bool>(refused));
  // The refusal is an ordinary false in the result, and the task itself still completes
  // successfully.
  EXPECT_FALSE(std::any_cast<bool>(refused.Result()));
  EXPECT_TRUE(Logged(LogType::Error, "PlayFab", "Cloud function execution failed. \n NotFound (404)"));
}

TEST_F(PlayerLookupsTest, AStatisticsUpdateKeepsOnlyTheLastCallAndSendsEach) {
  Serve("UpdatePlayerStatistics");
  auto* leaderboard = engine::GameObject::Create("board")->AddComponent<PlayFabSystems::LeaderboardManager>();
  leaderboard->UpdatePlayerStatistics({{PlayerStatistics::Rank, 0}});
  // Holding the first call keeps its memory in use. Otherwise the second could be created at the
  // same address, and the comparison below would prove nothing.
  auto first = leaderboard->updatePlayerStatistics;
  leaderboard->UpdatePlayerStatistics({{PlayerStatistics::Rank, 1}});
  EXPECT_NE(leaderboard->updatePlayerStatistics, first);
  // Drops the test's own reference while the request is still waiting. The leaderboard has already
  // moved on to the second call, so this checks that a call replaced there is still sent.
  first.reset();
  app.StepFrames(2);
  // Both updates arrive in the order they were made, and the later one does not swallow the
  // earlier.
  EXPECT_EQ(parameters, (std::vector<std::optional<std::string>>{R"({"KeyValuePairs":{"Rank":0}})",
                                                                 R"({"KeyValuePairs":{"Rank":1}})"}));
  EXPECT_TRUE(std::any_cast<bool>(leaderboard->updatePlayerStatistics->Result()));
}

}  // namespace
