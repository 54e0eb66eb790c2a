// The opponent search against the in-memory backend: which leaderboard rows
// become candidates, how picks use them up, and how the matchmaker passes
// over opponents it cannot load and stops when none can be.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/data/container/GameDataContainer.h"
#include "game/online/cloud/CloudFunctionManager.h"
#include "game/online/login/PlayFabLoginManager.h"
#include "game/online/matchmaking/FindOpponent.h"
#include "game/online/matchmaking/LeaderboardManager.h"
#include "game/online/matchmaking/Matchmaker.h"
#include "tests/game/online/CloudFixture.h"

namespace {

using engine::Json;
using engine::LogType;
using FakeBackend = engine::backend::FakeBackendTransport;

// One leaderboard row as the fake backend serves it. The id is made from the name, so "Beta" has
// the id "id-Beta".
struct Row {
  std::string name;
  int score = 1;
};

// Wires the login, leaderboard, matchmaker and finder together over a fake backend that is
// scripted through plain members. The handlers read boards and withoutBuilding when a request
// arrives, so a test can fill them after construction, and they note their calls in reads and
// lookedUp for the test to check.
class MatchmakingTest : public CloudTest {
 protected:
  MatchmakingTest() {
    auto* services = engine::GameObject::Create("services");
    login = services->AddComponent<PlayFabSystems::Login::PlayFabLoginManager>();
    leaderboard = services->AddComponent<PlayFabSystems::LeaderboardManager>();
    matchmaker = services->AddComponent<PlayFabSystems::Matchmaker>();
    finder.Construct(leaderboard, nullptr, login);
    matchmaker->Construct(&finder, nullptr);

    // The logged-in player is "Player" (the fake's login payload).
    ServeAccount();
    backend->On("/Client/GetLeaderboardAroundPlayer", [this](const FakeBackend::SentRequest&) {
      // The index stops at the last board, so with two boards the reads get 0, 1, 1 and so on. The
      // list must hold at least one board, even an empty one: with none, size() - 1 wraps to a
      // huge value and the index runs out of range.
      const std::vector<Row>& rows = boards[std::min(reads, boards.size() - 1)];
      ++reads;
      Json list = Json::array();
      for (size_t i = 0; i < rows.size(); ++i)
        list.push_back({{"PlayFabId", "id-" + rows[i].name},
                        {"DisplayName", rows[i].name},
                        {"StatValue", rows[i].score},
                        {"Position", static_cast<int>(i)}});
      return FakeBackend::Ok(Json{{"Leaderboard", list}, {"Version", 0}});
    });
    backend->OnFunction("RequestUserCombinedInfo", [this](const std::optional<std::string>& parameter) {
      // The name arrives as JSON text with its quotes, so it is parsed and not used as it stands.
      const std::string name = Json::parse(parameter.value_or("null")).get<std::string>();
      lookedUp.push_back(name);
      Json payload = {{"PlayerProfile", {{"PlayerId", "id-" + name}, {"DisplayName", name}}},
                      {"UserVirtualCurrency", {{"Gold", 500}}}};
      // A player in withoutBuilding gets a reply with no UserData at all. The lookup itself
      // succeeds, and it is the absent map that makes the matchmaker reject the candidate.
      if (!withoutBuilding.contains(name)) payload["UserData"] = {{"Building", {{"Value", "map"}}}};
      return std::optional<std::string>(Json{{"PlayFabId", "id-" + name}, {"InfoResultPayload", payload}}.dump());
    });
  }

  // Scores start at 10, so no row made here is dropped for a score of 0: Named("P", 3) gives P0
  // with 10, P1 with 11 and P2 with 12.
  static std::vector<Row> Named(const std::string& prefix, int count) {
    std::vector<Row> rows;
    for (int i = 0; i < count; ++i) rows.push_back({prefix + std::to_string(i), 10 + i});
    return rows;
  }
  // Two frames are enough for a pick, including a leaderboard read. A failed pick gives an empty
  // name, which no expected set contains, so the caller's check fails as well.
  std::string Pick() {
    auto task = finder.GetOpponentName();
    app.StepFrames(2);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    return task.IsCompletedSuccessfully() ? task.GetResult() : std::string();
  }
  // Counts the matching lines, since the tests need to tell one error from the same error logged
  // twice.
  size_t ErrorLines(const std::string& text) const {
    size_t n = 0;
    for (const std::string& line : console.Messages(LogType::Error))
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }

