/*
 * Assembles the battle scene in code: prefabs are registered first, then the shared world is
 * built, and the camera, the field's objects and the canvas are added on top. The helpers wire
 * components by filling their public fields directly. A WarZoneSceneData component on the canvas
 * gathers pointers to the deploy bar's generator and the spent-soldier controller as their panels
 * are made. Order matters: the camera step adjusts a camera that must already exist, and the
 * onboarding looks for the finished deploy bar.
 */
#include "game/scenes/warzone/WarZoneScene.h"

#include "game/scenes/SceneWidgets.h"

#include <string>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Prefabs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/battle/BattleAssetTypes.h"
#include "game/battle/camera/WarZoneCameraController.h"
#include "game/battle/charges/WarZoneEnemyController.h"
#include "game/battle/deploy/SoldierSpawnAreaManager.h"
#include "game/battle/deploy/UISoldierSpentController.h"
#include "game/battle/effects/WarZoneEffectManager.h"
#include "game/battle/flow/InWarController.h"
#include "game/battle/flow/MonoBuildingSpawner.h"
#include "game/battle/flow/PrepareWarController.h"
#include "game/battle/flow/WarManagement.h"
#include "game/battle/halls/WarZoneBuilding.h"
#include "game/battle/halls/WarZoneBuildingSpawner.h"
#include "game/battle/targets/WarZoneTargetContainer.h"
#include "game/battle/versus/VSPanelManager.h"
#include "game/battle/flow/WarZoneFinishController.h"
#include "game/battle/soldier/WarZoneSoldierInputActionManager.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/container/StolenCurrenciesHolder.h"
#include "game/startup/SceneLoader.h"
#include "game/startup/SceneTransitionManager.h"
#include "game/startup/audio/AudioManager.h"
#include "game/battle/loot/UIWarZoneCurrencyManager.h"
#include "game/battle/nav/NavMeshManager.h"
#include "game/battle/opponent/EnemySoldierRankData.h"
#include "game/battle/opponent/FakeDataGenerator.h"
#include "game/battle/opponent/FakeDataProfile.h"
#include "game/battle/opponent/RankStaticData.h"
#include "game/battle/opponent/UIRankWriter.h"
#include "game/battle/projectiles/WarZoneArrowManager.h"
#include "game/battle/projectiles/WarZoneBomberVfxManager.h"
#include "game/battle/spawn/WarZoneSoldierSpawner.h"
#include "game/core/camera/CameraShakeController.h"
#include "game/core/camera/CameraShakeData.h"
#include "game/core/utilities/MapConstants.h"
#include "game/interface/services/UIWidgets.h"
#include "game/scenes/installers/WarZoneInstaller.h"
#include "game/scenes/prefabs/BattleFxPrefabs.h"
#include "game/scenes/prefabs/BattleHallPrefabs.h"
#include "game/scenes/prefabs/BattleSoldierPrefabs.h"
#include "game/scenes/prefabs/BattleUiPrefabs.h"
#include "game/scenes/warzone/BattleResultReporter.h"
#include "game/scenes/warzone/WarZoneInterface.h"
#include "game/scenes/warzone/WarZoneOnboarding.h"
#include "game/scenes/warzone/WarZoneVisualSteps.h"
#include "game/scenes/warzone/WarZoneSceneData.h"
#include "game/scenes/world/WorldScene.h"
#include "game/village/camera/CameraData.h"
#include "game/village/VillageAssetTypes.h"

