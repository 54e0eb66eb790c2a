// The server's groups (clans) over loopback: who may do what in each kind of
// clan, the clan text the group object must hold, one clan per player, the
// profile version and the invitations' expiry.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/server/ServerFixture.h"

namespace server_test {
namespace {

// A clan text of that name and joining type (0 InviteOnly, 1 AnyoneCanJoin,
// 2 Closed).
std::string ClanText(const std::string& name, int type) {
  // The joining type is the fourth number of the slash-separated group, and the rest is fixed:
  // ClanText("Bears", 1) gives "Bears##We fight#/400#5/1/1/1/3#True/2#4". The hand-written texts
  // in the refusal cases follow the same shape with one extra separator added.
  return name + "##We fight#/400#5/1/1/" + std::to_string(type) + "/3#True/2#4";
}

Json GroupKey(const std::string& id) { return Json{{"Id", id}, {"Type", "group"}}; }
Json PlayerKey(const Player& p) { return Json{{"Id", p.id}, {"Type", "title_player_account"}}; }

// An admin, a member and a player in no clan, around one clan.
struct Clan {
  Player admin;
  Player member;
  Player outsider;
  std::string id;
};

// Runs the group requests of several players against one embedded server, each call carrying the
// acting player's ticket while the body names the clan and the player acted on. MakeClan builds
// the starting point from the smaller helpers, and the tests then compare statuses, error names
// and member lists. The player counter and the id-to-device map are shared by the helpers, so
// names stay distinct within a test and a player can log in again after the clock moves.
class ServerGroupTest : public ServerTest {
 protected:
  void SetUp() override {
    // The base must run first: it starts the server and fills port_, which is 0 until then and is
    // what the connection is built with.
    ServerTest::SetUp();
    c_ = std::make_unique<Connection>(port_);
  }

  Answer Group(const Player& p, const std::string& request, const Json& body) {
    return c_->Post("/Group/" + request, body, p.ticket);
  }
  Answer Object(const Player& p, const std::string& request, const Json& body) {
    return c_->Post("/Object/" + request, body, p.ticket);
  }
  // The counter is raised before use, so a test's first player logs in as "device-1". The device
  // is kept under the returned id because a later login needs it to reach the same account.
  Player NewPlayer() {
    std::string device = "device-" + std::to_string(++players_);
    Player p = c_->Login(device);
    devices_[p.id] = device;
    return p;
  }
  // A new ticket after the clock passed the old one's day.
  void LogInAgain(Player& p) { p = c_->Login(devices_[p.id]); }

  Answer Create(const Player& p, const std::string& name, const std::string& text) {
    return Group(p, "CreateGroup", Json{{"GroupName", name}, {"CustomTags", {{"ClanData", text}}}});
  }
  // Replaces the whole text, so changing the joining type means sending the name and the other
  // fields again.
  Answer SetClanText(const Player& p, const std::string& id, const std::string& text) {
    return Object(
        p, "SetObjects",
        Json{{"Entity", GroupKey(id)}, {"Objects", Json::array({{{"ObjectName", "ClanData"}, {"DataObject", text}}})}});
  }
  Answer Invite(const Player& by, const std::string& id, const Player& who) {
    return Group(by, "InviteToGroup", Json{{"Group", GroupKey(id)}, {"Entity", PlayerKey(who)}});
  }
  // Ticket and entity are the same player here; the case of accepting for somebody else has to
  // build its request by hand.
  Answer AcceptInvite(const Player& p, const std::string& id) {
    return Group(p, "AcceptGroupInvitation", Json{{"Group", GroupKey(id)}, {"Entity", PlayerKey(p)}});
  }
  // The entity is passed separately from the ticket's player so that a test can apply in another
  // player's name.
  Answer Apply(const Player& p, const std::string& id, const Json& entity) {
    return Group(p, "ApplyToGroup", Json{{"Group", Json{{"Id", id}}}, {"Entity", entity}});
  }
  // With the same player as both arguments this is a self-accept, which a clan of type 1 allows
  // and one of type 0 refuses with 403.
  Answer AcceptApplication(const Player& by, const std::string& id, const Player& applicant) {
    return Group(by, "AcceptGroupApplication", Json{{"Group", Json{{"Id", id}}}, {"Entity", PlayerKey(applicant)}});
  }
  // Serves for a kick and for leaving: a player leaves by naming itself.
  Answer Remove(const Player& by, const std::string& id, const Player& who) {
    return Group(by, "RemoveMembers", Json{{"Group", Json{{"Id", id}}}, {"Members", Json::array({PlayerKey(who)})}});
  }
  // The members' ids, admins first.
  std::vector<std::string> MemberIds(const Player& asker, const std::string& id) {
    // The asker need not be a member. A failed request is recorded as a test failure and gives an
    // empty list.
    Answer a = Group(asker, "ListGroupMembers", Json{{"Group", GroupKey(id)}});
    EXPECT_EQ(a.status, 200) << a.body.dump();
    std::vector<std::string> ids;
    if (a.status != 200) return ids;
    // Members come grouped by role; they are flattened in reply order, and callers compare that
    // order too.
    for (const Json& role : a.data().at("Members"))
      for (const Json& m : role.at("Members")) ids.push_back(m.at("Key").at("Id").get<std::string>());
    return ids;
  }

