// Collectors: what they made while the game was closed and while it runs, the
// collect request that empties every collector of one currency as far as the
// storage room allows, and their life with the building.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "game/core/logging/LogSystem.h"
#include "game/core/notifications/ConstNotificationMessages.h"
#include "game/core/particles/ParticleTypes.h"
#include "game/interface/UIBuildingCollectManager.h"
#include "game/village/economy/VillageElixirCollector.h"
#include "game/village/economy/VillageGoldCollector.h"
#include "tests/game/village/EconomyFixture.h"

using Global::Data::BuildingResources;
using Global::Data::CurrencyType;
using InVillage::Buildings::VillageCollectorBase;
using InVillage::Buildings::VillageElixirCollector;
using InVillage::Buildings::VillageGoldCollector;

namespace {

// The enum values double as indexes into the table of resource buildings.
constexpr int kGoldRow = static_cast<int>(BuildingResources::GoldCollector);
constexpr int kElixirRow = static_cast<int>(BuildingResources::ElixirCollector);

// Collectors loaded from dated records, each with its collect button. The fixture counts the
// changes to the manager's list and notes each currency update as old->new, so that tests can
// compare both the number and the values.
class CollectorTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    listeners.push_back(manager->OnUpdateCollectors.Add([this] { ++collectorNews; }));
    // The event passes the new balance first; the text puts the old one in front.
    listeners.push_back(manager->OnUpdateCurrency.Add([this](int now, int old, CurrencyType) {
      currencyCalls.push_back(std::to_string(old) + "->" + std::to_string(now));
    }));
  }
  // Gives the callback that equips a loaded building with a collector of type C and the interface
  // that shows its button. The collector gets its interface here, while the object is being put
  // together.
  template <class C>
  static Parts CollectorParts() {
    return [](engine::GameObject* go) {
      auto* collector = go->AddComponent<C>();
      collector->uiCollectorManager = InGameUI::UIBuildingCollectManager::CreateOn(go);
    };
  }
  // A gold collector (elixir with `elixir`) last collected `minutesAgo` minutes ago.
  VillageCollectorBase* Collector(double minutesAgo, bool elixir = false, int x = 10) {
    auto record = Record(elixir ? kElixirCollector : kGoldCollector, 1, x, 10);
    // DateFromNow counts in seconds and forward, hence the minus and the 60. A negative minutesAgo
    // dates the last collection in the future.
    record->resourcesContent->lastCollectDate = DateFromNow(-minutesAgo * 60.0);
    VillageBuilding* b =
        Load(record, elixir ? CollectorParts<VillageElixirCollector>() : CollectorParts<VillageGoldCollector>());
    return b->gameObject()->GetComponent<VillageCollectorBase>();
  }
  // The collector's button as the interface made it.
  static InGameUI::UIBuildingCollectManager* Button(VillageCollectorBase* c) {
    // The collector knows its interface only by a base type. The cast gives null if another kind
    // was put in.
    return dynamic_cast<InGameUI::UIBuildingCollectManager*>(c->uiCollectorManager);
  }
  static const std::string& CollectDate(VillageCollectorBase* c) {
    return c->SharedData()->DynamicData->resourcesContent->lastCollectDate;
  }
  void StepSeconds(float seconds) {
    // Quarter second frames, four to the second; adding 0.5 rounds the count instead of cutting
    // it. StepSeconds(20) runs 80 frames.
    for (int i = 0; i < static_cast<int>(seconds * 4 + 0.5f); ++i) app.Step(0.25f);
  }

  int collectorNews = 0;
  std::vector<std::string> currencyCalls;
};

