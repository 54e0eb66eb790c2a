/*
 * Builds the player profile in code: a root that fills the canvas carries the
 * PlayerProfileManager, the open button, the combat power figure and the panel. The manager
 * receives the panel, the name labels, the container for the soldier cards and MakeItem as the
 * function that makes a card, so no card exists when CreateOn returns. Just the panel is switched
 * off, which leaves the button and the figure on screen. The returned struct holds plain pointers
 * into that hierarchy and owns nothing.
 */
#include "game/scenes/village/VillageProfilePanel.h"

#include <string>

#include "engine/core/Enum.h"
#include "engine/platform/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "game/battle/BattleAssetTypes.h"
#include "game/battle/opponent/RankStaticData.h"
#include "game/data/container/GameDataContainer.h"
#include "game/interface/InVillageUserRankWriter.h"
#include "game/interface/PlayerProfileManager.h"
#include "game/interface/SoldierProfileItemController.h"
#include "game/interface/UIOpenPanelButton.h"
#include "game/online/login/PlayFabLoginManager.h"
#include "game/scenes/SceneWidgets.h"
#include "game/scenes/village/VillageWarHistoryPanel.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "game/village/hubs/UIPanelEnum.h"

namespace Scenes {

namespace {

using engine::ui::TextAnchor;

const engine::Color kItem{0.18f, 0.18f, 0.22f, 1};
const engine::Color kUnlocked{0.55f, 0.75f, 0.95f, 1};
const engine::Color kLocked{0.35f, 0.35f, 0.38f, 1};

constexpr float kPanelWidth = 560;
constexpr float kPanelHeight = 340;

// Used as the soldierPrefab of the manager's area, so its signature has to fit that field. A card
// leaves here locked and with level "1"; whoever fills it sets the real state.
InGameUI::SoldierProfileItemController* MakeItem(engine::Transform* parent, Global::Data::BarracksSoldier kind) {
  engine::GameObject* go = engine::ui::CreateUIObject("Soldier" + engine::EnumName(kind), parent);
  Rect(go)->setSizeDelta({120, 150});
  Paint(go, kItem);
  engine::Transform* t = go->transform();
  auto* item = go->AddComponent<InGameUI::SoldierProfileItemController>();
  Label(t, "Kind", engine::EnumName(kind), 17, {110, 26}, {5, -4}, TextAnchor::MiddleCenter);
  // Both pictures take the same place, so one can replace the other. With 64 units in a card of
  // 120, the 28 on the left centres them.
  item->soldierImage = Paint(TopLeft(t, "Picture", {64, 64}, {28, -34}), kUnlocked);
  item->soldierLockedImage = Paint(TopLeft(t, "LockedPicture", {64, 64}, {28, -34}), kLocked);
  // The level sits under the unlocked picture, so it hides with it.
  engine::Transform* picture = item->soldierImage->transform();
  // These positions count from the picture, not the card. The picture starts 28 into the card, so
  // the caption covers 8 to 68 and the number 72 to 112 of the card's 120.
  Label(picture, "LevelCaption", "Level", 16, {60, 24}, {-20, -72}, TextAnchor::MiddleLeft);
  item->soldierLevelText = Label(picture, "Level", "1", 18, {40, 24}, {44, -72}, TextAnchor::MiddleRight);
  item->lockedImage = Label(t, "Locked", "Locked", 17, {110, 24}, {5, -106}, TextAnchor::MiddleCenter)->gameObject();
  // Comes after the pictures and the "Locked" label are assigned, so the item has its parts when
  // its state is set.
  item->SetLocked(true);
  return item;
}

}  // namespace

VillageProfilePanel VillageProfilePanel::CreateOn(engine::GameObject* canvas) {
  engine::GameObject* root = engine::ui::CreateUIObject("Profile", canvas->transform());
  // Corner anchors with a zero sizeDelta make the root as large as the canvas, so pinning to the
  // root's corners below pins to the screen's.
  Rect(root)->setAnchorMin({0, 0});
  Rect(root)->setAnchorMax({1, 1});
  Rect(root)->setSizeDelta({0, 0});
  VillageProfilePanel out;
  auto* manager = root->AddComponent<InGameUI::PlayerProfileManager>();
  manager->panelType = InVillage::UIPanelEnum::Profile;
  out.manager = manager;

  out.openButton = InGameUI::MakeLabelledButton(root->transform(), "ProfileButton", "Profile", {110, 36}, {0, 0},
                                                InGameUI::kPanelButton);
  // The type given here has to equal the manager's panelType above, as it names the panel to open.
  InGameUI::UIOpenPanelButton::AddTo(out.openButton, InVillage::UIPanelEnum::Profile);
  // Stacked under the Settings button, which is 36 high and starts 12 from the top: 12 + 36 + 8
  // gives 56. The combat power follows in the same way at 56 + 36 + 8 = 100.
  InGameUI::PinToCorner(out.openButton, {1, 1}, {-12, -56});

  engine::GameObject* rank = engine::ui::CreateUIObject("CombatPower", root->transform());
  Rect(rank)->setSizeDelta({140, 30});
  Paint(rank, InGameUI::kPanelColor);
  InGameUI::PinToCorner(rank->GetComponent<engine::ui::Image>(), {1, 1}, {-12, -100});
  out.rankText = Label(rank->transform(), "Text", "CP 0", 18, {130, 30}, {5, 0}, TextAnchor::MiddleCenter);
  out.rankWriter = rank->AddComponent<InGameUI::InVillageUserRankWriter>();
  out.rankWriter->rankText = out.rankText;
  out.rankWriter->rankStaticData = engine::Resources::Load<WarZone::RankStaticData>(WarZone::RankStaticDataPath);

  engine::GameObject* panel = engine::ui::CreateUIObject("ProfilePanel", root->transform());
  Rect(panel)->setSizeDelta({kPanelWidth, kPanelHeight});
  Paint(panel, InGameUI::kPanelColor, true);
  manager->panel = panel;
  engine::Transform* p = panel->transform();
  InGameUI::NameAndClanArea& names = manager->nameAndClanArea;
  names.mainNameText = Label(p, "MainName", "Player", 26, {400, 36}, {20, -12});
  Label(p, "NameCaption", "Name", 17, {70, 26}, {20, -54});
  names.nameText = Label(p, "Name", "Player", 17, {300, 26}, {90, -54});

  // The strip is 560 - 40 = 520 wide; four cards of 120 with three gaps of 12 take 516. More cards
  // or wider ones need a wider panel.
  engine::GameObject* soldiers = TopLeft(p, "Soldiers", {kPanelWidth - 40, 150}, {20, -92});
  auto* layout = soldiers->AddComponent<engine::ui::HorizontalLayoutGroup>();
  layout->spacing = 12;
  InGameUI::TownHallAndUnitArea& area = manager->townHallAndUnitArea;
  area.soldierContainer = soldiers->transform();
  area.soldierPrefab = MakeItem;

  out.closeButton = InGameUI::MakeLabelledButton(p, "CloseButton", "Close", {120, 36}, {0, 0}, InGameUI::kPanelButton);
  InGameUI::PinToCorner(out.closeButton, {0.5f, 0}, {0, 14});
  // The subscription is kept on the root, the object that also carries the captured manager, so
  // the binding and the pointer it uses go together.
  auto& clicks = root->AddComponent<ClickBindings>()->clicks;
  clicks.push_back(out.closeButton->onClick.Add([manager] { manager->ClosePanel(); }));
  panel->SetActive(false);
  return out;
}

}  // namespace Scenes
