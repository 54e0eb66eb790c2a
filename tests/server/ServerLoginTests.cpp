/*
 * Drives the test server over HTTP through its login, leaderboard and title-data routes and checks
 * the JSON that comes back. Tests sign players in first, because the ticket and id from the login
 * are what the later calls are made with. Two tests also go beneath HTTP: one stops the server and
 * searches its database files, the other writes Rank values straight into the store, since players
 * may not set such values themselves.
 */
#include <regex>
#include <set>
#include <vector>
#include <string>

#include "tests/server/ServerFixture.h"

namespace server_test {
namespace {

const Json kLoginInfo = {{"GetTitleData", true},
                         {"GetPlayerProfile", true},
                         {"GetPlayerStatistics", true},
                         {"GetUserReadOnlyData", true},
                         {"GetUserVirtualCurrency", true}};

using ServerLoginTest = ServerTest;

TEST_F(ServerLoginTest, AFirstLoginCreatesAnAccountThatLaterLoginsShowWithItsProfile) {
  Connection c = Connect();
  Json login = {{"CustomId", "3f2a"}, {"CreateAccount", true}, {"InfoRequestParameters", kLoginInfo}};
  Answer first = c.Post("/Client/LoginWithCustomID", login);
  ASSERT_EQ(first.status, 200) << first.body.dump();
  const Json& d = first.data();
  std::string id = d["PlayFabId"];
  std::string ticket = d["SessionTicket"];
  // regex_match needs the whole string to fit, so these also fix the lengths: 16 lower-case hex
  // digits for the id and 80 for the ticket.
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{16}"))) << id;
  EXPECT_TRUE(std::regex_match(ticket, std::regex("[0-9a-f]{80}"))) << ticket;
  EXPECT_TRUE(d["NewlyCreated"].get<bool>());
  // No profile, so the client fetches it; the rest of what was asked is there.
  EXPECT_FALSE(d["InfoResultPayload"].contains("PlayerProfile"));
  EXPECT_EQ(d["InfoResultPayload"]["PlayerStatistics"], Json::array());
  EXPECT_TRUE(d["InfoResultPayload"]["TitleData"].contains("FirstLoginData"));

  Player p{ticket, id};
  // A null PlayFabId stands for the caller, so the answer must carry the id that belongs to the
  // ticket.
  Answer fetched = c.Post("/Client/GetPlayerCombinedInfo",
                          Json{{"PlayFabId", nullptr}, {"InfoRequestParameters", kLoginInfo}}, ticket);
  ASSERT_EQ(fetched.status, 200);
  EXPECT_EQ(fetched.data()["PlayFabId"], id);
  EXPECT_EQ(fetched.data()["InfoResultPayload"]["PlayerProfile"]["DisplayName"], nullptr);
  ASSERT_EQ(c.SetName(p, "user-3f2a9c1").status, 200);
  ASSERT_EQ(c.Execute(p, "UpdatePlayerStatistics", Json{{"KeyValuePairs", {{"Rank", 1}}}}).status, 200);

  Answer second = c.Post("/Client/LoginWithCustomID", login);
  ASSERT_EQ(second.status, 200);
  EXPECT_EQ(second.data()["PlayFabId"], id);
  EXPECT_FALSE(second.data()["NewlyCreated"].get<bool>());
  // The same login body now brings the profile along, because the account existed before this
  // login.
  EXPECT_EQ(second.data()["InfoResultPayload"]["PlayerProfile"]["DisplayName"], "user-3f2a9c1");
  EXPECT_EQ(second.data()["InfoResultPayload"]["PlayerStatistics"],
            Json::parse(R"([{"StatisticName":"Rank","Value":1,"Version":0}])"));
  // This is the time of the login before this one. The fixture's clock moves only when a test
  // advances it, so the first login also happened at 06:00:00.
  EXPECT_EQ(second.data()["LastLoginTime"], "2026-12-27T06:00:00Z");
  // Its own name again is no conflict.
  EXPECT_EQ(c.SetName(p, "user-3f2a9c1").status, 200);
}

TEST_F(ServerLoginTest, EachSignInKindHasItsOwnAccounts) {
  Connection c = Connect();
  struct Kind {
    const char* route;
    const char* field;
  };
  const Kind kinds[] = {{"/Client/LoginWithCustomID", "CustomId"},
                        {"/Client/LoginWithGooglePlayGamesServices", "ServerAuthCode"},
                        {"/Client/LoginWithGameCenter", "PlayerId"},
                        {"/Client/LoginWithApple", "IdentityToken"}};
  // The set drops duplicates, so a size of 4 proves that one identifier sent through four routes
  // reached four different accounts.
  std::set<std::string> ids;
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.route);
    Json body = {{k.field, "same-stable-id"}, {"CreateAccount", true}};
    Answer a = c.Post(k.route, body);
    ASSERT_EQ(a.status, 200) << a.body.dump();
    ids.insert(a.data()["PlayFabId"].get<std::string>());
    Answer again = c.Post(k.route, body);
    EXPECT_EQ(again.data()["PlayFabId"], a.data()["PlayFabId"]);
  }
  EXPECT_EQ(ids.size(), 4u);
}

