// The clan operations against the in-memory backend: the requests each one
// sends (their keys included), the card they build, and what they refuse to
// send.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/online/clans/ClanManager.h"
#include "tests/game/online/CloudFixture.h"

namespace {

using namespace ClanSystem;
using engine::Json;
using engine::LogType;
using engine::backend::EntityKey;
using FakeBackend = engine::backend::FakeBackendTransport;

// The group that the served replies name and that the requests are checked against.
const std::string kGroup = "00000000000000c1";
// Has seven pieces, asks for 400 trophies and has type 1, AnyoneCanJoin. The card tests below
// count on both numbers.
const std::string kWolves = "Wolves##We fight#/400#5/1/1/1/3#True/2#4";

// A member as the backend lists it: the entity key is nested under "Key", not placed at the top.
Json Member(const std::string& id) {
  return Json{{"Key", {{"Id", id}, {"Type", "title_player_account"}}}, {"Lineage", Json::object()}};
}

// Both the inviting and the invited player are nested member objects. The id passed in ends up at
// InvitedEntity.Key.Id, where the invitation test looks for it.
Json Invitation(const std::string& id) {
  return Json{{"Expires", "2027-01-03T06:00:00Z"},
              {"Group", {{"Id", kGroup}, {"Type", "group"}}},
              {"InvitedByEntity", Member("00000000000000a1")},
              {"InvitedEntity", Member(id)},
              {"RoleId", "members"}};
}

class ClanManagerTest : public CloudTest {
 protected:
  // The account's answers are set before the login and the manager is created after it, so each
  // test of this fixture starts with the login already made.
  ClanManagerTest() {
    ServeAccount();
    Login();
    manager = engine::GameObject::Create("Clans")->AddComponent<ClanManager>();
  }

  // A clan of two roles holding one and three members, with one invitation.
  void ServeClan(Json clanData = Json(kWolves)) {
    // A later On for the same route takes the place of an earlier one. Tests use this to call
    // ServeClan first and then swap a single answer for a refusal or an empty list.
    backend->On("/Group/ListMembership", [](const FakeBackend::SentRequest&) {
      return FakeBackend::Ok(Json{{"Groups", Json::array({{{"Group", {{"Id", kGroup}, {"Type", "group"}}},
                                                           {"GroupName", "Wolves"},
                                                           {"ProfileVersion", 2}}})}});
    });
    // The clan data is captured by value because the answer is built when a request arrives, after
    // ServeClan has returned and its argument is gone.
    backend->On("/Object/GetObjects", [clanData](const FakeBackend::SentRequest&) {
      Json objects = Json::object();
      // A null argument leaves "Objects" empty, which stands for a group that has no clan data at
      // all. It is not the same as an object with null content.
      if (!clanData.is_null()) objects["ClanData"] = {{"DataObject", clanData}, {"ObjectName", "ClanData"}};
      return FakeBackend::Ok(Json{{"Objects", objects}, {"ProfileVersion", 2}});
    });
    backend->On("/Group/ListGroupMembers", [](const FakeBackend::SentRequest&) {
      return FakeBackend::Ok(
          Json{{"Members", Json::array({{{"RoleId", "admins"}, {"Members", Json::array({Member("a1")})}},
                                        {{"RoleId", "members"},
                                         {"Members", Json::array({Member("b1"), Member("b2"), Member("b3")})}}})}});
    });
    backend->On("/Group/ListGroupInvitations", [](const FakeBackend::SentRequest&) {
      return FakeBackend::Ok(Json{{"Invitations", Json::array({Invitation("00000000000000d1")})}});
    });
  }

  // Gives the task six frames to finish and then takes its result. The check is an EXPECT because
  // GoogleTest's ASSERT macros need a function returning void. The task is taken by reference, so
  // the caller's object stays alive while the frames run.
  template <class T>
  T Await(engine::Task<T>& task) {
    app.StepFrames(6);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    return task.GetResult();
  }

