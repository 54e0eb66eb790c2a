// The building panel's values over the authored balance tables: the common
// texts and each category's part in the three forms (the process form shows
// the information values), the last level with no next-level price, time or
// gain and an upgrade that refuses, the town hall's requirement list with
// its box, and the picture of the building's footprint.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/core/conditions/ConditionGroup.h"
#include "game/core/conditions/VillageUpgradeConditionStrategy.h"
#include "game/core/notifications/ConstNotificationMessages.h"
#include "game/core/timers/DurationText.h"
#include "game/data/static/BuildingStaticDataWriter.h"
#include "game/data/types/BuildingTypeDataProvider.h"
#include "game/interface/UIBuildingInfoRenderImageController.h"
#include "game/interface/UIBuildingPanelSetters.h"
#include "game/interface/UIBuildingTownHallUpgradeConditions.h"
#include "game/village/conditions/VillageBuildingRequirementCondition.h"
#include "tests/game/interface/BuildingActionFixture.h"

namespace {

using Messages = Notification::ConstNotificationMessages;

// A kind packs two numbers: the tens digit is the building category and the units digit the type
// within it. So 10 is category 1, type 0, which the town hall test looks up as GetTypeData(1, 0),
// and the trap test gets a trap's type back with kind % 10.
constexpr int kCannon = 10;
constexpr int kArcherTower = 11;

// Runs the real panel on buildings loaded at a chosen level. Expected values are read from the
// same tables the panel uses, so most checks survive a change of balance; the few literal ones are
// pinned by assertions on the table first.
class BuildingInfoPanelTest : public BuildingActionFixture {
 protected:
  void SetUp() override {
    BuildingActionFixture::SetUp();
    data->buildingTypeDataProvider = &Types();
  }
  // Loads the building with a StubUpgrade, whose `starts` count tells the tests whether an upgrade
  // was begun, then gives the grid the same cell, so the record and the grid agree. A test that
  // places several buildings passes different cells to keep them apart.
  VillageBuilding* Building(int kind, int level, Cell cell = {20, 20}) {
    VillageBuilding* b =
        Load(Record(kind, level, cell.x, cell.y), [](engine::GameObject* g) { g->AddComponent<StubUpgrade>(); });
    grid->BuildProcess(cell, *b->buildingTypeData);
    return b;
  }
  // Opens through the hub's event instead of calling the panel, so the panel's own subscription is
  // exercised too. Opening again without closing first is allowed, and several tests rely on it to
  // look for values left over from the previous form or building.
  void Open(VillageBuilding* b, PanelType type) { buttonHub->OnOpenBuildingPanel.Invoke(b->SharedData(), type); }
  // Row i holds level i + 1, so the row of the next level is at index `level`. The cannon is type
  // 0, hence the first entry of the defence table; at() throws if that table is empty.
  const std::vector<Global::Data::DefenceBuildingLevelData>& CannonRows() const {
    return tables.defenceBuildingStaticData.defenceBuildingData.at(0).defenceBuildingLevelData;
  }
  // Returns a reference into the shared balance table, for level 1 only. The type comes from the
  // building's own type data, so the helper needs no index of its own.
  static const Global::Data::StandardDefenceBuildingSpecificContentStaticData& InfernoRow(VillageBuilding* b) {
    return b->SharedData()->GetDefenceBuildingData(b->buildingTypeData->Type())->defenceBuildingLevelData.at(0).warData;
  }
  InGameUI::UIBuildingDefenceStandardDataSetter& Defence() {
    return *panel->defence->standardDefenceBuildingDataSetter;
  }
  // A null object counts as not shown. Declaring this overload hides the ones inherited under the
  // same name, which is why the using line after it has to stay.
  static bool Shows(engine::GameObject* go) { return go && go->activeSelf(); }
  using BuildingActionFixture::Shows;
};

// Walks one cannon through information, upgrade and process forms on the same panel without
// closing it between them, so each form must overwrite what the one before it wrote.
TEST_F(BuildingInfoPanelTest, ALevelOneCannonInEachForm) {
  ASSERT_GE(CannonRows().size(), 2u);
  // These two healths pin the literals used below: 480 - 420 gives the +60 of the upgrade form. If
  // the balance changes, the test fails here and not at a text comparison further down.
  ASSERT_EQ(CannonRows()[0].buildingData.health, 420);
  ASSERT_EQ(CannonRows()[1].buildingData.health, 480);
  const int dps = CannonRows()[0].warData.damagePerSecond;
  const int dpsGain = CannonRows()[1].warData.damagePerSecond - dps;
  VillageBuilding* cannon = Building(kCannon, 1);

  Open(cannon, PanelType::Info);
  EXPECT_EQ(panel->nameText->text, "Cannon (Level 1)");
  EXPECT_EQ(panel->healthText->text, "420");
  // Price and build time belong to the level being bought, so a level 1 cannon reads them from row
  // 1, while its health and damage come from row 0.
  EXPECT_EQ(panel->upgradeAmount->text, std::to_string(CannonRows()[1].buildingData.costStaticData[0].cost));
  EXPECT_EQ(panel->upgradeCurrencyText->text, "Gold");
  EXPECT_EQ(panel->buildTime->text,
            Core::IntExtensions::ConvertToStaticBuildingDate(CannonRows()[1].buildingData.buildTime.TotalSeconds()));
  EXPECT_EQ(Defence().attackDamageText->text, std::to_string(dps));
  EXPECT_EQ(Defence().rangeText->text, "9.0");
  EXPECT_EQ(Defence().damageTypeText->text, "SingleTarget");
  EXPECT_EQ(Defence().unitDamageTypeText->text, "Ground");
  // Only the defence part shows.
  EXPECT_EQ(std::count_if(panel->panelParentObjects.begin(), panel->panelParentObjects.end(),
                          [](engine::GameObject* go) { return go->activeSelf(); }),
            1);

  // The information form's upgrade button re-opens the panel in the upgrade form.
  panel->buttonManager->OnUpgradeButtonClick();
  // In the upgrade form a value is followed by its gain in green, the next row less the present
  // one. The range has no such part and stays a plain "9.0".
  EXPECT_EQ(panel->healthText->text, "420 <color=#00FF00>+60</color>");
  EXPECT_EQ(panel->nameText->text, "Cannon <color=#00FF00>UPGRADE TO LEVEL 2?</color>");
  EXPECT_EQ(Defence().attackDamageText->text,
            std::to_string(dps) + " <color=#00FF00>+" + std::to_string(dpsGain) + "</color>");
  EXPECT_EQ(Defence().rangeText->text, "9.0");

  // No builder: the message, and the panel stays with the upgrade not started.
  panel->buttonManager->OnUpgradeButtonClick();
  // No hut has been placed, so there is no builder at all. This second click is the first real
  // attempt to start: the click before it, made in the information form, only changed the form.
  EXPECT_EQ(notice->text, Messages::YOU_HAVE_NOT_ENOUGH_BUILDER);
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_EQ(Upgrade(cannon)->starts, 0);

  // The process form writes the present values, not the upgrade form's left in the texts.
  Open(cannon, PanelType::Process);
  EXPECT_EQ(panel->nameText->text, "Cannon <color=#00FF00>UPGRADING TO LEVEL 2.</color>");
  EXPECT_EQ(Defence().attackDamageText->text, std::to_string(dps));
  EXPECT_EQ(Defence().rangeText->text, "9.0");
}

// With as many rows as levels, the last level's own row is at index last - 1 and there is none at
// index last. The panel must notice this before it reads a next row, in all three forms.
TEST_F(BuildingInfoPanelTest, TheLastLevelShowsThePresentValuesAndRefusesTheUpgrade) {
  const int last = static_cast<int>(CannonRows().size());
  const auto& row = CannonRows().back();
  VillageBuilding* cannon = Building(kCannon, last);
  // A free builder is provided so that the refusal below can only come from the level, not from
  // the lack of a builder.
  BuilderHut({10, 10});
  for (PanelType type : {PanelType::Info, PanelType::Upgrade, PanelType::Process}) {
    Open(cannon, type);
    SCOPED_TRACE(static_cast<int>(type));
    EXPECT_EQ(panel->nameText->text, "Cannon (Level " + std::to_string(last) + ")");
    EXPECT_EQ(panel->healthText->text, std::to_string(row.buildingData.health));
    EXPECT_EQ(Defence().attackDamageText->text, std::to_string(row.warData.damagePerSecond));
    EXPECT_EQ(panel->upgradeAmount->text, "");
    EXPECT_EQ(panel->buildTime->text, "");
    for (engine::GameObject* go : panel->nextLevelObjects) EXPECT_FALSE(go->activeSelf());
  }
  // The loop ended in the process form, so the upgrade form is opened once more; the click has to
  // be made there to count as an attempt to start the upgrade.
  Open(cannon, PanelType::Upgrade);
  panel->buttonManager->OnUpgradeButtonClick();
  EXPECT_EQ(notice->text, Messages::THIS_BUILDING_IS_MAX_LEVEL);
  EXPECT_EQ(Upgrade(cannon)->starts, 0);
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_EQ(cannon->SharedData()->DynamicData->commonContent.level, last);
}

TEST_F(BuildingInfoPanelTest, CollectorsAndStoragesShowTheirOwnRows) {
  // The arguments are kind, level, capacity and production rate. From level 1 to 2 the capacity
  // gains 2000 - 1000 = 1000 and the rate 400 - 200 = 200, the two green parts expected below.
  SetCollectorRow(kGoldCollector, 1, 1000, 200);
  SetCollectorRow(kGoldCollector, 2, 2000, 400);
  VillageBuilding* collector = Building(kGoldCollector, 1);
  auto& resources = *panel->resources;
  Open(collector, PanelType::Upgrade);
  EXPECT_EQ(resources.productionRateText->text, "200 <color=#00FF00>+200</color>");
  EXPECT_EQ(resources.storageGoldAmountText->text, "1000 <color=#00FF00>+1000</color>");
  EXPECT_TRUE(Shows(resources.productionRateObject));
  EXPECT_TRUE(Shows(resources.storedAmountGoldParentObjects[0]));
  EXPECT_FALSE(Shows(resources.storedAmountElixirParentObjects[0]));

  // The storage is opened on the panel that has just shown a gold collector, so the production row
  // and the gold amount must be switched off again, not merely left unset.
  VillageBuilding* storage = Building(kElixirStorage, 1, {30, 30});
  Open(storage, PanelType::Info);
  EXPECT_FALSE(Shows(resources.productionRateObject));
  EXPECT_FALSE(Shows(resources.storedAmountGoldParentObjects[0]));
  EXPECT_TRUE(Shows(resources.storedAmountElixirParentObjects[0]));
  const auto& rows = tables.resourcesBuildingStaticData.resourcesData.at(kElixirStorage).resourcesLevelData;
  EXPECT_EQ(resources.storageElixirAmountText->text, std::to_string(rows[0].resourcesSpecificData.capacity));
}

// A requirement condition over the fixture's map and tables whose creation
// rows allow a town hall of level 1 two cannons and nothing else.
class TownHallListTest : public BuildingInfoPanelTest {
 protected:
  // The condition, the group and its strategy are assets wired by hand. The base SetUp must come
  // first, since the tables, the map and the panel used here are taken from the fixture.
  void SetUp() override {
    BuildingInfoPanelTest::SetUp();
    auto& db = engine::AssetDatabase::Current();
    writer = db.Create<Global::Data::BuildingStaticDataWriter>("requirement tables");
    // The tables are copied into the writer before the creation rows are replaced, so the edit
    // stays out of the fixture's own tables, which the panel's other values still come from.
    writer->staticData = tables;
    auto& creation = writer->staticData.buildingCreationConditions;
    creation = {};
    Global::Data::DefenceBuildingConditions cannons;
    cannons.buildingsDefenceType = Global::Data::BuildingDefence::Cannon;
    // Each pair is a town hall level and the number of cannons it allows: two at level 1 and three
    // at level 2.
    cannons.conditions = {{1, 2}, {2, 3}};
    creation.defenceBuildingConditions.push_back(cannons);
    auto* condition = db.Create<InVillage::Buildings::VillageBuildingRequirementCondition>("requirement");
    condition->buildingDynamicDataProvider = map;
    condition->buildingStaticDataWriter = writer;
    group = db.Create<Core::ConditionGroup>("requirements");
    group->conditions = {condition};
    group->conditionStrategy = db.Create<Core::VillageUpgradeConditionStrategy>("strategy");
    // Called by hand once the conditions and the strategy are in place, and before the panel's
    // list is given the group.
    group->OnEnable();
    list = panel->townHall->conditions;
    list->conditionGroup = group;
  }
  // Reduces the items to pairs of name and missing count, in list order, so a whole list can be
  // compared in one expectation.
  std::vector<std::pair<std::string, std::string>> Items() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto* item : list->Items()) out.push_back({item->nameText->text, item->countText->text});
    return out;
  }
  using Items_t = std::vector<std::pair<std::string, std::string>>;

  Global::Data::BuildingStaticDataWriter* writer = nullptr;
  Core::ConditionGroup* group = nullptr;
  InGameUI::UIBuildingTownHallUpgradeConditions* list = nullptr;
};

