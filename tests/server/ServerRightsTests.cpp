/*
 * Checks what one signed-in player may do to its own data and to another's, and how long its
 * ticket lets it do so. SetUp gives every test the same two players over one connection, and the
 * tests rely on what each of them has and lacks. Most calls go over HTTP, with the refusals held
 * in one table that is run in a loop and followed by reads showing that nothing was stored. Where
 * a state cannot be reached by a player's own calls, or a row must be seen after its expiry, the
 * test uses the server's store directly. Time passes only through Advance, so the expected dates
 * and expiries are exact.
 */
#include <openssl/sha.h>

#include <array>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "tests/server/ServerFixture.h"

namespace server_test {
namespace {

// A report that the server accepts as it stands, so a test can spoil a single field and know that
// this field caused the refusal. The two null fields are accepted too, and do not appear in the
// stored history.
Json Report(const std::string& attacker, const std::string& defender) {
  return Json{{"playerID", attacker},
              {"opponentID", defender},
              {"goldCount", 120},
              {"elixirCount", 40},
              {"totalBuildingPercent", 57},
              {"starCount", 3},
              {"spentSoldiers", Json::array({{{"Key", 2}, {"Value", 2}}})},
              {"totalLoots", nullptr},
              {"processedEnemyBuildingDataJson", nullptr}};
}

// Alice has a name and Rank 1 but no player data. Bob has a name, a Building and a GeneralData
// entry but no Rank. The tests depend on these gaps, so a value added here can change what they
// prove.
class ServerRightsTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    // The base SetUp has to run before this, since the connection needs the port of the started
    // server.
    c_ = std::make_unique<Connection>(port_);
    alice_ = c_->Login("device-alice");
    bob_ = c_->Login("device-bob");
    ASSERT_EQ(c_->SetName(alice_, "alice").status, 200);
    ASSERT_EQ(c_->SetName(bob_, "bobby").status, 200);
    // This uses up the one Rank write Alice is allowed, which the refusal of her second one builds
    // on.
    ASSERT_EQ(c_->Execute(alice_, "UpdatePlayerStatistics", Json{{"KeyValuePairs", {{"Rank", 1}}}}).status, 200);
    ASSERT_EQ(c_->Write(bob_, "Building", "{\"content\":[]}").status, 200);
    ASSERT_EQ(c_->Write(bob_, "GeneralData", "[1,2]").status, 200);
  }

  std::unique_ptr<Connection> c_;
  Player alice_;
  Player bob_;
};