  bool ConsoleSays(LogType type, const std::string& text) const {
    for (const std::string& line : console.Messages(type))
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  ClanManager* manager = nullptr;
};

TEST_F(ClanManagerTest, TheOwnClanIsReadWholeIntoTheCard) {
  ServeClan();
  auto task = manager->InitializeMyClan();
  Await(task);
  ASSERT_EQ(backend->Received("/Group/ListMembership").size(), 1u);
  // For the player's own clan the request names no entity. The null stands for whoever is logged
  // in.
  EXPECT_TRUE(backend->Received("/Group/ListMembership")[0].body["Entity"].is_null());
  // The three reads name the group with its type.
  for (const char* route : {"/Object/GetObjects", "/Group/ListGroupMembers", "/Group/ListGroupInvitations"}) {
    SCOPED_TRACE(route);
    auto sent = backend->Received(route);
    ASSERT_EQ(sent.size(), 1u);
    // Depending on the route, the group's key stands under "Entity" or under "Group".
    const Json& key = sent[0].body.contains("Entity") ? sent[0].body["Entity"] : sent[0].body["Group"];
    EXPECT_EQ(key, (Json{{"Id", kGroup}, {"Type", "group"}}));
  }
  const auto& card = manager->ClanIDCard();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->ClanID, kGroup);
  EXPECT_EQ(card->ClanName, "Wolves");
  EXPECT_EQ(card->ClanData.JoiningRequirements.MinimumTrophiesToJoin, 400);
  // The keys of all roles come as one list in the order of the reply: the one admin, then the
  // three members.
  std::vector<std::string> ids;
  for (const EntityKey& key : card->CitizenKeys()) ids.push_back(key.Id);
  EXPECT_EQ(ids, (std::vector<std::string>{"a1", "b1", "b2", "b3"}));
  ASSERT_TRUE(card->ClanInvitations);
  EXPECT_EQ(card->ClanInvitations->size(), 1u);
  // The served clan is open to anyone, the one type that allows both inviting and applying.
  EXPECT_TRUE(card->CanInviteToClan());
  EXPECT_TRUE(card->CanApplyToJoin());
}

TEST_F(ClanManagerTest, AFailedPartLeavesItsPieceEmptyAndNoClanLeavesNoCard) {
  // A text that does not read: the card comes with the empty record.
  ServeClan(Json("Wol/ves##We fight#/400#5/1/1/1/3#True/2#4"));
  // Takes the place of the invitation list that ServeClan has just set, so two of the reads behind
  // one card go wrong at once.
  backend->On("/Group/ListGroupInvitations", [](const FakeBackend::SentRequest&) {
    return FakeBackend::Refuse(403, "Forbidden", "Only the clan's members may list its invitations");
  });
  auto loaded = manager->GetUserClan(EntityKeyGenerator::PlayerEntityKey("00000000000000b1"));
  auto card = Await(loaded);
  ASSERT_TRUE(card);
  // The slash in the name makes eight pieces, and the whole record falls back to its default. The
  // 400 trophies are not kept from the part that could have been read.
  EXPECT_EQ(card->ClanData, ClanData{});
  EXPECT_EQ(card->CitizenKeys().size(), 4u);
  // A refused list leaves the invitations unset, which is different from a list with no entries.
  // The members, read by another request, are still there.
  EXPECT_FALSE(card->ClanInvitations);
  // Asking for a given player sends a typed key, where the own clan is asked for with null.
  EXPECT_EQ(backend->Received("/Group/ListMembership")[0].body["Entity"]["Type"], "title_player_account");

  backend->On("/Group/ListMembership", [](const FakeBackend::SentRequest&) {
    return FakeBackend::Ok(Json{{"Groups", Json::array()}});
  });
  auto none = manager->InitializeMyClan();
  Await(none);
  EXPECT_FALSE(manager->ClanIDCard());
}

TEST_F(ClanManagerTest, AClanObjectThatIsMissingNotTextOrUnreadableGivesTheEmptyRecord) {
  struct Case {
    const char* what;
    Json object;  // null: the group has no "ClanData"
  };
  // The three cases fail at different points: nothing is stored, the stored value is not a string,
  // and the string has five components in its first piece because of the extra "#".
  const std::vector<Case> cases = {
      {"no object", Json(nullptr)},
      {"an object, not text", Json{{"Name", "Wolves"}}},
      {"a \"#\" in the description", Json("Wolves##We # fight#/400#5/1/1/1/3#True/2#4")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ServeClan(c.object);
    // Counted before each case because the console still holds the errors of the cases before it.
    // The check for errors + 1 then means exactly one new error.
    const size_t errors = console.Messages(LogType::Error).size();
    GetClanDataAsync call(kGroup);
    auto task = call.Run();
    app.StepFrames(2);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    // std::any_cast throws if the result holds another type, so this also checks that a failed
    // read still hands back a ClanData.
    EXPECT_EQ(std::any_cast<ClanData>(task.GetResult()), ClanData{});
    // A failure, logged, not an empty success.
    EXPECT_EQ(console.Messages(LogType::Error).size(), errors + 1);
    EXPECT_TRUE(Logged(LogType::Error, "PlayFab", "Cloud function execution failed."));
  }
}

TEST_F(ClanManagerTest, ASecondReadWhileTheFirstRunsLetsBothEnd) {
  ServeClan();
  // Both reads are started before any frame is stepped, so their requests overlap. Each has to end
  // with its own result, and the second still has to set the manager's card.
  auto first = manager->GetUserClan(std::nullopt);
  auto second = manager->InitializeMyClan();
  app.StepFrames(6);
  ASSERT_TRUE(first.IsCompletedSuccessfully());
  ASSERT_TRUE(second.IsCompletedSuccessfully());
  ASSERT_TRUE(first.GetResult());
  EXPECT_EQ(first.GetResult()->ClanName, "Wolves");
  ASSERT_TRUE(manager->ClanIDCard());
  EXPECT_EQ(manager->ClanIDCard()->ClanID, kGroup);
}

TEST_F(ClanManagerTest, ACreatedClanFillsTheCardAndSavesItsText) {
  // Echoes the requested name, so the card's name comes from what was sent.
  backend->On("/Group/CreateGroup", [](const FakeBackend::SentRequest& r) {
    return FakeBackend::Ok(Json{{"Group", {{"Id", kGroup}, {"Type", "group"}}}, {"GroupName", r.body["GroupName"]}});
  });
  ServeClan();
  backend->On("/Object/SetObjects", [](const FakeBackend::SentRequest&) {
    return FakeBackend::Ok(Json{{"ProfileVersion", 3}});
  });
  ClanData data;
  data.WritableDatas.Name = "Wolves";
  data.WritableDatas.Description = "We fight";
  data.Type = ClanType::AnyoneCanJoin;
  manager->CreateGroup(data);
  app.StepFrames(6);

  auto created = backend->Received("/Group/CreateGroup");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].body["GroupName"], "Wolves");
  EXPECT_TRUE(created[0].body["Entity"].is_null());
  // The clan's text is sent twice: as a tag of the new group here, and as the stored "ClanData"
  // object in the request checked next, which needs the id from the first reply.
  EXPECT_EQ(created[0].body["CustomTags"], (Json{{"ClanData", data.ToDelimitedString()}}));
  auto saved = backend->Received("/Object/SetObjects");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].body["Entity"], (Json{{"Id", kGroup}, {"Type", "group"}}));
  EXPECT_EQ(saved[0].body["Objects"][0]["ObjectName"], "ClanData");
  EXPECT_EQ(saved[0].body["Objects"][0]["DataObject"], data.ToDelimitedString());

  const auto& card = manager->ClanIDCard();
  EXPECT_EQ(card->ClanID, kGroup);
  EXPECT_EQ(card->ClanName, "Wolves");
  // The served object asks for 400 trophies while this record asks for 0. Equality therefore shows
  // that the card holds the record passed in, not the one the backend would return.
  EXPECT_EQ(card->ClanData, data);
  // CreateGroup's reply names no members, so these four come from the served member list.
  EXPECT_EQ(card->CitizenKeys().size(), 4u);
  EXPECT_TRUE(ConsoleSays(LogType::Log, "Group Created: Wolves - " + kGroup));
  // The 3 is the version in the SetObjects reply. The other served replies say 2.
  EXPECT_TRUE(ConsoleSays(LogType::Log, "Clan Data(Objects) Saved. Version: 3"));
}