TEST_F(ServerLoginTest, NoCredentialOrTicketIsStoredInTheClear) {
  Player p;
  {
    Connection c = Connect();
    p = c.Login("device-secret-7d41");
  }
  server_.Stop();
  std::string db;
  // A committed row can still be in the write-ahead log alone, so both files are searched.
  for (const char* file : {"backend.db", "backend.db-wal"}) db += ReadTextFile(folder_.path() / file);
  // With nothing read, the two searches below would pass without having tested anything.
  ASSERT_FALSE(db.empty());
  EXPECT_EQ(db.find("device-secret-7d41"), std::string::npos);
  EXPECT_EQ(db.find(p.ticket), std::string::npos);
}

TEST_F(ServerLoginTest, TheLeaderboardRanksByValueThenAgeAroundThePlayer) {
  Connection c = Connect();
  // Seven players in creation order with these Rank values.
  const int values[] = {5, 9, 5, 1, 9, 0, 5};
  std::vector<Player> players;
  for (int i = 0; i < 7; ++i) {
    players.push_back(c.Login("board-" + std::to_string(i)));
    ASSERT_EQ(c.SetName(players.back(), "player" + std::to_string(i)).status, 200);
  }
  // Rank goes in through the store because the HTTP route lets a player write only a first Rank of
  // 1. The store keys statistics by the account's seq, hence the lookup from the public id.
  server_.GetStore().Write([&](server::StoreTx& tx) {
    for (int i = 0; i < 7; ++i) tx.SetStatistic(tx.AccountById(players[i].id)->seq, "Rank", values[i]);
  });
  // A lambda that returns a value cannot use the ASSERT macros, which return void, so a bad status
  // is only recorded here.
  auto board = [&](const Player& p, int count) {
    Answer a = c.Post("/Client/GetLeaderboardAroundPlayer", Json{{"StatisticName", "Rank"}, {"MaxResultsCount", count}},
                      p.ticket);
    EXPECT_EQ(a.status, 200) << a.body.dump();
    std::vector<std::pair<std::string, int>> rows;
    for (const Json& r : a.data()["Leaderboard"]) rows.emplace_back(r["DisplayName"], r["Position"]);
    return rows;
  };
  using Rows = std::vector<std::pair<std::string, int>>;
  // The two 9s come first, then the three 5s, then 1 and 0. Equal values still get positions of
  // their own, the older account first: player0, player2 and player6 all have 5 and take 2, 3 and
  // 4.
  EXPECT_EQ(board(players[0], 20), (Rows{{"player1", 0},
                                         {"player4", 1},
                                         {"player0", 2},
                                         {"player2", 3},
                                         {"player6", 4},
                                         {"player3", 5},
                                         {"player5", 6}}));
  // Three around player2 (position 3), then windows held inside the board.
  EXPECT_EQ(board(players[2], 3), (Rows{{"player0", 2}, {"player2", 3}, {"player6", 4}}));
  // Centred on position 0, a window of three would start at -1, so it is moved to 0 to 2. At the
  // other end player5, at position 6, gets 5 and 6 instead of a shortened window.
  EXPECT_EQ(board(players[1], 3), (Rows{{"player1", 0}, {"player4", 1}, {"player0", 2}}));
  EXPECT_EQ(board(players[5], 2), (Rows{{"player3", 5}, {"player5", 6}}));
  EXPECT_EQ(board(players[6], 5),
            (Rows{{"player0", 2}, {"player2", 3}, {"player6", 4}, {"player3", 5}, {"player5", 6}}));
  EXPECT_EQ(board(players[4], 4), (Rows{{"player1", 0}, {"player4", 1}, {"player0", 2}, {"player2", 3}}));
  Answer unknown = c.Post("/Client/GetLeaderboardAroundPlayer", Json{{"StatisticName", "Trophy"}}, players[0].ticket);
  EXPECT_EQ(unknown.status, 400);
}

TEST_F(ServerLoginTest, TitleDataHoldsTheFirstLoginMapAsText) {
  Json map = Json::parse(ReadTextFile(kDataDir + "/Maps/FirstLoginMap.json"))["mapData"];
  Json seed = Json::parse(ReadTextFile(kDataDir + "/Backend/TitleData.json"));
  ASSERT_TRUE(seed["FirstLoginData"].is_string());
  // Both sides are compared as parsed JSON, so spacing and key order in the stored text do not
  // matter.
  EXPECT_EQ(Json::parse(seed["FirstLoginData"].get<std::string>()), map);
  EXPECT_EQ(seed["Debug"], "0");
  EXPECT_TRUE(seed["StaticDataVersion"].is_string());
  EXPECT_TRUE(seed["BuildingStaticData"].is_string());

  Connection c = Connect();
  Player p = c.Login("title-reader");
  Answer all = c.PostRaw("/Client/GetTitleData", "{}", p.ticket);
  ASSERT_EQ(all.status, 200);
  const Json& served = all.data()["Data"];
  EXPECT_EQ(served.size(), seed.size());
  for (const auto& [key, value] : seed.items()) EXPECT_EQ(served[key], value) << key;
  // A key that does not exist is left out of the answer; it is neither an error nor a null entry.
  Answer some = c.Post("/Client/GetTitleData", Json{{"Keys", {"Debug", "Missing"}}}, p.ticket);
  EXPECT_EQ(some.data()["Data"], (Json{{"Debug", "0"}}));
}

}  // namespace
}  // namespace server_test