TEST_F(ServerRightsTest, RefusalsCarryTheirStatusNameAndCause) {
  struct Case {
    const char* what;
    // The request is kept as a function so that it is sent in the loop below, under its own trace,
    // and not while the table is being built.
    std::function<Answer()> call;
    int status;
    const char* error;
    const char* message;  // a part of the errorMessage
  };
  // One byte over the limit of 262144, so the case tests the limit itself, while the whole body
  // stays well under the 1 MiB allowed for a request.
  const std::string bigValue(256 * 1024 + 1, 'x');
  Json report = Report(alice_.id, bob_.id);
  // Works on a copy of the report, so the cases do not affect one another and can stand in any
  // order.
  auto with = [&](const char* field, Json value) {
    Json r = report;
    r[field] = std::move(value);
    return r;
  };
  std::vector<Case> cases = {
      {"no ticket", [&] { return c_->PostRaw("/Client/GetTitleData", "{}"); }, 401, "NotAuthenticated", "Missing"},
      {"unknown ticket", [&] { return c_->PostRaw("/Client/GetTitleData", "{}", std::string(80, 'a')); }, 401,
       "NotAuthenticated", "unknown or expired"},
      {"unknown ticket of the older form",
       [&] { return c_->PostRaw("/Client/GetTitleData", "{}", std::string(64, 'a')); }, 401, "NotAuthenticated",
       "unknown or expired"},
      // Alice's ticket cut to the older form's length is not her ticket.
      {"a ticket cut short", [&] { return c_->PostRaw("/Client/GetTitleData", "{}", alice_.ticket.substr(0, 64)); },
       401, "NotAuthenticated", "unknown or expired"},
      // Alice's ticket number with another secret: the row is found, its hash is not the ticket's.
      {"another secret",
       [&] {
         // Swapping the last digit for '1' if it was '0', and for '0' otherwise, always changes
         // the ticket and keeps it well-formed hex of the right length. It therefore gets as far
         // as the comparison of hashes.
         std::string forged = alice_.ticket;
         forged.back() = forged.back() == '0' ? '1' : '0';
         return c_->PostRaw("/Client/GetTitleData", "{}", forged);
       },
       401, "NotAuthenticated", "unknown or expired"},
      {"a ticket of another form",
       [&] { return c_->PostRaw("/Client/GetTitleData", "{}", alice_.ticket.substr(0, 79) + "G"); }, 401,
       "NotAuthenticated", "unknown or expired"},
      {"MatchHistory write", [&] { return c_->Write(alice_, "MatchHistory", "[]"); }, 403, "Forbidden",
       "MatchHistory is written by the server"},
      {"UnderAttack write", [&] { return c_->Write(alice_, "UnderAttack", "{}"); }, 403, "Forbidden",
       "UnderAttack is written by the server"},
      {"another's GeneralData",
       [&] {
         // Building alone would be allowed. The one key that is not allowed refuses the whole
         // request instead of being dropped from the answer.
         return c_->Execute(alice_, "RequestPlayFabData",
                            Json{{"DataToRequest", {"Building", "GeneralData"}}, {"UserDisplayName", "bobby"}});
       },
       403, "Forbidden", "only Building"},
      {"second Rank write",
       [&] {
         // Alice already has a Rank, so even a lower value is refused.
         return c_->Execute(alice_, "UpdatePlayerStatistics", Json{{"KeyValuePairs", {{"Rank", 0}}}});
       },
       403, "Forbidden", "Rank is kept by the server"},
      {"first Rank beyond 1",
       [&] {
         // Bob has no Rank yet, so here it is the value that is refused and not a second write.
         return c_->Execute(bob_, "UpdatePlayerStatistics", Json{{"KeyValuePairs", {{"Rank", 3000}}}});
       },
       403, "Forbidden", "Rank is kept by the server"},
      {"bad JSON", [&] { return c_->PostRaw("/Client/GetTitleData", "{\"Keys\":[", alice_.ticket); }, 400,
       "InvalidJson", "parse error"},
      {"bad JSON in the parameter",
       [&] {
         // The body itself is valid JSON. FunctionParameter is a string with JSON of its own
         // inside, which is parsed in a second step and has its own error message.
         return c_->Post("/CloudScript/ExecuteFunction",
                         Json{{"FunctionName", "UpdatePlayFabData"}, {"FunctionParameter", "{KeyValuePairs"}},
                         alice_.ticket);
       },
       400, "InvalidJson", "FunctionParameter is not JSON"},
      {"2 MiB body", [&] { return c_->PostRaw("/Client/GetTitleData", std::string(2 << 20, ' '), alice_.ticket); }, 413,
       "RequestTooLarge", "1 MiB"},
      {"value over 256 KiB", [&] { return c_->Write(alice_, "GeneralData", bigValue); }, 413, "ValueTooLarge",
       "GeneralData"},
      {"playerID not the caller", [&] { return c_->Execute(alice_, "HandleEndGame", with("playerID", bob_.id)); }, 403,
       "Forbidden", "playerID"},
      {"unknown opponent", [&] { return c_->Execute(alice_, "HandleEndGame", with("opponentID", "0123456789abcdef")); },
       404, "AccountNotFound", "0123456789abcdef"},
      {"opponent is the caller", [&] { return c_->Execute(alice_, "HandleEndGame", with("opponentID", alice_.id)); },
       400, "InvalidParams", "another player"},
      {"stars 4", [&] { return c_->Execute(alice_, "HandleEndGame", with("starCount", 4)); }, 400, "InvalidParams",
       "starCount"},
      {"percent 101", [&] { return c_->Execute(alice_, "HandleEndGame", with("totalBuildingPercent", 101)); }, 400,
       "InvalidParams", "totalBuildingPercent"},
      {"negative gold", [&] { return c_->Execute(alice_, "HandleEndGame", with("goldCount", -1)); }, 400,
       "InvalidParams", "goldCount"},
      {"a kind spent twice",
       [&] {
         // Each entry would be valid alone; the list is refused because both have Key 1. The
         // amounts are not added up to 3.
         return c_->Execute(
             alice_, "HandleEndGame",
             with("spentSoldiers", Json::array({{{"Key", 1}, {"Value", 2}}, {{"Key", 1}, {"Value", 1}}})));
       },
       400, "InvalidParams", "twice"},
      {"null report", [&] { return c_->Execute(alice_, "HandleEndGame", nullptr); }, 400, "InvalidParams", "null"},
      {"missing field",
       [&] {
         // The field is removed and not set to null, so the message can name it as absent.
         Json r = report;
         r.erase("starCount");
         return c_->Execute(alice_, "HandleEndGame", r);
       },
       400, "InvalidParams", "Missing field 'starCount'"},
      {"attack on an unknown player",
       [&] {
         return c_->Execute(alice_, "AttackPlayer",
                            Json{{"myName", "alice"}, {"enemyPlayFabID", "ffffffffffffffff"}, {"dateTimeNow", ""}});
       },
       404, "AccountNotFound", "ffffffffffffffff"},
      {"unknown route", [&] { return c_->PostRaw("/Client/GetUserInventory", "{}", alice_.ticket); }, 400,
       "UnknownRoute", "GetUserInventory"},
      {"unknown function", [&] { return c_->Execute(alice_, "GrantGems", Json::object()); }, 400, "UnknownFunction",
       "GrantGems"},
      {"unknown player-data key", [&] { return c_->Write(alice_, "Gems", "1"); }, 400, "InvalidParams", "Gems"},
      {"unknown display name", [&] { return c_->Execute(alice_, "RequestUserCombinedInfo", Json("nobody")); }, 404,
       "AccountNotFound", "nobody"},
      {"taken display name", [&] { return c_->SetName(alice_, "bobby"); }, 409, "NameNotAvailable", "taken"},
      {"name of 2 characters", [&] { return c_->SetName(alice_, "ab"); }, 400, "InvalidParams", "3 to 25"},
      {"name of 26 characters", [&] { return c_->SetName(alice_, std::string(26, 'n')); }, 400, "InvalidParams",
       "3 to 25"},
      {"name with a control character", [&] { return c_->SetName(alice_, "ali\tce"); }, 400, "InvalidParams",
       "control"},
      {"login without its credential",
       [&] {
         return c_->Post("/Client/LoginWithCustomID", Json{{"CreateAccount", true}});
       },
       400, "InvalidParams", "Missing field 'CustomId'"},
      {"unknown device without CreateAccount",
       [&] {
         // Leaving CreateAccount out counts as false: an unknown device gets 404 and no account is
         // made for it.
         return c_->Post("/Client/LoginWithCustomID", Json{{"CustomId", "device-new"}});
       },
       404, "AccountNotFound", ""},
  };
  // The checks in the loop are EXPECTs, so one wrong answer does not hide the cases after it.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Answer a = k.call();
    EXPECT_EQ(a.status, k.status) << a.body.dump();
    EXPECT_EQ(a.error(), k.error);
    EXPECT_NE(a.message().find(k.message), std::string::npos) << a.message();
  }
  // None of the refused writes got through.
  EXPECT_EQ(c_->Read(alice_, "MatchHistory"), nullptr);
  // An accepted report is written to both players' histories, so Bob's has to be looked at as well
  // as Alice's.
  EXPECT_EQ(c_->Read(bob_, "MatchHistory"), nullptr);
  EXPECT_EQ(c_->Read(alice_, "GeneralData"), nullptr);
  EXPECT_EQ(c_->Read(bob_, "UnderAttack"), nullptr);
}

