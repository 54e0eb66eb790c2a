// The deck page: what a click on an item does to the deck, how the page lays
// the items out, which kinds the barracks level unlocks, and that every
// change is saved at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/interface/SoldierDeckFixture.h"

namespace {

using Kind = Global::Data::BarracksSoldier;

// Clicks go in through the buttons' own events, and the checks then compare the deck data, the
// parents of the page's items and the count of saves, which have to agree. Locks are laid out when
// the page opens, so a barracks record must be in the map before Open().
class SoldierDeckTest : public SoldierDeckFixture {};

// Item i standing for kind i is what lets the later tests use an index as a kind, both for the
// locks and for the expected slot.
TEST_F(SoldierDeckTest, TheAuthoredPageOffersTheEightKindsABarracksUnlocks) {
  ASSERT_EQ(page->deckItems.size(), 8u);
  for (size_t i = 0; i < page->deckItems.size(); ++i) EXPECT_EQ(static_cast<size_t>(page->deckItems[i]->Soldier()), i);
  EXPECT_EQ(page->deckSlots.size(), 3u);
  EXPECT_GE(page->areaSlots.size(), page->deckItems.size());
}

TEST_F(SoldierDeckTest, AnEmptyDeckShowsThePlaceholdersAndEveryItemInTheArea) {
  Open();
  ASSERT_TRUE(page->IsShown());
  EXPECT_EQ(Counter(), "0/3");
  EXPECT_EQ(Placeholders(), (std::vector<bool>{true, true, true}));
  EXPECT_TRUE(InDeckSlots().empty());
  for (size_t i = 0; i < page->deckItems.size(); ++i)
    EXPECT_EQ(page->deckItems[i]->transform()->parent(), page->areaSlots[i]) << i;
  // No barracks: every item locked, and a click on one changes nothing.
  for (InGameUI::UISoldierDeckItem* item : page->deckItems) EXPECT_TRUE(item->IsLocked());
  // Click() fires the event itself, so the refusal must come from the click's handling and not
  // from a disabled button.
  Click(Kind::Barbarian);
  EXPECT_TRUE(Deck().empty());
  EXPECT_EQ(deckSaves, 0);
}

TEST_F(SoldierDeckTest, TheBarracksLevelUnlocksThatManyKindsInOrder) {
  struct Case {
    int barracks;
    size_t unlocked;
  };
  for (const Case& c : {Case{1, 1}, Case{3, 3}, Case{8, 8}}) {
    // Barracks() appends a record, so without the clear the barracks of the previous case would
    // still stand in the map.
    map->BuildingMapData().content->clear();
    Barracks(c.barracks);
    Open();
    for (size_t i = 0; i < page->deckItems.size(); ++i) {
      InGameUI::UISoldierDeckItem* item = page->deckItems[i];
      EXPECT_EQ(item->IsLocked(), i >= c.unlocked) << "barracks " << c.barracks << ", kind " << i;
      EXPECT_EQ(item->button->interactable, i < c.unlocked) << "barracks " << c.barracks << ", kind " << i;
      EXPECT_EQ(item->soldierImage->gameObject()->activeSelf(), i < c.unlocked);
      EXPECT_EQ(item->soldierLockedImage->gameObject()->activeSelf(), i >= c.unlocked);
    }
  }
}

TEST_F(SoldierDeckTest, AFullDeckRefusesAFourthKindAndARemovalFreesASlot) {
  // Level 5 unlocks kinds 0 to 4, Giant among them, so its refusal below can only come from the
  // full deck.
  Barracks(5);
  Open();
  Click(Kind::Goblin);
  Click(Kind::Barbarian);
  Click(Kind::Archer);
  EXPECT_EQ(Deck(), (Kinds{Kind::Goblin, Kind::Barbarian, Kind::Archer}));
  // The slots follow the page's order, not the order of choice.
  EXPECT_EQ(InDeckSlots(), (Kinds{Kind::Barbarian, Kind::Archer, Kind::Goblin}));
  EXPECT_EQ(Counter(), "3/3");
  EXPECT_EQ(Placeholders(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(deckSaves, 3);

  Click(Kind::Giant);
  EXPECT_EQ(Deck(), (Kinds{Kind::Goblin, Kind::Barbarian, Kind::Archer}));
  // With kinds 0, 1 and 3 in the deck, Giant (2) is the first item left over and so takes the
  // first area slot: the area closes its gaps.
  EXPECT_EQ(Item(Kind::Giant)->transform()->parent(), page->areaSlots[0]);
  EXPECT_EQ(Counter(), "3/3");
  EXPECT_EQ(deckSaves, 3);
  bool fail = false;
  page->TryPutOrRemoveOnDeck(Kind::Giant, fail);
  EXPECT_TRUE(fail);

  Click(Kind::Barbarian);
  EXPECT_EQ(Deck(), (Kinds{Kind::Goblin, Kind::Archer}));
  EXPECT_EQ(InDeckSlots(), (Kinds{Kind::Archer, Kind::Goblin}));
  EXPECT_EQ(Counter(), "2/3");
  // The two remaining kinds move up into slots 0 and 1, so the placeholder that comes back is the
  // last one, not the one Barbarian left.
  EXPECT_EQ(Placeholders(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(deckSaves, 4);
  // What is saved is the deck as it stands.
  EXPECT_EQ(engine::Json::parse(deck->GetDataJson())["soldiers"], engine::Json::parse("[3, 1]"));
}

TEST_F(SoldierDeckTest, OpeningThePageLaysOutADeckChangedElsewhere) {
  Barracks(3);
  Open();
  // Writing to the list directly raises no update, so the counter stays at 0/3 until the page is
  // opened again.
  deck->Soldiers()->push_back(Kind::Giant);
  EXPECT_EQ(Counter(), "0/3");
  page->ClosePanel();
  Open();
  EXPECT_EQ(Counter(), "1/3");
  EXPECT_EQ(InDeckSlots(), (Kinds{Kind::Giant}));
}

TEST_F(SoldierDeckTest, AnItemShowsItsLevelAndChargeTimeAndLevelOneWithoutARecord) {
  // Taking out Archer's level record leaves the item nothing to read, which is the case that has
  // to fall back to level 1.
  levels->Data().content.erase(
      std::remove_if(levels->Data().content.begin(), levels->Data().content.end(),
                     [](const Global::Data::SoldierPtr& s) { return s->soldierType == Kind::Archer; }),
      levels->Data().content.end());
  levels->GetSoldier(Kind::Giant)->level = 4;
  Open();
  EXPECT_EQ(Item(Kind::Archer)->levelText->text, "1");
  EXPECT_EQ(Item(Kind::Giant)->levelText->text, "4");
  EXPECT_EQ(Item(Kind::Archer)->cooldownText->text, std::to_string(Item(Kind::Archer)->typeData->createTime));
}

}  // namespace
