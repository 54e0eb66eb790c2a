// Soldier levels, the deck, and the provider in front of both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Assets.h"
#include "game/data/dynamic/SoldierDeck.h"
#include "game/data/dynamic/SoldierDynamicDataProvider.h"
#include "game/data/dynamic/SoldierLevelDynamicData.h"
#include "tests/game/data/DataFixture.h"

using namespace Global::Data;

namespace {

// Checks soldier levels, the deck and the provider that joins them, without any save files. SetUp
// creates the three assets, wires the two data items into the provider and listens to all of their
// events. Tests then change data through the provider or directly on an item, and compare values,
// JSON text and the order of the recorded events.
class SoldierDynamicDataProviderTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    auto& db = engine::AssetDatabase::Current();
    levels = db.Create<SoldierLevelDynamicData>("levels");
    deck = db.Create<SoldierDeck>("deck");
    soldiers = db.Create<SoldierDynamicDataProvider>("soldiers");
    soldiers->soldierLevelData = levels;
    soldiers->soldierDeck = deck;
    // The listeners are attached before the clean data is made, so an event raised by
    // CreateCleanData would be recorded and seen by the first test.
    listeners.push_back(levels->OnDataUpdated().Add([this] { events.push_back("level item"); }));
    listeners.push_back(deck->OnDataUpdated().Add([this] { events.push_back("deck item"); }));
    listeners.push_back(soldiers->OnUpdateSoldierLevel().Add([this] { events.push_back("OnUpdateSoldierLevel"); }));
    listeners.push_back(soldiers->OnUpdateSoldierDeck().Add([this] { events.push_back("OnUpdateSoldierDeck"); }));
    levels->CreateCleanData();
    deck->CreateCleanData();
  }

  SoldierLevelDynamicData* levels = nullptr;
  SoldierDeck* deck = nullptr;
  SoldierDynamicDataProvider* soldiers = nullptr;
  // Holds event names in the order they were raised, so a test can check which came first and not
  // just that both came.
  std::vector<std::string> events;
};

}  // namespace

TEST_F(SoldierDynamicDataProviderTest, CleanDataHasEveryKindAtLevelOneAndAnEmptyDeck) {
  const auto& list = soldiers->SoldierLevelDynamicData();
  ASSERT_EQ(list.size(), 17u);
  for (size_t i = 0; i < list.size(); ++i) {
    // The list position equals the numeric value of the kind, from 0 to 16.
    EXPECT_EQ(static_cast<size_t>(list[i]->soldierType), i);
    EXPECT_EQ(list[i]->level, 1);
  }
  EXPECT_TRUE(deck->Soldiers()->empty());
  EXPECT_EQ(deck->GetDataJson(), R"({"soldiers":[]})");
  EXPECT_TRUE(levels->GetDataJson().starts_with(R"({"content":[{"soldierType":0,"level":1},{"soldierType":1,)"));
  EXPECT_TRUE(events.empty());  // clean data raises nothing
}

TEST_F(SoldierDynamicDataProviderTest, UpgradeSavesTheLevelItemThenTellsTheListeners) {
  soldiers->UpgradeSoldier(BarracksSoldier::Wizard);
  EXPECT_EQ(soldiers->GetSoldierLevel(BarracksSoldier::Wizard), 2);
  EXPECT_EQ(events, (std::vector<std::string>{"level item", "OnUpdateSoldierLevel"}));

  // Replaces the whole list with a single record, kind 3 (Goblin) at level 4, so every other kind
  // now has none.
  levels->LoadDataJson(R"({"content":[{"soldierType":3,"level":4}]})");
  events.clear();
  soldiers->UpgradeSoldier(BarracksSoldier::Giant);  // no record: no level, still saved
  EXPECT_EQ(events, (std::vector<std::string>{"level item", "OnUpdateSoldierLevel"}));
  EXPECT_EQ(soldiers->GetSoldierLevel(BarracksSoldier::Goblin), 4);
  // Upgrading a kind without a record is tolerated, but asking for its level throws.
  EXPECT_THROW(soldiers->GetSoldierLevel(BarracksSoldier::Giant), engine::LookupError);
}

TEST_F(SoldierDynamicDataProviderTest, TheDeckIsOneSharedListOfKinds) {
  const auto list = deck->Soldiers();
  // Changing the list in place raises no event; it takes UpdateSoldierDeck to announce it, as the
  // exact event list below shows.
  list->push_back(BarracksSoldier::Giant);
  list->push_back(BarracksSoldier::Archer);
  soldiers->UpdateSoldierDeck();
  EXPECT_EQ(events, (std::vector<std::string>{"deck item", "OnUpdateSoldierDeck"}));
  // Kinds are stored as numbers in the order they were added: Giant is 2, Archer is 1.
  EXPECT_EQ(deck->GetDataJson(), R"({"soldiers":[2,1]})");

  const auto records = soldiers->GetDeckSoldiersLevelData();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], levels->GetSoldier(BarracksSoldier::Giant));  // the records themselves
  EXPECT_EQ(records[1], levels->GetSoldier(BarracksSoldier::Archer));
  // A change through a returned record is seen by the provider at once, because no copy is made.
  records[0]->level = 3;
  EXPECT_EQ(soldiers->GetSoldierLevel(BarracksSoldier::Giant), 3);

  deck->CreateCleanData();  // empties the same list
  EXPECT_TRUE(list->empty());
  EXPECT_EQ(deck->Soldiers(), list);
  deck->LoadDataJson(R"({"soldiers":[16]})");  // a load brings a new one
  EXPECT_NE(deck->Soldiers(), list);
  EXPECT_EQ(*deck->Soldiers(), std::vector<BarracksSoldier>{BarracksSoldier::BarbarianKing});
  // A missing field gives an empty deck, not an error.
  deck->LoadDataJson("{}");
  EXPECT_TRUE(deck->Soldiers()->empty());
  // Kind names are refused, and so is a number written as a string; neither is converted.
  EXPECT_THROW(deck->LoadDataJson(R"({"soldiers":["Giant"]})"), engine::ParseError);
  EXPECT_THROW(levels->LoadDataJson(R"({"content":[{"level":"2"}]})"), engine::ParseError);
}