TEST_F(CollectorTest, LoadsWithWhatItMadeSinceItsLastCollection) {
  struct Case {
    int capacity, rate;
    double minutesAgo;
    int held;
  };
  // 100 an hour for 90 minutes makes 150, which a capacity of 100 cuts to 100. Thirty hours would
  // make 3000 and stop at 1000. A last collection one hour ahead gives 0, not a negative amount.
  const Case cases[] = {
      {1000, 100, 90, 150},       {100, 100, 90, 100},  // capacity
      {1000, 100, 30 * 60, 1000}, {1000, 0, 90, 0},     // a rate of 0 makes nothing
      {1000, 100, -60, 0},                              // the clock was set back
  };
  int x = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minutesAgo);
    // The row is set before the load, as the collector takes its capacity and rate from it. Each
    // collector gets a place of its own through x.
    SetCollectorRow(kGoldRow, 1, c.capacity, c.rate);
    VillageCollectorBase* collector = Collector(c.minutesAgo, false, x += 4);
    EXPECT_EQ(collector->CollectedAmount(), c.held);
    EXPECT_EQ(collector->IsProducing(), c.rate > 0);
  }
}

TEST_F(CollectorTest, ProductionPeriodAndCollectableShareUseSinglePrecision) {
  // 3,600,000 ms / 7 is 514285.714..., and the nearest float is 514285.71875. Computed and kept in
  // double precision, the period would not compare equal.
  EXPECT_EQ(VillageCollectorBase::ProductionPeriodMilliseconds(7), 514285.71875f);
  EXPECT_EQ(VillageCollectorBase::ProductionPeriodMilliseconds(100), 36000.0f);
  struct Case {
    int capacity, held;
    bool collectable;
  };
  // Collectable from a tenth of the capacity on: 100 of 1000 is enough and 99 is not. For a
  // capacity of 15 the limit is 1.5, so 1 is too little and 2 will do.
  const Case cases[] = {{1000, 99, false}, {1000, 100, true}, {15, 1, false}, {15, 2, true}};
  int x = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.capacity) + "/" + std::to_string(c.held));
    SetCollectorRow(kGoldRow, 1, c.capacity, 60);
    // At 60 an hour a minute makes one unit, so the amount to hold can be passed as the minutes
    // since the last collection.
    VillageCollectorBase* collector = Collector(c.held, false, x += 4);
    ASSERT_EQ(collector->CollectedAmount(), c.held);
    EXPECT_EQ(collector->SharedData()->ManufacturingData->CanCollectable(), c.collectable);
    EXPECT_EQ(Button(collector)->IsOpen(), c.collectable);
  }
}