  PlayFabSystems::Login::PlayFabLoginManager* login = nullptr;
  PlayFabSystems::LeaderboardManager* leaderboard = nullptr;
  PlayFabSystems::Matchmaker* matchmaker = nullptr;
  PlayFabSystems::FindOpponent finder;
  // The n-th read answers boards[n] (the last one again after that).
  std::vector<std::vector<Row>> boards{{}};
  // Serves both as the count the tests check and as the index of the next board.
  size_t reads = 0;
  std::vector<std::string> lookedUp;
  std::set<std::string> withoutBuilding;
};

TEST_F(MatchmakingTest, OneReadServesEveryQualifyingRowOnceThenTheNextPickReadsAgain) {
  Login();
  // Each of these three rows is left out for a different reason: a score of 0, the player's own
  // row, and an empty name. With the 17 below they make 20 rows, the same number the request asks
  // for.
  std::vector<Row> rows{{"Zero", 0}, {"Player", 50}, {"", 40}};
  std::set<std::string> expected;
  for (const Row& row : Named("P", 17)) {
    rows.push_back(row);
    expected.insert(row.name);
  }
  boards = {rows};

  std::vector<std::string> order;
  // Seeded right before the first pick, so that the order can be replayed further down.
  engine::Random::InitState(11);
  for (int i = 0; i < 17; ++i) order.push_back(Pick());
  // A set drops duplicates, so 17 picks can equal 17 expected names only if no name came twice.
  EXPECT_EQ(std::set<std::string>(order.begin(), order.end()), expected) << "17 different picks, none filtered";
  EXPECT_EQ(reads, 1u);
  const auto sent = backend->Received("/Client/GetLeaderboardAroundPlayer");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body["StatisticName"], "Rank");
  EXPECT_EQ(sent[0].body["MaxResultsCount"], 20);
  ASSERT_TRUE(finder.opponentInfo);
  EXPECT_EQ(finder.opponentInfo->DisplayName, order.back());
  // A pick takes its row out of the cache, so after 17 picks nothing is left and the next one has
  // to read.
  EXPECT_TRUE(finder.nearbyLeaderboardMembers.empty());

  EXPECT_TRUE(expected.contains(Pick()));
  EXPECT_EQ(reads, 2u) << "the 18th pick reads the leaderboard again";

  // The pick follows the engine's generator: the same seed, the same order.
  PlayFabSystems::FindOpponent again;
  // A new finder starts with an empty cache. The first one still holds the rest of its second
  // read, so it could not repeat the order from the start.
  again.Construct(leaderboard, nullptr, login);
  engine::Random::InitState(11);
  for (const std::string& name : order) {
    auto task = again.GetOpponentName();
    app.StepFrames(2);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.GetResult(), name);
  }
}