// The count on an item is what the hall's level allows less what stands on the map. At level 1
// with one cannon that is 2 - 1 = 1; with the second it is 0, and the item disappears.
TEST_F(TownHallListTest, OneMissingCannonIsOneItemUntilItIsBuilt) {
  VillageBuilding* hall = Building(kTownHall, 1, {30, 30});
  Building(kCannon, 1);
  // Loading a building announces nothing by itself, so the list is asked to count again; later in
  // the test the hub's events do this.
  list->Refresh();
  EXPECT_EQ(Items(), (Items_t{{"Cannon", "1"}}));
  EXPECT_EQ(list->Items().front()->spriteName, Types().GetTypeData(1, 0).GetBuildingSpriteByLevel(1).buildingSprite);

  // The box shows in the upgrade form only, while it holds items.
  Open(hall, PanelType::Info);
  EXPECT_FALSE(Shows(panel->townHall->conditionPanel));
  Open(hall, PanelType::Upgrade);
  EXPECT_TRUE(Shows(panel->townHall->conditionPanel));

  // The second cannon finished with gems: the list empties at once (the
  // destroyed items are still children until the frame ends) and the box hides.
  Building(kCannon, 1, {24, 24});
  // The finish is announced by hand because the cannon was loaded complete. The list must recount
  // from the map, and the open panel must hide the box without being opened again.
  upgradeHub->OnBuildingGemEndAction.Invoke(0);
  EXPECT_TRUE(Items().empty());
  EXPECT_FALSE(Shows(panel->townHall->conditionPanel));
  Frame();
  EXPECT_EQ(list->parentObject->childCount(), 0u);

  // The hall's next level allows a third.
  hall->SharedData()->DynamicData->commonContent.level = 2;
  // The level was written straight into the data, so this event is what triggers the recount: 3
  // allowed less 2 standing gives one cannon again.
  upgradeHub->OnTownHallUpgradeEnd.Invoke();
  EXPECT_EQ(Items(), (Items_t{{"Cannon", "1"}}));
}

