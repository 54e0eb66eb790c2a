// The soldier information panel: the texts of both forms (a gain in green
// mark-up, a loss as "+-"), the last level, which rows each kind shows, and
// who opens and closes it: the deck's and the laboratory's "i" buttons, the
// laboratory item's upgrade request, any research start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/interface/UISoldierInfoButton.h"
#include "game/interface/UISoldierInfoDataGetter.h"
#include "tests/game/interface/LaboratoryFixture.h"

namespace {

using Kind = Global::Data::BarracksSoldier;
using InfoType = InVillage::UISoldierInfoPanelType;
using InGameUI::UISoldierInfoRow;

class SoldierInfoTest : public LaboratoryFixture {
 protected:
  // The text of the first row of that kind the shown setter fills.
  std::string RowText(Kind kind, UISoldierInfoRow row) const {
    InGameUI::UISoldierInfoSetter* setter = info->SetterFor(kind);
    const auto& rows = setter->Rows();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].row == row) return setter->texts[i]->text;
    return "<no such row>";
  }
  size_t ShownRows() const {
    size_t n = 0;
    for (engine::GameObject* go : info->soldierInfoObjects) n += go->activeSelf() ? 1 : 0;
    return n;
  }
  void Open(Kind kind, InfoType type) { armyHub->OnSoldierInfoClickAction.Invoke(kind, type); }
};

TEST_F(SoldierInfoTest, TheUpgradeFormShowsGainsWhereTheSetterHasThemAndPlainValuesElsewhere) {
  struct Case {
    Kind kind;
    InfoType type;
    const char* health;
    const char* damage;
    const char* price;
    const char* time;
  };
  const std::vector<Case> cases{
      {Kind::Barbarian, InfoType::SoldierUpgrade, "45 <color=#00FF00>+5</color>", "8", "420", "11m"},
      {Kind::Barbarian, InfoType::SoldierInfo, "45", "8", "420", "11m"},
      {Kind::Giant, InfoType::SoldierUpgrade, "300 <color=#00FF00>+40</color>", "11 <color=#00FF00>+2</color>", "1200",
       "22m"},
      {Kind::Giant, InfoType::SoldierInfo, "300", "11", "1200", "22m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.kind) + " " + engine::EnumName(c.type));
    Open(c.kind, c.type);
    ASSERT_TRUE(Shown(info->panel));
    EXPECT_EQ(info->soldierName->text, engine::EnumName(c.kind));
    EXPECT_EQ(RowText(c.kind, UISoldierInfoRow::Health), c.health);
    EXPECT_EQ(RowText(c.kind, UISoldierInfoRow::DamagePerSecond), c.damage);
    EXPECT_EQ(info->soldierLaboratoryUpgradeButtonPriceText->text, c.price);
    EXPECT_EQ(info->upgradeTime->text, c.time);
    EXPECT_EQ(Shown(info->upgradeButton->gameObject()), c.type == InfoType::SoldierUpgrade);
  }
}

TEST_F(SoldierInfoTest, ALossIsWrittenAsPlusMinusInsideTheColourTag) {
  auto row = soldierTables->GetSoldierData(Kind::Barbarian);
  row.soldierLevelData.at(1).soldierWarLevelData.health = 43;
  EXPECT_EQ(InGameUI::UISoldierInfoDataGetter::GetDifferentHealthData(row, 1), "45 <color=#00FF00>+-2</color>");
}

TEST_F(SoldierInfoTest, AtTheLastLevelTheUpgradeRequestShowsTheInformationFormWithoutPriceOrTime) {
  SetLevel(Kind::Barbarian, Rows(Kind::Barbarian));
  Open(Kind::Barbarian, InfoType::SoldierUpgrade);
  ASSERT_TRUE(Shown(info->panel));
  EXPECT_FALSE(info->ShowsUpgradeForm());
  const auto& last = soldierTables->GetSoldierData(Kind::Barbarian).soldierLevelData.back().soldierWarLevelData;
  EXPECT_EQ(RowText(Kind::Barbarian, UISoldierInfoRow::Health), std::to_string(last.health));
  EXPECT_EQ(info->soldierLaboratoryUpgradeButtonPriceText->text, "");
  EXPECT_EQ(info->upgradeTime->text, "");
  EXPECT_FALSE(Shown(info->upgradeButton->gameObject()));
}

TEST_F(SoldierInfoTest, EachOpeningShowsOnlyItsKindsRows) {
  Open(Kind::Healer, InfoType::SoldierInfo);
  EXPECT_EQ(ShownRows(), info->healerSoldierInfo->Rows().size());
  Open(Kind::Giant, InfoType::SoldierInfo);
  for (engine::GameObject* go : info->healerSoldierInfo->healerInfoObjects) EXPECT_FALSE(go->activeSelf());
  for (engine::GameObject* go : info->favoriteTargetSoldierInfo->favoriteSoldierObjects) EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(ShownRows(), info->favoriteTargetSoldierInfo->Rows().size());
  EXPECT_EQ(RowText(Kind::Giant, UISoldierInfoRow::FavoriteTarget), "Defence");

  // BarbarianKing: picture, name, price and time, no rows.
  Open(Kind::BarbarianKing, InfoType::SoldierInfo);
  EXPECT_TRUE(Shown(info->panel));
  EXPECT_EQ(ShownRows(), 0u);
  EXPECT_EQ(info->soldierName->text, "BarbarianKing");
  EXPECT_EQ(info->soldierLaboratoryUpgradeButtonPriceText->text, "22000");
}

TEST_F(SoldierInfoTest, TheInfoButtonsOpenTheInformationFormAndTheResearchButtonAsksTheLaboratory) {
  Village(3, 1, 100000);
  // A deck item's "i", even on a locked kind.
  auto* deckInfo = Item(Kind::Wizard)->gameObject()->GetComponent<InGameUI::UISoldierInfoButton>();
  ASSERT_NE(deckInfo, nullptr);
  deckInfo->button->onClick.Invoke();
  EXPECT_EQ(info->Shown(), Kind::Wizard);
  EXPECT_TRUE(Shown(info->panel));
  EXPECT_FALSE(info->ShowsUpgradeForm());
  // A laboratory item's "i".
  OpenLaboratory();
  ItemOf(Kind::Giant)->infoButton->onClick.Invoke();
  ASSERT_FALSE(infoRequests.empty());
  EXPECT_EQ(infoRequests.back(), (std::pair{Kind::Giant, InfoType::SoldierInfo}));
  EXPECT_EQ(info->Shown(), Kind::Giant);
  // The item's own button: the upgrade form, whose button starts the
  // research; the start closes the panel.
  ItemOf(Kind::Archer)->button->onClick.Invoke();
  EXPECT_TRUE(info->ShowsUpgradeForm());
  // Over the laboratory panel, which it hides while it is shown.
  EXPECT_FALSE(Shown(laboratoryPanel->panel));
  info->upgradeButton->onClick.Invoke();
  EXPECT_EQ(starts, std::vector<Kind>{Kind::Archer});
  EXPECT_FALSE(Shown(info->panel));
  EXPECT_TRUE(Shown(laboratoryPanel->panel));
  // The close button.
  Open(Kind::Barbarian, InfoType::SoldierInfo);
  info->closeButton->onClick.Invoke();
  EXPECT_FALSE(Shown(info->panel));
}

}  // namespace
