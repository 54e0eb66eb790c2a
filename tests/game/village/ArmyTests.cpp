// Army buildings: camps housing soldiers by space in the provider, their
// capacity across upgrades, and the registration of camps, barracks and
// laboratory, which a destroyed building leaves again.
#include <gtest/gtest.h>

#include <vector>

#include "game/village/army/VillageArmyCamp.h"
#include "game/village/army/VillageBarracks.h"
#include "game/village/army/VillageLaboratory.h"
#include "tests/game/village/EconomyFixture.h"

using Global::Data::BuildingArmy;
using Global::Data::BuildingCategory;
using InVillage::Buildings::VillageArmyCamp;
using InVillage::Buildings::VillageBarracks;
using InVillage::Buildings::VillageLaboratory;

namespace {

// Camps of known size for the provider to count. The first three camp rows are overwritten, so a
// level 1, 2 or 3 camp holds 20, 30 or 45, and capacityNews counts the hub's capacity
// announcements.
class ArmyTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    auto& rows = tables.armyBuildingStaticData.armyStaticData.at(static_cast<size_t>(BuildingArmy::ArmyCamp))
                     .armyBuildingLevelData;
    // A failed ASSERT leaves SetUp here, so the writes below cannot index past a shorter table.
    ASSERT_GE(rows.size(), 3u);
    rows[0].armyBuildingData.capacity = 20;
    rows[1].armyBuildingData.capacity = 30;
    rows[2].armyBuildingData.capacity = 45;
    listeners.push_back(armyHub->OnUpdateArmyCampCapacity.Add([this] { ++capacityNews; }));
  }
  // Loads a finished camp from a record at z 10. The callback adds the camp component to the
  // building's object, which is where it is fetched from afterwards.
  VillageArmyCamp* Camp(int level, int x) {
    return Load(Record(kArmyCamp, level, x, 10), [](engine::GameObject* go) { go->AddComponent<VillageArmyCamp>(); })
        ->gameObject()
        ->GetComponent<VillageArmyCamp>();
  }
  // The same path for the other army buildings, at level 1 and z 20, clear of the row of camps.
  template <class Part>
  Part* Army(int buildingId, int x) {
    return Load(Record(buildingId, 1, x, 20), [](engine::GameObject* go) { go->AddComponent<Part>(); })
        ->gameObject()
        ->template GetComponent<Part>();
  }
  int capacityNews = 0;
};

TEST_F(ArmyTest, SoldiersGoToTheFirstCampWithRoom) {
  VillageArmyCamp* first = Camp(1, 10);   // 20
  VillageArmyCamp* second = Camp(2, 14);  // 30
  EXPECT_EQ(campProvider->GetTotalCapacity(), 50);
  EXPECT_EQ(campProvider->GetEmptyCapacity(), 50);

  VillageArmyCamp* camp = nullptr;
  // A successful call also houses the space it asked for: the second camp keeps 30 - 25 = 5 free,
  // which the later steps rely on.
  EXPECT_TRUE(campProvider->GetSuitableCamp(25, camp));  // only the second has room for it
  EXPECT_EQ(camp, second);
  // Four soldiers of 5 fill the first camp to its 20. The second has 5 free as well, but the
  // earlier camp wins while it has room.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(campProvider->GetSuitableCamp(5, camp));
  EXPECT_EQ(first->HavingSoldiersAmount(), 20);
  EXPECT_TRUE(campProvider->GetSuitableCamp(5, camp));
  EXPECT_EQ(camp, second);
  // Both camps are full now, and a failed search overwrites the pointer left by the last success
  // with null.
  EXPECT_FALSE(campProvider->GetSuitableCamp(1, camp));
  EXPECT_EQ(camp, nullptr);
  EXPECT_EQ(campProvider->GetAllSoldierCapacity(), 50);
  EXPECT_EQ(campProvider->GetEmptyCapacity(), 0);
}

TEST_F(ArmyTest, FreeingASoldierTakesFromTheFullestCampTheFirstAmongEquals) {
  struct Case {
    int first, second, firstAfter, secondAfter;
  };
  // The fuller camp gives one up (8 to 7), a tie goes to the camp loaded first, and two empty
  // camps stay at 0 instead of going negative.
  const Case cases[] = {{5, 8, 5, 7}, {8, 8, 7, 8}, {0, 0, 0, 0}};
  VillageArmyCamp* a = Camp(1, 10);
  VillageArmyCamp* b = Camp(1, 14);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + "," + std::to_string(c.second));
    a->GetEmptyCapacity();  // reads the capacity the setter keeps to
    b->GetEmptyCapacity();
    a->SetHavingSoldiersAmount(c.first);
    b->SetHavingSoldiersAmount(c.second);
    campProvider->RemoveSoldierInCamp(1);
    EXPECT_EQ(a->HavingSoldiersAmount(), c.firstAfter);
    EXPECT_EQ(b->HavingSoldiersAmount(), c.secondAfter);
  }
}