TEST_F(MatchmakingTest, WithoutACandidateTheSearchFailsAndLeavesTheMatchmakerIdle) {
  Login();
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  const std::vector<Case> cases{
      {"only the player and a score of 0",
       [&] {
         // All three rows are filtered out, so the read succeeds and still yields no candidate.
         boards = {{{"Player", 30}, {"Zero", 0}, {"", 5}}};
       }},
      {"the leaderboard refused",
       [&] {
         // This handler takes the place of the fixture's and stays for the rest of the test, which
         // is why the refusal is the last case.
         backend->On("/Client/GetLeaderboardAroundPlayer",
                     [](auto&) { return FakeBackend::Refuse(500, "InternalError", "board down"); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    console.Clear();
    // Counted from the backend's own record because the refusing handler does not raise reads.
    const size_t before = backend->Received("/Client/GetLeaderboardAroundPlayer").size();
    auto task = matchmaker->LoadOpponentData();
    app.StepFrames(3);
    ASSERT_TRUE(task.IsFaulted()) << "the caller learns that no opponent came";
    EXPECT_FALSE(matchmaker->IsLoading());
    EXPECT_FALSE(matchmaker->opponentInfo);
    // The second case starts its load after the first one failed, so a loading flag left set would
    // show here as the warning.
    EXPECT_FALSE(console.Contains(LogType::Warning, "Already generating"));
    EXPECT_TRUE(lookedUp.empty());
    auto next = finder.GetOpponentName();
    app.StepFrames(2);
    EXPECT_TRUE(next.IsFaulted());
    // One read belongs to the matchmaker's load and one to the direct search: the total goes from
    // 0 to 2 in the first case and from 2 to 4 in the second. A failure is not cached.
    EXPECT_EQ(backend->Received("/Client/GetLeaderboardAroundPlayer").size(), before + 2)
        << "each search reads the leaderboard again";
  }
}

TEST_F(MatchmakingTest, AnOpponentWithoutBuildingsIsLoggedTwiceAndTheNextCandidateLoaded) {
  Login();
  // Each board has a single row, so the first pick must be Alpha, and the search after its failure
  // has to read again to find Beta.
  boards = {{{"Alpha", 5}}, {{"Beta", 7}}};
  withoutBuilding = {"Alpha"};
  EXPECT_EQ(matchmaker->EnemyGold(), 0);
  EXPECT_EQ(matchmaker->EnemyElixir(), 0);
  EXPECT_EQ(matchmaker->OpponentName(), std::nullopt);

  auto task = matchmaker->LoadOpponentData();
  bool searchedOn = false;
  // Stepped one frame at a time to catch the short stretch in which the load's task has ended but
  // the search for the next candidate has not. A caller that waits for the task alone may
  // therefore find no opponent yet.
  for (int i = 0; i < 6; ++i) {
    app.StepFrames(1);
    if (task.IsCompleted() && matchmaker->IsSearching()) searchedOn = true;
  }
  EXPECT_TRUE(searchedOn) << "the next candidate is still being looked for when the load has ended";
  EXPECT_FALSE(matchmaker->IsSearching());
  EXPECT_TRUE(matchmaker->HasOpponent());
  EXPECT_EQ(matchmaker->OpponentBuilding(), "map");
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(lookedUp, (std::vector<std::string>{"Alpha", "Beta"}));
  // The count is exact: one failed candidate writes the line twice.
  EXPECT_EQ(ErrorLines("Error occured during loading opponent data Alpha: "), 2u);
  EXPECT_TRUE(Logged(LogType::Error, "PlayFab", "Error occured during loading opponent data Alpha: "));
  EXPECT_EQ(ErrorLines("Beta"), 0u);
  ASSERT_TRUE(matchmaker->opponentInfo);
  EXPECT_EQ(matchmaker->opponentInfo->PlayFabId, "id-Beta");
  EXPECT_EQ(matchmaker->OpponentName(), "Beta");
  EXPECT_EQ(matchmaker->EnemyGold(), 500);
  // The lookup's reply lists Gold but no Elixir, and a missing currency reads as 0.
  EXPECT_EQ(matchmaker->EnemyElixir(), 0);
  EXPECT_FALSE(matchmaker->IsLoading());
}

TEST_F(MatchmakingTest, WhenEveryCandidateFailsTheSearchStopsAfterTwentyChecks) {
  Login();
  boards = {Named("N", 6)};
  for (int i = 0; i < 6; ++i) withoutBuilding.insert("N" + std::to_string(i));

  auto task = matchmaker->LoadOpponentData();
  app.StepFrames(120);
  // The task reports success although nobody was loaded, so the outcome has to be taken from
  // HasOpponent or the log. A first search without any candidate is different: there the task
  // faults.
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(lookedUp.size(), 20u);
  // Each read gives six candidates, so 20 checks use 6 + 6 + 6 + 2 of them, which takes four
  // reads.
  EXPECT_EQ(reads, 4u) << "refreshed as each cache runs out";
  EXPECT_TRUE(Logged(LogType::Error, "PlayFab", "No opponent could be loaded."));
  EXPECT_FALSE(matchmaker->IsLoading());
  EXPECT_FALSE(matchmaker->IsSearching());
  EXPECT_FALSE(matchmaker->HasOpponent()) << "the last candidate has no map";
  app.StepFrames(20);
  EXPECT_EQ(lookedUp.size(), 20u) << "nothing runs on after the stop";

  // A later request searches afresh, with a bound of its own.
  withoutBuilding.clear();
  auto later = matchmaker->LoadOpponentData();
  app.StepFrames(4);
  EXPECT_TRUE(later.IsCompletedSuccessfully());
  // One lookup more than the 20 before: with maps available again, the first candidate checked is
  // accepted.
  EXPECT_EQ(lookedUp.size(), 21u);
  EXPECT_TRUE(matchmaker->opponentInfo);
}

TEST_F(MatchmakingTest, ASearchAfterAFailedCheckThatFindsNobodyEndsWithItsLog) {
  Login();
  // Alpha is picked from the first board and fails for want of a map. The second board has only a
  // row with score 0, so the follow-up search finds nobody.
  boards = {{{"Alpha", 5}}, {{"Zero", 0}}};
  withoutBuilding = {"Alpha"};
  auto task = matchmaker->LoadOpponentData();
  app.StepFrames(6);
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(reads, 2u);
  EXPECT_TRUE(Logged(LogType::Error, "PlayFab", "No opponent could be loaded."));
  EXPECT_FALSE(matchmaker->IsLoading());
  EXPECT_FALSE(matchmaker->IsSearching()) << "a failed search ends too";

  // The run of failed checks ended there: the next search has its full bound.
  boards = {Named("N", 6)};
  reads = 0;
  for (int i = 0; i < 6; ++i) withoutBuilding.insert("N" + std::to_string(i));
  lookedUp.clear();
  console.Clear();
  auto next = matchmaker->LoadOpponentData();
  app.StepFrames(120);
  // Had the failed check on Alpha still counted, this search would have stopped after 19.
  EXPECT_EQ(lookedUp.size(), 20u);
}

TEST_F(MatchmakingTest, ANamedLoadWhileAnotherRunsIsTurnedAwayAndChangesNothing) {
  Login();
  auto first = matchmaker->LoadOpponentDataFromName("Gamma");
  // The flag is set inside the call itself, before any frame runs, and that is what lets a second
  // call in the same frame be turned away.
  EXPECT_TRUE(matchmaker->IsLoading());
  auto second = matchmaker->LoadOpponentDataFromName("Delta");
  // The call that was turned away is complete at once and counts as successful, so only the
  // warning tells the caller that nothing was loaded.
  EXPECT_TRUE(second.IsCompletedSuccessfully());
  EXPECT_TRUE(Logged(LogType::Warning, "PlayFab", "Wait! Already generating a match..."));
  app.StepFrames(2);
  EXPECT_TRUE(first.IsCompletedSuccessfully());
  EXPECT_EQ(lookedUp, std::vector<std::string>{"Gamma"});
  EXPECT_EQ(matchmaker->OpponentName(), "Gamma");
  matchmaker->LoadOnboardingMap();
  EXPECT_FALSE(matchmaker->IsLoading());
}

TEST_F(MatchmakingTest, OpponentDataPicksAnOpponentAndAsksForItsBuildingsUnlessToldOtherwise) {
  Login();
  boards = {{{"Solo", 9}}};
  auto* cloud = engine::GameObject::Create("cloud")->AddComponent<PlayFabSystems::Cloud::CloudFunctionManager>();
  // Constructed again in place, now with the cloud manager that the fixture leaves null: reading
  // an opponent's data goes through it, while picking a name does not.
  finder.Construct(leaderboard, cloud, login);
  std::vector<std::string> asked;
  backend->OnFunction("RequestPlayFabData", [&](const std::optional<std::string>& parameter) {
    asked.push_back(parameter.value_or("<none>"));
    return std::optional<std::string>(R"([{"dataKey":"Building","dataRecord":{"Value":"map"}}])");
  });

  // With no name the finder picks one from the leaderboard, and with no list of keys it asks for
  // Building.
  auto picked = finder.GetOpponentData(std::nullopt, std::nullopt);
  // One frame more than the named read below, since the leaderboard has to answer before the data
  // can be asked for.
  app.StepFrames(3);
  ASSERT_TRUE(picked.IsCompletedSuccessfully());
  const auto data = picked.GetResult();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->at(PlayFabSystems::Cloud::UserData::Building), "map");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], R"({"DataToRequest":["Building"],"UserDisplayName":"Solo"})");
  // The default list is also kept in the finder, so the member shows what was last asked for.
  EXPECT_EQ(finder.opponentData,
            std::vector<PlayFabSystems::Cloud::UserData>{PlayFabSystems::Cloud::UserData::Building});

  auto named = finder.GetOpponentData(
      "Rook", std::vector<PlayFabSystems::Cloud::UserData>{PlayFabSystems::Cloud::UserData::GeneralData});
  app.StepFrames(2);
  ASSERT_TRUE(named.IsCompletedSuccessfully());
  EXPECT_EQ(asked.back(), R"({"DataToRequest":["GeneralData"],"UserDisplayName":"Rook"})");
  EXPECT_EQ(reads, 1u) << "a named read picks nobody";
}

TEST_F(MatchmakingTest, WithoutALoginTheLoadSendsNothingAndTheBattleKeepsItsGeneratedOpponent) {
  // The board has rows to offer, so the missing opponent can come only from the missing login.
  boards = {Named("P", 3)};
  auto task = matchmaker->LoadOpponentData();
  EXPECT_TRUE(matchmaker->IsLoading());
  app.StepFrames(2);
  // Without a login the load ends as a success and logs no error, unlike a search that finds no
  // candidate.
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_FALSE(matchmaker->IsLoading());
  EXPECT_FALSE(matchmaker->opponentInfo);
  EXPECT_TRUE(backend->received().empty());
  EXPECT_TRUE(console.Messages(LogType::Error).empty());
}

}  // namespace
