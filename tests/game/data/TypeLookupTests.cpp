/*
 * Checks the lookups that turn a kind, level, fill amount or currency into a name, sprite or
 * animator, on objects each test builds by hand. The lookups differ most in how they take a level
 * outside their list: building sprites clamp at both ends, animator lists and tank rows only from
 * above, and wall binder sprites not at all. A failed lookup either throws engine::LookupError or
 * gives an empty string, and the tests pin which. The OnValidate cases cover the fields that the
 * check derives from others, such as ids and frame times.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "game/data/types/AnimatorData.h"
#include "game/data/types/BuildingAxisVisualData.h"
#include "game/data/types/BuildingHelper.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/data/types/BuildingTypeDataProvider.h"
#include "game/data/types/CurrencySpriteDataProvider.h"
#include "game/data/types/ElixirStorageTankVisualData.h"
#include "game/data/types/SoldierTypeData.h"
#include "game/data/types/SoldierTypeDataProvider.h"
#include "game/data/types/SpriteAnimationData.h"

using namespace Global::Data;

TEST(BuildingHelperTest, NamesKindsByCategoryAndNumber) {
  struct Case {
    int category, type;
    const char* name;
  };
  // Types count within their category, so type 0 is TownHall in 5, Wall in 4 and Hut in 9. The
  // last three rows expect an empty name rather than an error.
  const Case cases[] = {{5, 0, "TownHall"},
                        {0, 3, "GoldStorage"},
                        {1, 8, "SpecialTower"},
                        {2, 6, "Tornado"},
                        {3, 1, "ArmyCamp"},
                        {4, 0, "Wall"},
                        {7, 20, "GemBox"},
                        {8, 1, "CannonOnboarding"},
                        {9, 0, "Hut"},
                        {6, 0, ""},
                        {10, 0, ""},
                        {-1, 0, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(BuildingHelper::GetBuildingName(c.category, c.type), c.name) << c.category << "," << c.type;
}

TEST(BuildingTypeDataTest, SpritesClampToTheList) {
  BuildingTypeData typeData;
  typeData.buildingSprites = {{"A", "a"}, {"B", "b"}, {"C", "c"}};
  // Levels count from 1, so level 2 reads the second entry. Level -5 falls back on the first and 9
  // on the last.
  const std::pair<int, const char*> cases[] = {{-5, "A"}, {0, "A"}, {1, "A"}, {2, "B"}, {3, "C"}, {9, "C"}};
  for (auto [level, sprite] : cases)
    EXPECT_EQ(typeData.GetBuildingSpriteByLevel(level).buildingSprite, sprite) << level;
  EXPECT_EQ(typeData.GetBuildingSpriteByLevel(2).shadowSprite, "b");

  // An empty list has no entry to clamp to, so the lookup throws instead.
  BuildingTypeData none;
  none.buildingName = "Nothing";
  EXPECT_THROW(none.GetBuildingSpriteByLevel(1), engine::LookupError);
}

TEST(BuildingTypeDataTest, AnimatorsByPositionClampOnlyFromAbove) {
  AnimatorData animators;
  // The Level fields are not consulted: position decides.
  animators._models = {{3, "First"}, {2, "Second"}, {1, "Third"}};
  EXPECT_EQ(animators.GetAnimatorByLevel(1), "First");
  EXPECT_EQ(animators.GetAnimatorByLevel(2), "Second");
  EXPECT_EQ(animators.GetAnimatorByLevel(3), "Third");
  // Level 7 falls back on the last entry, but level 0 throws, where a building sprite lookup would
  // give the first entry.
  EXPECT_EQ(animators.GetAnimatorByLevel(7), "Third");
  EXPECT_THROW(animators.GetAnimatorByLevel(0), engine::LookupError);
  AnimatorData empty;
  EXPECT_THROW(empty.GetAnimatorByLevel(1), engine::LookupError);

  BuildingTypeData typeData;
  // Without an animator list the answer is an empty string, not an error; once the pointer is set,
  // the list decides.
  EXPECT_EQ(typeData.GetBuildingAnimatorByLevel(2), "");
  typeData._animatorData = &animators;
  EXPECT_EQ(typeData.GetBuildingAnimatorByLevel(2), "Second");
}

TEST(BuildingTypeDataTest, AuthoringCheckClampsTheTypeAndFillsTheId) {
  struct Case {
    BuildingCategory category;
    int type;
    int fixedType;
    int id;
    const char* enumInfo;
  };
  // The expected id is the category's number followed by the digits of the fixed type. Army is 3
  // and its type 7 is cut to 2, giving 32; Obstacle is 7 and 25 is cut to 20, giving 720. Category
  // times ten plus type would make that 90, the id of Uniques 0. Decoration keeps its type and its
  // old enum text.
  const Case cases[] = {
      {BuildingCategory::Army, 7, 2, 32, "Laboratory"},    {BuildingCategory::Hall, 0, 0, 50, "TownHall"},
      {BuildingCategory::Obstacle, 25, 20, 720, "GemBox"}, {BuildingCategory::Defence, 5, 5, 15, "XBow"},
      {BuildingCategory::Decoration, 4, 4, 64, "kept"},
  };
  for (const auto& c : cases) {
    BuildingTypeData typeData;
    typeData.category = c.category;
    typeData.type = static_cast<uint8_t>(c.type);
    typeData.typeEnumInfo = "kept";
    typeData.OnValidate();
    EXPECT_EQ(typeData.type, c.fixedType) << c.id;
    EXPECT_EQ(typeData.id, c.id);
    EXPECT_EQ(typeData.typeEnumInfo, c.enumInfo) << c.id;
    // The remembered type is the clamped one, 2 for an entered 7, so it agrees with the type field
    // until one of them is edited.
    EXPECT_EQ(typeData._oldType, c.fixedType);
    EXPECT_EQ(typeData._oldCategory, static_cast<int>(c.category));
  }
  // Unchanged category and type: the check does nothing.
  BuildingTypeData typeData;
  typeData.category = BuildingCategory::Hall;
  // This first check takes in the change to Hall. Without it the second would still find a new
  // category and write 50 over the 999.
  typeData.OnValidate();
  typeData.id = 999;
  typeData.OnValidate();
  EXPECT_EQ(typeData.id, 999);
}

TEST(BuildingTypeDataTest, ProviderFindsTypesByBuildingId) {
  BuildingTypeData hall, lab, lab2;
  hall.id = 50;
  lab.id = 32;
  lab2.id = 32;
  BuildingTypeDataProvider provider;
  // Two entries share the id 32, and the earlier one in the list wins. Category 3 with type 2
  // leads to the same entry as the id 32 itself.
  provider.data = {&hall, &lab, &lab2};
  EXPECT_EQ(&provider.GetTypeData(BuildingCategory::Hall, 0), &hall);
  EXPECT_EQ(&provider.GetTypeData(3, 2), &lab);
  EXPECT_EQ(&provider.GetTypeData(32), &lab);
  try {
    provider.GetTypeData(BuildingCategory::Uniques, 0);
    ADD_FAILURE();
  } catch (const engine::LookupError& e) {
    EXPECT_STREQ(e.what(), "No building type data with the id 90");
  }
}

TEST(ElixirStorageTankTest, FillSharePicksTheSprite) {
  ElixirStorageTankVisualData tank;
  tank.levelData = {{1, {{"L1-0"}, {"L1-1"}, {"L1-2"}, {"L1-3"}}}, {2, {{"L2-0"}, {"L2-1"}}}};
  // The expected sprites fit four equal quarters of the capacity, each including its upper end: 30
  // and 50 fall in the second, 50.1 already in the third. An amount below zero gives the first
  // sprite, but one above the capacity gives an empty string.
  const std::pair<float, const char*> cases[] = {{0, "L1-0"},   {30, "L1-1"}, {50, "L1-1"}, {50.1f, "L1-2"},
                                                 {100, "L1-3"}, {100.5f, ""}, {-10, "L1-0"}};
  for (auto [amount, sprite] : cases) EXPECT_EQ(tank.GetSprite(1, 100, amount), sprite) << amount;
  // With a capacity of 0 there is no share to work out, so the sprite is empty for an amount of 0
  // as well as 10.
  EXPECT_EQ(tank.GetSprite(1, 0, 0), "");
  EXPECT_EQ(tank.GetSprite(1, 0, 10), "");
  EXPECT_EQ(tank.GetSprite(9, 100, 60), "L2-1");  // beyond the table: its last row
  EXPECT_THROW(tank.GetSprite(0, 100, 50), engine::LookupError);
  EXPECT_EQ(ElixirStorageTankProperties{}.GetCurrentSprite(100, 50), "");

  ElixirStorageTankVisual visual;
  // 50 of 200 is exactly 25 percent and still matches; 51 is 25.5 percent and does not. A capacity
  // of 0 does not match even at 100.
  EXPECT_TRUE(visual.IsMatchingSprite(200, 50, 25));
  EXPECT_FALSE(visual.IsMatchingSprite(200, 51, 25));
  EXPECT_FALSE(visual.IsMatchingSprite(0, 10, 100));
}

TEST(CurrencySpritesTest, FirstEntryOfTheCurrencyOrAnError) {
  CurrencySpriteDataProvider sprites;
  sprites.data = {{CurrencyType::Gold, "GoldIcon"}, {CurrencyType::Gold, "Other"}};
  // The capture has to exist before the lookups, so that it sees the error logged for the missing
  // currency and shows that the found one logs nothing.
  engine::ConsoleCapture console;
  EXPECT_EQ(sprites.GetSprite(CurrencyType::Gold), "GoldIcon");
  EXPECT_TRUE(console.entries().empty());
  EXPECT_EQ(sprites.GetSprite(CurrencyType::Elixir), "");
  EXPECT_EQ(console.Messages(engine::LogType::Error),
            (std::vector<std::string>{"Could not find sprite for currency type Elixir"}));

  std::string sprite;
  // A mismatch returns false yet still writes the entry's own sprite to the out parameter, so a
  // caller must go by the return value, not by the text.
  EXPECT_FALSE(sprites.data[0].GetSprite(CurrencyType::Elixir, sprite));
  EXPECT_EQ(sprite, "GoldIcon");
  EXPECT_TRUE(sprites.data[0].GetSprite(CurrencyType::Gold, sprite));
}

TEST(WallBinderSpritesTest, LevelsMapToPositionsWithoutClamping) {
  BuildingAxisVisualData binder;
  binder.rightSideBinderSprite = {{"R1", "r1"}, {"R2", "r2"}};
  binder.upSideBinderSprite = {{"U1", "u1"}, {"U2", "u2"}};
  binder.leftSideFakeBinderSprite = {{"L1", "l1"}, {"L2", "l2"}};
  // This list is one entry shorter than the others, so level 2 works on the left side but throws
  // on this one.
  binder.downSideFakeBinderSprite = {{"D1", "d1"}};
  EXPECT_EQ(binder.GetRightSideBinderSprite(2).mainSprite, "R2");
  EXPECT_EQ(binder.GetUpSideBinderSprite(1).shadowSprite, "u1");
  EXPECT_EQ(binder.GetLeftSideBinderSprite(2).mainSprite, "L2");
  EXPECT_EQ(binder.GetDownSideBinderSprite(1).mainSprite, "D1");
  EXPECT_THROW(binder.GetRightSideBinderSprite(3), engine::LookupError);
  EXPECT_THROW(binder.GetUpSideBinderSprite(0), engine::LookupError);
  EXPECT_THROW(binder.GetDownSideBinderSprite(2), engine::LookupError);
}

TEST(SoldierTypeDataTest, IconsAnimatorsAndName) {
  AnimatorData animators;
  // The fourth entry exists but names no animator, which is a different case from a level beyond
  // the list.
  animators._models = {{1, "Base"}, {2, "Second"}, {3, "Third"}, {4, ""}};
  SoldierTypeData soldier;
  soldier.type = BarracksSoldier::WallBreaker;
  soldier.spriteForUI = "On";
  soldier.spriteForUIDeActive = "Off";
  EXPECT_EQ(soldier.GetSoldierSpriteForUI(true), "On");
  EXPECT_EQ(soldier.GetSoldierSpriteForUI(false), "Off");

  EXPECT_EQ(soldier.GetSoldierAnimatorDataByLevel(2), "");
  soldier.animator = &animators;
  EXPECT_EQ(soldier.GetSoldierAnimatorDataByLevel(2), "Second");
  EXPECT_EQ(soldier.GetSoldierAnimatorDataByLevel(4), "Base");  // no override at 4: level 1's
  // Level 8 also gives level 1's animator, not "Third", the last one with a name.
  EXPECT_EQ(soldier.GetSoldierAnimatorDataByLevel(8), "Base");

  // The first call finds no name, takes the kind's and stores it in _name. A name that is already
  // set is returned as it is.
  EXPECT_EQ(soldier.Name(), "WallBreaker");
  EXPECT_EQ(soldier._name, "WallBreaker");
  soldier._name = "Wall Breaker";
  EXPECT_EQ(soldier.Name(), "Wall Breaker");

  soldier.type = BarracksSoldier::Golem;
  // The check replaces even the name set by hand above, so the name follows the new kind.
  soldier.OnValidate();
  EXPECT_EQ(soldier.id, 13);
  EXPECT_EQ(soldier._name, "Golem");
  soldier.ChangeOffSet(45);
  EXPECT_EQ(soldier.OffSet(), 45);
}

TEST(SoldierTypeDataTest, ProviderFindsTheFirstOfTheKindOrFails) {
  SoldierTypeData archer, archer2;
  archer.type = archer2.type = BarracksSoldier::Archer;
  SoldierTypeDataProvider provider;
  provider.data = {&archer, &archer2};
  EXPECT_EQ(&provider.GetData(BarracksSoldier::Archer), &archer);
  // A missing kind throws with the kind's name in the message, unlike a missing currency sprite,
  // which is only logged.
  try {
    provider.GetData(BarracksSoldier::Miner);
    ADD_FAILURE();
  } catch (const engine::LookupError& e) {
    EXPECT_STREQ(e.what(), "No soldier type data for Miner");
  }
}

TEST(SpriteAnimationTest, ValidationSetsFrameTimesAndKeysMatchExactly) {
  SpriteAnimationData data;
  data.speed = 2;
  SpriteAnimation plain, own;
  plain.key = "Spark";
  plain.speed = 9;
  own.key = "Glow";
  own.overrideSpeed = true;
  own.speed = 4;
  data.animations = {plain, own};
  data.OnValidate();
  // The expected times fit speed divided by 20: 2 gives 0.1 and 4 gives 0.2, so a higher speed
  // means a longer wait between frames. The first animation has no override, so its own 9 is
  // replaced by the shared 2.
  EXPECT_FLOAT_EQ(data.GetGlobalTimeBetween(), 0.1f);
  EXPECT_FLOAT_EQ(data.animations[0].speed, 2.0f);
  EXPECT_FLOAT_EQ(data.animations[0].TimeBetween(), 0.1f);
  EXPECT_FLOAT_EQ(data.animations[1].speed, 4.0f);
  EXPECT_FLOAT_EQ(data.animations[1].TimeBetween(), 0.2f);

  const SpriteAnimation* found = nullptr;
  EXPECT_TRUE(data.GetAnimation("Glow", found));
  // The result points into the animations vector, so it holds only until that vector is resized or
  // replaced.
  EXPECT_EQ(found, &data.animations[1]);
  // Keys are case-sensitive, and a miss sets the pointer to null rather than leaving the earlier
  // match in it.
  EXPECT_FALSE(data.GetAnimation("glow", found));
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(SpriteAnimation{}.key, "SampleKey");
}