TEST_F(CollectorTest, TheCollectButtonIsDrawnOverItsBuildingOnlyWhileThereIsEnoughToCollect) {
  auto* cameraObject = engine::GameObject::Create("camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform()->setPosition({12, 0, -10});
  cameraObject->AddComponent<engine::Camera>();
  SetCollectorRow(kGoldRow, 1, 100, 60);
  // Looks for the button's text in what the interface would draw this frame, so a button that is
  // open but not drawn does not count.
  auto drawn = [] {
    for (const auto& item : engine::ui::CollectDrawList())
      if (item.kind == engine::ui::UIDrawItem::Kind::Text && item.text == "Collect") return true;
    return false;
  };

  // 9 of 100 is just below a tenth, so this collector shows no button; the next one holds 10 and
  // does.
  VillageCollectorBase* empty = Collector(9, false, 10);
  app.Step(0.02f);
  EXPECT_FALSE(drawn());

  VillageCollectorBase* full = Collector(10, false, 14);
  app.Step(0.02f);
  EXPECT_TRUE(drawn());
  auto* button = Button(full)->CollectButton();
  // The button follows the building's place on the screen: the same x, and a y above it.
  const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(full->transform()->position());
  EXPECT_EQ(button->transform()->position().x, screen.x);
  EXPECT_GT(button->transform()->position().y, screen.y);

  SetCurrency(CurrencyType::Gold, 0, 1000);
  button->onClick.Invoke();
  app.Step(0.02f);
  // 9 + 10: the collector below the limit for a button is emptied as well.
  EXPECT_EQ(Balance(CurrencyType::Gold), 19);  // both collectors, whichever button
  EXPECT_FALSE(drawn());
  EXPECT_EQ(empty->CollectedAmount(), 0);
}

TEST_F(CollectorTest, ProducesWhileOpenStopsAtCapacityAndStartsAgainWhenCollected) {
  // The capacity message is counted below, so the log runs with Info as its only active level.
  Core::LogSystem::SetActiveLevelsForTests({Core::LogLevel::Info});
  engine::ConsoleCapture console;
  SetCurrency(CurrencyType::Gold, 0, 1000);
  SetCollectorRow(kGoldRow, 1, 20, 3600);  // one unit a second
  VillageCollectorBase* collector = Collector(0);
  EXPECT_EQ(collector->CollectedAmount(), 0);
  EXPECT_FALSE(Button(collector)->IsOpen());

  StepSeconds(1);
  EXPECT_EQ(collector->CollectedAmount(), 1);
  StepSeconds(1);
  EXPECT_EQ(collector->CollectedAmount(), 2);
  EXPECT_TRUE(Button(collector)->IsOpen());  // a tenth of 20

  // 2 + 20 would be 22, but production ends at the capacity of 20. The message is logged once, not
  // again on each frame the collector stays full.
  StepSeconds(20);
  EXPECT_EQ(collector->CollectedAmount(), 20);
  EXPECT_FALSE(collector->IsProducing());
  EXPECT_EQ(console.Count(engine::LogType::Log), 1u);
  EXPECT_TRUE(console.Contains("Production capacity reached."));

  // Emptying a full collector starts production again; nothing else would wake it.
  manager->CollectFromCollector(CurrencyType::Gold);
  EXPECT_EQ(Balance(CurrencyType::Gold), 20);
  EXPECT_EQ(collector->CollectedAmount(), 0);
  EXPECT_FALSE(Button(collector)->IsOpen());
  EXPECT_TRUE(collector->IsProducing());
  StepSeconds(3);
  EXPECT_EQ(collector->CollectedAmount(), 3);
}

// One unit on the frame each period ends, in scaled time: a long frame gives
// one unit, not the periods it spans, and the next period counts from it.
TEST_F(CollectorTest, ProductionKeepsItsPeriodInScaledTimeWithoutReplayingALongFrame) {
  // Each case loads a fresh collector and plays the listed frames at the given time scale; made is
  // what those frames alone may add. A period lasts 0.2 scaled seconds, so 0.3 at double speed
  // spans three of them and still gives one unit.
  struct Case {
    const char* name;
    float timeScale;
    std::vector<float> steps;
    int made;
  };
  // A frame's real time is capped at a third of a second: the long frames run at double speed.
  const Case cases[] = {
      {"periods of exactly four frames", 1.0f, {0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f}, 2},
      {"just short of a period", 1.0f, {0.05f, 0.05f, 0.05f, 0.04f}, 0},
      {"double speed", 2.0f, {0.05f, 0.05f, 0.05f, 0.05f}, 2},
      {"a frame of three periods", 2.0f, {0.3f}, 1},
      {"the next period counts from the long frame", 2.0f, {0.3f, 0.05f}, 1},
      {"and ends a period after it", 2.0f, {0.3f, 0.05f, 0.05f}, 2},
      {"time stopped", 0.0f, {0.3f, 0.3f}, 0},
  };
  SetCollectorRow(kGoldRow, 1, 100, 18000);  // one unit per 0.2 s
  int x = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before may have left time stopped or doubled, so the load happens at normal speed
    // and only the counted frames are scaled.
    engine::Time::setTimeScale(1.0f);
    VillageCollectorBase* collector = Collector(0, false, x += 4);
    // The saved date has whole seconds: what the last fraction gave is already held.
    const int before = collector->CollectedAmount();
    engine::Time::setTimeScale(c.timeScale);
    for (float dt : c.steps) app.Step(dt);
    EXPECT_EQ(collector->CollectedAmount() - before, c.made);
    // The observable amount has to agree with the plain one, or what listens to it would show
    // another number.
    EXPECT_EQ(collector->CurrentAmount().Value(), collector->CollectedAmount());
  }
  // The time scale is global and would carry over into the tests that follow.
  engine::Time::setTimeScale(1.0f);
}