TEST_F(ServerRightsTest, AnotherPlayerShowsOnlyNameRankAndBuilding) {
  // By name: the Building entry.
  Answer data =
      c_->Execute(alice_, "RequestPlayFabData", Json{{"DataToRequest", {"Building"}}, {"UserDisplayName", "bobby"}});
  ASSERT_EQ(data.status, 200);
  Json rows = Connection::Result(data);
  // One row for each key asked for, with the entry held as the text Bob wrote and not as parsed
  // JSON.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["dataKey"], "Building");
  EXPECT_EQ(rows[0]["dataRecord"]["Value"], "{\"content\":[]}");

  Answer byName = c_->Execute(bob_, "RequestUserCombinedInfo", Json("alice"));
  ASSERT_EQ(byName.status, 200);
  Json info = Connection::Result(byName);
  EXPECT_EQ(info["PlayFabId"], alice_.id);
  EXPECT_EQ(info["InfoResultPayload"]["PlayerProfile"]["DisplayName"], "alice");
  EXPECT_EQ(info["InfoResultPayload"]["PlayerStatistics"],
            Json::parse(R"([{"StatisticName":"Rank","Value":1,"Version":0}])"));
  // Alice has no Building, and her UserData is then an empty object, not null.
  EXPECT_EQ(info["InfoResultPayload"]["UserData"], Json::object());
  Json bobInfo = Connection::Result(c_->Execute(alice_, "RequestUserCombinedInfo", Json("bobby")));
  // Bob has GeneralData as well, so a size of 1 shows that it was held back.
  EXPECT_EQ(bobInfo["InfoResultPayload"]["UserData"].size(), 1u);
  EXPECT_EQ(bobInfo["InfoResultPayload"]["UserData"]["Building"]["Value"], "{\"content\":[]}");

  // By id, everything asked for: the profile and Rank, no player data.
  Json everything = {{"GetPlayerProfile", true},
                     {"GetPlayerStatistics", true},
                     {"GetUserData", true},
                     {"GetUserReadOnlyData", true},
                     {"GetUserVirtualCurrency", true}};
  Answer byId = c_->Post("/Client/GetPlayerCombinedInfo",
                         Json{{"PlayFabId", bob_.id}, {"InfoRequestParameters", everything}}, alice_.ticket);
  ASSERT_EQ(byId.status, 200);
  const Json& payload = byId.data()["InfoResultPayload"];
  EXPECT_EQ(payload["PlayerProfile"]["DisplayName"], "bobby");
  // A lookup by id gives less than one by display name: not even the Building is included. The
  // request still succeeds, with empty objects in place of what is withheld.
  EXPECT_EQ(payload["UserData"], Json::object());
  EXPECT_EQ(payload["UserReadOnlyData"], Json::object());
  // The caller's own asks give its own data.
  Answer own = c_->Post("/Client/GetPlayerCombinedInfo", Json{{"InfoRequestParameters", everything}}, bob_.ticket);
  // Without a PlayFabId the caller is meant, and the same flags now do return GeneralData.
  EXPECT_EQ(own.data()["InfoResultPayload"]["UserData"]["GeneralData"]["Value"], "[1,2]");
}

