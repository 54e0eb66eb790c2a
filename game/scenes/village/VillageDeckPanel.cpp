/*
 * Builds the deck and battle controls from plain objects and links them by pointer.
 * VillageDeckPanel::CreateOn makes the two corner buttons, then the deck page, then the popup with
 * its panel hidden. The popup is wired in two steps: MakePopup fills in its buttons and opener,
 * and Awake later subscribes to the clicks. The corner button and the popup's opener both carry
 * the Deck panel type, so either way leads to the same page.
 */
#include "game/scenes/village/VillageDeckPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/battle/versus/VSPanelManager.h"
#include "game/data/container/GameDataContainer.h"
#include "game/interface/UIBattleButton.h"
#include "game/interface/UIOpenPanelButton.h"
#include "game/interface/UISoldierDeckManager.h"
#include "game/interface/services/UIWidgets.h"
#include "game/startup/SceneLoader.h"
#include "game/startup/SceneTransitionManager.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "game/village/hubs/UIPanelEnum.h"

namespace Scenes {

using InVillage::UIPanelEnum;

namespace {

// The cast is unchecked, so pass only objects with a RectTransform, such as those from
// CreateUIObject.
engine::ui::RectTransform* Rect(engine::GameObject* go) {
  return static_cast<engine::ui::RectTransform*>(go->transform());
}

// Anchors on opposite corners with a zero size delta make the object as large as its parent, and
// keep it so when the parent resizes.
engine::GameObject* Whole(engine::Transform* parent, const char* name) {
  engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
  Rect(go)->setAnchorMin({0, 0});
  Rect(go)->setAnchorMax({1, 1});
  Rect(go)->setSizeDelta({0, 0});
  return go;
}

// A button in the bottom-left corner, `x` from the left edge.
engine::ui::Button* CornerButton(engine::Transform* parent, const char* name, const char* label, float x) {
  engine::ui::Button* button =
      InGameUI::MakeLabelledButton(parent, name, label, {110, 40}, {0, 0}, InGameUI::kPanelButton);
  InGameUI::PinToCorner(button, {0, 0}, {x, 12});
  return button;
}

void MakeText(engine::Transform* parent, const char* name, const std::string& text, engine::Vector2 at) {
  engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
  Rect(go)->setSizeDelta({400, 30});
  Rect(go)->setAnchoredPosition(at);
  auto* label = go->AddComponent<engine::ui::Text>();
  label->text = text;
  label->fontSize = 18;
  label->color = InGameUI::kPanelInk;
  label->alignment = engine::ui::TextAnchor::MiddleCenter;
  // Keeps the text out of pointer hits, so it can't take a tap meant for what lies behind it.
  label->raycastTarget = false;
}

// The components sit on the root, which stays active; only the child panel starts inactive.
void MakePopup(engine::GameObject* canvas) {
  engine::GameObject* root = Whole(canvas->transform(), "DeckControl");
  auto* popup = root->AddComponent<VillageDeckControlPopup>();
  popup->panelType = UIPanelEnum::DeckControlPopup;
  engine::GameObject* panel = engine::ui::CreateUIObject("DeckControlPopup", root->transform());
  panel->SetActive(false);
  Rect(panel)->setSizeDelta({440, 200});
  panel->AddComponent<engine::ui::Image>()->color = InGameUI::kPanelColor;
  popup->panel = panel;
  MakeText(panel->transform(), "Title", "Your deck is not ready", {0, 66});
  MakeText(panel->transform(), "Reason", "Choose as many soldier kinds as your", {0, 24});
  MakeText(panel->transform(), "Reason2", "barracks level, up to 3.", {0, 0});
  // Both buttons are 120 wide and their positions lie 160 apart, which leaves 40 between them.
  popup->deckButton = InGameUI::MakeLabelledButton(panel->transform(), "DeckButton", "Deck", {120, 36}, {-80, -60},
                                                   InGameUI::kPanelButton);
  popup->closeButton = InGameUI::MakeLabelledButton(panel->transform(), "CloseButton", "Close", {120, 36}, {80, -60},
                                                    InGameUI::kPanelButton);
  popup->deckOpener = root->AddComponent<InGameUI::UIOpenPanelButton>();
  popup->deckOpener->panelType = UIPanelEnum::Deck;
}

}  // namespace

// Both button fields must be set before this runs: a null button is skipped and gets no handler
// later. The opener is read at the click, so it may be set afterwards.
void VillageDeckControlPopup::Awake() {
  if (deckButton)
    _deckClick = deckButton->onClick.Add([this] {
      ClosePanel();
      if (deckOpener) deckOpener->ButtonOnClick();
    });
  if (closeButton) _closeClick = closeButton->onClick.Add([this] { ClosePanel(); });
}

engine::GameObject* VillageDeckPanel::CreateOn(engine::GameObject* canvas) {
  engine::GameObject* corner = Whole(canvas->transform(), "DeckAndBattle");
  engine::ui::Button* deck = CornerButton(corner->transform(), "DeckButton", "Deck", 12);
  InGameUI::UIOpenPanelButton::AddTo(deck, UIPanelEnum::Deck);
  // Deck spans 12 to 122, so starting at 134 leaves a gap of 12, the same as the margin.
  engine::ui::Button* battle = CornerButton(corner->transform(), "BattleButton", "Battle", 134);
  battle->gameObject()->AddComponent<InGameUI::UIBattleButton>()->button = battle;

  // VillageLaboratoryPanel looks for this manager under the canvas, so it has to be built after
  // this call.
  InGameUI::UISoldierDeckManager::CreateOn(canvas);
  MakePopup(canvas);
  return corner;
}

}  // namespace Scenes