TEST_F(CollectorTest, ACollectEmptiesEveryCollectorOfItsCurrencyUnitByUnitAsFarAsTheRoomAllows) {
  SetCollectorRow(kGoldRow, 1, 1000, 60);  // one unit a minute
  SetCollectorRow(kElixirRow, 1, 1000, 60);
  VillageCollectorBase* a = Collector(5, false, 10);
  // This one holds a single unit and runs dry in the first round, while the other two still have
  // some.
  VillageCollectorBase* b = Collector(1, false, 14);
  VillageCollectorBase* c = Collector(3, false, 18);
  VillageCollectorBase* elixir = Collector(4, true, 22);
  // Room for 4 of the 9 units held. The first round takes one from each collector, the second
  // takes the last from a: 5, 1, 3 becomes 4, 0, 2 and then 3, 0, 2.
  SetCurrency(CurrencyType::Gold, 96, 100);
  SetCurrency(CurrencyType::Elixir, 0, 100);
  ParticleLog particles;
  const int savesBefore = mapSaves;

  Button(b)->CollectButton()->onClick.Invoke();  // any collector collects them all

  EXPECT_EQ(Balance(CurrencyType::Gold), 100);
  EXPECT_EQ(a->CollectedAmount(), 3);
  EXPECT_EQ(b->CollectedAmount(), 0);
  EXPECT_EQ(c->CollectedAmount(), 2);
  EXPECT_EQ(elixir->CollectedAmount(), 4);
  EXPECT_EQ(Balance(CurrencyType::Elixir), 0);
  // What each keeps is dated back so that the next load gives it back.
  EXPECT_EQ(CollectDate(a), DateFromNow(-3 * 60));
  EXPECT_EQ(CollectDate(c), DateFromNow(-2 * 60));
  EXPECT_GT(mapSaves, savesBefore);  // written at once
  // The sound belongs to the collect as a whole: one for three collectors, and none of the other
  // currency's.
  EXPECT_EQ(OneShots(kCollectGold), 1);
  EXPECT_EQ(OneShots(kCollectFood), 0);
  ASSERT_EQ(particles.events.size(), 3u);  // every gold collector, also the emptied one
  for (const auto& e : particles.events) {
    EXPECT_EQ(e.villageType, static_cast<int>(EcsParticleSystem::VillageParticleType::GoldCollect));
    EXPECT_EQ(e.ActiveParticleType, 3);
    EXPECT_FALSE(e.isMove);
  }
  // The events come in the order in which the collectors joined the manager.
  EXPECT_EQ(particles.events[0].spawnPosition, a->transform()->position());
}

TEST_F(CollectorTest, EverythingFitsEveryCollectorIsEmptied) {
  SetCollectorRow(kElixirRow, 1, 1000, 60);
  VillageCollectorBase* a = Collector(6, true, 10);
  VillageCollectorBase* b = Collector(4, true, 14);
  // The room of 10 is exactly the 6 + 4 held, so nothing is left over and both dates become the
  // present.
  SetCurrency(CurrencyType::Elixir, 90, 100);

  // The request goes through the building's own event here, not the button, and reaches the other
  // elixir collector just the same.
  a->SharedData()->EventData.OnCollect();
  EXPECT_EQ(Balance(CurrencyType::Elixir), 100);
  EXPECT_EQ(a->CollectedAmount(), 0);
  EXPECT_EQ(b->CollectedAmount(), 0);
  EXPECT_EQ(CollectDate(a), DateFromNow(0));
  // Two updates are announced, and each gives the whole step from 90 to 100. A listener that added
  // up the differences would count 20.
  EXPECT_EQ(currencyCalls, (std::vector<std::string>{"90->100", "90->100"}));
  EXPECT_EQ(OneShots(kCollectFood), 1);
}

