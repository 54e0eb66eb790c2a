// The soldier deck page: up to three kinds in the deck slots, every other
// offered kind in the area below. A click on an unlocked item puts its kind
// into the deck or takes it out; a full deck refuses an addition without a
// word (its counter already reads "3/3"). Items are locked until the
// barracks' level passes their kind's number, so a barracks of level n opens
// the first n kinds.
//
// The page lays itself out when it opens and after every change, and saves
// the deck after every change, so an edit is never left unsaved.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/Assets.h"
#include "game/common/BarracksSoldier.h"
#include "game/interface/UIPanelActivateControllerBase.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace Global::Data {
class BuildingDynamicDataProvider;
class GameDataContainer;
class SoldierDynamicDataProvider;
class SoldierTypeData;
}  // namespace Global::Data

namespace InGameUI {

using Global::Data::BarracksSoldier;

class UISoldierDeckManager;

// The kinds the deck page offers, in display order ("soldiers": soldier type
// references).
class UISoldierDeckItemData final : public engine::ScriptableObject {
 public:
  static constexpr const char* kPath = "Village/SoldierDeckItems";
  static void RegisterType();

  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  std::vector<Global::Data::SoldierTypeData*> soldiers;
};

class UISoldierDeckItem final : public engine::MonoBehaviour {
 public:
  // Keeps the providers and the manager and writes the kind's looks. (It
  // returns a value so that the container does not take it for an injection
  // method: the manager calls it.)
  bool Initialize(Global::Data::GameDataContainer* gameDataContainer, UISoldierDeckManager* manager);
  // Moves the item into `parent` and refreshes its level and lock.
  void ReLoad(engine::ui::RectTransform* parent);
  int GetSoldierLevel() const;
  void ButtonOnClick();

  BarracksSoldier Soldier() const;
  bool IsLocked() const { return _isLocked; }

  // Authored.
  Global::Data::SoldierTypeData* typeData = nullptr;
  engine::ui::Button* button = nullptr;
  engine::ui::Image* soldierImage = nullptr;
  engine::ui::Image* soldierLockedImage = nullptr;
  engine::ui::Text* levelText = nullptr;
  engine::ui::Text* cooldownText = nullptr;
  engine::Event<> onUnlock;
  engine::Event<> onLock;
  // The look switches wired to onUnlock and onLock, held with the item.
  std::vector<engine::Subscription> lookSubscriptions;

 protected:
  void Awake() override;

 private:
  Global::Data::BuildingDynamicDataProvider* _dynamicDataProvider = nullptr;
  Global::Data::SoldierDynamicDataProvider* _soldierDynamicDataProvider = nullptr;
  UISoldierDeckManager* _manager = nullptr;
  bool _isLocked = true;
  void Listen();
  engine::Subscription _click;
};

class UISoldierDeckManager final : public UIPanelActivateControllerBase {
 public:
  void Construct(Global::Data::GameDataContainer* gameDataContainer);
  // Places every item in a deck or area slot and writes the counter.
  void ReLoadPage();
  // Takes the kind out of the deck, or adds it when the deck has room (`fail`
  // when it has none); a change lays the page out and saves the deck.
  void TryPutOrRemoveOnDeck(BarracksSoldier soldierType, bool& fail);
  void SaveDeck();

  int DeckItemAmount() const { return _deckItemAmount; }

  // Builds the hidden Deck page (its items from the authored list) under the canvas.
  static UISoldierDeckManager* CreateOn(engine::GameObject* canvas);

  // Authored.
  std::vector<UISoldierDeckItem*> deckItems;
  std::vector<engine::ui::RectTransform*> deckSlots;
  std::vector<engine::ui::RectTransform*> areaSlots;
  std::vector<engine::GameObject*> emptyItems;
  engine::ui::Text* deckCapacityText = nullptr;
  engine::ui::Button* closeButton = nullptr;

 protected:
  void Awake() override;
  void OnOpenPanel() override { ReLoadPage(); }
  void OnClosePanel() override {}

 private:
  Global::Data::SoldierDynamicDataProvider* _soldierDynamicDataProvider = nullptr;
  int _deckItemAmount = 0;
  void Listen();
  engine::Subscription _closeClick;
};

}  // namespace InGameUI
