/*
 * Builds the battle's interface on a canvas, from the opponent's profile to the result and raid
 * loot panels, plus a scene object for the raid's bookkeeping. AddBattleInterface makes the
 * BattleInterfaceWiring before the panels, since builders with buttons hand it their click
 * subscriptions and AddRaid stores in it the two components that need battle data. That data
 * arrives when Construct copies the providers from the game data container into them. Panels that
 * get hidden hang under a holder that stays active with their controller. AnimatorSprite and
 * SoldierSpentCounter need no calls from the rest once attached.
 */
#include "game/scenes/warzone/WarZoneInterface.h"

#include <string>
#include <utility>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Assets.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/battle/BattleAssetTypes.h"
#include "game/battle/opponent/FakeDataGenerator.h"
#include "game/battle/panels/FlagAnimationController.h"
#include "game/battle/panels/UIInWarPanelManager.h"
#include "game/battle/panels/UIPanelController.h"
#include "game/battle/panels/UIPrepareWarPanelController.h"
#include "game/battle/panels/UIVillageProfileController.h"
#include "game/battle/panels/UIWinLosePanelManager.h"
#include "game/battle/raid/LootDataManager.h"
#include "game/battle/raid/RaidInstallers.h"
#include "game/battle/raid/UIFinishLootManager.h"
#include "game/battle/raid/UIResourceLootManager.h"
#include "game/battle/raid/WarZoneStarManager.h"
#include "game/battle/record/WarFinishDataController.h"
#include "game/core/transition/CloudTransition.h"
#include "game/data/DataPaths.h"
#include "game/data/container/StolenCurrenciesHolder.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/static/LootingMechanicDataScriptable.h"
#include "game/interface/services/UIWidgets.h"
#include "game/online/data/IntegerData.h"
#include "game/online/login/PlayFabLoginManager.h"
#include "game/online/matchmaking/Matchmaker.h"
#include "game/scenes/SceneWidgets.h"
#include "game/startup/SceneLoader.h"

