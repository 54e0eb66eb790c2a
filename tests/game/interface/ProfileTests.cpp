// The player profile and the combat power: the soldier kinds the barracks
// unlocks, the name from the login, and the "CP n" figure that follows the
// map, the soldier levels and the deck. The panel is the village scene's,
// injected through the container over the deck fixture's soldiers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/opponent/RankStaticData.h"
#include "game/data/dynamic/SoldierLevelDynamicData.h"
#include "game/interface/InVillageUserRankWriter.h"
#include "game/interface/PlayerProfileManager.h"
#include "game/interface/SoldierProfileItemController.h"
#include "game/online/login/PlayFabLoginManager.h"
#include "game/scenes/village/VillageProfilePanel.h"
#include "tests/game/interface/SoldierDeckFixture.h"

namespace {

using Kind = Global::Data::BarracksSoldier;

class ProfileTest : public SoldierDeckFixture {
 protected:
  void SetUp() override {
    SoldierDeckFixture::SetUp();
    // Kept inactive: it would listen to the application's backend client.
    engine::GameObject* holder = engine::GameObject::Create("login");
    holder->SetActive(false);
    login = holder->AddComponent<PlayFabSystems::Login::PlayFabLoginManager>();
    // The login has to be bound before the panel is instantiated below, since the panel is
    // injected from this same container.
    container->Bind<PlayFabSystems::Login::PlayFabLoginManager>().FromInstance(login).AsSingle();

    // Each source of power gets its own decimal place, so a figure can be read back: 1000 per hall
    // level, 100 per barracks level, 10 per academy level. A Giant adds 5 at level 1 and 50 at
    // level 2.
    ranks = engine::AssetDatabase::Current().Create<WarZone::RankStaticData>("ranks");
    for (int level = 0; level <= 10; ++level) {
      ranks->townHallData.push_back({level, 1000 * level});
      ranks->barracksData.push_back({level, 100 * level});
      ranks->academyData.push_back({level, 10 * level});
    }
    ranks->soldiers.push_back({Kind::Giant, {{1, 5}, {2, 50}}});
    // Every test starts from this level-2 hall, which puts 2000 under each expected figure.
    map->BuildingMapData().content->push_back(Record(kTownHall, 2));

    container->InstantiatePrefab(
        [this](engine::Transform* parent) {
          engine::GameObject* canvas = engine::ui::CreateUIObject("profileCanvas", parent);
          canvas->AddComponent<engine::ui::Canvas>();
          profile = Scenes::VillageProfilePanel::CreateOn(canvas);
          // Set inside the callback, so the rank table is in place before InstantiatePrefab gets
          // the canvas back.
          profile.rankWriter->rankStaticData = ranks;
          return canvas;
        },
        nullptr);
  }

  void OpenProfile() { panelHub->OnPanelOpenButtonClick.Invoke(InVillage::UIPanelEnum::Profile); }

  // Per kind shown: its level text, or "Locked".
  std::vector<std::string> Shown() const {
    // Reads the items in child order, which is the order of the kinds. The checks inside the loop
    // also require that exactly one of the two soldier images shows per item; a mismatch fails the
    // test but the list is still returned.
    std::vector<std::string> out;
    engine::Transform* items = profile.manager->townHallAndUnitArea.soldierContainer;
    for (size_t i = 0; i < items->childCount(); ++i) {
      auto* item = items->GetChild(i)->gameObject()->GetComponent<InGameUI::SoldierProfileItemController>();
      const bool locked = item->lockedImage->activeSelf();
      EXPECT_EQ(item->soldierImage->gameObject()->activeSelf(), !locked);
      EXPECT_EQ(item->soldierLockedImage->gameObject()->activeSelf(), locked);
      out.push_back(locked ? "Locked" : item->soldierLevelText->text);
    }
    return out;
  }
  std::string Power() const { return profile.rankText->text; }