TEST_F(ServerRightsTest, TicketsExpireADayAfterTheirLogin) {
  // A ticket lasts 86400 seconds. At 86399 it still works, and at exactly 86400 it is refused, so
  // the moment of expiry already counts as expired.
  Advance(24 * 60 * 60 - 1);
  EXPECT_EQ(c_->PostRaw("/Client/GetTitleData", "{}", alice_.ticket).status, 200);
  Advance(1);
  Answer expired = c_->PostRaw("/Client/GetTitleData", "{}", alice_.ticket);
  EXPECT_EQ(expired.status, 401);
  EXPECT_EQ(expired.error(), "NotAuthenticated");
  // Logging in again gives a fresh ticket for the same account.
  Player again = c_->Login("device-alice");
  EXPECT_EQ(again.id, alice_.id);
  EXPECT_NE(again.ticket, alice_.ticket);
  EXPECT_EQ(c_->PostRaw("/Client/GetTitleData", "{}", again.ticket).status, 200);
}

TEST_F(ServerRightsTest, ALoginDropsTheExpiredTicketsAndKeepsTheOthers) {
  // In seconds from the start, the tickets of SetUp expire at 86400. The one named middle is made
  // at 86399 and expires at 172799; latest is made at 86400 and expires at 172800.
  Advance(24 * 60 * 60 - 1);
  Player middle = c_->Login("device-alice");
  Advance(1);
  // Tells whether the ticket's row is still in the store, whatever its expiry. It passes 0 as the
  // current time, at which none of these tickets has expired, so only a deleted row gives false.
  auto stored = [&](const Player& p) {
    bool found = false;
    server_.GetStore().Read([&](server::StoreTx& tx) {
      found = tx.AccountByTicket(server::TicketNumber(p.ticket).value(), TicketHash(p.ticket), 0).has_value();
    });
    return found;
  };
  // Both tickets have expired by now, but their rows stay until a login removes them.
  ASSERT_TRUE(stored(alice_));
  ASSERT_TRUE(stored(bob_));
  Player latest = c_->Login("device-alice");
  // Every account's expired tickets go, the oldest first.
  EXPECT_FALSE(stored(alice_));
  // Alice's login also removed Bob's row, so the clean-up is not limited to the account that logs
  // in.
  EXPECT_FALSE(stored(bob_));
  for (const Player* p : {&middle, &latest}) {
    EXPECT_TRUE(stored(*p));
    EXPECT_EQ(c_->PostRaw("/Client/GetTitleData", "{}", p->ticket).status, 200);
  }
  // A clock set back: the tickets made then expire before the earlier ones,
  // and wait behind them; none is dropped before it expires.
  Advance(-12 * 60 * 60);
  // Made at 43200, so it expires at 129600, before middle and latest although it was stored after
  // them.
  Player early = c_->Login("device-bob");
  Advance(24 * 60 * 60);
  EXPECT_EQ(c_->PostRaw("/Client/GetTitleData", "{}", early.ticket).status, 401);
  // At 129600 early has expired, but middle, which is older and still valid, stands in front of
  // it. This login must stop there and leave latest alone.
  c_->Login("device-bob");
  EXPECT_TRUE(stored(latest));
  EXPECT_EQ(c_->PostRaw("/Client/GetTitleData", "{}", latest.ticket).status, 200);
  // The clock is now at 172800, where latest expires to the second. The next login can therefore
  // clear middle, latest and early in one go.
  Advance(12 * 60 * 60);
  Player last = c_->Login("device-bob");
  for (const Player* p : {&middle, &latest, &early}) EXPECT_FALSE(stored(*p));
  EXPECT_EQ(c_->PostRaw("/Client/GetTitleData", "{}", last.ticket).status, 200);
}