namespace Scenes {

namespace {

using engine::ui::TextAnchor;

const engine::Color kGold{0.95f, 0.78f, 0.2f, 1};
const engine::Color kElixir{0.8f, 0.3f, 0.85f, 1};
const engine::Color kVictory{0.35f, 0.8f, 0.4f, 1};
const engine::Color kDefeat{0.9f, 0.35f, 0.3f, 1};
// An unlit star; a lit one is white (the in-battle row) or shown (the
// finish-loot row's gold star over its slot).
const engine::Color kStarSlot{0.3f, 0.3f, 0.34f, 1};
// Until art exists: the opponent's picture, and its flag in its side's red.
const engine::Color kIcon{0.45f, 0.6f, 0.85f, 1};
const engine::Color kFlag{0.85f, 0.3f, 0.25f, 1};
constexpr float kStar = 36;

// A missing asset is logged as an error and returned as null, so the caller's field stays null and
// the scene is still built.
template <class T>
T* LoadAsset(const char* path) {
  T* asset = engine::Resources::Load<T>(path);
  if (!asset) engine::Debug::LogError(std::string("Battle asset missing: ") + path);
  return asset;
}

// A holder over the whole canvas: its panels pin themselves to its corners,
// and it stays active for its component to hear its events while the panel
// it shows is hidden.
engine::GameObject* Holder(engine::Transform* canvas, const std::string& name) {
  // Corner anchors with a zero size delta make the holder exactly as large as its parent, so
  // holders can be nested without shifting what is pinned inside.
  engine::GameObject* go = engine::ui::CreateUIObject(name, canvas);
  Rect(go)->setAnchorMin({0, 0});
  Rect(go)->setAnchorMax({1, 1});
  Rect(go)->setSizeDelta({0, 0});
  Rect(go)->setAnchoredPosition({0, 0});
  return go;
}

// The one anchor is also the pivot, so the panel's own corner is what lands at the offset. With
// anchor {1, 1} and at {-12, -136}, its top right corner lies 12 in from the right edge and 136
// below the top.
engine::GameObject* Pinned(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                           engine::Vector2 size, engine::Vector2 at) {
  engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
  Rect(go)->setAnchorMin(anchor);
  Rect(go)->setAnchorMax(anchor);
  Rect(go)->setPivot(anchor);
  Rect(go)->setSizeDelta(size);
  Rect(go)->setAnchoredPosition(at);
  return go;
}

// The zero position given to MakeLabelledButton is only a placeholder; PinToCorner then places the
// button from the parent's top left corner, so y is negative going down.
engine::ui::Button* Button(engine::Transform* parent, const std::string& name, const std::string& label,
                           engine::Vector2 size, engine::Vector2 at) {
  engine::ui::Button* button = InGameUI::MakeLabelledButton(parent, name, label, size, {0, 0}, InGameUI::kPanelButton);
  InGameUI::PinToCorner(button, {0, 1}, {at.x, at.y});
  return button;
}

engine::ui::Image* Square(engine::Transform* parent, const std::string& name, float side, engine::Vector2 at,
                          engine::Color color) {
  return Paint(TopLeft(parent, name, {side, side}, at), color);
}

// Top centre: who is attacked, its picture on the left, its flag on the
// right in the opponent's colour.
void AddProfile(engine::Transform* canvas) {
  // Across the 360 lie the icon from 8 to 56, the name from 64 to 296 and the flag from 312 to
  // 352.
  engine::GameObject* panel = Pinned(canvas, "OpponentProfile", {0.5f, 1}, {360, 64}, {0, -12});
  Paint(panel, InGameUI::kPanelColor);
  auto* profile = panel->AddComponent<WarZone::UIVillageProfileController>();
  profile->enemyProfileImage = Square(panel->transform(), "Icon", 48, {8, -8}, kIcon);
  profile->enemyProfileImage->preserveAspect = true;
  profile->enemyProfileNameText = Label(panel->transform(), "Name", "", 24, {232, 48}, {64, -8});
  engine::GameObject* flag = TopLeft(panel->transform(), "Flag", {40, 48}, {312, -8});
  auto* flagImage = Paint(flag, kFlag);
  flagImage->preserveAspect = true;
  auto* animator = flag->AddComponent<engine::Animator>();
  // FlagAnimationController below gets the same animator, so a controller it sets there is what
  // AnimatorSprite turns into the flag's sprite, by name.
  auto* picture = flag->AddComponent<AnimatorSprite>();
  picture->animator = animator;
  picture->image = flagImage;
  panel->AddComponent<WarZone::FlagAnimationController>()->animator = animator;
}

// Below the profile, until the start signal hides it.
void AddPreparePanel(engine::Transform* canvas, BattleInterfaceWiring* wiring) {
  engine::GameObject* holder = Holder(canvas, "PrepareWar");
  auto* prepare = holder->AddComponent<WarZone::UIPrepareWarPanelController>();
  engine::GameObject* panel = Pinned(holder->transform(), "PreparePanel", {0.5f, 1}, {552, 68}, {0, -88});
  Paint(panel, InGameUI::kPanelColor)->raycastTarget = true;
  prepare->panelPrepare = panel;
  // Three buttons of 168 with 12 between them start at 12, 192 and 372 and end at 540, which
  // leaves the same margin of 12 in the 552 wide panel.
  engine::ui::Button* next = Button(panel->transform(), "NextButton", "Next", {168, 44}, {12, -12});
  engine::ui::Button* back = Button(panel->transform(), "PrepareBackButton", "Back to village", {168, 44}, {192, -12});
  engine::ui::Button* surrender =
      Button(panel->transform(), "PrepareSurrenderButton", "Surrender", {168, 44}, {372, -12});
  // The handlers capture the controller as a raw pointer, so the subscriptions kept by the wiring
  // must not outlast the controller.
  wiring->Keep(next->onClick.Add([prepare] { prepare->Next(); }));
  wiring->Keep(back->onClick.Add([prepare] { prepare->BackToVillage(); }));
  wiring->Keep(surrender->onClick.Add([prepare] { prepare->SurrenderButtonClick(); }));
}

// Left, under the loot numbers: the star row, the destruction, surrender or
// finish, and the raid loot still held. Hidden: only the battle's Start
// state, which nothing announces, shows it.
void AddInWarPanel(engine::Transform* canvas, BattleInterfaceWiring* wiring) {
  engine::GameObject* holder = Holder(canvas, "InWar");
  auto* inWar = holder->AddComponent<WarZone::UIInWarPanelManager>();
  engine::GameObject* panel = Pinned(holder->transform(), "InWarPanel", {0, 1}, {300, 152}, {12, -156});
  Paint(panel, InGameUI::kPanelColor)->raycastTarget = true;
  inWar->panelWarZone = panel;
  Label(panel->transform(), "DamageTitle", "Destruction", 16, {150, 26}, {12, -8});
  inWar->totalDamageText =
      Label(panel->transform(), "DamageText", "0%", 22, {120, 26}, {168, -8}, TextAnchor::MiddleRight);
  // Stars start at x 12, 56 and 100 and end at 136, clear of the buttons at 164.
  for (int i = 0; i < 3; ++i)
    inWar->stars.push_back(
        Square(panel->transform(), "Star" + std::to_string(i), kStar, {12.0f + i * 44, -42}, kStarSlot));
  inWar->surrenderButton = Button(panel->transform(), "SurrenderButton", "Surrender", {124, 40}, {164, -40});
  inWar->finishWarButton = Button(panel->transform(), "FinishWarButton", "Finish", {124, 40}, {164, -40});
  // Finish shares its place with surrender, so one of them has to be inactive; surrender is the
  // one to start with.
  inWar->finishWarButton->gameObject()->SetActive(false);
  wiring->Keep(inWar->surrenderButton->onClick.Add([inWar] { inWar->OnSurrenderButtonClick(); }));
  wiring->Keep(inWar->finishWarButton->onClick.Add([inWar] { inWar->OnFinishWarButtonClick(); }));

  // Unlike inWar, this one sits on the panel itself, so it is inactive whenever the panel is.
  auto* raidLoot = panel->AddComponent<WarZone::UIResourceLootManager>();
  Label(panel->transform(), "RaidGoldTitle", "Gold", 14, {80, 22}, {12, -90}, TextAnchor::MiddleLeft, kGold);
  raidLoot->_goldText = Label(panel->transform(), "RaidGold", "0", 20, {180, 24}, {108, -89}, TextAnchor::MiddleRight);
  Label(panel->transform(), "RaidElixirTitle", "Elixir", 14, {80, 22}, {12, -118}, TextAnchor::MiddleLeft, kElixir);
  raidLoot->_elixirText =
      Label(panel->transform(), "RaidElixir", "0", 20, {180, 24}, {108, -117}, TextAnchor::MiddleRight);
  panel->SetActive(false);
}

// Left, under the in-battle panel: one of the two, at the same place, with
// its way back. Hidden: only the unpublished game-ended event opens them.
WarZone::UIPanelController* AddResultPanel(engine::Transform* parent, BattleInterfaceWiring* wiring, bool win) {
  const std::string side = win ? "Win" : "Lose";
  engine::GameObject* holder = Holder(parent, side + "Panels");
  // The win and lose controllers are handled through their common base, so the panel reference,
  // the back button and the return value need no further split.
  WarZone::UIPanelController* controller = nullptr;
  if (win)
    controller = holder->AddComponent<WarZone::UIWinPanelController>();
  else
    controller = holder->AddComponent<WarZone::UILosePanelController>();
  engine::GameObject* panel = Pinned(holder->transform(), side + "Panel", {0, 1}, {300, 120}, {12, -320});
  Paint(panel, InGameUI::kPanelColor)->raycastTarget = true;
  controller->_panelReference = panel;
  Label(panel->transform(), "Title", win ? "Victory" : "Defeat", 30, {276, 44}, {12, -8}, TextAnchor::MiddleCenter,
        win ? kVictory : kDefeat);
  engine::ui::Button* back =
      Button(panel->transform(), side + "BackToVillageButton", "Back to village", {220, 44}, {40, -64});
  wiring->Keep(back->onClick.Add([controller] { controller->BackToVillage(); }));
  panel->SetActive(false);
  return controller;
}

// The manager gets controllers, not panels: each controller knows its own panel through
// _panelReference, set before AddResultPanel returns it.
void AddWinLosePanels(engine::Transform* canvas, BattleInterfaceWiring* wiring) {
  engine::GameObject* holder = Holder(canvas, "WinLosePanels");
  auto* manager = holder->AddComponent<WarZone::UIWinLosePanelManager>();
  manager->_winPanel = AddResultPanel(holder->transform(), wiring, true);
  manager->_losePanel = AddResultPanel(holder->transform(), wiring, false);
}

// Right, under the ranks: the raid's loot, stars and destruction at a
// started battle's end. Hidden, as that start is never announced.
void AddFinishLootPanel(engine::Transform* canvas) {
  engine::GameObject* holder = Holder(canvas, "FinishLoot");
  auto* finish = holder->AddComponent<WarZone::UIFinishLootManager>();
  engine::GameObject* panel = Pinned(holder->transform(), "FinishLootPanel", {1, 1}, {280, 176}, {-12, -136});
  Paint(panel, InGameUI::kPanelColor)->raycastTarget = true;
  finish->panelReference = panel;
  Label(panel->transform(), "Title", "Raid loot", 18, {256, 26}, {12, -8}, TextAnchor::MiddleCenter);
  Label(panel->transform(), "GoldTitle", "Gold", 14, {80, 22}, {12, -40}, TextAnchor::MiddleLeft, kGold);
  finish->goldText = Label(panel->transform(), "Gold", "0", 20, {160, 24}, {108, -39}, TextAnchor::MiddleRight);
  Label(panel->transform(), "ElixirTitle", "Elixir", 14, {80, 22}, {12, -68}, TextAnchor::MiddleLeft, kElixir);
  finish->elixirText = Label(panel->transform(), "Elixir", "0", 20, {160, 24}, {108, -67}, TextAnchor::MiddleRight);
  for (int i = 0; i < 3; ++i) {
    // The slot stays visible and the gold star lies on it: 28 wide in a slot of 36, inset by 4 on
    // each side, so a grey rim shows around it.
    engine::ui::Image* slot =
        Square(panel->transform(), "StarSlot" + std::to_string(i), kStar, {12.0f + i * 44, -100}, kStarSlot);
    engine::GameObject* star =
        Paint(TopLeft(slot->transform(), "Star", {kStar - 8, kStar - 8}, {4, -4}), kGold)->gameObject();
    // Stars start inactive, so the row reads as none won until they are switched on.
    star->SetActive(false);
    finish->stars.push_back(star);
  }
  Label(panel->transform(), "DamageTitle", "Destruction", 16, {120, 26}, {12, -142});
  finish->totalDamageTexts.push_back(
      Label(panel->transform(), "Damage", "0%", 20, {120, 26}, {148, -142}, TextAnchor::MiddleRight));
  panel->SetActive(false);
}

// The raid's percentages, stars and record, and the spent-soldier counts.
void AddRaid(engine::Scene& scene, BattleInterfaceWiring* wiring) {
  // Made in the scene rather than under the canvas, so hiding the interface does not switch the
  // raid's components off.
  engine::GameObject* raid = engine::GameObject::CreateIn(scene, "Raid");
  auto* loot = raid->AddComponent<WarZone::LootDataManager>();
  loot->lootMechanicData =
      LoadAsset<Global::Data::LootingMechanicDataScriptable>(Global::Data::DataPaths::LootingMechanicDataPath);
  raid->AddComponent<WarZone::WarZoneStarManager>();
  auto* record = raid->AddComponent<WarZone::WarFinishDataController>();
  record->collectedData = LoadAsset<DataSystem::IntegerData>(WarZone::WarFinishCollectedDataPath);
  raid->AddComponent<SoldierSpentCounter>();
  // Only noted here: their map data is unset until BattleInterfaceWiring::Construct fills it in.
  wiring->lootDataManager = loot;
  wiring->finishRecord = record;
}

}  // namespace

// Needs a container that is not null. The user's one map provider goes into the player and enemy
// fields alike, so both read the same object.
void BattleInterfaceWiring::Construct(Global::Data::GameDataContainer* container) {
  Global::Data::BuildingDynamicDataProvider* map = container->userBuildingDynamicDataProvider;
  // Null when AddRaid has not run on this wiring; that part is then skipped.
  if (lootDataManager) {
    lootDataManager->playerMapData = map;
    lootDataManager->enemyMapData = map;
  }
  if (finishRecord) {
    finishRecord->buildingStaticData = container->buildingStaticDataProvider;
    finishRecord->userBuildingDynamicData = map;
    finishRecord->enemyBuildingDynamicData = map;
  }
}

// The handler exists just while the component is enabled: each enabling makes a fresh one and
// disabling destroys it, so nothing the old one held carries over.
void SoldierSpentCounter::OnEnable() { _handler = std::make_unique<WarZone::SoldierSpentEventHandler>(nullptr); }

void SoldierSpentCounter::OnDisable() { _handler.reset(); }

// Looks each frame at the name of the animator's controller and swaps the sprite only when it
// changes, which keeps Sprite::Get out of the other frames. With no controller the name falls back
// to _shown, so the last picture stays.
void AnimatorSprite::Update() {
  if (!animator || !image) return;
  const auto& controller = animator->runtimeAnimatorController();
  const std::string& name = controller ? controller->name() : _shown;
  if (name == _shown) return;
  // Remembered before the lookup, whatever that returns, so a name is looked up once and not every
  // frame.
  _shown = name;
  image->sprite = engine::Sprite::Get(name);
}

// Meant for one call per scene: a second would add another set of panels, another Raid object and
// the installers again.
void AddBattleInterface(engine::Scene& scene, engine::Transform* canvas) {
  scene.AddInstaller([](engine::di::Container& c) {
    WarZone::LootDataManagerInstaller().InstallBindings(c);
    WarZone::IUResourceLootInstaller().InstallBindings(c);
  });
  engine::GameObject* wiringObject = engine::ui::CreateUIObject("BattleInterface", canvas);
  auto* wiring = wiringObject->AddComponent<BattleInterfaceWiring>();
  // Takes no wiring, like the finish-loot panel, because it has no buttons to subscribe to.
  AddProfile(canvas);
  AddPreparePanel(canvas, wiring);
  AddInWarPanel(canvas, wiring);
  AddWinLosePanels(canvas, wiring);
  AddFinishLootPanel(canvas);
  AddRaid(scene, wiring);
}

}  // namespace Scenes