namespace Scenes {

namespace {

using engine::ui::TextAnchor;

const engine::Color kGold{0.95f, 0.78f, 0.2f, 1};
const engine::Color kElixir{0.8f, 0.3f, 0.85f, 1};
const engine::Color kVictory{0.35f, 0.8f, 0.4f, 1};
const engine::Color kDefeat{0.9f, 0.35f, 0.3f, 1};
constexpr const char* kCameraShakeDataPath = "Settings/CameraShakeData";
// The battle's view: the whole field between the halls.
constexpr float kOrthographicSize = 22;
// Applied in both directions from the camera's starting point, so the camera's range is 40 units
// wide on x and on z.
constexpr float kCameraRoam = 20;
// Sets both the bar's width and the slot count given to the generator, so changing it here keeps
// the two in step.
constexpr int kBarSlots = 11;
constexpr float kBarSpacing = 6;

// A missing asset is logged with its path and returned as null. Callers store the result
// unchecked, so the build goes on and the component is left with a null field.
template <class T>
T* LoadAsset(const char* path) {
  T* asset = engine::Resources::Load<T>(path);
  if (!asset) engine::Debug::LogError(std::string("Battle asset missing: ") + path);
  return asset;
}

// Uses one point as both anchors and the pivot, so the size is the literal size and the position
// is the offset from the parent's matching point. With {0, 1} and {12, -12} the panel's top left
// corner sits 12 right of and 12 below the canvas's top left corner.
engine::GameObject* Anchored(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                             engine::Vector2 size, engine::Vector2 at) {
  engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
  Rect(go)->setAnchorMin(anchor);
  Rect(go)->setAnchorMax(anchor);
  Rect(go)->setPivot(anchor);
  Rect(go)->setSizeDelta(size);
  Rect(go)->setAnchoredPosition(at);
  return go;
}

// Searches root objects only, so a tagged camera nested under another object is not found. A
// tagged root without a Camera is passed over and the search goes on; null means there was none.
engine::Camera* SceneCamera(engine::Scene& scene) {
  for (engine::GameObject* root : scene.GetRootGameObjects())
    if (root->CompareTag("MainCamera"))
      if (auto* camera = root->GetComponent<engine::Camera>()) return camera;
  return nullptr;
}

void AddCamera(engine::Scene& scene) {
  engine::Camera* camera = SceneCamera(scene);
  // Without a camera the whole step is skipped silently, and neither the controller nor the shake
  // is added.
  if (!camera) return;
  camera->orthographicSize = kOrthographicSize;
  // Centred between the halls; the world builder looks at the map's middle.
  auto* controller = camera->gameObject()->AddComponent<WarZone::WarZoneCameraController>();
  controller->data = LoadAsset<InVillage::CameraData>(InVillage::VillageDataPaths::VillageCameraDataPath);
  // The limits are measured from where the camera stands now, so it must have its final starting
  // place before this runs. Starting at x = 15, for example, it would get limits of -5 and 35.
  const engine::Vector3 p = camera->transform()->position();
  controller->_clampXMin = p.x - kCameraRoam;
  controller->_clampXMax = p.x + kCameraRoam;
  controller->_clampZMin = p.z - kCameraRoam;
  controller->_clampZMax = p.z + kCameraRoam;
  auto* shake = camera->gameObject()->AddComponent<Core::CameraShakeController>();
  shake->data = LoadAsset<Core::CameraShakeData>(kCameraShakeDataPath);
  shake->cameraTransform = camera->transform();
}

void AddWorld(engine::Scene& scene) {
  // The same constant sizes the ground in BuildWarZoneScene, so the walkable area and the visible
  // field grow together.
  const float side = static_cast<float>(Core::MapConstants::WarZoneMapSize);
  engine::GameObject* navigation = engine::GameObject::CreateIn(scene, "Navigation");
  auto* surface = navigation->AddComponent<engine::NavMeshSurface>();
  surface->area = {-0.5f, -0.5f, side, side};
  navigation->AddComponent<WarZone::NavMeshManager>();

  engine::GameObject* pools = engine::GameObject::CreateIn(scene, "BattleEffects");
  pools->AddComponent<WarZone::WarZoneArrowManager>();
  pools->AddComponent<WarZone::WarZoneBomberVfxManager>();
  pools->AddComponent<WarZone::WarZoneEffectManager>()->effectObjects = BattleHitEffectPrefabs();

  engine::GameObject* opponent = engine::GameObject::CreateIn(scene, "Opponent");
  // The generator's three data assets are filled in here; any of them is null if its load failed,
  // with the error already logged by LoadAsset.
  auto* generator = opponent->AddComponent<WarZone::FakeDataGenerator>();
  generator->rankStaticData = LoadAsset<WarZone::RankStaticData>(WarZone::RankStaticDataPath);
  generator->soldierRankData = LoadAsset<WarZone::EnemySoldierRankData>(WarZone::EnemySoldierRankDataPath);
  generator->fakeDataProfile = LoadAsset<WarZone::FakeDataProfile>(WarZone::FakeDataProfilePath);
  opponent->AddComponent<WarZone::WarZoneEnemyController>();

  engine::GameObject* halls = engine::GameObject::CreateIn(scene, "Halls");
  auto* hallSpawner = halls->AddComponent<WarZone::WarZoneBuildingSpawner>();
  hallSpawner->buildingPrefab = engine::PrefabRef{kBattleTownHallPrefab};
  hallSpawner->enemyHallSpawnPos = WarZoneLayout::kEnemyHall;
  hallSpawner->myHallSpawnPos = WarZoneLayout::kUserHall;

  // Each spawn point's reference moves within its parent, the point itself.
  auto spawnPoint = [&](const char* name, engine::Vector3 at) {
    engine::GameObject* point = engine::GameObject::CreateIn(scene, name);
    point->transform()->setPosition(at);
    engine::GameObject* reference = engine::GameObject::Create("Reference", point->transform());
    return WarZone::WarZoneSoldierSpawnPoint{reference->transform()};
  };
  engine::GameObject* soldiers = engine::GameObject::CreateIn(scene, "Soldiers");
  auto* spawner = soldiers->AddComponent<WarZone::WarZoneSoldierSpawner>();
  spawner->userSpawnPoint = spawnPoint("UserSpawnPoint", WarZoneLayout::kUserSpawn);
  spawner->enemySpawnPoint = spawnPoint("EnemySpawnPoint", WarZoneLayout::kEnemySpawn);
  spawner->soldierPrefabs = BattleSoldierPrefabEntries();

  // Both sides' barracks and academy beside their hall, at their levels.
  struct Placed {
    WarZone::WarZoneBuildingVisualType type;
    bool isEnemy;
    engine::Vector3 at;
  };
  // The enemy's offsets are the user's with both signs turned: barracks at (-9, -3) become (9, 3)
  // and the academy at (-9, 3) becomes (9, -3), in x and z. Each base is thus the other turned
  // half around its hall, and moving a hall in WarZoneLayout takes its buildings along.
  const Placed placed[] = {
      {WarZone::WarZoneBuildingVisualType::Barracks, false, WarZoneLayout::kUserHall + engine::Vector3{-9, 0, -3}},
      {WarZone::WarZoneBuildingVisualType::Academy, false, WarZoneLayout::kUserHall + engine::Vector3{-9, 0, 3}},
      {WarZone::WarZoneBuildingVisualType::Barracks, true, WarZoneLayout::kEnemyHall + engine::Vector3{9, 0, 3}},
      {WarZone::WarZoneBuildingVisualType::Academy, true, WarZoneLayout::kEnemyHall + engine::Vector3{9, 0, -3}},
  };
  engine::GameObject* visuals = engine::GameObject::CreateIn(scene, "BuildingVisuals");
  // These are instantiated during the build itself, unlike the halls, for which only a prefab
  // reference and positions are handed to the spawner.
  for (const Placed& p : placed)
    engine::Instantiate(BattleBuildingVisualPrefab(p.type, p.isEnemy), p.at, engine::Quaternion::identity(),
                        visuals->transform());

  engine::GameObject* flow = engine::GameObject::CreateIn(scene, "WarFlow");
  flow->AddComponent<WarZone::PrepareWarController>();
  flow->AddComponent<WarZone::InWarController>();
  flow->AddComponent<WarZone::MonoBuildingSpawner>();
  flow->AddComponent<BattleResultReporter>();
}

// The bottom bar: one deploy button per deck soldier, empty slots after them.
void AddDeployBar(engine::Transform* canvas, WarZoneSceneData* sceneData) {
  // Eleven cells need ten gaps between them and one at each end, hence the extra one: 12 gaps of 6
  // add 72 to the cells' total width. The height gets one gap above and one below in the same way.
  const float width = kBarSlots * kSoldierSpawnAreaWidth + (kBarSlots + 1) * kBarSpacing;
  // The name is a key, not just a label: AddWarZoneOnboarding finds the bar by comparing with it,
  // among the canvas's direct children. Renaming or nesting the bar would leave the onboarding
  // without its target.
  engine::GameObject* bar =
      Anchored(canvas, "DeployBar", {0.5f, 0}, {width, kSoldierSpawnAreaHeight + 2 * kBarSpacing}, {0, 8});
  Paint(bar, InGameUI::kPanelColor);
  auto* grid = bar->AddComponent<engine::ui::GridLayoutGroup>();
  grid->cellSize = {kSoldierSpawnAreaWidth, kSoldierSpawnAreaHeight};
  grid->spacing = {kBarSpacing, kBarSpacing};
  auto* manager = bar->AddComponent<WarZone::SoldierSpawnAreaManager>();
  manager->spawnPanelReference = bar;
  // Must be a reference: the fields below are set on the manager's own member, and its address is
  // kept in the scene data. A copy would leave the manager unconfigured and the stored pointer
  // dangling once this function returns.
  WarZone::SoldierSpawnGenerator& generator = manager->soldierSpawnGenerator;
  generator.gridLayoutGroup = grid;
  generator.spawnAreaPrefab = kSoldierSpawnAreaPrefab;
  generator.tempSpawnAreaPrefab = kTempSpawnAreaPrefab;
  generator.spawnAreaContainer = bar->transform();
  generator.containerData = WarZone::ContainerData{1, 1, kBarSlots};
  sceneData->spawnGenerator = &generator;
}

// Top left: what the player has won and what the opponent still holds.
void AddLoot(engine::Transform* canvas) {
  engine::GameObject* panel = Anchored(canvas, "Loot", {0, 1}, {300, 132}, {12, -12});
  Paint(panel, InGameUI::kPanelColor);
  // The manager gets only the four number labels, which show "0" until they are written to. The
  // columns start at 12 and 154: the first is 130 wide and ends at 142, leaving a gap of 12, and
  // the second ends at 294 within the panel's 300.
  auto* loot = panel->AddComponent<WarZone::UIWarZoneCurrencyManager>();
  Label(panel->transform(), "WonTitle", "Won", 18, {130, 24}, {12, -8});
  Label(panel->transform(), "LeftTitle", "Opponent", 18, {140, 24}, {154, -8});
  Label(panel->transform(), "GoldTitle", "Gold", 14, {60, 20}, {12, -36}, TextAnchor::MiddleLeft, kGold);
  loot->userGoldText = Label(panel->transform(), "WonGold", "0", 24, {130, 30}, {12, -54});
  loot->enemyGoldText = Label(panel->transform(), "LeftGold", "0", 24, {140, 30}, {154, -54});
  Label(panel->transform(), "ElixirTitle", "Elixir", 14, {60, 20}, {12, -84}, TextAnchor::MiddleLeft, kElixir);
  loot->userElixirText = Label(panel->transform(), "WonElixir", "0", 24, {130, 30}, {12, -100});
  loot->enemyElixirText = Label(panel->transform(), "LeftElixir", "0", 24, {140, 30}, {154, -100});
}

// Top right: both ranks, the opponent's name.
void AddRanks(engine::Transform* canvas) {
  engine::GameObject* panel = Anchored(canvas, "Ranks", {1, 1}, {280, 112}, {-12, -12});
  Paint(panel, InGameUI::kPanelColor);
  // Loaded once and shared by both writers, so a missing asset leaves both with null.
  auto* rankData = LoadAsset<WarZone::RankStaticData>(WarZone::RankStaticDataPath);
  Label(panel->transform(), "UserTitle", "Your rank", 16, {150, 24}, {12, -8});
  Label(panel->transform(), "EnemyTitle", "Opponent", 16, {150, 24}, {12, -58});
  // Both writers are components of the same panel and differ only in isUser and their label. The
  // rows lie 50 apart, numbers at -6 and -56 beside titles at -8 and -58.
  auto writer = [&](const char* name, bool isUser, float y) {
    auto* rank = panel->AddComponent<WarZone::UIRankWriter>();
    rank->rankStaticData = rankData;
    rank->isUser = isUser;
    rank->rankText = Label(panel->transform(), name, "0", 22, {100, 28}, {168, y}, TextAnchor::MiddleRight);
  };
  writer("UserRank", true, -6);
  writer("EnemyRank", false, -56);
}

// The centre: "Victory" or "Defeat", the earnings and the way back.
void AddFinishView(engine::Transform* canvas) {
  engine::GameObject* view = Anchored(canvas, "FinishView", {0.5f, 0.5f}, {420, 260}, {0, 40});
  // Lets the panel's background take pointer hits, so a press between its labels can land on it
  // and not on what lies behind.
  Paint(view, InGameUI::kPanelColor)->raycastTarget = true;
  // On an object of its own: the view stays hidden until the finish, and
  // the manager must start with the scene to send its start signal.
  engine::GameObject* holder = engine::ui::CreateUIObject("WarManagement", canvas);
  auto* management = holder->AddComponent<WarZone::WarManagement>();
  // Left empty because the outcome isn't known yet; the label goes to the wiring below together
  // with the colours for both outcomes, while the two earnings labels go to the management.
  engine::ui::Text* title = Label(view->transform(), "Title", "", 40, {396, 56}, {12, -12}, TextAnchor::MiddleCenter);
  Label(view->transform(), "EarnedTitle", "Earned", 18, {396, 26}, {12, -74}, TextAnchor::MiddleCenter);
  Label(view->transform(), "GoldTitle", "Gold", 20, {120, 30}, {60, -106}, TextAnchor::MiddleLeft, kGold);
  management->earningGoldText = Label(view->transform(), "EarnedGold", "0", 26, {180, 30}, {180, -106});
  Label(view->transform(), "ElixirTitle", "Elixir", 20, {120, 30}, {60, -140}, TextAnchor::MiddleLeft, kElixir);
  management->earningElixirText = Label(view->transform(), "EarnedElixir", "0", 26, {180, 30}, {180, -140});
  engine::ui::Button* back = InGameUI::MakeLabelledButton(view->transform(), "BackToVillageButton", "Back to village",
                                                          {220, 48}, {0, 0}, InGameUI::kPanelButton);
  // Moves the finished button to the bottom centre of the view, 16 above its edge, replacing the
  // placement it was made with. Anchors and pivot are set before the position, which is measured
  // from them.
  auto* backRect = Rect(back->gameObject());
  backRect->setAnchorMin({0.5f, 0});
  backRect->setAnchorMax({0.5f, 0});
  backRect->setPivot({0.5f, 0});
  backRect->setAnchoredPosition({0, 16});
  // Called once the view, title and button all exist, as it takes pointers to each of them.
  holder->AddComponent<FinishViewWiring>()->Wire(management, view, back, title, kVictory, kDefeat);
  // Hiding the parent last covers everything built inside it, so the labels and the button need no
  // switching of their own.
  view->SetActive(false);
}

// Placed hidden: nothing publishes the events it counts.
void AddSpentSummary(engine::Transform* canvas, WarZoneSceneData* sceneData) {
  engine::GameObject* holder = engine::ui::CreateUIObject("SoldierSpent", canvas);
  engine::GameObject* panel = Anchored(holder->transform(), "Panel", {0.5f, 0.5f}, {420, 140}, {0, -120});
  Paint(panel, InGameUI::kPanelColor);
  // The controller sits on the holder, not on the panel it is given, so switching the panel off
  // doesn't switch the controller off with it.
  auto* spent = holder->AddComponent<WarZone::UISoldierSpentController>();
  spent->panelSoldierSpent = panel;
  spent->soldierSpentAreaPrefab = kSoldierSpentAreaPrefab;
  spent->spentAreaContainer = panel->transform();
  sceneData->spentController = spent;
}

void AddCanvas(engine::Scene& scene) {
  engine::GameObject* canvas = engine::ui::CreateUIObject("WarZoneCanvas");
  canvas->AddComponent<engine::ui::Canvas>()->sortingOrder = 15;
  // Added before the panels because AddDeployBar and AddSpentSummary write their pointers into it.
  auto* sceneData = canvas->AddComponent<WarZoneSceneData>();
  AddDeployBar(canvas->transform(), sceneData);
  AddLoot(canvas->transform());
  AddRanks(canvas->transform());
  AddSpentSummary(canvas->transform(), sceneData);
  AddFinishView(canvas->transform());
  AddBattleInterface(scene, canvas->transform());
  // The inner call runs first and needs the deploy bar built above. It returns null when the
  // tutorial state is missing, and that null is passed straight on to the visual steps.
  AddWarZoneVisualSteps(AddWarZoneOnboarding(canvas), canvas);
}

}  // namespace

void BuildWarZoneScene(engine::Scene& scene) {
  // Registration comes before everything else because AddWorld and AddCanvas refer to battle
  // prefabs, and AddWorld already instantiates some while the scene is being built.
  RegisterBattleFxPrefabs();
  RegisterBattleHallPrefabs();
  RegisterBattleSoldierPrefabs();
  RegisterBattleUiPrefabs();
  // Must precede AddCamera, which creates no camera of its own and takes its roaming limits from
  // the position it finds.
  BuildWorldScene(scene, WorldSceneLayout{Core::MapConstants::WarZoneMapSize, "WarZoneGround"});
  // The lambda captures nothing, so it depends on no local of this function whenever the scene
  // runs it; the installer is a temporary that lives only for the call.
  scene.AddInstaller([](engine::di::Container& c) { WarZone::WarZoneInstaller().InstallBindings(c); });
  AddParticleSystem(scene);
  AddCamera(scene);
  AddWorld(scene);
  AddCanvas(scene);
}

}  // namespace Scenes