  PlayFabSystems::Login::PlayFabLoginManager* login = nullptr;
  WarZone::RankStaticData* ranks = nullptr;
  Scenes::VillageProfilePanel profile;
};

// The items run Barbarian, Archer, Giant and a fourth kind. The first is open even without
// barracks, and barracks 2, 3 and 5 open the others in turn. A locked kind hides its level, so the
// Giant's 4 appears only from barracks 3 on.
TEST_F(ProfileTest, TheBarracksLevelUnlocksTheFirstKindsWithTheirLevels) {
  levels->GetSoldier(Kind::Barbarian)->level = 3;
  levels->GetSoldier(Kind::Giant)->level = 4;
  // Archer has no level record: it shows level 1.
  auto& content = levels->Data().content;
  content.erase(std::remove_if(content.begin(), content.end(),
                               [](const Global::Data::SoldierPtr& s) { return s->soldierType == Kind::Archer; }),
                content.end());
  struct Case {
    const char* name;
    int barracks;  // 0: none
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {"no barracks", 0, {"3", "Locked", "Locked", "Locked"}},
      {"barracks 1", 1, {"3", "Locked", "Locked", "Locked"}},
      {"barracks 3", 3, {"3", "1", "4", "Locked"}},
      {"barracks 5", 5, {"3", "1", "4", "1"}},
      {"back to 2", 2, {"3", "1", "Locked", "Locked"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& records = *map->BuildingMapData().content;
    // The old barracks record is removed before the new one is added, so there is at most one, and
    // the last case can go down from 5 to 2 and lock kinds again.
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [](const auto& r) { return r->commonContent.buildingId == kBarracks; }),
                  records.end());
    if (c.barracks > 0) Barracks(c.barracks);
    OpenProfile();
    EXPECT_TRUE(profile.manager->IsShown());
    // The same four items each time, refreshed.
    EXPECT_EQ(Shown(), c.shown);
    profile.closeButton->onClick.Invoke();
    EXPECT_FALSE(profile.manager->IsShown());
  }
}

TEST_F(ProfileTest, TheNameComesFromTheLoginWhenThePanelOpens) {
  OpenProfile();
  // No login yet: the panel keeps what it shows.
  EXPECT_EQ(profile.manager->nameAndClanArea.nameText->text, "Player");
  profile.manager->ClosePanel();

  // Both nested parts of the result start out empty and must be emplaced before the display name
  // inside them can be set.
  engine::backend::LoginResult result;
  result.PlayFabId = "00000000000000aa";
  result.InfoResultPayload.emplace();
  result.InfoResultPayload->PlayerProfile.emplace();
  result.InfoResultPayload->PlayerProfile->DisplayName = "Rowan";
  // The result is assigned without any login event, so the name can only reach the panel through
  // the next open.
  login->result = result;
  OpenProfile();
  EXPECT_EQ(profile.manager->nameAndClanArea.nameText->text, "Rowan");
  EXPECT_EQ(profile.manager->nameAndClanArea.mainNameText->text, "Rowan");
}

TEST_F(ProfileTest, ThePowerShowsAtOnceThenCountsToEachNewFigure) {
  Barracks(3);
  app.Step();
  // Hall 2, barracks 3, no laboratory, an empty deck.
  EXPECT_EQ(Power(), "CP 2300");
  EXPECT_EQ(profile.rankWriter->Rank(), 2300);
  engine::Transform* text = profile.rankText->transform();

  // A barracks upgrade: the count runs over a second with a pulse of the text.
  for (auto& record : *map->BuildingMapData().content)
    if (record->commonContent.buildingId == kBarracks) record->commonContent.level = 8;
  // The level was changed directly in the record, so this call is what announces it. Rank() moves
  // to 2000 + 800 at once, while the text lags behind and counts up.
  map->OnBuildingUpgrade();
  EXPECT_EQ(profile.rankWriter->Rank(), 2800);
  // 0.4 s falls inside the one-second count, so the text is between the two figures and enlarged.
  // The further 0.7 s brings it to 1.1 s, past the end, where the exact figure and the normal
  // scale must be back.
  app.StepFor(0.4);
  const std::string midway = Power();
  EXPECT_NE(midway, "CP 2300");
  EXPECT_NE(midway, "CP 2800");
  EXPECT_GT(text->localScale().x, 1.05f);
  app.StepFor(0.7);
  EXPECT_EQ(Power(), "CP 2800");
  EXPECT_FLOAT_EQ(text->localScale().x, 1.0f);

  // The deck and the soldier levels count too.
  deck->Soldiers()->push_back(Kind::Giant);
  soldiers->UpdateSoldierDeck();
  app.StepFor(1.1);
  EXPECT_EQ(Power(), "CP 2805");
  // The level-2 value replaces the level-1 value and is not added to it: 2800 + 50 gives 2850, not
  // 2855.
  soldiers->UpgradeSoldier(Kind::Giant);
  app.StepFor(1.1);
  EXPECT_EQ(Power(), "CP 2850");
}

TEST_F(ProfileTest, ANewChangeMidCountStartsFromTheFigureAlreadyReached) {
  app.Step();
  EXPECT_EQ(Power(), "CP 2000");
  Barracks(5);
  map->OnBuildingUpgrade();
  app.StepFor(0.5);
  // Halfway through the count to 2500 the barracks drops to level 2, which makes the new goal
  // 2200. After 1.2 s, longer than a whole count, the text must rest there and not on 2500, and
  // the interrupted pulse must leave no enlarged scale behind.
  for (auto& record : *map->BuildingMapData().content)
    if (record->commonContent.buildingId == kBarracks) record->commonContent.level = 2;
  map->OnBuildingUpgrade();
  EXPECT_EQ(profile.rankWriter->Rank(), 2200);
  app.StepFor(1.2);
  EXPECT_EQ(Power(), "CP 2200");
  EXPECT_FLOAT_EQ(profile.rankText->transform()->localScale().x, 1.0f);
}

}  // namespace
