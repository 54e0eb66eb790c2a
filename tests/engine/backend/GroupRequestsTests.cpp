// The group and entity-object requests of the backend client: each goes to
// its route as its JSON, and their replies read whatever the case of their
// names, an object's data kept as text only when it is a JSON string.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/BackendClient.h"
#include "engine/backend/FakeBackendTransport.h"
#include "engine/platform/Json.h"
#include "tests/support/SteppedAppTest.h"

namespace {

using namespace engine::backend;
using engine::Json;

// Each test starts logged in. The accepted login is set up before the request, app.Step delivers
// its reply, and ClearReceived then drops the login from the record so that a test counts its own
// requests from zero.
class GroupRequestsTest : public SteppedAppTest {
 protected:
  GroupRequestsTest() : fake(std::make_shared<FakeBackendTransport>()), client(fake) {
    fake->AcceptLogins("p");
    LoginWithCustomIDRequest request;
    request.CustomId = "device";
    client.LoginWithCustomID(request, {}, {});
    app.Step();
    fake->ClearReceived();
  }

  // Declared before client, which is built from it; members are initialised in this order whatever
  // the initialiser list says.
  std::shared_ptr<FakeBackendTransport> fake;
  BackendClient client;
};

TEST_F(GroupRequestsTest, EachRequestGoesToItsRouteAsItsJson) {
  const EntityKey group{"00000000000000c1", "group"};
  // The key without a type shows that the missing Type goes out as null rather than being left out
  // of the body.
  const EntityKey untyped{"00000000000000c1", std::nullopt};
  const EntityKey player{"00000000000000b1", "title_player_account"};
  CreateGroupRequest create;
  create.GroupName = "Wolves";
  create.CustomTags["ClanData"] = "Wolves##We fight#/400#5/1/1/1/3#True/2#4";
  SetObjectsRequest set;
  set.Entity = group;
  set.Objects.push_back(SetObject{"ClanData", "text", false});
  // A case pairs a call with what it should put on the wire. send captures by reference, so
  // create, set and the keys must live until the loop below has run.
  struct Case {
    std::function<void()> send;
    std::string route;
    std::string body;
  };
  // The names in the expected bodies stand in alphabetical order at each level, and unset
  // optionals appear as null. CreateGroup, for example, gives CustomTags, Entity (null),
  // GroupName, although the test fills GroupName first.
  const std::vector<Case> cases{
      {[&] { client.CreateGroup(create, {}, {}); }, "/Group/CreateGroup",
       R"({"CustomTags":{"ClanData":"Wolves##We fight#/400#5/1/1/1/3#True/2#4"},"Entity":null,"GroupName":"Wolves"})"},
      {[&] { client.DeleteGroup(DeleteGroupRequest{untyped}, {}, {}); }, "/Group/DeleteGroup",
       R"({"Group":{"Id":"00000000000000c1","Type":null}})"},
      {[&] {
         client.InviteToGroup(InviteToGroupRequest{group, player, false, std::nullopt}, {}, {});
       },
       "/Group/InviteToGroup",
       R"({"AutoAcceptOutstandingApplication":false,"Entity":{"Id":"00000000000000b1","Type":"title_player_account"},)"
       R"("Group":{"Id":"00000000000000c1","Type":"group"},"RoleId":null})"},
      {[&] {
         client.AcceptGroupInvitation(AcceptGroupInvitationRequest{group, std::nullopt}, {}, {});
       },
       "/Group/AcceptGroupInvitation", R"({"Entity":null,"Group":{"Id":"00000000000000c1","Type":"group"}})"},
      {[&] {
         client.ApplyToGroup(ApplyToGroupRequest{untyped, player, false}, {}, {});
       },
       "/Group/ApplyToGroup",
       R"({"AutoAcceptOutstandingInvite":false,"Entity":{"Id":"00000000000000b1","Type":"title_player_account"},)"
       R"("Group":{"Id":"00000000000000c1","Type":null}})"},
      {[&] {
         client.AcceptGroupApplication(AcceptGroupApplicationRequest{untyped, player}, {}, {});
       },
       "/Group/AcceptGroupApplication",
       R"({"Entity":{"Id":"00000000000000b1","Type":"title_player_account"},)"
       R"("Group":{"Id":"00000000000000c1","Type":null}})"},
      {[&] {
         client.RemoveMembers(RemoveMembersRequest{untyped, {player}, std::nullopt}, {}, {});
       },
       "/Group/RemoveMembers",
       R"({"Group":{"Id":"00000000000000c1","Type":null},)"
       R"("Members":[{"Id":"00000000000000b1","Type":"title_player_account"}],"RoleId":null})"},
      {[&] { client.ListMembership(ListMembershipRequest{}, {}, {}); }, "/Group/ListMembership", R"({"Entity":null})"},
      {[&] { client.ListGroupMembers(ListGroupMembersRequest{group}, {}, {}); }, "/Group/ListGroupMembers",
       R"({"Group":{"Id":"00000000000000c1","Type":"group"}})"},
      {[&] { client.ListGroupInvitations(ListGroupInvitationsRequest{group}, {}, {}); }, "/Group/ListGroupInvitations",
       R"({"Group":{"Id":"00000000000000c1","Type":"group"}})"},
      {[&] {
         client.GetObjects(GetObjectsRequest{group, std::nullopt}, {}, {});
       },
       "/Object/GetObjects", R"({"Entity":{"Id":"00000000000000c1","Type":"group"},"EscapeObject":null})"},
      {[&] { client.SetObjects(set, {}, {}); }, "/Object/SetObjects",
       R"({"Entity":{"Id":"00000000000000c1","Type":"group"},"ExpectedProfileVersion":null,)"
       R"("Objects":[{"DataObject":"text","DeleteObject":false,"ObjectName":"ClanData"}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.route);
    // Emptied per case, so the size of 1 below proves that this call sent one request. There is no
    // app.Step in between: the request has to reach the transport within the call itself.
    fake->ClearReceived();
    c.send();
    ASSERT_EQ(fake->received().size(), 1u);
    EXPECT_EQ(fake->received()[0].route, c.route);
    // Comparing the dumped text, not single fields, also catches an extra name, a lost null or a
    // wrong type.
    EXPECT_EQ(engine::json::Dump(fake->received()[0].body), c.body);
  }
}

TEST_F(GroupRequestsTest, RepliesReadWhateverTheCaseAndKeepOnlyTextObjectsAsText) {
  // The first object uses names with a small first letter and the second with a capital one, so
  // one reply covers both spellings. ClanData holds a JSON string, Other a JSON object.
  fake->On("/Object/GetObjects", [](auto&) {
    return FakeBackendTransport::Ok(
        Json::parse(R"({"entity":{"id":"g1","type":"group"},"profileVersion":4,"objects":{)"
                    R"("ClanData":{"objectName":"ClanData","dataObject":"Wolves##/0#0/0/0/0/0#False/0#0"},)"
                    R"("Other":{"ObjectName":"Other","DataObject":{"a":1}}}})"));
  });
  fake->On("/Group/ListGroupMembers", [](auto&) {
    return FakeBackendTransport::Ok(
        Json::parse(R"({"members":[{"roleId":"admins","roleName":"Administrators","members":[{"key":{"id":"p1",)"
                    R"("type":"title_player_account"},"lineage":{"title":{"id":"t","type":"title"}}}]}]})"));
  });
  std::optional<GetObjectsResponse> objects;
  std::optional<ListGroupMembersResponse> members;
  // r is copied into the optional because it is read after the callback has returned. The error
  // callbacks are empty, so a failed request leaves the optional unset and the ASSERT_TRUE below
  // stops the test.
  client.GetObjects(GetObjectsRequest{{"g1", "group"}, std::nullopt}, [&](const auto& r) { objects = r; }, {});
  client.ListGroupMembers(ListGroupMembersRequest{{"g1", "group"}}, [&](const auto& r) { members = r; }, {});
  app.Step();
  ASSERT_TRUE(objects);
  EXPECT_EQ(objects->ProfileVersion, 4);
  EXPECT_EQ(objects->Entity, (EntityKey{"g1", "group"}));
  EXPECT_EQ(objects->Objects.at("ClanData").DataObject, "Wolves##/0#0/0/0/0/0#False/0#0");
  EXPECT_FALSE(objects->Objects.at("Other").DataObject);
  // The value {"a":1} is no string, so DataObject stays unset and the value is kept as its compact
  // JSON text.
  EXPECT_EQ(objects->Objects.at("Other").DataObjectJson, R"({"a":1})");
  ASSERT_TRUE(members);
  ASSERT_EQ(members->Members.size(), 1u);
  EXPECT_EQ(members->Members[0].RoleId, "admins");
  // The outer list has one entry per role, the inner one the members holding that role; here
  // admins holds the single player p1.
  ASSERT_EQ(members->Members[0].Members.size(), 1u);
  EXPECT_EQ(members->Members[0].Members[0].Key, (EntityKey{"p1", "title_player_account"}));
  EXPECT_EQ(members->Members[0].Members[0].Lineage.at("title").Id, "t");
}

}  // namespace
