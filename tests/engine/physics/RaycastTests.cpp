/*
 * Checks ray casts against box and sphere colliders, planes and camera screen rays, and the table
 * of layer names. The fixture places colliders along +z, casts one shared ray from the origin and
 * compares distances, normals or object names with values worked out from positions and sizes.
 * Objects are created and casts made through static calls that work on the current application, so
 * a test that needs an empty scene or a new name table starts an application of its own. The plane
 * cases are pure geometry and need no fixture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Plane.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "tests/support/VectorNear.h"
#include "tests/support/SteppedAppTest.h"

using namespace engine;

namespace {

class RaycastTest : public SteppedAppTest {
 protected:
  RaycastTest() : SteppedAppTest(800, 600) {}
  // With the collider's centre left alone and no scale, pos is the middle of the box: at z = 3
  // with the default size the front face lies at z = 2.5.
  BoxCollider* Box(const char* name, Vector3 pos, Vector3 size = {1, 1, 1}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(pos);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    return box;
  }
  // Keeps the order of the hits, so comparing the result with a list checks the sorting as well as
  // which objects were found.
  std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.gameObject()->name());
    return out;
  }
  // Along +z from the origin.
  Ray forward{{0, 0, 0}, {0, 0, 1}};
};

}  // namespace

TEST_F(RaycastTest, NearestHitFirstWithPointNormalAndObject) {
  // Made out of order, so order of creation is not what sorts them.
  Box("far", {0, 0, 9});
  // Size 2 puts the front face at z = 3 - 1 = 2, which gives the distance and point expected
  // below.
  BoxCollider* near = Box("near", {0, 0, 3}, {2, 2, 2});
  Box("mid", {0, 0, 6});
  Box("beside", {5, 0, 6});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(forward, hit));
  EXPECT_EQ(hit.collider, near);
  EXPECT_EQ(hit.gameObject(), near->gameObject());
  EXPECT_EQ(hit.transform(), near->transform());
  EXPECT_FLOAT_EQ(hit.distance, 2.0f);
  EXPECT_TRUE(Near(hit.point, {0, 0, 2}));
  EXPECT_TRUE(Near(hit.normal, {0, 0, -1}));

  EXPECT_EQ(Names(Physics::RaycastAll(forward)), (std::vector<std::string>{"near", "mid", "far"}));
  // A direction that is not unit length still measures world units.
  ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 5}}, hit));
  // The direction is 5 long. Measured in lengths of it, the face at z = 2 would be 0.4 away, so
  // the cast has to normalise before it reports a distance.
  EXPECT_FLOAT_EQ(hit.distance, 2.0f);
}

TEST_F(RaycastTest, WhatTheCastSkips) {
  struct Case {
    const char* what;
    // Runs once both boxes exist and directly before the cast. No frame is stepped in between, so
    // a change has to count at once, a requested destroy included.
    std::function<void(BoxCollider* first)> change;
    float maxDistance;
    int mask;
    const char* expected;  // the first hit, "" for none
  };
  // The front faces lie at z = 2.5 (first) and z = 7.5 (second). A reach of 2.5 therefore still
  // hits, 2.49 misses, and 4 ends between the two.
  const Case cases[] = {
      {"nothing changed", [](BoxCollider*) {}, Physics::kInfinity, ~0, "first"},
      {"collider disabled", [](BoxCollider* b) { b->setEnabled(false); }, Physics::kInfinity, ~0, "second"},
      {"object inactive", [](BoxCollider* b) { b->gameObject()->SetActive(false); }, Physics::kInfinity, ~0, "second"},
      {"parent inactive",
       [](BoxCollider* b) {
         // The box's own object stays active here. Only its parent is switched off, so the cast
         // has to respect the state inherited through the hierarchy.
         GameObject* parent = GameObject::Create("parent");
         b->transform()->SetParent(parent->transform());
         parent->SetActive(false);
       },
       Physics::kInfinity, ~0, "second"},
      {"destroy requested", [](BoxCollider* b) { GameObject::Destroy(b->gameObject()); }, Physics::kInfinity, ~0,
       "second"},
      {"layer out of the mask", [](BoxCollider* b) { b->gameObject()->layer = 8; }, Physics::kInfinity, ~(1 << 8),
       "second"},
      {"only its layer in the mask", [](BoxCollider* b) { b->gameObject()->layer = 8; }, Physics::kInfinity, 1 << 8,
       "first"},
      {"empty mask", [](BoxCollider*) {}, Physics::kInfinity, 0, ""},
      {"reach ends on its face", [](BoxCollider*) {}, 2.5f, ~0, "first"},
      {"reach ends short of it", [](BoxCollider*) {}, 2.49f, ~0, ""},
      {"reach between the two", [](BoxCollider*) {}, 4.0f, ~0, "first"},
      {"negative reach", [](BoxCollider*) {}, -1.0f, ~0, ""},
      {"ray starts inside it",
       [](BoxCollider* b) {
         // Stretched to z -1..7, the box encloses the ray's origin. It is passed over rather than
         // reported at distance 0, and the second box begins beyond it at 7.5.
         b->size = {1, 1, 8};
       },
       Physics::kInfinity, ~0, "second"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Gives the case an empty scene. Boxes left from an earlier case would stand in the same
    // places and be hit instead of the changed ones.
    Application fresh{ApplicationSettings{&clock}};
    BoxCollider* first = Box("first", {0, 0, 3});
    Box("second", {0, 0, 8});
    c.change(first);
    RaycastHit hit;
    bool found = Physics::Raycast(forward, hit, c.maxDistance, c.mask);
    EXPECT_EQ(found ? hit.gameObject()->name() : std::string(), c.expected);
    // RaycastAll has to apply the same filters as the single cast, so its first entry is held to
    // the same expected name.
    auto all = Physics::RaycastAll(forward, c.maxDistance, c.mask);
    EXPECT_EQ(all.empty() ? std::string() : all.front().gameObject()->name(), c.expected);
  }
}

TEST_F(RaycastTest, ShapesFollowScaleAndRotation) {
  BoxCollider* box = Box("box", {0, 0, 10});
  box->center = {0, 0, 1};
  box->transform()->setLocalScale({2, 2, 2});
  RaycastHit hit;
  // Local centre (0,0,1) scaled to (0,0,2): the box spans z 11..13.
  ASSERT_TRUE(Physics::Raycast(forward, hit));
  EXPECT_FLOAT_EQ(hit.distance, 11.0f);
  // An eighth of a turn about y: the box around the turned corners is √2 wider.
  box->transform()->setLocalScale({1, 1, 1});
  box->center = {};
  box->transform()->setEulerAngles({0, 45, 0});
  // At x = 0.69 the turned box itself would be met at about z = 9.98. The expected 10 - 0.707 =
  // 9.293 is the face of the axis-aligned box around it, so that is the shape being cast against;
  // x = 0.72 lies just outside its half width of 0.707.
  Ray side{{0.69f, 0, 0}, {0, 0, 1}};
  ASSERT_TRUE(Physics::Raycast(side, hit));
  EXPECT_NEAR(hit.distance, 10 - 0.70710678f, 1e-4f);
  EXPECT_FALSE(Physics::Raycast({{0.72f, 0, 0}, {0, 0, 1}}, hit));

  GameObject* ball = GameObject::Create("ball");
  ball->transform()->setPosition({0, 0, 4});
  ball->transform()->setLocalScale({1, 3, 1});
  auto* sphere = ball->AddComponent<SphereCollider>();
  ASSERT_TRUE(Physics::Raycast(forward, hit));
  EXPECT_EQ(hit.collider, sphere);
  EXPECT_NEAR(hit.distance, 4 - 1.5f, 1e-4f);  // radius 0.5 times the largest scale
  EXPECT_TRUE(Near(hit.normal, {0, 0, -1}));
  // Grazing past the side misses; from inside it is not hit.
  EXPECT_EQ(Physics::RaycastAll({{1.6f, 0, 0}, {0, 0, 1}}).size(), 0u);
  // The box from above still stands at z = 10, behind the ball, so it is the one hit left when the
  // ray starts at the ball's centre.
  EXPECT_EQ(Names(Physics::RaycastAll({{0, 0, 4}, {0, 0, 1}})), (std::vector<std::string>{"box"}));
}

TEST_F(RaycastTest, ScreenPointThroughARotatedOrthographicCamera) {
  GameObject* camObject = GameObject::Create("cam");
  camObject->transform()->setPosition({10, 30, -15});
  camObject->transform()->setEulerAngles({50, 30, 0});
  auto* cam = camObject->AddComponent<Camera>();
  cam->orthographicSize = 12;
  // Centre y 1 and height 2 put the roof at y = 2, with its middle at (14, 2, 9).
  BoxCollider* building = Box("building", {14, 1, 9}, {3, 2, 3});

  // The screen point of the building's roof centre casts back onto that roof.
  Vector3 roof{14, 2, 9};
  // Going to the screen and back has to return to the same point. An error in either conversion
  // would move the hit off the roof's middle.
  Vector3 screen = cam->WorldToScreenPoint(roof);
  Ray ray = cam->ScreenPointToRay(screen);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider, building);
  EXPECT_TRUE(Near(hit.point, roof));
  EXPECT_TRUE(Near(hit.normal, {0, 1, 0}));

  // A ground point: the ray meets the plane y = 0 there, and misses the building.
  Vector3 ground{3.5f, 0, 20.25f};
  ray = cam->ScreenPointToRay(cam->WorldToScreenPoint(ground));
  EXPECT_FALSE(Physics::Raycast(ray, hit));
  float enter = 0;
  ASSERT_TRUE(Plane(Vector3::up(), 0).Raycast(ray, enter));
  EXPECT_TRUE(Near(ray.GetPoint(enter), ground));
}

TEST(PlaneTest, RaycastAheadBehindAndAlong) {
  Plane ground(Vector3::up(), Vector3{5, 0, 5});
  float enter = 1;
  EXPECT_TRUE(ground.Raycast({{2, 10, 3}, {0, -1, 0}}, enter));
  EXPECT_FLOAT_EQ(enter, 10.0f);
  EXPECT_FALSE(ground.Raycast({{2, 10, 3}, {0, 1, 0}}, enter));
  // A miss writes enter too: -10 because the plane lies 10 behind the ray, and 0 below for a ray
  // parallel to it. Callers must go by the return value.
  EXPECT_FLOAT_EQ(enter, -10.0f);
  EXPECT_FALSE(ground.Raycast({{2, 10, 3}, {1, 0, 0}}, enter));
  EXPECT_FLOAT_EQ(enter, 0.0f);
  // A raised plane given by its normal and distance: y = 2.
  Plane raised(Vector3{0, 2, 0}, -2.0f);
  // The normal is brought to unit length but the distance is taken as given: y - 2 = 0 puts the
  // plane at y = 2. Left at length 2, the normal would give 2y - 2 = 0, a plane at y = 1.
  EXPECT_TRUE(raised.Raycast({{0, 10, 0}, {0, -1, 0}}, enter));
  EXPECT_FLOAT_EQ(enter, 8.0f);
  EXPECT_FLOAT_EQ(raised.GetDistanceToPoint({7, 5, 7}), 3.0f);
}

TEST(LayerMaskTest, NamesAndMasksPerApplication) {
  // Declared ahead of both applications, which are given its address, so that it outlives them.
  ManualClock clock;
  {
    Application app{ApplicationSettings{&clock}};
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
    LayerMask::SetLayerName(8, "Ground");
    LayerMask::SetLayerName(9, "Buildings");
    // Layers run from 0 to 31, one for each bit of the mask. Naming layer 32 is ignored without an
    // error, as the lookup below confirms.
    LayerMask::SetLayerName(32, "Nowhere");
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(LayerMask::LayerToName(9), "Buildings");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // A name that is not in the table adds no bit, so the result is 256 + 512 = 768.
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Buildings", "Unknown"}), (1 << 8) | (1 << 9));
    EXPECT_EQ(LayerMask::GetMask({"Default"}), 1);
    LayerMask::SetLayerName(31, "Top");
    // Layer 31 is the sign bit of an int, so the expected value is shifted as unsigned and then
    // converted; the mask comes out negative.
    EXPECT_EQ(LayerMask::GetMask({"Top"}), static_cast<int>(1u << 31));
    LayerMask::SetLayerName(8, "");
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  }
  // The names belonged to the application that has just ended; the next one starts without them.
  Application next{ApplicationSettings{&clock}};
  EXPECT_EQ(LayerMask::NameToLayer("Buildings"), -1);
}
