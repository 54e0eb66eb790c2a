/*
 * Checks the order in which a camera's sprites are collected for drawing, and what each collected
 * item carries. Sorting goes by layer, then by order, then by distance with the farther first; a
 * SortingGroup takes one place in that order and sorts its members inside it. Make places one
 * named renderer, and Order returns the names as CollectSprites lists them, so an expected list
 * reads from first drawn to last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/SteppedAppTest.h"

using namespace engine;

namespace {
class SortingTest : public SteppedAppTest {
 protected:
  void SetUp() override {
    // Position in this list is the layer's rank: Ground 0, Default 1, Units 2.
    SortingLayers::Set({"Ground", "Default", "Units"});
    GameObject* camGo = GameObject::Create("camera");
    // The camera looks along positive z, so a larger z means farther away.
    camGo->transform()->setPosition({0, 0, -10});
    camera = camGo->AddComponent<Camera>();
  }
  SpriteRenderer* Make(const std::string& name, const std::string& layer, int order, float z = 0,
                       Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    // Set after the parent is given, so z is a world position whatever the parent's own place.
    go->transform()->setPosition({0, 0, z});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Get("sorting-" + name);
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
  }
  std::vector<std::string> Order() {
    std::vector<std::string> out;
    for (auto& item : render::CollectSprites(*camera)) out.push_back(item.renderer->gameObject()->name());
    return out;
  }
  Camera* camera = nullptr;
};
using Names = std::vector<std::string>;
}  // namespace

TEST_F(SortingTest, LayerThenOrderThenFartherFirst) {
  Make("unit", "Units", -5);
  Make("near", "Default", 0, 1);
  Make("far", "Default", 0, 5);
  Make("ground", "Ground", 100);
  Make("ordered", "Default", 1, 50);
  Make("unknownLayer", "NoSuchLayer", 2);
  // The layer decides first, so "ground" leads despite its order of 100 and "unit" ends despite
  // -5. Within Default, "far" at z = 5 precedes "near" at z = 1, and "ordered" follows them
  // although it is farthest, because order counts before distance. A layer that is not in the list
  // sorts as Default.
  EXPECT_EQ(Order(), (Names{"ground", "far", "near", "ordered", "unknownLayer", "unit"}));
}

TEST_F(SortingTest, OnlyActiveEnabledRenderersWithSprites) {
  Make("shown", "Default", 0);
  Make("noSprite", "Default", 0)->sprite = nullptr;
  Make("disabled", "Default", 0)->setEnabled(false);
  Make("inactive", "Default", 0)->gameObject()->SetActive(false);
  EXPECT_EQ(Order(), (Names{"shown"}));
}

TEST_F(SortingTest, SortingGroupSortsAsOneUnit) {
  Make("before", "Default", 4);
  Make("after", "Default", 6);
  GameObject* building = GameObject::Create("building");
  auto* group = building->AddComponent<SortingGroup>();
  group->sortingOrder = 5;
  Make("roof", "Default", 100, 0, building->transform());
  Make("shadow", "Default", -100, 0, building->transform());
  Make("wall", "Default", 0, 0, building->transform());
  // The group's 5 puts all its members between 4 and 6. Their own orders of -100, 0 and 100 only
  // count against each other.
  EXPECT_EQ(Order(), (Names{"before", "shadow", "wall", "roof", "after"}));
  group->sortingLayerName = "Units";
  // The members still name Default as their layer, but the group's layer now places them.
  EXPECT_EQ(Order(), (Names{"before", "after", "shadow", "wall", "roof"}));
  group->setEnabled(false);
  // With the group disabled its members compete one by one: -100, 0, 4, 6, 100.
  EXPECT_EQ(Order(), (Names{"shadow", "wall", "before", "after", "roof"}));
}

TEST_F(SortingTest, NestedGroupsAndGroupDistance) {
  GameObject* farGroup = GameObject::Create("farGroup");
  farGroup->transform()->setPosition({0, 0, 20});
  farGroup->AddComponent<SortingGroup>();
  GameObject* nearGroup = GameObject::Create("nearGroup");
  nearGroup->AddComponent<SortingGroup>();
  GameObject* inner = GameObject::Create("inner", nearGroup->transform());
  inner->AddComponent<SortingGroup>()->sortingOrder = -1;
  Make("a", "Default", 0, 0, inner->transform());
  Make("b", "Default", 0, 0, nearGroup->transform());
  Make("c", "Default", 0, 0, farGroup->transform());
  // All three renderers stand at z = 0, so it is the group's own distance, 20 against 0, that
  // draws "c" first. Inside the near group, the inner group's order of -1 puts "a" before "b" with
  // 0.
  EXPECT_EQ(Order(), (Names{"c", "a", "b"}));
}

TEST_F(SortingTest, ItemsCarryWhatTheWindowDraws) {
  Sprite* s = Sprite::Get("sorting-carry");
  s->size = {2, 3};
  s->imagePath = "art/carry.png";
  auto* r = Make("carry", "Units", 3, 2);
  r->sprite = s;
  r->color = Color::red();
  r->flipX = true;
  r->transform()->setLocalScale({2, 2, 1});
  auto items = render::CollectSprites(*camera);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].spriteName, "sorting-carry");
  EXPECT_EQ(items[0].imagePath, "art/carry.png");
  // Size and scale travel separately: the size is the sprite's own, not yet multiplied by the
  // scale of 2.
  EXPECT_EQ(items[0].size, Vector2(2, 3));
  EXPECT_EQ(items[0].scale, Vector3(2, 2, 1));
  EXPECT_EQ(items[0].position, Vector3(0, 0, 2));
  EXPECT_EQ(items[0].sortingLayer, 2);
  EXPECT_TRUE(items[0].flipX);
  r->drawMode = SpriteDrawMode::Sliced;
  r->size = {4, 1};
  // A sliced renderer uses its own size in place of the sprite's 2 by 3.
  EXPECT_EQ(render::CollectSprites(*camera)[0].size, Vector2(4, 1));
}

TEST(SpriteRegistry, SpritesAreSharedByNameAndEmptyIsNone) {
  // Pointers are compared, so equal names must give the very same sprite. A change made through
  // one holder is seen by the others.
  EXPECT_EQ(Sprite::Get("registry-a"), Sprite::Get("registry-a"));
  EXPECT_NE(Sprite::Get("registry-a"), Sprite::Get("registry-b"));
  EXPECT_EQ(Sprite::Get(""), nullptr);
  EXPECT_EQ(Sprite::Get("registry-a")->size, Vector2(1, 1));
}

TEST(SortingLayerList, DefaultIsAlwaysThere) {
  ManualClock clock;
  Application app{ApplicationSettings{&clock}};
  EXPECT_EQ(SortingLayers::names(), (std::vector<std::string>{"Default"}));
  SortingLayers::Set({"Back", "Front"});
  // Default was not in the given list, so it is put in front. The sorting tests above name it
  // themselves and keep it in second place.
  EXPECT_EQ(SortingLayers::names(), (std::vector<std::string>{"Default", "Back", "Front"}));
  EXPECT_EQ(SortingLayers::IndexOf("Front"), 2);
  // A missing name gets 0, which is the index of Default in this list.
  EXPECT_EQ(SortingLayers::IndexOf("Missing"), 0);
}