TEST_F(ClanManagerTest, AnInvitationIsSentOnlyWhenTheClanTakesOneAndThePlayerHasNone) {
  ServeClan();
  // Returns the group and the player of the request, so the reply fits whoever was invited.
  backend->On("/Group/InviteToGroup", [](const FakeBackend::SentRequest& r) {
    return FakeBackend::Ok(
        Json{{"Group", r.body["Group"]}, {"InvitedEntity", {{"Key", r.body["Entity"]}}}, {"RoleId", "members"}});
  });
  auto loaded = manager->InitializeMyClan();
  Await(loaded);
  // A reference to the manager's own card: changing the type through it changes what InviteToClan
  // decides, and later updates of the invitations show up here.
  auto& card = *manager->ClanIDCard();

  // Invited already: another key object with the same id and type.
  manager->InviteToClan(EntityKeyGenerator::PlayerEntityKey("00000000000000d1"));
  card.ClanData.Type = ClanType::Closed;
  manager->InviteToClan(EntityKeyGenerator::PlayerEntityKey("00000000000000d2"));
  app.StepFrames(4);
  EXPECT_TRUE(backend->Received("/Group/InviteToGroup").empty());

  card.ClanData.Type = ClanType::InviteOnly;
  manager->InviteToClan(EntityKeyGenerator::PlayerEntityKey("00000000000000d2"));
  // A single frame, to catch the state after the request is sent and before the refreshed list has
  // arrived.
  app.Step();
  // The local entry first ...
  ASSERT_TRUE(card.ClanInvitations);
  // The served invitation for d1 plus the entry added locally for d2.
  ASSERT_EQ(card.ClanInvitations->size(), 2u);
  EXPECT_EQ(card.ClanInvitations->back().InvitedEntity.Key.Id, "00000000000000d2");
  auto sent = backend->Received("/Group/InviteToGroup");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body["Group"], (Json{{"Id", kGroup}, {"Type", "group"}}));
  // ... then the backend's list replaces it.
  app.StepFrames(4);
  // The served list still names only d1, so going from two entries to one shows that the list is
  // replaced, not merged.
  EXPECT_EQ(card.ClanInvitations->size(), 1u);
  // One request came from loading the clan and one from the refresh after the invitation. The two
  // refused invitations asked for nothing.
  EXPECT_EQ(backend->Received("/Group/ListGroupInvitations").size(), 2u);
}