  // A clan of `type` with one admin and one member.
  Clan MakeClan(int type) {
    // Braced initializers run left to right, so admin, member and outsider take consecutive device
    // numbers. The name uses the count afterwards: a test's first clan is "Clan3", its second
    // "Clan6".
    Clan clan{NewPlayer(), NewPlayer(), NewPlayer(), ""};
    std::string name = "Clan" + std::to_string(players_);
    // The clan starts as type 0 whatever was asked for, because the member joins by invitation and
    // a type 2 clan refuses even the admin's. The wanted type is written once the member is in.
    Answer created = Create(clan.admin, name, ClanText(name, 0));
    EXPECT_EQ(created.status, 200) << created.body.dump();
    clan.id = created.data().at("Group").at("Id").get<std::string>();
    EXPECT_EQ(Invite(clan.admin, clan.id, clan.member).status, 200);
    EXPECT_EQ(AcceptInvite(clan.member, clan.id).status, 200);
    if (type != 0) {
      EXPECT_EQ(SetClanText(clan.admin, clan.id, ClanText(name, type)).status, 200);
    }
    return clan;
  }

  // One connection serves all players, since identity travels with the ticket of each call.
  std::unique_ptr<Connection> c_;
  int players_ = 0;
  std::map<std::string, std::string> devices_;
};

TEST_F(ServerGroupTest, RightsAndRulesRefuseWithTheirStatus) {
  struct Case {
    const char* what;
    int type;
    // A call may first make requests that must succeed; the answer it returns is the one checked
    // for refusal.
    std::function<Answer(Clan&)> call;
    int status;
    const char* error;
  };
  // The first case rebuilds the clan's own name from players_, which works because no player is
  // created between MakeClan and the call.
  const std::vector<Case> cases = {
      {"a member's SetObjects", 1,
       [&](Clan& k) { return SetClanText(k.member, k.id, ClanText("Clan" + std::to_string(players_), 1)); }, 403,
       "Forbidden"},
      {"a member's DeleteGroup", 1,
       [&](Clan& k) {
         return Group(k.member, "DeleteGroup", Json{{"Group", Json{{"Id", k.id}}}});
       },
       403, "Forbidden"},
      {"a member's kick of the admin", 1, [&](Clan& k) { return Remove(k.member, k.id, k.admin); }, 403, "Forbidden"},
      {"a member's invitation", 0, [&](Clan& k) { return Invite(k.member, k.id, k.outsider); }, 403, "Forbidden"},
      {"self-accept in InviteOnly", 0,
       [&](Clan& k) {
         // Applying is allowed in an InviteOnly clan; the 403 belongs to the acceptance that
         // follows.
         EXPECT_EQ(Apply(k.outsider, k.id, PlayerKey(k.outsider)).status, 200);
         return AcceptApplication(k.outsider, k.id, k.outsider);
       },
       403, "Forbidden"},
      {"a member accepting another's application", 1,
       [&](Clan& k) {
         EXPECT_EQ(Apply(k.outsider, k.id, PlayerKey(k.outsider)).status, 200);
         return AcceptApplication(k.member, k.id, k.outsider);
       },
       403, "Forbidden"},
      {"an invitation to a Closed clan", 2, [&](Clan& k) { return Invite(k.admin, k.id, k.outsider); }, 403,
       "Forbidden"},
      {"an application to a Closed clan", 2, [&](Clan& k) { return Apply(k.outsider, k.id, PlayerKey(k.outsider)); },
       403, "Forbidden"},
      {"an application for another player", 1, [&](Clan& k) { return Apply(k.outsider, k.id, PlayerKey(k.admin)); },
       403, "Forbidden"},
      {"accepting another player's invitation", 0,
       [&](Clan& k) {
         // A real invitation exists first, so the refusal concerns who is accepting and not a
         // missing invitation, which would be 404.
         EXPECT_EQ(Invite(k.admin, k.id, k.outsider).status, 200);
         return Group(k.member, "AcceptGroupInvitation",
                      Json{{"Group", GroupKey(k.id)}, {"Entity", PlayerKey(k.outsider)}});
       },
       403, "Forbidden"},
      {"an outsider listing the invitations", 0,
       [&](Clan& k) {
         return Group(k.outsider, "ListGroupInvitations", Json{{"Group", GroupKey(k.id)}});
       },
       403, "Forbidden"},
      {"an extra \"/\" in the clan text", 0,
       [&](Clan& k) { return SetClanText(k.admin, k.id, "Wol/ves##We fight#/400#5/1/1/0/3#True/2#4"); }, 400,
       "InvalidParams"},
      {"a \"#\" in the created clan's description", 0,
       [&](Clan& k) { return Create(k.outsider, "Bears", "Bears##We # fight#/400#5/1/1/0/3#True/2#4"); }, 400,
       "InvalidParams"},
      {"a clan text naming another clan", 0, [&](Clan& k) { return SetClanText(k.admin, k.id, ClanText("Bears", 0)); },
       400, "InvalidParams"},
      {"a second clan of its admin", 0, [&](Clan& k) { return Create(k.admin, "Bears", ClanText("Bears", 1)); }, 409,
       "AlreadyInClan"},
      {"a member applying to another clan", 1,
       [&](Clan& k) {
         // The other clan is open to anyone, so its type cannot be the cause of the refusal. The
         // next case creates "Bears" again on the same server and also expects 200, so group names
         // may repeat.
         Answer other = Create(k.outsider, "Bears", ClanText("Bears", 1));
         EXPECT_EQ(other.status, 200);
         return Apply(k.member, other.data().at("Group").at("Id").get<std::string>(), PlayerKey(k.member));
       },
       409, "AlreadyInClan"},
      {"a member accepting another clan's invitation", 0,
       [&](Clan& k) {
         Answer other = Create(k.outsider, "Bears", ClanText("Bears", 0));
         EXPECT_EQ(other.status, 200);
         std::string id = other.data().at("Group").at("Id").get<std::string>();
         // Inviting someone who already has a clan succeeds; the one-clan rule applies on
         // acceptance.
         EXPECT_EQ(Invite(k.outsider, id, k.member).status, 200);
         return AcceptInvite(k.member, id);
       },
       409, "AlreadyInClan"},
      {"an unknown group", 0,
       [&](Clan& k) {
         return Group(k.admin, "DeleteGroup", Json{{"Group", GroupKey("00")}});
       },
       404, "GroupNotFound"},
      {"a player key as the group", 0,
       [&](Clan& k) {
         // The key's type is checked before any lookup result counts: a player key gives 400,
         // where an unknown group id gives 404.
         return Group(k.admin, "DeleteGroup", Json{{"Group", PlayerKey(k.admin)}});
       },
       400, "InvalidParams"},
      {"no ticket", 0,
       [&](Clan& k) {
         // Bypasses the Group helper, because Post with its default empty ticket sends no
         // authorization header.
         return c_->Post("/Group/ListGroupMembers", Json{{"Group", GroupKey(k.id)}});
       },
       401, "NotAuthenticated"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    // Each case gets a new clan and new players on the same server, so clans left by earlier cases
    // do not count against its players.
    Clan clan = MakeClan(test.type);
    std::vector<std::string> before = MemberIds(clan.admin, clan.id);
    Answer a = test.call(clan);
    EXPECT_EQ(a.status, test.status) << a.body.dump();
    EXPECT_EQ(a.error(), test.error);
    // A refusal changes nothing: the clan and its members stay.
    EXPECT_EQ(MemberIds(clan.admin, clan.id), before);
  }
}

TEST_F(ServerGroupTest, AnyoneCanJoinTakesASelfAcceptedApplicantAndTheAdminManagesTheClan) {
  Clan clan = MakeClan(1);
  Player newcomer = NewPlayer();
  // The game's keys for the group carry no type.
  ASSERT_EQ(Apply(newcomer, clan.id, PlayerKey(newcomer)).status, 200);
  ASSERT_EQ(AcceptApplication(newcomer, clan.id, newcomer).status, 200);
  EXPECT_EQ(MemberIds(newcomer, clan.id), (std::vector<std::string>{clan.admin.id, clan.member.id, newcomer.id}));

  // The body is empty because the ticket alone says whose memberships are wanted.
  Answer membership = Group(newcomer, "ListMembership", Json::object());
  ASSERT_EQ(membership.status, 200);
  ASSERT_EQ(membership.data().at("Groups").size(), 1u);
  EXPECT_EQ(membership.data()["Groups"][0]["Group"]["Id"], clan.id);

  // Reads are open to anyone; the object keeps its text; each write raises the version.
  Player stranger = NewPlayer();
  Answer objects = Object(stranger, "GetObjects", Json{{"Entity", Json{{"Id", clan.id}}}});
  ASSERT_EQ(objects.status, 200) << objects.body.dump();
  // MakeClan does not return the name it chose, so it is read back to rebuild the expected text.
  std::string name = membership.data()["Groups"][0]["GroupName"].get<std::string>();
  EXPECT_EQ(objects.data()["Objects"]["ClanData"]["DataObject"], ClanText(name, 1));
  std::int64_t version = objects.data()["ProfileVersion"].get<std::int64_t>();
  // The text is identical to the stored one, yet the version must still rise by exactly one.
  Answer set = SetClanText(clan.admin, clan.id, ClanText(name, 1));
  ASSERT_EQ(set.status, 200);
  EXPECT_EQ(set.data()["ProfileVersion"], version + 1);

  // The admin kicks; anyone may leave; the last admin leaving hands the role on.
  ASSERT_EQ(Remove(clan.admin, clan.id, newcomer).status, 200);
  // The newcomer is already gone, leaving the member as sole heir. The member's SetObjects below
  // then succeeds, though a plain member's gets 403.
  ASSERT_EQ(Remove(clan.admin, clan.id, clan.admin).status, 200);
  EXPECT_EQ(MemberIds(stranger, clan.id), std::vector<std::string>{clan.member.id});
  EXPECT_EQ(SetClanText(clan.member, clan.id, ClanText(name, 0)).status, 200);
  // When the last member leaves, the clan itself goes, and reading its object gives 404.
  ASSERT_EQ(Remove(clan.member, clan.id, clan.member).status, 200);
  EXPECT_EQ(Object(stranger, "GetObjects", Json{{"Entity", GroupKey(clan.id)}}).status, 404);
}

TEST_F(ServerGroupTest, InvitationsLastSevenDays) {
  Clan clan = MakeClan(0);
  Player early = NewPlayer();
  Player late = NewPlayer();
  ASSERT_EQ(Invite(clan.admin, clan.id, early).status, 200);
  ASSERT_EQ(Invite(clan.admin, clan.id, late).status, 200);
  // Six days is 518400 seconds, inside the invitation's life but past the tickets', hence the new
  // login before accepting.
  Advance(6 * 24 * 3600);
  LogInAgain(early);
  ASSERT_EQ(AcceptInvite(early, clan.id).status, 200);
  // The second invitation is now eight days old, one past its limit. The admin and the late player
  // still hold tickets from day zero, so both log in again.
  Advance(2 * 24 * 3600);
  LogInAgain(clan.admin);
  LogInAgain(late);
  Answer list = Group(clan.admin, "ListGroupInvitations", Json{{"Group", GroupKey(clan.id)}});
  ASSERT_EQ(list.status, 200);
  EXPECT_TRUE(list.data().at("Invitations").empty()) << list.body.dump();
  Answer stale = AcceptInvite(late, clan.id);
  EXPECT_EQ(stale.status, 404);
  EXPECT_EQ(stale.error(), "InvitationNotFound");
  // Expiry touches pending invitations; the player who accepted on day six stays a member.
  EXPECT_EQ(MemberIds(clan.admin, clan.id), (std::vector<std::string>{clan.admin.id, clan.member.id, early.id}));
}

}  // namespace
}  // namespace server_test