TEST_F(CollectorTest, AFullStorageCollectsNothingAndSaysSo) {
  SetCollectorRow(kGoldRow, 1, 1000, 60);
  VillageCollectorBase* collector = Collector(30);
  SetCurrency(CurrencyType::Gold, 100, 100);
  // A copy, since CollectDate returns a reference into the record and would show a changed date on
  // both sides of the comparison.
  const std::string date = CollectDate(collector);
  ParticleLog particles;

  manager->CollectFromCollector(CurrencyType::Gold);
  EXPECT_EQ(collector->CollectedAmount(), 30);
  // The date has to stay as well: moved to the present, it would cost the 30 units on the next
  // load.
  EXPECT_EQ(CollectDate(collector), date);
  EXPECT_EQ(OneShots(kCollectGold), 0);
  EXPECT_TRUE(particles.events.empty());
  EXPECT_EQ(notice->text, Notification::ConstNotificationMessages::CAPACITY_FULL);
}

TEST_F(CollectorTest, WhatAPartialCollectLeavesComesBackOnTheNextLoad) {
  // Three hours at 20 an hour make 60. The storage takes 20, and the 40 that stay are worth two
  // hours, the date expected below.
  SetCollectorRow(kGoldRow, 1, 1000, 20);
  auto record = Record(kGoldCollector);
  record->resourcesContent->lastCollectDate = DateFromNow(-3 * 3600);
  VillageBuilding* first = Load(record, CollectorParts<VillageGoldCollector>());
  SetCurrency(CurrencyType::Gold, 0, 20);
  manager->CollectFromCollector(CurrencyType::Gold);
  EXPECT_EQ(first->gameObject()->GetComponent<VillageCollectorBase>()->CollectedAmount(), 40);
  EXPECT_EQ(record->resourcesContent->lastCollectDate, DateFromNow(-2 * 3600));

  // The village loads again: a new building on the same record.
  engine::GameObject::Destroy(first->gameObject());
  // The old collector leaves the manager with this frame. Without it the record would have two
  // collectors when it loads again.
  Frame();
  EXPECT_TRUE(manager->Collectors().empty());
  VillageBuilding* again = Load(record, CollectorParts<VillageGoldCollector>(), false);
  // Worked out anew from the saved date alone, as the first building and its amount are gone.
  EXPECT_EQ(again->gameObject()->GetComponent<VillageCollectorBase>()->CollectedAmount(), 40);
}

TEST_F(CollectorTest, ACollectorUnderConstructionStartsWhenItsConstructionEnds) {
  SetCollectorRow(kGoldRow, 1, 1000, 3600);
  auto& row = tables.resourcesBuildingStaticData.resourcesData[kGoldRow].resourcesLevelData[0];
  // Cleared first, so that the ten minutes set next are the whole build time whatever the table
  // held.
  row.buildingCommonContentStaticData.buildTime = {};
  row.buildingCommonContentStaticData.buildTime.minutes = 10;
  auto record = Record(kGoldCollector);
  // Begun one minute ago with ten to go, the construction ends in nine. The collection date below
  // is set to that same moment.
  record->commonContent.buildDate = DateFromNow(-60);
  record->resourcesContent->lastCollectDate = DateFromNow(9 * 60);
  VillageCollectorBase* collector =
      Load(record, CollectorParts<VillageGoldCollector>())->gameObject()->GetComponent<VillageCollectorBase>();

  // While under construction it is not registered, so neither a collect nor the hourly total
  // includes it.
  EXPECT_TRUE(manager->Collectors().empty());
  EXPECT_EQ(manager->GetTotalProductPerHour(CurrencyType::Gold), 0);
  EXPECT_FALSE(collector->IsProducing());
  EXPECT_EQ(collector->SharedData()->ManufacturingData, nullptr);  // the first tap has nothing to collect

  // The construction ends nine minutes before its date. The record is dated to the present, or the
  // collector would wait for a start still in the future.
  collector->SharedData()->EventData.OnCompleteBuildProcess();
  EXPECT_EQ(manager->Collectors(), std::vector<VillageCollectorBase*>{collector});
  EXPECT_EQ(manager->GetTotalProductPerHour(CurrencyType::Gold), 3600);
  EXPECT_EQ(record->resourcesContent->lastCollectDate, DateFromNow(0));
  EXPECT_EQ(collector->CollectedAmount(), 0);
  StepSeconds(2);
  EXPECT_EQ(collector->CollectedAmount(), 2);
}

