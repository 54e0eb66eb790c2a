// The deck page and the versus panel over the building-action fixture: the
// player's soldier levels and deck (clean: every kind at level 1, an empty
// deck), the authored soldier types, the page built as the scene builds it
// and the versus panel as the loading scene does, both injected through the
// container. Deck saves are counted.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "game/battle/versus/VSPanelManager.h"
#include "game/data/dynamic/SoldierDeck.h"
#include "game/data/dynamic/SoldierDynamicDataProvider.h"
#include "game/data/dynamic/SoldierLevelDynamicData.h"
#include "game/data/types/SoldierTypeDataProvider.h"
#include "game/interface/UISoldierDeckManager.h"
#include "tests/game/interface/BuildingActionFixture.h"

class SoldierDeckFixture : public BuildingActionFixture {
 protected:
  using BarracksSoldier = Global::Data::BarracksSoldier;
  using Kinds = std::vector<BarracksSoldier>;

  void SetUp() override {
    BuildingActionFixture::SetUp();
    auto& db = engine::AssetDatabase::Current();
    levels = db.Create<Global::Data::SoldierLevelDynamicData>("soldierLevels");
    levels->CreateCleanData();
    deck = db.Create<Global::Data::SoldierDeck>("soldierDeck");
    deck->CreateCleanData();
    listeners.push_back(deck->OnDataUpdated().Add([this] { ++deckSaves; }));
    soldiers = db.Create<Global::Data::SoldierDynamicDataProvider>("soldiers");
    soldiers->soldierLevelData = levels;
    soldiers->soldierDeck = deck;
    data->soldierDynamicDataProvider = soldiers;
    data->soliderTypeDataProvider = &VillageFixture::Load<Global::Data::SoldierTypeDataProvider>(
        Global::Data::DataPaths::SoldierTypeDataProviderPath);
    container->InstantiatePrefab(
        [this](engine::Transform* parent) {
          engine::GameObject* canvas = engine::ui::CreateUIObject("deckCanvas", parent);
          canvas->AddComponent<engine::ui::Canvas>();
          page = InGameUI::UISoldierDeckManager::CreateOn(canvas);
          versus = WarZone::VSPanelManager::CreateOn(canvas);
          return canvas;
        },
        nullptr);
  }

  void Barracks(int level) { map->BuildingMapData().content->push_back(Record(kBarracks, level)); }
  void Open() { panelHub->OnPanelOpenButtonClick.Invoke(InVillage::UIPanelEnum::Deck); }

  InGameUI::UISoldierDeckItem* Item(BarracksSoldier kind) const {
    for (InGameUI::UISoldierDeckItem* item : page->deckItems)
      if (item->Soldier() == kind) return item;
    return nullptr;
  }
  void Click(BarracksSoldier kind) { Item(kind)->button->onClick.Invoke(); }
  const Kinds& Deck() const { return *deck->Soldiers(); }
  // The kinds in the deck slots, slot by slot.
  Kinds InDeckSlots() const {
    Kinds out;
    for (engine::ui::RectTransform* slot : page->deckSlots)
      for (InGameUI::UISoldierDeckItem* item : page->deckItems)
        if (item->transform()->parent() == slot) out.push_back(item->Soldier());
    return out;
  }
  std::vector<bool> Placeholders() const {
    std::vector<bool> out;
    for (engine::GameObject* empty : page->emptyItems) out.push_back(empty->activeSelf());
    return out;
  }
  std::string Counter() const { return page->deckCapacityText->text; }

  Global::Data::SoldierLevelDynamicData* levels = nullptr;
  Global::Data::SoldierDeck* deck = nullptr;
  Global::Data::SoldierDynamicDataProvider* soldiers = nullptr;
  InGameUI::UISoldierDeckManager* page = nullptr;
  WarZone::VSPanelManager* versus = nullptr;
  int deckSaves = 0;
};