TEST_F(ServerRightsTest, AMatchReportGoesToBothHistoriesInTheWarHistoryForm) {
  // Moves the clock from 06:00:00 to 06:01:30, so the Date in the entry can be told from the time
  // of the logins.
  Advance(90);
  ASSERT_EQ(c_->Execute(alice_, "HandleEndGame", Report(alice_.id, bob_.id)).status, 200);
  // The stored entry has its numbers as text, and spentSoldiers as a string with JSON inside. The
  // Date comes from the server's clock, as the report has none.
  Json expected = Json::array({{{"playerID", alice_.id},
                                {"opponentID", bob_.id},
                                {"Date", "12/27/2026 06:01:30"},
                                {"spentSoldiers", "[{\"Key\":2,\"Value\":2}]"},
                                {"goldCount", "120"},
                                {"elixirCount", "40"},
                                {"starCount", "3"},
                                {"totalBuildingPercent", "57"}}});
  // Both players get the identical entry. In Bob's history playerID is still Alice, so a reader
  // must compare ids to know which side it was on.
  for (const Player* p : {&alice_, &bob_}) {
    Json stored = c_->Read(*p, "MatchHistory");
    ASSERT_TRUE(stored.is_string());
    EXPECT_EQ(Json::parse(stored.get<std::string>()), expected);
  }
  // A later report is appended after it.
  ASSERT_EQ(c_->Execute(bob_, "HandleEndGame", Report(bob_.id, alice_.id)).status, 200);
  Json history = Json::parse(c_->Read(alice_, "MatchHistory").get<std::string>());
  ASSERT_EQ(history.size(), 2u);
  // The newest entry is last, and this time it names Bob as the one who reported.
  EXPECT_EQ(history[1]["playerID"], bob_.id);
}

TEST_F(ServerRightsTest, MatchHistoryKeepsTheLastTwoThousandEntries) {
  Json old = Json::array();
  for (int i = 0; i < 2000; ++i) old.push_back(Json{{"playerID", "old"}, {"goldCount", std::to_string(i)}});
  // MatchHistory cannot be written through a player's own call, so the full history is put in
  // through the store.
  server_.GetStore().Write([&](server::StoreTx& tx) {
    auto bob = tx.AccountById(bob_.id);
    // A failed ASSERT here leaves only the lambda, not the test, but it does prevent the use of an
    // empty result on the next line.
    ASSERT_TRUE(bob);
    tx.SetUserValue(bob->seq, "MatchHistory", old.dump(), 0);
  });
  ASSERT_EQ(c_->Execute(alice_, "HandleEndGame", Report(alice_.id, bob_.id)).status, 200);
  Json history = Json::parse(c_->Read(bob_, "MatchHistory").get<std::string>());
  ASSERT_EQ(history.size(), 2000u);
  // The 2000 old entries are numbered 0 to 1999. The new one makes 2001, so entry 0 goes from the
  // front and 1 becomes the first.
  EXPECT_EQ(history.front()["goldCount"], "1");
  EXPECT_EQ(history.back()["playerID"], alice_.id);
}

TEST_F(ServerRightsTest, AnAttackIsWrittenToTheTargetWithTheCallerAsAttacker) {
  // The name and the time sent here are deliberately not Alice's name and not a date. The stored
  // entry must show the name of her account and the server's own clock instead.
  Answer a = c_->Execute(alice_, "AttackPlayer",
                         Json{{"myName", "someone else"}, {"enemyPlayFabID", bob_.id}, {"dateTimeNow", "whenever"}});
  ASSERT_EQ(a.status, 200) << a.body.dump();
  Json stored = c_->Read(bob_, "UnderAttack");
  ASSERT_TRUE(stored.is_string());
  EXPECT_EQ(Json::parse(stored.get<std::string>()),
            (Json{{"attackerID", alice_.id}, {"attackerName", "alice"}, {"Date", "12/27/2026 06:00:00"}}));
}

}  // namespace
}  // namespace server_test