TEST_F(CollectorTest, ANewCollectorDatesItsFirstProductionAtTheEndOfItsConstruction) {
  auto& row = tables.resourcesBuildingStaticData.resourcesData[kGoldRow].resourcesLevelData[0];
  row.buildingCommonContentStaticData.buildTime = {};
  row.buildingCommonContentStaticData.buildTime.hours = 1;
  VillageBuilding* bought = Buy(kGoldCollector, {20, 20}, CollectorParts<VillageGoldCollector>());
  // One hour of construction puts the first production 3600 seconds ahead, so a load after the end
  // counts from the end and not from the purchase.
  EXPECT_EQ(bought->SharedData()->DynamicData->resourcesContent->lastCollectDate, DateFromNow(3600));
  EXPECT_TRUE(manager->Collectors().empty());
}

TEST_F(CollectorTest, AnUpgradeKeepsWhatItHoldsAndGoesOnAtTheNewRate) {
  SetCollectorRow(kGoldRow, 1, 100, 60);
  // Level 2 makes two units a second, 7200 / 3600.
  SetCollectorRow(kGoldRow, 2, 500, 7200);
  VillageCollectorBase* collector = Collector(30);
  collectorNews = 0;

  collector->SharedData()->OnUpgradeEnd();
  EXPECT_EQ(collector->Capacity(), 500);
  EXPECT_EQ(collector->ProductionRate(), 7200);
  // The 30 units stay as they are. Counting the last half hour again at the new rate would give
  // 3600, cut to 500.
  EXPECT_EQ(collector->CollectedAmount(), 30);
  EXPECT_EQ(collectorNews, 1);
  StepSeconds(1);
  EXPECT_EQ(collector->CollectedAmount(), 32);
}

// Disabled, the collector hears neither its building's collect request nor
// its upgrade end; enabled again, it hears both once more.
TEST_F(CollectorTest, ACollectorDisabledAndEnabledAgainStillCollectsAndUpgrades) {
  // Both ways of switching off must give up the subscriptions and take them back: the component
  // alone, and the whole object.
  const bool byObject[] = {false, true};
  int x = 4;
  for (bool object : byObject) {
    SCOPED_TRACE(object ? "object deactivated" : "component disabled");
    SetCollectorRow(kGoldRow, 1, 1000, 60);
    SetCollectorRow(kGoldRow, 2, 2000, 120);
    VillageCollectorBase* collector = Collector(30, false, x += 4);
    auto setOn = [&](bool on) {
      if (object)
        collector->gameObject()->SetActive(on);
      else
        collector->setEnabled(on);
    };
    SetCurrency(CurrencyType::Gold, 0, 1000);

    // The request goes to the building's event while the collector is off, so units and balance
    // stay as they were.
    setOn(false);
    collector->SharedData()->EventData.OnCollect();
    EXPECT_EQ(collector->CollectedAmount(), 30);
    EXPECT_EQ(Balance(CurrencyType::Gold), 0);

    setOn(true);
    collector->SharedData()->EventData.OnCollect();
    EXPECT_EQ(collector->CollectedAmount(), 0);
    EXPECT_EQ(Balance(CurrencyType::Gold), 30);

    // A second switch with nothing in between: the upgrade below is heard only if the subscription
    // came back this time too.
    setOn(false);
    setOn(true);
    collector->SharedData()->OnUpgradeEnd();
    EXPECT_EQ(collector->Capacity(), 2000);
    EXPECT_EQ(collector->ProductionRate(), 120);

    // Removed before the next round, so that its balance of 30 comes from its own collector alone.
    engine::GameObject::Destroy(collector->gameObject());
    Frame();
  }
}