TEST_F(ArmyTest, WithoutCampsNothingIsHoused) {
  VillageArmyCamp* camp = nullptr;
  EXPECT_FALSE(campProvider->GetSuitableCamp(1, camp));
  EXPECT_EQ(campProvider->GetTotalCapacity(), 0);
  EXPECT_EQ(campProvider->GetEmptyCapacity(), 0);
  EXPECT_EQ(campProvider->GetAllSoldierCapacity(), 0);
  EXPECT_FALSE(campProvider->HaveEnoughCapacity(1));
}

// The hub's event reaches the camps that were not upgraded too, so two camps give two
// announcements for one upgrade.
TEST_F(ArmyTest, EveryCampRereadsItsCapacityWhenACampUpgradeEnds) {
  VillageArmyCamp* upgraded = Camp(1, 10);
  Camp(2, 14);
  ASSERT_EQ(campProvider->GetTotalCapacity(), 50);
  capacityNews = 0;

  // The building finishes its own upgrade before the hub spreads the news, as the camps reread
  // their capacity on that news. The total goes from 20 + 30 to 30 + 30.
  upgraded->SharedData()->OnUpgradeEnd();
  upgradeHub->OnBuildingUpgradeEnd(BuildingCategory::Army, static_cast<int>(BuildingArmy::ArmyCamp), 2);
  EXPECT_EQ(capacityNews, 2);  // once per camp
  EXPECT_EQ(campProvider->GetTotalCapacity(), 60);

  capacityNews = 0;
  // Same category but another building: the camps have to compare the building type as well.
  upgradeHub->OnBuildingUpgradeEnd(BuildingCategory::Army, static_cast<int>(BuildingArmy::Barracks), 2);
  EXPECT_EQ(capacityNews, 0);
}

TEST_F(ArmyTest, ADestroyedCampLeavesTheProvider) {
  VillageArmyCamp* stays = Camp(1, 10);
  VillageArmyCamp* goes = Camp(2, 14);
  VillageArmyCamp* camp = nullptr;
  // Puts 25 into the camp about to go, so that the 0 housed below shows that soldiers leave the
  // count with their camp.
  ASSERT_TRUE(campProvider->GetSuitableCamp(25, camp));
  capacityNews = 0;

  engine::GameObject::Destroy(goes->gameObject());
  // Destroy takes effect with the frame, so the provider is checked only after it.
  Frame();
  EXPECT_EQ(campProvider->Camps(), std::vector<VillageArmyCamp*>{stays});
  EXPECT_EQ(campProvider->GetTotalCapacity(), 20);
  EXPECT_EQ(campProvider->GetAllSoldierCapacity(), 0);
  EXPECT_EQ(capacityNews, 1);
  // Its upgrade handler went with it.
  upgradeHub->OnBuildingUpgradeEnd(BuildingCategory::Army, static_cast<int>(BuildingArmy::ArmyCamp), 2);
  // One announcement came from the removal and one from the camp that stays. A handler left behind
  // by the destroyed camp would make it three.
  EXPECT_EQ(capacityNews, 2);
}

TEST_F(ArmyTest, TheLastBarracksAndLaboratoryAreRegisteredUntilTheyAreDestroyed) {
  // Both barracks register, and the later one replaces the earlier in the provider and in both
  // panels.
  auto* first = Army<VillageBarracks>(kBarracks, 10);
  auto* second = Army<VillageBarracks>(kBarracks, 20);
  auto* laboratory = Army<VillageLaboratory>(kLaboratory, 30);
  EXPECT_EQ(campProvider->Barracks(), second);
  EXPECT_EQ(barracksPanel->Barracks(), second);
  EXPECT_EQ(laboratoryPanel->villageBarracks, second);
  EXPECT_EQ(laboratoryPanel->Laboratory(), laboratory);
  EXPECT_EQ(barracksPanel->UnitButtons().size(), 7u);
  EXPECT_EQ(campProvider->GetBarackPosition(), engine::Vector3(20, 0, 20));

  // A barracks that goes may clear the registration only if it is the registered one; otherwise
  // the second would be lost here.
  engine::GameObject::Destroy(first->gameObject());  // not the registered one
  Frame();
  EXPECT_EQ(campProvider->Barracks(), second);

  engine::GameObject::Destroy(second->gameObject());
  engine::GameObject::Destroy(laboratory->gameObject());
  Frame();
  EXPECT_EQ(campProvider->Barracks(), nullptr);
  EXPECT_EQ(barracksPanel->Barracks(), nullptr);
  EXPECT_EQ(laboratoryPanel->villageBarracks, nullptr);
  EXPECT_EQ(laboratoryPanel->Laboratory(), nullptr);
}

TEST_F(ArmyTest, ANewCampHousesSoldiersFromItsConfirmedPlacement) {
  VillageBuilding* bought =
      Buy(kArmyCamp, {30, 30}, [](engine::GameObject* go) { go->AddComponent<VillageArmyCamp>(); });
  // Until its placement is confirmed, a bought camp is on the map but adds no capacity.
  EXPECT_TRUE(campProvider->Camps().empty());
  bought->OnCompleteBuild();
  EXPECT_EQ(campProvider->Camps().size(), 1u);
  EXPECT_EQ(campProvider->GetTotalCapacity(), 20);
}

}  // namespace