TEST_F(ClanManagerTest, ApplyKickAndDeleteSendUntypedGroupKeysAndLogTheirOutcome) {
  for (const char* route : {"/Group/ApplyToGroup", "/Group/AcceptGroupApplication", "/Group/RemoveMembers"})
    backend->On(route, [](const FakeBackend::SentRequest&) { return FakeBackend::Ok(Json::object()); });
  // The only one of these routes that refuses, so success and failure are both seen in the log.
  backend->On("/Group/DeleteGroup", [](const FakeBackend::SentRequest&) {
    return FakeBackend::Refuse(403, "Forbidden", "Only the clan's admins may delete it");
  });
  const EntityKey player = EntityKeyGenerator::PlayerEntityKey("00000000000000b1");
  manager->ApplyToGroup(kGroup, player);
  manager->KickMember(kGroup, player);
  manager->DeleteGroup(kGroup);
  app.StepFrames(4);

  // These calls are given only the group's id, so the type is sent as an explicit null and not
  // left out. The requests for a loaded clan send "group" instead.
  const Json untyped = Json{{"Id", kGroup}, {"Type", nullptr}};
  auto applied = backend->Received("/Group/ApplyToGroup");
  auto accepted = backend->Received("/Group/AcceptGroupApplication");
  auto removed = backend->Received("/Group/RemoveMembers");
  ASSERT_EQ(applied.size(), 1u);
  ASSERT_EQ(accepted.size(), 1u);
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(applied[0].body["Group"], untyped);
  // The application is accepted for the same entity and group, whatever the clan's kind.
  EXPECT_EQ(accepted[0].body["Group"], untyped);
  EXPECT_EQ(accepted[0].body["Entity"], applied[0].body["Entity"]);
  // The player's key is wrapped in a list of one, since the route takes several members.
  EXPECT_EQ(removed[0].body["Members"], Json::array({player.ToJson()}));
  EXPECT_EQ(backend->Received("/Group/DeleteGroup")[0].body["Group"], untyped);
  EXPECT_TRUE(ConsoleSays(LogType::Log, "Entity Added to Group: 00000000000000b1 to " + kGroup));
  EXPECT_TRUE(ConsoleSays(LogType::Log, "Entity kicked from Group: 00000000000000b1 to " + kGroup));
  EXPECT_TRUE(ConsoleSays(LogType::Error, "Only the clan's admins may delete it"));
  // A refused deletion must log its error and not the success line as well.
  EXPECT_FALSE(ConsoleSays(LogType::Log, "Group Deleted"));
}

TEST(ClanIDCardTest, InvitingAndApplyingFollowTheClanType) {
  struct Case {
    ClanType type;
    bool canInvite;
    bool canApply;
  };
  // Each card keeps its defaults apart from the type, so the two answers depend on the type alone.
  // InviteOnly separates them: it can invite but takes no applications.
  for (const Case& c : {Case{ClanType::InviteOnly, true, false}, Case{ClanType::AnyoneCanJoin, true, true},
                        Case{ClanType::Closed, false, false}}) {
    ClanIDCard card;
    card.ClanData.Type = c.type;
    EXPECT_EQ(card.CanInviteToClan(), c.canInvite) << static_cast<int>(c.type);
    EXPECT_EQ(card.CanApplyToJoin(), c.canApply) << static_cast<int>(c.type);
  }
}

}  // namespace
