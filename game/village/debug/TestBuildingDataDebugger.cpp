/*
 * Watches the saved village for building kinds that number more than the town hall allows. Create
 * builds the canvas, the hidden panel and the text, but the caller still has to run Construct and
 * fill buildingsData. Construct must come before Start, because Start destroys the object while
 * _canScan is false. Update then counts down and calls DebugData, which reads both providers
 * afresh, rewrites messageText and opens the panel on a problem.
 */
#include "game/village/debug/TestBuildingDataDebugger.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/container/GameTestSettings.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/static/BuildingCreationConditions.h"
#include "game/data/static/BuildingStaticDataWriter.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/data/types/BuildingTypeDataProvider.h"

namespace InVillage {

using namespace Global::Data;

void TestBuildingDataDebugger::Construct(GameDataContainer* gameDataContainer) {
  // Without a container _canScan keeps its false default, so Start removes the object.
  if (!gameDataContainer) return;
  _buildingMapData = gameDataContainer->userBuildingDynamicDataProvider;
  _staticDataWriter = gameDataContainer->buildingStaticDataProvider;
  _canScan = gameDataContainer->gameTestSettings && gameDataContainer->gameTestSettings->MapDataDebugger();
  _currentTime = ScanTime;
}

void TestBuildingDataDebugger::Start() {
  if (!_canScan) engine::GameObject::Destroy(gameObject());
}

// The overshoot of a long frame is dropped, not carried over. With frames of 0.125 s the timer
// runs 0.3, 0.175, 0.05, -0.075, so a scan falls on every third frame, 0.375 s apart.
void TestBuildingDataDebugger::Update() {
  if (!_canScan) return;
  if (_currentTime > 0) _currentTime -= engine::Time::deltaTime();
  if (_currentTime > 0) return;
  DebugData();
  _currentTime = ScanTime;
}

void TestBuildingDataDebugger::DebugData() {
  BuildingDynamicDataProvider* provider = _buildingMapData.get();
  BuildingStaticDataWriter* writer = _staticDataWriter.get();
  // Both are weak references; if either target is gone, the last text and the panel stay as they
  // were.
  if (!provider || !writer) return;
  const BuildingMapDynamicData& map = provider->BuildingMapData();
  const BuildingCreationConditions& conditions = writer->Data().buildingCreationConditions;
  const int hall = map.GetHallLevel();
  std::string text = "Son hamlelerini not al bug geldi!\nTown Hall Level : " + std::to_string(hall) + "\n";
  bool problem = false;
  for (const BuildingTypeData* kind : buildingsData) {
    if (!kind) continue;
    const int have = map.GetHavingAmount(kind->id);
    const int allowed = conditions.GetCurrentCondition(kind->category, kind->type, hall).howManyCanCreate;
    // A negative count needs its own branch, as it would slip past the comparison below: -1 is not
    // more than an allowance of 0. With 3 standing, an allowance of 2 is reported and one of 3 is
    // not.
    if (have < 0) {
      problem = true;
      text += "TypeID: " + std::to_string(kind->id) + ", HaveAmount: " + std::to_string(have) + "\n";
    } else if (allowed < have) {
      problem = true;
      text += "TypeID: " + std::to_string(kind->id) + ", HaveAmount:  " + std::to_string(have) +
              ", HowManyCanCreate: " + std::to_string(allowed) + "\n";
    }
  }
  // Written after clean scans too, so a panel left open shows just the heading lines once the
  // counts are right again.
  if (messageText) messageText->text = text;
  if (problem && panel) panel->SetActive(true);
}

// GetTypeData throws LookupError for a kind it lacks, and swallowing it here skips that entry
// alone. The result holds pointers to the catalogue's own entries, so it must not outlive them.
// Repeated conditions give repeated kinds.
std::vector<const BuildingTypeData*> TestBuildingDataDebugger::KindsWithCreationConditions(
    const BuildingCreationConditions& conditions, const BuildingTypeDataProvider& types) {
  std::vector<const BuildingTypeData*> kinds;
  auto add = [&](BuildingCategory category, int type) {
    try {
      kinds.push_back(&types.GetTypeData(category, type));
    } catch (const engine::LookupError&) {
    }
  };
  for (const auto& c : conditions.armyBuildingConditions)
    add(BuildingCategory::Army, static_cast<int>(c.buildingsArmyType));
  for (const auto& c : conditions.defenceBuildingConditions)
    add(BuildingCategory::Defence, static_cast<int>(c.buildingsDefenceType));
  for (const auto& c : conditions.resourcesBuildingConditions)
    add(BuildingCategory::Resources, static_cast<int>(c.buildingsResourcesType));
  for (const auto& c : conditions.trapsBuildingConditions)
    add(BuildingCategory::Traps, static_cast<int>(c.buildingTrapsType));
  for (const auto& c : conditions.wallBuildingConditions)
    add(BuildingCategory::Wall, static_cast<int>(c.buildingWallType));
  return kinds;
}

TestBuildingDataDebugger* TestBuildingDataDebugger::Create() {
  auto rect = [](engine::GameObject* go) { return static_cast<engine::ui::RectTransform*>(go->transform()); };
  engine::GameObject* root = engine::ui::CreateUIObject("MapDataDebugger");
  root->AddComponent<engine::ui::Canvas>()->sortingOrder = kSortingOrder;
  auto* debugger = root->AddComponent<TestBuildingDataDebugger>();

  // Top left, below the notifications; it lets clicks through to the village.
  engine::GameObject* panel = engine::ui::CreateUIObject("MapDataDebuggerPanel", root->transform());
  rect(panel)->setAnchorMin({0, 1});
  rect(panel)->setAnchorMax({0, 1});
  // With anchors and pivot all in the top left corner, the position below places the panel's own
  // top left corner: 12 in from the left and 150 down.
  rect(panel)->setPivot({0, 1});
  rect(panel)->setSizeDelta({520, 320});
  rect(panel)->setAnchoredPosition({12, -150});
  auto* background = panel->AddComponent<engine::ui::Image>();
  background->color = engine::Color(0.35f, 0.05f, 0.05f, 0.92f);
  background->raycastTarget = false;

  engine::GameObject* label = engine::ui::CreateUIObject("Message", panel->transform());
  rect(label)->setAnchorMin({0, 0});
  rect(label)->setAnchorMax({1, 1});
  // The anchors stretch the label over the panel, so a negative size is an inset: 520 by 320
  // becomes 496 by 296.
  rect(label)->setSizeDelta({-24, -24});
  auto* text = label->AddComponent<engine::ui::Text>();
  text->fontSize = 18;
  text->alignment = engine::ui::TextAnchor::UpperLeft;
  text->color = engine::Color(1, 1, 1, 1);
  text->raycastTarget = false;

  debugger->panel = panel;
  debugger->messageText = text;
  // Only the child is hidden. The component sits on the root, which stays active so that Update
  // can go on scanning.
  panel->SetActive(false);
  return debugger;
}

}  // namespace InVillage
