/*
 * Builds and runs the page on which the player picks up to three soldier kinds. CreateOn lays out
 * the hidden page and its items, and Construct must follow it to hand those items the data
 * providers. ReLoadPage then moves each item into a deck slot or an area slot by looking its kind
 * up in the provider's deck list. A click goes from the item to TryPutOrRemoveOnDeck, which edits
 * that list in place, lays the page out again and saves it. The items keep no membership of their
 * own, so the list alone decides what the page shows.
 */
#include "game/interface/UISoldierDeckManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Json.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/SoldierDeck.h"
#include "game/data/dynamic/SoldierDynamicDataProvider.h"
#include "game/data/types/SoldierTypeData.h"
#include "game/interface/UISoldierInfoButton.h"
#include "game/interface/services/UIWidgets.h"
#include "game/village/hubs/UIArmyActionManager.h"
#include "game/village/hubs/UIButtonActionManager.h"

namespace InGameUI {

namespace {

using engine::ui::RectTransform;

// The number of slots built. The size test in TryPutOrRemoveOnDeck and the "/3" of the counter are
// separate literals, so a new deck size has to be written in those places too.
constexpr int kDeckSize = 3;
// Items in a row of the area; with the step of 200 in CreateOn, four columns run from x = -300 to
// x = 300.
constexpr int kColumns = 4;
const engine::Vector2 kItemSize{110, 130};
const engine::Color kSlot{0.2f, 0.2f, 0.24f, 1};
const engine::Color kItem{0.3f, 0.32f, 0.38f, 1};
const engine::Color kLockedInk{1, 0.6f, 0.5f, 1};
// The pictures' colours until soldier art exists (an image without its file
// draws as a plain block of its colour).
const engine::Color kPicture{0.45f, 0.6f, 0.85f, 1};
const engine::Color kLockedPicture{0.18f, 0.18f, 0.2f, 1};

// The cast is unchecked, so the object must have been made as a UI object with a RectTransform.
RectTransform* Rect(engine::GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// The picture takes no raycasts, so a click on it reaches the item's button instead of stopping at
// the image.
engine::ui::Image* Picture(engine::Transform* parent, const std::string& name, engine::Vector2 size, engine::Vector2 at,
                           engine::Color color) {
  auto* image = PlaceUIObject(parent, name, size, at)->AddComponent<engine::ui::Image>();
  image->color = color;
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

bool Contains(const Global::Data::SoldierKindList& list, BarracksSoldier kind) {
  return std::find(list.begin(), list.end(), kind) != list.end();
}

// One item: the kind's picture (or its inactive one and "Locked" while
// locked), its name, "Lv" with the level and its charge time in seconds.
UISoldierDeckItem* MakeItem(engine::Transform* parent, Global::Data::SoldierTypeData* typeData) {
  // The item starts in the slot it is made for; ReLoad moves it to other slots later.
  engine::GameObject* go = PlaceUIObject(parent, "DeckItem" + typeData->Name(), kItemSize, {0, 0});
  go->AddComponent<engine::ui::Image>()->color = kItem;
  auto* item = go->AddComponent<UISoldierDeckItem>();
  item->typeData = typeData;
  item->button = go->AddComponent<engine::ui::Button>();
  // Both pictures and the "Locked" text share one spot. The lock events choose between them, so
  // until the first ReLoad none of them has been switched off.
  item->soldierImage = Picture(go->transform(), "Picture", {84, 60}, {0, 24}, kPicture);
  item->soldierLockedImage = Picture(go->transform(), "LockedPicture", {84, 60}, {0, 24}, kLockedPicture);
  MakeLabel(go->transform(), "Name", typeData->Name(), 14, {106, 22}, {0, -18});
  MakeLabel(go->transform(), "LevelLabel", "Lv", 14, {24, 20}, {-40, -44}, engine::ui::TextAnchor::MiddleLeft);
  item->levelText =
      MakeLabel(go->transform(), "Level", "", 14, {30, 20}, {-14, -44}, engine::ui::TextAnchor::MiddleLeft);
  item->cooldownText =
      MakeLabel(go->transform(), "Cooldown", "", 14, {30, 20}, {20, -44}, engine::ui::TextAnchor::MiddleRight);
  MakeLabel(go->transform(), "CooldownUnit", "s", 14, {14, 20}, {42, -44}, engine::ui::TextAnchor::MiddleLeft);
  engine::ui::Text* locked = MakeLabel(go->transform(), "Locked", "Locked", 18, {106, 26}, {0, 24});
  locked->color = kLockedInk;
  // The kind's figures, open also while it is locked.
  auto* info = go->AddComponent<UISoldierInfoButton>();
  info->deckItem = item;
  info->button = MakeLabelledButton(go->transform(), "InfoButton", "Info", {44, 22}, {30, 52}, kPanelButton);

  // Plain pointers are taken here because the handlers run long after this function has returned;
  // they capture copies, never references to these locals.
  engine::GameObject* active = item->soldierImage->gameObject();
  engine::GameObject* inactive = item->soldierLockedImage->gameObject();
  engine::GameObject* lockText = locked->gameObject();
  engine::ui::Button* button = item->button;
  item->lookSubscriptions.push_back(item->onUnlock.Add([active, inactive, lockText, button] {
    active->SetActive(true);
    inactive->SetActive(false);
    lockText->SetActive(false);
    button->interactable = true;
  }));
  // Mirrors the unlock handler switch for switch. Whatever one of them turns on the other has to
  // turn off, because an item can go either way on any reload.
  item->lookSubscriptions.push_back(item->onLock.Add([active, inactive, lockText, button] {
    active->SetActive(false);
    inactive->SetActive(true);
    lockText->SetActive(true);
    button->interactable = false;
  }));
  return item;
}

// The slot is 8 larger than an item both ways, 118 by 138, which leaves a rim of 4 around a
// centred item.
RectTransform* MakeSlot(engine::Transform* parent, const std::string& name, engine::Vector2 at) {
  engine::GameObject* go = PlaceUIObject(parent, name, kItemSize + engine::Vector2{8, 8}, at);
  auto* image = go->AddComponent<engine::ui::Image>();
  image->color = kSlot;
  image->raycastTarget = false;
  return Rect(go);
}

}  // namespace

// The guard lets CreateOn call this for each page it builds without registering the name twice.
void UISoldierDeckItemData::RegisterType() {
  if (!engine::AssetDatabase::IsTypeRegistered("UISoldierDeckItemData"))
    engine::AssetDatabase::RegisterType<UISoldierDeckItemData>("UISoldierDeckItemData");
}

// The whole list is checked before it is stored, so a missing reference throws and leaves
// `soldiers` untouched. An asset without the "soldiers" key is accepted and changes nothing.
void UISoldierDeckItemData::Read(const engine::Json& json, engine::AssetReader& reader) {
  auto it = json.find("soldiers");
  if (it == json.end()) return;
  std::vector<Global::Data::SoldierTypeData*> list = reader.RefList<Global::Data::SoldierTypeData>(*it);
  for (Global::Data::SoldierTypeData* entry : list)
    if (!entry) throw engine::ParseError("Asset '" + reader.path() + "': a deck item has no soldier type");
  soldiers = std::move(list);
}

// --- UISoldierDeckItem ---

void UISoldierDeckItem::Awake() { Listen(); }

// Both Awake and Initialize call this, since the button may be set after either. The `_click` test
// matters: with two subscriptions one click would put the kind in and take it straight out again.
void UISoldierDeckItem::Listen() {
  if (button && !_click) _click = button->onClick.Add([this] { ButtonOnClick(); });
}

// Repeat calls are allowed. A null container keeps the providers from an earlier call, and an item
// without a type still stores its manager but returns false with its looks unwritten.
bool UISoldierDeckItem::Initialize(Global::Data::GameDataContainer* gameDataContainer, UISoldierDeckManager* manager) {
  Listen();
  _manager = manager;
  if (gameDataContainer) {
    _dynamicDataProvider = gameDataContainer->userBuildingDynamicDataProvider;
    _soldierDynamicDataProvider = gameDataContainer->soldierDynamicDataProvider;
  }
  if (!typeData) return false;
  if (soldierImage) soldierImage->sprite = engine::Sprite::Get(typeData->GetSoldierSpriteForUI(true));
  if (soldierLockedImage) soldierLockedImage->sprite = engine::Sprite::Get(typeData->GetSoldierSpriteForUI(false));
  if (cooldownText) cooldownText->text = std::to_string(typeData->createTime);
  return true;
}

// An item without a type counts as a Barbarian when the page is laid out; ButtonOnClick tests
// `typeData` itself, so such an item never changes the deck.
BarracksSoldier UISoldierDeckItem::Soldier() const { return typeData ? typeData->type : BarracksSoldier::Barbarian; }

// A missing provider, missing level data or a kind without a record all read as level 1, so the
// label has a number in each case.
int UISoldierDeckItem::GetSoldierLevel() const {
  if (!_soldierDynamicDataProvider || !_soldierDynamicDataProvider->soldierLevelData) return 1;
  for (const auto& soldier : _soldierDynamicDataProvider->SoldierLevelDynamicData())
    if (soldier && soldier->soldierType == Soldier()) return soldier->level;
  return 1;
}

// A null parent means "stay where you are": the item is not moved, but its level and lock are
// still brought up to date.
void UISoldierDeckItem::ReLoad(engine::ui::RectTransform* parent) {
  if (parent) {
    transform()->SetParent(parent, false);
    auto* rect = static_cast<RectTransform*>(transform());
    // Centred anchors and a zero offset put the item in the middle of its new slot, whatever
    // offset it had in the old one.
    rect->setAnchorMin({0.5f, 0.5f});
    rect->setAnchorMax({0.5f, 0.5f});
    rect->setAnchoredPosition({0, 0});
  }
  if (levelText) levelText->text = std::to_string(GetSoldierLevel());
  const int barracks = _dynamicDataProvider ? _dynamicDataProvider->BuildingMapData().GetBarracksLevel() : 0;
  // At barracks level 3 the kinds numbered 0, 1 and 2 are open and number 3 is locked. Without a
  // provider the level is 0, which locks number 0 as well.
  _isLocked = static_cast<int>(Soldier()) >= barracks;
  // One of the events fires on each reload even if the lock did not change, so their handlers must
  // bear repeats. The first reload relies on this to set the starting look.
  if (_isLocked)
    onLock.Invoke();
  else
    onUnlock.Invoke();
}

void UISoldierDeckItem::ButtonOnClick() {
  // The lock is tested here as well as through the button's `interactable`, because this method is
  // public and can be called without a click.
  if (_isLocked || !_manager || !typeData) return;
  bool fail = false;
  _manager->TryPutOrRemoveOnDeck(Soldier(), fail);
}

// --- UISoldierDeckManager ---

void UISoldierDeckManager::Awake() { Listen(); }

// Wires the close button once, from whichever of Awake and Construct first finds it set.
void UISoldierDeckManager::Listen() {
  if (closeButton && !_closeClick) _closeClick = closeButton->onClick.Add([this] { ClosePanel(); });
}

// Needs `deckItems` filled beforehand, as items added later get no providers. A null container
// clears the manager's provider; the page then shows an empty deck and refuses changes.
void UISoldierDeckManager::Construct(Global::Data::GameDataContainer* gameDataContainer) {
  Listen();
  _soldierDynamicDataProvider = gameDataContainer ? gameDataContainer->soldierDynamicDataProvider : nullptr;
  for (UISoldierDeckItem* item : deckItems)
    if (item) item->Initialize(gameDataContainer, this);
}

void UISoldierDeckManager::ReLoadPage() {
  _deckItemAmount = 0;
  size_t area = 0;
  Global::Data::SoldierDeck* deck = _soldierDynamicDataProvider ? _soldierDynamicDataProvider->SoldierDeck() : nullptr;
  const Global::Data::SoldierKindList empty;
  // Refers to the deck's own list without copying it; `empty` stands in when there is no deck, and
  // the items then all go to the area.
  const Global::Data::SoldierKindList& chosen = deck && deck->Soldiers() ? *deck->Soldiers() : empty;
  // Slots are given out in the order of `deckItems`, not in the order of picking. With items A, B,
  // C and a deck of C then A, A takes deck slot 0, C takes deck slot 1 and B takes area slot 0.
  for (UISoldierDeckItem* item : deckItems) {
    if (!item) continue;
    // A layout short of slots leaves the rest where they are rather than fail.
    if (Contains(chosen, item->Soldier())) {
      if (static_cast<size_t>(_deckItemAmount) < deckSlots.size()) item->ReLoad(deckSlots[_deckItemAmount]);
      // Counted even when no slot was left, so the counter tells how many kinds the deck holds
      // rather than how many could be placed.
      ++_deckItemAmount;
    } else {
      item->ReLoad(area < areaSlots.size() ? areaSlots[area] : nullptr);
      ++area;
    }
  }
  // With two kinds in the deck, the "Empty" texts 0 and 1 are hidden and number 2 is shown.
  for (size_t i = 0; i < emptyItems.size(); ++i)
    if (emptyItems[i]) emptyItems[i]->SetActive(static_cast<int>(i) >= _deckItemAmount);
  if (deckCapacityText) deckCapacityText->text = std::to_string(_deckItemAmount) + "/3";
}

void UISoldierDeckManager::TryPutOrRemoveOnDeck(BarracksSoldier soldierType, bool& fail) {
  fail = false;
  Global::Data::SoldierDeck* deck = _soldierDynamicDataProvider ? _soldierDynamicDataProvider->SoldierDeck() : nullptr;
  if (!deck || !deck->Soldiers()) {
    engine::Debug::LogError("The deck page has no deck to change");
    fail = true;
    return;
  }
  Global::Data::SoldierKindList& list = *deck->Soldiers();
  // Removal is tried before the size is tested, so a kind can be taken out of a full deck.
  if (auto it = std::find(list.begin(), list.end(), soldierType); it != list.end()) {
    list.erase(it);
  } else if (list.size() > 2) {
    fail = true;
    return;
  } else {
    list.push_back(soldierType);
  }
  // The list has already changed here, and a refused addition has returned above, so neither the
  // layout nor the save runs without a change.
  ReLoadPage();
  SaveDeck();
}

void UISoldierDeckManager::SaveDeck() {
  if (_soldierDynamicDataProvider && _soldierDynamicDataProvider->soldierDeck)
    _soldierDynamicDataProvider->UpdateSoldierDeck();
}

UISoldierDeckManager* UISoldierDeckManager::CreateOn(engine::GameObject* canvas) {
  engine::GameObject* root = engine::ui::CreateUIObject("Deck", canvas->transform());
  // Anchors in opposite corners with no size delta stretch the root over the whole canvas.
  Rect(root)->setAnchorMin({0, 0});
  Rect(root)->setAnchorMax({1, 1});
  Rect(root)->setSizeDelta({0, 0});
  auto* manager = root->AddComponent<UISoldierDeckManager>();
  manager->panelType = InVillage::UIPanelEnum::Deck;

  // Hidden before its items are made, so they awake once they are complete;
  // narrow enough to leave the HUD column at the left in view.
  engine::GameObject* panel = PlaceUIObject(root->transform(), "DeckPanel", {780, 600}, {0, 0});
  panel->SetActive(false);
  panel->AddComponent<engine::ui::Image>()->color = kPanelColor;
  manager->panel = panel;
  engine::Transform* page = panel->transform();
  MakeLabel(page, "Title", "Deck", 26, {300, 36}, {0, 265});
  manager->deckCapacityText = MakeLabel(page, "Capacity", "0/3", 24, {120, 36}, {330, 265});
  MakeLabel(page, "DeckLabel", "Soldiers in the deck", 18, {400, 26}, {0, 228});
  for (int i = 0; i < kDeckSize; ++i) {
    // Gives x = -140, 0 and 140; slots 118 wide leave a gap of 22 between them.
    const float x = 140.0f * static_cast<float>(i - 1);
    RectTransform* slot = MakeSlot(page, "DeckSlot" + std::to_string(i), {x, 150});
    manager->deckSlots.push_back(slot);
    engine::ui::Text* emptyText = MakeLabel(slot, "Empty", "Empty", 18, kItemSize, {0, 0});
    manager->emptyItems.push_back(emptyText->gameObject());
  }
  MakeLabel(page, "AreaLabel", "Soldiers", 18, {400, 26}, {0, 66});

  UISoldierDeckItemData::RegisterType();
  auto* offered = engine::Resources::Load<UISoldierDeckItemData>(UISoldierDeckItemData::kPath);
  // A missing list is logged and the page is still built, only without items.
  if (!offered) engine::Debug::LogError(std::string("Deck items missing: ") + UISoldierDeckItemData::kPath);
  const std::vector<Global::Data::SoldierTypeData*> kinds =
      offered ? offered->soldiers : std::vector<Global::Data::SoldierTypeData*>{};
  // Item 5 falls in column 1 of row 1, at x = -100 and y = -150. Each kind gets an area slot of
  // its own, so the area can hold them all when the deck is empty.
  for (size_t i = 0; i < kinds.size(); ++i) {
    const int column = static_cast<int>(i) % kColumns;
    const int row = static_cast<int>(i) / kColumns;
    RectTransform* slot = MakeSlot(page, "AreaSlot" + std::to_string(i),
                                   {-300.0f + 200.0f * static_cast<float>(column), -10.0f - 140.0f * row});
    manager->areaSlots.push_back(slot);
    UISoldierDeckItem* item = MakeItem(slot, kinds[i]);
    manager->deckItems.push_back(item);
  }
  // Set after the manager component was added, so Construct's call to Listen is what makes sure it
  // gets wired.
  manager->closeButton = MakeLabelledButton(page, "CloseButton", "Close", {120, 36}, {0, -265}, kPanelButton);
  return manager;
}

}  // namespace InGameUI
