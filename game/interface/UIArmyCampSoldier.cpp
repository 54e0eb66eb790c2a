/*
 * Holds the count of one soldier kind and lets an army edit lower it before anything is final. Two
 * numbers carry the state: _count is what the entry shows, _totalAmount is what was last
 * committed. The remove button lowers only _count; cancelling copies _totalAmount back, while
 * saving frees the housing of the difference through VillageArmyCampProvider and then commits. An
 * entry comes from the panel's pool, is set up by Initialize, and goes back to the pool when a
 * save leaves it at 0. BuildTemplate makes the object that entries are copied from.
 */
#include "game/interface/UIArmyCampSoldier.h"

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/common/BarracksSoldier.h"
#include "game/interface/UIArmyCampPanelController.h"
#include "game/interface/services/UIWidgets.h"
#include "game/village/army/VillageArmyCampProvider.h"

namespace InGameUI {

UIArmyCampSoldier& UIArmyCampSoldier::Initialize(const Global::Data::SoldierContentDynamicData& data,
                                                 UIArmyCampPanelController* armyPanelController,
                                                 InVillage::VillageArmyCampProvider* armyCampProvider) {
  _armyCampSoldier = data;
  _armyCampPanelController = armyPanelController;
  _villageArmyCampProvider = armyCampProvider;
  if (soldierImage) soldierImage->sprite = engine::Sprite::Get(data.soldierSprite);
  if (nameText) nameText->text = engine::EnumName(static_cast<Global::Data::BarracksSoldier>(data.havingSoldierId));
  SetData();
  // A template's entry is enabled before its button is handed to it.
  ListenToRemove();
  return *this;
}

// The entry is made for a unit that already exists, so the shown and the committed count both
// start at 1.
void UIArmyCampSoldier::SetData() {
  _count = 1;
  _totalAmount = 1;
  WriteCount();
}

// _totalAmount is left alone because SetData overwrites it during Initialize.
void UIArmyCampSoldier::Reset() {
  _count = 0;
  if (countText) countText->text.clear();
}

void UIArmyCampSoldier::IncreaseCount() {
  ++_count;
  _totalAmount = _count;
  WriteCount();
}

// Lowers only the shown count, and stops at 0. The camps keep their housing until the edit is
// saved, so a cancel has nothing to undo there.
void UIArmyCampSoldier::RemoveButtonOnClickHandler() {
  if (_count <= 0) return;
  --_count;
  WriteCount();
}

void UIArmyCampSoldier::CancelButtonOnClickHandler() {
  _count = _totalAmount;
  WriteCount();
  RemoveButtonDeActive();
}

bool UIArmyCampSoldier::SaveEditButtonOnClickHandler(int& removedAmount) {
  RemoveButtonDeActive();
  // Taken before _totalAmount changes: 5 committed and 3 shown means 2 removed, so
  // RemoveSoldierInCamp is called twice with the kind's housing.
  removedAmount = _totalAmount - _count;
  if (_count > 0) {
    WriteCount();
    if (_villageArmyCampProvider)
      for (int i = 0; i < removedAmount; ++i) _villageArmyCampProvider->RemoveSoldierInCamp(_armyCampSoldier.capacity);
    _totalAmount = _count;
    return false;
  }
  // Nothing is left of the kind, so the housing of all committed units is freed; removedAmount
  // equals _totalAmount here.
  if (_villageArmyCampProvider)
    for (int i = 0; i < _totalAmount; ++i) _villageArmyCampProvider->RemoveSoldierInCamp(_armyCampSoldier.capacity);
  _totalAmount = 0;
  // Goes last, after the housing is freed and both counts are 0, since the pool may hand the entry
  // out again.
  if (_armyCampPanelController) _armyCampPanelController->ReturnToPool(this);
  return true;
}

void UIArmyCampSoldier::WriteCount() {
  if (countText) countText->text = std::to_string(_count);
}

void UIArmyCampSoldier::RemoveButtonActive() {
  if (removeButton) removeButton->gameObject()->SetActive(true);
}

void UIArmyCampSoldier::RemoveButtonDeActive() {
  if (removeButton) removeButton->gameObject()->SetActive(false);
}

bool UIArmyCampSoldier::RemoveButtonShown() const { return removeButton && removeButton->gameObject()->activeSelf(); }

void UIArmyCampSoldier::OnEnable() { ListenToRemove(); }

// Called by both OnEnable and Initialize, whichever first finds the button set. The check of
// _removeClick keeps it to one listener; with two, a single click would take off two units.
void UIArmyCampSoldier::ListenToRemove() {
  if (removeButton && !_removeClick && isActiveAndEnabled())
    _removeClick = removeButton->onClick.Add([this] { RemoveButtonOnClickHandler(); });
}

// Letting go of the listener also empties _removeClick, so the next OnEnable can add it again when
// the entry is reused.
void UIArmyCampSoldier::OnDisable() { _removeClick.Reset(); }

namespace {

// The cast is unchecked, so it may be used only on objects whose transform is a RectTransform, as
// those from CreateUIObject are here.
engine::ui::RectTransform* Rect(engine::GameObject* go) {
  return static_cast<engine::ui::RectTransform*>(go->transform());
}

engine::ui::Text* EntryText(engine::Transform* parent, const char* name, int size, float y) {
  engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
  Rect(go)->setSizeDelta({110, 22});
  Rect(go)->setAnchoredPosition({0, y});
  auto* text = go->AddComponent<engine::ui::Text>();
  text->fontSize = size;
  text->color = kPanelInk;
  text->alignment = engine::ui::TextAnchor::MiddleCenter;
  // A label must not catch the pointer, or it could take clicks meant for a button beneath it.
  text->raycastTarget = false;
  return text;
}

}  // namespace

engine::GameObject* UIArmyCampSoldier::BuildTemplate(engine::Transform* parent) {
  engine::GameObject* root = engine::ui::CreateUIObject("ArmyCampSoldier", parent);
  Rect(root)->setSizeDelta({116, 140});
  auto* back = root->AddComponent<engine::ui::Image>();
  back->color = engine::Color(0.22f, 0.22f, 0.26f, 1);
  back->raycastTarget = false;
  auto* entry = root->AddComponent<UIArmyCampSoldier>();

  // The y offsets 34, -2, -26 and -54 stack the picture, name, count and button downwards in that
  // order.
  engine::GameObject* picture = engine::ui::CreateUIObject("SoldierImage", root->transform());
  Rect(picture)->setSizeDelta({56, 44});
  Rect(picture)->setAnchoredPosition({0, 34});
  entry->soldierImage = picture->AddComponent<engine::ui::Image>();
  // Muted behind a kind without a picture.
  entry->soldierImage->color = engine::Color(0.45f, 0.45f, 0.5f, 1);
  entry->soldierImage->raycastTarget = false;
  entry->nameText = EntryText(root->transform(), "Name", 15, -2);
  entry->countText = EntryText(root->transform(), "Count", 20, -26);
  entry->removeButton = MakeLabelledButton(root->transform(), "RemoveButton", "Remove", {96, 24}, {0, -54},
                                           engine::Color(0.8f, 0.25f, 0.2f, 1));
  // Hidden until RemoveButtonActive shows it, so units cannot be taken off outside an edit.
  entry->removeButton->gameObject()->SetActive(false);
  return root;
}

}  // namespace InGameUI