// Opens the panel for two kinds in turn, so the second pass also checks that the first one's
// render object and turret were put away.
TEST_F(BuildingInfoPanelTest, ThePictureShowsTheKindsFootprintAndTurret) {
  InGameUI::UIBuildingInfoRenderImageController& picture = *panel->renderImage;
  ASSERT_FALSE(picture.renderObjects.empty());
  for (int kind : {kCannon, kArcherTower}) {
    // The second building stands five cells along: the cannon at x = 20 and the archer tower at x
    // = 25.
    VillageBuilding* b = Building(kind, 1, {20 + (kind - kCannon) * 5, 20});
    Open(b, PanelType::Info);
    const InGameUI::BuildingInfoRenderObject* shown = picture.Shown();
    ASSERT_NE(shown, nullptr) << kind;
    EXPECT_EQ(shown->scale, b->buildingTypeData->Scale());
    EXPECT_FLOAT_EQ(picture.renderCamera->orthographicSize, static_cast<float>(shown->orthographicSize));
    // Counting the active objects shows that exactly one footprint is drawn, which checking only
    // the object returned by Shown() would not prove.
    int active = 0;
    for (const auto& object : picture.renderObjects) active += object.object->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 1);
    EXPECT_NE(shown->spriteRenderer->sprite, nullptr);
    EXPECT_EQ(picture.cannonTurret->activeSelf(), kind == kCannon);
    EXPECT_EQ(picture.archerTowerTurret->activeSelf(), kind == kArcherTower);
    // The picture camera sees its own objects and none of the village's.
    for (const auto& item : engine::render::CollectSprites(*picture.renderCamera))
      EXPECT_EQ(item.renderer->gameObject()->layer, InGameUI::UIBuildingInfoRenderImageController::kPictureLayer);
  }
}

}  // namespace