// The manager's list through registrations, repeated ones, removals of listed
// and unlisted collectors and the compaction the holes cause: each collector
// keeps its place in order and a removal takes exactly its own collector.
TEST_F(CollectorTest, TheManagersListKeepsItsOrderThroughRemovalsAndTheCompaction) {
  SetCollectorRow(kGoldRow, 1, 1000, 60);
  std::vector<VillageCollectorBase*> c;
  // Eight collectors four cells apart. Loading registers them, so the manager's list equals this
  // one.
  for (int i = 0; i < 8; ++i) c.push_back(Collector(10, false, 4 + 4 * i));
  ASSERT_EQ(manager->Collectors(), c);
  collectorNews = 0;
  // Registering a listed collector again changes nothing, and the list's news stays silent.
  manager->AddCollector(c[3]);
  EXPECT_EQ(collectorNews, 0);

  // The fifth hole compacts the list: what stays moves to new places.
  for (int i : {0, 2, 4, 5, 6}) manager->RemoveCollector(c[i]);
  // Eight less five leaves 1, 3 and 7 in their old order, with one announcement for each removal.
  EXPECT_EQ(manager->Collectors(), (std::vector<VillageCollectorBase*>{c[1], c[3], c[7]}));
  EXPECT_EQ(collectorNews, 5);

  // This collector is no longer listed. A place remembered from before the compaction could now
  // belong to another, which must not be removed in its stead.
  manager->RemoveCollector(c[0]);
  EXPECT_EQ(collectorNews, 5);
  // Joining again puts a collector at the end and not back in its former place, hence 5 after 7
  // below.
  manager->AddCollector(c[5]);
  manager->RemoveCollector(c[3]);
  EXPECT_EQ(manager->Collectors(), (std::vector<VillageCollectorBase*>{c[1], c[7], c[5]}));
  // Three listed collectors at 60 each; the ones taken out no longer count, though their buildings
  // still stand.
  EXPECT_EQ(manager->GetTotalProductPerHour(CurrencyType::Gold), 180);

  // A destroyed collector leaves its own place only.
  engine::GameObject::Destroy(c[7]->gameObject());
  Frame();
  EXPECT_EQ(manager->Collectors(), (std::vector<VillageCollectorBase*>{c[1], c[5]}));
}

TEST_F(CollectorTest, ADestroyedCollectorLeavesTheManager) {
  SetCollectorRow(kGoldRow, 1, 1000, 60);
  VillageCollectorBase* stays = Collector(10, false, 10);
  VillageCollectorBase* goes = Collector(10, false, 14);
  EXPECT_EQ(manager->GetTotalProductPerHour(CurrencyType::Gold), 120);
  collectorNews = 0;

  engine::GameObject::Destroy(goes->gameObject());
  Frame();
  EXPECT_EQ(collectorNews, 1);
  EXPECT_EQ(manager->Collectors(), std::vector<VillageCollectorBase*>{stays});
  EXPECT_EQ(manager->GetTotalProductPerHour(CurrencyType::Gold), 60);
  // Room for far more than both held, so the 10 that arrive show that the destroyed collector adds
  // nothing.
  SetCurrency(CurrencyType::Gold, 0, 1000);
  manager->CollectFromCollector(CurrencyType::Gold);
  EXPECT_EQ(Balance(CurrencyType::Gold), 10);
}

}  // namespace