namespace {

// Traps hide the health row; the damage radius shows for bombs only, and the
// tornado shows its hole capacity, all of the present level.
TEST_F(BuildingInfoPanelTest, TrapsShowTheirRowsOfThePresentLevel) {
  // What a kind is expected to show: the damage radius row, or the hole rows in place of the
  // standard ones. `hole` also selects which set of texts is compared.
  struct Case {
    int kind;
    bool radius;
    bool hole;
  };
  InGameUI::UIBuildingTrapPanel& traps = *panel->trap;
  int x = 10;
  for (const Case c : {Case{20, true, false}, Case{22, false, false}, Case{23, true, false}, Case{26, false, true}}) {
    SCOPED_TRACE(c.kind);
    VillageBuilding* b = Building(c.kind, 1, {x, 40});
    x += 3;
    Open(b, PanelType::Info);
    // The trap table is addressed by the units digit alone: kind 26 asks for trap type 6.
    const auto* rows = b->SharedData()->GetTrapData(c.kind % 10);
    ASSERT_NE(rows, nullptr);
    ASSERT_GE(rows->trapLevelData.size(), 2u);
    // A second row is required above so that a next level exists; the information form must still
    // show row 0, the level the trap has.
    const auto& now = rows->trapLevelData[0].warData;
    EXPECT_FALSE(traps.healthObject->activeSelf());
    EXPECT_EQ(traps.standardTrap->damageRadiusObject->activeSelf(), c.radius);
    EXPECT_EQ(traps.holeTrap->holeTrapObjects[0]->activeSelf(), c.hole);
    // The standard rows and the hole rows exclude each other, so they are checked as opposites.
    EXPECT_EQ(traps.standardTrap->standardTrapObjects[0]->activeSelf(), !c.hole);
    if (c.hole) {
      EXPECT_EQ(traps.holeTrap->holeCapacityText->text, std::to_string(now.holeCapacity));
      EXPECT_EQ(traps.holeTrap->triggerRadiusText->text, InGameUI::OneDecimal(now.triggerRadius));
    } else {
      EXPECT_EQ(traps.standardTrap->damageText->text, std::to_string(now.damage));
      EXPECT_EQ(traps.standardTrap->triggerRadiusText->text, InGameUI::OneDecimal(now.triggerRadius));
    }
  }
  // Any other kind shows the health row again.
  Open(Building(kCannon, 1, {40, 10}), PanelType::Info);
  EXPECT_TRUE(traps.healthObject->activeSelf());
}

// The button flips a mode kept in the setter. Single target shows a damage range from the first to
// the later value; multi target shows the initial damage alone, with the number of targets beside
// it.
TEST_F(BuildingInfoPanelTest, TheInfernoTowersModeButtonSwitchesBetweenSingleAndMultiTarget) {
  VillageBuilding* inferno = Building(16, 1);
  const auto& row = InfernoRow(inferno);
  auto& setter = *panel->defence->infernoTowerDataSetter;
  Open(inferno, PanelType::Info);
  EXPECT_TRUE(Shows(panel->defence->changeInfoPanelButton));
  EXPECT_EQ(setter.attackDamageText->text,
            std::to_string(row.initialDamagePerSecond) + " - " + std::to_string(row.secondAfterTimeDamagePerSecond));
  EXPECT_FALSE(setter.MultiTarget());
  panel->defence->changeInfoPanelButton->onClick.Invoke();
  EXPECT_TRUE(setter.MultiTarget());
  EXPECT_EQ(setter.attackDamageText->text, std::to_string(row.initialDamagePerSecond));
  EXPECT_EQ(setter.targetAmountText->text, std::to_string(row.numberOfTargets));
  EXPECT_EQ(setter.damageTypeText->text, "MultiTarget");
  // The hierarchy is checked, not the text's own flag, because the rows are switched through
  // parent objects and a text can stay active under a hidden one.
  EXPECT_TRUE(setter.targetAmountText->gameObject()->activeInHierarchy());
  panel->defence->changeInfoPanelButton->onClick.Invoke();
  EXPECT_FALSE(setter.MultiTarget());
  EXPECT_FALSE(setter.targetAmountText->gameObject()->activeInHierarchy());
  // A cannon after it hides the button and the inferno rows.
  Open(Building(kCannon, 1, {30, 30}), PanelType::Info);
  EXPECT_FALSE(Shows(panel->defence->changeInfoPanelButton));
  EXPECT_FALSE(setter.singleTargetInfernoTowerObjects[0]->activeSelf());
}

// Besides the hut's closed objects, none of the category parts may show, unlike the cannon, which
// shows exactly one.
TEST_F(BuildingInfoPanelTest, ABuilderHutShowsItsNameAndDescriptionOnly) {
  VillageBuilding* hut = BuilderHut({10, 10});
  Open(hut, PanelType::Info);
  EXPECT_EQ(panel->nameText->text, hut->buildingTypeData->Name());
  EXPECT_EQ(panel->infoText->text, hut->buildingTypeData->BuildingInfo());
  for (engine::GameObject* go : panel->hutPanel->closedObjects) EXPECT_FALSE(go->activeSelf());
  for (engine::GameObject* go : panel->panelParentObjects) EXPECT_FALSE(go->activeSelf());
}

}  // namespace
